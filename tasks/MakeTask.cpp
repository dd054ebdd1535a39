// The task generator MakeTask: every exercise kind and the rule that keeps answers unique on a board.
#include "tasks/MakeTask.h"

#include "tasks/TaskKinds.h"
#include "tasks/TermTask.h"
#include "tasks/TimesTables.h"
#include "tools/MyTools.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace {

constexpr const char* Plus = " + ";
constexpr const char* Minus = " - ";
constexpr const char* Times = " x ";
constexpr const char* Divided = " : ";
constexpr const char* Equals = " = ";
constexpr const char* Gap = " ?? ";

// One try of a kind: its answer, and what it takes to write its text. The text is written only for the try
// that is kept; most tries are rejected, and building texts for them would cost more than the draws.
struct TTry {
    enum Shape { Plain, GapAtSecond, GapAtFirst, Division, Sum, Text };
    Shape shape = Text;
    const char* op = "";
    int32_t n[4] = {0, 0, 0, 0}; // the operands and the result, or the four summands
    int32_t answer = 0;
    std::string text; // the finished text of the term kinds
};

std::string Dec(int32_t value) {
    return std::to_string(value);
}

TTry PlainTask(int32_t a, const char* op, int32_t b, int32_t r) {
    return {TTry::Plain, op, {a, b, r, 0}, r, {}};
}

std::string GapForm(const std::string& head, const std::string& tail) {
    return FirstChars(head + Gap + tail);
}

std::string TextOf(const TTry& task) {
    const auto& n = task.n;
    switch (task.shape) {
    case TTry::Plain:
        return Dec(n[0]) + task.op + Dec(n[1]) + Equals;
    case TTry::GapAtSecond:
        return GapForm(Dec(n[0]) + task.op, Equals + Dec(n[2]));
    case TTry::GapAtFirst:
        return GapForm("", task.op + Dec(n[1]) + Equals + Dec(n[2]));
    case TTry::Division:
        return SpacedNumber(n[0]) + Divided + SpacedNumber(n[1]) + Equals;
    case TTry::Sum: {
        // Summands of 0 are left out; the last " + " becomes " = ".
        std::string text;
        for (const int32_t summand : n) {
            if (summand > 0) {
                text += Dec(summand) + Plus;
            }
        }
        text[text.size() - 2] = '=';
        return text;
    }
    case TTry::Text:
        break;
    }
    return task.text;
}

// One MakeTask call's draws: the exercise's number range and the caller's random source.
class TTaskMaker {
public:
    TTaskMaker(const TExercise& exercise, TRandom& random) : Exercise(exercise), Random(random) {}

    // The gap hides the second operand; a draw below 0.5 moves it to the first. The draw is made for every
    // attempt, before the attempt is judged.
    TTry GapTask(int32_t a, const char* op, int32_t b, int32_t r) {
        if (Random.Fraction() < 0.5) {
            return {TTry::GapAtFirst, op, {a, b, r, 0}, a, {}};
        }
        return {TTry::GapAtSecond, op, {a, b, r, 0}, b, {}};
    }

    // Rarer zeros and ones: a value below 2 is drawn once more with probability 0.8, and the new value stands.
    template <typename Redraw> void ThinOut(int32_t& value, Redraw redraw) {
        if (value < 2 && Random.Fraction() < 0.8) {
            value = redraw();
        }
    }

    TTry Addition(bool gap) {
        for (;;) {
            int32_t a = Random.Below(Exercise.MaxNumber);
            int32_t b = Random.Below(Exercise.MaxNumber);
            if (a < 2 && Random.Fraction() < 0.5) {
                a = Random.Below(Exercise.MaxNumber - b);
            } else if (b < 2 && Random.Fraction() < 0.5) {
                b = Random.Below(Exercise.MaxNumber - a);
            }
            a *= Exercise.NumberStep;
            b *= Exercise.NumberStep;
            const int32_t r = a + b;
            TTry task = gap ? GapTask(a, Plus, b, r) : PlainTask(a, Plus, b, r);
            if (r <= Exercise.MaxNumber * Exercise.NumberStep && CarryOk(Exercise, a, b, true)) {
                return task;
            }
        }
    }

    TTry Subtraction(bool gap) {
        for (;;) {
            int32_t a = Random.Below(Exercise.MaxNumber) + 1;
            int32_t b = Random.Below(a) + 1;
            if (Exercise.MaxNumber > 20) {
                if (a < 10 && Random.Fraction() < 0.9) {
                    a = Random.Below(Exercise.MaxNumber) + 1;
                }
                if (b < 5 && Random.Fraction() < 0.8) {
                    b = Random.Below(a - 1) + 1;
                }
            }
            a *= Exercise.NumberStep;
            b *= Exercise.NumberStep;
            const int32_t r = a - b;
            TTry task = gap ? GapTask(a, Minus, b, r) : PlainTask(a, Minus, b, r);
            if (a >= b && CarryOk(Exercise, a, b, false)) {
                return task;
            }
        }
    }

