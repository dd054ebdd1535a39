/*
 * Presents the drawn boards and the clock to screen readers through Qt's accessibility interfaces,
 * and sends the game's own messages. The Register functions enter a widget in per-widget tables;
 * Factory looks there to choose the interface for it, and the interfaces read names, marks and
 * places live from the registered view. BoardsChanged and ClockSecondsChanged compare the view
 * with what was last told and send the differences. Announce gathers texts and shows them later as
 * one notification. Register a widget before its interface is first asked for, because Qt keeps
 * the interface it once made for an object.
 */
#include "game/BoardAccessible.h"

#include "game/MyButtons.h"
#include "play/TurnEngine.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <QWindow>

#include <array>
#include <deque>

namespace {

// Cell indexes run row by row through a board, 0 to 24; CellAt and IndexOf rely on this width.
constexpr int Side = 5;
constexpr int CellsPerBoard = Side * Side;

// What a screen reader was last told about one widget, so that only changes are announced.
struct TToldBoards {
    // The first index is the board, 0 or 1. A fresh entry holds empty texts, no marks and no
    // focus, so the first comparison reports whatever differs from that.
    std::array<QString, 2> Names;
    std::array<std::array<QString, CellsPerBoard>, 2> Answers;
    std::array<std::array<bool, CellsPerBoard>, 2> Marked{};
    std::optional<TCellRef> Focused;
};

// The table holds plain pointers and owns nothing: a view has to stay alive until
// UnregisterAccessibleView takes its widget out.
QHash<const QObject*, TBoardView*>& BoardViews() {
    static QHash<const QObject*, TBoardView*> views;
    return views;
}

// The view of a boards widget that is still there and registered, else nullptr.
TBoardView* ViewOf(const QPointer<QWidget>& boards) {
    // The QPointer turns null when the widget is destroyed, and value() gives nullptr for a widget
    // that is not in the table, so callers need one null check for both cases.
    return boards ? BoardViews().value(boards.data()) : nullptr;
}

QHash<const QObject*, const TClockView*>& ClockViews() {
    static QHash<const QObject*, const TClockView*> views;
    return views;
}

// Windows for which Factory makes a plain window interface. They need no view, so a set is enough.
QSet<const QObject*>& GameWindows() {
    static QSet<const QObject*> windows;
    return windows;
}

// BoardsChanged creates the entry on first use; registering or unregistering the widget drops it,
// so a new view is compared with a blank state.
QHash<const QObject*, TToldBoards>& Told() {
    static QHash<const QObject*, TToldBoards> told;
    return told;
}

// An empty optional stands both for "nothing told yet" and for "no time limit";
// ClockSecondsChanged announces nothing on leaving either.
QHash<const QObject*, std::optional<int>>& ToldSeconds() {
    static QHash<const QObject*, std::optional<int>> told;
    return told;
}

// Turns a 0-based index into a 1-based column and row: index 7 gives column 7 % 5 + 1 = 3 and row
// 7 / 5 + 1 = 2.
TCellRef CellAt(int board, int index) {
    return TCellRef{board, index % Side + 1, index / Side + 1};
}

// The inverse of CellAt within one board: row 2, column 3 gives (2 - 1) * 5 + (3 - 1) = 7. The
// board number is not part of the result.
int IndexOf(const TCellRef& cell) {
    return (cell.Row - 1) * Side + (cell.Column - 1);
}

// German texts read out for a cell's state and a board's name.
QString StateText(bool marked) {
    return marked ? QStringLiteral("markiert") : QStringLiteral("frei");
}

QString BoardName(const QString& player) {
    return QStringLiteral("Brett von %1").arg(player);
}

// A blind child cannot see where the cursor stands: each cell says its place after its state.
QString SecondsText(int seconds) {
    return QStringLiteral("noch %1 Sekunden").arg(seconds);
}

// A marked cell in row 2, column 3 reads "markiert, Zeile 2, Spalte 3".
QString CellDescription(const TCellRef& cell, bool marked) {
    return StateText(marked) + QStringLiteral(", ") + PlaceText(cell);
}

class TBoardAccessible;

// Interfaces of drawn children: registered with Qt when first asked for, released with their parent.
template <std::size_t Count> class TChildIds {
public:
    TChildIds() = default;
    // Qt owns a registered interface, so it is released through its id and not with delete. An id
    // of 0 means that this child was never asked for.
    ~TChildIds() {
        for (QAccessible::Id id : Ids) {
            if (id != 0) {
                QAccessible::deleteAccessibleInterface(id);
            }
        }
    }
    // A copy would hold the same ids, and both destructors would release them.
    TChildIds(const TChildIds&) = delete;
    TChildIds& operator=(const TChildIds&) = delete;

    // `make` gives a new interface for the index; only called the first time.
    template <typename Make> QAccessibleInterface* Get(int index, const Make& make) const {
        // Qt's child() is const, but the first request has to store the new id; that is why Ids is
        // mutable.
        if (Ids[index] == 0) {
            Ids[index] = QAccessible::registerAccessibleInterface(make());
        }
        return QAccessible::accessibleInterface(Ids[index]);
    }
    // Searches the children made so far and creates none; an interface that is not among them
    // gives -1.
    int IndexOf(const QAccessibleInterface* child) const {
        for (std::size_t i = 0; i < Count; ++i) {
            if (Ids[i] != 0 && QAccessible::accessibleInterface(Ids[i]) == child) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

private:
    mutable std::array<QAccessible::Id, Count> Ids{};
};

// One drawn cell of a board.
class TCellAccessible : public QAccessibleInterface,
                        public QAccessibleTableCellInterface,
                        public QAccessibleActionInterface {
public:
    // The table owns this cell through its TChildIds, so the plain Table pointer stays good for as
    // long as the cell exists. The widget can go earlier, hence the QPointer.
    TCellAccessible(const TBoardAccessible* table, QWidget* boards, int board, int index)
        : Table(table), Boards(boards), Ref(CellAt(board, index)) {}

    // Becomes false as soon as the widget is destroyed or unregistered, although a screen reader
    // may still hold the interface.
    bool isValid() const override { return ViewOf(Boards) != nullptr; }
    // A cell is drawn and has no QObject behind it; it is known to Qt by its registered id alone.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return Boards ? Boards->window()->windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    // The answer is the name, and state and place are the description. A change of the mark
    // therefore goes out as DescriptionChanged in BoardsChanged, not as NameChanged.
    QString text(QAccessible::Text t) const override {
        const TBoardView* view = ViewOf(Boards);
        if (view == nullptr) {
            return {};
        }
        switch (t) {
        case QAccessible::Name:
            return view->CellAnswer(Ref);
        case QAccessible::Description:
            return CellDescription(Ref, view->CellMarked(Ref));
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override {
        const TBoardView* view = ViewOf(Boards);
        if (view == nullptr) {
            return {};
        }
        const QRect local = view->CellRect(Ref);
        // The view gives the cell in the widget's coordinates, while accessibility works in screen
        // coordinates. Only the corner needs mapping; the size stays.
        return QRect(Boards->mapToGlobal(local.topLeft()), local.size());
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }

    QAccessible::State state() const override {
        QAccessible::State state;
        state.focusable = true;
        const TBoardView* view = ViewOf(Boards);
        if (view == nullptr) {
            // Without a view the cell reports itself invalid and stops here, since the lines below
            // use the widget.
            state.invalid = true;
            return state;
        }
        state.invisible = !Boards->isVisible();
        state.focused = Focused();
        return state;
    }

    // The cast to the exact base matters: with several base classes each one sits at its own
    // address, and a void pointer made from plain this would point to the wrong one.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableCellInterface) {
            return static_cast<QAccessibleTableCellInterface*>(this);
        }
        if (type == QAccessible::ActionInterface) {
            return static_cast<QAccessibleActionInterface*>(this);
        }
        return nullptr;
    }

    // The cells of the mover's board can be pressed while a human can answer; the others say nothing.
    QStringList actionNames() const override {
        const TBoardView* view = ViewOf(Boards);
        const std::optional<TCellRef> cursor = view != nullptr ? view->AnswerableCell() : std::nullopt;
        // The cursor's board is the mover's board, so comparing boards offers the action on all 25
        // cells there, not just on the one under the cursor.
        return cursor && cursor->Board == Ref.Board ? QStringList{pressAction()} : QStringList{};
    }
    void doAction(const QString& name) override {
        // isValid also ensures that the widget exists, which the invokeMethod call below needs as
        // its context object.
        if (name != pressAction() || !isValid()) {
            return;
        }
        // The queued call gets copies and not this, because the cell's interface may be gone by
        // the time it runs.
        QPointer<QWidget> boards = Boards;
        const TCellRef ref = Ref;
        QMetaObject::invokeMethod(
            boards.data(),
            [boards, ref] {
                // Widget and view are looked up again, as either may have gone between the request
                // and this call.
                if (TBoardView* view = ViewOf(boards)) {
                    view->Press(ref);
                }
            },
            Qt::QueuedConnection);
    }
    QStringList keyBindingsForAction(const QString& name) const override {
        return name == pressAction() ? QStringList{QStringLiteral("Return")} : QStringList{};
    }

    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    // Ref counts from 1, Qt's table interface from 0.
    int columnIndex() const override { return Ref.Column - 1; }
    int rowIndex() const override { return Ref.Row - 1; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

    bool Focused() const {
        const TBoardView* view = ViewOf(Boards);
        // Without an answerable cell the optional is empty and compares unequal to Ref, so no cell
        // has the focus while no human can answer.
        return view != nullptr && Boards->hasFocus() && view->AnswerableCell() == Ref;
    }

private:
    const TBoardAccessible* Table;
    QPointer<QWidget> Boards;
    TCellRef Ref;
};

// One player's board: a table of 5 rows and 5 columns named after the player.
class TBoardAccessible : public QAccessibleInterface, public QAccessibleTableInterface {
public:
    TBoardAccessible(QWidget* boards, int board) : Boards(boards), Board(board) {}

    bool isValid() const override { return ViewOf(Boards) != nullptr; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return Boards ? Boards->window()->windowHandle() : nullptr; }

    // Takes screen coordinates, as rect() returns them. Cells are created on the way until one
    // contains the point; a point between cells gives nullptr.
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int i = 0; i < CellsPerBoard; ++i) {
            QAccessibleInterface* cell = child(i);
            if (cell != nullptr && cell->rect().contains(x, y)) {
                return cell;
            }
        }
        return nullptr;
    }
    QAccessibleInterface* parent() const override {
        // The query goes through Factory for a registered widget, so the parent is the
        // TBoardsAccessible that lists this board.
        return Boards ? QAccessible::queryAccessibleInterface(Boards.data()) : nullptr;
    }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= CellsPerBoard || Boards.isNull()) {
            return nullptr;
        }
        // The cell is made at the first request and the same interface is returned from then on,
        // so a screen reader can recognise it again.
        return Cells.Get(index, [&] { return new TCellAccessible(this, Boards.data(), Board, index); });
    }
    int childCount() const override { return CellsPerBoard; }
    int indexOfChild(const QAccessibleInterface* child) const override { return Cells.IndexOf(child); }
    QAccessibleInterface* focusChild() const override {
        const TBoardView* view = ViewOf(Boards);
        if (view == nullptr || !Boards->hasFocus()) {
            return nullptr;
        }
        const std::optional<TCellRef> cursor = view->AnswerableCell();
        // The widget's focus belongs to one board at a time: the board that does not hold the
        // cursor answers nullptr, and TBoardsAccessible then asks the other one.
        return cursor && cursor->Board == Board ? child(IndexOf(*cursor)) : nullptr;
    }

