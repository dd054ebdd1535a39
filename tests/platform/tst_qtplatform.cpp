// The real platform on Qt: the tick grid, waits that sleep instead of spinning, the application-wide
// pointer shape, and message boxes that report how they were closed and sit where they were put.
#include "platform/QtPlatform.h"
#include "platform/Speech.h"
#include "tests/support/AppTestSupport.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <ctime>
#include <functional>

namespace {
double ProcessCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

// Runs `answer` on the message box as soon as it is open. Should a check fail on the way, every modal window
// still open is closed, so the failure ends the test instead of a box waiting for a click until the timeout.
void WhenBoxOpens(std::function<void(QMessageBox*)> answer) {
    QTimer::singleShot(0, [answer] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        [&] {
            QVERIFY2(box, "no message box open");
            answer(box);
        }();
        if (QTest::currentTestFailed()) {
            CloseModalWindows();
        }
    });
}
} // namespace

class TestQtPlatform : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void tickGridStartsAtZeroFifteenThirtyOne();
    void tickCountStepsOnTheGrid();
    void waitForTickReturnsPastTheSpanAndSleeps();
    void waitForTickHandlesEventsMeanwhile();
    void screenCursorRestoresTheDefaultArrow();
    void messageDlgPosHasIconCaptionAndPosition_data();
    void messageDlgPosHasIconCaptionAndPosition();
    void messageDlgPosGivesAScreenReaderTheSpokenForm();
    void messageDlgPosTakesEscapeAsOkButNotTheCloseBox();
    void messageBoxWithOnlyOkAnswersOkHoweverClosed_data();
    void messageBoxWithOnlyOkAnswersOkHoweverClosed();
    void showMessageUsesTheApplicationName();
};

void TestQtPlatform::cleanup() {
    QGuiApplication::restoreOverrideCursor();
    QVERIFY2(QApplication::topLevelWidgets().isEmpty(), "a window leaked");
}

void TestQtPlatform::tickGridStartsAtZeroFifteenThirtyOne() {
    QCOMPARE(TickStartMs(0), 0ULL);
    QCOMPARE(TickStartMs(1), 15ULL);
    QCOMPARE(TickStartMs(2), 31ULL);
    QCOMPARE(TickStartMs(3), 46ULL);
    QCOMPARE(TickStartMs(64), 1000ULL);
    QCOMPARE(FirstTickAtOrAfter(0), 0ULL);
    QCOMPARE(FirstTickAtOrAfter(1), 1ULL);
    QCOMPARE(FirstTickAtOrAfter(15), 1ULL);
    QCOMPARE(FirstTickAtOrAfter(16), 2ULL);
    QCOMPARE(FirstTickAtOrAfter(1000), 64ULL);
}

void TestQtPlatform::tickCountStepsOnTheGrid() {
    QtPlatform p;
    uint32_t last = p.TickCount();
    for (int changes = 0; changes < 5; ++changes) {
        while (p.TickCount() == last) {
            p.WaitForTick(last, 0);
        }
        const uint32_t now = p.TickCount();
        // A busy machine may skip ticks, however many, but the counter never leaves the grid nor runs
        // backwards.
        QVERIFY(static_cast<int32_t>(now - last) > 0);
        QCOMPARE(uint64_t(now), TickStartMs(FirstTickAtOrAfter(now)));
        last = now;
    }
}

void TestQtPlatform::waitForTickReturnsPastTheSpanAndSleeps() {
    QtPlatform p;
    const uint32_t from = p.TickCount();
    QElapsedTimer wall;
    wall.start();
    const double cpuBefore = ProcessCpuSeconds();
    while (p.TickCount() - from <= 300) {
        p.WaitForTick(from, 300);
    }
    const double cpu = ProcessCpuSeconds() - cpuBefore;
    const double wallSeconds = static_cast<double>(wall.nsecsElapsed()) / 1e9;
    QVERIFY(p.TickCount() - from > 300);
    // A loose behaviour check: a spinning wait would use the whole wall time.
    QVERIFY2(cpu < 0.5 * wallSeconds, qPrintable(QString("cpu %1 s of %2 s").arg(cpu).arg(wallSeconds)));
}

