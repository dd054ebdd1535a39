#pragma once
// Keyboard play and the screen reader's view of the game window.
//
// The arrow keys move a keyboard cursor over the mover's board while a human can answer; Enter or Space
// answers with the cell under it exactly as a click on the cell's centre does. The cursor is drawn as a
// frame inside the cell once a key has been used in the game, so a mouse player sees the window unchanged.
// The same state tells a screen reader which cell is focused, what the cells hold, whose turn it is and how
// much thinking time is left.

#include "game/BoardAccessible.h"
#include "game/KeyboardCursor.h"

#include <QObject>
#include <QString>

class QPainter;
class QWidget;
class TBingoForm;
struct TFieldButton;

class TBoardKeys : public QObject, public TBoardView, public TClockView {
public:
    explicit TBoardKeys(TBingoForm* form);
    ~TBoardKeys() override;
    TBoardKeys(const TBoardKeys&) = delete;
    TBoardKeys& operator=(const TBoardKeys&) = delete;

    // A new game: the cursor goes back to the top-left cell and is hidden until a key is used.
    void NewGame();
    // The game changed (a turn began or ended, a message opened, a cell was marked): repaints the cursor
    // where it moved or vanished and tells a screen reader.
    void Sync();
    // Draws the focus frame over the painted window, in the window's client pixels.
    void PaintFocus(QPainter& painter) const;

    // The column and row the keyboard cursor stands on, and whether its frame shows now.
    const TKeyboardCursor& Cursor() const { return Keys; }
    bool FrameShown() const;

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
    // A human is to move and nothing else runs: the keys, like clicks, count only then.
    bool CanAnswer() const;
    int MoverBoard() const;
    const TFieldButton& Field(const TCellRef& cell) const;
    bool HandleKey(int key);
    void Answer();
    QRect FrameRect(const TCellRef& cell) const;
    void UpdateFrame(const std::optional<TCellRef>& cell) const;

    TBingoForm* Form;
    QWidget* Clock;
    TKeyboardCursor Keys;
    std::optional<TCellRef> FramePainted; // where the frame was last shown
    bool EndeChosenByTab = false;         // the end button was reached with Tab: Enter and Space press it
    QString ToldTurn;
    QString ToldTask;
};
