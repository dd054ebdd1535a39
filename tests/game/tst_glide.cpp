// The computer's pointer glide and the responsive wait, on the platform double's virtual clock: the
// path the pointer takes step by step, one tick per step, events handled throughout, and the pointer
// shape given back afterwards.
#include "game/MyButtons.h"
#include "platform/QtPlatform.h"
#include "tests/support/TestPlatform.h"
#include "tools/MyTools.h"

#include <QRandomGenerator>
#include <QTimer>
#include <QtTest>

namespace {
// Thrown out of the wait hook to break off a glide that would otherwise never return; it carries
// no data because the catch block still knows the start, target and step.
struct RunawayGlide {};

std::vector<int> Xs(const std::vector<QPoint>& path) {
    std::vector<int> xs;
    for (const QPoint& p : path) {
        xs.push_back(p.x());
    }
    return xs;
}
} // namespace

class TestGlide : public QObject {
    Q_OBJECT
    // Pixels per tick of the glide under test.
    int32_t Step = 1;

private slots:
    // Runs before each test and data row, so a step of 7 set by one test does not reach the next;
    // tests that set nothing glide at 1.
    void init() { Step = 1; }

    void straightGlideIsOneRunOfOneStepPerPixel_data();
    void straightGlideIsOneRunOfOneStepPerPixel();
    void horizontalRunSwingsAroundTheTarget();
    void verticalRunStandsStillBelowTheTarget();
    void verticalRunUpwardsStopsPastTheTarget();
    void slantedGlideAdvancesTheSlowerAxisOnePixelPerRun();
    void startWithinTwelvePixelsOnlyPlacesThePointer();
    void everyGlideEnds_data();
    void everyGlideEnds();
    void glideHandlesEventsAtEveryStep();
    void glideRestoresThePreviousShape();

    void delayZeroPassesEventsAndLastsOneTick();
    void delayLastsStrictlyLongerThanAsked_data();
    void delayLastsStrictlyLongerThanAsked();
    void delayEndsWhenTheCounterMovedDuringAnEventPass();
    void delayZeroOnTheRealClockWaitsForTheNextTick();
};

// All targets are 100 pixels away along one axis, which is why one expected path length and tick
// count serve all rows.
void TestGlide::straightGlideIsOneRunOfOneStepPerPixel_data() {
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<int>("step");
    QTest::newRow("right, step 1") << QPoint(100, 0) << 1;
    QTest::newRow("left, step 1") << QPoint(-100, 0) << 1;
    QTest::newRow("down, step 1") << QPoint(0, 100) << 1;
    QTest::newRow("right, step 7") << QPoint(100, 0) << 7;
    QTest::newRow("down, step 7") << QPoint(0, 100) << 7;
}

void TestGlide::straightGlideIsOneRunOfOneStepPerPixel() {
    QFETCH(QPoint, to);
    QFETCH(int, step);
    TestPlatformScope platform;
    Step = step;
    GlideCursorTo(0, 0, to.x(), to.y(), Step);
    // The start, then one pointer move per pixel of distance whatever the step.
    QCOMPARE(platform.CursorPath.size(), size_t(101));
    QCOMPARE(platform.CursorPath.front(), QPoint(0, 0));
    // One tick of the counter per step.
    QCOMPARE(platform.TickCount(), uint32_t(TickStartMs(100)));
    // With step 7 the pointer cannot land on the target, as 100 is no multiple of 7; the tests
    // that follow pin down where it stays instead.
    if (step == 1) {
        QCOMPARE(platform.CursorPath.back(), to);
        for (size_t i = 0; i < platform.CursorPath.size(); ++i) {
            // The product comes first, so the division leaves no remainder: for the target (-100,
            // 0) and i = 30 it is (-3000, 0) / 100 = (-30, 0).
            QCOMPARE(platform.CursorPath[i], to * static_cast<int>(i) / 100);
        }
    }
}