    QString text(QAccessible::Text t) const override {
        const TBoardView* view = ViewOf(Boards);
        if (view == nullptr || t != QAccessible::Name) {
            return {};
        }
        return BoardName(view->PlayerName(Board));
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override {
        const TBoardView* view = ViewOf(Boards);
        if (view == nullptr) {
            return {};
        }
        // Starts as a null rectangle, which united() ignores, so the result is exactly the box
        // around the 25 cells.
        QRect local;
        for (int i = 0; i < CellsPerBoard; ++i) {
            local = local.united(view->CellRect(CellAt(Board, i)));
        }
        return QRect(Boards->mapToGlobal(local.topLeft()), local.size());
    }
    // Not a table to a screen reader: Orca reads a table's whole row on Up and Down, where a child needs
    // the one cell. The table interface stays for those who read rows and columns.
    QAccessible::Role role() const override { return QAccessible::Grouping; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.readOnly = true;
        if (!isValid()) {
            state.invalid = true;
        } else {
            state.invisible = !Boards->isVisible();
        }
        return state;
    }

    // The table interface is handed out here independently of role(), so readers that ask for it
    // still get rows and columns.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableInterface) {
            return static_cast<QAccessibleTableInterface*>(this);
        }
        return nullptr;
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    // Row and column count from 0 here: row 1, column 2 is child 1 * 5 + 2 = 7. The range check is
    // needed because column 5 would otherwise land in the next row.
    QAccessibleInterface* cellAt(int row, int column) const override {
        if (row < 0 || row >= Side || column < 0 || column >= Side) {
            return nullptr;
        }
        return child(row * Side + column);
    }
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    QString columnDescription(int) const override { return {}; }
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return Side; }
    int rowCount() const override { return Side; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    QPointer<QWidget> Boards;
    int Board;
    TChildIds<CellsPerBoard> Cells;
};

