// A cell is drawn pixel by pixel onto its paint box: a raised or sunken frame whose end points stay
// unpainted, an untouched inside, and text, a disc, or both by style. Hits count strictly inside.
#include "game/MyButtons.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QtTest>

namespace {
constexpr QRgb Background = 0xFFFF00FF; // a colour no cell uses, to tell untouched pixels
// X and Y differ so that a mix-up of the two axes shows; the cell itself is square.
constexpr int X = 10;
constexpr int Y = 20;
constexpr int W = 46;
constexpr int H = 46;

QImage Canvas() {
    // This format has no transparency, so pixel() returns full alpha and colours can be compared
    // exactly. The size leaves room around the cell for a text wider than it.
    QImage image(120, 90, QImage::Format_RGB32);
    image.fill(Background);
    return image;
}

void Draw(QImage& image, const TFieldButton& button) {
    // The painter ends when the function returns, so the image is complete before a test reads its
    // pixels.
    QPainter painter(&image);
    DrawFieldButton(button, painter);
}

TFieldButton Cell(int style, bool raised, TColor color, const char* text) {
    TFieldButton button;
    InitFieldButton(button, X, Y, W, H, style, raised, color);
    // InitFieldButton takes no text, so it is set afterwards.
    button.AnswerText = text;
    return button;
}

QRgb Opaque(TColor color) {
    // The cell colours come without alpha, while image.pixel() returns 0xFF in the top byte.
    return 0xFF000000U | color;
}

// Pixels of `image` inside `area` that have exactly this colour.
int Count(const QImage& image, const QRect& area, QRgb colour) {
    int n = 0;
    // QRect's bottom() and right() are the last row and column inside, hence <= in both loops.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            n += image.pixel(x, y) == colour ? 1 : 0;
        }
    }
    return n;
}

// Pixels dark enough to be ink of the black text (text is drawn smoothly, so its edges blend).
int Ink(const QImage& image, const QRect& area) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            // Background magenta has a grey value of 127 and pure red 87, so neither counts as
            // ink. Pure blue has 39 and would, so a blue disc cannot be used together with this
            // count.
            n += qGray(image.pixel(x, y)) < 60 ? 1 : 0;
        }
    }
    return n;
}

// Covers 12..55 by 22..65, as the inner ring runs from (11, 21) to (56, 66).
const QRect Inside(X + 2, Y + 2, W - 2, H - 2); // within the two frame rings
} // namespace

class TestMyButtons : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { QVERIFY2(QApplication::topLevelWidgets().isEmpty(), "a window leaked"); }
    void framePixels_data();
    void framePixels();
    void frameLeavesTheInsideUntouched();
    void styleChoosesTextDiscOrBoth_data();
    void styleChoosesTextDiscOrBoth();
    void discIsInsetThreeLeftAndTopTwoRightAndBottom();
    void textSitsCentredOnAnOpaqueBoxFromStyleFour();
    void styleOneOverADiscLeavesTheDisc();
    void hitIsStrictlyInside_data();
    void hitIsStrictlyInside();
};

