// Playing without a mouse: arrow keys move a cursor over the mover's board, Enter or Space answers with its
// cell as a click on the cell's centre does, Alt+P passes. Keys count only when a click would, and the
// cursor's frame shows only once a key has been used, so a mouse player's window stays as it was.

#include "tst_bingo_support.h"

#include "game/BoardKeys.h"

#include <QLabel>
#include <QPushButton>
#include <memory>

namespace {

// What a key may not change while it is to do nothing.
struct Snapshot {
    std::array<TBingoBoard, 2> Boards;
    uint64_t Turn = 0;
    int Column = 0;
    int Row = 0;
    size_t Boxes = 0;
    bool operator==(const Snapshot& other) const {
        for (int b = 0; b < 2; ++b) {
            for (int c = 1; c <= 5; ++c) {
                for (int r = 1; r <= 5; ++r) {
                    if (!SameCell(Boards[b](c, r), other.Boards[b](c, r))) {
                        return false;
                    }
                }
            }
        }
        return Turn == other.Turn && Column == other.Column && Row == other.Row && Boxes == other.Boxes;
    }
};

const QList<Qt::Key> BoardKeys{Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_Return, Qt::Key_Space};

} // namespace

class TestBingoKeys : public QObject, protected TGameFixture {
    Q_OBJECT

private:
    // Keys go where the user's keyboard sends them: to the focused widget of the game window.
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* target = QApplication::focusWidget();
        QTest::keyClick(target != nullptr ? target : form.get(), key, modifiers);
    }

    // Alt+P: the pass button's access key clicks it after a moment, as a button shows it pressed.
    void Pass() {
        const uint64_t before = form->Model().TurnCount();
        Key(Qt::Key_P, Qt::AltModifier);
        QVERIFY(QTest::qWaitFor([&] { return form->Model().TurnCount() != before || form->Model().GameOver(); }, 5000));
    }

    // Arrow keys from the cursor's cell to the given one; the first key of a game only shows the frame.
    void MoveTo(int column, int row) {
        if (!form->Keys->CursorKnown()) {
            Key(Qt::Key_Right);
            QVERIFY(form->Keys->FrameShown());
        }
        const TKeyboardCursor& cursor = form->Keys->Cursor();
        while (cursor.Column() != column || cursor.Row() != row) {
            const int before = cursor.Column() * 10 + cursor.Row();
            Key(cursor.Column() < column   ? Qt::Key_Right
                : cursor.Column() > column ? Qt::Key_Left
                : cursor.Row() < row       ? Qt::Key_Down
                                           : Qt::Key_Up);
            QVERIFY2(cursor.Column() * 10 + cursor.Row() != before, "an arrow key did not move the cursor");
        }
    }

    Snapshot Now() const {
        return Snapshot{{form->Model().Board1(), form->Model().Board2()},
                        form->Model().TurnCount(),
                        form->Keys->Cursor().Column(),
                        form->Keys->Cursor().Row(),
                        platform->Boxes.size()};
    }

    // Every board key, sent now; true when any of them changed something (looked at after each, as two
    // arrows could cancel each other out).
    bool PressAllKeys() {
        bool changed = false;
        for (Qt::Key key : BoardKeys) {
            const Snapshot before = Now();
            Key(key);
            changed = changed || !(Now() == before);
        }
        return changed;
    }

    QRgb Pixel(const QImage& shot, QPoint at) const { return shot.pixel(at) & 0xFFFFFF; }
    // A pixel of the focus frame: on the cell's left inner edge, halfway down.
    QPoint FramePoint(const TFieldButton& cell) const {
        return form->PaintBox1->pos() + QPoint(cell.X + 3, cell.Y + cell.Height / 2);
    }

