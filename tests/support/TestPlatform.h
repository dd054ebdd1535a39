#pragma once
// The platform double for tests: a virtual clock that jumps ahead whenever something waits, a recorded
// pointer, and message boxes that are recorded and answered from a script. Hooks let a test act in the
// middle of a wait, an event pass or an open box, where a user's clicks and the timers would arrive.

#include "platform/Platform.h"

#include <QDialog>

#include <atomic>
#include <ctime>
#include <deque>
#include <functional>
#include <vector>

class TestPlatform : public Platform {
public:
    struct Box {
        enum Kind { Message, DlgPos, System, Dialog } kind = Message;
        QString text;
        QString caption;
        TMsgDlgType type = TMsgDlgType::mtCustom;
        unsigned flags = 0;
        QPoint pos;
        QWidget* owner = nullptr;
        QDialog* dialog = nullptr; // a dialog of the game's own, shown while OnBoxOpen runs
    };

    // Virtual milliseconds; TickCount() floors them to the 64 Hz grid (0, 15, 31, 46 ...) as the real
    // counter reads.
    uint32_t Now = 0;
    void Advance(uint32_t ms) { Now += ms; }
    std::function<void()> OnProcessMessages; // after each event pass
    std::function<void()> OnWait;            // at each WaitForTick, before the clock moves

    QPoint Cursor;
    std::vector<QPoint> CursorPath; // every SetCursorPos, in order
    Qt::CursorShape Shape = Qt::ArrowCursor;
    std::vector<Qt::CursorShape> ShapeHistory; // every SetScreenCursor, in order

    std::vector<Box> Boxes;                    // every box opened, in order
    std::deque<int> Answers;                   // the results of the next boxes; IDOK once it runs dry
    std::function<void(const Box&)> OnBoxOpen; // while the box is open

    QTime Time{12, 0, 0};

    uint32_t TickCount() override;
    void ProcessMessages() override;
    // Jumps the clock to the first tick with TickCount() - from > span, then delivers posted events once.
    void WaitForTick(uint32_t from, uint32_t span) override;

    QPoint CursorPos() override { return Cursor; }
    void SetCursorPos(QPoint screenPos) override;
    Qt::CursorShape ScreenCursor() override { return Shape; }
    void SetScreenCursor(Qt::CursorShape shape) override;

    void ShowMessage(const QString& text) override;
    int MessageDlgPos(const QString& text, TMsgDlgType type, int x, int y) override;
    int MessageBox(QWidget* owner, const QString& text, const QString& caption, unsigned flags) override;
    // Shows the dialog (not modally) while OnBoxOpen runs, then hides it; answers from Answers like a box.
    int ShowDialog(QDialog& dialog) override;

    QTime TimeOfDay() override { return Time; }
    // The virtual milliseconds on the tick's grid. The calendar time is the system's unless Calendar is set; the
    // record's thread reads it.
    int64_t Milliseconds() override { return TickCount(); }
    std::atomic<std::time_t> Calendar{0};
    std::time_t CalendarTime() override {
        const std::time_t calendar = Calendar;
        return calendar != 0 ? calendar : std::time(nullptr);
    }

private:
    int Open(Box box);
};

// Installs a platform for the scope's lifetime and puts the previous one back afterwards. Constructed
// without an argument it installs itself, so `TestPlatformScope platform;` gives a fresh double.
class TestPlatformScope : public TestPlatform {
public:
    TestPlatformScope();
    explicit TestPlatformScope(Platform& platform);
    ~TestPlatformScope() override;
    TestPlatformScope(const TestPlatformScope&) = delete;
    TestPlatformScope& operator=(const TestPlatformScope&) = delete;

private:
    Platform* previous_;
};
