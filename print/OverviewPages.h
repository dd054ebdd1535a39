#pragma once
// The learning overview on paper: for a class first a page of the class at a glance, then one A4 page per player with
// the name, the period, the totals, the times-table grid (and plus and minus up to 20 where played), a legend in words,
// the kinds table and the facts missed most often lately. The window's "Als PDF speichern…" and tafolo-tasks --report
// --pdf write the same pages.

#include "record/ClassOverview.h"
#include "record/Overview.h"

#include <span>
#include <string_view>

#include <QColor>
#include <QString>
#include <QStringList>

class QFont;
class QPagedPaintDevice;
class QPainter;
class QRectF;

// The colour of a fact's state in the grids, and the words of the legend, so that no one needs the colour.
QColor FactStateColour(TFactState state);
QString FactStateLegend(TFactState state);
// A short mark inside a grid cell, for a page printed in black and white: "", "o", "u", "s".
QString FactStateMark(TFactState state);

// "14.09.2026" from a record time or date; the text itself when it is none.
QString GermanDate(std::string_view time);
// The period a player's page covers: from `since` (or the first move) to the last move.
QString OverviewPeriodText(const TPlayerOverview& player, std::string_view since);
// The kind's short name with its code, "kleines 1 x 1 (301)".
QString OverviewKindName(int32_t kind);
// "75 %", "3,5 s", the trend "60 → 80 → 100 %".
QString PercentText(double share);
QString SecondsText(double seconds);
QString TrendText(const std::vector<double>& trend);

// What a grid cell tells a screen reader and the tooltip: the fact, its state, tries and share right, and
// which of its forms is open where that is not the fact as it stands ("7 x 8: offen, 5 Versuche, 60 % richtig,
// offen ist 7 x ? = 56"). Spoken, the facts are in words ("7 mal 8, offen, …, offen ist 7 mal Lücke gleich 56").
QString GridCellText(const TFactGrid& grid, TGridKind kind, int row, int column, bool spoken = false);
// "Zuletzt oft falsch" as a table: task, solution, how often wrong, what was given last, the state now, kind.
QStringList MissedHeaders();
QStringList MissedRow(const TMissedFact& fact);

// The class's grids: a cell's colour by the share of the class who have the fact open (grey: asked of none),
// its name "7 x 8: 12 von 30 offen", and the legend in words.
QColor ClassShareColour(int open, int asked, int players);
QString ClassCellText(TGridKind kind, int row, int column, int open, int asked, int players);
QString ClassLegend();

// The small chart of progress over weeks inside `area` (device pixels): on the left the share right of each
// week as bars, on the right the fluent facts at each week's end, the weeks' numbers below. `points` is the
// font size of its labels. The same drawing serves the window and the PDF.
void PaintWeekChart(QPainter& painter, const QRectF& area, std::span<const TWeekProgress> weeks, const QFont& font);
// The chart in words, for a screen reader: "KW 49: 80 % richtig, 12 flüssig; KW 50: keine Züge, 12 flüssig".
QString WeekChartText(std::span<const TWeekProgress> weeks);

// Paints the class page (for more than one player) and one page per player, starting on the device's current
// page.
// With the class's plans, each child's page says how far the child is with theirs, and the class page lists
// those furthest from their goal.
void PaintOverviewPages(QPagedPaintDevice& device, std::span<const TPlayerOverview> players, std::string_view since,
                        std::string_view today, std::span<const TPlan> plans = {});

// Writes the pages as an A4 PDF; the file appears complete or not at all. Returns "" on success, else a German
// message for the user.
QString WriteOverviewPdf(const QString& path, std::span<const TPlayerOverview> players, std::string_view since,
                         std::string_view today, std::span<const TPlan> plans = {});
