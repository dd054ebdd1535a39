#include "game/BoardKeys.h"

#include "game/BingoSpiel.h"
#include "game/MyButtons.h"
#include "tools/Settings.h"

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

} // namespace

TBoardKeys::TBoardKeys(TBingoForm* form) : QObject(form), Form(form), Clock(new QWidget(form)) {
    // The clock disc is drawn on the window; this empty widget over it is what a screen reader finds.
    Clock->setObjectName(QStringLiteral("ClockDisc"));
    Clock->setAttribute(Qt::WA_TransparentForMouseEvents);
    Clock->setAttribute(Qt::WA_NoSystemBackground);
    Clock->setFocusPolicy(Qt::NoFocus);
    Clock->setGeometry(Form->ClockCorners());

    // Tab reaches the boards too, but the window still opens with the end button focused as before.
    Form->PaintBox1->setFocusPolicy(Qt::TabFocus);
    RegisterBoardView(Form->PaintBox1, this);
    RegisterClockView(Clock, this);
    for (QObject* watched : {static_cast<QObject*>(Form), static_cast<QObject*>(Form->EndeButton),
                             static_cast<QObject*>(Form->PaintBox1)}) {
        watched->installEventFilter(this);
    }
    Keys.NewGame();
}

TBoardKeys::~TBoardKeys() {
    UnregisterAccessibleView(Form->PaintBox1);
    UnregisterAccessibleView(Clock);
}

void TBoardKeys::NewGame() {
    Keys.NewGame();
    // Each game opens as the window first did, with the end button focused: the boards take the focus
    // again with the first key.
    if (Form->focusWidget() == Form->PaintBox1) {
        Form->EndeButton->setFocus(Qt::OtherFocusReason);
    }
    Sync();
}

int TBoardKeys::MoverBoard() const {
    return Form->Model().Mover() - 1;
}

const TFieldButton& TBoardKeys::Field(const TCellRef& cell) const {
    return Form->Model().At(TCell{cell.Board + 1, cell.Column, cell.Row});
}

bool TBoardKeys::CanAnswer() const {
    const TBingoModel& game = Form->Model();
    return Form->isVisible() && !Form->TurnRunning() && !game.ComputerToMove() && !game.InputLocked() &&
           !game.GameOver();
}

QString TBoardKeys::PlayerName(int board) const {
    return QString::fromStdString(board == 0 ? PlayerName1 : PlayerName2);
}

QString TBoardKeys::CellAnswer(const TCellRef& cell) const {
    return QString::fromStdString(Field(cell).AnswerText);
}

bool TBoardKeys::CellMarked(const TCellRef& cell) const {
    return !Field(cell).Raised;
}

QRect TBoardKeys::CellRect(const TCellRef& cell) const {
    return FieldButtonRect(Field(cell));
}

std::optional<TCellRef> TBoardKeys::CursorCell() const {
    if (!CanAnswer()) {
        return std::nullopt;
    }
    return TCellRef{MoverBoard(), Keys.Column(), Keys.Row()};
}

bool TBoardKeys::FrameShown() const {
    return Keys.WasUsed() && CursorCell().has_value();
}

std::optional<int> TBoardKeys::RemainingSeconds() const {
    if (ThinkTime <= 0) {
        return std::nullopt;
    }
    const long double left = ThinkTime * (1.0L - Form->Model().ClockAngle() / 360.0L);
    const long double whole = std::ceil(left);
    return whole <= 0 ? 0 : (whole >= ThinkTime ? ThinkTime : static_cast<int>(whole));
}

int TBoardKeys::LimitSeconds() const {
    return ThinkTime > 0 ? ThinkTime : 0;
}

QRect TBoardKeys::FrameRect(const TCellRef& cell) const {
    // Inside the cell's raised or sunken edge, where the disc of a marked cell begins.
    const TFieldButton& field = Field(cell);
    return QRect(Form->PaintBox1->x() + field.X + 3, Form->PaintBox1->y() + field.Y + 3, field.Width - 4,
                 field.Height - 4);
}

void TBoardKeys::UpdateFrame(const std::optional<TCellRef>& cell) const {
    if (cell) {
        Form->update(FrameRect(*cell));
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
    BoardsChanged(Form->PaintBox1);
    const QString turn = Form->Model().GameOver() ? QString() : PlayerName(MoverBoard()) + QStringLiteral(" ist dran");
    if (turn != ToldTurn) {
        ToldTurn = turn;
        Form->Label1->setAccessibleDescription(turn);
    }
    // A label does not tell a screen reader of its new text by itself.
    const QString task = Form->Label1->text();
    if (task != ToldTask) {
        ToldTask = task;
        if (QAccessible::isActive()) {
            QAccessibleEvent event(Form->Label1, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&event);
        }
    }
    ClockChanged(Clock);
}

bool TBoardKeys::HandleKey(int key) {
    // Like a click, a key counts only while a human can answer.
    if (!CanAnswer()) {
        return true;
    }
    Keys.MarkUsed();
    if (!Form->PaintBox1->hasFocus()) {
        Form->PaintBox1->setFocus(Qt::OtherFocusReason);
    }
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

// Answers with the cursor's cell exactly as a click on the cell's centre does.
void TBoardKeys::Answer() {
    const TFieldButton& field = Field(*CursorCell());
    Sync();
    Form->PaintBox1MouseDown(Qt::LeftButton, field.X + field.Width / 2, field.Y + field.Height / 2);
}

void TBoardKeys::Press(const TCellRef& cell) {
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
        // A player who tabbed to the end button presses it with Enter or Space.
        if (watched == Form->EndeButton && EndeChosenByTab && IsAnswerKey(key->key())) {
            return false;
        }
        // The buttons never see these keys: Enter must not end the game, nor an arrow move the focus.
        if (event->type() == QEvent::KeyPress) {
            return HandleKey(key->key());
        }
        return true;
    }
    case QEvent::FocusIn:
        if (watched == Form->EndeButton) {
            EndeChosenByTab = ByTab(event);
        } else if (watched == Form->PaintBox1 && ByTab(event) && CanAnswer()) {
            Keys.MarkUsed();
            Sync();
        }
        break;
    case QEvent::FocusOut:
        if (watched == Form->EndeButton) {
            EndeChosenByTab = false;
        } else if (watched == Form->PaintBox1) {
            Sync();
        }
        break;
    default:
        break;
    }
    return false;
}
