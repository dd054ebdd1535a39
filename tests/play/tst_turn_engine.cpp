// The turn engine against a fake of its window: the order of steps of a human's and a computer's turn, and the
// events that arrive in the middle of a turn (a click during the computer's glide, a time-out while a message is
// open, the window closed during a glide or a message), which must neither start a turn of their own nor leave
// the turn half done. Two computers play thousands of moves without the stack growing.

#include "PlayTesting.h"

#include <QTest>

#include <algorithm>
#include <cstdint>
#include <map>

namespace {

// The first free cell of the mover's board with the current answer, or a cell with another answer.
TCell MoversCell(const TBingoModel& model, bool withAnswer) {
    for (int r = 1; r <= 5; ++r) {
        for (int c = 1; c <= 5; ++c) {
            const TCell cell{model.Mover(), c, r};
            if (model.At(cell).Raised && (model.At(cell).AnswerText == model.CurrentResult()) == withAnswer) {
                return cell;
            }
        }
    }
    return {};
}

std::vector<TBingoBoard> Boards(const TBingoModel& model) {
    return {model.Board1(), model.Board2()};
}

bool SameBoards(const std::vector<TBingoBoard>& a, const std::vector<TBingoBoard>& b) {
    for (std::size_t i = 0; i < a.size(); ++i) {
        for (int c = 1; c <= 5; ++c) {
            for (int r = 1; r <= 5; ++r) {
                if (a[i](c, r).Raised != b[i](c, r).Raised || a[i](c, r).Style != b[i](c, r).Style ||
                    a[i](c, r).Color != b[i](c, r).Color) {
                    return false;
                }
            }
        }
    }
    return true;
}

QStringList TasksOf(const QStringList& steps) {
    QStringList tasks;
    for (const QString& step : steps) {
        if (step.startsWith(QStringLiteral("task "))) {
            tasks << step.mid(5);
        }
    }
    return tasks;
}

} // namespace

class TestTurnEngine : public QObject {
    Q_OBJECT

private slots:
    // A human's right answer, then the computer's whole move, then the human's next task: the steps in the order
    // the window shows them, with an event pass after each cell the computer looks at.
    void oneHumanTurnAndOneComputerTurnRunInOrder() {
        TTurnEngine engine;
        KeepNoRecord(engine);
        TFakeWindow window(engine);
        TBingoModel& model = engine.Model();
        window.Start(PlayExercise("Anna", "PC"), 3);
        QCOMPARE(window.Steps,
                 (QStringList{"paint", "names", "clock", "task " + QString::fromStdString(model.CurrentTask()), "state",
                              "events", "state"}));
        QCOMPARE(model.ClockStep(), 360.0L / 300);

        TBingoModelTesting::SetTask(model, "1 + 2 = ", model.At(TCell{1, 2, 3}).AnswerText);
        window.Steps.clear();
        TSearch computer;
        window.OnGlide = [&] {
            if (!computer.Examined) {
                computer = model.FindFreeCellWithAnswer(TSearchOrder::ColumnByColumn);
            }
        };
        engine.AnswerWith(TCell{1, 2, 3});
        QVERIFY(!model.At(TCell{1, 2, 3}).Raised);
        QVERIFY(computer.Examined > 0);
        const QStringList tasks = TasksOf(window.Steps);
        QCOMPARE(tasks.size(), 2);
        QStringList expected{"names", "clock", "task " + tasks[0], "state", "events"};
        for (int i = 0; i < (computer.Cell ? computer.Examined - 1 : computer.Examined); ++i) {
            expected << "events";
        }
        if (computer.Cell) {
            expected << QStringLiteral("glide %1,%2").arg(computer.Cell->Column).arg(computer.Cell->Row) << "events";
        } else {
            expected << "glide pass"
                     << "press";
        }
        expected << "glide done"
                 << "names"
                 << "clock"
                 << "task " + tasks[1] << "state"
                 << "events"
                 << "state";
        QCOMPARE(window.Steps, expected);
        QCOMPARE(model.Mover(), 1);
        QVERIFY(window.Boxes.isEmpty());
    }

