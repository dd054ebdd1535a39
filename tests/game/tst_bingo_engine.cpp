// The game window's turn engine, driven through the platform double: the virtual clock lets a whole game of
// pointer glides run in milliseconds, and scripted boxes answer and record every message.

#include "tst_bingo_support.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTemporaryDir>
#include <QTimer>
#include <climits>
#include <memory>
#include <set>

// Drives a real game window through Qt Test slots: a test changes the shared Settings, starts a
// game through the fixture, forces model state through TBingoModelTesting, acts by clicks or
// direct calls, and then checks the model, the widgets, painted pixels and the recorded message
// boxes. Qt runs init before and cleanup after each test row, so no row may rely on what an
// earlier one left behind. The platform's OnWait, OnProcessMessages and OnBoxOpen callbacks run
// while the game's own call is still on the stack, which is how tests look into or disturb a move
// or an open message. Settings are filled in before the game is started from them.
class TestBingoEngine : public QObject, protected TGameFixture {
    Q_OBJECT

private:
    // The turn of a human: the task is set to the answer of the given cell of the mover's board.
    void SetTask(const std::string& answer) { TBingoModelTesting::SetTask(form->Model(), "1 + 2 = ", answer); }

    QRgb CanvasPixel(QPoint clientPoint) const { return WindowPixel(*form, clientPoint); }
    QPoint OnCanvas(const TFieldButton& cell) const { return OnWindow(*form, cell); }

private slots:
    void init() { SetUpGame(); }

    void cleanup() {
        TearDownGame();
        // A failed check in cleanup is charged to the test that has just run, so a leaked window
        // is reported where it arose.
        QVERIFY(NoWindowLeft());
    }

    void windowIsLaidOutAroundThePaintBox() {
        QCOMPARE(WindowWidth(form.get()), 606);
        QCOMPARE(WindowHeight(form.get()), 430);
        // The offset (20, 45) turns paint box coordinates into window coordinates; the expected
        // message position in wrongPassShowsTheSolutionThenFreesIt is built from the same two
        // numbers.
        QCOMPARE(form->PaintBox1->geometry(), QRect(20, 45, 580, 270));
        QCOMPARE(form->PassButton->geometry(), QRect(166, 345, 70, 41));
        QCOMPARE(form->EndeButton->geometry(), QRect(368, 345, 70, 41));
        QCOMPARE(form->Label1->y(), 315);
        QCOMPARE(form->Label1->font().pointSize(), 14);
        QCOMPARE(form->PassButton->text(), QStringLiteral("Ich &passe"));
        QCOMPARE(form->EndeButton->text(), QStringLiteral("&Ende"));
        // 100 ms means ten ticks a second, which is where the factor 10 in the expected clock
        // steps further down comes from.
        QCOMPARE(form->Timer1->interval(), 100);
        QVERIFY(!(form->windowFlags() & Qt::WindowMaximizeButtonHint));
    }

    void initDealsFreshBoards() {
        // The mover, both flags, a cell and the button caption are spoiled first, so that the
        // checks after Init prove a reset and not merely untouched defaults.
        SetMover(*form, false);
        TBingoModelTesting::SetGameOver(form->Model(), true);
        TBingoModelTesting::SetInputLocked(form->Model(), true);
        TBingoModelTesting::Mark(form->Model(), TCell{1, 2, 2});
        form->PassButton->setText(QStringLiteral("&Nochmal"));
        form->Init(Settings);
        QVERIFY(form->Model().PlayerOneToMove());
        QVERIFY(!form->Model().GameOver());
        QVERIFY(!form->Model().InputLocked());
        QCOMPARE(form->PassButton->text(), QStringLiteral("Ich &passe"));
        for (int c = 1; c <= 5; ++c) {
            for (int r = 1; r <= 5; ++r) {
                for (const TBingoBoard* board : {&form->Model().Board1(), &form->Model().Board2()}) {
                    const TFieldButton& cell = (*board)(c, r);
                    QVERIFY(cell.Raised);
                    QCOMPARE(cell.Style, 1);
                    QCOMPARE(cell.Width, 46);
                    QCOMPARE(cell.Height, 46);
                    // Cells are 46 wide and set 52 apart, which leaves a gap of 6 pixels; the
                    // fifth row starts at (5 - 1) * 52 = 208.
                    QCOMPARE(cell.Y, (r - 1) * 52);
                    QVERIFY(cell.AnswerText != "#" && !cell.AnswerText.empty());
                }
                QCOMPARE(form->Model().Board1()(c, r).X, (c - 1) * 52);
                // The second board is shifted right by 310, so its last column starts at 4 * 52 +
                // 310 = 518.
                QCOMPARE(form->Model().Board2()(c, r).X, (c - 1) * 52 + 310);
                QCOMPARE(form->Model().Board1()(c, r).Color, clYellow);
                QCOMPARE(form->Model().Board2()(c, r).Color, clLime);
            }
        }
        QCOMPARE(form->Model().Board2()(5, 5).X, 518);
        QCOMPARE(form->Model().Board2()(5, 5).Y, 208);
    }

