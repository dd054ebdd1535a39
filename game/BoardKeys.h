#pragma once
// Keyboard play and the screen reader's view of the game window.
//
// The arrow keys move a keyboard cursor over the mover's board while a human can answer; Enter or Space
// answers with the cell under it, as a click on the cell does. The cursor is drawn as a frame inside the cell
// once a key has been used in the game, so a mouse player sees the window unchanged; Enter and Space answer
// only with a cell the player can know (its frame shown, or focused by a screen reader), so the first key of
// a game only shows the frame.
// The same state tells a screen reader which cell is focused, what the cells hold, whose turn it is and how
// much thinking time is left. What a sighted child sees happen (a new turn and its task, a mark, a pass, the
// time running out, the solution shown) is announced from the model's own signals, in one place here.

#include "game/BoardAccessible.h"
#include "game/KeyboardCursor.h"
#include "model/BingoModel.h"

#include <QObject>
#include <QString>

class QLabel;
class QPainter;
class QWidget;
struct TFieldButton;

// What the keys need of the game window: its game, the widgets keys land on, and the one way to answer.
class TKeysHost {
public:
    virtual ~TKeysHost() = default;
    virtual const TBingoModel& Model() const = 0;
    // A turn is being played: keys, like clicks, count only while none is.
    virtual bool TurnRunning() const = 0;
    // The widget the boards are drawn on, in the window's pixels.
    virtual QWidget* BoardsWidget() const = 0;
    virtual QWidget* EndButton() const = 0;
    virtual QLabel* TaskLabel() const = 0;
    // The bounding corners of the clock disc in the window's pixels.
    virtual QRect ClockCorners() const = 0;
    // The mover answers with the cell of their board, as a click on it does.
    virtual void AnswerWith(const TCell& cell) = 0;
};

class TBoardKeys : public QObject, public TBoardView, public TClockView {
public:
    // `window` shows the game of `host` (usually the same object); the keys watch it and paint over it.
    TBoardKeys(QWidget& window, TKeysHost& host);
    ~TBoardKeys() override;
    TBoardKeys(const TBoardKeys&) = delete;
    TBoardKeys& operator=(const TBoardKeys&) = delete;

    // A new game: the cursor goes back to the top-left cell and is hidden until a key is used; the keyboard
    // focus goes to the boards.
    void NewGame();
    // The game changed (a turn began or ended, a message opened, a cell was marked): repaints the cursor
    // where it moved or vanished and tells a screen reader.
    void Sync();
    // Draws the focus frame over the painted window, in the window's client pixels.
    void PaintFocus(QPainter& painter) const;

    // The column and row the keyboard cursor stands on, and whether its frame shows now.
    const TKeyboardCursor& Cursor() const { return Keys; }
    bool FrameShown() const;
    // Whether Enter or Space would answer with the cursor's cell now: the player can know which cell it is.
    bool CursorKnown() const;

    // The widget a screen reader finds the clock in.
    QWidget* ClockWidget() const { return Clock; }

    QString PlayerName(int board) const override;
    QString CellAnswer(const TCellRef& cell) const override;
    bool CellMarked(const TCellRef& cell) const override;
    QRect CellRect(const TCellRef& cell) const override;
    std::optional<TCellRef> CursorCell() const override;
    void Press(const TCellRef& cell) override;
    std::optional<int> RemainingSeconds() const override;
    int LimitSeconds() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What a screen reader hears of each turn and of each move the model decides.
    void AnnounceTurn();
    void AnnounceMove(const TMoveOutcome& outcome);
    // A human is to move and nothing else runs: the keys, like clicks, count only then.
    bool CanAnswer() const;
    int MoverBoard() const;
    const TFieldButton& Field(const TCellRef& cell) const;
    bool HandleKey(int key);
    void Answer();
    QRect FrameRect(const TCellRef& cell) const;
    void UpdateFrame(const std::optional<TCellRef>& cell) const;

    QWidget& Window;
    TKeysHost& Host;
    QWidget* Clock;
    TKeyboardCursor Keys;
    std::optional<TCellRef> FramePainted; // where the frame was last shown
    QString ToldTurn;
    QString ToldTask;
    bool GameAnnounced = false; // the exercise and the players were said for this game
};