void TestGlide::horizontalRunSwingsAroundTheTarget() {
    TestPlatformScope platform;
    Step = 7;
    GlideCursorTo(0, 0, 100, 0, Step);
    const std::vector<int> xs = Xs(platform.CursorPath);
    QCOMPARE(xs.size(), size_t(101));
    // Fourteen steps of 7 reach 98, the last multiple before the target.
    for (int i = 0; i <= 14; ++i) {
        QCOMPARE(xs[i], 7 * i);
    }
    // Step 15 overshoots to 105, the next returns to 98, and so on until the 100 steps are used
    // up. Odd entries are 105 and even ones 98, so the last, number 100, is 98.
    for (size_t i = 15; i < xs.size(); ++i) {
        QCOMPARE(xs[i], i % 2 == 1 ? 105 : 98);
    }
    QCOMPARE(xs.back(), 98);
    for (const QPoint& p : platform.CursorPath) {
        QCOMPARE(p.y(), 0);
    }
}

void TestGlide::verticalRunStandsStillBelowTheTarget() {
    TestPlatformScope platform;
    Step = 7;
    GlideCursorTo(0, 0, 0, 100, Step);
    QCOMPARE(platform.CursorPath.size(), size_t(101));
    for (int i = 0; i <= 14; ++i) {
        QCOMPARE(platform.CursorPath[i], QPoint(0, 7 * i));
    }
    // Unlike the horizontal run there is no swing: a further 7 would pass 100, so y keeps 98 while
    // the remaining steps still add entries to the path.
    for (size_t i = 15; i < platform.CursorPath.size(); ++i) {
        QCOMPARE(platform.CursorPath[i], QPoint(0, 98));
    }
}

void TestGlide::verticalRunUpwardsStopsPastTheTarget() {
    // Upwards the step that passes the target stands, and the rest of the run leaves y there.
    TestPlatformScope platform;
    Step = 7;
    GlideCursorTo(0, 100, 0, 0, Step);
    QCOMPARE(platform.CursorPath.size(), size_t(101));
    // 100 - 14 * 7 = 2, still short of the target; one more step gives the -5 expected below.
    QCOMPARE(platform.CursorPath[14], QPoint(0, 2));
    for (size_t i = 15; i < platform.CursorPath.size(); ++i) {
        QCOMPARE(platform.CursorPath[i], QPoint(0, -5));
    }
}

void TestGlide::slantedGlideAdvancesTheSlowerAxisOnePixelPerRun() {
    TestPlatformScope platform;
    GlideCursorTo(0, 0, 60, 20, Step);
    // First run: 60 div 20 = 3 steps along x, then y moves one pixel unseen until the next run.
    const std::vector<QPoint> start(platform.CursorPath.begin(), platform.CursorPath.begin() + 7);
    // y becomes 1 together with x = 4, because the correction made after the first three steps
    // shows with the next pointer move.
    QCOMPARE(start, (std::vector<QPoint>{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 1}, {5, 1}, {6, 1}}));
    const QPoint last = platform.CursorPath.back();
    QVERIFY(std::abs(last.x() - 60) <= 12 && std::abs(last.y() - 20) <= 13);
    // No move may skip a pixel, stand still or go backwards on the longer axis, and y may gain at
    // most one at a time.
    for (size_t i = 1; i < platform.CursorPath.size(); ++i) {
        const QPoint move = platform.CursorPath[i] - platform.CursorPath[i - 1];
        QVERIFY(move.x() == 1 && move.y() >= 0 && move.y() <= 1);
    }
}

void TestGlide::startWithinTwelvePixelsOnlyPlacesThePointer() {
    TestPlatformScope platform;
    // The target is exactly 12 pixels off on both axes, the largest distance that still counts as
    // near.
    GlideCursorTo(300, 200, 312, 188, Step);
    QCOMPARE(platform.CursorPath, (std::vector<QPoint>{{300, 200}}));
    // Even without a single step the hand shape is set and taken back, while the tick count below
    // shows that no time passes.
    QCOMPARE(platform.ShapeHistory, (std::vector<Qt::CursorShape>{Qt::PointingHandCursor, Qt::ArrowCursor}));
    QCOMPARE(platform.TickCount(), 0U);
}

