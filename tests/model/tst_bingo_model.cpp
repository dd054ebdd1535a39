// The game without a window: the searches for the answer, the choice of a turn's task, and the rules of a
// move (right, wrong, passes, time-outs, the win and the change of mover) played through Answer, Pass and
// TimeOut alone, on boards dealt from fixed seeds. This program links no Qt Gui or Widgets.

#include "model/BingoModel.h"
#include "tasks/BoardFill.h"
#include "tasks/MakeTask.h"
#include "tests/support/ManualClock.h"
#include "tests/support/ModelTesting.h"
#include "tools/MyTools.h"

#include <QSignalSpy>
#include <QtTest>
#include <map>
#include <set>
#include <vector>

using Testing = TBingoModelTesting;

namespace {

TExercise Exercise(int32_t kind, const std::string& player2 = "PC", int32_t maxNumber = 100) {
    TExercise exercise;
    exercise.TaskKind = kind;
    exercise.MaxNumber = maxNumber;
    exercise.PlayerName1 = "Anna";
    exercise.PlayerName2 = player2;
    return exercise;
}

// A free cell of the mover's board whose answer is not the task's.
std::optional<TCell> WrongCell(const TBingoModel& model) {
    for (int c = 1; c <= 5; ++c) {
        for (int r = 1; r <= 5; ++r) {
            const TCell cell{model.Mover(), c, r};
            if (model.At(cell).Raised && model.At(cell).AnswerText != model.CurrentResult()) {
                return cell;
            }
        }
    }
    return std::nullopt;
}

// Missed facts of a kind as the record gives them (trimmed tasks), the most recently missed first.
std::vector<TPracticeFact> MissedFacts(int32_t kind) {
    switch (kind) {
    case 301:
        // 8 x 7 repeats the answer of 7 x 8: a board of kind 301 takes only the first.
        return {{"7 x 8 =", "56"}, {"6 x 8 =", "48"}, {"8 x 7 =", "56"}, {"9 x 6 =", "54"}, {"4 x 7 =", "28"},
                {"3 x 9 =", "27"}, {"8 x 8 =", "64"}, {"6 x 7 =", "42"}, {"9 x 9 =", "81"}, {"7 x 7 =", "49"}};
    case 302:
        return {{"7 x  ??  = 56", "8"}, {" ??  x 8 = 56", "7"}, {"6 x  ??  = 48", "8"}, {"9 x  ??  = 54", "6"}};
    default:
        // A solution that is no whole number is no fact a board can hold.
        return {{"47 + 38 =", "85"}, {"19 + 26 =", "45"}, {"kaputt =", "x1"}, {"56 + 17 =", "73"}};
    }
}

} // namespace

Q_DECLARE_METATYPE(TMoveResult)

class TestBingoModel : public QObject {
    Q_OBJECT

private slots:
    // Up to 10 an addition board holds answers more than once. The computer takes the first free copy
    // column by column, the solution of a wrong pass is the first row by row, and a marked copy is passed
    // over.
    void searchesFindTheFirstFreeCopyInTheirOrder() {
        TBingoModel model;
        bool tried = false;
        for (uint64_t seed = 1; seed <= 50 && !tried; ++seed) {
            model.SetSeed(seed);
            model.PrepareGame(Exercise(101, "PC", 10));
            std::map<std::string, std::vector<TCell>> copies;
            for (int c = 1; c <= 5; ++c) {
                for (int r = 1; r <= 5; ++r) {
                    copies[model.Board1()(c, r).AnswerText].push_back(TCell{1, c, r});
                }
            }
            for (const auto& [answer, cells] : copies) {
                // cells run column by column; the first row by row has the smallest row, then column.
                const TCell byColumn = cells.front();
                TCell byRow = cells.front();
                for (const TCell& cell : cells) {
                    if (cell.Row < byRow.Row || (cell.Row == byRow.Row && cell.Column < byRow.Column)) {
                        byRow = cell;
                    }
                }
                if (byColumn == byRow || tried) {
                    continue;
                }
                tried = true;
                Testing::SetTask(model, "", answer);
                const TSearch computer = model.FindFreeCellWithAnswer(TSearchOrder::ColumnByColumn);
                QVERIFY(computer.Cell == byColumn);
                QCOMPARE(computer.Examined, (byColumn.Column - 1) * 5 + byColumn.Row);
                const TSearch solution = model.FindFreeCellWithAnswer(TSearchOrder::RowByRow);
                QVERIFY(solution.Cell == byRow);
                QCOMPARE(solution.Examined, (byRow.Row - 1) * 5 + byRow.Column);

                Testing::Mark(model, byColumn);
                QVERIFY(model.FindFreeCellWithAnswer(TSearchOrder::ColumnByColumn).Cell == cells[1]);
            }
        }
        QVERIFY2(tried, "no seed dealt a board with two copies in different search orders");

        Testing::SetTask(model, "", "kein Feld");
        const TSearch none = model.FindFreeCellWithAnswer(TSearchOrder::ColumnByColumn);
        QVERIFY(!none.Cell);
        QCOMPARE(none.Examined, 25);
    }

