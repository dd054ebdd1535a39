// The rule that ends a game: five marked cells in a line.
#include "tools/BingoBoard.h"

bool FiveInALine(const TBingoBoard& board) {
    const auto marked = [&board](int c, int r) { return !board(c, r).Raised; };
    bool mainDiagonal = true;
    bool otherDiagonal = true;
    for (int i = 1; i <= 5; ++i) {
        bool column = true;
        bool row = true;
        for (int j = 1; j <= 5; ++j) {
            column = column && marked(i, j);
            row = row && marked(j, i);
        }
        if (column || row) {
            return true;
        }
        mainDiagonal = mainDiagonal && marked(i, i);
        otherDiagonal = otherDiagonal && marked(6 - i, i);
    }
    return mainDiagonal || otherDiagonal;
}
