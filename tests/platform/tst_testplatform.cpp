// The double stands in for the desktop in every room's tests: its clock must follow the real grid, its
// waits must end where the real ones would, and its boxes must answer as scripted.
#include "platform/QtPlatform.h"
#include "tests/support/TestPlatform.h"

#include <QTimer>
#include <QtTest>

// Checks TestPlatform by setting its public state, such as Now, Answers and the hooks, then
// calling it as a caller of the platform would and reading back what it recorded. Qt Test runs
// each private slot as a test, except that a slot ending in _data fills the table for its
// namesake, which then runs once per row. Nearly every test builds its own TestPlatform, so no
// clock, script or box list carries over. The last test goes through the global ThePlatform() and
// TheClock() instead, and checks that nested scopes unwind in order.
class TestTestPlatform : public QObject {
    Q_OBJECT
private slots:
    void tickCountFollowsTheGrid_data();
    void tickCountFollowsTheGrid();
    void waitForTickJumpsToTheFirstTickPastTheSpan_data();
    void waitForTickJumpsToTheFirstTickPastTheSpan();
    void waitForTickRunsItsHookThenDeliversPostedEvents();
    void processMessagesDeliversEventsThenRunsItsHook();
    void pointerAndShapeAreRecorded();
    void boxesAreRecordedAndAnsweredFromTheScript();
    void scopeInstallsAndRestores();
};

void TestTestPlatform::tickCountFollowsTheGrid_data() {
    QTest::addColumn<uint32_t>("now");
    QTest::addColumn<uint32_t>("tick");
    // The U suffix matters: Qt Test checks a row's value types against the columns, and a plain
    // int would not match uint32_t.
    QTest::newRow("start") << 0U << 0U;
    QTest::newRow("just before the first tick") << 14U << 0U;
    QTest::newRow("first tick") << 15U << 15U;
    QTest::newRow("within the first tick") << 30U << 15U;
    QTest::newRow("second tick") << 31U << 31U;
    // The rows fit multiples of 15.625 ms cut to whole milliseconds: three steps are 46.875, so
    // 46, and 64 steps are exactly 1000. Gaps between ticks are therefore 15 or 16 ms.
    QTest::newRow("third tick") << 47U << 46U;
    QTest::newRow("one second") << 1000U << 1000U;
    QTest::newRow("top of the range") << 0xFFFFFFFFU << 4294967281U;
}

void TestTestPlatform::tickCountFollowsTheGrid() {
    QFETCH(uint32_t, now);
    QFETCH(uint32_t, tick);
    TestPlatform p;
    p.Now = now;
    QCOMPARE(p.TickCount(), tick);
}

void TestTestPlatform::waitForTickJumpsToTheFirstTickPastTheSpan_data() {
    QTest::addColumn<uint32_t>("now");
    QTest::addColumn<uint32_t>("span");
    QTest::newRow("zero span moves one tick") << 0U << 0U;
    QTest::newRow("span inside one tick") << 0U << 10U;
    // The wait must pass the span, not just reach it: tick 15 is not more than 15 away from 0, so
    // the clock has to go on to 31.
    QTest::newRow("span on a tick") << 0U << 15U;
    QTest::newRow("long span") << 1234U << 5000U;
    // Now lies within tick 4294967265. After the wrap, tick 0 is 31 ms on and tick 15 is 46 ms on,
    // so 15 is the first one past 40.
    QTest::newRow("across the wrap") << 0xFFFFFFF0U << 40U;
    QTest::newRow("started just before the wrap") << 0xFFFFFFFFU << 0U;
}

void TestTestPlatform::waitForTickJumpsToTheFirstTickPastTheSpan() {
    QFETCH(uint32_t, now);
    QFETCH(uint32_t, span);
    TestPlatform p;
    p.Now = now;
    // The span counts from the tick the caller read, not from Now, which may lie up to 15 ms
    // later.
    const uint32_t from = p.TickCount();
    p.WaitForTick(from, span);
    const uint32_t after = p.TickCount();
    // Unsigned subtraction gives the right distance even when the clock wrapped between the two
    // readings.
    QVERIFY2(after - from > span, qPrintable(QString("waited %1 ms").arg(after - from)));
    // No further than one tick past the span: the wait is as short as the grid allows.
    QVERIFY2(after - from <= span + 16, qPrintable(QString("waited %1 ms").arg(after - from)));
    QCOMPARE(p.Now, after); // the clock stands on a tick

    // Once past the span, a further wait leaves the clock alone.
    p.WaitForTick(from, span);
    QCOMPARE(p.TickCount(), after);
}

void TestTestPlatform::waitForTickRunsItsHookThenDeliversPostedEvents() {
    TestPlatform p;
    // Starts at 1 so that the 0 expected below can only come from the hook.
    uint32_t clockInHook = 1;
    int hookCalls = 0;
    bool delivered = false;
    p.OnWait = [&] {
        ++hookCalls;
        clockInHook = p.Now;
        // Posted from inside the hook, so it can be delivered before WaitForTick returns only if
        // events are handled after the hook.
        QTimer::singleShot(0, [&] { delivered = true; });
    };
    p.WaitForTick(0, 0);
    QCOMPARE(hookCalls, 1);
    QCOMPARE(clockInHook, 0U); // before the clock moved
    QVERIFY(delivered);
    QCOMPARE(p.Now, 15U);
}

