#pragma once
// The computer's pointer where the system pointer cannot be seen moving (Wayland desktops, or wherever the
// configuration asks for it): a hand drawn over the game window that glides along the same path at the
// same pace as the system pointer would, never takes a click, and is gone when the computer's move ends.

#include "platform/Session.h"

#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <cstdint>
#include <optional>

// The hand over one window. It watches the window for the user's pointer, so that a glide starts where
// the child last saw their own pointer.
class TDrawnPointer : public QWidget {
    Q_OBJECT
public:
    explicit TDrawnPointer(QWidget* window);

    // The fingertip, in the hand's own pixels.
    static QPoint HotSpot();
    // Where the next glide starts, in the window's pixels: where the user's pointer was last seen over the
    // window, else the window's centre.
    QPoint GlideStart() const;
    // Puts the fingertip at this point of the window and shows the hand above everything in it.
    void PointAt(QPoint windowPos);
    // The point of the window the fingertip is at.
    QPoint PointingAt() const { return pos() + HotSpot(); }

    // The hand of this window, if it has one.
    static TDrawnPointer* Of(QWidget& window);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void WatchWindow();

    QPointer<QWindow> Watched;
    std::optional<QPoint> UserPointer;
};

// The computer's pointer during one move over `window`: GlideTo moves the system pointer from where it is,
// or the drawn hand from where the user's pointer was, `cursorStep` pixels per tick; the hand disappears
// when the move ends.
class TComputerPointer {
public:
    TComputerPointer(QWidget& window, TPointerMode mode, int32_t cursorStep)
        : Window(window), Mode(mode), CursorStep(cursorStep) {}
    ~TComputerPointer();
    TComputerPointer(const TComputerPointer&) = delete;
    TComputerPointer& operator=(const TComputerPointer&) = delete;

    // Glides to the screen point (toX, toY).
    void GlideTo(int32_t toX, int32_t toY);

private:
    QWidget& Window;
    TPointerMode Mode;
    int32_t CursorStep;
};