// The outer ring runs from (10, 20) to (57, 67) and the inner one from (11, 21) to (56, 66). Both
// ends of the painted lines are sampled, since that is where an error of one pixel would show.
void TestMyButtons::framePixels_data() {
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<QRgb>("raised");
    QTest::addColumn<QRgb>("sunken");
    const QRgb none = Background;
    QTest::newRow("top-left corner") << QPoint(X, Y) << Opaque(clWhite) << Opaque(clGray);
    QTest::newRow("outer top") << QPoint(X + 20, Y) << Opaque(clWhite) << Opaque(clGray);
    QTest::newRow("outer top, last painted") << QPoint(X + W, Y) << Opaque(clWhite) << Opaque(clGray);
    QTest::newRow("outer left") << QPoint(X, Y + 20) << Opaque(clWhite) << Opaque(clGray);
    QTest::newRow("outer left, last painted") << QPoint(X, Y + H) << Opaque(clWhite) << Opaque(clGray);
    // The sunken frame's inner line has the face colour, which is still paint: it must differ from
    // the untouched background.
    QTest::newRow("inner top-left corner") << QPoint(X + 1, Y + 1) << Opaque(cl3DLight) << Opaque(clBtnFace);
    QTest::newRow("inner top") << QPoint(X + 20, Y + 1) << Opaque(cl3DLight) << Opaque(clBtnFace);
    QTest::newRow("inner left") << QPoint(X + 1, Y + 20) << Opaque(cl3DLight) << Opaque(clBtnFace);
    QTest::newRow("inner bottom-right corner") << QPoint(X + W, Y + H) << Opaque(clGray) << Opaque(clWhite);
    QTest::newRow("inner bottom") << QPoint(X + 20, Y + H) << Opaque(clGray) << Opaque(clWhite);
    QTest::newRow("inner right") << QPoint(X + W, Y + 20) << Opaque(clGray) << Opaque(clWhite);
    QTest::newRow("outer bottom-right corner")
        << QPoint(X + W + 1, Y + H + 1) << Opaque(cl3DDkShadow) << Opaque(clBtnFace);
    QTest::newRow("outer bottom") << QPoint(X + 1, Y + H + 1) << Opaque(cl3DDkShadow) << Opaque(clBtnFace);
    QTest::newRow("outer right") << QPoint(X + W + 1, Y + 1) << Opaque(cl3DDkShadow) << Opaque(clBtnFace);
    // At (57, 20) the top line and the right line meet, and neither paints its end point, so the
    // pixel stays free; the other three open corners come about the same way.
    QTest::newRow("outer top-right end point") << QPoint(X + W + 1, Y) << none << none;
    QTest::newRow("outer bottom-left end point") << QPoint(X, Y + H + 1) << none << none;
    QTest::newRow("inner top-right end point") << QPoint(X + W, Y + 1) << none << none;
    QTest::newRow("inner bottom-left end point") << QPoint(X + 1, Y + H) << none << none;
    QTest::newRow("left of the frame") << QPoint(X - 1, Y + 20) << none << none;
    QTest::newRow("below the frame") << QPoint(X + 20, Y + H + 2) << none << none;
}

void TestMyButtons::framePixels() {
    QFETCH(QPoint, pixel);
    QFETCH(QRgb, raised);
    QFETCH(QRgb, sunken);
    for (const bool up : {true, false}) {
        QImage image = Canvas();
        // Style 1 with an empty text leaves the frame as the sole thing drawn.
        Draw(image, Cell(1, up, clRed, ""));
        // Compared as hexadecimal text, so that a failure prints readable colours instead of large
        // decimal numbers.
        QCOMPARE(QString::number(image.pixel(pixel), 16), QString::number(up ? raised : sunken, 16));
    }
}

void TestMyButtons::frameLeavesTheInsideUntouched() {
    for (const bool up : {true, false}) {
        QImage image = Canvas();
        Draw(image, Cell(1, up, clRed, ""));
        QCOMPARE(Count(image, Inside, Background), Inside.width() * Inside.height());
        // The frame is two rings of pixels from (X, Y) to (X + W + 1, Y + H + 1), four of them left out.
        const int frame = 2 * (W + 2) + 2 * H + 2 * W + 2 * (H - 2) - 4;
        // With W = H = 46 the frame has 364 pixels. Of the 48 * 48 = 2304 in the whole area 1940
        // stay free: the 44 * 44 = 1936 inside and the four open corners.
        QCOMPARE(Count(image, QRect(X, Y, W + 2, H + 2), Background), (W + 2) * (H + 2) - frame);
    }
}