    // While the computer glides, presses the pass button or looks at its cells, a child clicks every cell of both
    // boards, passes, the clock runs out and the window is activated: none of it counts, and the computer's move
    // ends as it began.
    void nothingCutsIntoTheComputersMove() {
        TTurnEngine engine;
        KeepNoRecord(engine);
        TFakeWindow window(engine);
        TBingoModel& model = engine.Model();
        const auto interrupt = [&] {
            const uint64_t turn = model.TurnCount();
            const std::vector<TBingoBoard> before = Boards(model);
            for (int player = 1; player <= 2; ++player) {
                for (int c = 1; c <= 5; ++c) {
                    for (int r = 1; r <= 5; ++r) {
                        engine.AnswerWith(TCell{player, c, r});
                    }
                }
            }
            engine.Pass();
            engine.PlayAgain();
            TBingoModelTesting::SetClockAngle(model, 400);
            engine.Tick();
            engine.Activate(true);
            QCOMPARE(model.TurnCount(), turn);
            QVERIFY(SameBoards(before, Boards(model)));
            QVERIFY(model.ComputerToMove());
        };
        int inGlide = 0;
        int inEvents = 0;
        window.OnGlide = [&] {
            ++inGlide;
            interrupt();
        };
        window.OnEvents = [&] {
            if (engine.TurnRunning() && model.ComputerToMove()) {
                ++inEvents;
                interrupt();
            }
        };
        window.Start(PlayExercise("PC", "Anna"), 7);
        QVERIFY(inGlide >= 1);
        QVERIFY(inEvents >= 1); // the task shown, and each cell the computer looks at before its own
        // The computer's one move, then Anna's task.
        QCOMPARE(model.TurnCount(), uint64_t(2));
        QCOMPARE(model.Mover(), 2);
        QVERIFY(!engine.TurnRunning());
        QVERIFY(window.Boxes.isEmpty());
        QCOMPARE(TasksOf(window.Steps).size(), 2);
    }

    // The clock runs out while a wrong move's message is open and while the end-of-game message is open, and the
    // window is activated meanwhile: after a wrong move the other player gets exactly one turn; after the end of
    // the game none begins.
    void aTimeOutWhileAMessageIsOpenStartsNoTurn() {
        TTurnEngine engine;
        KeepNoRecord(engine);
        TFakeWindow window(engine);
        TBingoModel& model = engine.Model();
        window.Start(PlayExercise(), 2);
        uint64_t turn = model.TurnCount();
        window.OnBox = [&] {
            for (int i = 0; i < 3; ++i) {
                TBingoModelTesting::SetClockAngle(model, 400);
                engine.Tick();
                engine.Activate(true);
            }
            QCOMPARE(model.TurnCount(), turn);
        };
        engine.AnswerWith(MoversCell(model, false));
        QCOMPARE(model.TurnCount(), turn + 1);
        QCOMPARE(model.Mover(), 2);
        QCOMPARE(window.Boxes.size(), 1);

        // Bert's fifth mark in the top row ends the game.
        for (int c = 1; c <= 4; ++c) {
            TBingoModelTesting::Mark(model, TCell{2, c, 1});
        }
        TBingoModelTesting::SetTask(model, "2 + 2 = ", model.At(TCell{2, 5, 1}).AnswerText);
        turn = model.TurnCount();
        window.OnBox = [&] {
            engine.Deactivate();
            TBingoModelTesting::SetClockAngle(model, 400);
            engine.Tick();
            engine.Activate(true);
            QCOMPARE(model.TurnCount(), turn);
            engine.Deactivate();
        };
        window.Steps.clear();
        engine.AnswerWith(TCell{2, 5, 1});
        QVERIFY(model.GameOver());
        QCOMPARE(model.TurnCount(), turn);
        QVERIFY(window.Boxes.contains(QStringLiteral("winner Bert hat gewonnen!|Gratulation!|human")));
        QVERIFY(window.Steps.contains(QStringLiteral("game end")));
        QVERIFY(!window.Steps.contains(QStringLiteral("names")));
        // Closing the end box brings no activation of the window's own: the next one repaints nothing.
        window.Steps.clear();
        window.OnBox = nullptr;
        engine.Activate(true);
        QVERIFY(window.Steps.isEmpty());
        engine.Tick();
        QCOMPARE(model.TurnCount(), turn);
    }