// Defined down here because the conversion to the base class needs the complete TBoardAccessible.
// The const_cast is due to Qt's parent() returning a non-const pointer.
QAccessibleInterface* TCellAccessible::parent() const {
    return const_cast<TBoardAccessible*>(Table);
}

// The widget the boards are drawn on, with the two boards as its children.
class TBoardsAccessible : public QAccessibleWidget {
public:
    explicit TBoardsAccessible(QWidget* boards) : QAccessibleWidget(boards, QAccessible::Pane) {}

    int childCount() const override { return 2; }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index > 1) {
            return nullptr;
        }
        // Child 0 is player 1's board and child 1 player 2's; TBoardView adds the 1 when it asks
        // the model.
        return Tables.Get(index, [&] { return new TBoardAccessible(widget(), index); });
    }
    int indexOfChild(const QAccessibleInterface* child) const override { return Tables.IndexOf(child); }
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int i = 0; i < 2; ++i) {
            if (QAccessibleInterface* board = child(i); board->rect().contains(x, y)) {
                QAccessibleInterface* cell = board->childAt(x, y);
                // A point inside a board but between its cells still finds the board.
                return cell != nullptr ? cell : board;
            }
        }
        return nullptr;
    }
    // Returns the focused cell itself and not its board, so the reader gets straight to the answer
    // text.
    QAccessibleInterface* focusChild() const override {
        for (int i = 0; i < 2; ++i) {
            if (QAccessibleInterface* cell = child(i)->focusChild()) {
                return cell;
            }
        }
        return nullptr;
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            return QStringLiteral("Spielbretter");
        }
        return QAccessibleWidget::text(t);
    }