// Only the waits can deliver the timer here. A wait whose span has already passed (the thread stalled before
// it) returns at once, so the test waits again until the timer has fired or ten seconds have gone by.
void TestQtPlatform::waitForTickHandlesEventsMeanwhile() {
    QtPlatform p;
    bool fired = false;
    QTimer::singleShot(5, [&] { fired = true; });
    QElapsedTimer wall;
    wall.start();
    while (!fired && !wall.hasExpired(10'000)) {
        p.WaitForTick(p.TickCount(), 60);
    }
    QVERIFY(fired);
}

void TestQtPlatform::screenCursorRestoresTheDefaultArrow() {
    QtPlatform p;
    QCOMPARE(p.ScreenCursor(), Qt::ArrowCursor);
    p.SetScreenCursor(Qt::PointingHandCursor);
    QCOMPARE(p.ScreenCursor(), Qt::PointingHandCursor);
    QVERIFY(QGuiApplication::overrideCursor());
    p.SetScreenCursor(Qt::WaitCursor); // replaces, does not stack
    p.SetScreenCursor(Qt::ArrowCursor);
    QCOMPARE(p.ScreenCursor(), Qt::ArrowCursor);
    QVERIFY(!QGuiApplication::overrideCursor());
}

void TestQtPlatform::messageDlgPosHasIconCaptionAndPosition_data() {
    QTest::addColumn<TMsgDlgType>("type");
    QTest::addColumn<QMessageBox::Icon>("icon");
    QTest::addColumn<QString>("caption");
    QTest::newRow("error") << TMsgDlgType::mtError << QMessageBox::Critical << "Fehler";
    QTest::newRow("information") << TMsgDlgType::mtInformation << QMessageBox::Information << "Information";
    QTest::newRow("warning") << TMsgDlgType::mtWarning << QMessageBox::Warning << "Warnung";
    QTest::newRow("confirmation") << TMsgDlgType::mtConfirmation << QMessageBox::Question << "Bestätigen";
}

void TestQtPlatform::messageDlgPosHasIconCaptionAndPosition() {
    QFETCH(TMsgDlgType, type);
    QFETCH(QMessageBox::Icon, icon);
    QFETCH(QString, caption);
    QtPlatform p;
    QMessageBox::Icon seenIcon{};
    QString seenCaption;
    QPoint seenCorner;
    QString seenText;
    int buttons = 0;
    WhenBoxOpens([&](QMessageBox* box) {
        seenIcon = box->icon();
        seenCaption = box->windowTitle();
        seenCorner = box->frameGeometry().topLeft();
        seenText = box->text().replace(QChar(0x00A0), QLatin1Char(' ')); // shown with non-breaking blanks
        buttons = static_cast<int>(box->buttons().size());
        box->button(QMessageBox::Ok)->click();
    });
    QCOMPARE(p.MessageDlgPos("Das ist die Lösung!", type, 123, 234), IDOK);
    QCOMPARE(seenIcon, icon);
    QCOMPARE(seenCaption, caption);
    QCOMPARE(seenText, QString("Das ist die Lösung!"));
    QCOMPARE(seenCorner, QPoint(123, 234));
    QCOMPARE(buttons, 1);
}

// The box of a wrong move shows the task as it is; a screen reader gets the form the game installed.
void TestQtPlatform::messageDlgPosGivesAScreenReaderTheSpokenForm() {
    QtPlatform p;
    SetSpokenForm(
        [](const QString& text) { return QString(text).replace(QStringLiteral(" - "), QStringLiteral(" minus ")); });
    QString shown;
    QString heard;
    WhenBoxOpens([&](QMessageBox* box) {
        shown = box->text().replace(QChar(0x00A0), QLatin1Char(' '));
        const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        heard = label != nullptr
                    ? QAccessible::queryAccessibleInterface(const_cast<QLabel*>(label))->text(QAccessible::Name)
                    : QString();
        box->button(QMessageBox::Ok)->click();
    });
    QCOMPARE(p.MessageDlgPos("Falsch!\n22 - 6 = 16", TMsgDlgType::mtError, 0, 0), IDOK);
    SetSpokenForm(nullptr);
    QCOMPARE(shown, QString("Falsch!\n22 - 6 = 16"));
    QCOMPARE(heard, QString("Falsch!\n22 minus 6 = 16"));
}

void TestQtPlatform::messageDlgPosTakesEscapeAsOkButNotTheCloseBox() {
    QtPlatform p;
    WhenBoxOpens([](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); });
    QCOMPARE(p.MessageDlgPos("Falsch!", TMsgDlgType::mtError, 0, 0), IDOK);
    WhenBoxOpens([](QMessageBox* box) { box->close(); });
    QVERIFY(p.MessageDlgPos("Falsch!", TMsgDlgType::mtError, 0, 0) != IDOK);
}

void TestQtPlatform::messageBoxWithOnlyOkAnswersOkHoweverClosed_data() {
    QTest::addColumn<int>("how");
    QTest::addColumn<int>("result");
    QTest::newRow("OK button") << 0 << IDOK;
    QTest::newRow("Return key") << 1 << IDOK;
    QTest::newRow("Escape key") << 2 << IDOK;
    QTest::newRow("close box") << 3 << IDOK;
}

void TestQtPlatform::messageBoxWithOnlyOkAnswersOkHoweverClosed() {
    QFETCH(int, how);
    QFETCH(int, result);
    QtPlatform p;
    QWidget owner;
    owner.show();
    QWidget* seenParent = nullptr;
    QString seenCaption;
    QMessageBox::Icon seenIcon{};
    WhenBoxOpens([&](QMessageBox* box) {
        seenParent = box->parentWidget();
        seenCaption = box->windowTitle();
        seenIcon = box->icon();
        switch (how) {
        case 0:
            box->button(QMessageBox::Ok)->click();
            break;
        case 1:
            QTest::keyClick(box, Qt::Key_Return);
            break;
        case 2:
            QTest::keyClick(box, Qt::Key_Escape);
            break;
        default:
            box->close();
        }
    });
    QCOMPARE(p.MessageBox(&owner, "Mensch hat gewonnen!", "Gratulation!", MB_TASKMODAL | MB_ICONWARNING), result);
    QCOMPARE(seenParent, &owner);
    QCOMPARE(seenCaption, QString("Gratulation!"));
    QCOMPARE(seenIcon, QMessageBox::Warning);
}

void TestQtPlatform::showMessageUsesTheApplicationName() {
    QCoreApplication::setApplicationName(QStringLiteral("Tafolo"));
    QtPlatform p;
    QString seenCaption;
    QString seenText;
    WhenBoxOpens([&](QMessageBox* box) {
        seenCaption = box->windowTitle();
        seenText = box->text().replace(QChar(0x00A0), QLatin1Char(' ')); // shown with non-breaking blanks
        box->button(QMessageBox::Ok)->click();
    });
    p.ShowMessage("Das Programm läuft bereits!");
    QCOMPARE(seenCaption, QString("Tafolo"));
    QCOMPARE(seenText, QString("Das Programm läuft bereits!"));
}

QTEST_MAIN(TestQtPlatform)
#include "tst_qtplatform.moc"