    // The window closed while the computer glides: its move stops there (no mark, no next turn) and the window
    // closes once the turn has stopped.
    void closingDuringAGlideStopsTheTurnThere() {
        TTurnEngine engine;
        KeepNoRecord(engine);
        TFakeWindow window(engine);
        TBingoModel& model = engine.Model();
        bool refused = false;
        window.OnGlide = [&] { refused = !window.Close(); };
        window.Start(PlayExercise("PC", "PC"), 4);
        QVERIFY(refused);
        QCOMPARE(window.CloseRequests, 1);
        QCOMPARE(model.TurnCount(), uint64_t(1));
        QCOMPARE(model.Mover(), 1);
        for (int c = 1; c <= 5; ++c) {
            for (int r = 1; r <= 5; ++r) {
                QVERIFY(model.Board1()(c, r).Raised);
            }
        }
        QVERIFY(window.Boxes.isEmpty());
        QVERIFY(!engine.TurnRunning());
        window.OnGlide = nullptr;
        QVERIFY(window.Close());
    }

    // The window closed while a wrong move's message is open: after the message the turn passes, but no task is
    // drawn for the next player; then the window closes, with the game's mistake in "Das üben wir noch".
    void closingDuringAMessageEndsTheGameAfterIt() {
        TTurnEngine engine;
        KeepNoRecord(engine);
        TFakeWindow window(engine);
        TBingoModel& model = engine.Model();
        window.Start(PlayExercise("Anna", "PC"), 5);
        const uint64_t turn = model.TurnCount();
        bool refused = false;
        window.OnBox = [&] { refused = !window.Close(); };
        engine.AnswerWith(MoversCell(model, false));
        QVERIFY(refused);
        QCOMPARE(window.CloseRequests, 1);
        QCOMPARE(model.TurnCount(), turn);
        QVERIFY(window.Steps.filter(QStringLiteral("glide")).isEmpty());
        window.OnBox = nullptr;
        window.Boxes.clear();
        QVERIFY(window.Close());
        QCOMPARE(window.Boxes, QStringList{"mistakes 1"});
    }

