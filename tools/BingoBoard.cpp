// Laying out a cell, and the rule that ends a game: five marked cells in a line.
#include "tools/BingoBoard.h"

// The raised flag stored here is all the line test below reads, so laying a cell out with false
// marks it.
void InitFieldButton(TFieldButton& button, int32_t x, int32_t y, int32_t width, int32_t height, int32_t style,
                     bool raised, TColor color) {
    button.X = x;
    button.Y = y;
    button.Width = width;
    button.Height = height;
    button.Style = style;
    button.Raised = raised;
    button.Color = color;
}

bool FiveInALine(const TBingoBoard& board) {
    const auto marked = [&board](int c, int r) { return !board(c, r).Raised; };
    bool mainDiagonal = true;
    bool otherDiagonal = true;
    // Each pass settles column i and row i but adds just one cell per diagonal, so diagonals are
    // decided after the loop.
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
        // 6 - i mirrors the column, from (5, 1) through (3, 3) to (1, 5).
        otherDiagonal = otherDiagonal && marked(6 - i, i);
    }
    return mainDiagonal || otherDiagonal;
}
