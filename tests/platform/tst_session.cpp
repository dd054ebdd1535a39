// The session decides two things before and after Qt starts: XWayland is preferred on a Wayland desktop
// that offers an X display (the user's own QT_QPA_PLATFORM always wins), and the computer's pointer is
// drawn wherever moving the system pointer would not be seen.
#include "platform/Session.h"

#include <QtTest>

// Checks both decisions as plain functions of strings, then once through the real process
// environment. The table tests build their inputs by hand, a TSessionEnv for PreferredQtPlatform
// and three plain values for PointerModeFor, so the desktop the test runs on cannot sway them. The
// last slot changes the environment of the process, reads it with SessionFromEnvironment and
// passes the result on to PreferredQtPlatform. The macro on this line makes TPointerMode known to
// Qt's meta-type system, so that it can be a column of test data.
Q_DECLARE_METATYPE(TPointerMode)

class TestSession : public QObject {
    Q_OBJECT
private slots:
    void xwaylandIsPreferredOnlyWhereTheUserHasNotChosen_data();
    void xwaylandIsPreferredOnlyWhereTheUserHasNotChosen();
    void pointerIsDrawnWhereTheSystemPointerCannotBeSeenMoving_data();
    void pointerIsDrawnWhereTheSystemPointerCannotBeSeenMoving();
    void sessionIsReadFromTheEnvironment();
};

// The rows pin one rule: the answer is "xcb" where a sign of Wayland (a socket name, or the
// session type "wayland") meets a non-empty X display and an empty user choice. An empty expected
// value means that no platform is preferred.
void TestSession::xwaylandIsPreferredOnlyWhereTheUserHasNotChosen_data() {
    QTest::addColumn<QString>("waylandDisplay");
    QTest::addColumn<QString>("sessionType");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("qtPlatform");
    QTest::addColumn<QString>("expected");
    QTest::newRow("wayland socket and X display") << "wayland-0"
                                                  << ""
                                                  << ":0"
                                                  << ""
                                                  << "xcb";
    QTest::newRow("wayland session type and X display") << ""
                                                        << "wayland"
                                                        << ":0"
                                                        << ""
                                                        << "xcb";
    QTest::newRow("both signs of wayland") << "wayland-0"
                                           << "wayland"
                                           << ":1"
                                           << ""
                                           << "xcb";
    QTest::newRow("wayland without X display") << "wayland-0"
                                               << "wayland"
                                               << ""
                                               << ""
                                               << "";
    QTest::newRow("user chose wayland") << "wayland-0"
                                        << "wayland"
                                        << ":0"
                                        << "wayland"
                                        << "";
    // The user's choice counts whatever it names: the same socket and display give "xcb" in the
    // first row and nothing here.
    QTest::newRow("user chose offscreen") << "wayland-0"
                                          << ""
                                          << ":0"
                                          << "offscreen"
                                          << "";
    QTest::newRow("plain X11 session") << ""
                                       << "x11"
                                       << ":0"
                                       << ""
                                       << "";
    QTest::newRow("X display, no session type") << ""
                                                << ""
                                                << ":0"
                                                << ""
                                                << "";
    // The session type is compared as written, unlike the pointer word further down, where "AUTO"
    // and "Echt" are understood.
    QTest::newRow("session type in other case is not wayland") << ""
                                                               << "Wayland"
                                                               << ":0"
                                                               << ""
                                                               << "";
    QTest::newRow("tty session") << ""
                                 << "tty"
                                 << ""
                                 << ""
                                 << "";
}

void TestSession::xwaylandIsPreferredOnlyWhereTheUserHasNotChosen() {
    QFETCH(QString, waylandDisplay);
    QFETCH(QString, sessionType);
    QFETCH(QString, display);
    QFETCH(QString, qtPlatform);
    QFETCH(QString, expected);
    // The fields are filled by position and all take strings, so a swapped pair would still
    // compile and quietly test another case.
    const TSessionEnv env{waylandDisplay.toStdString(), sessionType.toStdString(), display.toStdString(),
                          qtPlatform.toStdString()};
    QCOMPARE(QString::fromStdString(PreferredQtPlatform(env)), expected);
}