    // Each board is drawn against itself: for a kind that keeps answers unique, every board of every game
    // holds 25 different answers.
    void initDrawsEachBoardAgainstItself() {
        for (uint64_t seed : {1, 2, 3}) {
            StartGame(*form, seed, Settings);
            for (const TBingoBoard* board : {&form->Model().Board1(), &form->Model().Board2()}) {
                // The set drops duplicates, so it reaches 25 only if no two cells of the board
                // share an answer. This rests on the fixture's default task kind being one that
                // keeps answers unique.
                std::set<std::string> answers;
                for (const auto& column : board->Cells) {
                    for (const TFieldButton& cell : column) {
                        answers.insert(cell.AnswerText);
                    }
                }
                QCOMPARE(answers.size(), size_t(25));
            }
        }
    }

    void testArgumentSpeedsUpEveryGame() {
        form->TestArgument = true;
        // Stopped beforehand so that the active timer at the end can only come from Init.
        form->Timer1->stop();
        form->Init(Settings);
        QCOMPARE(form->Model().Exercise().CursorStep, 6);
        QCOMPARE(form->Model().Exercise().ThinkTime, 10);
        QVERIFY(form->Timer1->isActive());
    }

    // A point stands for a cell, with x as the column and y as the row, both counted from 1.
    void fiveInALine_data() {
        QTest::addColumn<QList<QPoint>>("marked");
        QTest::addColumn<bool>("line");
        QTest::newRow("empty") << QList<QPoint>{} << false;
        QTest::newRow("column 2") << QList<QPoint>{{2, 1}, {2, 2}, {2, 3}, {2, 4}, {2, 5}} << true;
        QTest::newRow("row 5") << QList<QPoint>{{1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}} << true;
        QTest::newRow("main diagonal") << QList<QPoint>{{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}} << true;
        QTest::newRow("other diagonal") << QList<QPoint>{{5, 1}, {4, 2}, {3, 3}, {2, 4}, {1, 5}} << true;
        QTest::newRow("four of a row") << QList<QPoint>{{1, 3}, {2, 3}, {3, 3}, {5, 3}} << false;
        // Four cells lie on the diagonal, but the fifth is (5, 4) where (5, 5) would be needed, so
        // five marks alone are not enough.
        QTest::newRow("broken diagonal") << QList<QPoint>{{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 4}} << false;
        // 20 marked, one free cell in every row, column and diagonal.
        QList<QPoint> twenty;
        // The free cells use the rows 1, 3, 5, 2 and 4 in turn; (1, 1) also breaks the main
        // diagonal and (4, 2) the other one.
        const QList<QPoint> free{{1, 1}, {2, 3}, {3, 5}, {4, 2}, {5, 4}};
        for (int c = 1; c <= 5; ++c) {
            for (int r = 1; r <= 5; ++r) {
                if (!free.contains(QPoint(c, r))) {
                    twenty << QPoint(c, r);
                }
            }
        }
        QTest::newRow("twenty without a line") << twenty << false;
    }

    void fiveInALine() {
        QFETCH(QList<QPoint>, marked);
        QFETCH(bool, line);
        TBingoBoard board;
        for (const QPoint& p : marked) {
            board(p.x(), p.y()).Raised = false;
            board(p.x(), p.y()).Style = 7; // only Raised counts
        }
        QCOMPARE(FiveInALine(board), line);
    }

    void computersPlayAWholeGameToTheirMessage() {
        // Failures are collected because a QVERIFY inside a callback would leave only the callback
        // and let the game play on; the first one is reported after the game.
        std::vector<QString> failures;
        // Each mark must be made with the pointer on that cell; each pass with it on the pass button.
        std::array<TBingoBoard, 2> before;
        platform->OnWait = [&] {
            if (form->PassButton->isChecked()) {
                if (!WidgetOnScreen(form->PassButton).contains(platform->Cursor)) {
                    failures.push_back(QStringLiteral("pass pressed with the pointer elsewhere"));
                }
            }
        };
        // A mark is found by comparing the boards with the copy from the previous call: a cell
        // that was raised then and is not now must lie under the pointer at this moment.
        platform->OnProcessMessages = [&] {
            for (int b = 0; b < 2; ++b) {
                const TBingoBoard& now = b == 0 ? form->Model().Board1() : form->Model().Board2();
                for (int c = 1; c <= 5; ++c) {
                    for (int r = 1; r <= 5; ++r) {
                        if (before[b](c, r).Raised && !now(c, r).Raised &&
                            !CellOnScreen(*form, now(c, r)).contains(platform->Cursor)) {
                            failures.push_back(QStringLiteral("cell marked with the pointer elsewhere"));
                        }
                    }
                }
            }
            // The copy is renewed on every call, so a mark is judged once, at the first call after
            // it was made, and not again when the pointer has moved on.
            before = {form->Model().Board1(), form->Model().Board2()};
        };
        Settings.PlayerName1 = "PC";
        Settings.PlayerName2 = "PC";
        StartGame(*form, 7, Settings);
        // Taken again after the deal, so that the first comparison is made against the boards of
        // this game.
        before = {form->Model().Board1(), form->Model().Board2()};
        const uint32_t startMs = platform->Now;
        QVERIFY(ShowAndStart(*form));
        // The 5000 ms are real time and only an upper limit; the glides themselves use up the
        // platform's virtual time.
        QVERIFY(QTest::qWaitFor([&] { return form->Model().GameOver(); }, 5000));
        QVERIFY2(failures.empty(), qPrintable(failures.empty() ? QString() : failures.front()));
        QVERIFY(!platform->CursorPath.empty());
        QVERIFY(platform->Now - startMs > 1000); // the glides took their virtual time
        QCOMPARE(platform->Shape, Qt::ArrowCursor);
        QCOMPARE(platform->Boxes.size(), size_t(1));
        const TestPlatform::Box& box = platform->Boxes.front();
        QCOMPARE(box.kind, TestPlatform::Box::System);
        QCOMPARE(box.text, QStringLiteral("Der PC hat gewonnen!"));
        QCOMPARE(box.caption, QStringLiteral("Schade!"));
        QCOMPARE(box.flags, MB_ICONERROR);
        QCOMPARE(box.owner, form.get());
        // The turn does not pass on after a winning mark, so the player still to move is the
        // winner.
        const TBingoBoard& winner = form->Model().PlayerOneToMove() ? form->Model().Board1() : form->Model().Board2();
        const TBingoBoard& loser = form->Model().PlayerOneToMove() ? form->Model().Board2() : form->Model().Board1();
        QVERIFY(FiveInALine(winner));
        QVERIFY(!FiveInALine(loser));
        QVERIFY(form->Label1->text().isEmpty());
        QCOMPARE(form->PassButton->text(), QStringLiteral("&Nochmal"));
        QVERIFY(!form->Timer1->isActive());
    }

