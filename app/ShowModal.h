#pragma once
// Showing a window modally until it is closed, and hearing of its closing.

#include <functional>

class QWidget;

// Calls `onClosed` each time the window has been closed (a close request it accepted; hiding does not count,
// since the title window hides itself while a game runs).
void WhenClosed(QWidget* window, std::function<void()> onClosed);

// Shows a top-level window application-modal and returns when it has been closed.
void ShowModalUntilClosed(QWidget* window);
