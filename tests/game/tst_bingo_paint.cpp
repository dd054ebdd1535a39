// The picture of a game, grabbed from the window: cells with their frames, discs in the boards' colours,
// the embossed names with the mover's highlighted, the blue clock disc and the wedge the ticks paint away.

#include "tst_bingo_support.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QSignalBlocker>
#include <QTimer>
#include <cmath>
#include <memory>

class TestBingoPaint : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestPlatformScope> platform;
    std::unique_ptr<TBingoForm> form;
    TExercise Settings;
    QImage shot;

    void Grab(const char* name) {
        shot = form->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QString folder = qEnvironmentVariable("TAFOLO_ARTIFACTS");
        if (!folder.isEmpty()) {
            QDir().mkpath(folder);
            shot.save(folder + QStringLiteral("/bingo-%1.png").arg(QLatin1String(name)));
        }
    }

    QRgb At(QPoint p) const { return shot.pixel(p) & 0xFFFFFF; }
    QRgb At(int x, int y) const { return At(QPoint(x, y)); }
    QPoint OnForm(const TFieldButton& cell, int dx, int dy) const {
        return form->PaintBox1->pos() + QPoint(cell.X + dx, cell.Y + dy);
    }

    // How many pixels of the colour lie in the band of the names above one board.
    int NamePixels(bool leftBoard, TColor colour) const {
        int count = 0;
        const int from = leftBoard ? 0 : shot.width() / 2;
        for (int y = 0; y < 40; ++y) {
            for (int x = from; x < from + shot.width() / 2; ++x) {
                count += At(x, y) == colour ? 1 : 0;
            }
        }
        return count;
    }

    // A point of the clock disc at the given clock angle (0 at 12 o'clock, clockwise) and radius.
    static QPoint ClockPoint(double degrees, double radius) {
        const double t = degrees / 180.0 * M_PI;
        return QPoint(303 + static_cast<int>(std::lround(radius * std::sin(t))),
                      350 - static_cast<int>(std::lround(radius * std::cos(t))));
    }

    // Pixels of the clock's box, blue or not as asked, whose centres lie at least 2 degrees inside the sector
    // from `from` to `to` degrees (clockwise from 12 o'clock), between 8 pixels and `radius` from the disc's
    // centre (nearer the centre the rays' own pixels lie off their angle).
    int PixelsInSector(double from, double to, double radius, bool blue) const {
        int count = 0;
        for (int y = 318; y <= 382; ++y) {
            for (int x = 271; x <= 335; ++x) {
                const double dx = x + 0.5 - 303;
                const double dy = y + 0.5 - 350;
                double degrees = std::atan2(dx, -dy) * 180.0 / M_PI;
                if (degrees < 0) {
                    degrees += 360;
                }
                if (degrees > from + 2 && degrees < to - 2 && std::hypot(dx, dy) >= 8 && std::hypot(dx, dy) <= radius) {
                    count += (At(x, y) == clBlue) == blue ? 1 : 0;
                }
            }
        }
        return count;
    }

