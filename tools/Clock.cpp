/*
 * Keeps the process-wide clock in one atomic pointer, where null selects the built-in clock; an
 * installed clock is borrowed and must outlive its use.
 */
#include "tools/Clock.h"

#include <atomic>
#include <chrono>

namespace {

class TSystemClock : public TClock {
public:
    int64_t Milliseconds() override {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    std::time_t CalendarTime() override { return std::time(nullptr); }
};

TSystemClock SystemClock;
// Read from the record's thread while the game's thread may install another.
std::atomic<TClock*> Installed{nullptr};

} // namespace

TClock& TheClock() {
    // Loaded once, so a concurrent SetClock cannot slip between null test and dereference.
    TClock* clock = Installed.load(std::memory_order_acquire);
    return clock != nullptr ? *clock : SystemClock;
}

void SetClock(TClock* clock) {
    Installed.store(clock, std::memory_order_release);
}
