// The computer's pointer drawn over the game window: the same path at the same pace as the system
// pointer's glide, from where the user's pointer last was over the window; the system pointer stays where
// the user left it, the hand takes no click, only its old and new places are repainted, and it is gone
// when the computer's move ends.
#include "game/DrawnPointer.h"
#include "tst_bingo_support.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <memory>
#include <vector>

// Lets a TPointerMode be stored in a QVariant, which the test table's column and QFETCH need.
Q_DECLARE_METATYPE(TPointerMode)

namespace {
// A window that notes what it is asked to repaint.
class PaintRecorder : public QWidget {
public:
    // Grows with each paint event until a test empties it, so it holds everything repainted since
    // the last reset.
    QRegion Painted;

protected:
    void paintEvent(QPaintEvent* event) override {
        // The region is recorded rather than its bounding rectangle: two small distant places
        // would otherwise count as one large repaint covering all that lies between them.
        Painted += event->region();
        QPainter(this).fillRect(event->rect(), QColor(0, 128, 128));
    }
};

// Notes the point the hand shows each time it appears.
class ShowWatcher : public QObject {
public:
    // Both pointers are borrowed and must be set before the filter is installed, since a Show
    // event uses them unchecked.
    std::vector<QPoint>* Points = nullptr;
    TDrawnPointer* Hand = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The hand appears before the first wait of a glide, so a hook on waits alone would miss
        // the starting point.
        if (watched == Hand && event->type() == QEvent::Show) {
            Points->push_back(Hand->parentWidget()->mapToGlobal(Hand->PointingAt()));
        }
        // Returning false passes the event on, so the hand still gets its own Show event.
        return false;
    }
};
} // namespace

// Runs TComputerPointer on a plain window, and at the end in a whole game, with the platform
// double standing in for clock and system pointer. Its OnWait hook serves as the sampling point:
// at each wait a test reads where the hand is, whether it shows or what was repainted. The
// double's CursorPath tells whether the system pointer was moved instead.
class TestDrawnPointer : public QObject {
    Q_OBJECT

    std::unique_ptr<TestPlatformScope> platform;
    // How the computer's pointer is shown, and the game whose pace it glides at.
    TPointerMode Mode = TPointerMode::Drawn;
    TExercise Settings;

    // A plain window at a known place with its hand, shown.
    static std::unique_ptr<PaintRecorder> ShowWindow() {
        auto window = std::make_unique<PaintRecorder>();
        // The window owns the hand as its child and deletes it; tests find it again through
        // TDrawnPointer::Of.
        new TDrawnPointer(window.get());
        window->setGeometry(200, 150, 600, 420);
        window->show();
        // QVERIFY cannot be used here because it leaves with a plain return, so failure is
        // reported as nullptr and each caller verifies the result.
        if (!QTest::qWaitForWindowExposed(window.get())) {
            return nullptr;
        }
        return window;
    }

    // The points the hand shows in one glide to the screen point `to`, in screen pixels: where it appears,
    // then where it stands at each tick.
    std::vector<QPoint> DrawnGlide(QWidget& window, QPoint to) {
        TDrawnPointer* hand = TDrawnPointer::Of(window);
        std::vector<QPoint> points;
        ShowWatcher watcher;
        watcher.Points = &points;
        watcher.Hand = hand;
        hand->installEventFilter(&watcher);
        // The hook refers to locals of this function, so it has to be removed again before
        // returning.
        platform->OnWait = [&] { points.push_back(window.mapToGlobal(hand->PointingAt())); };
        {
            // The inner scope ends the computer's move: destroying the pointer object is what
            // takes the hand away.
            TComputerPointer pointer(window, Mode, Settings.CursorStep);
            pointer.GlideTo(to.x(), to.y());
        }
        platform->OnWait = nullptr;
        hand->removeEventFilter(&watcher);
        return points;
    }

private slots:
    void init() {
        Settings = TestExercise();
        platform = std::make_unique<TestPlatformScope>();
        platform->Cursor = QPoint(5, 5);
        Mode = TPointerMode::Drawn;
    }

    void cleanup() {
        platform.reset();
        QVERIFY(NoWindowLeft());
    }

    void handFollowsTheSystemPointersPathAndPace_data() {
        QTest::addColumn<QPoint>("from"); // where the user's pointer was, in the window
        QTest::addColumn<QPoint>("to");   // in the window
        QTest::addColumn<int>("step");
        QTest::newRow("right, step 1") << QPoint(50, 200) << QPoint(450, 200) << 1;
        QTest::newRow("slanted down-left, step 1") << QPoint(500, 30) << QPoint(120, 310) << 1;
        QTest::newRow("steep up, step 3") << QPoint(300, 400) << QPoint(270, 20) << 3;
        QTest::newRow("horizontal swing, step 7") << QPoint(20, 100) << QPoint(120, 100) << 7;
        QTest::newRow("vertical stand-still, step 7") << QPoint(300, 10) << QPoint(300, 110) << 7;
        QTest::newRow("start near the target") << QPoint(300, 300) << QPoint(310, 292) << 1;
        // With the window's client area at (200, 150) and 600 by 420 in size, this target is
        // (1100, 90) on the screen, to the right of the window and above it.
        QTest::newRow("target outside the window") << QPoint(590, 5) << QPoint(900, -60) << 5;
    }

