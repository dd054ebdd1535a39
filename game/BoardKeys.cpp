#include "game/BoardKeys.h"

#include "game/MyButtons.h"
#include "platform/Speech.h"
#include "tasks/SpokenTask.h"

#include <QAccessible>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QWidget>

#include <cmath>

namespace {

constexpr int FrameWidth = 2;

bool IsBoardKey(int key) {
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        return true;
    default:
        return false;
    }
}

bool IsAnswerKey(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
}

bool ByTab(const QEvent* event) {
    const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
}

bool IsArrowKey(int key) {
    return IsBoardKey(key) && !IsAnswerKey(key);
}

// What a screen reader says of a task or caption: words, since symbols are read by its punctuation setting.
QString Spoken(const QString& task) {
    return QString::fromStdString(SpokenTask(task.toStdString()));
}
QString SpokenCaption(const QString& caption) {
    return QString::fromStdString(SpokenText(caption.toStdString()));
}
// A wrong move's box: its words stay, the task and its solution are said in words.
QString SpokenMessage(const QString& text) {
    return QString::fromStdString(SpokenTask(text.toStdString()));
}

} // namespace

TBoardKeys::TBoardKeys(QWidget& window, TTurnEngine& engine, const TKeysWidgets& widgets)
    : QObject(&window), Window(window), Engine(engine), Widgets(widgets), Clock(new QWidget(&window)),
      View(engine, Keys, *widgets.Boards, [this](const TCellRef& cell) { PressCell(cell); }), ClockView(engine) {
    SetSpokenForm(&SpokenMessage);
    // The clock disc is drawn on the window; this empty widget over it is what a screen reader finds.
    Clock->setObjectName(QStringLiteral("ClockDisc"));
    Clock->setAttribute(Qt::WA_TransparentForMouseEvents);
    Clock->setAttribute(Qt::WA_NoSystemBackground);
    Clock->setFocusPolicy(Qt::NoFocus);
    Clock->setGeometry(Widgets.ClockCorners);

    // The boards come first in the tab order, then the end button.
    QWidget* boards = Widgets.Boards;
    boards->setFocusPolicy(Qt::StrongFocus);
    QWidget::setTabOrder(boards, Widgets.EndButton);
    RegisterGameWindow(&Window);
    RegisterBoardView(boards, &View);
    RegisterClockView(Clock, &ClockView);
    for (QObject* watched :
         {static_cast<QObject*>(&Window), static_cast<QObject*>(Widgets.EndButton), static_cast<QObject*>(boards)}) {
        watched->installEventFilter(this);
    }
    Keys.NewGame();
    connect(&Engine.Model(), &TBingoModel::TurnStarted, this, &TBoardKeys::AnnounceTurn);
    connect(&Engine.Model(), &TBingoModel::MoveDecided, this, &TBoardKeys::AnnounceMove);
}

TBoardKeys::~TBoardKeys() {
    UnregisterAccessibleView(&Window);
    UnregisterAccessibleView(Widgets.Boards);
    UnregisterAccessibleView(Clock);
}

void TBoardKeys::NewGame() {
    Keys.NewGame();
    GameAnnounced = false;
    Widgets.Boards->setFocus(Qt::OtherFocusReason);
    Sync();
}

int TBoardKeys::MoverBoard() const {
    return Engine.Model().Mover() - 1;
}

const TFieldButton& TBoardKeys::Field(const TCellRef& cell) const {
    return Engine.Model().At(TCell{cell.Board + 1, cell.Column, cell.Row});
}

bool TBoardKeys::CanAnswer() const {
    return Window.isVisible() && Engine.HumanCanAnswer();
}

bool TBoardKeys::FrameShown() const {
    return Keys.WasUsed() && CursorCell().has_value();
}

bool TBoardKeys::CursorKnown() const {
    // A screen reader speaks the focused cell as soon as the boards have the focus.
    return Keys.WasUsed() || (QAccessible::isActive() && Widgets.Boards->hasFocus());
}

QRect TBoardKeys::FrameRect(const TCellRef& cell) const {
    // Inside the cell's raised or sunken edge, where the disc of a marked cell begins.
    const TFieldButton& field = Field(cell);
    const QPoint boards = Widgets.Boards->pos();
    return QRect(boards.x() + field.X + 3, boards.y() + field.Y + 3, field.Width - 4, field.Height - 4);
}

void TBoardKeys::UpdateFrame(const std::optional<TCellRef>& cell) const {
    if (cell) {
        Window.update(FrameRect(*cell));
    }
}

void TBoardKeys::PaintFocus(QPainter& painter) const {
    if (!FrameShown()) {
        return;
    }
    const QRect box = FrameRect(*CursorCell());
    const QColor ink(0, 0, 0);
    painter.fillRect(QRect(box.left(), box.top(), box.width(), FrameWidth), ink);
    painter.fillRect(QRect(box.left(), box.bottom() - FrameWidth + 1, box.width(), FrameWidth), ink);
    painter.fillRect(QRect(box.left(), box.top(), FrameWidth, box.height()), ink);
    painter.fillRect(QRect(box.right() - FrameWidth + 1, box.top(), FrameWidth, box.height()), ink);
}

