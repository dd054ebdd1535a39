#pragma once
// Shared fixture for the game window's tests: fresh settings, reproducible boards, clicks the way a user
// makes them, and an observer that checks the rules of a turn wherever the engine lets events in.

#include "game/BingoSpiel.h"
#include "game/MyButtons.h"
#include "platform/WindowMetrics.h"
#include "tests/support/ModelTesting.h"
#include "tests/support/TestPlatform.h"
#include "tools/MyTools.h"

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QToolButton>
#include <QWidget>
#include <array>
#include <memory>
#include <string>

// The exercise most tests play: simple additions up to 100 between Anna and Bert.
inline TExercise TestExercise() {
    TExercise exercise;
    exercise.TaskKind = 101;
    exercise.PlayerName1 = "Anna";
    exercise.PlayerName2 = "Bert";
    return exercise;
}

// A new game through the window's own Init, its boards dealt from a fixed seed so a failing run can be
// repeated.
inline void StartGame(TBingoForm& form, uint64_t seed, const TExercise& exercise) {
    form.Model().SetSeed(seed);
    form.Init(exercise);
}

inline void SetMover(TBingoForm& form, bool playerOne) {
    TBingoModelTesting::SetMover(form.Model(), playerOne ? 1 : 2);
}

// The colour of one pixel of the window as the player sees it, in client coordinates.
inline QRgb WindowPixel(TBingoForm& form, QPoint at) {
    return form.grab(QRect(at, QSize(1, 1))).toImage().pixel(0, 0) & 0xFFFFFF;
}

// Where a cell's centre lies in the window's client area.
inline QPoint OnWindow(const TBingoForm& form, const TFieldButton& cell) {
    return form.PaintBox1->pos() + QPoint(cell.X + cell.Width / 2, cell.Y + cell.Height / 2);
}

inline QPoint CellCentre(const TFieldButton& cell) {
    return {cell.X + cell.Width / 2, cell.Y + cell.Height / 2};
}

// Where the cell's inside lies on the screen.
inline QRect CellOnScreen(const TBingoForm& form, const TFieldButton& cell) {
    return QRect(form.PaintBox1->mapToGlobal(QPoint(cell.X + 1, cell.Y + 1)), QSize(cell.Width - 1, cell.Height - 1));
}

