#pragma once
// The printed bingo set: two cards per A4 page with a cut line between them, then the caller's list with a box
// to tick per call, then the winners' check. One layout for the PDF file and for the printer.

#include "tasks/BingoCards.h"

#include <cstdint>

#include <QString>

class QPagedPaintDevice;

// What the sheets say about the set: the exercise as the menu names it and its number range ("" if the
// exercise has none).
struct TBingoSheetTitle {
    QString Exercise;
    QString Range;
};

// The title of a set of the exercise, at its number range; an unknown kind gives an empty title.
TBingoSheetTitle BingoSheetTitle(const TExercise& exercise);

// Paints every page on the device, starting on its current page; the device's page size and margins are
// respected, with a margin of our own where the device has none.
void PaintBingoSheets(QPagedPaintDevice& device, const TBingoCardSet& set, const TBingoSheetTitle& title);

// Writes the set as an A4 PDF. The file appears complete or not at all: it is written beside the target and
// renamed at the end. Returns "" on success, else a German message for the user.
QString WriteBingoPdf(const QString& path, const TBingoCardSet& set, const TBingoSheetTitle& title);