private:
    TChildIds<2> Tables;
};

// The thinking-time clock: its name and the seconds left. Not a progress bar, which a screen reader speaks
// as a percentage at each change; the seconds are announced at a calm pace instead (ClockSecondsChanged).
class TClockAccessible : public QAccessibleWidget {
public:
    explicit TClockAccessible(QWidget* clock) : QAccessibleWidget(clock, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override {
        const TClockView* view = ClockViews().value(object());
        switch (t) {
        case QAccessible::Name:
            return QStringLiteral("Bedenkzeit");
        case QAccessible::Description:
            // A clock that is not registered reads the same as a game without a limit.
            if (view == nullptr || !view->RemainingSeconds()) {
                return QStringLiteral("ohne Zeitlimit");
            }
            return SecondsText(*view->RemainingSeconds());
        default:
            return QAccessibleWidget::text(t);
        }
    }
};

// What the game tells a screen reader by itself, not asked: notifications in a status line, all without a
// widget, so nothing shows on the screen. Orca speaks a notification when it is shown, also while the focus is
// elsewhere, and within a status bar without its role's name. Their parent is the application, not the
// window: Orca would first say the window's name and all its labels again.
struct TNews {
    // Orca reads a notification's text a moment after it was shown: each message is an object of its own, so
    // a message that follows at once does not overwrite the one not yet read. The last few are kept.
    static constexpr std::size_t Kept = 8;
    // Id of the status bar interface that is the parent of the notifications.
    QAccessible::Id Bar = 0;
    std::deque<QAccessible::Id> Notifications;
    // Texts collected since the last notification. Announce treats a non-empty list as the sign
    // that a queued call is already on its way.
    QStringList Pending;
    TNews() = default;
    TNews(const TNews&) = delete;
    TNews& operator=(const TNews&) = delete;
    ~TNews() {
        // Notifications go before the bar, because each keeps a plain pointer to it as its parent.
        for (QAccessible::Id id : Notifications) {
            QAccessible::deleteAccessibleInterface(id);
        }
        QAccessible::deleteAccessibleInterface(Bar);
    }
};

// One class plays two roles, told apart by News: the status bar, which lists notifications, and a
// single notification, which carries the text.
class TNewsAccessible : public QAccessibleInterface {
public:
    // The status bar: `news` lists its notifications. A notification: `news` is null, `text` what it says.
    TNewsAccessible(QWidget* window, const TNews* news, const QString& text) : Window(window), News(news), Text(text) {}