private slots:
    void init() { SetUpGame(); }

    void cleanup() {
        TearDownGame();
        QVERIFY(NoWindowLeft());
    }

    void cursorStartsTopLeftAndStopsAtTheEdges() {
        Start("Anna", "Bert");
        const TKeyboardCursor& cursor = form->Keys->Cursor();
        QCOMPARE(cursor.Column(), 1);
        QCOMPARE(cursor.Row(), 1);
        QVERIFY(!form->Keys->FrameShown());
        Key(Qt::Key_Left);
        Key(Qt::Key_Up);
        QCOMPARE(cursor.Column(), 1);
        QCOMPARE(cursor.Row(), 1);
        QVERIFY(form->Keys->FrameShown());
        MoveTo(5, 5);
        Key(Qt::Key_Right);
        Key(Qt::Key_Down);
        QCOMPARE(cursor.Column(), 5);
        QCOMPARE(cursor.Row(), 5);
        // Moving answers nothing: the task and the turn stay.
        QCOMPARE(form->Model().TurnCount(), 1u);
        QVERIFY(platform->Boxes.empty());
        QVERIFY(form->isVisible());
    }

    // Without a screen reader, the first Enter of a game answers with no cell the player has seen: it only
    // shows the frame on (1, 1); the second Enter answers with that cell.
    void enterAtTheStartShowsTheFrameAndTheSecondAnswers() {
        Start("Anna", "Bert");
        const TFieldButton& first = form->Model().Board1()(1, 1);
        const bool right = first.AnswerText == form->Model().CurrentResult();
        Key(Qt::Key_Return);
        QVERIFY(form->Keys->FrameShown());
        QVERIFY(form->Keys->CursorCell() == (TCellRef{0, 1, 1}));
        QVERIFY(platform->Boxes.empty());
        QVERIFY(first.Raised);
        QCOMPARE(form->Model().TurnCount(), 1u);
        QVERIFY(form->Model().PlayerOneToMove());

        Key(Qt::Key_Return);
        QCOMPARE(!first.Raised, right);
        QCOMPARE(platform->Boxes.size(), size_t(right ? 0 : 1));
        QVERIFY(!form->Model().PlayerOneToMove());
        QCOMPARE(form->Model().TurnCount(), 2u);
    }

    // Two humans, keys only: a wrong cell, a pass, then right cells until one of them wins.
    void wholeGameByKeysToAWin() {
        Start("Anna", "Bert");
        // A wrong cell: the cursor's cell is not the answer, Enter answers with it.
        if (form->Model().Board1()(1, 1).AnswerText == form->Model().CurrentResult()) {
            MoveTo(2, 1);
        }
        const TKeyboardCursor& cursor = form->Keys->Cursor();
        const int wrongColumn = cursor.Column();
        if (!form->Keys->FrameShown()) {
            // Enter at the start answers with no cell the player has seen: it only shows the frame on (1, 1).
            Key(Qt::Key_Return);
            QVERIFY(form->Keys->FrameShown());
            QVERIFY(platform->Boxes.empty());
            QCOMPARE(form->Model().TurnCount(), 1u);
            QVERIFY(form->Model().PlayerOneToMove());
        }
        Key(Qt::Key_Return);
        QCOMPARE(platform->Boxes.size(), size_t(1));
        QVERIFY(platform->Boxes[0].text.startsWith(QStringLiteral("Schade! Das war leider falsch!")));
        QVERIFY(form->Model().Board1()(wrongColumn, 1).Raised);
        // The turn went to Bert; the cursor stands on his board's same cell.
        QVERIFY(!form->Model().PlayerOneToMove());
        QVERIFY(form->Keys->CursorCell() == (TCellRef{1, wrongColumn, 1}));
        QVERIFY(form->Keys->FrameShown());

        // Bert passes with the pass button's access key.
        Pass();
        QVERIFY(form->Model().PlayerOneToMove());

        // While the end-of-game message is open the keys do nothing either.
        bool changedWhileAnnounced = false;
        bool frameWhileAnnounced = false;
        platform->OnBoxOpen = [&](const TestPlatform::Box& box) {
            if (box.caption == QStringLiteral("Gratulation!")) {
                frameWhileAnnounced = form->Keys->FrameShown();
                changedWhileAnnounced = PressAllKeys();
            }
        };
        int marks = 0;
        for (int turn = 0; turn < 200 && !form->Model().GameOver(); ++turn) {
            int column = 0;
            int row = 0;
            const TBingoBoard& board = form->Model().MoversBoard();
            const bool one = form->Model().PlayerOneToMove();
            const uint64_t before = form->Model().TurnCount();
            if (FreeCellWith(board, form->Model().CurrentResult(), &column, &row) == nullptr) {
                Pass();
            } else {
                MoveTo(column, row);
                QVERIFY(form->Keys->CursorCell() == (TCellRef{one ? 0 : 1, column, row}));
                Key(turn % 2 == 0 ? Qt::Key_Return : Qt::Key_Space);
                QVERIFY2(!board(column, row).Raised, "Enter did not mark the cell under the cursor");
                ++marks;
            }
            QVERIFY(form->Model().GameOver() || form->Model().TurnCount() == before + 1);
        }
        platform->OnBoxOpen = nullptr;
        QVERIFY(form->Model().GameOver());
        QVERIFY(marks >= 5);
        QVERIFY(!changedWhileAnnounced);
        QVERIFY(!frameWhileAnnounced);
        // The wrong cell of the start is shown again once the end box is closed.
        QVERIFY(platform->Boxes.size() >= 2);
        QCOMPARE(platform->Boxes.back().kind, TestPlatform::Box::Dialog);
        QCOMPARE(platform->Boxes.back().caption, QStringLiteral("Das üben wir noch"));
        const TestPlatform::Box& last = platform->Boxes[platform->Boxes.size() - 2];
        QCOMPARE(last.caption, QStringLiteral("Gratulation!"));
        QVERIFY(last.text.endsWith(QStringLiteral(" hat gewonnen!")));
        QVERIFY(!form->Keys->FrameShown());

        // After the win the keys do nothing until "&Nochmal".
        QVERIFY(!PressAllKeys());
        QVERIFY(form->isVisible());
        // The next game starts as a mouse player knows it: no frame; the keys are on the boards again.
        Key(Qt::Key_N, Qt::AltModifier);
        QVERIFY(QTest::qWaitFor([&] { return !form->Model().GameOver(); }, 5000));
        QVERIFY(!form->Keys->FrameShown());
        QCOMPARE(form->Keys->Cursor().Column(), 1);
        QCOMPARE(form->Keys->Cursor().Row(), 1);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form->PaintBox1));
    }

    void keysDoNothingWhileTheComputerMoves() {
        Start("Anna", "PC");
        int column = 0;
        int row = 0;
        const TFieldButton* right = FreeCellWith(form->Model().Board1(), form->Model().CurrentResult(), &column, &row);
        if (right != nullptr) {
            MoveTo(column, row);
        }
        int waits = 0;
        bool frameDuringGlide = false;
        bool changed = false;
        platform->OnWait = [&] {
            if (form->Model().PlayerOneToMove() || form->Model().GameOver() || ++waits % 7 != 0) {
                return;
            }
            frameDuringGlide = frameDuringGlide || form->Keys->FrameShown();
            // Within one event pass the computer's move stands still: only the keys could change something.
            changed = PressAllKeys() || changed;
        };
        // Anna answers (or passes) and the computer's move follows at once.
        if (right != nullptr) {
            Key(Qt::Key_Return);
        } else {
            Pass();
        }
        QVERIFY(QTest::qWaitFor([&] { return form->Model().PlayerOneToMove() || form->Model().GameOver(); }, 5000));
        platform->OnWait = nullptr;
        QVERIFY(waits > 0);
        QVERIFY(!changed);
        QVERIFY(!frameDuringGlide);
    }

    void keysDoNothingWhileAMessageIsOpen() {
        Start("Anna", "Bert");
        Key(Qt::Key_Down); // the frame shows from now on
        Key(Qt::Key_Down);
        if (form->Model().Board1()(1, 2).AnswerText == form->Model().CurrentResult()) {
            Key(Qt::Key_Right);
        }
        bool frameWhileOpen = true;
        bool changed = false;
        platform->OnBoxOpen = [&](const TestPlatform::Box&) {
            frameWhileOpen = form->Keys->FrameShown();
            changed = PressAllKeys();
        };
        Key(Qt::Key_Return);
        platform->OnBoxOpen = nullptr;
        QCOMPARE(platform->Boxes.size(), size_t(1));
        QVERIFY(!changed);
        QVERIFY(!frameWhileOpen);
        QVERIFY(form->Keys->FrameShown());
    }

    // The frame inside the cell: absent for a mouse player, then on a free and on a marked cell alike.
    void frameShowsOnlyAfterAKeyOnFreeAndMarkedCells() {
        Start("Anna", "Bert");
        int column = 0;
        int row = 0;
        const TFieldButton* right = FreeCellWith(form->Model().Board1(), form->Model().CurrentResult(), &column, &row);
        if (right == nullptr) {
            QSKIP("the first task of this seed has no cell");
        }
        ClickCell(*form, *right); // a mouse move: no frame anywhere
        QVERIFY(!form->Keys->FrameShown());
        const QImage mouseOnly = form->grab().toImage();
        QVERIFY(Pixel(mouseOnly, FramePoint(form->Model().Board2()(1, 1))) != 0);

        Key(Qt::Key_Left); // Bert is to move: his cursor cell (1, 1) gets the frame
        const QImage free = form->grab().toImage();
        QCOMPARE(Pixel(free, FramePoint(form->Model().Board2()(1, 1))), QRgb(0));
        QVERIFY(Pixel(free, FramePoint(form->Model().Board2()(2, 1))) != 0);

        // Bert passes; Anna's marked cell under the cursor: the frame lies over the disc.
        Pass();
        QVERIFY(form->Model().PlayerOneToMove());
        MoveTo(column, row);
        const QImage marked = form->grab().toImage();
        QCOMPARE(Pixel(marked, FramePoint(*right)), QRgb(0));
        const QPoint discCentre = form->PaintBox1->pos() + CellCentre(*right) + QPoint(0, 12);
        QCOMPARE(Pixel(marked, discCentre), QRgb(0xFFFF00));
    }

    // The window opens with the keys on the boards; Tab reaches the end button, which Enter and Space press
    // like any button, and an arrow there goes back to the boards.
    void tabReachesTheEndButtonWhichEnterAndSpacePress_data() {
        QTest::addColumn<Qt::Key>("key");
        QTest::newRow("Enter") << Qt::Key_Return;
        QTest::newRow("Space") << Qt::Key_Space;
    }
    void tabReachesTheEndButtonWhichEnterAndSpacePress() {
        QFETCH(Qt::Key, key);
        Start("Anna", "Bert");
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form->PaintBox1));
        QVERIFY(!form->Keys->FrameShown());
        Key(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form->EndeButton));
        Key(Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form->PaintBox1));
        QVERIFY(form->Keys->FrameShown());
        QCOMPARE(form->Model().TurnCount(), 1u);
        Key(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form->EndeButton));
        Key(key);
        QVERIFY(!form->isVisible());
        QVERIFY(platform->Boxes.empty());
    }
};

QTEST_MAIN(TestBingoKeys)
#include "tst_bingo_keys.moc"
