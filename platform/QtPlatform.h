#pragma once
// The desktop services on Qt: the real pointer, a 64 Hz tick derived from a monotonic clock, and modal
// message boxes.

#include "platform/Platform.h"

#include <QElapsedTimer>

class QtPlatform : public Platform {
public:
    QtPlatform();

    uint32_t TickCount() override;
    void ProcessMessages() override;
    void WaitForTick(uint32_t from, uint32_t span) override;

    QPoint CursorPos() override;
    void SetCursorPos(QPoint screenPos) override;
    Qt::CursorShape ScreenCursor() override;
    void SetScreenCursor(Qt::CursorShape shape) override;

    void ShowMessage(const QString& text) override;
    int MessageDlgPos(const QString& text, TMsgDlgType type, int x, int y) override;
    int MessageBox(QWidget* owner, const QString& text, const QString& caption, unsigned flags) override;
    int ShowDialog(QDialog& dialog) override;

    QTime TimeOfDay() override;
    std::time_t CalendarTime() override;
    int64_t Milliseconds() override;

private:
    QElapsedTimer clock_;
    bool overrideSet_ = false; // whether the application-wide shape is one we set
};

// The tick grid shared by the real counter and the test double: whole milliseconds at the start of tick
// `tick`, where one tick lasts 15.625 ms (125/8 ms). Wraps like the 32-bit counter it feeds.
constexpr uint64_t TickStartMs(uint64_t tick) {
    return tick * 125 / 8;
}
// The number of the first tick whose start is at or after `ms`.
constexpr uint64_t FirstTickAtOrAfter(uint64_t ms) {
    return (ms * 8 + 124) / 125;
}

// The title of the positioned message dialog of each kind.
QString MessageDlgCaption(TMsgDlgType type);
