// Showing a window modally until it is closed, and hearing of its closing.
#include "app/ShowModal.h"

#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {

class CloseWatcher : public QObject {
public:
    CloseWatcher(QWidget* window, std::function<void()> onClosed)
        : QObject(window), window_(window), onClosed_(std::move(onClosed)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::Close) {
            // The window decides in its own handler whether it closes; look once it has.
            QTimer::singleShot(0, this, [this] {
                if (!window_->isVisible()) {
                    onClosed_();
                }
            });
        }
        return false;
    }

private:
    QWidget* window_;
    std::function<void()> onClosed_;
};

} // namespace

void WhenClosed(QWidget* window, std::function<void()> onClosed) {
    window->installEventFilter(new CloseWatcher(window, std::move(onClosed)));
}

void ShowModalUntilClosed(QWidget* window) {
    QEventLoop loop;
    auto* watcher = new CloseWatcher(window, [&loop] { loop.quit(); });
    window->installEventFilter(watcher);
    window->setWindowModality(Qt::ApplicationModal);
    window->show();
    window->raise();
    window->activateWindow();
    loop.exec();
    window->removeEventFilter(watcher);
    delete watcher;
}