// The style works by ranges: up to 1 text, 2 and 3 the disc, from 4 on both. The rows -1 and 9
// show that values beyond the usual ones fall into the nearest range.
void TestMyButtons::styleChoosesTextDiscOrBoth_data() {
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("disc");
    QTest::addColumn<bool>("text");
    QTest::newRow("negative: text only") << -1 << false << true;
    QTest::newRow("0: text only") << 0 << false << true;
    QTest::newRow("1: text only") << 1 << false << true;
    QTest::newRow("2: disc only") << 2 << true << false;
    QTest::newRow("3: disc only") << 3 << true << false;
    QTest::newRow("4: disc and text") << 4 << true << true;
    QTest::newRow("9: disc and text") << 9 << true << true;
}

void TestMyButtons::styleChoosesTextDiscOrBoth() {
    QFETCH(int, style);
    QFETCH(bool, disc);
    QFETCH(bool, text);
    QImage image = Canvas();
    Draw(image, Cell(style, true, clLime, "42"));
    // (16, 43) lies in the disc close to its left rim, away from the centred digits, so the text
    // cannot hide the disc's colour.
    QCOMPARE(image.pixel(X + 6, Y + H / 2) == Opaque(clLime), disc);
    QCOMPARE(Ink(image, Inside) > 20, text);
    if (!disc) {
        // Without a disc the cell's colour must not appear at all, not even as a box behind the
        // text.
        QCOMPARE(Count(image, Inside, Opaque(clLime)), 0);
    }
}

void TestMyButtons::discIsInsetThreeLeftAndTopTwoRightAndBottom() {
    QImage image = Canvas();
    Draw(image, Cell(2, false, clBlue, ""));
    const QRgb blue = Opaque(clBlue);
    // The disc covers x + 3 .. x + w - 3 and y + 3 .. y + h - 3, in one colour, with nothing else drawn.
    QCOMPARE(image.pixel(X + 3, Y + H / 2), blue);
    // The disc spans 13..53 across and 23..63 down. On the left 10, 11 and 12 stay clear of it, on
    // the right just 54 and 55 before x + w = 56, so it sits slightly off centre.
    QCOMPARE(image.pixel(X + 2, Y + H / 2), Background);
    QCOMPARE(image.pixel(X + W - 3, Y + H / 2), blue);
    QCOMPARE(image.pixel(X + W - 2, Y + H / 2), Background);
    QCOMPARE(image.pixel(X + W / 2, Y + 3), blue);
    QCOMPARE(image.pixel(X + W / 2, Y + 2), Background);
    QCOMPARE(image.pixel(X + W / 2, Y + H - 3), blue);
    QCOMPARE(image.pixel(X + W / 2, Y + H - 2), Background);
    QCOMPARE(image.pixel(X + 4, Y + 4), Background); // round, not square
    // Disc and background together fill the inside completely, which rules out an outline and
    // blended edge pixels.
    QCOMPARE(Count(image, Inside, blue) + Count(image, Inside, Background), Inside.width() * Inside.height());
}

