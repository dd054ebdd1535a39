// Filling boards with answers and their tasks, for a game, a card, the command line and the benchmarks.
#include "tasks/BoardFill.h"

#include "tasks/MakeTask.h"

#include <algorithm>

namespace {

// Together with the digit test this keeps an accepted answer at 9999999 or below, well inside an
// int32_t.
constexpr std::size_t MaxAnswerDigits = 7;

// Accepts just the form std::to_string gives a number from 0 up: "0" and "40" pass, while "",
// "007" and "-3" fail. AnswerIsNew compares answers character by character, so a "07" on the board
// would not count as a 7 already there.
bool IsWholeNumber(const std::string& text) {
    return !text.empty() && text.size() <= MaxAnswerDigits &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
           (text == "0" || text[0] != '0');
}

bool IsUnfilled(const TFieldButton& cell) {
    return cell.AnswerText == "#";
}

// Each fact on a random cell still unfilled; the board has room for all of them.
void PlaceFacts(const std::vector<TPracticeFact>& facts, TRandom& random, TBingoBoard& board) {
    // Draws cells until a free one turns up, so it ends only while one is left. FillBoards calls
    // it on a freshly cleared board with at most MaxPracticeFacts, 8 of 25 cells.
    for (const TPracticeFact& fact : facts) {
        int column = 0;
        int row = 0;
        do {
            column = random.Below(5) + 1;
            row = random.Below(5) + 1;
        } while (!IsUnfilled(board(column, row)));
        TFieldButton& cell = board(column, row);
        cell.AnswerText = fact.AnswerText;
        cell.TaskText = fact.TaskText;
    }
}

} // namespace

std::vector<TPracticeFact> ChoosePracticeFacts(const TExercise& exercise, std::span<const TPracticeFact> missed) {
    const bool unique = AnswersStayUnique(exercise);
    std::vector<TPracticeFact> chosen;
    for (const TPracticeFact& fact : missed) {
        // The limit counts facts taken, not facts looked at, so rejected ones use up no place.
        if (chosen.size() == MaxPracticeFacts) {
            break;
        }
        const bool answerTaken = std::any_of(chosen.begin(), chosen.end(), [&fact](const TPracticeFact& other) {
            return other.AnswerText == fact.AnswerText;
        });
        // Where answers must differ, 7 + 5 keeps a later 8 + 4 out, both being 12; for a kind that
        // allows repeats both stay.
        if (fact.TaskText.empty() || !IsWholeNumber(fact.AnswerText) || (unique && answerTaken)) {
            continue;
        }
        TPracticeFact shown{FirstChars(fact.TaskText), fact.AnswerText};
        // The record keeps tasks trimmed; on the board they look as the kind writes them.
        if (shown.TaskText.back() == '=') {
            shown.TaskText += ' ';
        }
        chosen.push_back(std::move(shown));
    }
    return chosen;
}

// Must run before any draw: AnswerIsNew looks at all cells, so answers left from an earlier
// filling would block new ones. TaskText keeps its old content until the cell is filled.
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
    if (!exercise.PracticeFacts.empty()) {
        PlaceFacts(ChoosePracticeFacts(exercise, exercise.PracticeFacts), random,
                   exercise.PracticePlayer == 2 ? right : left);
    }
    for (int row = 1; row <= 5; ++row) {
        for (int column = 1; column <= 5; ++column) {
            TFieldButton& l = left(column, row);
            // Cells holding practice facts are skipped without a draw. Both boards share one
            // random source, so changing the order of the cells changes what a given seed
            // produces.
            if (IsUnfilled(l)) {
                MakeTask(exercise, random, left, l.AnswerText, l.TaskText);
            }
            TFieldButton& r = right(column, row);
            if (IsUnfilled(r)) {
                MakeTask(exercise, random, right, r.AnswerText, r.TaskText);
            }
        }
    }
}

void FillBoard(const TExercise& exercise, TRandom& random, TBingoBoard& board) {
    ClearAnswers(board);
    for (int row = 1; row <= 5; ++row) {
        for (int column = 1; column <= 5; ++column) {
            TFieldButton& cell = board(column, row);
            // The cell is passed both as part of the board and as the target; it still reads "#"
            // while tries are compared, so it never blocks its own answer. Practice facts are
            // ignored here.
            MakeTask(exercise, random, board, cell.AnswerText, cell.TaskText);
        }
    }
}