    bool isValid() const override { return !Window.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return Window ? Window->windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        // The bar hangs under the application object and a notification under the bar.
        return IsBar() ? QAccessible::queryAccessibleInterface(qApp) : Bar;
    }
    QAccessibleInterface* child(int index) const override {
        if (!IsBar() || index < 0 || index >= childCount()) {
            return nullptr;
        }
        // The bar keeps no list of its own; it reads the ids from TNews, so index 0 is the oldest
        // notification still kept.
        return QAccessible::accessibleInterface(News->Notifications[static_cast<std::size_t>(index)]);
    }
    int childCount() const override { return IsBar() ? static_cast<int>(News->Notifications.size()) : 0; }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (int i = 0; i < childCount(); ++i) {
            if (child != nullptr && this->child(i) == child) {
                return i;
            }
        }
        return -1;
    }
    QString text(QAccessible::Text t) const override { return t == QAccessible::Name && !IsBar() ? Text : QString(); }
    void setText(QAccessible::Text, const QString&) override {}
    // Nothing is drawn for these interfaces, so they have no place on the screen.
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return IsBar() ? QAccessible::StatusBar : QAccessible::Notification; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.invalid = !isValid();
        return state;
    }

    // Set for a notification after construction, by Announce; it stays null in the bar itself.
    QAccessibleInterface* Bar = nullptr;

private:
    bool IsBar() const { return News != nullptr; }

    QPointer<QWidget> Window;
    const TNews* News;
    QString Text;
};

// The TNews objects are owned here and deleted when their window is destroyed;
// UnregisterAccessibleView leaves them alone.
QHash<const QObject*, TNews*>& NewsOf() {
    static QHash<const QObject*, TNews*> news;
    return news;
}

// Returning nullptr passes the object on, so widgets that are not registered keep Qt's usual
// interface.
QAccessibleInterface* Factory(const QString&, QObject* object) {
    if (object == nullptr || !object->isWidgetType()) {
        return nullptr;
    }
    auto* widget = static_cast<QWidget*>(object);
    if (BoardViews().contains(object)) {
        return new TBoardsAccessible(widget);
    }
    if (ClockViews().contains(object)) {
        return new TClockAccessible(widget);
    }
    if (GameWindows().contains(object)) {
        // A plain window: Orca announces a dialog as "Dialog" and reads all its labels again at each
        // activation (after every message box), which buries the game's own announcements.
        return new QAccessibleWidget(widget, QAccessible::Window);
    }
    return nullptr;
}

// Each Register function calls this, so the order in which they are used does not matter and the
// factory is installed once.
void InstallFactory() {
    static bool installed = false;
    if (!installed) {
        installed = true;
        QAccessible::installFactory(Factory);
    }
}

// Accepts nullptr, so BoardsChanged can run the same code when nobody is listening and no
// interfaces were fetched.
void Send(QAccessibleInterface* iface, QAccessible::Event type) {
    if (iface != nullptr) {
        QAccessibleEvent event(iface, type);
        QAccessible::updateAccessibility(&event);
    }
}

} // namespace

// A QWidget cannot be copied: the view refers to the boards widget it was given, which has to
// outlive it.
TBoardView::TBoardView(const TTurnEngine& engine, const TKeyboardCursor& cursor, const QWidget& boards,
                       std::function<void(const TCellRef&)> press)
    : Engine(engine), Cursor(cursor), Boards(boards), OnPress(std::move(press)) {}