    void handFollowsTheSystemPointersPathAndPace() {
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(int, step);
        Settings.CursorStep = step;
        const std::unique_ptr<PaintRecorder> window = ShowWindow();
        QVERIFY(window);
        const QPoint target = window->mapToGlobal(to);

        // The system pointer glides first and supplies the expected path and duration, so the test
        // holds no path numbers of its own.
        Mode = TPointerMode::Real;
        platform->Cursor = window->mapToGlobal(from);
        platform->Now = 0;
        {
            TComputerPointer pointer(*window, Mode, Settings.CursorStep);
            pointer.GlideTo(target.x(), target.y());
        }
        const uint32_t realTicks = platform->TickCount();
        const std::vector<QPoint> realPath = platform->CursorPath;
        QVERIFY(!TDrawnPointer::Of(*window)->isVisible());

        Mode = TPointerMode::Drawn;
        platform->CursorPath.clear();
        // The system pointer is parked away from the start, so the drawn path can match only if it
        // begins at the mouse position sent to the window below.
        platform->Cursor = QPoint(5, 5);
        QTest::mouseMove(window->windowHandle(), from);
        // The clock starts from zero for both glides, which makes the tick counts comparable as
        // durations.
        platform->Now = 0;
        const std::vector<QPoint> drawnPath = DrawnGlide(*window, target);
        QCOMPARE(platform->TickCount(), realTicks);
        QCOMPARE(drawnPath, realPath);
        QVERIFY(platform->CursorPath.empty());
        QCOMPARE(platform->Cursor, QPoint(5, 5));
    }

    void glideStartsAtTheWindowsCentreUntilTheUserPointsInIt() {
        const std::unique_ptr<PaintRecorder> window = ShowWindow();
        QVERIFY(window);
        const QPoint target = window->mapToGlobal(QPoint(10, 10));
        // No mouse move has reached this new window yet. The centre of 600 by 420 is (300, 210).
        QCOMPARE(DrawnGlide(*window, target).front(), window->mapToGlobal(QPoint(300, 210)));
        QTest::mouseMove(window->windowHandle(), QPoint(500, 400));
        QCOMPARE(DrawnGlide(*window, target).front(), window->mapToGlobal(QPoint(500, 400)));
        // The hand's own end is not the user's pointer: the next glide starts where the user left it.
        QCOMPARE(DrawnGlide(*window, target).front(), window->mapToGlobal(QPoint(500, 400)));
    }

    void onlyTheModeChosenShowsTheGlide_data() {
        QTest::addColumn<TPointerMode>("mode");
        QTest::newRow("system pointer") << TPointerMode::Real;
        QTest::newRow("drawn hand") << TPointerMode::Drawn;
    }

    void onlyTheModeChosenShowsTheGlide() {
        QFETCH(TPointerMode, mode);
        Mode = mode;
        const std::unique_ptr<PaintRecorder> window = ShowWindow();
        QVERIFY(window);
        TDrawnPointer* hand = TDrawnPointer::Of(*window);
        bool handSeen = false;
        platform->OnWait = [&] { handSeen = handSeen || hand->isVisible(); };
        {
            TComputerPointer pointer(*window, Mode, Settings.CursorStep);
            pointer.GlideTo(window->mapToGlobal(QPoint(400, 300)).x(), window->mapToGlobal(QPoint(400, 300)).y());
            // Checked inside the scope, while the pointer object still lives; after the glide the
            // hand stays up until that object is destroyed.
            QCOMPARE(hand->isVisible(), mode == TPointerMode::Drawn);
        }
        QCOMPARE(handSeen, mode == TPointerMode::Drawn);
        QCOMPARE(platform->CursorPath.empty(), mode == TPointerMode::Drawn);
        // The system pointer's shape turns into the hand only while the system pointer glides.
        QCOMPARE(platform->ShapeHistory.empty(), mode == TPointerMode::Drawn);
        QCOMPARE(platform->Shape, Qt::ArrowCursor);
        // The move is over: the hand is gone.
        QVERIFY(!hand->isVisible());
    }

    void handTakesNoClick() {
        const std::unique_ptr<PaintRecorder> window = ShowWindow();
        QVERIFY(window);
        auto* button = new QPushButton(QStringLiteral("darunter"), window.get());
        button->setGeometry(250, 180, 100, 60);
        button->show();
        TDrawnPointer* hand = TDrawnPointer::Of(*window);
        hand->PointAt(QPoint(300, 210));
        QVERIFY(hand->isVisible());
        QSignalSpy clicked(button, &QPushButton::clicked);
        // Right on the hand's fingertip and in the middle of its palm.
        for (const QPoint at : {hand->PointingAt(), hand->geometry().center()}) {
            QVERIFY(hand->geometry().contains(at));
            QCOMPARE(window->childAt(at), button);
            // The click goes to the window's handle, so Qt itself must find the widget beneath the
            // point. Clicking the button directly would bypass the hand and prove nothing.
            QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
        }
        QCOMPARE(clicked.count(), 2);
        hand->hide();
    }

