#pragma once
// The game window's picture, painted from state: the background, both boards, the names with the highlight last
// drawn, and the clock disc with the wedge of the used time taken from the clock's angle.

#include "model/BingoModel.h"

#include <QFont>
#include <QRect>

class QPainter;

// What the window shows beyond the model: the name highlighted when the names were last drawn, and the clock disc
// since it was last reset, with the wedge of the used time once a tick has painted it.
struct TShown {
    bool HighlightPlayerOne = true;
    bool ClockDisc = false;
    bool ClockWedge = false;
};

// Where the picture's parts stand, in the window's client pixels.
struct TGameLayout {
    QRect Boards;       // the paint box that carries both boards
    int CentreX1 = 0;   // the centre of player 1's board, where the name stands
    int CentreX2 = 0;   // and of player 2's
    QRect ClockCorners; // the clock disc's bounding corners (right and bottom included)
    int TwelveY = 0;    // the point straight above the clock's centre that its used wedge starts from
    QFont Font;         // the window's font
};

// The client area from state; what lies outside `area` may be left out. Whatever is drawn over the game (a focus
// frame) goes after it.
void PaintGame(QPainter& painter, const QRect& area, const TBingoModel& game, const TShown& shown,
               const TGameLayout& layout);