    void chooseTaskReplacesTheTaskNowAndThen_data() {
        QTest::addColumn<bool>("computer");
        QTest::addColumn<double>("fresh");
        QTest::newRow("human") << false << 0.1;
        QTest::newRow("computer") << true << 0.18;
    }

    // A turn's task comes from a free cell of the mover's board, or now and then is a fresh task whose
    // answer is on no cell of that board, so that passing is right.
    void chooseTaskReplacesTheTaskNowAndThen() {
        QFETCH(bool, computer);
        QFETCH(double, fresh);
        TBingoModel model;
        model.SetSeed(7);
        model.PrepareGame(Exercise(101));
        if (computer) {
            Testing::SetMover(model, 2); // "PC"
        }
        const int mover = model.Mover();
        // One free cell left.
        for (int c = 1; c <= 5; ++c) {
            for (int r = 1; r <= 5; ++r) {
                if (c != 3 || r != 4) {
                    Testing::Mark(model, TCell{mover, c, r});
                }
            }
        }
        const TFieldButton& free = model.Board(mover)(3, 4);
        const int turns = 4000;
        int replaced = 0;
        for (int turn = 0; turn < turns; ++turn) {
            QVERIFY(model.StartTurn());
            if (model.CurrentResult() == free.AnswerText) {
                QCOMPARE(model.CurrentTask(), free.TaskText);
                continue;
            }
            ++replaced;
            for (const auto& column : model.MoversBoard().Cells) {
                for (const TFieldButton& cell : column) {
                    QVERIFY(cell.AnswerText != model.CurrentResult());
                }
            }
        }
        QCOMPARE(model.TurnCount(), uint64_t(turns));
        const double share = double(replaced) / turns;
        QVERIFY2(std::abs(share - fresh) < 0.025, qPrintable(QString::number(share)));
    }

    void startTurnOnAFullBoardChangesNothing() {
        TBingoModel model;
        model.SetSeed(3);
        model.PrepareGame(Exercise(101));
        for (int c = 1; c <= 5; ++c) {
            for (int r = 1; r <= 5; ++r) {
                Testing::Mark(model, TCell{1, c, r});
            }
        }
        Testing::SetTask(model, "1 + 1 = ", "2");
        QVERIFY(!model.StartTurn());
        QCOMPARE(model.CurrentResult(), std::string("2"));
        QCOMPARE(model.TurnCount(), uint64_t(0));
    }

