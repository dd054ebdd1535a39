// An event storm: while the computer glides and while messages are open, random clicks on both boards and
// the pass button, clock ticks and time-outs, activations and deactivations arrive, the way an impatient
// child and a busy desktop deliver them. After every single event the rules of a turn must still hold.

#include "tst_bingo_support.h"

#include <QLabel>
#include <memory>
#include <random>

// Plays 25 games for each pairing of players on one form. The test loop makes a human's moves
// through HumanActs, while the platform hooks call Storm from event passes, waits and open boxes,
// so events land inside running turns. The TurnObserver looks at the boards after each delivered
// event and keeps the first broken rule as text, which the loop turns into a test failure at its
// next step.
class TestBingoStorm : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestPlatformScope> platform;
    std::unique_ptr<TBingoForm> form;
    TExercise Settings;
    std::unique_ptr<QWidget> other; // another window of the desktop to take the activation away
    // Seeded once for the whole object and not again in init, so each row continues the sequence
    // where the row before stopped. A row run alone therefore meets other events than in a full
    // run.
    std::mt19937 rng{20240601};
    bool storming = false;
    int delivered = 0;

    // The distribution includes both ends, hence n - 1: Below(9) yields 0 to 8. n must be at least
    // 1.
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
    bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; }

    Qt::MouseButton AnyButton() {
        const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};
        return buttons[Below(3)];
    }

    // One random event of the kinds a user and the desktop produce.
    void Deliver() {
        ++delivered;
        // Nine equally likely values: clicks on the boards own two of them, and 8 alone reaches
        // the default branch.
        switch (Below(9)) {
        case 0:
        case 1:
            ClickPaintBox(*form, QPoint(Below(580), Below(270)), AnyButton());
            break;
        case 2:
            ClickPass(*form);
            break;
        case 3:
            form->Timer1Timer();
            break;
        case 4:
            TBingoModelTesting::SetClockAngle(form->Model(), 360);
            form->Timer1Timer();
            break;
        case 5:
            form->FormActivate();
            break;
        case 6:
            form->FormDeactivate();
            break;
        case 7:
            QTest::keyClick(form.get(), Qt::Key_P, Qt::AltModifier);
            break;
        default:
            // A real switch to another window and back, handled by the event passes that follow.
            other->activateWindow();
            form->activateWindow();
            break;
        }
    }

    // Events arrive only from the outermost hook: the handlers they run may wait and open boxes themselves.
    void Storm(TurnObserver& observer, int count) {
        // A handler run by Deliver can wait or open a box, and those hooks call Storm again.
        // Returning here keeps one event from setting off an endless chain of nested ones.
        if (storming) {
            return;
        }
        storming = true;
        for (int i = 0; i < count; ++i) {
            Deliver();
            observer.Check();
        }
        storming = false;
    }

    // What a human to move does at the top level, at random.
    void HumanActs(TurnObserver& observer) {
        const TBingoBoard& board = form->Model().MoversBoard();
        if (Chance(0.15)) {
            platform->Answers = {IDCANCEL}; // the next message is closed once without OK
        }
        // The thresholds are percentages of 0 to 99: 40 seek the right answer, 10 a wrong one, 25
        // pass, 10 run out the clock, 5 switch activation, 5 click anywhere and 5 deliver one
        // storm event.
        const int action = Below(100);
        if (action < 40) {
            // The scan keeps the last match and does not ask whether the cell is still raised, so
            // the click can also fall on a cell already marked.
            const TFieldButton* right = nullptr;
            for (const auto& column : board.Cells) {
                for (const TFieldButton& cell : column) {
                    if (cell.AnswerText == form->Model().CurrentResult()) {
                        right = &cell;
                    }
                }
            }
            if (right != nullptr) {
                ClickCell(*form, *right, AnyButton());
            } else {
                ClickPass(*form);
            }
        } else if (action < 50) {
            // With no such cell nothing is done, and the step of the test loop is simply used up.
            if (const TFieldButton* wrong = CellWithout(board, form->Model().CurrentResult())) {
                ClickCell(*form, *wrong, AnyButton());
            }
        } else if (action < 75) {
            ClickPass(*form);
        } else if (action < 85) {
            TBingoModelTesting::SetClockAngle(form->Model(), 360);
            form->Timer1Timer();
        } else if (action < 90) {
            form->FormDeactivate();
            form->FormActivate();
        } else if (action < 95) {
            ClickPaintBox(*form, QPoint(Below(580), Below(270)), AnyButton());
        } else {
            Storm(observer, 1);
        }
    }

