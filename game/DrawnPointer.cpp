#include "game/DrawnPointer.h"

#include "game/MyButtons.h"
#include "platform/Platform.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {
// The hand is laid out on a grid of this many pixels per unit, large enough to follow on a projector.
constexpr qreal Unit = 1.75;
constexpr int HandWidth = 19;
constexpr int HandHeight = 23;

// The three bent fingers, left to right, each as wide as the index finger: where its left side meets the
// knuckle, how high its rounded top bulges, where its right side ends, and how far down the crease on its
// left side runs.
struct TBentFinger {
    qreal Left;
    qreal Knuckle;
    qreal TopBulge;
    qreal RightKnuckle;
    qreal CreaseEnd;
};
constexpr qreal FingerWidth = 3;
constexpr TBentFinger BentFingers[] = {
    {8, 8, 6.8, 8, 12},
    {11, 9, 7.8, 9, 12.5},
    {14, 10, 8.9, 10.5, 13},
};

// A pointing hand: the index finger up, three bent fingers and the thumb, on the grid above.
QPainterPath HandOutline() {
    QPainterPath path;
    path.moveTo(5, 1.5);
    path.quadTo(6.5, 0, 8, 1.5);
    for (const TBentFinger& finger : BentFingers) {
        path.lineTo(finger.Left, finger.Knuckle);
        path.quadTo(finger.Left + FingerWidth / 2, finger.TopBulge, finger.Left + FingerWidth, finger.RightKnuckle);
    }
    path.lineTo(17, 15.5);
    path.quadTo(17, 19.5, 14.5, 21.5);
    path.lineTo(7.5, 21.5);
    path.quadTo(6, 19.5, 4, 17);
    path.lineTo(1.2, 13.3);
    path.quadTo(0.5, 11.6, 2, 11.2);
    path.quadTo(3.4, 10.9, 5, 12.8);
    path.closeSubpath();
    return path;
}
} // namespace

TDrawnPointer::TDrawnPointer(QWidget* window) : QWidget(window) {
    setObjectName(QStringLiteral("DrawnPointer"));
    // Clicks go through to what lies beneath, and only the hand itself is drawn over the window.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    resize(qCeil(HandWidth * Unit), qCeil(HandHeight * Unit));
    hide();
    window->installEventFilter(this);
    WatchWindow();
}

QPoint TDrawnPointer::HotSpot() {
    return QPoint(qRound(6.5 * Unit), qRound(0.5 * Unit));
}

TDrawnPointer* TDrawnPointer::Of(QWidget& window) {
    return window.findChild<TDrawnPointer*>(QString(), Qt::FindDirectChildrenOnly);
}

QPoint TDrawnPointer::GlideStart() const {
    if (UserPointer && parentWidget()->rect().contains(*UserPointer)) {
        return *UserPointer;
    }
    return QPoint(parentWidget()->width() / 2, parentWidget()->height() / 2);
}

void TDrawnPointer::PointAt(QPoint windowPos) {
    move(windowPos - HotSpot());
    if (isHidden()) {
        raise();
        show();
    }
}

void TDrawnPointer::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(Unit, Unit);
    painter.setPen(QPen(Qt::black, 1.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::white);
    painter.drawPath(HandOutline());
    // The creases between the bent fingers.
    painter.setPen(QPen(Qt::black, 0.8, Qt::SolidLine, Qt::RoundCap));
    for (const TBentFinger& finger : BentFingers) {
        painter.drawLine(QPointF(finger.Left, finger.Knuckle), QPointF(finger.Left, finger.CreaseEnd));
    }
}

// The user's pointer is seen on the window's own surface: its moves arrive there whether or not a widget
// asks for them, and on Wayland they are the only way to know where it is.
void TDrawnPointer::WatchWindow() {
    QWindow* surface = parentWidget()->windowHandle();
    if (surface == Watched) {
        return;
    }
    if (Watched) {
        Watched->removeEventFilter(this);
    }
    Watched = surface;
    if (Watched) {
        Watched->installEventFilter(this);
    }
}

bool TDrawnPointer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget()) {
        if (event->type() == QEvent::Show || event->type() == QEvent::WinIdChange) {
            WatchWindow();
        }
    } else if (watched == Watched) {
        switch (event->type()) {
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
            UserPointer = static_cast<QMouseEvent*>(event)->position().toPoint();
            break;
        case QEvent::Enter:
            UserPointer = static_cast<QEnterEvent*>(event)->position().toPoint();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

TComputerPointer::~TComputerPointer() {
    if (TDrawnPointer* hand = TDrawnPointer::Of(Window)) {
        hand->hide();
    }
}

void TComputerPointer::GlideTo(int32_t toX, int32_t toY) {
    if (Mode != TPointerMode::Drawn) {
        const QPoint from = ThePlatform().CursorPos();
        GlideCursorTo(from.x(), from.y(), toX, toY, CursorStep);
        return;
    }
    TDrawnPointer* hand = TDrawnPointer::Of(Window);
    if (hand == nullptr) {
        hand = new TDrawnPointer(&Window);
    }
    // The same path and pace in screen points, shown by the hand instead of the system pointer, which
    // stays where the user left it.
    const QPoint from = Window.mapToGlobal(hand->GlideStart());
    GlidePath(from.x(), from.y(), toX, toY, CursorStep, [&](QPoint at) { hand->PointAt(Window.mapFromGlobal(at)); });
}