void TestMyButtons::textSitsCentredOnAnOpaqueBoxFromStyleFour() {
    // A text wider than the disc shows its box beside the disc.
    const char* text = "12345";
    // The font is measured against an image like the one drawn on, because the pixel size of 14
    // points depends on the device's resolution.
    QImage reference = Canvas();
    QPainter measure(&reference);
    QFont font = measure.font();
    font.setPointSize(14);
    const QFontMetrics metrics(font, &reference);
    measure.end();
    const int tw = metrics.horizontalAdvance(QString(text));
    const int th = metrics.height();
    // The halves are integer divisions, as the drawing must do them too: a text 51 wide starts at
    // 10 + 23 - 25 = 8.
    const QRect box(X + W / 2 - tw / 2, Y + H / 2 - th / 2, tw, th);
    // The disc begins at x = 13, so the text must be at least 42 wide for its box to stick out;
    // otherwise the corner pixels checked below would prove nothing about the box.
    QVERIFY2(box.left() < X + 3, "the test needs a text wider than the disc");
    // Pixels one step outside the box are read below and have to exist in the image.
    QVERIFY(reference.rect().contains(box.adjusted(-1, -1, 1, 1)));

    QImage opaque = Canvas();
    Draw(opaque, Cell(4, true, clYellow, text));
    const QRgb yellow = Opaque(clYellow);
    // The box corners lie outside the round disc, so yellow there can come from the text's
    // background alone; the three pixels just beyond it fix its exact extent.
    QCOMPARE(opaque.pixel(box.topLeft()), yellow);
    QCOMPARE(opaque.pixel(box.bottomLeft()), yellow);
    QCOMPARE(opaque.pixel(box.left() - 1, box.top()), Background);
    QCOMPARE(opaque.pixel(box.left(), box.top() - 1), Background);
    QCOMPARE(opaque.pixel(box.right() + 1, box.bottom() + 1), Background);
    QVERIFY(Ink(opaque, box) > 20);

    QImage clear = Canvas();
    Draw(clear, Cell(1, true, clYellow, text));
    QCOMPARE(clear.pixel(box.topLeft()), Background);
    // Style 1 draws the glyphs without a box, so the cell's colour is unused even though it was
    // given.
    QCOMPARE(Count(clear, box, yellow), 0);
    // The same text in the same place, with or without the box (its solid black core, as the smoothed
    // edges blend with what lies beneath).
    QVERIFY(Count(clear, box, 0xFF000000) > 10);
    QCOMPARE(Count(clear, box, 0xFF000000), Count(opaque, box, 0xFF000000));
}

void TestMyButtons::styleOneOverADiscLeavesTheDisc() {
    QImage image = Canvas();
    Draw(image, Cell(2, true, clRed, "5"));
    // Drawn onto the same image as the disc, as when a cell changes its style in place: text and
    // frame are painted over what is there, and nothing is erased first.
    Draw(image, Cell(1, false, clRed, "5"));
    QCOMPARE(image.pixel(X + 6, Y + H / 2), Opaque(clRed));
    QCOMPARE(image.pixel(X, Y), Opaque(clGray)); // the frame is redrawn sunken
    QVERIFY(Ink(image, Inside) > 20);
    // Painting the disc over in the face colour is how a caller removes it.
    Draw(image, Cell(2, true, clBtnFace, "5"));
    // An exact count of 0 is possible because the covering disc has the same pixels as the red one
    // and neither has blended edges.
    QCOMPARE(Count(image, Inside, Opaque(clRed)), 0);
}

// A hit needs 10 < x < 56 and 20 < y < 66, so 11..55 by 21..65 counts.
void TestMyButtons::hitIsStrictlyInside_data() {
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<bool>("hit");
    QTest::newRow("left edge") << QPoint(10, 30) << false;
    QTest::newRow("x + width") << QPoint(56, 30) << false;
    QTest::newRow("top edge") << QPoint(30, 20) << false;
    QTest::newRow("y + height") << QPoint(30, 66) << false;
    QTest::newRow("first inside") << QPoint(11, 21) << true;
    QTest::newRow("last inside") << QPoint(55, 65) << true;
    // The frame is painted out to (57, 67), beyond the area that takes hits, so a click on its
    // outermost right or bottom line misses.
    QTest::newRow("on the outer frame") << QPoint(57, 67) << false;
    QTest::newRow("far away") << QPoint(-1000, 5000) << false;
}

void TestMyButtons::hitIsStrictlyInside() {
    QFETCH(QPoint, point);
    QFETCH(bool, hit);
    TFieldButton button;
    InitFieldButton(button, 10, 20, 46, 46, 1, true, clBtnFace);
    QCOMPARE(FieldButtonHit(button, point.x(), point.y()), hit);
}

// The full application is needed here, as the tests measure and draw text and look for leaked
// widgets.
QTEST_MAIN(TestMyButtons)
#include "tst_mybuttons.moc"