private slots:
    void init() {
        Settings = TestExercise();
        platform = std::make_unique<TestPlatformScope>();
        form = std::make_unique<TBingoForm>();
        other = std::make_unique<QWidget>();
        other->setGeometry(700, 500, 50, 50);
        other->show();
        // Counted per row, because each row must reach its own minimum of events at the end.
        delivered = 0;
    }

    void cleanup() {
        // The hooks hold references to the observer, a local of the test function that is gone by
        // now. They must be cleared before closing the form can run event passes or waits.
        platform->OnWait = nullptr;
        platform->OnProcessMessages = nullptr;
        platform->OnBoxOpen = nullptr;
        form->close();
        QTest::qWait(0);
        // The form goes before the platform double, so the double is still there while the form is
        // destroyed.
        form.reset();
        other.reset();
        platform.reset();
        QVERIFY(NoWindowLeft());
    }

    void everyTurnStaysIntactUnderAStorm_data() {
        QTest::addColumn<QString>("name1");
        QTest::addColumn<QString>("name2");
        QTest::addColumn<int>("games");
        QTest::newRow("computer against computer") << "PC"
                                                   << "PC" << 25;
        QTest::newRow("human against computer") << "Anna"
                                                << "PC" << 25;
        QTest::newRow("computer against human") << "PC"
                                                << "Anna" << 25;
        QTest::newRow("human against human") << "Anna"
                                             << "Bert" << 25;
    }

    void everyTurnStaysIntactUnderAStorm() {
        QFETCH(QString, name1);
        QFETCH(QString, name2);
        QFETCH(int, games);
        Settings.PlayerName1 = name1.toStdString();
        Settings.PlayerName2 = name2.toStdString();
        StartGame(*form, 11, Settings);
        // Created after StartGame because its constructor copies the boards, the mover and the
        // answer as the baseline for later checks.
        TurnObserver observer(*form);
        platform->OnProcessMessages = [&] {
            observer.Check();
            if (Chance(0.1)) {
                Storm(observer, 1);
            }
        };
        platform->OnWait = [&] {
            // CheckGlide runs Check itself, so waits need no separate call.
            observer.CheckGlide(*platform);
            if (Chance(0.08)) {
                Storm(observer, 1);
            }
        };
        platform->OnBoxOpen = [&](const TestPlatform::Box&) {
            observer.Check();
            Storm(observer, 1 + Below(3));
        };
        QVERIFY(ShowAndStart(*form));

        int finished = 0;
        // The step limit turns a game that never ends into a failed count of finished games
        // instead of a hanging test.
        for (int step = 0; step < 40000 && finished < games; ++step) {
            observer.Check();
            QVERIFY2(observer.Failure.isEmpty(), qPrintable(observer.Failure));
            QVERIFY(!form->TurnRunning());
            if (form->Model().GameOver()) {
                ++finished;
                QCOMPARE(form->PassButton->text(), QStringLiteral("&Nochmal"));
                QVERIFY(form->Label1->text().isEmpty());
                ClickPass(*form);
                continue;
            }
            // Control returns here only between turns, and a finished game has already been
            // handled above. A computer still to move would mean that its turn was never run.
            QVERIFY2(Settings.PlayerName1 != "PC" || !form->Model().PlayerOneToMove(), "the computer waits to move");
            QVERIFY2(Settings.PlayerName2 != "PC" || form->Model().PlayerOneToMove(), "the computer waits to move");
            HumanActs(observer);
        }
        observer.Check();
        QVERIFY2(observer.Failure.isEmpty(), qPrintable(observer.Failure));
        QCOMPARE(finished, games);
        // The observer counts a restart only when a check notices it, so the one after the last
        // game is not demanded.
        QVERIFY(observer.Restarts >= games - 1);
        QVERIFY(delivered > 300);
        qInfo("%d turns, %d events delivered in the middle of turns", observer.TurnsSeen, delivered);
    }
};

QTEST_MAIN(TestBingoStorm)
#include "tst_bingo_storm.moc"
