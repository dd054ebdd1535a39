/*
 * Lays out a set of bingo cards for paper. PaintBingoSheets puts two cards on a page through
 * DrawCard and DrawCell, then has DrawTable print the list of calls and the check of the winning
 * cards. Positions are millimetres handed to one TPagePainter, whose pen and font stay as last
 * set, so the order of the Pen, SetFont and drawing calls matters. Cards and calls are numbered
 * from 1 by their place in the set, and these numbers link the cards, the calls and the check.
 * WriteBingoPdf runs the same painting on the device that WritePdf hands it.
 */
#include "print/BingoSheets.h"

#include "print/PagePainter.h"
#include "print/PdfFile.h"

#include "tasks/TaskKinds.h"
#include "tasks/TimesTables.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

namespace {

// All lengths below are millimetres on paper, measured from the top-left corner of the content area.
constexpr double CardPadding = 6.0;
constexpr double CellWidth = 34.0;
constexpr double CellHeight = 19.0;
// CellWidth and CellHeight are the steps of the grid and include this gap, so the visible cell is
// 34 - 1.6 = 32.4 mm wide and 19 - 1.6 = 17.4 mm high.
constexpr double CellGap = 1.6;
constexpr double AnswerPoints = 28.0;
constexpr double MinAnswerPoints = 24.0; // large enough to read from a child's desk
constexpr double RowHeight = 6.6;
constexpr double TablePoints = 11.0;

// The light cells of the game's boards: button face inside, grey frame, dark shadow at the bottom and right.
const QColor CellFace(240, 240, 240);
const QColor CellFrame(128, 128, 128);
const QColor CellShadow(105, 105, 105);
const QColor RowShade(243, 243, 243);

// The cast picks one overload of QString::number, whatever type std::size_t is on the platform.
QString Dec(std::size_t value) {
    return QString::number(static_cast<qulonglong>(value));
}

// The shares of a table's columns add up to 1, so that the row fills its block; a tick-box column
// draws an empty square and ignores the row's text.
struct TColumn {
    QString Header;
    double Share; // part of the block's width
    Qt::Alignment Align;
    bool TickBox = false;
};

void DrawCell(TPagePainter& sheet, double x, double y, const QString& answer) {
    const double w = CellWidth - CellGap;
    const double h = CellHeight - CellGap;
    sheet.Fill(x, y, w, h, CellFace);
    sheet.Pen(CellFrame, 0.3);
    sheet.Box(x, y, w, h);
    sheet.Pen(CellShadow, 0.7);
    // The shadow pen is 0.7 wide and centred on its line, so an inset of 0.35 keeps its outer edge
    // flush with the cell's edge.
    sheet.Line(x + 0.6, y + h - 0.35, x + w - 0.35, y + h - 0.35);
    sheet.Line(x + w - 0.35, y + 0.6, x + w - 0.35, y + h - 0.35);
    // Long answers shrink, but never below the size a child reads from the desk.
    double points = AnswerPoints;
    sheet.SetFont(points, true);
    // The width is measured with the font just set, so SetFont has to follow each step down. From
    // 28 points the loop takes at most four steps and ends at 24.
    while (points > MinAnswerPoints && sheet.TextWidth(answer) > w - 5) {
        points -= 1;
        sheet.SetFont(points, true);
    }
    sheet.Pen(Qt::black, 0.3);
    sheet.Text(x, y, w, h, Qt::AlignCenter, answer);
}

// `top` is the upper edge of the card's half page. Padding and heading lines take 6 + 11 + 8 + 10
// = 35 mm and the five rows 95 mm, so a half page needs 130 mm; larger cells or headings must
// still fit into it.
void DrawCard(TPagePainter& sheet, const TBingoBoard& card, int number, const TBingoSheetTitle& title, double top) {
    const double w = sheet.Width;
    double y = top + CardPadding;
    sheet.Pen(Qt::black, 0.3);
    sheet.SetFont(20, true);
    sheet.Text(0, y, w, 10, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Tafolo-Bingo"));
    sheet.Text(0, y, w, 10, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Karte %1").arg(number));
    y += 11;
    sheet.SetFont(12);
    const QString exercise =
        title.Range.isEmpty() ? title.Exercise : title.Exercise + QStringLiteral(" – ") + title.Range;
    sheet.Text(0, y, w, 7, Qt::AlignLeft | Qt::AlignVCenter, exercise);
    y += 8;
    const QString name = QStringLiteral("Name:");
    sheet.Text(0, y, w, 7, Qt::AlignLeft | Qt::AlignBottom, name);
    sheet.Pen(Qt::black, 0.25);
    // Measured while the 12-point font of "Name:" is still set, so the writing line begins 2 mm
    // behind the word.
    const double lineStart = sheet.TextWidth(name) + 2;
    sheet.Line(lineStart, y + 6.3, std::min(w, lineStart + 90), y + 6.3);
    y += 10;

    // The gap lies at the right of each cell, so half of it is added to centre the visible grid:
    // on a width of 180 the cells run from 5.8 to 174.2, leaving 5.8 on both sides.
    const double left = (w - 5 * CellWidth) / 2 + CellGap / 2;
    for (int row = 1; row <= 5; ++row) {
        for (int column = 1; column <= 5; ++column) {
            // The board is indexed from 1 and takes the column first, while the position on paper
            // counts from 0.
            DrawCell(sheet, left + (column - 1) * CellWidth, y + (row - 1) * CellHeight,
                     QString::fromStdString(card(column, row).AnswerText));
        }
    }
}

void DrawCutLine(TPagePainter& sheet, double y) {
    sheet.Pen(QColor(90, 90, 90), 0.3, Qt::DashLine);
    // The first 7 mm stay free for the scissors sign, which is centred on the line's height.
    sheet.Line(7, y, sheet.Width, y);
    sheet.Pen(QColor(90, 90, 90), 0.3);
    sheet.SetFont(14);
    sheet.Text(0, y - 4, 7, 8, Qt::AlignLeft | Qt::AlignVCenter, QString(QChar(0x2702)));
}

// A heading with a few lines of explanation, then the rows in blocks side by side, page after page.
void DrawTable(TPagePainter& sheet, const QString& heading, const QStringList& notes,
               const std::vector<TColumn>& columns, const std::vector<QStringList>& rows, int blocksPerPage) {
    constexpr double BlockGap = 6.0;
    const double blockWidth = (sheet.Width - (blocksPerPage - 1) * BlockGap) / blocksPerPage;
    std::size_t next = 0;
    bool first = true;
    // `next` runs on through blocks and pages, so no row is repeated or lost. `first` forces one
    // page with heading and column titles even when there are no rows.
    while (first || next < rows.size()) {
        sheet.NextPage();
        double y = 0;
        sheet.Pen(Qt::black, 0.3);
        sheet.SetFont(16, true);
        sheet.Text(0, y, sheet.Width, 9, Qt::AlignLeft | Qt::AlignVCenter,
                   first ? heading : heading + QStringLiteral(" (Fortsetzung)"));
        y += 10;
        sheet.SetFont(10);
        for (const QString& note : first ? notes : QStringList{}) {
            sheet.Text(0, y, sheet.Width, 5.5, Qt::AlignLeft | Qt::AlignVCenter, note);
            y += 5.5;
        }
        y += 3;
        // One row is taken off for the column titles, and at least one remains so that the loop
        // always advances. With a height of 270 and two notes, y is 24, 246 / 6.6 gives 37 and 36
        // rows fit in a block; on later pages y is 13 and 37 fit.
        const auto rowsPerBlock =
            static_cast<std::size_t>(std::max(1.0, std::floor((sheet.Height - y) / RowHeight) - 1));
        for (int block = 0; block < blocksPerPage && (next < rows.size() || (first && block == 0)); ++block) {
            const double x0 = block * (blockWidth + BlockGap);
            double x = x0;
            sheet.Pen(Qt::black, 0.3);
            sheet.SetFont(TablePoints, true);
            for (const TColumn& column : columns) {
                const double cw = blockWidth * column.Share;
                sheet.Text(x + 1, y, cw - 2, RowHeight, column.Align | Qt::AlignVCenter, column.Header);
                x += cw;
            }
            sheet.Pen(Qt::black, 0.4);
            sheet.Line(x0, y + RowHeight, x0 + blockWidth, y + RowHeight);
            sheet.SetFont(TablePoints);
            double rowY = y + RowHeight;
            for (std::size_t r = 0; r < rowsPerBlock && next < rows.size(); ++r, ++next) {
                // Shading follows the row's index in the whole table, not its place in the block,
                // so rows 2, 4, 6 are shaded on whichever page they land. It is filled before the
                // text, which it would otherwise cover.
                if (next % 2 == 1) {
                    sheet.Fill(x0, rowY, blockWidth, RowHeight, RowShade);
                }
                x = x0;
                for (std::size_t c = 0; c < columns.size(); ++c) {
                    const double cw = blockWidth * columns[c].Share;
                    sheet.Pen(Qt::black, 0.3);
                    if (columns[c].TickBox) {
                        constexpr double Side = 4.2;
                        sheet.Box(x + (cw - Side) / 2, rowY + (RowHeight - Side) / 2, Side, Side);
                    } else {
                        // value() gives an empty string past the end of a row, so a row may have
                        // fewer cells than there are columns.
                        sheet.Text(x + 1, rowY, cw - 2, RowHeight, columns[c].Align | Qt::AlignVCenter,
                                   rows[next].value(static_cast<qsizetype>(c)));
                    }
                    x += cw;
                }
                rowY += RowHeight;
            }
            sheet.Pen(QColor(160, 160, 160), 0.2);
            sheet.Line(x0, rowY, x0 + blockWidth, rowY);
        }
        first = false;
    }
}

// The set of answers starts afresh for each card: the same answer on two different cards does not
// count, only a repeat within one.
bool SomeCardRepeatsAnAnswer(const TBingoCardSet& set) {
    for (const TBingoBoard& card : set.Cards) {
        std::set<std::string> answers;
        for (const auto& column : card.Cells) {
            for (const TFieldButton& cell : column) {
                if (!answers.insert(cell.AnswerText).second) {
                    return true;
                }
            }
        }
    }
    return false;
}

} // namespace

void PaintBingoSheets(QPagedPaintDevice& device, const TBingoCardSet& set, const TBingoSheetTitle& title) {
    QPainter painter(&device);
    painter.setRenderHint(QPainter::Antialiasing);
    TPagePainter sheet(device, painter);

    const double half = sheet.Height / 2;
    // Even indexes open a new page and take its upper half, odd ones the lower half. With an odd
    // number of cards the last lower half stays empty below the cut line.
    for (std::size_t i = 0; i < set.Cards.size(); ++i) {
        const bool upper = i % 2 == 0;
        if (upper) {
            sheet.NextPage();
            DrawCutLine(sheet, half);
        }
        DrawCard(sheet, set.Cards[i], static_cast<int>(i + 1), title, upper ? 0 : half);
    }

    const QString exercise =
        title.Range.isEmpty() ? title.Exercise : title.Exercise + QStringLiteral(", ") + title.Range;
    QStringList callNotes{
        QStringLiteral("%1 – %2 Karten – %3 Aufrufe").arg(exercise, Dec(set.Cards.size()), Dec(set.Calls.size())),
        QStringLiteral("Die Aufgaben der Reihe nach vorlesen und abhaken; das Ergebnis steht zur Kontrolle daneben.")};
    if (SomeCardRepeatsAnAnswer(set)) {
        callNotes << QStringLiteral(
            "Steht ein Ergebnis mehrmals auf einer Karte, werden alle diese Felder angekreuzt.");
    }
    std::vector<QStringList> callRows;
    callRows.reserve(set.Calls.size());
    for (std::size_t k = 0; k < set.Calls.size(); ++k) {
        callRows.push_back({Dec(k + 1), QString::fromStdString(set.Calls[k].TaskText),
                            QString::fromStdString(set.Calls[k].AnswerText)});
    }
    DrawTable(sheet, QStringLiteral("Aufrufliste"), callNotes,
              {{QStringLiteral("Nr."), 0.11, Qt::AlignRight},
               {QStringLiteral("Aufgabe"), 0.53, Qt::AlignLeft},
               {QStringLiteral("Ergebnis"), 0.24, Qt::AlignRight},
               {QString(QChar(0x2713)), 0.12, Qt::AlignHCenter, true}},
              callRows, 2);

    QStringList checkNotes{
        QStringLiteral("„Bingo bei Nr.“: nach dem Aufruf mit dieser Nummer hat die Karte zum ersten Mal fünf Kreuze"),
        QStringLiteral("in einer Reihe, einer Spalte oder einer Diagonale.")};
    // min_element needs at least one entry to point at. Ties are all named: values 31, 28, 28 give
    // call 28 and "Karten 2, 3".
    if (!set.BingoAfter.empty()) {
        const int32_t earliest = *std::min_element(set.BingoAfter.begin(), set.BingoAfter.end());
        QStringList cards;
        for (std::size_t i = 0; i < set.BingoAfter.size(); ++i) {
            if (set.BingoAfter[i] == earliest) {
                cards << Dec(i + 1);
            }
        }
        checkNotes << QStringLiteral("Das erste Bingo gibt es nach Aufruf %1: %2 %3.")
                          .arg(earliest)
                          .arg(cards.size() == 1 ? QStringLiteral("Karte") : QStringLiteral("Karten"),
                               cards.join(QStringLiteral(", ")));
    }
    std::vector<QStringList> checkRows;
    checkRows.reserve(set.BingoAfter.size());
    for (std::size_t i = 0; i < set.BingoAfter.size(); ++i) {
        checkRows.push_back({Dec(i + 1), QString::number(set.BingoAfter[i])});
    }
    DrawTable(sheet, QStringLiteral("Gewinnkontrolle"), checkNotes,
              {{QStringLiteral("Karte"), 0.3, Qt::AlignRight}, {QStringLiteral("Bingo bei Nr."), 0.7, Qt::AlignRight}},
              checkRows, 3);
}

// Chosen times tables are tested first, since their caption already says everything and the range
// stays empty; PaintBingoSheets then leaves out the separator before the range.
TBingoSheetTitle BingoSheetTitle(const TExercise& exercise) {
    if (PlaysChosenTables(exercise)) {
        return {QString::fromStdString(TablesCaption(exercise)), QString()};
    }
    const TTaskKind* found = FindTaskKind(exercise.TaskKind);
    if (found == nullptr) {
        return {};
    }
    return {QString::fromUtf8(found->HelpName.data(), static_cast<qsizetype>(found->HelpName.size())),
            QString::fromStdString(NumberRangeText(exercise))};
}

QString WriteBingoPdf(const QString& path, const TBingoCardSet& set, const TBingoSheetTitle& title) {
    // The lambda holds the set and the title by reference, so the painting has to take place
    // before WritePdf returns.
    return WritePdf(path, QStringLiteral("Tafolo-Bingo: %1").arg(title.Exercise),
                    [&](QPagedPaintDevice& device) { PaintBingoSheets(device, set, title); });
}