    // Each kind of move reports what happened and hands the turn on; a wrong answer or pass first waits
    // for Resume (the message is open), and a wrong pass shows the solution until then.
    void movesAreDecidedReportedAndHandTheTurnOn_data() {
        QTest::addColumn<QString>("move");
        QTest::addColumn<TMoveResult>("result");
        QTest::addColumn<bool>("waitsForResume");
        QTest::newRow("right answer") << "right" << TMoveResult::Right << false;
        QTest::newRow("wrong answer") << "wrong" << TMoveResult::Wrong << true;
        QTest::newRow("right pass") << "pass-absent" << TMoveResult::RightPass << false;
        QTest::newRow("wrong pass") << "pass-present" << TMoveResult::WrongPass << true;
        QTest::newRow("time out") << "timeout" << TMoveResult::TimeOut << false;
    }
    void movesAreDecidedReportedAndHandTheTurnOn() {
        QFETCH(QString, move);
        QFETCH(TMoveResult, result);
        QFETCH(bool, waitsForResume);
        TBingoModel model;
        TManualClock clock(1000);
        model.SetSeed(11);
        model.PrepareGame(Exercise(301, "Ben"));
        QVERIFY(model.StartTurn());
        const TCell solutionCell{1, 2, 3};
        const std::string solution = model.At(solutionCell).AnswerText;
        Testing::SetTask(model, "3 x 4 = ", move == "pass-absent" ? "kein Feld" : solution);
        QSignalSpy decided(&model, &TBingoModel::MoveDecided);
        QSignalSpy cells(&model, &TBingoModel::CellChanged);
        clock.Now = 4300;

        std::optional<TMoveOutcome> outcome;
        std::optional<TCell> wrong;
        if (move == "right") {
            outcome = model.Answer(solutionCell);
        } else if (move == "wrong") {
            wrong = WrongCell(model);
            outcome = model.Answer(*wrong);
        } else if (move == "timeout") {
            outcome = model.TimeOut();
        } else {
            outcome = model.Pass();
        }
        QVERIFY(outcome);
        QCOMPARE(outcome->Result, result);
        QCOMPARE(outcome->Mover, 1);
        QCOMPARE(outcome->PlayerName, std::string("Anna"));
        QCOMPARE(outcome->Task, std::string("3 x 4 = "));
        QCOMPARE(outcome->Solution, model.CurrentResult());
        QCOMPARE(outcome->Seconds, 3.3);
        QVERIFY(!outcome->Won);
        QCOMPARE(outcome->IsRight(), result == TMoveResult::Right || result == TMoveResult::RightPass);
        QCOMPARE(decided.size(), 1);
        QCOMPARE(decided.at(0).at(0).value<TMoveOutcome>().Result, result);
        if (move == "right") {
            QCOMPARE(outcome->Answer, solution);
            QVERIFY(!model.At(solutionCell).Raised);
        } else if (move == "wrong") {
            QCOMPARE(outcome->Answer, model.At(*wrong).AnswerText);
            QVERIFY(model.At(*wrong).Raised);
        } else {
            QCOMPARE(outcome->Answer, std::string());
        }
        if (move == "pass-present") {
            QVERIFY(outcome->SolutionCell == solutionCell);
            QCOMPARE(model.At(solutionCell).Color, clRed);
            QCOMPARE(model.At(solutionCell).Style, 4);
            QVERIFY(!model.At(solutionCell).Raised);
        }

        QCOMPARE(model.InputLocked(), waitsForResume);
        QCOMPARE(model.Mover(), waitsForResume ? 1 : 2);
        if (waitsForResume) {
            // Nothing more is played while the message is open.
            QVERIFY(!model.StartTurn());
            QVERIFY(!model.Pass());
            QVERIFY(!model.TimeOut());
            model.Resume();
            QVERIFY(!model.InputLocked());
            QCOMPARE(model.Mover(), 2);
        }
        // The solution of a wrong pass is free again with its own looks.
        QVERIFY(model.At(solutionCell).Raised == (move != "right"));
        QCOMPARE(model.At(solutionCell).Color, clYellow);
        QCOMPARE(decided.size(), 1);
        QVERIFY(cells.size() == (move == "right" ? 1 : move == "pass-present" ? 2 : 0));
        // A cell of the other board is no answer.
        QVERIFY(!model.Answer(TCell{1, 1, 1}));
    }

    // Five in a line on any of the twelve lines wins: the game is over, the winner stays the mover, and no
    // move is taken after it.
    void theFifthMarkOfAnyLineWins_data() {
        QTest::addColumn<int>("line");
        for (int line = 0; line < 12; ++line) {
            QTest::addRow("%s %d",
                          line < 5    ? "column"
                          : line < 10 ? "row"
                                      : "diagonal",
                          line < 10 ? line % 5 + 1 : line - 9)
                << line;
        }
    }
    void theFifthMarkOfAnyLineWins() {
        QFETCH(int, line);
        std::vector<TCell> cells;
        for (int i = 1; i <= 5; ++i) {
            const int player = 2;
            if (line < 5) {
                cells.push_back({player, line + 1, i});
            } else if (line < 10) {
                cells.push_back({player, i, line - 4});
            } else {
                cells.push_back({player, i, line == 10 ? i : 6 - i});
            }
        }
        TBingoModel model;
        model.SetSeed(20 + line);
        model.PrepareGame(Exercise(301, "Ben"));
        Testing::SetMover(model, 2);
        // The last cell of the line is marked by the move; the others already are, in another order each time.
        for (std::size_t i = 0; i + 1 < cells.size(); ++i) {
            Testing::Mark(model, cells[(i + static_cast<std::size_t>(line)) % 4]);
        }
        const TCell last = cells[4];
        Testing::SetTask(model, "?", model.At(last).AnswerText);
        QSignalSpy over(&model, &TBingoModel::GameOverChanged);
        const std::optional<TMoveOutcome> outcome = model.Answer(last);
        QVERIFY(outcome);
        QCOMPARE(outcome->Result, TMoveResult::Right);
        QVERIFY(outcome->Won);
        QVERIFY(model.GameOver());
        QCOMPARE(over.size(), 1);
        QCOMPARE(model.Mover(), 2);
        QCOMPARE(model.MoversName(), std::string("Ben"));
        QVERIFY(!model.StartTurn());
        QVERIFY(!model.Answer(WrongCell(model).value_or(last)));
        QVERIFY(!model.Pass());
        QVERIFY(!model.TimeOut());
    }