private slots:
    void init() {
        Settings = TestExercise();
        platform = std::make_unique<TestPlatformScope>();
        form = std::make_unique<TBingoForm>();
        StartGame(*form, 5, Settings);
        QVERIFY(ShowAndStart(*form));
        form->Timer1->stop();
    }

    void cleanup() {
        form->close();
        QTest::qWait(0);
        form.reset();
        platform.reset();
        QVERIFY(NoWindowLeft());
    }

    void cellsShowFramesDiscsAndTexts() {
        const TFieldButton& yellow = form->Model().Board1()(1, 1);
        TBingoModelTesting::Mark(form->Model(), TCell{1, 1, 1});
        const TFieldButton& lime = form->Model().Board2()(3, 3);
        TBingoModelTesting::Mark(form->Model(), TCell{2, 3, 3});
        form->FormPaint();
        Grab("cells");
        QCOMPARE(At(OnForm(yellow, 23, 23)), QRgb(clYellow));
        QCOMPARE(At(OnForm(lime, 23, 23)), QRgb(clLime));
        // Sunken: grey at the outer top and left.
        QCOMPARE(At(OnForm(yellow, 0, 10)), QRgb(clGray));
        QCOMPARE(At(OnForm(yellow, 10, 0)), QRgb(clGray));
        // Raised: white at the top and left, the dark shadow at the bottom and right.
        const TFieldButton& free = form->Model().Board1()(2, 2);
        QCOMPARE(At(OnForm(free, 10, 0)), QRgb(clWhite));
        QCOMPARE(At(OnForm(free, 0, 10)), QRgb(clWhite));
        QCOMPARE(At(OnForm(free, 10, 47)), QRgb(cl3DDkShadow));
        QCOMPARE(At(OnForm(free, 47, 10)), QRgb(cl3DDkShadow));
        // A free cell shows its answer in black; a disc-only cell shows no text.
        bool black = false;
        for (int dy = 8; dy < 40 && !black; ++dy) {
            for (int dx = 5; dx < 42 && !black; ++dx) {
                black = At(OnForm(free, dx, dy)) == 0;
            }
        }
        QVERIFY(black);
        // The gap between two cells is the window's face.
        QCOMPARE(At(OnForm(free, 50, 20)), QRgb(clBtnFace));
    }

    // Every paint draws the window afresh: ten paints look exactly like one, the antialiased cell texts
    // included, which would grow bolder if they were drawn over themselves.
    void tenPaintsLookLikeOne() {
        const QSignalBlocker realTicks(form->Timer1);
        TBingoModelTesting::Mark(form->Model(), TCell{1, 2, 2});
        form->FormPaint();
        Grab("painted-once");
        const QImage once = shot;
        for (int paint = 0; paint < 10; ++paint) {
            form->FormPaint();
            form->repaint();
        }
        Grab("painted-ten-times");
        QCOMPARE(shot, once);
    }

    void namesAreEmbossedWithTheMoverHighlighted() {
        SetMover(*form, true);
        form->FormPaint();
        Grab("names-player1");
        QVERIFY(NamePixels(true, clYellow) > 10);
        QVERIFY(NamePixels(true, clWhite) > 5);
        QVERIFY(NamePixels(true, clGrayText) > 5);
        QCOMPARE(NamePixels(false, clYellow), 0);
        QCOMPARE(NamePixels(false, clLime), 0);
        QVERIFY(NamePixels(false, clInactiveCaptionText) > 10);

        // The next mover's name is highlighted, and the old highlight is covered.
        SetMover(*form, false);
        form->DrawPlayerNames();
        Grab("names-player2");
        QCOMPARE(NamePixels(true, clYellow), 0);
        QVERIFY(NamePixels(false, clLime) > 10);
    }

    void finishedGameRepaintsWithTheWinnerHighlighted() {
        for (int r = 1; r <= 5; ++r) {
            TBingoModelTesting::Mark(form->Model(), TCell{2, 2, r});
        }
        SetMover(*form, false);
        TBingoModelTesting::SetGameOver(form->Model(), true);
        form->FormPaint();
        Grab("finished");
        for (int r = 1; r <= 5; ++r) {
            QCOMPARE(At(OnForm(form->Model().Board2()(2, r), 23, 23)), QRgb(clLime));
        }
        QVERIFY(NamePixels(false, clLime) > 10);
        QCOMPARE(NamePixels(true, clYellow), 0);
        TBingoModelTesting::SetGameOver(form->Model(), false);
    }

    void clockWedgeShrinksClockwiseFromTwelve() {
        QCOMPARE(form->Model().Exercise().ThinkTime, 30);
        const QSignalBlocker realTicks(form->Timer1); // the test gives the ticks
        form->FormActivate();
        form->Timer1->stop();
        QCOMPARE(double(form->Model().ClockStep()), 1.2);
        form->ResetClock();
        form->Timer1->stop();
        Grab("clock-full");
        for (int degrees = 0; degrees < 360; degrees += 30) {
            QCOMPARE(At(ClockPoint(degrees, 20)), QRgb(clBlue));
        }
        QCOMPARE(At(303, 318), QRgb(clBtnFace));

        // A thin sliver at the start of the turn.
        form->Timer1Timer();
        Grab("clock-sliver");
        QCOMPARE(At(ClockPoint(10, 20)), QRgb(clBlue));
        QCOMPARE(At(ClockPoint(350, 20)), QRgb(clBlue));

        // A quarter of the time: the wedge from 12 to 3 o'clock is gone.
        for (int tick = 1; tick < 75; ++tick) {
            form->Timer1Timer();
        }
        Grab("clock-quarter");
        QCOMPARE(At(ClockPoint(45, 20)), QRgb(clBtnFace));
        QCOMPARE(At(ClockPoint(135, 20)), QRgb(clBlue));
        QCOMPARE(At(ClockPoint(225, 20)), QRgb(clBlue));
        QCOMPARE(At(ClockPoint(315, 20)), QRgb(clBlue));

        for (int tick = 0; tick < 150; ++tick) {
            form->Timer1Timer();
        }
        Grab("clock-three-quarters");
        QCOMPARE(At(ClockPoint(45, 20)), QRgb(clBtnFace));
        QCOMPARE(At(ClockPoint(135, 20)), QRgb(clBtnFace));
        QCOMPARE(At(ClockPoint(225, 20)), QRgb(clBtnFace));
        QCOMPARE(At(ClockPoint(315, 20)), QRgb(clBlue));
        // The passed time is gone to the last pixel of the rim; the rest of the disc stays whole.
        QCOMPARE(PixelsInSector(0, 270, 40, true), 0);
        QCOMPARE(PixelsInSector(270, 355, 28, false), 0);
    }
};

QTEST_MAIN(TestBingoPaint)
#include "tst_bingo_paint.moc"