void TestGlide::everyGlideEnds_data() {
    QTest::addColumn<int>("step");
    for (int step = 1; step <= 12; ++step) {
        QTest::addRow("step %d", step) << step;
    }
    // Values the settings never give; the glide must end anyway.
    QTest::newRow("step 0") << 0;
    QTest::newRow("step -3") << -3;
    QTest::newRow("step 40") << 40;
}

void TestGlide::everyGlideEnds() {
    QFETCH(int, step);
    Step = step;
    // A fixed seed per step repeats the same 300 glides on each run, so a reported failure can be
    // reproduced.
    QRandomGenerator random(static_cast<quint32>(1000 + step));
    for (int n = 0; n < 300; ++n) {
        // A fresh platform per glide gives an empty path, which both the bound and the final
        // position rely on.
        TestPlatformScope platform;
        const QPoint from(random.bounded(-300, 2000), random.bounded(-300, 1500));
        const QPoint to(random.bounded(-300, 2000), random.bounded(-300, 1500));
        const QPoint distance = to - from;
        // Four times the distance along both axes plus 100 is far above the one entry per pixel of
        // a straight glide; from (0, 0) to (60, 20) it is 4 * 80 + 100 = 420.
        const size_t bound = 4 * static_cast<size_t>(std::abs(distance.x()) + std::abs(distance.y())) + 100;
        // The hook runs inside the glide. QFAIL here would merely return from the lambda and let
        // the glide go on, so an exception unwinds it and the catch block reports the failure.
        platform.OnWait = [&] {
            if (platform.CursorPath.size() > bound) {
                throw RunawayGlide{};
            }
        };
        try {
            GlideCursorTo(from.x(), from.y(), to.x(), to.y(), Step);
        } catch (const RunawayGlide&) {
            QFAIL(qPrintable(QString("glide from (%1, %2) to (%3, %4) with step %5 does not end")
                                 .arg(from.x())
                                 .arg(from.y())
                                 .arg(to.x())
                                 .arg(to.y())
                                 .arg(step)));
        }
        // The last correction of the slower axis is not shown: one pixel more on that axis.
        const QPoint last = platform.CursorPath.back();
        QVERIFY(std::abs(last.x() - to.x()) <= 13 && std::abs(last.y() - to.y()) <= 13);
        QCOMPARE(platform.Shape, Qt::ArrowCursor);
    }
}

void TestGlide::glideHandlesEventsAtEveryStep() {
    TestPlatformScope platform;
    int passes = 0;
    int timerShots = 0;
    size_t movesAtLastPass = 1; // the start is placed before any wait
    bool everyMoveSawAPass = true;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++timerShots; });
    // A zero timer is due whenever events are processed, so its shots prove that real Qt events
    // get through, not just that the platform's hook is called.
    timer.start(0);
    platform.OnProcessMessages = [&] {
        ++passes;
        // Several passes may follow one move; those without a new path entry say nothing and are
        // skipped.
        if (platform.CursorPath.size() == movesAtLastPass) {
            return;
        }
        // Exactly one new entry since the last pass is allowed. Two would mean that a move was
        // made without events being handled after the one before it.
        everyMoveSawAPass = everyMoveSawAPass && platform.CursorPath.size() == movesAtLastPass + 1;
        movesAtLastPass = platform.CursorPath.size();
    };
    GlideCursorTo(0, 0, 50, 0, Step);
    QVERIFY(everyMoveSawAPass);
    QVERIFY(passes >= 50);
    QVERIFY(timerShots >= 50);
}