    // Four marks in a line are no win, even with a fifth marked elsewhere.
    void fourInALineIsNoWin() {
        TBingoModel model;
        model.SetSeed(4);
        model.PrepareGame(Exercise(301, "Ben"));
        for (int c = 1; c <= 4; ++c) {
            Testing::Mark(model, TCell{1, c, 3});
        }
        Testing::SetTask(model, "?", model.At(TCell{1, 5, 4}).AnswerText);
        const std::optional<TMoveOutcome> outcome = model.Answer(TCell{1, 5, 4});
        QVERIFY(outcome && !outcome->Won);
        QVERIFY(!model.GameOver());
        QCOMPARE(model.Mover(), 2);
    }

    // Whole games of two humans who answer, miss, pass and time out at random, driven through the model's
    // actions alone: every move is reported once, the turn alternates, and the game ends with one winner.
    void wholeGamesEndWithOneWinner_data() {
        QTest::addColumn<uint64_t>("seed");
        QTest::addColumn<int>("kind");
        for (const uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
            QTest::addRow("seed %d kind %d", int(seed), seed % 2 ? 301 : 101) << seed << (seed % 2 ? 301 : 101);
        }
    }
    void wholeGamesEndWithOneWinner() {
        QFETCH(uint64_t, seed);
        QFETCH(int, kind);
        TBingoModel model;
        model.SetSeed(seed);
        model.PrepareGame(Exercise(kind, "Ben"));
        QSignalSpy decided(&model, &TBingoModel::MoveDecided);
        TRandom player(seed);
        int moves = 0;
        std::optional<TMoveOutcome> last;
        while (!model.GameOver()) {
            QVERIFY2(moves < 2000, "the game does not end");
            QVERIFY(model.StartTurn());
            const int mover = model.Mover();
            const std::optional<TCell> right = model.FindFreeCellWithAnswer(TSearchOrder::RowByRow).Cell;
            const int choice = player.Below(10);
            std::optional<TMoveOutcome> outcome;
            TMoveResult expected = TMoveResult::Right;
            if (choice == 0) {
                outcome = model.TimeOut();
                expected = TMoveResult::TimeOut;
            } else if (choice == 1 && WrongCell(model)) {
                outcome = model.Answer(*WrongCell(model));
                expected = TMoveResult::Wrong;
            } else if (choice == 2 || !right) {
                outcome = model.Pass();
                expected = right ? TMoveResult::WrongPass : TMoveResult::RightPass;
            } else {
                outcome = model.Answer(*right);
            }
            QVERIFY(outcome);
            ++moves;
            QCOMPARE(outcome->Mover, mover);
            QCOMPARE(outcome->Result, expected);
            if (model.InputLocked()) {
                QCOMPARE(model.Mover(), mover);
                model.Resume();
            }
            if (outcome->Won) {
                QCOMPARE(model.Mover(), mover);
            } else {
                QCOMPARE(model.Mover(), 3 - mover);
            }
            last = outcome;
        }
        QCOMPARE(decided.size(), moves);
        QVERIFY(last && last->Won);
        QVERIFY(FiveInALine(model.Board(last->Mover)));
        QVERIFY(!FiveInALine(model.Board(3 - last->Mover)));
    }

