// Makes the title picture (400 x 300 JPEG), the 16 x 16 program icon of the title window, and the icons for
// the desktop's menus (PNGs of 32 to 256 pixels and a scalable SVG): a red block letter T, like the letters
// of the title picture, on a patch of the same sky.
//
//   cmake --build build --target make_title_image
//   QT_QPA_PLATFORM=offscreen build/resources/make_title_image resources
//
// Everything is drawn from fixed numbers, so the same files come out every time.

#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <QTextStream>
#include <QTransform>

#include <array>
#include <vector>

namespace {

// Paints the whole area opaquely and so has to run before anything else: the RGB32 image in
// titlePicture starts with undefined pixels. The gradient runs straight down the left edge, so a
// colour depends on the height alone.
void drawSky(QPainter& p, const QRectF& area) {
    QLinearGradient sky(area.topLeft(), area.bottomLeft());
    sky.setColorAt(0.0, QColor(20, 70, 170));
    sky.setColorAt(0.55, QColor(60, 130, 220));
    sky.setColorAt(1.0, QColor(150, 200, 245));
    p.fillRect(area, sky);
}

// A cloud is a few overlapping puffs: a soft white body with a faint grey underside.
void drawCloud(QPainter& p, QPointF at, qreal scale) {
    // Offset from the cloud's centre and radius, in pixels at scale 1; a negative dy lies higher.
    struct Puff {
        qreal dx, dy, r;
    };
    static constexpr std::array<Puff, 7> puffs{
        {{-38, 4, 20}, {-18, -8, 26}, {8, -14, 30}, {34, -4, 24}, {52, 6, 17}, {-4, 8, 24}, {24, 10, 22}}};
    p.setPen(Qt::NoPen);
    // All undersides are drawn before the first body, so no puff's grey lands on a neighbour's
    // white. Each sits 4 * scale lower than its body and shows only below it.
    for (const auto& puff : puffs) {
        const QPointF c = at + QPointF(puff.dx, puff.dy + 4) * scale;
        QRadialGradient shade(c, puff.r * scale);
        shade.setColorAt(0.0, QColor(200, 210, 225, 140));
        shade.setColorAt(1.0, QColor(200, 210, 225, 0));
        p.setBrush(shade);
        p.drawEllipse(c, puff.r * scale * 1.05, puff.r * scale);
    }
    for (const auto& puff : puffs) {
        const QPointF c = at + QPointF(puff.dx, puff.dy) * scale;
        // The gradient's centre lies 0.3 radii above the puff's. The top edge is then 0.7 / 1.1 =
        // 0.64 along the gradient and still nearly opaque, while the white has faded out 0.8 radii
        // below the puff's centre, which lets the grey through.
        QRadialGradient body(c - QPointF(0, puff.r * scale * 0.3), puff.r * scale * 1.1);
        body.setColorAt(0.0, QColor(255, 255, 255, 255));
        body.setColorAt(0.75, QColor(250, 252, 255, 235));
        body.setColorAt(1.0, QColor(235, 242, 252, 0));
        p.setBrush(body);
        p.drawEllipse(c, puff.r * scale * 1.1, puff.r * scale);
    }
}

// One line of capitals as a solid block: a dark red extrusion towards the lower right, a shadow on the sky,
// then the front face with a light-to-dark red gradient and a thin bright rim.
void drawBlockLetters(QPainter& p, const QString& text, const QFont& font, qreal centreX, qreal baseline) {
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF bounds = path.boundingRect();
    // The text was added with its baseline at 0, so the vertical shift is the baseline itself.
    // Sideways the drawn outline is centred, not the font's advance width.
    path.translate(centreX - bounds.center().x(), baseline);

    constexpr int depth = 12;
    p.setPen(Qt::NoPen);

    // The shadow goes down first and is shifted by 18 and 20 pixels, so it sticks out 6 and 8
    // beyond the deepest copy.
    QColor shadow(0, 20, 60, 60);
    p.setBrush(shadow);
    p.drawPath(path.translated(depth + 6, depth + 8));

    // From back to front, one pixel apart, so each nearer copy covers the one behind and leaves a
    // thin strip of it as the side. The red rises from 70 at i = 12 to 136 at i = 1.
    for (int i = depth; i >= 1; --i) {
        const int shade = 70 + (depth - i) * 6;
        p.setBrush(QColor(shade, 0, 0));
        p.drawPath(path.translated(i, i));
    }
    // The rim of the deepest copy waits until the copies are done, since they would paint over
    // parts of it; the front face then hides what falls beneath it.
    p.setPen(QPen(QColor(60, 0, 0), 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path.translated(depth, depth));

    // Taken after the move, so the gradient spans exactly this line of letters wherever its
    // baseline is.
    const QRectF face = path.boundingRect();
    QLinearGradient red(face.topLeft(), face.bottomLeft());
    red.setColorAt(0.0, QColor(255, 110, 90));
    red.setColorAt(0.35, QColor(240, 30, 20));
    red.setColorAt(1.0, QColor(170, 0, 0));
    p.setPen(QPen(QColor(255, 200, 190), 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(red);
    p.drawPath(path);
}

// Layers the picture from back to front: sky, clouds, letters. The letters are centred on 192
// instead of 200 because the shadow adds 18 pixels on the right only: letters and shadow together
// have their middle at 192 + 9 = 201.
QImage titlePicture() {
    QImage image(400, 300, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    drawSky(p, image.rect());
    drawCloud(p, {70, 42}, 0.9);
    drawCloud(p, {320, 30}, 0.7);
    drawCloud(p, {330, 170}, 1.0);
    drawCloud(p, {60, 250}, 1.1);
    drawCloud(p, {230, 272}, 0.8);
    drawCloud(p, {190, 150}, 0.55);

    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    // A size in pixels keeps the letters independent of the screen's resolution, which a size in
    // points would not.
    font.setPixelSize(122);
    drawBlockLetters(p, QStringLiteral("TAF"), font, 192, 128);
    drawBlockLetters(p, QStringLiteral("OLO"), font, 192, 258);
    return image;
}

// A red T on a small patch of sky, readable at 16 x 16.
QImage icon() {
    QImage image(16, 16, QImage::Format_ARGB32);
    // A new image holds undefined pixels; clearing them keeps the corners outside the rounded
    // patch see-through.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 16);
    sky.setColorAt(0.0, QColor(30, 90, 190));
    sky.setColorAt(1.0, QColor(120, 180, 240));
    p.setPen(QPen(QColor(10, 40, 110), 1.0));
    p.setBrush(sky);
    // The half-pixel offset puts the 1-pixel pen exactly on the outermost pixels, 0 and 15; on
    // whole coordinates it would smear over two.
    p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
    // The letter's rectangles lie on whole pixels and have to stay hard-edged at this size.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(110, 0, 0));
    // The dark T is the red one moved by one pixel right and down, so after the red is painted a
    // one-pixel edge remains on those sides.
    p.drawRect(4, 4, 10, 3);
    p.drawRect(8, 4, 3, 10);
    p.setBrush(QColor(235, 20, 10));
    p.drawRect(3, 3, 10, 3);
    p.drawRect(7, 3, 3, 10);
    return image;
}

// The large icon is drawn once through this interface, into a picture of any size and into SVG text, so the
// PNGs and the scalable icon cannot drift apart. Coordinates are on a 256 x 256 grid.
struct TStop {
    // Position along the gradient, from 0 at y0 to 1 at y1.
    qreal at;
    QColor color;
};

// Later shapes cover earlier ones, so the order of calls is part of the drawing, and an
// implementation has to keep it.
class TIconCanvas {
public:
    virtual ~TIconCanvas() = default;
    // A shape filled with a vertical gradient from y0 to y1, outlined with the pen when its width is above 0.
    virtual void Shape(const QPainterPath& path, qreal y0, qreal y1, const std::vector<TStop>& stops, QColor pen,
                       qreal penWidth) = 0;
    // A flat fill is passed on as two equal stops, the pattern by which TSvgCanvas knows to write
    // a plain colour instead of a gradient.
    void Shape(const QPainterPath& path, QColor fill) { Shape(path, 0, 1, {{0, fill}, {1, fill}}, Qt::black, 0); }
};

// Holds the painter by reference, so the painter must outlive the canvas. The override alone would
// hide the two-argument Shape of the base, hence the using declaration here and in TSvgCanvas.
class TPainterCanvas : public TIconCanvas {
public:
    explicit TPainterCanvas(QPainter& painter) : Painter(painter) {}
    using TIconCanvas::Shape;
    void Shape(const QPainterPath& path, qreal y0, qreal y1, const std::vector<TStop>& stops, QColor pen,
               qreal penWidth) override {
        QLinearGradient gradient(0, y0, 0, y1);
        for (const auto& stop : stops) {
            gradient.setColorAt(stop.at, stop.color);
        }
        Painter.setBrush(gradient);
        // A QPen of width 0 still draws a line one pixel wide, so no outline needs Qt::NoPen.
        Painter.setPen(penWidth > 0 ? QPen(pen, penWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin)
                                    : QPen(Qt::NoPen));
        Painter.drawPath(path);
    }

private:
    QPainter& Painter;
};

// Collects gradients and shapes in two separate texts, because a gradient is found out only while
// its shape is written but belongs in the defs block ahead of all shapes. Text joins the two.
class TSvgCanvas : public TIconCanvas {
public:
    using TIconCanvas::Shape;
    void Shape(const QPainterPath& path, qreal y0, qreal y1, const std::vector<TStop>& stops, QColor pen,
               qreal penWidth) override {
        QString fill;
        QString fillOpacity;
        // Needs at least one stop, as front and back are read unchecked.
        if (stops.front().color == stops.back().color && stops.size() == 2) {
            fill = Colour(stops.front().color);
            fillOpacity = Opacity("fill-opacity", stops.front().color);
        } else {
            // Numbered per canvas, so ids are unique within one document. The large icon uses g1
            // for the patch, g2 and g3 for the clouds and g4 for the face; its flat slices take
            // none.
            const QString id = QStringLiteral("g%1").arg(++Gradients);
            // With userSpaceOnUse, y1 and y2 are grid coordinates like the path's; by default SVG
            // would read them as fractions of the shape's box.
            Definitions += QStringLiteral("    <linearGradient id=\"%1\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" "
                                          "y1=\"%2\" x2=\"0\" y2=\"%3\">\n")
                               .arg(id, Number(y0), Number(y1));
            for (const auto& stop : stops) {
                Definitions += QStringLiteral("      <stop offset=\"%1\" stop-color=\"%2\"%3/>\n")
                                   .arg(Number(stop.at), Colour(stop.color), Opacity("stop-opacity", stop.color));
            }
            Definitions += QStringLiteral("    </linearGradient>\n");
            fill = QStringLiteral("url(#%1)").arg(id);
        }
        QString d;
        for (int i = 0; i < path.elementCount(); ++i) {
            const auto e = path.elementAt(i);
            if (e.isMoveTo()) {
                d += QStringLiteral("M%1 %2").arg(Number(e.x), Number(e.y));
            } else if (e.isLineTo()) {
                d += QStringLiteral("L%1 %2").arg(Number(e.x), Number(e.y));
            } else if (e.isCurveTo()) {
                // A curve takes three elements: this one holds the first control point, the next
                // two the second control point and the end.
                const auto c2 = path.elementAt(i + 1);
                const auto end = path.elementAt(i + 2);
                d += QStringLiteral("C%1 %2 %3 %4 %5 %6")
                         .arg(Number(e.x), Number(e.y), Number(c2.x), Number(c2.y), Number(end.x), Number(end.y));
                i += 2;
            }
        }
        // The letter's face, for example, begins "M40 42L208 42L208 96"; the Z joins its outline
        // without a gap.
        Body += QStringLiteral("  <path d=\"%1Z\" fill=\"%2\"%3").arg(d, fill, fillOpacity);
        if (penWidth > 0) {
            Body += QStringLiteral(" stroke=\"%1\" stroke-width=\"%2\" stroke-linejoin=\"round\"")
                        .arg(Colour(pen), Number(penWidth));
        }
        Body += QStringLiteral("/>\n");
    }

    QString Text() const {
        return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                              "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" "
                              "viewBox=\"0 0 256 256\">\n  <defs>\n") +
               Definitions + QStringLiteral("  </defs>\n") + Body + QStringLiteral("</svg>\n");
    }

private:
    // QString::number ignores the locale, so 0.55 keeps its point, as SVG demands, on a German
    // system too.
    static QString Number(qreal value) { return QString::number(value, 'g', 6); }
    // HexRgb drops the alpha, which Opacity writes as an attribute of its own.
    static QString Colour(QColor c) { return c.name(QColor::HexRgb); }
    // Empty for an opaque colour, since SVG assumes 1; otherwise it brings its own leading blank,
    // so callers append it directly.
    static QString Opacity(const char* attribute, QColor c) {
        return c.alpha() == 255 ? QString()
                                : QStringLiteral(" %1=\"%2\"").arg(QLatin1String(attribute), Number(c.alphaF()));
    }

    QString Definitions;
    QString Body;
    int Gradients = 0;
};

QPainterPath Ellipse(qreal x, qreal y, qreal rx, qreal ry) {
    QPainterPath path;
    path.addEllipse(QPointF(x, y), rx, ry);
    return path;
}

// The sky patch, two clouds, and the letter T as a solid block: a dark red extrusion towards the lower
// right, then the front face with a light-to-dark red gradient and a bright rim, as in the title picture.
void drawLargeIcon(TIconCanvas& canvas) {
    QPainterPath patch;
    // The 8-wide outline is centred on the edge and reaches from 6 to 250, inside the grid.
    patch.addRoundedRect(QRectF(10, 10, 236, 236), 44, 44);
    canvas.Shape(patch, 10, 246, {{0, QColor(20, 70, 170)}, {0.55, QColor(60, 130, 220)}, {1, QColor(150, 200, 245)}},
                 QColor(10, 40, 110), 8);

    struct Puff {
        qreal dx, dy, r;
    };
    static constexpr std::array<Puff, 5> puffs{{{-30, 4, 16}, {-12, -6, 21}, {10, -10, 24}, {30, 0, 18}, {4, 8, 19}}};
    for (const auto& [x, y, scale] : {std::array<qreal, 3>{62, 200, 1.0}, std::array<qreal, 3>{204, 170, 0.8}}) {
        QPainterPath cloud;
        for (const auto& puff : puffs) {
            // The puffs are merged into one outline. Merely added to one path, they would leave
            // holes where two overlap, because QPainterPath fills by the odd-even rule.
            cloud =
                cloud.united(Ellipse(x + puff.dx * scale, y + puff.dy * scale, puff.r * scale * 1.1, puff.r * scale));
        }
        // The gradient follows the cloud's scale: the second one runs from 170 - 24 = 146 to 194,
        // and the end colours continue beyond.
        canvas.Shape(cloud, y - 30 * scale, y + 30 * scale, {{0, QColor(255, 255, 255)}, {1, QColor(225, 235, 250)}},
                     Qt::black, 0);
    }

    const QPolygonF letter({{40, 42}, {208, 42}, {208, 96}, {151, 96}, {151, 214}, {97, 214}, {97, 96}, {40, 96}});
    constexpr int steps = 12;
    constexpr qreal depth = 18;
    // The same back-to-front stacking as in drawBlockLetters, but in steps of 18 / 12 = 1.5 units.
    // Since depth is a qreal, the division keeps the fraction.
    for (int i = steps; i >= 1; --i) {
        QPainterPath slice;
        slice.addPolygon(letter.translated(depth * i / steps, depth * i / steps));
        slice.closeSubpath();
        canvas.Shape(slice, QColor(70 + (steps - i) * 6, 0, 0));
    }
    QPainterPath face;
    face.addPolygon(letter);
    // addPolygon leaves the outline open; closing it gives the rim its left edge and a proper
    // corner.
    face.closeSubpath();
    canvas.Shape(face, 42, 214, {{0, QColor(255, 110, 90)}, {0.35, QColor(240, 30, 20)}, {1, QColor(170, 0, 0)}},
                 QColor(255, 200, 190), 4);
}

// Each size is drawn afresh from the shapes, not shrunk from a larger picture. At 32 pixels the
// scale is 0.125, so the patch's 8-wide outline becomes one pixel.
QImage largeIcon(int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 256.0, size / 256.0);
    TPainterCanvas canvas(p);
    drawLargeIcon(canvas);
    return image;
}

} // namespace

// Stops with exit code 1 at the first file that cannot be written; those already written stay.
int main(int argc, char* argv[]) {
    // Has to exist before titlePicture, as Qt needs it for fonts.
    QGuiApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QTextStream err(stderr);
    if (!titlePicture().save(folder + QStringLiteral("/titel.jpg"), "JPG", 92)) {
        err << "cannot write " << folder << "/titel.jpg\n";
        return 1;
    }
    if (!icon().save(folder + QStringLiteral("/tafolo16.png"), "PNG")) {
        err << "cannot write " << folder << "/tafolo16.png\n";
        return 1;
    }
    const QString icons = folder + QStringLiteral("/icons");
    // An existing folder is fine for mkpath. If it cannot be made, the first save into it fails
    // and is reported there.
    QDir().mkpath(icons);
    for (const int size : {32, 48, 64, 128, 256}) {
        const QString name = QStringLiteral("%1/tafolo%2.png").arg(icons).arg(size);
        if (!largeIcon(size).save(name, "PNG")) {
            err << "cannot write " << name << "\n";
            return 1;
        }
    }
    TSvgCanvas svg;
    drawLargeIcon(svg);
    QFile file(icons + QStringLiteral("/tafolo.svg"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(svg.Text().toUtf8()) < 0) {
        err << "cannot write " << file.fileName() << "\n";
        return 1;
    }
    return 0;
}
