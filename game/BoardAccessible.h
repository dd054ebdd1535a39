#pragma once
// What a screen reader finds of the game: the two boards as groups of 5 x 5 cells named by their answers (with
// the table interface), the keyboard cursor's cell as the focused one, the thinking-time clock, and the
// messages the game speaks by itself.
//
// The cells are drawn, not widgets, so the interfaces read the game through two small views of the turn engine's
// game. A widget gets these interfaces by registering its view before anyone asks for it.

#include "game/KeyboardCursor.h"

#include <QRect>
#include <QString>

#include <functional>
#include <optional>

class QWidget;
class TTurnEngine;

// One cell: board 0 is player 1's (left), board 1 player 2's; column and row 1..5 as on the boards.
struct TCellRef {
    int Board = 0;
    int Column = 1;
    int Row = 1;
    bool operator==(const TCellRef&) const = default;
};

// What a screen reader reads of the boards: the game the engine plays on the widget `boards`, and the keyboard
// cursor on the mover's board. A press of a cell goes to `press`, which answers with it as Enter on it does; it
// runs after the reader's request has returned, as an answer may open a message that waits for the player.
class TBoardView {
public:
    TBoardView(const TTurnEngine& engine, const TKeyboardCursor& cursor, const QWidget& boards,
               std::function<void(const TCellRef&)> press);
    QString PlayerName(int board) const;
    QString CellAnswer(const TCellRef& cell) const;
    bool CellMarked(const TCellRef& cell) const;
    // The cell with its frame, in the pixels of the widget that carries the boards.
    QRect CellRect(const TCellRef& cell) const;
    // The keyboard cursor's cell while a human can answer with it (the window shown), else none.
    std::optional<TCellRef> AnswerableCell() const;
    void Press(const TCellRef& cell) const;

private:
    const TTurnEngine& Engine;
    const TKeyboardCursor& Cursor;
    const QWidget& Boards;
    std::function<void(const TCellRef&)> OnPress;
};

// The thinking-time clock of the game the engine plays.
class TClockView {
public:
    explicit TClockView(const TTurnEngine& engine) : Engine(engine) {}
    // Whole seconds of thinking time left in this turn; none without a time limit.
    std::optional<int> RemainingSeconds() const;

private:
    const TTurnEngine& Engine;
};

// Where a cell stands, as a screen reader says it: "Zeile 2, Spalte 3".
QString PlaceText(const TCellRef& cell);

// `boards` is the widget the boards are drawn on; the view must outlive it or be unregistered first.
void RegisterBoardView(QWidget* boards, TBoardView* view);
void RegisterClockView(QWidget* clock, const TClockView* view);
// The game window reads as a window, not as a dialog.
void RegisterGameWindow(QWidget* window);
void UnregisterAccessibleView(QWidget* widget);

// Tells a screen reader what changed since the last call: cells marked or freed, new answers and names
// (a new game), and the cell the keyboard cursor stands on. Cheap when no screen reader listens.
void BoardsChanged(QWidget* boards);
// The clock's whole seconds changed (or its limit did); announces the seconds left at 20, 10 and 5.
void ClockSecondsChanged(QWidget* clock);

// Has a screen reader say `text` now, whatever has the focus; nothing changes on the screen. Messages of one
// event are said together, in order. Does nothing while no screen reader listens.
void Announce(QWidget* window, const QString& text);