// Boards count from 0 here and players from 1 in the model; the same step of one is made for cells
// below.
QString TBoardView::PlayerName(int board) const {
    return QString::fromStdString(Engine.Model().PlayerName(board + 1));
}

QString TBoardView::CellAnswer(const TCellRef& cell) const {
    return QString::fromStdString(Engine.Model().At(TCell{cell.Board + 1, cell.Column, cell.Row}).AnswerText);
}

bool TBoardView::CellMarked(const TCellRef& cell) const {
    // A raised cell is still free; one that is no longer raised counts as marked.
    return !Engine.Model().At(TCell{cell.Board + 1, cell.Column, cell.Row}).Raised;
}

QRect TBoardView::CellRect(const TCellRef& cell) const {
    return FieldButtonRect(Engine.Model().At(TCell{cell.Board + 1, cell.Column, cell.Row}));
}

// The cursor has a column and row but no board of its own: the board is that of the player to
// move, so it changes sides with the turn. Empty while the window is hidden or no human can
// answer.
std::optional<TCellRef> TBoardView::AnswerableCell() const {
    if (!Boards.window()->isVisible() || !Engine.HumanCanAnswer()) {
        return std::nullopt;
    }
    return TCellRef{Engine.Model().Mover() - 1, Cursor.Column(), Cursor.Row()};
}

void TBoardView::Press(const TCellRef& cell) const {
    OnPress(cell);
}

// Empty means that there is no limit to report, which the clock's text shows as "ohne Zeitlimit".
std::optional<int> TClockView::RemainingSeconds() const {
    return Engine.SecondsLeft();
}

QString PlaceText(const TCellRef& cell) {
    return QStringLiteral("Zeile %1, Spalte %2").arg(cell.Row).arg(cell.Column);
}

void RegisterBoardView(QWidget* boards, TBoardView* view) {
    InstallFactory();
    BoardViews().insert(boards, view);
    // Forgets what was told for an earlier view, so the next BoardsChanged reports the new boards
    // from a blank state.
    Told().remove(boards);
}

void RegisterClockView(QWidget* clock, const TClockView* view) {
    InstallFactory();
    ClockViews().insert(clock, view);
    ToldSeconds().remove(clock);
}

void RegisterGameWindow(QWidget* window) {
    InstallFactory();
    GameWindows().insert(window);
    // Made before the factory knew the window: made again.
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(window);
        made != nullptr && made->role() != QAccessible::Window) {
        // Deleting by id also takes the interface out of Qt's cache; the next query then reaches
        // Factory and gets the plain window.
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    }
}

// Removing a widget from a table it is not in does nothing, so one call serves boards, clocks and
// windows. Interfaces that are still held turn invalid because ViewOf no longer finds a view.
void UnregisterAccessibleView(QWidget* widget) {
    GameWindows().remove(widget);
    BoardViews().remove(widget);
    ClockViews().remove(widget);
    Told().remove(widget);
    ToldSeconds().remove(widget);
}

// Call it after a change of names, cells, cursor, turn or focus. It finds out by itself what
// differs, so an extra call sends nothing.
void BoardsChanged(QWidget* boards) {
    const TBoardView* view = BoardViews().value(boards);
    if (view == nullptr) {
        return;
    }
    const bool listening = QAccessible::isActive();
    // The record is updated even while no screen reader is active; one that starts later is not
    // flooded with old changes.
    TToldBoards& told = Told()[boards];
    // With no listener, no interface is fetched or created; the null pointer runs through to Send.
    QAccessibleInterface* area = listening ? QAccessible::queryAccessibleInterface(boards) : nullptr;
    for (int b = 0; b < 2; ++b) {
        QAccessibleInterface* table = area != nullptr ? area->child(b) : nullptr;
        const QString name = view->PlayerName(b);
        if (name != told.Names[b]) {
            told.Names[b] = name;
            Send(table, QAccessible::NameChanged);
        }
        for (int i = 0; i < CellsPerBoard; ++i) {
            const TCellRef ref = CellAt(b, i);
            const QString answer = view->CellAnswer(ref);
            const bool marked = view->CellMarked(ref);
            QAccessibleInterface* cell = table != nullptr ? table->child(i) : nullptr;
            if (answer != told.Answers[b][i]) {
                told.Answers[b][i] = answer;
                Send(cell, QAccessible::NameChanged);
            }
            if (marked != told.Marked[b][i]) {
                told.Marked[b][i] = marked;
                Send(cell, QAccessible::DescriptionChanged);
            }
        }
    }
    const std::optional<TCellRef> cursor = view->AnswerableCell();
    // Without the keyboard focus there is no focused cell. Losing it resets the record, so coming
    // back to the same cell is told again.
    const std::optional<TCellRef> focused = boards->hasFocus() ? cursor : std::nullopt;
    if (focused != told.Focused) {
        told.Focused = focused;
        if (focused && area != nullptr) {
            // Sent after names and marks, so the reader meets the focused cell with its changes
            // already reported.
            Send(area->child(focused->Board)->child(IndexOf(*focused)), QAccessible::Focus);
        }
    }
}

