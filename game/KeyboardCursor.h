#pragma once
// The keyboard cursor of the game: the cell of the mover's board that Enter or Space answers with.
// It starts top left, keeps its column and row when the turn goes to the other board, stops at the edges,
// and is drawn only once a key has been used in the game, so a mouse player sees nothing of it.

#include "game/BoardAccessible.h"

class TKeyboardCursor {
public:
    // A new game: top left of the first mover's board, not yet used.
    void NewGame(int board) {
        Cell = TCellRef{board, 1, 1};
        Used = false;
    }
    // The turn went to the player of `board`: the same cell there.
    void TurnTo(int board) { Cell.Board = board; }
    // Moves by whole cells, stopping at the edges; true when the cell changed.
    bool Move(int columns, int rows) {
        const TCellRef before = Cell;
        Cell.Column = Clamp(Cell.Column + columns);
        Cell.Row = Clamp(Cell.Row + rows);
        return !(Cell == before);
    }
    void MarkUsed() { Used = true; }

    const TCellRef& At() const { return Cell; }
    bool WasUsed() const { return Used; }

private:
    static int Clamp(int value) { return value < 1 ? 1 : (value > 5 ? 5 : value); }

    TCellRef Cell;
    bool Used = false;
};
