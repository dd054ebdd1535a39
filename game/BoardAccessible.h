#pragma once
// What a screen reader finds of the game: the two boards as groups of 5 x 5 cells named by their answers (with
// the table interface), the keyboard cursor's cell as the focused one, the thinking-time clock, and the
// messages the game speaks by itself.
//
// The cells are drawn, not widgets, so the interfaces read the game through two small views that the game
// window implements. A widget gets these interfaces by registering its view before anyone asks for it.

#include <QRect>
#include <QString>

#include <optional>

class QWidget;

// One cell: board 0 is player 1's (left), board 1 player 2's; column and row 1..5 as on the boards.
struct TCellRef {
    int Board = 0;
    int Column = 1;
    int Row = 1;
    bool operator==(const TCellRef&) const = default;
};

class TBoardView {
public:
    virtual ~TBoardView() = default;
    virtual QString PlayerName(int board) const = 0;
    virtual QString CellAnswer(const TCellRef& cell) const = 0;
    virtual bool CellMarked(const TCellRef& cell) const = 0;
    // The cell with its frame, in the pixels of the widget that carries the boards.
    virtual QRect CellRect(const TCellRef& cell) const = 0;
    // The keyboard cursor's cell while a human can answer with it, else none.
    virtual std::optional<TCellRef> CursorCell() const = 0;
    // A screen reader presses the cell: the mover answers with it, if a human can answer now. Runs after
    // the reader's request has returned, as an answer may open a message that waits for the player.
    virtual void Press(const TCellRef& cell) = 0;
};

class TClockView {
public:
    virtual ~TClockView() = default;
    // Whole seconds of thinking time left in this turn; none without a time limit.
    virtual std::optional<int> RemainingSeconds() const = 0;
    virtual int LimitSeconds() const = 0;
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
