// The game window's picture, painted from state.
#include "game/GamePaint.h"

#include "game/MyButtons.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <numbers>

namespace {

// The ellipse with the given bounding corners, right and bottom edge excluded as the desktop's canvas draws it.
QRect EllipseBox(const QRect& corners) {
    return QRect(corners.topLeft(), corners.size() - QSize(2, 2));
}

// The desktop's pie over the ellipse with the given bounding corners: the arc runs
// counterclockwise (on screen) from the ray through `start` to the ray through `end`; both rays coinciding give
// the whole ellipse. Filled as a wedge that reaches a pixel past the rim, so that it covers every pixel of the
// disc's own outline inside the wedge: Qt rasterises a pie's arc a little differently from an ellipse's. The
// painter's pen draws the two rays, so even the first sliver shows as a line.
void DrawPie(QPainter& painter, const QRect& corners, QPoint start, QPoint end) {
    const int x1 = corners.left();
    const int y1 = corners.top();
    const int x2 = corners.right();
    const int y2 = corners.bottom();
    const QPointF centre((x1 + x2) / 2.0, (y1 + y2) / 2.0);
    const double a1 = std::atan2(centre.y() - start.y(), start.x() - centre.x()) * 180.0 / std::numbers::pi;
    const double a2 = std::atan2(centre.y() - end.y(), end.x() - centre.x()) * 180.0 / std::numbers::pi;
    double span = a2 - a1;
    while (span <= 0) {
        span += 360.0;
    }
    while (span > 360.0) {
        span -= 360.0;
    }
    QPainterPath wedge(centre);
    wedge.arcTo(QRectF(x1 - 1, y1 - 1, x2 - x1 + 2, y2 - y1 + 2), a1, span);
    wedge.closeSubpath();
    painter.drawPath(wedge);
}

void PaintBoard(QPainter& painter, const TBingoBoard& board, const QRect& area) {
    for (const auto& column : board.Cells) {
        for (const TFieldButton& cell : column) {
            if (area.intersects(FieldButtonRect(cell))) {
                DrawFieldButton(cell, painter);
            }
        }
    }
}

void PaintPlayerNames(QPainter& painter, const TBingoModel& game, const TShown& shown, const TGameLayout& layout) {
    painter.save();
    QFont nameFont = layout.Font;
    nameFont.setPointSize(14);
    // Crisp glyphs: each layer of the embossing covers the one below exactly.
    nameFont.setStyleStrategy(QFont::NoAntialias);
    painter.setFont(nameFont);
    const QFontMetrics metrics(nameFont);
    const QString name1 = QString::fromStdString(game.PlayerName(1));
    const QString name2 = QString::fromStdString(game.PlayerName(2));
    const int x1 = layout.CentreX1 - 4 - metrics.horizontalAdvance(name1) / 2;
    const int x2 = layout.CentreX2 - 4 - metrics.horizontalAdvance(name2) / 2;
    // The desktop puts a text's top-left corner at the point; Qt wants the baseline.
    const auto text = [&](TColor color, int x, int y, const QString& name) {
        painter.setPen(ToQColor(color));
        painter.drawText(x, y + metrics.ascent(), name);
    };
    text(clWhite, x1 + 1, 12, name1);
    text(clWhite, x2 + 1, 12, name2);
    text(clGrayText, x1 - 1, 10, name1);
    text(clGrayText, x2 - 1, 10, name2);
    text(clInactiveCaptionText, x1, 11, name1);
    text(clInactiveCaptionText, x2, 11, name2);
    if (shown.HighlightPlayerOne) {
        text(clYellow, x1, 11, name1);
    } else {
        text(clLime, x2, 11, name2);
    }
    painter.restore();
}

void PaintClock(QPainter& painter, const TBingoModel& game, const TShown& shown, const TGameLayout& layout) {
    if (!shown.ClockDisc) {
        return;
    }
    painter.save();
    painter.setPen(ToQColor(clBlue));
    painter.setBrush(ToQColor(clBlue));
    const QRect corners = layout.ClockCorners;
    painter.drawEllipse(EllipseBox(corners));
    if (shown.ClockWedge) {
        // The used time is the wedge from 12 o'clock clockwise to the hand, painted in the background colour.
        // The hand stands on the rim, the other ray points straight up from one pixel left of the centre.
        const long double pi = std::numbers::pi_v<long double>;
        const long double t = game.ClockAngle() / 360 * 2 * pi - pi / 2;
        const QPoint centre = corners.center();
        const QPoint twelve(centre.x() - 1, layout.TwelveY);
        // Once the hand has gone round, every tick's wedge together has covered the whole disc.
        const QPoint hand = game.ClockAngle() >= 360 ? twelve
                                                     : centre + QPoint(static_cast<int>(std::trunc(30 * std::cos(t))),
                                                                       static_cast<int>(std::trunc(30 * std::sin(t))));
        painter.setPen(ToQColor(clBtnFace));
        painter.setBrush(ToQColor(clBtnFace));
        DrawPie(painter, corners, hand, twelve);
    }
    painter.restore();
}

} // namespace

void PaintGame(QPainter& painter, const QRect& area, const TBingoModel& game, const TShown& shown,
               const TGameLayout& layout) {
    painter.fillRect(area, ToQColor(clBtnFace));
    painter.setFont(layout.Font);
    painter.save();
    painter.setClipRect(layout.Boards & area);
    painter.translate(layout.Boards.topLeft());
    const QRect boxArea = area.translated(-layout.Boards.topLeft());
    PaintBoard(painter, game.Board1(), boxArea);
    PaintBoard(painter, game.Board2(), boxArea);
    painter.restore();
    if (area.top() < layout.Boards.y()) {
        PaintPlayerNames(painter, game, shown, layout);
    }
    if (area.intersects(layout.ClockCorners.adjusted(-1, -1, 1, 1))) {
        PaintClock(painter, game, shown, layout);
    }
}