void TestTestPlatform::processMessagesDeliversEventsThenRunsItsHook() {
    TestPlatform p;
    bool delivered = false;
    bool deliveredBeforeHook = false;
    QTimer::singleShot(0, [&] { delivered = true; });
    // Copies the flag at the moment of the call; it stays false if the hook runs too early or not
    // at all.
    p.OnProcessMessages = [&] { deliveredBeforeHook = delivered; };
    p.ProcessMessages();
    QVERIFY(deliveredBeforeHook);
    QCOMPARE(p.Now, 0U); // an event pass takes no time
}

void TestTestPlatform::pointerAndShapeAreRecorded() {
    TestPlatform p;
    QCOMPARE(p.ScreenCursor(), Qt::ArrowCursor);
    p.SetCursorPos({3, 4});
    p.SetCursorPos({5, 6});
    p.SetScreenCursor(Qt::PointingHandCursor);
    p.SetScreenCursor(Qt::ArrowCursor);
    QCOMPARE(p.CursorPos(), QPoint(5, 6));
    QCOMPARE(p.CursorPath, (std::vector<QPoint>{{3, 4}, {5, 6}}));
    // The arrow the double starts with is not in the history; only calls to SetScreenCursor are,
    // including the one that goes back to the arrow.
    QCOMPARE(p.ShapeHistory, (std::vector<Qt::CursorShape>{Qt::PointingHandCursor, Qt::ArrowCursor}));
    QCOMPARE(p.ScreenCursor(), Qt::ArrowCursor);
}

void TestTestPlatform::boxesAreRecordedAndAnsweredFromTheScript() {
    // ShowMessage takes no caption of its own, and the last check below expects this name as its
    // caption.
    QCoreApplication::setApplicationName(QStringLiteral("Tafolo"));
    TestPlatform p;
    // Answers are used up front to back, one for each box that returns a result.
    p.Answers = {IDCANCEL, IDNO};
    std::vector<size_t> openWhenCalled;
    p.OnBoxOpen = [&](const TestPlatform::Box& box) {
        // The sizes 1, 2, 3, 4 checked below show that a box is already in the list when its hook
        // runs.
        openWhenCalled.push_back(p.Boxes.size());
        // A failing QCOMPARE returns from this lambda only: the test is marked as failed but runs
        // on.
        QCOMPARE(box.text, p.Boxes.back().text);
    };
    QWidget* owner = reinterpret_cast<QWidget*>(this); // only compared, never used
    QCOMPARE(p.MessageBox(owner, "Der PC hat gewonnen!", "Schade!", MB_ICONERROR), IDCANCEL);
    QCOMPARE(p.MessageDlgPos("Das ist die Lösung!", TMsgDlgType::mtInformation, 10, 20), IDNO);
    QCOMPARE(p.MessageDlgPos("Falsch", TMsgDlgType::mtError, 1, 2), IDOK); // script ran dry
    p.ShowMessage("Das Programm läuft bereits!");

    QCOMPARE(p.Boxes.size(), size_t(4));
    QCOMPARE(openWhenCalled, (std::vector<size_t>{1, 2, 3, 4}));
    // These references point into the Boxes vector, so no further box may be opened while they are
    // in use.
    const auto& system = p.Boxes[0];
    QCOMPARE(system.kind, TestPlatform::Box::System);
    QCOMPARE(system.caption, QString("Schade!"));
    QCOMPARE(system.flags, MB_ICONERROR);
    QCOMPARE(system.owner, owner);
    const auto& dlg = p.Boxes[1];
    QCOMPARE(dlg.kind, TestPlatform::Box::DlgPos);
    QCOMPARE(dlg.type, TMsgDlgType::mtInformation);
    // MessageDlgPos is given no caption; it follows from the dialog type, here Information and for
    // mtError Fehler.
    QCOMPARE(dlg.caption, QString("Information"));
    QCOMPARE(dlg.pos, QPoint(10, 20));
    QCOMPARE(p.Boxes[2].caption, QString("Fehler"));
    QCOMPARE(p.Boxes[3].kind, TestPlatform::Box::Message);
    QCOMPARE(p.Boxes[3].caption, QString("Tafolo"));
}

// The platform installed is also the program's one clock, which the model and the record read: the double's
// virtual tick and calendar, and the Qt platform's again once the scope ends.
void TestTestPlatform::scopeInstallsAndRestores() {
    // Kept as an address, so the end of the test can check that the very same object is back, not
    // just one like it.
    Platform* qt = &ThePlatform();
    {
        TestPlatformScope outer;
        QCOMPARE(&ThePlatform(), static_cast<Platform*>(&outer));
        outer.Advance(1000);
        outer.Calendar = 1797426309;
        QCOMPARE(TheClock().Milliseconds(), int64_t(1000));
        QCOMPARE(TheClock().CalendarTime(), std::time_t(1797426309));
        {
            TestPlatform other;
            // Declared after the platform it installs, so it is destroyed first and the global
            // never points to a dead object.
            TestPlatformScope inner(other);
            QCOMPARE(&ThePlatform(), static_cast<Platform*>(&other));
            // The casts bring both sides to the same pointer type, which QCOMPARE needs to compare
            // them.
            QCOMPARE(&TheClock(), static_cast<TClock*>(&other));
        }
        QCOMPARE(&ThePlatform(), static_cast<Platform*>(&outer));
        QCOMPARE(&TheClock(), static_cast<TClock*>(&outer));
    }
    QCOMPARE(&ThePlatform(), qt);
    QCOMPARE(&TheClock(), static_cast<TClock*>(qt));
}

// Creates a QCoreApplication without a GUI: enough for the zero timers above to be delivered, and
// no display is needed.
QTEST_GUILESS_MAIN(TestTestPlatform)
#include "tst_testplatform.moc"