inline QRect WidgetOnScreen(const QWidget* widget) {
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

inline void ClickPaintBox(TBingoForm& form, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(form.PaintBox1, button, Qt::NoModifier, at);
}

inline void ClickCell(TBingoForm& form, const TFieldButton& cell, Qt::MouseButton button = Qt::LeftButton) {
    ClickPaintBox(form, CellCentre(cell), button);
}

inline void ClickPass(TBingoForm& form) {
    QTest::mouseClick(form.PassButton, Qt::LeftButton);
}

// The first free cell of the board that carries the answer, row by row, or nullptr; its column and row
// (1-based) where asked for.
inline const TFieldButton* FreeCellWith(const TBingoBoard& board, const std::string& answer, int* column = nullptr,
                                        int* row = nullptr) {
    for (int r = 1; r <= 5; ++r) {
        for (int c = 1; c <= 5; ++c) {
            if (board(c, r).Raised && board(c, r).AnswerText == answer) {
                if (column != nullptr && row != nullptr) {
                    *column = c;
                    *row = r;
                }
                return &board(c, r);
            }
        }
    }
    return nullptr;
}

// A cell of the board whose answer is not the given one, or nullptr.
inline const TFieldButton* CellWithout(const TBingoBoard& board, const std::string& answer) {
    for (const auto& column : board.Cells) {
        for (const TFieldButton& cell : column) {
            if (cell.AnswerText != answer) {
                return &cell;
            }
        }
    }
    return nullptr;
}

// Shows the window and lets its activation run the first turn (a whole game when two computers play).
inline bool ShowAndStart(TBingoForm& form) {
    const uint64_t before = form.Model().TurnCount();
    form.show();
    form.activateWindow();
    return QTest::qWaitFor([&] { return form.Model().TurnCount() != before || form.Model().GameOver(); }, 5000);
}

inline bool SameCell(const TFieldButton& a, const TFieldButton& b) {
    return a.X == b.X && a.Y == b.Y && a.Style == b.Style && a.Raised == b.Raised && a.Color == b.Color &&
           a.AnswerText == b.AnswerText && a.TaskText == b.TaskText;
}

// Watches a running game from the inside and records the first broken rule:
// - a turn changes at most one cell, and only on the board of the player whose turn it is;
// - a mark made by a turn carries that turn's answer; no marked cell comes free again;
// - no turn begins while the computer glides the pointer;
// - a game that is over stays over, and nothing changes after it.
// Every turn begins with an event pass (which calls Check), so no two turns pass between two checks.
class TurnObserver {
public:
    explicit TurnObserver(TBingoForm& form) : Form(form) { Restart(); }

    // A new game has begun (the observer's owner restarted it).
    void Restart() {
        Turn = Form.Model().TurnCount();
        MoverIsOne = Form.Model().PlayerOneToMove();
        Result = Form.Model().CurrentResult();
        Changes = 0;
        Over = Form.Model().GameOver();
        Boards = {Form.Model().Board1(), Form.Model().Board2()};
    }

    void Check() {
        if (!Failure.isEmpty()) {
            return;
        }
        if (Over && !Form.Model().GameOver()) {
            // Only "&Nochmal" may end a finished game, and it deals fresh boards.
            if (Form.PassButton->text() != QStringLiteral("Ich &passe") || !FreshBoards()) {
                Fail(QStringLiteral("a finished game went on"));
                return;
            }
            Restart();
            ++Restarts;
        }
        if (Form.Model().InputLocked()) {
            return; // the solution of a wrong pass is on show for the moment
        }
        const uint64_t delta = Form.Model().TurnCount() - Turn;
        if (delta > 1) {
            Fail(QStringLiteral("%1 turns began between two event passes").arg(delta));
            return;
        }
        if (Over && delta != 0) {
            Fail(QStringLiteral("a turn began after the end of the game"));
            return;
        }
        // Changes since the last look belong to the turn that was running then.
        const std::array<const TBingoBoard*, 2> now{&Form.Model().Board1(), &Form.Model().Board2()};
        for (int b = 0; b < 2; ++b) {
            for (int c = 1; c <= 5; ++c) {
                for (int r = 1; r <= 5; ++r) {
                    const TFieldButton& was = Boards[b](c, r);
                    const TFieldButton& is = (*now[b])(c, r);
                    if (SameCell(was, is)) {
                        continue;
                    }
                    ++Changes;
                    const bool moversBoard = (b == 0) == MoverIsOne;
                    if (!moversBoard) {
                        Fail(QStringLiteral("a cell of the waiting player's board changed (%1, %2)").arg(c).arg(r));
                    } else if (Changes > 1) {
                        Fail(QStringLiteral("one turn changed two cells"));
                    } else if (!was.Raised && is.Raised) {
                        Fail(QStringLiteral("a marked cell came free"));
                    } else if (is.AnswerText != Result || is.Raised) {
                        Fail(QStringLiteral("a cell changed that is no mark of this turn's answer %1")
                                 .arg(QString::fromStdString(Result)));
                    }
                }
            }
        }
        Boards = {Form.Model().Board1(), Form.Model().Board2()};
        if (delta == 1) {
            Turn = Form.Model().TurnCount();
            MoverIsOne = Form.Model().PlayerOneToMove();
            Result = Form.Model().CurrentResult();
            Changes = 0;
            ++TurnsSeen;
        }
        if (Form.Model().GameOver() && !Over) {
            Over = true;
            const TBingoBoard& winner = MoverIsOne ? Form.Model().Board1() : Form.Model().Board2();
            const TBingoBoard& loser = MoverIsOne ? Form.Model().Board2() : Form.Model().Board1();
            if (!FiveInALine(winner) || FiveInALine(loser)) {
                Fail(QStringLiteral("the game ended without the mover's line"));
            }
        }
    }

    // Called at every wait: a glide of the computer runs while the hand pointer shows, and each glide sets
    // the shape anew.
    void CheckGlide(const TestPlatform& platform) {
        Check();
        if (platform.Shape != Qt::PointingHandCursor) {
            return;
        }
        if (platform.ShapeHistory.size() != GlideShapes) {
            GlideShapes = platform.ShapeHistory.size();
            GlideTurn = Form.Model().TurnCount();
        } else if (Form.Model().TurnCount() != GlideTurn) {
            Fail(QStringLiteral("a turn began while the computer moved"));
        }
    }

    QString Failure;
    int TurnsSeen = 0;
    int Restarts = 0;

private:
    bool FreshBoards() const {
        for (const TBingoBoard* board : {&Form.Model().Board1(), &Form.Model().Board2()}) {
            for (const auto& column : board->Cells) {
                for (const TFieldButton& cell : column) {
                    if (!cell.Raised || cell.Style != 1) {
                        return false;
                    }
                }
            }
        }
        return true;
    }

    void Fail(const QString& what) {
        if (Failure.isEmpty()) {
            Failure = what;
        }
    }

    TBingoForm& Form;
    uint64_t Turn = 0;
    bool MoverIsOne = true;
    std::string Result;
    int Changes = 0;
    bool Over = false;
    std::array<TBingoBoard, 2> Boards;
    size_t GlideShapes = 0;
    uint64_t GlideTurn = 0;
};

// No window may outlive its test.
inline bool NoWindowLeft() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible()) {
            return false;
        }
    }
    return true;
}

// The game window with a stand-in title window and the platform double, the way most game tests start.
class TGameFixture {
protected:
    std::unique_ptr<TestPlatformScope> platform;
    std::unique_ptr<QWidget> title;
    std::unique_ptr<TBingoForm> form;
    // The exercise the next Start plays.
    TExercise Settings;

    void SetUpGame() {
        Settings = TestExercise();
        platform = std::make_unique<TestPlatformScope>();
        platform->Cursor = QPoint(5, 5);
        title = std::make_unique<QWidget>();
        form = std::make_unique<TBingoForm>();
        form->TitleWindow = title.get();
    }

    // A game between the two named players on reproducible boards, its first turn begun and settled.
    void Start(const std::string& name1, const std::string& name2, uint64_t seed = 1) {
        Settings.PlayerName1 = name1;
        Settings.PlayerName2 = name2;
        StartGame(*form, seed, Settings);
        QVERIFY(ShowAndStart(*form));
        QVERIFY(!form->TurnRunning());
    }

    // Closes the game window as the user would, then destroys everything; no window may be left.
    void TearDownGame() {
        if (form) {
            // Closing may open a box (the game's mistakes): a test's handler would run after its scope has gone.
            if (platform) {
                platform->OnBoxOpen = nullptr;
            }
            form->close();
            QTest::qWait(0);
        }
        form.reset();
        title.reset();
        platform.reset();
    }
};
