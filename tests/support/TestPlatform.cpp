#include "tests/support/TestPlatform.h"

#include "platform/QtPlatform.h"
#include "tests/support/AppTestSupport.h"

#include <QCoreApplication>

namespace {
// The number of the last tick whose start (in whole milliseconds) is at or before `ms`.
uint64_t TickAt(uint32_t ms) {
    return (static_cast<uint64_t>(ms) * 8 + 8 + 124) / 125 - 1;
}

void DeliverPostedEvents() {
    if (QCoreApplication::instance()) {
        QCoreApplication::processEvents();
    }
}
} // namespace

uint32_t TestPlatform::TickCount() {
    return static_cast<uint32_t>(TickStartMs(TickAt(Now)));
}

void TestPlatform::ProcessMessages() {
    DeliverPostedEvents();
    if (OnProcessMessages) {
        OnProcessMessages();
    }
}

void TestPlatform::WaitForTick(uint32_t from, uint32_t span) {
    if (OnWait) {
        OnWait();
    }
    uint32_t elapsed = TickCount() - from;
    if (elapsed <= span) {
        // Straight to the tick that carries the counter past from + span; the grid's rounding and the
        // wrap of the 32-bit value may leave it a tick short, so a few single ticks finish the job.
        const uint64_t target = static_cast<uint64_t>(TickCount()) + (static_cast<uint64_t>(span) - elapsed) + 1;
        Now = static_cast<uint32_t>(TickStartMs(FirstTickAtOrAfter(target)));
        Now = TickCount(); // past the wrap the grid starts again at 0
        for (int guard = 0; guard < 4 && TickCount() - from <= span; ++guard) {
            Now = static_cast<uint32_t>(TickStartMs(TickAt(Now) + 1));
        }
    }
    DeliverPostedEvents();
}

void TestPlatform::SetCursorPos(QPoint screenPos) {
    Cursor = screenPos;
    CursorPath.push_back(screenPos);
}

void TestPlatform::SetScreenCursor(Qt::CursorShape shape) {
    Shape = shape;
    ShapeHistory.push_back(shape);
}

int TestPlatform::Open(Box box) {
    Boxes.push_back(box);
    if (OnBoxOpen) {
        OnBoxOpen(box);
        // A failed check in the hook ends the test: nothing modal waits on behind it.
        if (QTest::currentTestFailed()) {
            CloseModalWindows();
        }
    }
    if (Answers.empty()) {
        return IDOK;
    }
    const int answer = Answers.front();
    Answers.pop_front();
    return answer;
}

void TestPlatform::ShowMessage(const QString& text) {
    Box box;
    box.kind = Box::Message;
    box.text = text;
    box.caption = QCoreApplication::applicationName();
    Open(box);
}

int TestPlatform::MessageDlgPos(const QString& text, TMsgDlgType type, int x, int y) {
    Box box;
    box.kind = Box::DlgPos;
    box.text = text;
    box.type = type;
    box.pos = QPoint(x, y);
    box.caption = MessageDlgCaption(type);
    return Open(box);
}

int TestPlatform::MessageBox(QWidget* owner, const QString& text, const QString& caption, unsigned flags) {
    Box box;
    box.kind = Box::System;
    box.text = text;
    box.caption = caption;
    box.flags = flags;
    box.owner = owner;
    return Open(box);
}

int TestPlatform::ShowDialog(QDialog& dialog) {
    Box box;
    box.kind = Box::Dialog;
    box.caption = dialog.windowTitle();
    box.owner = dialog.parentWidget();
    box.dialog = &dialog;
    dialog.show();
    const int answer = Open(box);
    dialog.hide();
    Boxes.back().dialog = nullptr;
    // As a closed modal dialog does, it gives the activation back to its window.
    if (QWidget* owner = dialog.parentWidget()) {
        owner->activateWindow();
    }
    return answer;
}

TestPlatformScope::TestPlatformScope() : previous_(&ThePlatform()) {
    SetPlatform(this);
}

TestPlatformScope::TestPlatformScope(Platform& platform) : previous_(&ThePlatform()) {
    SetPlatform(&platform);
}

TestPlatformScope::~TestPlatformScope() {
    SetPlatform(previous_);
}
