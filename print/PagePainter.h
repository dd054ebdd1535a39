#pragma once
// Painting an A4 page in millimetres: the layout of the printed sheets is in millimetres from the top-left
// corner of a content area with a fixed margin, scaled down onto smaller paper (US Letter) so it still fits.
// One helper for the bingo sheets and the overview pages, on a PDF writer or a printer alike.

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>
#include <QString>

#include <algorithm>

inline constexpr double PageMargin = 12.0;
// The layout's size in millimetres: A4 less the margins.
inline constexpr double LayoutWidth = 210.0 - 2 * PageMargin;
inline constexpr double LayoutHeight = 297.0 - 2 * PageMargin;

class TPagePainter {
public:
    TPagePainter(QPagedPaintDevice& device, QPainter& painter) : device_(device), painter_(painter) {
        const double pixelsPerMm = device.logicalDpiX() / 25.4;
        const QPageLayout layout = device.pageLayout();
        const QRectF full = layout.fullRect(QPageLayout::Millimeter);
        const QRectF paintable = layout.paintRect(QPageLayout::Millimeter);
        const QRectF content = full.adjusted(PageMargin, PageMargin, -PageMargin, -PageMargin).intersected(paintable);
        fit_ = std::min({1.0, content.width() / LayoutWidth, content.height() / LayoutHeight});
        scale_ = pixelsPerMm * fit_;
        origin_ = (content.topLeft() - paintable.topLeft()) * pixelsPerMm;
        Width = content.width() / fit_;
        Height = content.height() / fit_;
    }

    double Width = 0;
    double Height = 0;

    QRectF Rect(double x, double y, double w, double h) const {
        return {origin_.x() + x * scale_, origin_.y() + y * scale_, w * scale_, h * scale_};
    }
    QPointF Point(double x, double y) const { return {origin_.x() + x * scale_, origin_.y() + y * scale_}; }

    void SetFont(double points, bool bold = false) {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setStyleHint(QFont::SansSerif);
        // No ligatures, so that a reader's search finds "fl" and "fi" as typed.
        font.setStyleStrategy(QFont::PreferNoShaping);
        font.setPointSizeF(points * fit_);
        font.setBold(bold);
        painter_.setFont(font);
    }
    // The text cut with "…" to fit `w` millimetres in the current font.
    QString Elided(const QString& text, double w) const {
        return QFontMetricsF(painter_.font(), &device_).elidedText(text, Qt::ElideRight, w * scale_);
    }
    // Width of a text in the current font, in millimetres.
    double TextWidth(const QString& text) const {
        return QFontMetricsF(painter_.font(), &device_).horizontalAdvance(text) / scale_;
    }
    void Pen(const QColor& color, double widthMm, Qt::PenStyle style = Qt::SolidLine) {
        QPen pen(color, widthMm * scale_, style);
        pen.setCapStyle(Qt::FlatCap);
        painter_.setPen(pen);
    }
    void Text(double x, double y, double w, double h, Qt::Alignment align, const QString& text) {
        painter_.drawText(Rect(x, y, w, h), static_cast<int>(align | Qt::TextSingleLine), text);
    }
    void Line(double x1, double y1, double x2, double y2) { painter_.drawLine(Point(x1, y1), Point(x2, y2)); }
    void Box(double x, double y, double w, double h) {
        painter_.setBrush(Qt::NoBrush);
        painter_.drawRect(Rect(x, y, w, h));
    }
    void Fill(double x, double y, double w, double h, const QColor& color) {
        painter_.fillRect(Rect(x, y, w, h), color);
    }

    // For drawings of their own inside Rect(): charts painted the same on paper and on the screen.
    QPainter& Painter() { return painter_; }
    double Fit() const { return fit_; }

    void NextPage() {
        if (pageUsed_) {
            device_.newPage();
        }
        pageUsed_ = true;
    }

private:
    QPagedPaintDevice& device_;
    QPainter& painter_;
    double fit_ = 1;   // below 1 on paper smaller than A4
    double scale_ = 1; // device pixels per millimetre of the layout
    QPointF origin_;   // of the content area, in device pixels
    bool pageUsed_ = false;
};