    void onlyTheHandsOldAndNewPlacesAreRepainted() {
        const std::unique_ptr<PaintRecorder> window = ShowWindow();
        QVERIFY(window);
        TDrawnPointer* hand = TDrawnPointer::Of(*window);
        // Paints still pending from showing the window are handled first and then discarded, or
        // they would count as repaints beyond the hand.
        QCoreApplication::processEvents();
        window->Painted = QRegion();
        const QPoint from(40, 40);
        // The hot spot is the fingertip's offset within the hand, so subtracting it from the point
        // shown gives the widget's top left corner.
        QRect before(from - TDrawnPointer::HotSpot(), hand->size()); // where it appears
        QStringList failures;
        int repaints = 0;
        platform->OnWait = [&] {
            const QRect now = hand->geometry();
            // What remains after removing the hand's previous and present rectangles should never
            // have been painted.
            const QRegion beyond = window->Painted.subtracted(QRegion(before).united(now));
            if (!beyond.isEmpty()) {
                const QRect r = beyond.boundingRect();
                failures << QStringLiteral("repainted %1x%2+%3+%4 beyond the hand's places")
                                .arg(r.width())
                                .arg(r.height())
                                .arg(r.x())
                                .arg(r.y());
            }
            repaints += window->Painted.isEmpty() ? 0 : 1;
            window->Painted = QRegion();
            // The present place becomes the old one for the next wait, so the permitted area moves
            // along with the hand.
            before = now;
        };
        QTest::mouseMove(window->windowHandle(), from);
        {
            TComputerPointer pointer(*window, Mode, Settings.CursorStep);
            pointer.GlideTo(window->mapToGlobal(QPoint(400, 300)).x(), window->mapToGlobal(QPoint(400, 300)).y());
        }
        platform->OnWait = nullptr;
        QVERIFY2(failures.isEmpty(), qPrintable(failures.value(0)));
        QVERIFY(repaints > 100); // the hand was really redrawn as it moved
    }

    void computersPlayAWholeGameWithTheDrawnHand() {
        TBingoForm form;
        QWidget title;
        form.TitleWindow = &title;
        TDrawnPointer* hand = TDrawnPointer::Of(form);
        QVERIFY(hand);
        const auto fingertip = [&] { return form.mapToGlobal(hand->PointingAt()); };
        QStringList failures;
        int marks = 0;
        std::array<TBingoBoard, 2> before;
        platform->OnWait = [&] {
            if (form.PassButton->isChecked()) {
                if (!hand->isVisible() || !WidgetOnScreen(form.PassButton).contains(fingertip())) {
                    failures << QStringLiteral("pass pressed without the hand on it");
                }
            }
        };
        platform->OnProcessMessages = [&] {
            for (int b = 0; b < 2; ++b) {
                const TBingoBoard& now = b == 0 ? form.Model().Board1() : form.Model().Board2();
                for (int c = 1; c <= 5; ++c) {
                    for (int r = 1; r <= 5; ++r) {
                        // A cell that was raised at the last event pass and no longer is has just
                        // been marked, and the fingertip must still be inside it at this moment.
                        if (before[b](c, r).Raised && !now(c, r).Raised) {
                            ++marks;
                            if (!hand->isVisible() || !CellOnScreen(form, now(c, r)).contains(fingertip())) {
                                failures << QStringLiteral("cell marked without the hand on it");
                            }
                        }
                    }
                }
            }
            before = {form.Model().Board1(), form.Model().Board2()};
        };
        form.PointerMode = Mode;
        Settings.PlayerName1 = "PC";
        Settings.PlayerName2 = "PC";
        StartGame(form, 7, Settings);
        // Taken after the boards are dealt, so that the first event pass compares with this game's
        // cells and not with default ones.
        before = {form.Model().Board1(), form.Model().Board2()};
        QVERIFY(ShowAndStart(form));
        // ShowAndStart is content once the turn count changes, so the end of the game is awaited
        // separately.
        QVERIFY(QTest::qWaitFor([&] { return form.Model().GameOver(); }, 5000));
        platform->OnWait = nullptr;
        platform->OnProcessMessages = nullptr;
        QVERIFY2(failures.isEmpty(), qPrintable(failures.value(0)));
        // A winning line has five cells, so a game that ended by one made at least that many
        // marks.
        QVERIFY(marks >= 5);
        QVERIFY(platform->CursorPath.empty());
        QCOMPARE(platform->Cursor, QPoint(5, 5));
        QVERIFY(!hand->isVisible());
        // The size is compared first because front() must not be called on an empty container; a
        // failed comparison leaves the test before that.
        QCOMPARE(platform->Boxes.size(), size_t(1));
        QCOMPARE(platform->Boxes.front().caption, QStringLiteral("Schade!"));
        form.close();
        QTest::qWait(0);
    }
};

QTEST_MAIN(TestDrawnPointer)
#include "tst_drawnpointer.moc"