    void computerMarksTheFirstMatchingCellOrPresses() {
        // Many computer turns against a human who always passes rightly: each turn of the computer either
        // marks the first free cell (column by column) carrying its answer, or presses the pass button.
        Settings.PlayerName1 = "Anna";
        Settings.PlayerName2 = "PC";
        int marks = 0;
        int passes = 0;
        // Each seed contributes one computer turn. The search ends once both outcomes have been
        // seen three times, or after 40 games.
        for (uint64_t seed = 1; seed <= 40 && (marks < 3 || passes < 3); ++seed) {
            StartGame(*form, seed, Settings);
            form->show();
            QTest::qWait(0);
            SetMover(*form, true);
            // The question stays, but the answer becomes a word that the cells are not expected to
            // carry, which makes Anna's pass the right move and hands the turn to the computer.
            TBingoModelTesting::SetTask(form->Model(), form->Model().CurrentTask(), "kein");
            // A copy, not a reference: the expected cell has to be searched on the board as it was
            // before the computer marked anything.
            const TBingoBoard pcBefore = form->Model().Board2();
            bool pressed = false;
            std::string result;
            platform->OnWait = [&] { pressed = pressed || form->PassButton->isChecked(); };
            // The computer's answer must be caught while it is still to move. When ClickPass
            // returns, the turn is normally back with Anna and CurrentResult belongs to her task.
            platform->OnProcessMessages = [&] {
                if (!form->Model().PlayerOneToMove()) {
                    result = form->Model().CurrentResult();
                }
            };
            ClickPass(*form);
            platform->OnWait = nullptr;
            platform->OnProcessMessages = nullptr;
            // A finished game does not hand the turn back, so the checks below would not fit it.
            if (form->Model().GameOver()) {
                continue;
            }
            QVERIFY(form->Model().PlayerOneToMove());
            const TFieldButton* expected = nullptr;
            // Both loop conditions stop at the first hit, so with duplicate answers the lowest
            // column wins, and within it the lowest row.
            for (int c = 1; c <= 5 && expected == nullptr; ++c) {
                for (int r = 1; r <= 5 && expected == nullptr; ++r) {
                    if (pcBefore(c, r).Raised && pcBefore(c, r).AnswerText == result) {
                        expected = &form->Model().Board2()(c, r);
                    }
                }
            }
            if (expected != nullptr) {
                ++marks;
                QVERIFY(!expected->Raised);
                QCOMPARE(expected->Style, 2);
                QVERIFY(!pressed);
            } else {
                ++passes;
                QVERIFY(pressed);
                QVERIFY(WidgetOnScreen(form->PassButton).contains(platform->Cursor));
                QVERIFY(!form->PassButton->isChecked());
                // A pass must leave the computer's whole board as it was.
                for (int c = 1; c <= 5; ++c) {
                    for (int r = 1; r <= 5; ++r) {
                        QVERIFY(SameCell(pcBefore(c, r), form->Model().Board2()(c, r)));
                    }
                }
            }
        }
        // Without these two lower limits the test could succeed without ever having met one of the
        // branches.
        QVERIFY(marks >= 3);
        QVERIFY(passes >= 3);
    }

    // Any of the three mouse buttons has to mark a cell in the same way.
    void rightCellIsMarkedAndTheTurnPasses_data() {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::newRow("left") << Qt::LeftButton;
        QTest::newRow("right") << Qt::RightButton;
        QTest::newRow("middle") << Qt::MiddleButton;
    }

    void rightCellIsMarkedAndTheTurnPasses() {
        QFETCH(Qt::MouseButton, button);
        Start("Anna", "Bert");
        const TFieldButton& cell = form->Model().Board1()(2, 3);
        SetTask(cell.AnswerText);
        const uint64_t turns = form->Model().TurnCount();
        ClickCell(*form, cell, button);
        QVERIFY(!cell.Raised);
        QCOMPARE(cell.Style, 2);
        // A marked cell shows its board's own colour, yellow for player one; a raised one shows
        // clBtnFace, as the checks on freed and freshly dealt cells expect.
        QCOMPARE(CanvasPixel(OnCanvas(cell)), QRgb(clYellow));
        QVERIFY(!form->Model().PlayerOneToMove());
        QCOMPARE(form->Model().TurnCount(), turns + 1);
        QVERIFY(platform->Boxes.empty());
    }

