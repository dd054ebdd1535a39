// Runs one pointer glide for the end-to-end check and the measuring script.
//   glide_probe --path fromX fromY toX toY step   prints the path the glide takes (virtual clock)
//   glide_probe fromX fromY toX toY step          glides the real pointer and reports pace and CPU use
//   glide_probe --drawn fromX fromY toX toY step  the same with the hand drawn over a window centred on the start
#include "game/DrawnPointer.h"
#include "game/MyButtons.h"
#include "platform/QtPlatform.h"
#include "tests/support/TestPlatform.h"
#include "tools/MyTools.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {
double CpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

// The real platform, noting when each pointer move happens.
class TimedPlatform : public QtPlatform {
public:
    QElapsedTimer Clock;
    std::vector<qint64> MoveNs;
    std::vector<QPoint> Moves;

    void SetCursorPos(QPoint screenPos) override {
        MoveNs.push_back(Clock.nsecsElapsed());
        Moves.push_back(screenPos);
        QtPlatform::SetCursorPos(screenPos);
    }
};

// Notes when the drawn hand moves: one move per step of a straight glide.
class MoveClock : public QObject {
public:
    QElapsedTimer* Clock = nullptr;
    std::vector<qint64>* MoveNs = nullptr;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Move) {
            MoveNs->push_back(Clock->nsecsElapsed());
        }
        return false;
    }
};

int Usage() {
    std::fprintf(stderr, "usage: glide_probe [--path] fromX fromY toX toY step\n");
    return 2;
}
} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QStringList args = QApplication::arguments().mid(1);
    const bool pathOnly = args.removeAll(QStringLiteral("--path")) > 0;
    const bool drawn = args.removeAll(QStringLiteral("--drawn")) > 0;
    if (args.size() != 5) {
        return Usage();
    }
    int v[5];
    for (int i = 0; i < 5; ++i) {
        bool ok = false;
        v[i] = args[i].toInt(&ok);
        if (!ok) {
            return Usage();
        }
    }
    const int32_t cursorStep = v[4];

    if (pathOnly) {
        TestPlatformScope platform;
        GlideCursorTo(v[0], v[1], v[2], v[3], cursorStep);
        for (const QPoint& p : platform.CursorPath) {
            std::printf("%d %d\n", p.x(), p.y());
        }
        return 0;
    }

    TimedPlatform platform;
    TestPlatformScope install(platform);
    QWidget window;
    TDrawnPointer* hand = nullptr;
    MoveClock moves;
    if (drawn) {
        hand = new TDrawnPointer(&window);
        window.setGeometry(v[0] - 400, v[1] - 300, 800, 600);
        window.show();
        QElapsedTimer waiting;
        waiting.start();
        // Shown, and left a moment for the window manager to settle it where it stays.
        while ((!(window.windowHandle() && window.windowHandle()->isExposed()) || waiting.elapsed() < 500) &&
               waiting.elapsed() < 10'000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        moves.Clock = &platform.Clock;
        moves.MoveNs = &platform.MoveNs;
        hand->installEventFilter(&moves);
    }
    platform.Clock.start();
    const double cpuBefore = CpuSeconds();
    if (drawn) {
        // The hand starts at the window's centre, wherever the window manager put it: the glide keeps its shape.
        const QPoint start = window.mapToGlobal(hand->GlideStart());
        TComputerPointer pointer(window, TPointerMode::Drawn, cursorStep);
        pointer.GlideTo(v[2] + start.x() - v[0], v[3] + start.y() - v[1]);
        // The hand moves once per step of a straight glide, as the pointer would, the first time to the start.
        platform.Moves.assign(platform.MoveNs.size(), window.mapToGlobal(hand->PointingAt()));
    } else {
        GlideCursorTo(v[0], v[1], v[2], v[3], cursorStep);
    }
    const double cpu = CpuSeconds() - cpuBefore;
    const double wall = static_cast<double>(platform.Clock.nsecsElapsed()) / 1e9;

    const QPoint end = drawn ? platform.Moves.back() : QCursor::pos();
    const size_t steps = platform.Moves.size() - 1; // the first move only places the pointer at the start
    std::vector<double> intervals;
    for (size_t i = 2; i < platform.MoveNs.size(); ++i) {
        intervals.push_back(static_cast<double>(platform.MoveNs[i] - platform.MoveNs[i - 1]) / 1e6);
    }
    std::sort(intervals.begin(), intervals.end());
    const double span =
        platform.MoveNs.size() > 2 ? static_cast<double>(platform.MoveNs.back() - platform.MoveNs[1]) / 1e9 : 0.0;
    std::printf("steps %zu\n", steps);
    std::printf("seconds %.3f\n", wall);
    std::printf("steps_per_second %.2f\n", span > 0 ? static_cast<double>(steps - 1) / span : 0.0);
    if (!intervals.empty()) {
        std::printf("interval_ms min %.2f median %.2f max %.2f\n", intervals.front(), intervals[intervals.size() / 2],
                    intervals.back());
    }
    std::printf("cpu_seconds %.3f\n", cpu);
    std::printf("cpu_percent %.2f\n", wall > 0 ? 100.0 * cpu / wall : 0.0);
    std::printf("end %d %d\n", end.x(), end.y());
    return 0;
}
