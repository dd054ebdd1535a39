// The desktop services on Qt: the 64 Hz tick, waits in the event loop, the pointer and the message boxes.
#include "platform/QtPlatform.h"

#include "platform/Speech.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDateTime>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

namespace {
constexpr qint64 nsPerTickNumerator = 15'625'000; // one tick: 15.625 ms

// The texts are laid out line by line; QMessageBox would wrap lines longer than half the screen at a
// width of its own choosing. Non-breaking blanks keep each line whole and let the box grow to fit.
QString KeepLinesWhole(QString text) {
    return text.replace(QLatin1Char(' '), QChar(0x00A0));
}

// A message box with one OK button that tells "OK" apart from being dismissed. Qt makes a lone button
// the escape button, so Escape and the close box would both count as OK; here each is chosen per box.
class OkBox : public QMessageBox {
public:
    OkBox(QMessageBox::Icon icon, const QString& caption, const QString& text, bool escapeConfirms, bool closeConfirms,
          QWidget* parent)
        : QMessageBox(icon, caption, KeepLinesWhole(text), QMessageBox::NoButton, parent),
          escapeConfirms_(escapeConfirms), closeConfirms_(closeConfirms) {
        ok_ = addButton(QMessageBox::Ok);
        setDefaultButton(ok_);
    }

    // IDOK only when the OK button (or Escape, where it confirms) closed the box.
    int Run() {
        exec();
        return clickedButton() == ok_ && !dismissed_ ? IDOK : IDCANCEL;
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
            if (escapeConfirms_) {
                ok_->click();
            } else {
                dismissed_ = true;
                reject();
            }
            return;
        }
        QMessageBox::keyPressEvent(event);
    }

    void closeEvent(QCloseEvent* event) override {
        if (closeConfirms_) {
            event->accept();
            ok_->click();
            return;
        }
        dismissed_ = true;
        QDialog::closeEvent(event);
    }

private:
    QPushButton* ok_ = nullptr;
    bool escapeConfirms_;
    bool closeConfirms_;
    bool dismissed_ = false;
};

QWidget* ActiveParent() {
    return QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow();
}

// What the window manager adds around a client area, read from a window that is already shown (the
// frame of a window not yet mapped is not known, and a box moved before showing lands with its client
// area at the point).
QPoint FrameOffset() {
    QWidget* shown = ActiveParent();
    if (!shown || !shown->isVisible()) {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->isVisible() && w->isWindow()) {
                shown = w;
                break;
            }
        }
    }
    if (!shown || !shown->isVisible()) {
        return {};
    }
    return shown->geometry().topLeft() - shown->frameGeometry().topLeft();
}
} // namespace

QtPlatform::QtPlatform() {
    clock_.start();
}

uint32_t QtPlatform::TickCount() {
    return static_cast<uint32_t>(Milliseconds());
}

int64_t QtPlatform::Milliseconds() {
    const auto tick = static_cast<uint64_t>(clock_.nsecsElapsed() / nsPerTickNumerator);
    return static_cast<int64_t>(TickStartMs(tick));
}

QDate Platform::CalendarDay() {
    return QDateTime::fromSecsSinceEpoch(static_cast<qint64>(CalendarTime())).date();
}

std::time_t QtPlatform::CalendarTime() {
    return std::time(nullptr);
}

void QtPlatform::ProcessMessages() {
    QCoreApplication::processEvents();
}

