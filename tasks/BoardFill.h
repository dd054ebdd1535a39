#pragma once
// Filling boards with answers and their tasks: the one way a new game, a printed card, the command line,
// the benchmarks and the tests fill them.

#include "tasks/Exercise.h"
#include "tools/BingoBoard.h"
#include "tools/MyTools.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// Missed facts stand among mostly known ones: at most this many on a practice board.
inline constexpr std::size_t MaxPracticeFacts = 8;

// Marks every cell of the board as not yet filled ("#", an answer no kind makes).
void ClearAnswers(TBingoBoard& board);

// Fills a pair of boards as a new game does: both cleared, then row by row each cell of `left` and the same
// cell of `right`, each drawn against its own board. Only the texts change; geometry and looks stay.
// With practice facts in the exercise, those ChoosePracticeFacts takes first go to random cells of the
// practising player's board (`left` for player 1, `right` for player 2), and the other cells are drawn around
// them, so the kind's rule of unique answers still holds.
void FillBoards(const TExercise& exercise, TRandom& random, TBingoBoard& left, TBingoBoard& right);

// Fills one board alone with the same draws per cell as one board of a game: cleared, then row by row.
void FillBoard(const TExercise& exercise, TRandom& random, TBingoBoard& board);

// The practice facts a board takes, in the order given (the most recently missed first): at most
// MaxPracticeFacts, only those with a task and a whole number as answer, and where the kind keeps answers
// unique on a board, none whose answer an earlier one already has.
std::vector<TPracticeFact> ChoosePracticeFacts(const TExercise& exercise, std::span<const TPracticeFact> missed);