    // Each wrong move says what was wrong, where the window shows it: the task with its answer for the kinds whose
    // code ends in 1, cut to 80 characters; the solution over the other player's board after a wrong pass.
    void wrongMovesSayWhatWasWrong_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("mover");
        QTest::addColumn<bool>("pass");
        QTest::addColumn<QString>("task");
        QTest::addColumn<QString>("box");
        QTest::newRow("wrong cell, kind 101") << 101 << 1 << false << "7 + 5 = "
                                              << "wrong cell Schade! Das war leider falsch!\n7 + 5 = 12";
        QTest::newRow("wrong cell, kind 102") << 102 << 2 << false << " ??  + 5 = 12"
                                              << "wrong cell Schade! Das war leider falsch!";
        const QString longTask = QString(70, QLatin1Char('1')) + QStringLiteral(" = ");
        QTest::newRow("wrong cell, cut to 80")
            << 401 << 1 << false << longTask
            << "wrong cell " + ("Schade! Das war leider falsch!\n" + longTask + QStringLiteral("12")).left(80);
        QTest::newRow("wrong pass of player 1") << 101 << 1 << true << "7 + 5 = "
                                                << "wrong pass Das ist die Lösung! 2";
        QTest::newRow("wrong pass of player 2") << 101 << 2 << true << "7 + 5 = "
                                                << "wrong pass Das ist die Lösung! 1";
    }
    void wrongMovesSayWhatWasWrong() {
        QFETCH(int, kind);
        QFETCH(int, mover);
        QFETCH(bool, pass);
        QFETCH(QString, task);
        QFETCH(QString, box);
        TTurnEngine engine;
        KeepNoRecord(engine);
        TFakeWindow window(engine);
        TBingoModel& model = engine.Model();
        TExercise exercise = PlayExercise();
        exercise.TaskKind = kind;
        window.Start(exercise, 9);
        TBingoModelTesting::SetMover(model, mover);
        TBingoModelTesting::SetTask(model, task.toStdString(), "12");
        // The answer stands on a free cell of the mover's board, and another answer on the next.
        TBingoModelTesting::SetAnswer(model, TCell{mover, 3, 3}, "12");
        TBingoModelTesting::SetAnswer(model, TCell{mover, 4, 4}, "13");
        window.Steps.clear();
        if (pass) {
            engine.Pass();
        } else {
            engine.AnswerWith(TCell{mover, 4, 4});
        }
        QCOMPARE(window.Boxes, QStringList{box});
        // The clock stops and the keys hear of the message before it opens.
        const qsizetype at = window.Steps.indexOf(box);
        QVERIFY(at >= 2);
        QCOMPARE(window.Steps[at - 2], QStringLiteral("stop"));
        QCOMPARE(window.Steps[at - 1], QStringLiteral("state"));
        QCOMPARE(model.Mover(), 3 - mover);
        QVERIFY(model.At(TCell{mover, 3, 3}).Raised);
    }

    // A game won after a mistake: the end-of-game message, then the mistakes; leaving the won game shows them no
    // more. The computer's win has its own words and icon.
    void theEndOfAGameShowsTheWinnerThenTheMistakes() {
        TTurnEngine engine;
        KeepNoRecord(engine);
        TFakeWindow window(engine);
        TBingoModel& model = engine.Model();
        window.Start(PlayExercise("Anna", "Bert"), 6);
        engine.AnswerWith(MoversCell(model, false)); // Anna's mistake
        TBingoModelTesting::SetMover(model, 1);
        for (int r = 1; r <= 4; ++r) {
            TBingoModelTesting::Mark(model, TCell{1, 2, r});
        }
        TBingoModelTesting::SetTask(model, "1 + 1 = ", model.At(TCell{1, 2, 5}).AnswerText);
        window.Boxes.clear();
        engine.AnswerWith(TCell{1, 2, 5});
        QCOMPARE(window.Boxes, (QStringList{"winner Anna hat gewonnen!|Gratulation!|human", "mistakes 1"}));
        window.Boxes.clear();
        QVERIFY(window.Close());
        QVERIFY(window.Boxes.isEmpty());

        // "Nochmal": a new game of the same exercise, dealt by the window, with the repaint asked first.
        window.Steps.clear();
        engine.PlayAgain();
        QCOMPARE(window.Steps.mid(0, 2), (QStringList{"boards", "deal"}));
        QVERIFY(!model.GameOver());
        QCOMPARE(model.Mover(), 1);
        QVERIFY(engine.Keeper().Mistakes().empty());
    }

    // Two computers play game after game through "Nochmal": thousands of moves, each game ending with the
    // winner's line and message, and the stack as deep at the last move as at the first.
    void twoComputersPlayThousandsOfMovesOnAFlatStack() {
        TTurnEngine engine;
        KeepNoRecord(engine);
        TFakeWindow window(engine);
        TBingoModel& model = engine.Model();
        int moves = 0;
        QObject::connect(&model, &TBingoModel::MoveDecided, [&moves] { ++moves; });
        // The deepest event pass of each turn of a game, by the turn's number in its game: every turn passes the
        // same places, so nesting would show as later turns lying deeper.
        volatile char base = 0;
        const auto baseAddress = reinterpret_cast<uintptr_t>(&base);
        std::map<uint64_t, uintptr_t> deepestByTurn;
        uint64_t firstTurnOfGame = 0;
        bool measuring = false;
        window.OnEvents = [&] {
            if (!measuring) {
                return;
            }
            volatile char probe = 0;
            const uintptr_t depth = baseAddress - reinterpret_cast<uintptr_t>(&probe);
            uintptr_t& deepest = deepestByTurn[model.TurnCount() - firstTurnOfGame];
            deepest = std::max(deepest, depth);
        };
        window.Start(PlayExercise("PC", "PC"), 11);
        measuring = true;
        int games = 0;
        while (moves < 5000) {
            QVERIFY(model.GameOver());
            QVERIFY(FiveInALine(model.MoversBoard()));
            QCOMPARE(window.Boxes.filter(QStringLiteral("winner Der PC hat gewonnen!|Schade!|pc")).size(), 1);
            window.Boxes.clear();
            ++games;
            firstTurnOfGame = model.TurnCount();
            model.SetSeed(100 + static_cast<uint64_t>(games)); // a game of its own each time
            engine.PlayAgain();
        }
        QVERIFY(games > 100);
        uintptr_t shallowest = UINTPTR_MAX;
        uintptr_t deepest = 0;
        for (const auto& [turn, depth] : deepestByTurn) {
            shallowest = std::min(shallowest, depth);
            deepest = std::max(deepest, depth);
        }
        qInfo("%d games, %d moves, turns of a game up to %d", games, moves, static_cast<int>(deepestByTurn.size()));
        QVERIFY(deepestByTurn.size() >= 20);
        // One nested turn more would cost at least a few hundred bytes; a long game, many kilobytes.
        QVERIFY2(deepest - shallowest < 256, "the stack grew with the moves of a game");
    }
};

QTEST_GUILESS_MAIN(TestTurnEngine)
#include "tst_turn_engine.moc"