    TTry SmallTimesTable() {
        int32_t a = Random.Below(11);
        int32_t b = Random.Below(11);
        ThinOut(a, [this] { return Random.Below(11); });
        ThinOut(b, [this] { return Random.Below(11); });
        return PlainTask(a, Times, b, a * b);
    }

    TTry SmallTimesTableWithGap() {
        for (;;) {
            int32_t a = Random.Below(11) + 1;
            int32_t b = Random.Below(10) + 1;
            ThinOut(a, [this] { return Random.Below(11); });
            ThinOut(b, [this] { return Random.Below(11); });
            const int32_t r = a * b;
            TTry task = GapTask(a, Times, b, r);
            if (r >= 1 && r <= 100) {
                return task;
            }
        }
    }

    // A task of one of the chosen tables n: n x b or b x n, b from 0 to 10 (gaps: from 1 to 10, hidden), with
    // the texts of kinds 301 and 302 so that the record keys the facts alike.
    TTry ChosenTable(bool gap) {
        int32_t chosen[LargestTable];
        int32_t count = 0;
        for (int32_t table = SmallestTable; table <= LargestTable; ++table) {
            if (HasTable(Exercise.Tables, table)) {
                chosen[count++] = table;
            }
        }
        const int32_t n = chosen[Random.Below(count)];
        int32_t b = gap ? Random.Below(10) + 1 : Random.Below(11);
        if (!gap) {
            ThinOut(b, [this] { return Random.Below(11); });
        }
        const bool tableFirst = Random.Fraction() < 0.5;
        const int32_t a = tableFirst ? n : b;
        const int32_t c = tableFirst ? b : n;
        if (!gap) {
            return PlainTask(a, Times, c, a * c);
        }
        // The table stays in sight; the gap hides the other factor.
        if (tableFirst) {
            return {TTry::GapAtSecond, Times, {a, c, a * c, 0}, c, {}};
        }
        return {TTry::GapAtFirst, Times, {a, c, a * c, 0}, a, {}};
    }

    TTry TimesTableTo20() {
        int32_t a = Random.Below(11);
        int32_t b = Random.Below(11);
        if (Random.Fraction() > 0.5) {
            a += 10;
        } else {
            b += 10;
        }
        ThinOut(a, [this] { return Random.Below(11); });
        ThinOut(b, [this] { return Random.Below(11); });
        return PlainTask(a, Times, b, a * b);
    }

    TTry TimesTableTo20WithGap() {
        for (;;) {
            int32_t a = Random.Below(9) + 2;
            int32_t b = Random.Below(9) + 2;
            if (Random.Fraction() > 0.5) {
                a += 10;
            } else {
                b += 10;
            }
            const int32_t r = a * b;
            TTry task = GapTask(a, Times, b, r);
            if (r >= 1 && r <= 100) {
                return task;
            }
        }
    }

    TTry TimesTableTo100() {
        int32_t a = Random.Below(91) + 10;
        int32_t b = Random.Below(91) + 10;
        if (Random.Fraction() > 0.5) {
            a = Random.Below(10) + 1;
        } else {
            b = Random.Below(10) + 1;
        }
        ThinOut(a, [this] { return Random.Below(10) + 1; });
        ThinOut(b, [this] { return Random.Below(10) + 1; });
        return PlainTask(a, Times, b, a * b);
    }

    TTry MultiplicationTo1001() {
        for (;;) {
            int32_t a = Random.Below(998) + 2;
            int32_t b = Random.Below(998) + 2;
            if (Random.Fraction() > 0.5) {
                a = Random.Below(9) + 2;
            } else {
                b = Random.Below(9) + 2;
            }
            const int32_t r = a * b;
            if (r <= 1001) {
                return PlainTask(a, Times, b, r);
            }
        }
    }

    int32_t PowerOfTen(int32_t exponent) { return exponent == 1 ? 10 : 100; }

    // Kinds 401, 411 and 412: every division comes out even, so nothing is rejected.
    TTry PlainDivision(int32_t kind) {
        int32_t q = Random.Below(11);
        if (q < 2 && Random.Fraction() < 0.8) {
            q = Random.Below(11);
        }
        int32_t d = Random.Below(10) + 1;
        if (kind == 412) {
            d *= PowerOfTen(Random.Below(2) + 1);
            q *= PowerOfTen(Random.Below(2) + 1);
        }
        if (kind == 411) {
            q = Random.Below(90) + 10;
            d = Random.Below(8) + 2;
        }
        return {TTry::Division, Divided, {q * d, d, q, 0}, q, {}};
    }

    TTry DivisionWithGap() {
        for (;;) {
            int32_t q = Random.Below(11) + 1;
            int32_t d = Random.Below(10) + 1;
            if (q < 2 && Random.Fraction() < 0.85) {
                q = Random.Below(11);
            }
            if (d < 2 && Random.Fraction() < 0.85) {
                d = Random.Below(11);
            }
            const int32_t c = q * d;
            // The gap hides the divisor, or after a draw below 0.5 the dividend.
            TTry task = GapTask(c, Divided, d, q);
            if (c > 0 && c <= 100) {
                return task;
            }
        }
    }

