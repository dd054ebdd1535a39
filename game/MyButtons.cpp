// Drawn cells (TFieldButton, DrawFieldButton, FieldButtonHit), Delay, and the pointer glide GlideCursorTo.
#include "game/MyButtons.h"

#include "platform/Platform.h"
#include "tools/MyTools.h"

#include <QColor>
#include <QFontMetrics>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {
// A one-pixel line from (x0, y0) towards (x1, y1) as move-to/line-to paints it: the start point is
// painted, the end point is not. The frame's lines are all horizontal or vertical.
void LineTo(QPainter& canvas, TColor color, int x0, int y0, int x1, int y1) {
    QRect pixels;
    if (y0 == y1 && x0 != x1) {
        pixels = x0 < x1 ? QRect(QPoint(x0, y0), QPoint(x1 - 1, y0)) : QRect(QPoint(x1 + 1, y0), QPoint(x0, y0));
    } else if (x0 == x1 && y0 != y1) {
        pixels = y0 < y1 ? QRect(QPoint(x0, y0), QPoint(x0, y1 - 1)) : QRect(QPoint(x0, y1 + 1), QPoint(x0, y0));
    } else {
        return; // a line of no length paints nothing
    }
    canvas.fillRect(pixels, ToQColor(color));
}

// The text with its top-left corner placed by the integer centring formula; on an opaque box of
// `background` when one is given.
void DrawCentredText(QPainter& canvas, const TFieldButton& button, const QColor* background) {
    QFont font = canvas.font();
    font.setPointSize(14);
    canvas.setFont(font);
    const QFontMetrics metrics = canvas.fontMetrics();
    const QString text = QString::fromStdString(button.AnswerText);
    const int tw = metrics.horizontalAdvance(text);
    const int th = metrics.height();
    const int left = button.X + button.Width / 2 - tw / 2;
    const int top = button.Y + button.Height / 2 - th / 2;
    if (background) {
        canvas.fillRect(QRect(left, top, tw, th), *background);
    }
    canvas.setPen(ToQColor(clBlack));
    canvas.drawText(QPoint(left, top + metrics.ascent()), text);
}
} // namespace

void DrawFieldButton(const TFieldButton& button, QPainter& canvas) {
    const int x = button.X;
    const int y = button.Y;
    const int w = button.Width;
    const int h = button.Height;
    canvas.save();
    // Exact pixels: the frame's corners and the disc's edge must not blend with what lies beneath.
    canvas.setRenderHint(QPainter::Antialiasing, false);
    canvas.setRenderHint(QPainter::TextAntialiasing, true);

    const bool up = button.Raised;
    LineTo(canvas, up ? clWhite : clGray, x, y, x + w + 1, y);
    LineTo(canvas, up ? clWhite : clGray, x, y, x, y + h + 1);
    LineTo(canvas, up ? cl3DLight : clBtnFace, x + 1, y + 1, x + w, y + 1);
    LineTo(canvas, up ? cl3DLight : clBtnFace, x + 1, y + 1, x + 1, y + h);
    LineTo(canvas, up ? clGray : clWhite, x + w, y + h, x + 1, y + h);
    LineTo(canvas, up ? clGray : clWhite, x + w, y + h, x + w, y + 1);
    LineTo(canvas, up ? cl3DDkShadow : clBtnFace, x + w + 1, y + h + 1, x, y + h + 1);
    LineTo(canvas, up ? cl3DDkShadow : clBtnFace, x + w + 1, y + h + 1, x + w + 1, y);

    if (button.Style < 2) {
        DrawCentredText(canvas, button, nullptr);
    } else {
        const QColor color = ToQColor(button.Color);
        canvas.setPen(color);
        canvas.setBrush(color);
        // The corners (x + 3, y + 3) and (x + w - 2, y + h - 2) bound the disc with its right and bottom
        // edges outside, so it covers x + 3 .. x + w - 3; an outline drawn with a one-pixel pen covers one
        // pixel more than the QRect's width.
        if (w > 5 && h > 5) {
            canvas.drawEllipse(QRect(x + 3, y + 3, w - 6, h - 6));
        }
        if (button.Style > 3) {
            DrawCentredText(canvas, button, &color);
        }
    }
    canvas.restore();
}

bool FieldButtonHit(const TFieldButton& button, int32_t px, int32_t py) {
    // Wide enough that X + Width cannot overflow.
    const int64_t right = static_cast<int64_t>(button.X) + button.Width;
    const int64_t bottom = static_cast<int64_t>(button.Y) + button.Height;
    return button.X < px && px < right && button.Y < py && py < bottom;
}

void Delay(uint32_t ms) {
    Platform& platform = ThePlatform();
    const uint32_t start = platform.TickCount();
    // The difference, not start + ms, so that a counter wrapping during the wait still ends it.
    for (;;) {
        platform.ProcessMessages();
        if (platform.TickCount() - start > ms) {
            return;
        }
        platform.WaitForTick(start, ms);
    }
}

void GlideCursorTo(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY, int32_t cursorStep) {
    Platform& platform = ThePlatform();
    const Qt::CursorShape previous = platform.ScreenCursor();
    platform.SetScreenCursor(Qt::PointingHandCursor);
    GlidePath(fromX, fromY, toX, toY, cursorStep, [&platform](QPoint at) { platform.SetCursorPos(at); });
    platform.SetScreenCursor(previous);
}

void GlidePath(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY, int32_t cursorStep,
               const std::function<void(QPoint)>& show) {
    show(QPoint(fromX, fromY));

    // A glide only ends with a step of at most 12 pixels (a larger one can swing round the target forever).
    const int64_t step = std::clamp<int64_t>(cursorStep, 1, 12);
    // 64-bit so that far-off points cannot overflow the distances.
    int64_t x = fromX;
    int64_t y = fromY;
    const int64_t tx = toX;
    const int64_t ty = toY;
    const auto showStep = [&] {
        show(QPoint(static_cast<int>(std::clamp<int64_t>(x, INT32_MIN, INT32_MAX)),
                    static_cast<int>(std::clamp<int64_t>(y, INT32_MIN, INT32_MAX))));
        Delay(0);
    };
    while (std::llabs(x - tx) > 12 || std::llabs(y - ty) > 12) {
        const int64_t dx = std::max<int64_t>(std::llabs(x - tx), 1);
        const int64_t dy = std::max<int64_t>(std::llabs(y - ty), 1);
        if (dx > dy) {
            // Horizontal run: either-or, so a step past the target swings back on the next one.
            for (int64_t i = dx / dy; i > 0; --i) {
                if (x < tx) {
                    x += step;
                } else if (x > tx) {
                    x -= step;
                }
                showStep();
            }
            if (y < ty) {
                ++y;
            }
            if (y > ty) {
                --y;
            }
        } else {
            // Vertical run: two separate tests, so a step down past the target is taken back at once.
            for (int64_t i = dy / dx; i > 0; --i) {
                if (y < ty) {
                    y += step;
                }
                if (y > ty) {
                    y -= step;
                }
                showStep();
            }
            if (x < tx) {
                ++x;
            }
            if (x > tx) {
                --x;
            }
        }
    }
}
