#pragma once
// The desktop services the program relies on, behind one small interface: the real one on Qt, and a
// double for tests with a virtual clock and scripted message boxes. Nothing in game/ or app/ reaches the
// desktop (pointer, clocks, message boxes) any other way. The installed platform is also the program's one
// clock (tools/Clock.h), which the model and the record read: the tick is its milliseconds.

class QDialog;

#include <QDate>
#include <QPoint>
#include <QString>
#include <QTime>
#include <Qt>
#include <cstdint>

#include "tools/Clock.h"

class QWidget;

// The kinds of the positioned message dialog.
enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

// Results of message boxes (the values of the system box's IDOK, IDCANCEL ...).
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDNO = 7;

// Flags of the system message box.
constexpr unsigned MB_OK = 0x0000;
constexpr unsigned MB_ICONERROR = 0x0010;
constexpr unsigned MB_ICONWARNING = 0x0030;
constexpr unsigned MB_ICONINFORMATION = 0x0040;
constexpr unsigned MB_TASKMODAL = 0x2000;

class Platform : public TClock {
public:
    ~Platform() override = default;

    // Milliseconds since an arbitrary start, advancing in steps of 15.625 ms (64 Hz).
    virtual uint32_t TickCount() = 0;
    // Handle all pending events once, without waiting.
    virtual void ProcessMessages() = 0;
    // Sleep in the event loop (events are handled meanwhile) until TickCount() - from > span (wrap-safe);
    // may return earlier, so callers check the counter again. Never spins.
    virtual void WaitForTick(uint32_t from, uint32_t span) = 0;

    virtual QPoint CursorPos() = 0;
    virtual void SetCursorPos(QPoint screenPos) = 0;
    // The application-wide pointer shape.
    virtual Qt::CursorShape ScreenCursor() = 0;
    virtual void SetScreenCursor(Qt::CursorShape shape) = 0;

    // A plain box with the text and an OK button.
    virtual void ShowMessage(const QString& text) = 0;
    // A dialog with icon and one OK button, its top-left corner at the screen point; returns IDOK when
    // confirmed, something else when closed otherwise.
    virtual int MessageDlgPos(const QString& text, TMsgDlgType type, int x, int y) = 0;
    // The system box: text, caption and MB_ flags; returns IDOK, IDCANCEL ...
    virtual int MessageBox(QWidget* owner, const QString& text, const QString& caption, unsigned flags) = 0;
    // A dialog of the game's own, shown modally until it is closed; returns its result.
    virtual int ShowDialog(QDialog& dialog) = 0;

    virtual QTime TimeOfDay() = 0;
    // The clock's calendar time (read from the record's thread too) and its milliseconds, the tick's.
    std::time_t CalendarTime() override = 0;
    int64_t Milliseconds() override = 0;
    // The local date of the clock's calendar time: "today" for practice, plans and the overview.
    QDate CalendarDay();
};

// The platform installed for the process (the Qt one unless a test installs its double).
Platform& ThePlatform();
// Installs `platform` (not owned) and makes it the program's clock; nullptr goes back to the Qt implementation.
void SetPlatform(Platform* platform);