    TTry CleverAdding(int32_t kind) {
        const int32_t level = kind - 511;
        int32_t s1 = Random.Below(89) + 1;
        int32_t s2 = 100 - s1;
        int32_t s3 = Random.Below(99) + 1;
        int32_t s4 = Random.Fraction() < 0.65 ? 100 - s3 : 0;
        if (level >= 1) {
            s1 += 100 * Random.Below(9);
        }
        if (level == 2) {
            s2 += 100 * Random.Below(9);
        }
        // Each pair is exchanged only when both this draw and RandomSwap's own are above one half.
        for (auto [x, y] : {std::pair{&s1, &s2}, std::pair{&s2, &s3}, std::pair{&s3, &s4}, std::pair{&s4, &s1},
                            std::pair{&s1, &s3}, std::pair{&s2, &s4}}) {
            if (Random.Fraction() > 0.5) {
                Random.Swap(*x, *y);
            }
        }
        return {TTry::Sum, Plus, {s1, s2, s3, s4}, s1 + s2 + s3 + s4, {}};
    }

    TTry TermTask(bool brackets) {
        TTry task;
        MakeTermTask(Random, task.text, task.answer, brackets);
        return task;
    }

    TTry MakeTry(int32_t kind) {
        switch (kind) {
        case 101:
            return Addition(false);
        case 102:
            return Addition(true);
        case 201:
            return Subtraction(false);
        case 202:
            return Subtraction(true);
        case 301:
            return SmallTimesTable();
        case 302:
            return SmallTimesTableWithGap();
        case 311:
            return TimesTableTo20();
        case 312:
            return TimesTableTo20WithGap();
        case 321:
            return TimesTableTo100();
        case 322:
            return MultiplicationTo1001();
        case 401:
        case 411:
        case 412:
            return PlainDivision(kind);
        case 402:
            return DivisionWithGap();
        case 504:
            return TermTask(false);
        case 505:
            return TermTask(true);
        case 511:
        case 512:
        case 513:
            return CleverAdding(kind);
        default:
            throw std::invalid_argument("MakeTask: unknown task kind " + Dec(kind));
        }
    }

    // The kind of one try: a mixed kind picks one of its kinds afresh every time.
    int32_t TryKind(int32_t kind) {
        switch (kind) {
        case 103:
        case 203:
        case 303:
        case 403:
            return kind - 2 + Random.Below(2);
        case 501:
            return 100 * (Random.Below(4) + 1) + 1;
        case 502: {
            const int32_t hundreds = 100 * (Random.Below(4) + 1);
            return hundreds + 1 + Random.Below(2);
        }
        default:
            return kind;
        }
    }

private:
    const TExercise& Exercise;
    TRandom& Random;
};

} // namespace

bool AnswersStayUnique(const TExercise& exercise) {
    if (PlaysChosenTables(exercise)) {
        return TableAnswersStayUnique(exercise);
    }
    const int32_t kind = exercise.TaskKind;
    return (exercise.MaxNumber >= 100 || kind >= 300) && kind != 302 && kind != 312 && kind != 401 && kind != 412;
}

bool CarryOk(const TExercise& exercise, int32_t a, int32_t b, bool addition) {
    if (exercise.CarryAllowed) {
        return true;
    }
    const int32_t da = (a / exercise.NumberStep) % 10;
    const int32_t db = (b / exercise.NumberStep) % 10;
    return addition ? da + db <= 10 : da >= db;
}

bool AnswerIsNew(int32_t answer, const TBingoBoard& board) {
    // Asked for every try, often many times per cell: the text is made without allocating and compared by
    // hand, since the texts are a few characters long.
    char text[12];
    const auto length = static_cast<std::size_t>(std::to_chars(text, text + sizeof text, answer).ptr - text);
    for (const auto& column : board.Cells) {
        for (const auto& cell : column) {
            const std::string& other = cell.AnswerText;
            if (other.size() == length) {
                std::size_t i = 0;
                while (i < length && other[i] == text[i]) {
                    ++i;
                }
                if (i == length) {
                    return false;
                }
            }
        }
    }
    return true;
}

void MakeTask(const TExercise& exercise, TRandom& random, const TBingoBoard& board, std::string& answerText,
              std::string& taskText) {
    const int32_t kind = exercise.TaskKind;
    if (FindTaskKind(kind) == nullptr) {
        throw std::invalid_argument("MakeTask: unknown task kind " + Dec(kind));
    }
    const bool tables = PlaysChosenTables(exercise);
    if (tables && !KindTakesTables(kind)) {
        throw std::invalid_argument("MakeTask: chosen tables with task kind " + Dec(kind));
    }
    const bool unique = AnswersStayUnique(exercise);
    TTaskMaker maker(exercise, random);
    TTry task;
    do {
        task = tables ? maker.ChosenTable(kind == 302) : maker.MakeTry(maker.TryKind(kind));
    } while (unique && !AnswerIsNew(task.answer, board));
    answerText = FirstChars(Dec(task.answer));
    taskText = FirstChars(TextOf(task));
}
