// The layout formulas use the outer window (4-pixel border, 23-pixel caption); these helpers must turn
// it into the client area and back without drift.
#include "platform/WindowMetrics.h"

#include <QApplication>
#include <QWidget>
#include <QtTest>

// Checks the helpers in both directions on real, shown widgets, comparing their outer values with
// Qt's own client geometry.
class TestWindowMetrics : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { QVERIFY2(QApplication::topLevelWidgets().isEmpty(), "a window leaked"); }
    void outerWindowIsTheClientAreaWithFixedBorders();
    void setPosAndSizeRoundTrip_data();
    void setPosAndSizeRoundTrip();
};

// With 4 pixels of border and 23 of caption, left is 100 - 4 = 96, top 200 - 27 = 173, width 300 +
// 8 = 308 and height 400 + 31 = 431.
void TestWindowMetrics::outerWindowIsTheClientAreaWithFixedBorders() {
    QWidget w;
    w.setGeometry(100, 200, 300, 400);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(WindowLeft(&w), 96);
    QCOMPARE(WindowTop(&w), 173);
    QCOMPARE(WindowWidth(&w), 308);
    QCOMPARE(WindowHeight(&w), 431);
}

void TestWindowMetrics::setPosAndSizeRoundTrip_data() {
    QTest::addColumn<QRect>("outer");
    QTest::newRow("title window") << QRect(50, 60, 406, 340);
    QTest::newRow("game window") << QRect(0, 0, 640, 480);
    QTest::newRow("odd values") << QRect(13, 27, 301, 99);
}

void TestWindowMetrics::setPosAndSizeRoundTrip() {
    QFETCH(QRect, outer);
    QWidget w;
    SetWindowSize(&w, outer.width(), outer.height());
    SetWindowPos(&w, outer.left(), outer.top());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(QRect(WindowLeft(&w), WindowTop(&w), WindowWidth(&w), WindowHeight(&w)), outer);
    // The round trip alone would also pass if setters and getters shared the same wrong offset, so
    // the client area is checked on its own: the title window gives 54, 87, 398, 309.
    QCOMPARE(w.geometry(), QRect(outer.left() + 4, outer.top() + 27, outer.width() - 8, outer.height() - 31));
}

QTEST_MAIN(TestWindowMetrics)
#include "tst_windowmetrics.moc"
