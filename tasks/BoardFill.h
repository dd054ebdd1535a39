#pragma once
// Filling boards with answers and their tasks: the one way a new game, a printed card, the command line,
// the benchmarks and the tests fill them.

#include "tasks/Exercise.h"
#include "tools/BingoBoard.h"
#include "tools/MyTools.h"

#include <cstdint>

// Marks every cell of the board as not yet filled ("#", an answer no kind makes).
void ClearAnswers(TBingoBoard& board);

// Fills a pair of boards as a new game does: both cleared, then row by row each cell of `left` and the same
// cell of `right`, each drawn against its own board. Only the texts change; geometry and looks stay.
void FillBoards(const TExercise& exercise, TRandom& random, TBingoBoard& left, TBingoBoard& right);

// Fills one board alone with the same draws per cell as one board of a game: cleared, then row by row.
void FillBoard(const TExercise& exercise, TRandom& random, TBingoBoard& board);