void TBoardKeys::Sync() {
    const std::optional<TCellRef> frame = FrameShown() ? CursorCell() : std::nullopt;
    if (frame != FramePainted) {
        UpdateFrame(FramePainted);
        UpdateFrame(frame);
        FramePainted = frame;
    }
    BoardsChanged(Widgets.Boards);
    QLabel* label = Widgets.TaskLabel;
    const QString turn =
        Engine.Model().GameOver() ? QString() : View.PlayerName(MoverBoard()) + QStringLiteral(" ist dran");
    if (turn != ToldTurn) {
        ToldTurn = turn;
        label->setAccessibleDescription(turn);
    }
    // A label does not tell a screen reader of its new text by itself.
    const QString task = label->text();
    if (task != ToldTask) {
        ToldTask = task;
        label->setAccessibleName(Spoken(task));
        if (QAccessible::isActive()) {
            QAccessibleEvent event(label, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&event);
        }
    }
    ClockSecondsChanged(Clock);
}

void TBoardKeys::AnnounceTurn() {
    const QString task = Spoken(QString::fromStdString(Engine.Model().CurrentTask()));
    if (!GameAnnounced) {
        GameAnnounced = true;
        // The window's title names the exercise.
        Announce(&Window, QStringLiteral("%1. %2 gegen %3")
                              .arg(SpokenCaption(Window.windowTitle()), View.PlayerName(0), View.PlayerName(1)));
    }
    Announce(&Window, QStringLiteral("%1 ist dran. %2").arg(View.PlayerName(MoverBoard()), task));
}

void TBoardKeys::AnnounceMove(const TMoveOutcome& outcome) {
    const QString name = QString::fromStdString(outcome.PlayerName);
    QString said;
    switch (outcome.Result) {
    case TMoveResult::Right: {
        const TCellRef cell{outcome.Cell->Player - 1, outcome.Cell->Column, outcome.Cell->Row};
        const QString answer = QString::fromStdString(outcome.Answer);
        // The child's own cell was just heard with its place; anyone else's mark says where it is.
        const bool ownCursor = !Engine.Model().IsComputer(outcome.Mover) && Widgets.Boards->hasFocus() &&
                               Keys.WasUsed() && cell.Column == Keys.Column() && cell.Row == Keys.Row();
        said = ownCursor ? answer + QStringLiteral(", markiert")
                         : QStringLiteral("%1 markiert %2, %3").arg(name, answer, PlaceText(cell));
        break;
    }
    case TMoveResult::Wrong:
        // The message box says that it was wrong; its task may hold symbols, so the solution is said in words.
        said = QStringLiteral("Die Lösung ist %1").arg(QString::fromStdString(outcome.Solution));
        break;
    case TMoveResult::RightPass:
        said = name + QStringLiteral(" passt");
        break;
    case TMoveResult::WrongPass: {
        // The box shows the solution in red on the board; the ear needs its number and place.
        const TCell& at = *outcome.SolutionCell;
        said = QStringLiteral("%1 passt. Die Lösung ist %2, %3")
                   .arg(name, QString::fromStdString(outcome.Solution),
                        PlaceText(TCellRef{at.Player - 1, at.Column, at.Row}));
        break;
    }
    case TMoveResult::TimeOut:
        said = QStringLiteral("Die Zeit ist um");
        break;
    }
    Announce(&Window, said);
}

bool TBoardKeys::HandleKey(int key) {
    // Like a click, a key counts only while a human can answer.
    if (!CanAnswer()) {
        return true;
    }
    QWidget* boards = Widgets.Boards;
    if (!boards->hasFocus()) {
        boards->setFocus(Qt::OtherFocusReason);
    }
    // A cell the player has not seen framed (nor heard) is no answer: the first key only shows the frame.
    if (!CursorKnown()) {
        Keys.MarkUsed();
        Sync();
        return true;
    }
    Keys.MarkUsed();
    switch (key) {
    case Qt::Key_Left:
        Keys.Move(-1, 0);
        break;
    case Qt::Key_Right:
        Keys.Move(1, 0);
        break;
    case Qt::Key_Up:
        Keys.Move(0, -1);
        break;
    case Qt::Key_Down:
        Keys.Move(0, 1);
        break;
    default:
        Answer();
        break;
    }
    Sync();
    return true;
}

void TBoardKeys::Answer() {
    const TCellRef cell = *CursorCell();
    Sync();
    Engine.AnswerWith(TCell{cell.Board + 1, cell.Column, cell.Row});
}

void TBoardKeys::PressCell(const TCellRef& cell) {
    if (!CanAnswer() || cell.Board != MoverBoard()) {
        return;
    }
    Keys.MarkUsed();
    Keys.Move(cell.Column - Keys.Column(), cell.Row - Keys.Row());
    Answer();
    Sync();
}

bool TBoardKeys::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const auto* key = static_cast<const QKeyEvent*>(event);
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier || !IsBoardKey(key->key())) {
            return false;
        }
        // The end button takes Enter and Space like any button; an arrow goes back to the boards.
        if (watched == Widgets.EndButton && !IsArrowKey(key->key())) {
            return false;
        }
        // Elsewhere no button sees these keys: Enter must not end the game, nor an arrow move the focus.
        if (event->type() == QEvent::KeyPress) {
            return HandleKey(key->key());
        }
        return true;
    }
    case QEvent::WindowTitleChange:
        // The caption names the exercise ("Kleines 1 x 1"); a screen reader hears it in words.
        if (watched == &Window) {
            Window.setAccessibleName(SpokenCaption(Window.windowTitle()));
        }
        break;
    case QEvent::FocusIn:
        // A dialog being shown gives its focus widget a Tab focus of its own; only the player's Tab counts.
        if (watched == Widgets.Boards && ByTab(event) && Window.isActiveWindow() && CanAnswer()) {
            Keys.MarkUsed();
            Sync();
        }
        break;
    case QEvent::FocusOut:
        if (watched == Widgets.Boards) {
            Sync();
        }
        break;
    default:
        break;
    }
    return false;
}
