#pragma once
// The one way the program writes a PDF (bingo sheets, overview pages): A4 portrait without margins of the
// writer's own at 600 dpi, the title in the document's properties, and a file that appears whole or not at all.

#include <QPagedPaintDevice>
#include <QString>

#include <functional>

// Paints the pages on a PDF writer into the file at path. Returns the German message when the file cannot be
// made or written, else the empty text.
QString WritePdf(const QString& path, const QString& title, const std::function<void(QPagedPaintDevice&)>& paint);
