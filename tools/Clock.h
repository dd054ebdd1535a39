#pragma once
// The program's one clock. The model's thinking time, the record's times and the window's pacing all read it,
// so a test that installs a virtual clock moves every one of them at once. The desktop installs its own (the
// platform's 64 Hz tick and the system's calendar); without one the system's clocks answer.
//
// Standard library only, so the record and the task generator can read it too. The record's thread reads the
// calendar time: an installed clock answers from any thread.

#include <cstdint>
#include <ctime>

class TClock {
public:
    virtual ~TClock() = default;
    // Milliseconds since an arbitrary start, never going back: thinking time and pacing.
    virtual int64_t Milliseconds() = 0;
    // Seconds since 1970 (UTC): the time a move is recorded with, and the record file's name.
    virtual std::time_t CalendarTime() = 0;
};

// The clock installed for the process.
TClock& TheClock();
// Installs `clock` (not owned); nullptr goes back to the system's clocks.
void SetClock(TClock* clock);
