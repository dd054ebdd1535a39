// The certificate of fluent times tables, laid out in millimetres on A4.
#include "print/Urkunde.h"

#include "print/PagePainter.h"
#include "print/PdfFile.h"

#include <QPagedPaintDevice>
#include <QPainter>

namespace {

const QColor Ink{30, 60, 120};

} // namespace

// All but the last entry keep an open hyphen, and "Reihe" is said once: {2, 5, 7} gives "die 2er-,
// die 5er- und die 7er-Reihe".
QString TablesInWords(const std::vector<int>& tables) {
    QStringList words;
    for (std::size_t i = 0; i < tables.size(); ++i) {
        const bool last = i + 1 == tables.size();
        words << QStringLiteral("die %1er-%2").arg(tables[i]).arg(last ? QStringLiteral("Reihe") : QString());
    }
    // takeLast() needs a non-empty list. No tables give an empty text, and {7} gives just "die
    // 7er-Reihe".
    if (words.size() < 2) {
        return words.join(QString());
    }
    const QString lastWord = words.takeLast();
    return words.join(QStringLiteral(", ")) + QStringLiteral(" und ") + lastWord;
}

void PaintCertificate(QPagedPaintDevice& device, const QString& name, const std::vector<int>& tables,
                      const QString& date) {
    QPainter painter(&device);
    TPagePainter page(device, painter);
    // The first call only marks the page as used, so the certificate lands on the device's current
    // page.
    page.NextPage();
    const double w = LayoutWidth;
    page.Pen(Ink, 1.2);
    page.Box(0, 0, w, LayoutHeight);
    page.Pen(Ink, 0.4);
    page.Box(4, 4, w - 8, LayoutHeight - 8);

    // Text is drawn in the pen's colour, so the pen is set anew before each change between blue
    // and black.
    painter.setPen(Ink);
    page.SetFont(40, true);
    page.Text(0, 30, w, 22, Qt::AlignCenter, QStringLiteral("Urkunde"));
    painter.setPen(Qt::black);
    page.SetFont(16);
    page.Text(0, 62, w, 10, Qt::AlignCenter, QStringLiteral("für"));
    page.SetFont(30, true);
    // Elided() measures in the current font, so the 30 point bold must be set first. A long name
    // is cut at 166 mm.
    page.Text(10, 74, w - 20, 18, Qt::AlignCenter, page.Elided(name, w - 20));

    page.SetFont(16);
    page.Text(10, 104, w - 20, 10, Qt::AlignCenter,
              tables.size() == 1 ? QStringLiteral("Du kannst diese Einmaleins-Reihe flüssig:")
                                 : QStringLiteral("Du kannst diese Einmaleins-Reihen flüssig:"));
    painter.setPen(Ink);
    page.SetFont(22, true);
    // Each table takes a row of 12 mm and the closing lines follow from y: three tables move it
    // from 120 to 156, and the gap below makes it 162.
    double y = 120;
    for (const int table : tables) {
        // One arg() fills every %1, so 7 gives "7er-Reihe: 1 x 7 bis 10 x 7".
        page.Text(10, y, w - 20, 11, Qt::AlignCenter, QStringLiteral("%1er-Reihe: 1 x %1 bis 10 x %1").arg(table));
        y += 12;
    }
    painter.setPen(Qt::black);
    page.SetFont(12);
    y += 6;
    page.Text(10, y, w - 20, 7, Qt::AlignCenter,
              QStringLiteral("Jede dieser Aufgaben hast du richtig und schnell gewusst,"));
    page.Text(10, y + 7, w - 20, 7, Qt::AlignCenter, QStringLiteral("an mindestens zwei verschiedenen Tagen."));
    page.SetFont(20, true);
    page.Text(10, y + 22, w - 20, 12, Qt::AlignCenter, QStringLiteral("Herzlichen Glückwunsch!"));

    page.SetFont(12);
    // Date and signature hang from the foot of the layout, at 233 mm, however many tables are
    // listed.
    const double bottom = LayoutHeight - 40;
    page.Text(20, bottom, 70, 7, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Datum: %1").arg(date));
    page.Pen(Qt::black, 0.3);
    // The line runs 70 mm, the width of the caption centred below it.
    page.Line(w - 90, bottom + 7, w - 20, bottom + 7);
    page.SetFont(9);
    page.Text(w - 90, bottom + 8, 70, 5, Qt::AlignCenter, QStringLiteral("Unterschrift"));
    page.Text(0, LayoutHeight - 12, w, 5, Qt::AlignCenter, QStringLiteral("Tafolo – Kopfrechnen als Bingo"));
}

QString WriteCertificatePdf(const QString& path, const QString& name, const std::vector<int>& tables,
                            const QString& date) {
    // Capturing by reference is fine here, as WritePdf calls the painter before it returns.
    return WritePdf(path, QStringLiteral("Tafolo: Urkunde für %1").arg(name),
                    [&](QPagedPaintDevice& device) { PaintCertificate(device, name, tables, date); });
}