    void markedCopyOfTheAnswerCountsAsRight() {
        Start("Anna", "Bert");
        const TFieldButton& cell = form->Model().Board1()(4, 4);
        // The only cell clicked is already marked before the task is set. The click still counts
        // as right: no message appears, the turn passes, and the style becomes 3, not the 2 of a
        // first mark.
        TBingoModelTesting::Mark(form->Model(), TCell{1, 4, 4});
        SetTask(cell.AnswerText);
        ClickCell(*form, cell);
        QVERIFY(!cell.Raised);
        QCOMPARE(cell.Style, 3);
        QVERIFY(!form->Model().PlayerOneToMove());
        QVERIFY(platform->Boxes.empty());
    }

    void clickOffTheMoversCellsChangesNothing_data() {
        QTest::addColumn<QPoint>("at");
        // The points are paint box coordinates; this one is the middle of the first cell of board
        // two while player one is to move.
        QTest::newRow("other board") << QPoint(310 + 23, 23);
        // The first cell covers x 0 to 45 and the second starts at 52, so 49 falls between them.
        QTest::newRow("gap between cells") << QPoint(49, 23);
        // Column two starts at x = 52, yet its first pixel column does not count as part of the
        // cell.
        QTest::newRow("left frame line") << QPoint(52, 30);
        QTest::newRow("right edge") << QPoint(46, 30);
        // The last row ends at 208 + 46 = 254, so y = 262 is below it; likewise x = 280 in the
        // next row lies between 254 and the second board at 310.
        QTest::newRow("below the boards") << QPoint(100, 262);
        QTest::newRow("between the boards") << QPoint(280, 100);
    }

    void clickOffTheMoversCellsChangesNothing() {
        QFETCH(QPoint, at);
        Start("Anna", "Bert");
        const uint64_t turns = form->Model().TurnCount();
        const std::string task = form->Model().CurrentTask();
        ClickPaintBox(*form, at);
        QCOMPARE(form->Model().TurnCount(), turns);
        QCOMPARE(form->Model().CurrentTask(), task);
        QVERIFY(form->Model().PlayerOneToMove());
        QVERIFY(form->Timer1->isActive());
        QVERIFY(platform->Boxes.empty());
    }