    // The solution of a wrong pass is shown as a sunken cell with a red disc and the answer, then the cell is
    // free again with its own colour; every change is announced so the window repaints it.
    void practiceBoardHoldsTheMissedFactsAndKeepsTheKindsRule_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("onBoard");
        QTest::newRow("kleines 1 x 1: eight of them, one answer each") << 301 << 8;
        QTest::newRow("with gaps: answers may repeat") << 302 << 4;
        QTest::newRow("plus to 100: only whole-number answers") << 101 << 3;
    }
    void practiceBoardHoldsTheMissedFactsAndKeepsTheKindsRule() {
        QFETCH(int, kind);
        QFETCH(int, onBoard);
        TExercise exercise = Exercise(kind, "Ben");
        exercise.PracticeFacts = MissedFacts(kind);
        const std::vector<TPracticeFact> chosen = ChoosePracticeFacts(exercise, exercise.PracticeFacts);
        QCOMPARE(static_cast<int>(chosen.size()), onBoard);
        TBingoModel model;
        for (uint64_t seed = 1; seed <= 200; ++seed) {
            model.SetSeed(seed);
            model.PrepareGame(exercise);
            std::multiset<std::string> answers;
            std::multiset<std::string> tasks;
            for (int c = 1; c <= 5; ++c) {
                for (int r = 1; r <= 5; ++r) {
                    answers.insert(model.Board1()(c, r).AnswerText);
                    tasks.insert(model.Board1()(c, r).TaskText);
                }
            }
            for (const TPracticeFact& fact : chosen) {
                QVERIFY2(tasks.count(fact.TaskText) >= 1, fact.TaskText.c_str());
                QVERIFY(answers.count(fact.AnswerText) >= 1);
                QVERIFY(model.IsPracticeTask(fact.TaskText));
            }
            if (AnswersStayUnique(exercise)) {
                QCOMPARE(std::set<std::string>(answers.begin(), answers.end()).size(), std::size_t(25));
            }
            QVERIFY(answers.count("#") == 0);
        }
    }

    // Player 1's turns ask a practice fact one time in three while one stands free.
    // Time-outs leave every cell free, so the share is measured over many turns of a board that stays as dealt.
    void practiceTurnsAskAMissedFactOneTimeInThree() {
        // Three facts on the board: a plain random cell would ask one of them about one time in nine.
        TExercise exercise = Exercise(301, "Ben");
        exercise.PracticeFacts = MissedFacts(301);
        exercise.PracticeFacts.resize(4);
        TBingoModel model;
        model.SetSeed(2024);
        model.PrepareGame(exercise);
        int turns = 0;
        int practised = 0;
        for (int i = 0; i < 60000; ++i) {
            QVERIFY(model.StartTurn());
            if (model.Mover() == 1) {
                ++turns;
                practised += model.IsPracticeTask(model.CurrentTask()) ? 1 : 0;
            }
            QVERIFY(model.TimeOut());
        }
        // 30 000 turns: one standard deviation of the share is 0.003, the tolerance more than six of them.
        const double share = static_cast<double>(practised) / turns;
        QVERIFY2(share > 1.0 / 3 - 0.02 && share < 1.0 / 3 + 0.02, qPrintable(QString::number(share)));
    }

    // A practice fact marked is asked no more; when only practice facts are left free, they are asked.
    void markedPracticeFactsAreNotAskedAgain() {
        TExercise exercise = Exercise(301, "Ben");
        exercise.PracticeFacts = MissedFacts(301);
        TBingoModel model;
        model.SetSeed(7);
        model.PrepareGame(exercise);
        std::set<std::string> asked;
        while (!model.GameOver()) {
            QVERIFY(model.StartTurn());
            const TSearch found = model.FindFreeCellWithAnswer(TSearchOrder::RowByRow);
            if (model.Mover() == 1 && model.IsPracticeTask(model.CurrentTask())) {
                QVERIFY2(asked.insert(model.CurrentTask()).second, model.CurrentTask().c_str());
                QVERIFY(found.Cell);
            }
            if (found.Cell) {
                QVERIFY(model.Answer(*found.Cell));
            } else {
                QVERIFY(model.Pass());
            }
        }
    }

    void solutionIsShownAndTakenBack() {
        TBingoModel model;
        model.SetSeed(5);
        model.PrepareGame(Exercise(301));
        Testing::SetMover(model, 2);
        const TCell where{2, 4, 2};
        Testing::SetTask(model, "?", model.At(where).AnswerText);
        QSignalSpy changes(&model, &TBingoModel::CellChanged);
        QVERIFY(model.Pass());
        QVERIFY(!model.At(where).Raised);
        QCOMPARE(model.At(where).Color, clRed);
        QCOMPARE(model.At(where).Style, 4);
        model.Resume();
        QVERIFY(model.At(where).Raised);
        QCOMPARE(model.At(where).Color, clLime);
        QCOMPARE(model.At(where).Style, 1);
        QCOMPARE(changes.size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestBingoModel)
#include "tst_bingo_model.moc"