void QtPlatform::WaitForTick(uint32_t from, uint32_t span) {
    const qint64 nowNs = clock_.nsecsElapsed();
    const auto nowTick = static_cast<uint64_t>(nowNs / nsPerTickNumerator);
    const auto elapsed = static_cast<uint32_t>(static_cast<uint32_t>(TickStartMs(nowTick)) - from);
    if (elapsed > span) {
        return;
    }
    // The counter has to move on by span - elapsed + 1 ms; the tick that gets it there is the target.
    const uint64_t targetMs = TickStartMs(nowTick) + (static_cast<uint64_t>(span) - elapsed) + 1;
    const uint64_t targetTick = FirstTickAtOrAfter(targetMs);
    const qint64 targetNs = static_cast<qint64>(targetTick) * nsPerTickNumerator;
    // Qt timers count whole milliseconds: round up so the wake-up never comes before the tick.
    const qint64 waitMs = (targetNs - nowNs + 999'999) / 1'000'000;

    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(static_cast<int>(std::min<qint64>(waitMs, 1'000'000'000)));
    loop.exec();
}

QPoint QtPlatform::CursorPos() {
    return QCursor::pos();
}

void QtPlatform::SetCursorPos(QPoint screenPos) {
    QCursor::setPos(screenPos);
}

Qt::CursorShape QtPlatform::ScreenCursor() {
    const QCursor* current = QGuiApplication::overrideCursor();
    return current ? current->shape() : Qt::ArrowCursor;
}

void QtPlatform::SetScreenCursor(Qt::CursorShape shape) {
    // The plain arrow is the default: setting it removes our override instead of stacking another.
    if (shape == Qt::ArrowCursor) {
        if (overrideSet_) {
            QGuiApplication::restoreOverrideCursor();
            overrideSet_ = false;
        }
        return;
    }
    if (overrideSet_) {
        QGuiApplication::changeOverrideCursor(QCursor(shape));
    } else {
        QGuiApplication::setOverrideCursor(QCursor(shape));
        overrideSet_ = true;
    }
}

int QtPlatform::ShowDialog(QDialog& dialog) {
    return dialog.exec();
}

void QtPlatform::ShowMessage(const QString& text) {
    OkBox box(QMessageBox::NoIcon, QCoreApplication::applicationName(), text, true, false, ActiveParent());
    box.Run();
}

int QtPlatform::MessageDlgPos(const QString& text, TMsgDlgType type, int x, int y) {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (type) {
    case TMsgDlgType::mtError:
        icon = QMessageBox::Critical;
        break;
    case TMsgDlgType::mtInformation:
        icon = QMessageBox::Information;
        break;
    case TMsgDlgType::mtWarning:
        icon = QMessageBox::Warning;
        break;
    case TMsgDlgType::mtConfirmation:
        icon = QMessageBox::Question;
        break;
    case TMsgDlgType::mtCustom:
        break;
    }
    OkBox box(icon, MessageDlgCaption(type), text, true, false, ActiveParent());
    // A screen reader reads "22 - 6 = 16" by its punctuation setting ("Strich"): it gets the words.
    if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        label->setAccessibleName(SpokenForm(text));
    }
    // A Wayland compositor places windows itself (over their parent); asking for a point only costs a warning.
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        box.move(QPoint(x, y) + FrameOffset());
    }
    return box.Run();
}

int QtPlatform::MessageBox(QWidget* owner, const QString& text, const QString& caption, unsigned flags) {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (flags & 0xF0U) {
    case MB_ICONERROR:
        icon = QMessageBox::Critical;
        break;
    case MB_ICONWARNING:
        icon = QMessageBox::Warning;
        break;
    case MB_ICONINFORMATION:
        icon = QMessageBox::Information;
        break;
    case 0x20U:
        icon = QMessageBox::Question;
        break;
    default:
        break;
    }
    // The system's box with only an OK button answers OK however it is closed.
    OkBox box(icon, caption, text, true, true, owner);
    return box.Run();
}

QTime QtPlatform::TimeOfDay() {
    return QTime::currentTime();
}

QString MessageDlgCaption(TMsgDlgType type) {
    switch (type) {
    case TMsgDlgType::mtError:
        return QStringLiteral("Fehler");
    case TMsgDlgType::mtInformation:
        return QStringLiteral("Information");
    case TMsgDlgType::mtWarning:
        return QStringLiteral("Warnung");
    case TMsgDlgType::mtConfirmation:
        return QStringLiteral("Bestätigen");
    case TMsgDlgType::mtCustom:
        break;
    }
    return QCoreApplication::applicationName();
}

namespace {
Platform* installed = nullptr;

Platform& QtOne() {
    static QtPlatform qtPlatform;
    return qtPlatform;
}
} // namespace

// The platform installed for the process: the Qt one unless a test installs another.
Platform& ThePlatform() {
    return installed ? *installed : QtOne();
}

void SetPlatform(Platform* platform) {
    installed = platform;
    SetClock(&ThePlatform());
}
