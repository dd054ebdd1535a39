#pragma once
// A clock a test moves by hand, installed as the program's one clock for the scope's lifetime. Only the test's
// thread moves it; the record's thread reads the calendar time, which stands still unless set before.

#include "tools/Clock.h"

#include <atomic>

class TManualClock : public TClock {
public:
    explicit TManualClock(int64_t milliseconds = 0, std::time_t calendar = 1797426309) // 2026-12-16 13:05:09 UTC
        : Now(milliseconds), Calendar(calendar), Previous(&TheClock()) {
        SetClock(this);
    }
    ~TManualClock() override { SetClock(Previous); }
    TManualClock(const TManualClock&) = delete;
    TManualClock& operator=(const TManualClock&) = delete;

    int64_t Milliseconds() override { return Now; }
    std::time_t CalendarTime() override { return Calendar; }

    int64_t Now;
    std::atomic<std::time_t> Calendar;

private:
    TClock* Previous;
};