void TestGlide::glideRestoresThePreviousShape() {
    TestPlatformScope platform;
    // A shape other than the default arrow shows that the glide gives back what it found rather
    // than resetting to the arrow.
    platform.Shape = Qt::WaitCursor;
    Qt::CursorShape shapeWhileGliding = Qt::ArrowCursor;
    platform.OnWait = [&] { shapeWhileGliding = platform.Shape; };
    GlideCursorTo(0, 0, 40, 40, Step);
    QCOMPARE(shapeWhileGliding, Qt::PointingHandCursor);
    QCOMPARE(platform.ShapeHistory, (std::vector<Qt::CursorShape>{Qt::PointingHandCursor, Qt::WaitCursor}));
    QCOMPARE(platform.ScreenCursor(), Qt::WaitCursor);
}

void TestGlide::delayZeroPassesEventsAndLastsOneTick() {
    TestPlatformScope platform;
    bool delivered = false;
    QTimer::singleShot(0, [&] { delivered = true; });
    int passes = 0;
    platform.OnProcessMessages = [&] { ++passes; };
    Delay(0);
    QVERIFY(delivered);
    QVERIFY(passes >= 1);
    // No time having passed is not longer than 0, so even Delay(0) has to wait for the first tick,
    // which takes the counter from 0 to 15.
    QCOMPARE(platform.TickCount(), 15U);
}

void TestGlide::delayLastsStrictlyLongerThanAsked_data() {
    QTest::addColumn<uint32_t>("now");
    QTest::addColumn<uint32_t>("ms");
    // The tick at 15 does not end this wait, since 15 is not more than 15; one more tick is
    // needed.
    QTest::newRow("one tick's worth") << 0U << 15U;
    QTest::newRow("between ticks") << 100U << 20U;
    QTest::newRow("a second") << 0U << 1000U;
    // The counter starts 256 ms before it wraps to 0, so the wait of 1000 ms runs across the wrap.
    QTest::newRow("counter wraps during the wait") << 0xFFFFFF00U << 1000U;
    // 0xFFFFFFF0 + 0xFF wraps to 0xEF, which is below the start. Comparing the counter with such
    // an end time would finish the wait at once.
    QTest::newRow("start + ms past the range") << 0xFFFFFFF0U << 0xFFU;
}

void TestGlide::delayLastsStrictlyLongerThanAsked() {
    QFETCH(uint32_t, now);
    QFETCH(uint32_t, ms);
    TestPlatformScope platform;
    platform.Now = now;
    const uint32_t start = platform.TickCount();
    int passes = 0;
    platform.OnProcessMessages = [&] { ++passes; };
    Delay(ms);
    // Unsigned subtraction stays right across the wrap: from 0xFFFFFF00 to 0x2F0 it gives 0x3F0,
    // that is 1008 ms.
    const uint32_t waited = platform.TickCount() - start;
    QVERIFY2(waited > ms, qPrintable(QString::number(waited)));
    // The wait may overrun by one tick at most, taken as 16 ms.
    QVERIFY2(waited <= ms + 16, qPrintable(QString::number(waited)));
    QVERIFY(passes >= 1);
}

void TestGlide::delayEndsWhenTheCounterMovedDuringAnEventPass() {
    // A long event handler can carry the counter past the end: no further wait follows.
    TestPlatformScope platform;
    int waits = 0;
    platform.OnWait = [&] { ++waits; };
    // The first event pass already takes the counter 500 ms on, past the 100 asked for, so the
    // elapsed time must be checked again between handling events and waiting.
    platform.OnProcessMessages = [&] { platform.Advance(500); };
    Delay(100);
    QCOMPARE(waits, 0);
}

void TestGlide::delayZeroOnTheRealClockWaitsForTheNextTick() {
    // No TestPlatformScope is set up here, so this is the platform the program itself runs on.
    Platform& real = ThePlatform();
    const uint32_t before = real.TickCount();
    Delay(0);
    // Compared for difference, not for greater, because the counter can wrap.
    QVERIFY(real.TickCount() != before);
}

// Needs no GUI application: timers and event passes work with the core one, and the pointer exists
// just in the platform double.
QTEST_GUILESS_MAIN(TestGlide)
#include "tst_glide.moc"
