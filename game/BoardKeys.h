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
#include "play/TurnEngine.h"

#include <QObject>
#include <QRect>
#include <QString>

class QLabel;
class QPainter;
class QWidget;
struct TFieldButton;

// The widgets of the game window that keys land on and a screen reader finds, and where the clock disc stands in
// the window's pixels (its bounding corners).
struct TKeysWidgets {
    QWidget* Boards = nullptr;
    QWidget* EndButton = nullptr;
    QLabel* TaskLabel = nullptr;
    QRect ClockCorners;
};

class TBoardKeys : public QObject {
public:
    // `window` shows the game that `engine` plays; the keys watch it and paint over it, and answer through the
    // engine, as a click does.
    TBoardKeys(QWidget& window, TTurnEngine& engine, const TKeysWidgets& widgets);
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

    // The keyboard cursor's cell while a human can answer with it, else none.
    std::optional<TCellRef> CursorCell() const { return View.AnswerableCell(); }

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
    // A screen reader pressed the cell: the cursor goes there and answers with it.
    void PressCell(const TCellRef& cell);
    QRect FrameRect(const TCellRef& cell) const;
    void UpdateFrame(const std::optional<TCellRef>& cell) const;

    QWidget& Window;
    TTurnEngine& Engine;
    TKeysWidgets Widgets;
    QWidget* Clock;
    TKeyboardCursor Keys;
    TBoardView View;
    TClockView ClockView;
    std::optional<TCellRef> FramePainted; // where the frame was last shown
    QString ToldTurn;
    QString ToldTask;
    bool GameAnnounced = false; // the exercise and the players were said for this game
};
