#pragma once
// Drawn bingo cells, the responsive wait and the visible pointer glide of the computer player.

#include "tools/BingoBoard.h"

#include <QColor>
#include <QPoint>
#include <QRect>
#include <cstdint>
#include <functional>

class QPainter;

// A colour of the fixed table as Qt takes it.
inline QColor ToQColor(TColor color) {
    return QColor::fromRgb(static_cast<QRgb>(color));
}

// Draws on the canvas the painter is open on (the paint box's backing picture); its font face is kept.
void DrawFieldButton(const TFieldButton& button, QPainter& canvas);
// The pixels DrawFieldButton paints: the cell with its frame, Width + 2 by Height + 2.
inline QRect FieldButtonRect(const TFieldButton& button) {
    return QRect(button.X, button.Y, button.Width + 2, button.Height + 2);
}
bool FieldButtonHit(const TFieldButton& button, int32_t px, int32_t py);
// Waits strictly longer than `ms` on the 64 Hz tick counter, handling events meanwhile.
void Delay(uint32_t ms);
// Moves the mouse pointer visibly from one screen point towards another, cursorStep pixels per tick.
void GlideCursorTo(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY, int32_t cursorStep);
// The glide's path and pace, whatever shows the pointer: `show` gets the start, then each step's screen
// point, and a tick passes after every step.
void GlidePath(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY, int32_t cursorStep,
               const std::function<void(QPoint)>& show);