    void wrongCellShowsItsMessageUntilOk_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("task");
        QTest::addColumn<QString>("text");
        QTest::newRow("kind 101 shows the equation") << 101 << "7 + 5 = "
                                                     << "Schade! Das war leider falsch!\n7 + 5 = 12";
        QTest::newRow("kind 102 first line only") << 102 << "7 + _ = 12"
                                                  << "Schade! Das war leider falsch!";
        // The test forces the answer 12 on each row, so the message has to print the stored answer
        // even where the sum is wrong, as in 12 x 3 = 12.
        QTest::newRow("kind 311 shows the equation") << 311 << "12 x 3 = "
                                                     << "Schade! Das war leider falsch!\n12 x 3 = 12";
        const QString longTask = QStringLiteral("1 + 2 + 3 + 4 + 5 + 6 + 7 + 8 + 9 + 10 + 11 + 12 = ");
        // The first line with its line break takes 31 characters, the task 51 and the answer 2.
        // That makes 84, so the limit of 80 cuts off the equals sign, the space after it and the
        // 12.
        QTest::newRow("cut to 80 characters")
            << 101 << longTask
            << QString(QStringLiteral("Schade! Das war leider falsch!\n") + longTask + "12").left(80);
    }

    void wrongCellShowsItsMessageUntilOk() {
        QFETCH(int, kind);
        QFETCH(QString, task);
        QFETCH(QString, text);
        Settings.TaskKind = kind;
        Start("Anna", "Bert");
        TBingoModelTesting::SetTask(form->Model(), task.toStdString(), "12");
        const TFieldButton* wrong = CellWithout(form->Model().Board1(), "12");
        QVERIFY(wrong != nullptr);
        // A copy to compare with later, since the pointer leads to the live cell.
        const TFieldButton cellBefore = *wrong;
        // The message comes back until it is answered with OK, so two refusals and one OK make
        // three boxes.
        platform->Answers = {IDCANCEL, IDCANCEL, IDOK};
        const long double angle = 42;
        int clicksWhileOpen = 0;
        // Runs once for each box, inside the click that opened it. The nested tick and click
        // therefore reach the form while its own handler is still waiting for the answer.
        platform->OnBoxOpen = [&](const TestPlatform::Box&) {
            QVERIFY(form->Model().InputLocked());
            QVERIFY(!form->Timer1->isActive());
            // Ticks and clicks while the message is open do nothing.
            TBingoModelTesting::SetClockAngle(form->Model(), angle);
            // Called by hand because the timer is stopped here; the angle must stay at 42 even if
            // a tick still arrives.
            form->Timer1Timer();
            QCOMPARE(form->Model().ClockAngle(), angle);
            ClickCell(*form, *wrong);
            ++clicksWhileOpen;
        };
        const uint64_t turns = form->Model().TurnCount();
        ClickCell(*form, *wrong);
        QCOMPARE(platform->Boxes.size(), size_t(3));
        for (const TestPlatform::Box& box : platform->Boxes) {
            QCOMPARE(box.kind, TestPlatform::Box::DlgPos);
            QCOMPARE(box.type, TMsgDlgType::mtError);
            QCOMPARE(box.text, text);
            QCOMPARE(box.pos, QPoint(WindowLeft(form.get()) + WindowWidth(form.get()) / 2,
                                     WindowTop(form.get()) + WindowHeight(form.get()) / 2));
        }
        // The message is placed at the middle of the window: 606 / 2 = 303 and 430 / 2 = 215.
        QCOMPARE(platform->Boxes.front().pos - QPoint(WindowLeft(form.get()), WindowTop(form.get())), QPoint(303, 215));
        QCOMPARE(clicksWhileOpen, 3);
        // A wrong click leaves the cell as it was, but it costs the turn.
        QVERIFY(SameCell(*wrong, cellBefore));
        QVERIFY(!form->Model().InputLocked());
        QVERIFY(!form->Model().PlayerOneToMove());
        QCOMPARE(form->Model().TurnCount(), turns + 1);
    }

    void wrongPassShowsTheSolutionThenFreesIt_data() {
        QTest::addColumn<bool>("playerOne");
        QTest::newRow("player 1") << true;
        QTest::newRow("player 2") << false;
    }

    void wrongPassShowsTheSolutionThenFreesIt() {
        QFETCH(bool, playerOne);
        Start("Anna", "Bert");
        if (!playerOne) {
            SetMover(*form, false);
        }
        const TBingoBoard& board = form->Model().MoversBoard();
        // A reference into the live board, so the callback sees the cell as it is while the
        // message is open. The colour has to be copied for the same reason, because the cell turns
        // red in between.
        const TFieldButton& solution = board(4, 2);
        const TColor colour = solution.Color;
        SetTask(solution.AnswerText);
        // Precondition: the search for the answer must end at this very cell. With a second free
        // cell of the same answer, another one might be shown as the solution.
        QVERIFY(FreeCellWith(board, solution.AnswerText) == &solution);
        bool checked = false;
        platform->OnBoxOpen = [&](const TestPlatform::Box&) {
            QVERIFY(form->Model().InputLocked());
            QVERIFY(!solution.Raised);
            QCOMPARE(solution.Color, clRed);
            QCOMPARE(solution.Style, 4);
            QCOMPARE(CanvasPixel(OnCanvas(solution) + QPoint(0, 18)), QRgb(clRed));
            checked = true;
        };
        ClickPass(*form);
        // Proves that the callback ran; without a box its checks would be skipped in silence.
        QVERIFY(checked);
        QCOMPARE(platform->Boxes.size(), size_t(1));
        const TestPlatform::Box& box = platform->Boxes.front();
        QCOMPARE(box.kind, TestPlatform::Box::DlgPos);
        QCOMPARE(box.type, TMsgDlgType::mtError);
        QCOMPARE(box.text, QStringLiteral("Das ist die Lösung!"));
        const TFieldButton& corner = (playerOne ? form->Model().Board2() : form->Model().Board1())(1, 1);
        // The message opens at the first cell of the other player's board: window offset (330, 45)
        // when player one passed wrongly and (20, 45) when player two did.
        QCOMPARE(box.pos, QPoint(WindowLeft(form.get()) + 20 + corner.X, WindowTop(form.get()) + 45 + corner.Y));
        // The solution is only shown, not given: afterwards the cell is raised again with its old
        // colour and style, while the turn goes to the other player.
        QVERIFY(solution.Raised);
        QCOMPARE(solution.Color, colour);
        QCOMPARE(solution.Style, 1);
        QCOMPARE(CanvasPixel(OnCanvas(solution) + QPoint(0, 18)), QRgb(clBtnFace));
        QVERIFY(!form->Model().InputLocked());
        QCOMPARE(form->Model().PlayerOneToMove(), !playerOne);
    }

    void rightPassShowsNothing() {
        Start("Anna", "Bert");
        SetTask("kein Feld");
        const TBingoBoard before = form->Model().Board1();
        ClickPass(*form);
        QVERIFY(platform->Boxes.empty());
        QVERIFY(!form->Model().PlayerOneToMove());
        for (int c = 1; c <= 5; ++c) {
            for (int r = 1; r <= 5; ++r) {
                QVERIFY(SameCell(before(c, r), form->Model().Board1()(c, r)));
            }
        }
    }

    void passAcceleratorPasses() {
        Start("Anna", "Bert");
        SetTask("kein Feld");
        // Alt+P comes from the ampersand in the caption "Ich &passe". Qt answers such a shortcut
        // with an animated click that fires a little later, so the change of turn has to be waited
        // for.
        QTest::keyClick(form.get(), Qt::Key_P, Qt::AltModifier);
        QVERIFY(QTest::qWaitFor([&] { return !form->Model().PlayerOneToMove(); }, 2000));
    }

    void timeRunsOutAfterThinkTime_data() {
        QTest::addColumn<int>("seconds");
        QTest::newRow("1 s") << 1;
        QTest::newRow("7 s") << 7;
        QTest::newRow("10 s") << 10;
        QTest::newRow("30 s") << 30;
    }

    void timeRunsOutAfterThinkTime() {
        QFETCH(int, seconds);
        Settings.ThinkTime = seconds;
        Start("Anna", "Bert");
        // The timer keeps running, but its timeouts reach nobody while the blocker lives.
        const QSignalBlocker realTicks(form->Timer1); // the test gives the ticks
        // A new activation sets the clock back to 0, so real ticks that came between Start and the
        // blocker are not counted.
        form->FormActivate();
        // One full circle is spread over ten ticks a second: 7 seconds give 360 / 70, about 5.14
        // degrees a tick.
        QCOMPARE(double(form->Model().ClockStep()), double(360.0L / (seconds * 10)));
        const uint64_t turns = form->Model().TurnCount();
        int ticks = 0;
        // The 5 extra ticks are a limit that ends the loop if the clock never runs out.
        while (form->Model().TurnCount() == turns && ticks < seconds * 10 + 5) {
            form->Timer1Timer();
            ++ticks;
        }
        // The sum of the steps passes 360 on tick 10 T, or one later when it rounds down.
        QVERIFY2(ticks == seconds * 10 || ticks == seconds * 10 + 1, qPrintable(QString::number(ticks)));
        QCOMPARE(form->Model().TurnCount(), turns + 1);
        QVERIFY(!form->Model().PlayerOneToMove());
        QCOMPARE(double(form->Model().ClockAngle()), 0.0);
        // Running out of time costs the turn without any message, unlike a wrong click or a wrong
        // pass.
        QVERIFY(platform->Boxes.empty());
    }

    void hugeThinkTimeGivesATinyStepInsteadOfOverflow() {
        Settings.ThinkTime = INT_MAX;
        Start("Anna", "Bert");
        const QSignalBlocker realTicks(form->Timer1);
        form->FormActivate();
        QVERIFY(form->Model().ClockStep() > 0);
        QVERIFY(form->Model().ClockStep() < 1e-7L);
        // INT_MAX * 10 does not fit into an int, so the product has to be formed in long double;
        // the step is then about 1.7e-8 degrees.
        QCOMPARE(double(form->Model().ClockStep()), double(360.0L / (static_cast<long double>(INT_MAX) * 10)));
        form->Timer1Timer();
        QVERIFY(form->Model().ClockAngle() < 1e-7L);
    }

    void noThinkTimeMeansNoClock_data() {
        QTest::addColumn<int>("seconds");
        QTest::newRow("zero") << 0;
        QTest::newRow("negative") << -5;
    }

    void noThinkTimeMeansNoClock() {
        QFETCH(int, seconds);
        Settings.ThinkTime = seconds;
        // The 7 is a marker. If it is still there at the end, neither the start nor the activation
        // has worked out a step from a think time of zero or less.
        TBingoModelTesting::SetClockStep(form->Model(), 7);
        Start("Anna", "Bert");
        form->Timer1->stop();
        form->FormPaint();
        form->FormActivate();
        QVERIFY(!form->Timer1->isActive());
        QCOMPARE(double(form->Model().ClockStep()), 7.0);
        // The point lies between the two buttons, which leave x 236 to 368 free; the plain
        // background colour there shows that no clock was painted.
        QCOMPARE(CanvasPixel(QPoint(303, 350)), QRgb(clBtnFace));
    }

    void deactivationStopsTheClockAndActivationGivesANewTask() {
        Start("Anna", "Bert");
        QVERIFY(form->Timer1->isActive());
        form->FormDeactivate();
        QVERIFY(!form->Timer1->isActive());
        TBingoModelTesting::SetClockAngle(form->Model(), 100);
        const uint64_t turns = form->Model().TurnCount();
        form->FormActivate();
        QVERIFY(form->Timer1->isActive());
        QCOMPARE(double(form->Model().ClockAngle()), 0.0);
        // The count rises by one although the same player stays on the move: activation replaces
        // the task but does not pass the turn.
        QCOMPARE(form->Model().TurnCount(), turns + 1);
        QVERIFY(form->Model().PlayerOneToMove());
    }

    void nextTurnDoesNothingWhileLockedOrOver_data() {
        QTest::addColumn<bool>("locked");
        QTest::newRow("input locked") << true;
        QTest::newRow("game over") << false;
    }

    void nextTurnDoesNothingWhileLockedOrOver() {
        QFETCH(bool, locked);
        Start("Anna", "Bert");
        locked ? TBingoModelTesting::SetInputLocked(form->Model(), true)
               : TBingoModelTesting::SetGameOver(form->Model(), true);
        TBingoModelTesting::SetClockAngle(form->Model(), 100);
        // The picture of the whole window is kept, so that a stray repaint with other content
        // would show up as well as a change in the model.
        const QImage canvas = form->grab().toImage();
        const uint64_t turns = form->Model().TurnCount();
        const QString label = form->Label1->text();
        form->NextTurn();
        QCOMPARE(form->Model().TurnCount(), turns);
        QCOMPARE(double(form->Model().ClockAngle()), 100.0);
        QCOMPARE(form->Label1->text(), label);
        QCOMPARE(form->grab().toImage(), canvas);
        locked ? TBingoModelTesting::SetInputLocked(form->Model(), false)
               : TBingoModelTesting::SetGameOver(form->Model(), false);
    }

    void humanWinsThenAgainStartsANewGame_data() {
        QTest::addColumn<bool>("exactTime");
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << false << "Anna hat gewonnen!";
        // The hour and minute are padded to two digits, the seconds are not: 9:05:07 becomes
        // "09:05 Uhr 7 Sekunden".
        QTest::newRow("exact time") << true << "Anna hat gewonnen!\n\nGenaue Zeit:\n09:05 Uhr 7 Sekunden";
    }

    void humanWinsThenAgainStartsANewGame() {
        QFETCH(bool, exactTime);
        QFETCH(QString, text);
        Start("Anna", "Bert");
        form->ShowExactTime = exactTime;
        platform->Time = QTime(9, 5, 7);
        // Columns 1 to 4 of the first row are marked by hand, so the click on (5, 1) completes the
        // line.
        for (int c = 1; c <= 4; ++c) {
            TBingoModelTesting::Mark(form->Model(), TCell{1, c, 1});
        }
        const TFieldButton& last = form->Model().Board1()(5, 1);
        SetTask(last.AnswerText);
        // The winning message also returns until OK is given, hence two boxes.
        platform->Answers = {IDCANCEL, IDOK};
        uint64_t turnsWhileOpen = 0;
        platform->OnBoxOpen = [&](const TestPlatform::Box&) {
            // Nothing starts a turn while the message is open, not even a repaint's clock running out.
            turnsWhileOpen = form->Model().TurnCount();
            form->FormActivate();
            // 400 is already beyond the full circle of 360, so the next tick would count as a
            // time-out if ticks were not ignored.
            TBingoModelTesting::SetClockAngle(form->Model(), 400);
            form->Timer1Timer();
            ClickPass(*form);
            ClickCell(*form, form->Model().Board1()(1, 2));
            QCOMPARE(form->Model().TurnCount(), turnsWhileOpen);
            QVERIFY(form->Model().PlayerOneToMove());
        };
        ClickCell(*form, last);
        // Removed so that a later box does not repeat these attempts.
        platform->OnBoxOpen = nullptr;
        QCOMPARE(platform->Boxes.size(), size_t(2));
        for (const TestPlatform::Box& box : platform->Boxes) {
            QCOMPARE(box.kind, TestPlatform::Box::System);
            QCOMPARE(box.text, text);
            QCOMPARE(box.caption, QStringLiteral("Gratulation!"));
            // A human win is a warning box that is modal for the whole task, while a win of the
            // computer uses MB_ICONERROR alone.
            QCOMPARE(box.flags, MB_TASKMODAL | MB_ICONWARNING);
            QCOMPARE(box.owner, form.get());
        }
        QVERIFY(form->Model().GameOver());
        QVERIFY(form->Label1->text().isEmpty());
        QCOMPARE(form->PassButton->text(), QStringLiteral("&Nochmal"));

        // Finished: clicks and ticks do nothing.
        const uint64_t turns = form->Model().TurnCount();
        ClickCell(*form, form->Model().Board1()(1, 2));
        form->Timer1Timer();
        QCOMPARE(form->Model().TurnCount(), turns);
        QVERIFY(form->Model().Board1()(1, 2).Raised);

        // After the end the same button carries "&Nochmal" and starts a new game where it would
        // otherwise pass.
        ClickPass(*form);
        QVERIFY(!form->Model().GameOver());
        QVERIFY(form->Model().PlayerOneToMove());
        QCOMPARE(form->PassButton->text(), QStringLiteral("Ich &passe"));
        // The turn count runs on across games and goes up by one for the first turn of the new
        // one.
        QCOMPARE(form->Model().TurnCount(), turns + 1);
        QVERIFY(!form->Label1->text().isEmpty());
        QVERIFY(form->Model().Board1()(1, 1).Raised);
        // The repaint has wiped the old marks off the paint box.
        QTRY_COMPARE(CanvasPixel(OnCanvas(form->Model().Board1()(1, 1)) + QPoint(0, 18)), QRgb(clBtnFace));
    }

    void computerWinAgainstHumanEndsWithItsMessage() {
        Start("Anna", "PC");
        // Anna passes rightly until the computer, which can only mark a winning cell, has won.
        for (int i = 0; i < 200 && !form->Model().GameOver(); ++i) {
            SetTask("kein Feld");
            ClickPass(*form);
        }
        QVERIFY(form->Model().GameOver());
        QVERIFY(!form->Model().PlayerOneToMove());
        QCOMPARE(platform->Boxes.back().text, QStringLiteral("Der PC hat gewonnen!"));
        QCOMPARE(platform->Boxes.back().caption, QStringLiteral("Schade!"));
    }

    void nothingCutsIntoTheComputersMove() {
        Start("Anna", "PC");
        SetTask("kein Feld");
        int delivered = 0;
        uint64_t turnOfMove = 0;
        platform->OnWait = [&] {
            // 0 means not yet recorded. The first wait stores the number of the computer's turn,
            // and each later one must still find the same number.
            if (turnOfMove == 0) {
                turnOfMove = form->Model().TurnCount();
            }
            // A user's clicks, a time-out and a re-activation, all in the middle of a glide.
            ClickCell(*form, form->Model().Board1()(1, 1));
            ClickCell(*form, form->Model().Board2()(1, 1));
            ClickPass(*form);
            TBingoModelTesting::SetClockAngle(form->Model(), 400);
            form->Timer1Timer();
            form->FormActivate();
            ++delivered;
            QCOMPARE(form->Model().TurnCount(), turnOfMove);
            QVERIFY(!form->Model().PlayerOneToMove());
        };
        ClickPass(*form);
        platform->OnWait = nullptr;
        // Makes sure that the interruptions really hit the glide many times and not just once or
        // never.
        QVERIFY(delivered > 10);
        QVERIFY(form->Model().PlayerOneToMove() || form->Model().GameOver());
        // The finished move adds exactly one turn, Anna's next; a winning move adds none.
        QCOMPARE(form->Model().TurnCount(), turnOfMove + (form->Model().GameOver() ? 0 : 1));
        QVERIFY(platform->Boxes.empty());
    }

    void closingDuringAComputerMoveWaitsForTheMoveToStop() {
        Settings.PlayerName1 = "PC";
        Settings.PlayerName2 = "PC";
        StartGame(*form, 3, Settings);
        // Hidden first, so that seeing it at the end proves that closing the game brought it back.
        title->hide();
        bool visibleWhileMoving = true;
        bool asked = false;
        platform->OnWait = [&] {
            // Once the close has been asked for, each further wait belongs to a move still being
            // wound up, and the form must stay visible during it.
            if (asked) {
                visibleWhileMoving = visibleWhileMoving && form->isVisible();
            } else if (form->Model().TurnCount() >= 3) {
                asked = true;
                // Queued, not called directly, so the click arrives through event processing as a
                // user's would, and not from inside the wait itself.
                QTimer::singleShot(0, form->EndeButton, &QPushButton::click);
            }
        };
        form->show();
        form->activateWindow();
        QTRY_VERIFY(!form->isVisible());
        platform->OnWait = nullptr;
        QVERIFY(visibleWhileMoving);
        QVERIFY(title->isVisible());
        // Rules out that the window went away because the game had simply been won.
        QVERIFY(!form->Model().GameOver());
        QVERIFY(!form->TurnRunning());
        QVERIFY(platform->Boxes.empty());
        title->hide();
    }

    // "Ende" in a game with mistakes shows them, as the end of a won game does; a game without any shows none.
    void endingAGameShowsItsMistakes_data() {
        QTest::addColumn<bool>("mistake");
        QTest::newRow("with a mistake") << true;
        QTest::newRow("without") << false;
    }

    void endingAGameShowsItsMistakes() {
        QFETCH(bool, mistake);
        Start("Anna", "Bert");
        if (mistake) {
            // The extra spaces are deliberate: the list must show the inner double space as a
            // single one. The leading one could also be removed by trimmed() in the callback.
            TBingoModelTesting::SetTask(form->Model(), " ??  x 6 = 24", "4");
            const TFieldButton* wrong = CellWithout(form->Model().Board1(), "4");
            QVERIFY(wrong != nullptr);
            ClickCell(*form, *wrong);
        }
        QString listed;
        platform->OnBoxOpen = [&](const TestPlatform::Box& box) {
            if (box.dialog != nullptr) {
                if (auto* list = box.dialog->findChild<QListWidget*>()) {
                    // The mistake is expected in the second row, and asking for the count first
                    // avoids the null pointer that item(1) returns for a shorter list.
                    listed = list->count() > 1 ? list->item(1)->text().trimmed() : QString();
                }
            }
        };
        // The wrong click has already opened a box of its own, so only the growth from here on
        // tells whether the list was shown.
        const std::size_t before = platform->Boxes.size();
        form->EndeButton->click();
        QTRY_VERIFY(!form->isVisible());
        QCOMPARE(platform->Boxes.size(), before + (mistake ? 1 : 0));
        if (mistake) {
            QCOMPARE(platform->Boxes.back().caption, QStringLiteral("Das üben wir noch"));
            // Only the start is compared, because the rest of the line names the answer of the
            // clicked cell, which depends on the deal.
            QVERIFY2(listed.startsWith(QStringLiteral("?? x 6 = 24: richtig ist 4, du hattest ")), qPrintable(listed));
        }
        title->hide();
    }

    void exactTimeOptionIsReadFromTheConfiguration_data() {
        QTest::addColumn<QString>("content");
        QTest::addColumn<bool>("on");
        QTest::newRow("JA") << "BingoZeit=JA\n" << true;
        QTest::newRow("ja") << "BingoZeit=ja\n" << true;
        // Upper and lower case make no difference, neither in the key nor in the value.
        QTest::newRow("Ja") << "bingozeit=Ja\n" << true;
        QTest::newRow("nein") << "BingoZeit=nein\n" << false;
        QTest::newRow("empty") << "BingoZeit=\n" << false;
        QTest::newRow("no key") << "UserFile=x.txt\n" << false;
        // A null string means that no file is written at all, which is a different case from a
        // file without the key.
        QTest::newRow("no file") << QString() << false;
    }

    void exactTimeOptionIsReadFromTheConfiguration() {
        QFETCH(QString, content);
        QFETCH(bool, on);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString previous = QDir::currentPath();
        // The form looks for zelbo.cfg in the current directory while it is being constructed, so
        // the change has to come before the form is created.
        QVERIFY(QDir::setCurrent(dir.path()));
        if (!content.isNull()) {
            QFile file(QStringLiteral("zelbo.cfg"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content.toUtf8());
        }
        TBingoForm other;
        // Set back before the check, since a failing QCOMPARE returns at once and would leave
        // later tests in a directory that is deleted with dir.
        QDir::setCurrent(previous);
        QCOMPARE(other.ShowExactTime, on);
    }
};

// Supplies main and the application object that widgets need. The moc file has to be included
// after it because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(TestBingoEngine)
#include "tst_bingo_engine.moc"
