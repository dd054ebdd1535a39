#pragma once
// The keyboard cursor of the game: the column and row of the mover's board that Enter or Space answers
// with. It starts top left, keeps its column and row when the turn goes to the other board, stops at the
// edges, and counts as used once a key has moved or pressed it in this game.

class TKeyboardCursor {
public:
    // A new game: top left, not yet used.
    void NewGame() {
        Col = 1;
        Line = 1;
        Used = false;
    }
    // Moves by whole cells, stopping at the edges; true when the cell changed.
    bool Move(int columns, int rows) {
        const int column = Clamp(Col + columns);
        const int row = Clamp(Line + rows);
        const bool moved = column != Col || row != Line;
        Col = column;
        Line = row;
        return moved;
    }
    void MarkUsed() { Used = true; }

    int Column() const { return Col; }
    int Row() const { return Line; }
    bool WasUsed() const { return Used; }

private:
    static int Clamp(int value) { return value < 1 ? 1 : (value > 5 ? 5 : value); }

    int Col = 1;
    int Line = 1;
    bool Used = false;
};
