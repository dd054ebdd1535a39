// The outer window (4-pixel border, 23-pixel caption) derived from the client area.
#include "platform/WindowMetrics.h"

#include <QWidget>

int WindowLeft(const QWidget* window) {
    return window->mapToGlobal(QPoint(0, 0)).x() - WindowBorder;
}

int WindowTop(const QWidget* window) {
    return window->mapToGlobal(QPoint(0, 0)).y() - WindowBorder - WindowCaption;
}

int WindowWidth(const QWidget* window) {
    return window->width() + 2 * WindowBorder;
}

int WindowHeight(const QWidget* window) {
    return window->height() + 2 * WindowBorder + WindowCaption;
}

void SetWindowSize(QWidget* window, int outerWidth, int outerHeight) {
    window->resize(outerWidth - 2 * WindowBorder, outerHeight - 2 * WindowBorder - WindowCaption);
}

void SetWindowPos(QWidget* window, int outerLeft, int outerTop) {
    const QPoint client(outerLeft + WindowBorder, outerTop + WindowBorder + WindowCaption);
    if (window->isWindow()) {
        // setGeometry places the client area of a top-level window; move() would place its frame.
        window->setGeometry(QRect(client, window->size()));
    } else {
        window->move(window->parentWidget()->mapFromGlobal(client));
    }
}
