#pragma once
// Helpers for driving windows as a user does: answering modal windows in order as they come up, closing
// them when a check has failed, and running in a scratch working directory.

#include <QApplication>
#include <QDir>
#include <QObject>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <functional>

// Closes every modal window still open, innermost first, so that a test whose check failed inside one of
// them gets back to its own code at once instead of hanging until its timeout. A box that refuses to be
// closed (a message box without an escape button) is hidden, which ends its event loop too.
inline void CloseModalWindows() {
    // Each pass closes the innermost one; the bound keeps a window that keeps coming back from looping.
    for (int pass = 0; pass < 16; ++pass) {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) {
            return;
        }
        modal->close();
        if (modal->isVisible()) {
            modal->hide();
        }
    }
}

// Each modal window that comes up is handed to the next step, once the window is on the screen and has
// handled what its showing started. A modal window with no step left is closed and counted. Once a step's
// check has failed, every modal window is closed, so the test ends instead of waiting for clicks that will
// not come.
class ModalScript : public QObject {
public:
    using Step = std::function<void(QWidget*)>;

    explicit ModalScript(std::deque<Step> steps = {}) : Steps(std::move(steps)) { qApp->installEventFilter(this); }
    ~ModalScript() override { qApp->removeEventFilter(this); }

    void Add(Step step) { Steps.push_back(std::move(step)); }
    int Unexpected = 0;
    int Remaining() const { return static_cast<int>(Steps.size()); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget->isWindow() && widget->isModal()) {
                QPointer<QWidget> shown(widget);
                // Two hops: what the showing itself posted (a reminder, say) runs first.
                QTimer::singleShot(0, this,
                                   [this, shown] { QTimer::singleShot(0, this, [this, shown] { Run(shown); }); });
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void Run(QWidget* widget) {
        if (!widget || !widget->isVisible()) {
            return;
        }
        if (QTest::currentTestFailed()) {
            CloseModalWindows();
            return;
        }
        if (Steps.empty()) {
            ++Unexpected;
            widget->close();
            return;
        }
        Step step = std::move(Steps.front());
        Steps.pop_front();
        step(widget);
        if (QTest::currentTestFailed()) {
            CloseModalWindows();
        }
    }

    std::deque<Step> Steps;
};

// Runs the test in an empty working directory, where the program looks for its configuration file.
class ScratchDir {
public:
    ScratchDir() : Previous(QDir::currentPath()) { QDir::setCurrent(Dir.path()); }
    ~ScratchDir() { QDir::setCurrent(Previous); }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    QString Path() const { return Dir.path(); }

private:
    QTemporaryDir Dir;
    QString Previous;
};