void ClockSecondsChanged(QWidget* clock) {
    const TClockView* view = ClockViews().value(clock);
    if (view == nullptr) {
        return;
    }
    const std::optional<int> seconds = view->RemainingSeconds();
    auto& told = ToldSeconds()[clock];
    if (seconds == told) {
        return;
    }
    // True only when a known time went down: 11 to 10 counts, while a refilled clock going from 8
    // to 20, or a first value of 20, does not.
    const bool countingDown = seconds && told && *seconds < *told;
    told = seconds;
    // A few times per turn, when the time begins to matter: every second would drown the game.
    if (countingDown && (*seconds == 20 || *seconds == 10 || *seconds == 5)) {
        Announce(clock->window(), SecondsText(*seconds));
    }
}

// With no screen reader active the text is dropped, not kept for later.
void Announce(QWidget* window, const QString& text) {
    if (window == nullptr || text.isEmpty() || !QAccessible::isActive()) {
        return;
    }
    TNews* news = NewsOf().value(window);
    if (news == nullptr) {
        news = new TNews;
        // The bar gets the pointer to the TNews it belongs to, which makes it a bar in IsBar; its
        // id is stored so that ~TNews can release it.
        news->Bar = QAccessible::registerAccessibleInterface(new TNewsAccessible(window, news, QString()));
        NewsOf().insert(window, news);
        // Connected once per window, when its TNews is made. take() removes the entry and hands
        // over the object to delete; the window pointer serves merely as the key.
        QObject::connect(window, &QObject::destroyed, [window] { delete NewsOf().take(window); });
    }
    // Tested before the new text is added at the end: the first text schedules the call, and later
    // ones join the list until that call empties it.
    if (news->Pending.isEmpty()) {
        // What one event brings (a mark and the next turn) is said as one message, in order.
        QPointer<QWidget> alive = window;
        QMetaObject::invokeMethod(
            window,
            [alive] {
                // The window may have been destroyed since the call was queued, and its TNews with
                // it.
                TNews* pending = alive ? NewsOf().value(alive.data()) : nullptr;
                if (pending == nullptr || pending->Pending.isEmpty()) {
                    return;
                }
                auto* notification =
                    new TNewsAccessible(alive.data(), nullptr, pending->Pending.join(QStringLiteral(". ")));
                // Set before the notification is shown, so that a reader asking for its parent
                // finds the status bar.
                notification->Bar = QAccessible::accessibleInterface(pending->Bar);
                pending->Pending.clear();
                pending->Notifications.push_back(QAccessible::registerAccessibleInterface(notification));
                // With a ninth notification the oldest is released, which leaves eight.
                if (pending->Notifications.size() > TNews::Kept) {
                    QAccessible::deleteAccessibleInterface(pending->Notifications.front());
                    pending->Notifications.pop_front();
                }
                // Checked again because the reader may have stopped since the text was queued.
                if (QAccessible::isActive()) {
                    Send(notification, QAccessible::ObjectShow);
                }
            },
            Qt::QueuedConnection);
    }
    // Reached for every accepted text, whether or not a call was scheduled just now; the queued
    // call runs later and so finds this text in the list.
    news->Pending << text;
}
