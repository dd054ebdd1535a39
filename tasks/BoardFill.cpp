// Filling boards with answers and their tasks, for a game, a card, the command line and the benchmarks.
#include "tasks/BoardFill.h"

#include "tasks/MakeTask.h"

void ClearAnswers(TBingoBoard& board) {
    for (auto& column : board.Cells) {
        for (TFieldButton& cell : column) {
            cell.AnswerText.assign(1, '#'); // not = "#": g++ 12 warns falsely of overlapping copies
        }
    }
}

void FillBoards(const TExercise& exercise, TRandom& random, TBingoBoard& left, TBingoBoard& right) {
    ClearAnswers(left);
    ClearAnswers(right);
    for (int row = 1; row <= 5; ++row) {
        for (int column = 1; column <= 5; ++column) {
            TFieldButton& l = left(column, row);
            MakeTask(exercise, random, left, l.AnswerText, l.TaskText);
            TFieldButton& r = right(column, row);
            MakeTask(exercise, random, right, r.AnswerText, r.TaskText);
        }
    }
}

void FillBoard(const TExercise& exercise, TRandom& random, TBingoBoard& board) {
    ClearAnswers(board);
    for (int row = 1; row <= 5; ++row) {
        for (int column = 1; column <= 5; ++column) {
            TFieldButton& cell = board(column, row);
            MakeTask(exercise, random, board, cell.AnswerText, cell.TaskText);
        }
    }
}
