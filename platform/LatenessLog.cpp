/*
 * Measures delays of the event loop by comparing the gap between two timer ticks with the interval
 * asked for. Each tick updates the running maximum and count, which a summary writes out and sets
 * back to zero. Summaries are triggered by ticks, so a stalled loop delays them too.
 */
#include "platform/LatenessLog.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr qint64 IntervalMs = 10;
constexpr qint64 ReportLateMs = 50;
constexpr qint64 SummaryEveryMs = 1000;

class TLatenessLog : public QObject {
public:
    TLatenessLog(QObject* parent, std::FILE* file) : QObject(parent), File(file) {
        Timer.setTimerType(Qt::PreciseTimer);
        Timer.setInterval(static_cast<int>(IntervalMs));
        connect(&Timer, &QTimer::timeout, this, [this] { Tick(); });
        Clock.start();
        Timer.start();
    }
    ~TLatenessLog() override {
        Summary();
        std::fclose(File);
    }
    TLatenessLog(const TLatenessLog&) = delete;
    TLatenessLog& operator=(const TLatenessLog&) = delete;

private:
    void Tick() {
        const qint64 now = Clock.elapsed();
        // A gap of 75 ms since the previous tick counts as 65 ms late and is reported; an early
        // tick gives a negative value, which leaves Max alone.
        const qint64 late = now - Last - IntervalMs;
        Last = now;
        ++Ticks;
        if (late > Max) {
            Max = late;
        }
        if (late > ReportLateMs) {
            std::fprintf(File, "late %lld at %lld\n", static_cast<long long>(late), static_cast<long long>(now));
            std::fflush(File);
        }
        if (now - SummaryAt >= SummaryEveryMs) {
            Summary();
        }
    }
    void Summary() {
        std::fprintf(File, "lateness %lld over %lld\n", static_cast<long long>(Max), static_cast<long long>(Ticks));
        std::fflush(File);
        SummaryAt = Clock.elapsed();
        Max = 0;
        Ticks = 0;
    }

    std::FILE* File;
    QTimer Timer;
    QElapsedTimer Clock;
    qint64 Last = 0;
    qint64 SummaryAt = 0;
    qint64 Max = 0;
    long long Ticks = 0;
};

} // namespace

void StartLatenessLog(QObject* parent) {
    const char* path = std::getenv("TAFOLO_LATENESS_LOG");
    if (path == nullptr || *path == '\0') {
        return;
    }
    if (std::FILE* file = std::fopen(path, "a")) {
        // The parent owns the object and deletes it; the destructor then writes a last summary and
        // closes the file.
        new TLatenessLog(parent, file);
    }
}
