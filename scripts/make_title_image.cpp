// Makes the title picture (400 x 300 JPEG) and the 16 x 16 program icon of the title window.
//
//   cmake --build build --target make_title_image
//   QT_QPA_PLATFORM=offscreen build/resources/make_title_image resources
//
// Everything is drawn from fixed numbers, so the same files come out every time.

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTextStream>
#include <QTransform>

#include <array>

namespace {

void drawSky(QPainter& p, const QRectF& area) {
    QLinearGradient sky(area.topLeft(), area.bottomLeft());
    sky.setColorAt(0.0, QColor(20, 70, 170));
    sky.setColorAt(0.55, QColor(60, 130, 220));
    sky.setColorAt(1.0, QColor(150, 200, 245));
    p.fillRect(area, sky);
}

// A cloud is a few overlapping puffs: a soft white body with a faint grey underside.
void drawCloud(QPainter& p, QPointF at, qreal scale) {
    struct Puff {
        qreal dx, dy, r;
    };
    static constexpr std::array<Puff, 7> puffs{
        {{-38, 4, 20}, {-18, -8, 26}, {8, -14, 30}, {34, -4, 24}, {52, 6, 17}, {-4, 8, 24}, {24, 10, 22}}};
    p.setPen(Qt::NoPen);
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
    path.translate(centreX - bounds.center().x(), baseline);

    constexpr int depth = 12;
    p.setPen(Qt::NoPen);

    QColor shadow(0, 20, 60, 60);
    p.setBrush(shadow);
    p.drawPath(path.translated(depth + 6, depth + 8));

    for (int i = depth; i >= 1; --i) {
        const int shade = 70 + (depth - i) * 6;
        p.setBrush(QColor(shade, 0, 0));
        p.drawPath(path.translated(i, i));
    }
    p.setPen(QPen(QColor(60, 0, 0), 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path.translated(depth, depth));

    const QRectF face = path.boundingRect();
    QLinearGradient red(face.topLeft(), face.bottomLeft());
    red.setColorAt(0.0, QColor(255, 110, 90));
    red.setColorAt(0.35, QColor(240, 30, 20));
    red.setColorAt(1.0, QColor(170, 0, 0));
    p.setPen(QPen(QColor(255, 200, 190), 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(red);
    p.drawPath(path);
}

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
    font.setPixelSize(122);
    drawBlockLetters(p, QStringLiteral("TAF"), font, 192, 128);
    drawBlockLetters(p, QStringLiteral("OLO"), font, 192, 258);
    return image;
}

// A red T on a small patch of sky, readable at 16 x 16.
QImage icon() {
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 16);
    sky.setColorAt(0.0, QColor(30, 90, 190));
    sky.setColorAt(1.0, QColor(120, 180, 240));
    p.setPen(QPen(QColor(10, 40, 110), 1.0));
    p.setBrush(sky);
    p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(110, 0, 0));
    p.drawRect(4, 4, 10, 3);
    p.drawRect(8, 4, 3, 10);
    p.setBrush(QColor(235, 20, 10));
    p.drawRect(3, 3, 10, 3);
    p.drawRect(7, 3, 3, 10);
    return image;
}

} // namespace

int main(int argc, char* argv[]) {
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
    return 0;
}