// The word decides first: "echt" gives Real and "gemalt" gives Drawn, even against what the
// session suggests. With an empty, "auto" or unknown word, Real needs both the platform "xcb" and
// no Wayland session.
void TestSession::pointerIsDrawnWhereTheSystemPointerCannotBeSeenMoving_data() {
    QTest::addColumn<QString>("zeiger");
    QTest::addColumn<QString>("platform");
    QTest::addColumn<bool>("waylandSession");
    QTest::addColumn<TPointerMode>("expected");
    const auto real = TPointerMode::Real;
    const auto drawn = TPointerMode::Drawn;
    QTest::newRow("no key, X11") << ""
                                 << "xcb" << false << real;
    // Under XWayland Qt's platform is "xcb" too, so its name cannot tell this case from plain X11;
    // the session flag makes the difference.
    QTest::newRow("no key, XWayland") << ""
                                      << "xcb" << true << drawn;
    QTest::newRow("no key, native wayland") << ""
                                            << "wayland" << true << drawn;
    QTest::newRow("no key, other platform") << ""
                                            << "offscreen" << false << drawn;
    QTest::newRow("auto, X11") << "auto"
                               << "xcb" << false << real;
    QTest::newRow("AUTO, XWayland") << "AUTO"
                                    << "xcb" << true << drawn;
    QTest::newRow("echt on XWayland") << "echt"
                                      << "xcb" << true << real;
    QTest::newRow("Echt on native wayland") << "Echt"
                                            << "wayland" << true << real;
    QTest::newRow("gemalt on X11") << "gemalt"
                                   << "xcb" << false << drawn;
    QTest::newRow("GeMaLt on X11") << "GeMaLt"
                                   << "xcb" << false << drawn;
    // An unknown word is tried on both kinds of session, because one row alone would also pass if
    // such words had a fixed answer: "bunt" gives Real here, "ja" gives Drawn below.
    QTest::newRow("unknown word on X11 is auto") << "bunt"
                                                 << "xcb" << false << real;
    QTest::newRow("unknown word on XWayland is auto") << "ja"
                                                      << "xcb" << true << drawn;
    // Only a to z are upper-cased: an umlaut or a trailing letter makes another word.
    QTest::newRow("gemalte is unknown") << "gemalte"
                                        << "xcb" << false << real;
    // Taken for "echt" this would give Real, while the automatic choice in a Wayland session is
    // Drawn, so the row tells the two readings apart.
    QTest::newRow("non-ASCII letters stay") << "\u00e9cht"
                                            << "xcb" << true << drawn;
}

void TestSession::pointerIsDrawnWhereTheSystemPointerCannotBeSeenMoving() {
    QFETCH(QString, zeiger);
    QFETCH(QString, platform);
    QFETCH(bool, waylandSession);
    QFETCH(TPointerMode, expected);
    QCOMPARE(PointerModeFor(zeiger.toStdString(), platform.toStdString(), waylandSession), expected);
}

// The variables stay changed after this test. Qt Test runs the slots in the order of their
// declaration, so a test that relies on the inherited environment has to be declared before this
// one.
void TestSession::sessionIsReadFromTheEnvironment() {
    qputenv("WAYLAND_DISPLAY", "wl-test");
    // Removed explicitly, since the desktop running the test may have set it, and SessionType
    // would then not be empty.
    qunsetenv("XDG_SESSION_TYPE");
    qputenv("DISPLAY", ":7");
    // An inherited value would count as the user's choice and turn the "xcb" of the last check
    // into an empty answer.
    qunsetenv("QT_QPA_PLATFORM");
    const TSessionEnv env = SessionFromEnvironment();
    QCOMPARE(QString::fromStdString(env.WaylandDisplay), QStringLiteral("wl-test"));
    QVERIFY(env.SessionType.empty());
    QCOMPARE(QString::fromStdString(env.Display), QStringLiteral(":7"));
    QVERIFY(env.QtPlatform.empty());
    QCOMPARE(QString::fromStdString(PreferredQtPlatform(env)), QStringLiteral("xcb"));
}

// Without a GUI application no platform plugin is loaded, so the test needs no display and its
// changes to the variables cannot disturb Qt's own start.
QTEST_GUILESS_MAIN(TestSession)
#include "tst_session.moc"
