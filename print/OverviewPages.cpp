/*
 * Paints the learning overview on paper and supplies the colours, marks and German wording that
 * describe it. PaintOverviewPages draws a class page when there is more than one child, then a
 * page per child; both pages work downwards with a running y, to which DrawCells, DrawTable and
 * DrawWeeks contribute the height they used. The two kinds of grid share DrawCells and differ only
 * in the callback that gives a cell its colour and mark. The functions outside the unnamed
 * namespace turn states, shares and times into text or colour, and the page code takes its wording
 * from them. WriteOverviewPdf sends the same pages to a PDF.
 */
#include "print/OverviewPages.h"

#include "tasks/SpokenTask.h"

#include "print/PagePainter.h"
#include "print/PdfFile.h"

#include "tasks/TaskKinds.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLocale>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>
#include <functional>
#include <numeric>
#include <utility>

namespace {

// Millimetres on paper from the top-left corner of the content area of an A4 page.
constexpr double TimesCell = 6.0;
// Used for the plus and minus grids, for which the pages reserve 22 cells across: a head column
// and the numbers 0 to 20.
constexpr double SmallCell = 4.0;
constexpr double RowHeight = 4.8;

// A text in black, cut to its width; a framed cell filled with a colour; a thin rule.
void Text(TPagePainter& page, double x, double y, double w, double h, Qt::Alignment align, const QString& text) {
    // Uses the font in force, so callers set it first. The pen is set here because Cell and Rule
    // leave a grey one behind, which would otherwise colour the text.
    page.Pen(Qt::black, 0.2);
    page.Text(x, y, w, h, align, page.Elided(text, w));
}

void Cell(TPagePainter& page, double x, double y, double w, double h, const QColor& fill) {
    // The fill comes first; drawn after the box it would cover the inner half of the frame.
    page.Fill(x, y, w, h, fill);
    page.Pen(QColor(120, 120, 120), 0.15);
    page.Box(x, y, w, h);
}

void Rule(TPagePainter& page, double x, double y, double w) {
    page.Pen(QColor(150, 150, 150), 0.2);
    page.Line(x, y, x + w, y);
}

// A string_view need not end in a zero byte, so its length is passed along with the data.
QString Q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A grid with its numbers along the top and the left, each cell filled and marked as `look` says; its height.
double DrawCells(TPagePainter& page, double x, double y, double cell, int size, const QString& corner, double points,
                 const std::function<std::pair<QColor, QString>(int row, int column)>& look) {
    // The corner sign and the numbers are bold, the marks in the cells are not; both use the given
    // size in points.
    page.SetFont(points, true);
    Text(page, x, y, cell, cell, Qt::AlignCenter, corner);
    for (int i = 0; i < size; ++i) {
        Text(page, x + (i + 1) * cell, y, cell, cell, Qt::AlignCenter, QString::number(i));
        Text(page, x, y + (i + 1) * cell, cell, cell, Qt::AlignCenter, QString::number(i));
    }
    page.SetFont(points);
    for (int row = 0; row < size; ++row) {
        for (int column = 0; column < size; ++column) {
            // Row and column count from 0 and are shifted by one cell for the head row and column:
            // with 6 mm cells, row 3 and column 4 lie 30 mm to the right and 24 mm down from the
            // grid's corner.
            const auto [fill, mark] = look(row, column);
            const double cx = x + (column + 1) * cell;
            const double cy = y + (row + 1) * cell;
            Cell(page, cx, cy, cell, cell, fill);
            Text(page, cx, cy, cell, cell, Qt::AlignCenter, mark);
        }
    }
    // The head row counts too: a grid of size 11 with 6 mm cells is 72 mm high, and just as wide.
    return (size + 1) * cell;
}

// The grid with cells coloured and marked by state.
double DrawGrid(TPagePainter& page, double x, double y, double cell, const TFactGrid& grid, const QString& corner,
                double points) {
    return DrawCells(page, x, y, cell, grid.Size, corner, points, [&grid](int row, int column) {
        const TFactState state = grid.At(row, column);
        return std::pair{FactStateColour(state), FactStateMark(state)};
    });
}

// The class's grid: cells coloured by the share of children with the fact open, and their number.
double DrawClassGrid(TPagePainter& page, double x, double y, double cell, const TClassGrid& grid, int players,
                     const QString& corner, double points) {
    // Open and Asked are read at the same index. A fact that no child was asked gets no number,
    // whereas one that was asked and is open for nobody shows 0, so the two cases stay distinct
    // without colour.
    return DrawCells(page, x, y, cell, grid.Size, corner, points, [&grid, players](int row, int column) {
        const std::size_t at = grid.Index(row, column);
        return std::pair{ClassShareColour(grid.Open[at], grid.Asked[at], players),
                         grid.Asked[at] == 0 ? QString() : QString::number(grid.Open[at])};
    });
}

bool AnyAsked(const TClassGrid& grid) {
    return std::any_of(grid.Asked.begin(), grid.Asked.end(), [](int asked) { return asked > 0; });
}

bool AnyAsked(const TFactGrid& grid) {
    return std::any_of(grid.Cells.begin(), grid.Cells.end(), [](TFactState s) { return s != TFactState::Never; });
}

// Widths here are millimetres; the callers compute them as shares of the space they have, and the
// shares of a table add up to 1.
struct TColumn {
    QString Header;
    double Width;
    Qt::Alignment Align;
};

// Draws the rows below one another without a page break, so callers limit what they pass. Returns
// the height used: three rows take 4.8 + 0.5 + 3 * 4.8 = 19.7 mm.
double DrawTable(TPagePainter& page, double x, double y, const std::vector<TColumn>& columns,
                 const std::vector<QStringList>& rows) {
    page.SetFont(8.5, true);
    double cx = x;
    for (const TColumn& column : columns) {
        // One millimetre of the column's width stays empty at its right, so that neighbouring
        // columns do not touch.
        Text(page, cx, y, column.Width - 1, RowHeight, column.Align | Qt::AlignVCenter, column.Header);
        cx += column.Width;
    }
    Rule(page, x, y + RowHeight, cx - x);
    page.SetFont(8.5);
    double cy = y + RowHeight + 0.5;
    for (const QStringList& row : rows) {
        cx = x;
        for (std::size_t c = 0; c < columns.size(); ++c) {
            // value() yields an empty text for a missing cell, which lets callers pass short rows
            // such as the single "keine".
            Text(page, cx, cy, columns[c].Width - 1, RowHeight, columns[c].Align | Qt::AlignVCenter,
                 row.value(static_cast<qsizetype>(c)));
            cx += columns[c].Width;
        }
        cy += RowHeight;
    }
    return cy - y;
}

// The chart of the last weeks across the page; its height.
double DrawWeeks(TPagePainter& page, double y, std::span<const TWeekProgress> weeks) {
    // A height of 0 leaves the caller's y where it was, so the next section moves up into the
    // place of the chart.
    if (weeks.empty()) {
        return 0;
    }
    constexpr double Height = 30;
    page.SetFont(10, true);
    Text(page, 0, y, LayoutWidth, 6, Qt::AlignLeft | Qt::AlignVCenter,
         QStringLiteral("Die letzten %1 Wochen").arg(weeks.size()));
    page.SetFont(7);
    // Of the 30 mm the title takes 6 and the chart 22, which leaves 2 mm before the next section.
    // The font set just above is handed on because PaintWeekChart measures its lines with it.
    PaintWeekChart(page.Painter(), page.Rect(0, y + 6, LayoutWidth, Height - 8), weeks, page.Painter().font());
    return Height;
}

// The two numbers are filled in first, then both texts in a single arg call, which does not search
// inserted text for markers; the percent sign of the share therefore cannot be taken for one.
QString TotalsText(const TMoveTotals& totals) {
    return QStringLiteral("%1 Spiele, %2 Züge, %3 richtig, Denkzeit im Mittel (Median) %4")
        .arg(totals.Games)
        .arg(totals.Moves)
        .arg(PercentText(totals.ShareRight()), SecondsText(totals.MedianSeconds));
}

// Expects a fresh page and draws from its top. The heading lines have fixed positions; from the
// grid on, y is advanced by what each section needs.
void DrawPlayerPage(TPagePainter& page, const TPlayerOverview& player, std::string_view since, std::string_view today,
                    std::span<const TPlan> plans) {
    const double w = LayoutWidth;
    page.SetFont(16, true);
    Text(page, 0, 0, w, 9, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Lernstand: %1").arg(Q(player.Name)));
    page.SetFont(9.5);
    // Beside the name: how many facts are due, what practice takes next.
    Text(page, 0, 0, w, 9, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("heute fällig: %1").arg(player.DueToday));
    Text(page, 0, 10, w, 5, Qt::AlignLeft | Qt::AlignVCenter,
         QStringLiteral("Zeitraum: %1").arg(OverviewPeriodText(player, since)));
    Text(page, 0, 15, w, 5, Qt::AlignLeft | Qt::AlignVCenter,
         QStringLiteral("Insgesamt: %1").arg(TotalsText(player.All)));
    Text(page, 0, 20, w, 5, Qt::AlignLeft | Qt::AlignVCenter,
         QStringLiteral("Letzte 7 Tage bis %1: %2").arg(GermanDate(today), TotalsText(player.Recent)));
    double y = 28;
    // Only a child with a plan gets this line. It occupies 25 to 30 mm, so the sections below
    // start at 33 instead of 28.
    if (const auto plan = ChildPlan(plans, player, today)) {
        Text(page, 0, 25, w, 5, Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("Wochenplan %1: %2 – %3")
                 .arg(Q(PlanUntilText(plan->Plan, today)), Q(PlanWhatText(plan->Plan)),
                      Q(PlanStandText(plan->Plan, plan->Progress))));
        y = 33;
    }
    page.SetFont(10, true);
    Text(page, 0, y, 80, 6, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Einmaleins"));
    const double gridHeight = DrawGrid(page, 0, y + 6, TimesCell, player.Times, QStringLiteral("x"), 7.5);

    // The facts missed most often lately beside the grid.
    const double mx = 12 * TimesCell + 8;
    // The grid's share of the width is 12 cells of 6 mm, a head column and 11 numbers, plus 8 mm
    // of space; the table gets what remains to the right of 80 mm.
    const double mw = w - mx;
    page.SetFont(10, true);
    Text(page, mx, y, mw, 6, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Zuletzt oft falsch (4 Wochen)"));
    std::vector<QStringList> missedRows;
    for (const TMissedFact& fact : player.Missed) {
        QStringList row = MissedRow(fact);
        // MissedRow gives six cells. The empty one at index 3 fills the narrow spacer column
        // between the right-aligned count and the left-aligned last answer, so the row matches the
        // seven columns below. A change to the order in MissedRow has to be followed here.
        row.insert(3, QString());
        missedRows.push_back(row);
    }
    if (missedRows.empty()) {
        missedRows.push_back({QStringLiteral("keine")});
    }
    // Shorter headers than the window's, so they fit their columns on paper.
    const QStringList headers{QStringLiteral("Aufgabe"), QStringLiteral("Lösung"), QStringLiteral("falsch"),
                              QStringLiteral("zuletzt"), QStringLiteral("jetzt"),  QStringLiteral("Art")};
    // Numbers right-aligned, each text column begins after a gap, so no count runs into the answer.
    DrawTable(page, mx, y + 6,
              {{headers[0], mw * 0.22, Qt::AlignLeft},
               {headers[1], mw * 0.13, Qt::AlignRight},
               {headers[2], mw * 0.13, Qt::AlignRight},
               {QString(), mw * 0.04, Qt::AlignLeft},
               {headers[3], mw * 0.22, Qt::AlignLeft},
               {headers[4], mw * 0.17, Qt::AlignLeft},
               {headers[5], mw * 0.09, Qt::AlignRight}},
              missedRows);

    y += 6 + gridHeight + 2;
    page.SetFont(8.5);
    double lx = 0;
    const TFactState legend[]{TFactState::Never, TFactState::Open, TFactState::Unsure, TFactState::Sure,
                              TFactState::Fluent};
    // The legend spreads over the full width in equal steps, one for each listed state. The words
    // start 5 mm after the sample cell and end 0.5 mm before the next one.
    const double legendStep = w / static_cast<double>(std::size(legend));
    for (const TFactState state : legend) {
        Cell(page, lx, y + 0.5, 4, 4, FactStateColour(state));
        Text(page, lx, y + 0.5, 4, 4, Qt::AlignCenter, FactStateMark(state));
        const QString words = FactStateLegend(state);
        Text(page, lx + 5, y, legendStep - 5.5, 5, Qt::AlignLeft | Qt::AlignVCenter, words);
        lx += legendStep;
    }
    y += 8;

    page.SetFont(10, true);
    Text(page, 0, y, w, 6, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Aufgabenarten"));
    std::vector<QStringList> kindRows;
    for (const TKindOverview& kind : player.Kinds) {
        kindRows.push_back({OverviewKindName(kind.Kind), QString::number(kind.Totals.Games),
                            QString::number(kind.Totals.Moves), PercentText(kind.Totals.ShareRight()),
                            SecondsText(kind.Totals.MedianSeconds), TrendText(kind.Trend)});
    }
    // The right-hand side is evaluated before y changes, so the y + 6 inside the call still means
    // the section's top. The section then counts its title, the table and 4 mm of space.
    y += 6 +
         DrawTable(page, 0, y + 6,
                   {{QStringLiteral("Art"), w * 0.34, Qt::AlignLeft},
                    {QStringLiteral("Spiele"), w * 0.08, Qt::AlignRight},
                    {QStringLiteral("Züge"), w * 0.08, Qt::AlignRight},
                    {QStringLiteral("richtig"), w * 0.1, Qt::AlignRight},
                    {QStringLiteral("Denkzeit"), w * 0.1, Qt::AlignRight},
                    {QStringLiteral("letzte 5 Spiele, richtig"), w * 0.3, Qt::AlignRight}},
                   kindRows) +
         4;

    y += DrawWeeks(page, y, player.Weeks);

    const bool plus = AnyAsked(player.Plus);
    const bool minus = AnyAsked(player.Minus);
    if (plus || minus) {
        double gx = 0;
        // The tuples hold pointers to the grids, since an initializer list copies its elements and
        // would otherwise copy whole grids.
        for (const auto& [asked, grid, title, sign] :
             {std::tuple{plus, &player.Plus, QStringLiteral("Plus bis 20"), QStringLiteral("+")},
              std::tuple{minus, &player.Minus, QStringLiteral("Minus bis 20"), QStringLiteral("−")}}) {
            if (!asked) {
                continue;
            }
            page.SetFont(10, true);
            Text(page, gx, y, 88, 6, Qt::AlignLeft | Qt::AlignVCenter, title);
            DrawGrid(page, gx, y + 6, SmallCell, *grid, sign, 5.5);
            // Moved on only after a grid was drawn, so a child with minus facts alone gets that
            // grid at the left edge. The step is 22 * 4 + 10 = 98 mm.
            gx += 22 * SmallCell + 10;
        }
    }
}

// The first page: the class at a glance, the facts most children have open and who is behind.
void DrawClassPage(TPagePainter& page, std::span<const TPlayerOverview> players, std::string_view since,
                   std::string_view today, std::span<const TPlan> plans) {
    const TClassSummary summary = SummariseClass(players);
    const double w = LayoutWidth;
    std::string first;
    std::string last;
    for (const TPlayerOverview& player : players) {
        // An empty time sorts before any other text and would win the comparison, so children
        // without moves are passed over. For the latest time below no such test is needed, because
        // an empty text never beats a filled one. Comparing as text works because the times begin
        // with the year, then month and day.
        if (!player.FirstTime.empty() && (first.empty() || player.FirstTime < first)) {
            first = player.FirstTime;
        }
        last = std::max(last, player.LastTime);
    }
    page.SetFont(16, true);
    Text(page, 0, 0, w, 9, Qt::AlignLeft | Qt::AlignVCenter,
         QStringLiteral("Lernstand: Klasse (%1 Kinder)").arg(summary.Players));
    page.SetFont(9.5);
    Text(page, 0, 10, w, 5, Qt::AlignLeft | Qt::AlignVCenter,
         QStringLiteral("Zeitraum: %1 bis %2")
             .arg(GermanDate(since.empty() ? std::string_view(first) : since), GermanDate(last)));
    Text(page, 0, 15, w, 5, Qt::AlignLeft | Qt::AlignVCenter,
         QStringLiteral("Insgesamt: %1").arg(TotalsText(summary.All)));
    Text(page, 0, 20, w, 5, Qt::AlignLeft | Qt::AlignVCenter,
         QStringLiteral("Letzte 7 Tage bis %1: %2").arg(GermanDate(today), TotalsText(summary.Recent)));

    double y = 28;
    page.SetFont(10, true);
    Text(page, 0, y, 12 * TimesCell, 6, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Einmaleins"));
    const double gridHeight =
        DrawClassGrid(page, 0, y + 6, TimesCell, summary.Times, summary.Players, QStringLiteral("x"), 7.5);

    // Beside the grid the children with the most open facts: who needs help most. All of them follow on their
    // own pages.
    const double cx = 12 * TimesCell + 8;
    const double cw = w - cx;
    page.SetFont(10, true);
    // With plans: those furthest from their goal first, then the most open facts.
    std::vector<double> share(players.size(), 2.0);
    std::vector<QString> stand(players.size());
    bool anyPlan = false;
    // Children without a plan keep the share 2.0 and an empty text. A single plan in the class is
    // enough to change the table's title.
    for (std::size_t i = 0; i < players.size(); ++i) {
        if (const auto plan = ChildPlan(plans, players[i], today)) {
            share[i] = plan->Share();
            stand[i] = Q(PlanStandText(plan->Plan, plan->Progress));
            anyPlan = true;
        }
    }
    Text(page, cx, y, cw, 6, Qt::AlignLeft | Qt::AlignVCenter,
         anyPlan ? QStringLiteral("Am weitesten zurück im Plan") : QStringLiteral("Die meisten offenen Aufgaben"));
    std::vector<std::size_t> order(players.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // The smallest share of the plan comes first, then the larger count of open facts; the stable
    // sort keeps the given order for full ties. Children with share 0.4 and 3 open, 2.0 and 9
    // open, 0.4 and 5 open come out as third, first, second. Without plans every share is 2.0 and
    // the open facts alone decide.
    std::stable_sort(order.begin(), order.end(), [&players, &share](std::size_t a, std::size_t b) {
        if (share[a] != share[b]) {
            return share[a] < share[b];
        }
        return OpenFactCount(players[a]) > OpenFactCount(players[b]);
    });
    const std::size_t fits = 15;
    std::vector<QStringList> rows;
    for (std::size_t i = 0; i < order.size() && i < fits; ++i) {
        const TPlayerOverview& p = players[order[i]];
        rows.push_back({Q(p.Name), QString::number(p.All.Games), PercentText(p.All.ShareRight()),
                        QString::number(OpenFactCount(p)), QString::number(p.DueToday), stand[order[i]]});
    }
    // With 18 children the table shows 15 and a last row "… und 3 weitere", so it never has more
    // than 16 rows.
    if (order.size() > fits) {
        rows.push_back({QStringLiteral("… und %1 weitere").arg(order.size() - fits)});
    }
    const double childrenHeight = DrawTable(page, cx, y + 6,
                                            {{QStringLiteral("Name"), cw * 0.26, Qt::AlignLeft},
                                             {QStringLiteral("Spiele"), cw * 0.11, Qt::AlignRight},
                                             {QStringLiteral("richtig"), cw * 0.12, Qt::AlignRight},
                                             {QStringLiteral("offen"), cw * 0.1, Qt::AlignRight},
                                             {QStringLiteral("fällig"), cw * 0.1, Qt::AlignRight},
                                             {QStringLiteral("  Plan"), cw * 0.31, Qt::AlignLeft}},
                                            rows);

    // The explanation of the colours is stacked in four lines under the grid, 4 mm each, and kept
    // narrower than the column of the table beside it.
    double ly = y + 6 + gridHeight + 2;
    page.SetFont(8);
    for (const QString& part :
         {QStringLiteral("Zahl: so viele Kinder haben es offen"), QStringLiteral("je röter, desto mehr der Klasse"),
          QStringLiteral("hellgrün: bei keinem offen"), QStringLiteral("grau: keinem gestellt")}) {
        Text(page, 0, ly, cx - 4, 4, Qt::AlignLeft | Qt::AlignVCenter, part);
        ly += 4;
    }
    // Grid with legend and table of children stand side by side, so the next section starts below
    // whichever reaches further down.
    y = std::max(ly, y + 6 + childrenHeight) + 4;

    page.SetFont(10, true);
    Text(page, 0, y, w, 6, Qt::AlignLeft | Qt::AlignVCenter,
         QStringLiteral("Aufgabenarten der Klasse (Denkzeit: Median der Kinder)"));
    std::vector<QStringList> kindRows;
    for (const TKindOverview& kind : summary.Kinds) {
        kindRows.push_back({OverviewKindName(kind.Kind), QString::number(kind.Totals.Games),
                            QString::number(kind.Totals.Moves), PercentText(kind.Totals.ShareRight()),
                            SecondsText(kind.Totals.MedianSeconds)});
    }
    y += 6 +
         DrawTable(page, 0, y + 6,
                   {{QStringLiteral("Art"), w * 0.44, Qt::AlignLeft},
                    {QStringLiteral("Spiele"), w * 0.12, Qt::AlignRight},
                    {QStringLiteral("Züge"), w * 0.12, Qt::AlignRight},
                    {QStringLiteral("richtig"), w * 0.12, Qt::AlignRight},
                    {QStringLiteral("Denkzeit"), w * 0.2, Qt::AlignRight}},
                   kindRows) +
         4;

    y += DrawWeeks(page, y, summary.Weeks);

    // Plus and minus as far as the page has room; a class page is one page.
    const double cell = std::min(SmallCell, (LayoutHeight - y - 6) / 22);
    // The cell shrinks until the title's 6 mm and 22 rows fit into the rest of the page: 72 mm
    // left gives (72 - 6) / 22 = 3 mm. Below 61 mm the cells would be smaller than 2.5 mm and both
    // grids are left out.
    if (cell >= 2.5) {
        double gx = 0;
        for (const auto& [grid, title, sign] :
             {std::tuple{&summary.Plus, QStringLiteral("Plus bis 20"), QStringLiteral("+")},
              std::tuple{&summary.Minus, QStringLiteral("Minus bis 20"), QStringLiteral("−")}}) {
            if (!AnyAsked(*grid)) {
                continue;
            }
            page.SetFont(10, true);
            Text(page, gx, y, 88, 6, Qt::AlignLeft | Qt::AlignVCenter, title);
            DrawClassGrid(page, gx, y + 6, cell, *grid, summary.Players, sign, 5.0);
            gx += 22 * cell + 10;
        }
    }
}

} // namespace

QColor FactStateColour(TFactState state) {
    // There is no default case, so a compiler can warn when a state is added without a colour. The
    // return after the switch covers values outside the enumeration, with the grey of Never.
    switch (state) {
    case TFactState::Never:
        return {215, 215, 215};
    case TFactState::Open:
        return {235, 120, 110};
    case TFactState::Unsure:
        return {245, 215, 95};
    case TFactState::Sure:
        return {125, 200, 125};
    case TFactState::Fluent:
        return {70, 150, 220};
    }
    return {215, 215, 215};
}

// Names the colours of FactStateColour and the letters of FactStateMark in words, so a change in
// either of them has to be repeated here.
QString FactStateLegend(TFactState state) {
    switch (state) {
    case TFactState::Never:
        return QStringLiteral("grau: nie gefragt");
    case TFactState::Open:
        return QStringLiteral("rot (o): offen");
    case TFactState::Unsure:
        return QStringLiteral("gelb (u): unsicher");
    case TFactState::Sure:
        return QStringLiteral("grün (s): sicher");
    case TFactState::Fluent:
        return QStringLiteral("blau (f): flüssig");
    }
    return {};
}

// The letter tells the states apart where colour is lost, as in a grey print; Never has no letter
// and leaves its cell blank.
QString FactStateMark(TFactState state) {
    switch (state) {
    case TFactState::Never:
        return {};
    case TFactState::Open:
        return QStringLiteral("o");
    case TFactState::Unsure:
        return QStringLiteral("u");
    case TFactState::Sure:
        return QStringLiteral("s");
    case TFactState::Fluent:
        return QStringLiteral("f");
    }
    return {};
}

QString GermanDate(std::string_view time) {
    // Text that does not begin with a date is returned unchanged. The length test also keeps the
    // substr calls below within the text, as they throw when they start beyond its end.
    // "2024-03-07 10:15" becomes "07.03.2024"; the time of day is dropped.
    if (time.size() < 10 || !IsRecordDate(time.substr(0, 10))) {
        return Q(time);
    }
    return Q(time.substr(8, 2)) + QLatin1Char('.') + Q(time.substr(5, 2)) + QLatin1Char('.') + Q(time.substr(0, 4));
}

QString OverviewPeriodText(const TPlayerOverview& player, std::string_view since) {
    // A chosen start date takes precedence over the child's first move, even if that move came
    // later.
    const std::string_view from = since.empty() ? std::string_view(player.FirstTime) : since;
    // An empty last time means that there are no moves in the period, so there is no end to show;
    // the start is named only if one was chosen.
    if (player.LastTime.empty()) {
        return since.empty() ? QStringLiteral("keine Züge")
                             : QStringLiteral("seit %1: keine Züge").arg(GermanDate(since));
    }
    return QStringLiteral("%1 bis %2").arg(GermanDate(from), GermanDate(player.LastTime));
}

QString OverviewKindName(int32_t kind) {
    const TTaskKind* found = FindTaskKind(kind);
    // A kind that is not found still gets a readable name, "Art 7" for 7, so its row does not
    // vanish from the table. A known one carries its number in brackets, which the column "Art" of
    // the missed facts refers to.
    return found == nullptr ? QStringLiteral("Art %1").arg(kind)
                            : QStringLiteral("%1 (%2)").arg(Q(found->HelpName)).arg(kind);
}

QString PercentText(double share) {
    // The share is a fraction of 1 and is rounded to whole percent: 0.856 gives "86 %".
    return QStringLiteral("%1 %").arg(qRound(share * 100));
}

QString SecondsText(double seconds) {
    // QString::number writes a decimal point regardless of the locale, so it is replaced by the
    // German comma: 3.46 gives "3,5 s".
    return QStringLiteral("%1 s").arg(QString::number(seconds, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(',')));
}

QString TrendText(const std::vector<double>& trend) {
    QStringList shares;
    for (const double share : trend) {
        shares << QString::number(qRound(share * 100));
    }
    // The percent sign stands once at the end: 0.8, 0.9 and 1.0 give "80 → 90 → 100 %". Without
    // games the text is empty, not a lone sign.
    return shares.isEmpty() ? QString() : shares.join(QStringLiteral(" → ")) + QStringLiteral(" %");
}

// Builds the description of one cell from left to right: the fact, its state, the tries, the time
// and the open forms. The detail lists of the grid may be empty, and the matching part is then
// counted as 0 or left out. With `spoken` the tasks go through SpokenTask and the percent sign
// becomes a word.
QString GridCellText(const TFactGrid& grid, TGridKind kind, int row, int column, bool spoken) {
    const std::size_t at = grid.Index(row, column);
    const TFactState state = grid.Cells[at];
    // The key is kept in its written form beside the spoken one, because the open forms further
    // down are compared with it.
    const std::string factKey = GridFactName(kind, row, column);
    const QString fact = Q(factKey);
    const auto said = [spoken](const std::string& task) { return Q(spoken ? SpokenTask(task) : task); };
    const QString head = said(factKey) + (spoken ? QStringLiteral(", ") : QStringLiteral(": "));
    const auto Percent = [spoken](double share) {
        return spoken ? PercentText(share).replace(QStringLiteral(" %"), QStringLiteral(" Prozent"))
                      : PercentText(share);
    };
    if (state == TFactState::Never) {
        return head + QStringLiteral("nie gefragt");
    }
    const int tries = grid.Tries.empty() ? 0 : grid.Tries[at];
    const int right = grid.Right.empty() ? 0 : grid.Right[at];
    // Without tries the share is set to 0, which avoids a division by zero; 3 right of 4 gives 75
    // percent.
    QString text = head + QStringLiteral("%1, %2, %3 richtig")
                              .arg(Q(FactStateWord(state)),
                                   tries == 1 ? QStringLiteral("1 Versuch") : QStringLiteral("%1 Versuche").arg(tries),
                                   Percent(tries == 0 ? 0.0 : static_cast<double>(right) / tries));
    if (!grid.Facts.empty()) {
        // Seconds as a teacher says them: "3,5 Sekunden".
        text += QStringLiteral(", %1 Sekunden")
                    .arg(QLocale(QLocale::German).toString(grid.Facts[at].MedianSeconds, 'f', 1));
    }
    if (!grid.OpenForms.empty()) {
        const std::vector<std::string>& open = grid.OpenForms[at];
        // The forms are listed only when they add something: a single open form equal to the fact
        // itself would repeat the beginning of the text.
        if (!open.empty() && !(open.size() == 1 && Q(open.front()) == fact)) {
            QStringList forms;
            for (const std::string& form : open) {
                forms << said(form);
            }
            text += (forms.size() == 1 ? QStringLiteral(", offen ist ") : QStringLiteral(", offen sind ")) +
                    forms.join(QStringLiteral(" und "));
        }
    }
    return text;
}

QColor ClassShareColour(int open, int asked, int players) {
    // The order of the tests matters: a fact nobody was asked also has nobody with it open, and
    // would turn green if the second test came first.
    if (asked == 0) {
        return FactStateColour(TFactState::Never);
    }
    if (open == 0) {
        return {225, 240, 225};
    }
    // From a pale orange for one child to a deep red for the whole class.
    const double share = players <= 0 ? 1.0 : std::clamp(static_cast<double>(open) / players, 0.0, 1.0);
    // Mixes each channel linearly; the 0.5 rounds, since the cast cuts off the fraction. For 5 of
    // 20 children the share is 0.25 and the colour (238, 180, 151); for the whole class it is
    // (200, 45, 35). Without a player count the share is taken as 1, so nothing is divided by
    // zero.
    const auto mix = [share](int from, int to) { return static_cast<int>(from + (to - from) * share + 0.5); };
    return {mix(250, 200), mix(225, 45), mix(190, 35)};
}

QString ClassCellText(TGridKind kind, int row, int column, int open, int asked, int players) {
    const QString fact = Q(GridFactName(kind, row, column));
    if (asked == 0) {
        return fact + QStringLiteral(": keinem Kind gestellt");
    }
    // The count is set against all players, not only those asked, the same base ClassShareColour
    // uses for the colour.
    return QStringLiteral("%1: %2 von %3 offen").arg(fact).arg(open).arg(players);
}

QString ClassLegend() {
    return QStringLiteral("Zahl im Feld: so viele Kinder haben die Aufgabe offen · je röter, desto mehr der Klasse · "
                          "hellgrün: bei keinem offen · grau: keinem gestellt");
}

void PaintWeekChart(QPainter& painter, const QRectF& area, std::span<const TWeekProgress> weeks, const QFont& font) {
    if (weeks.empty()) {
        return;
    }
    // Paired with the restore at the end, so the caller's font and pen survive the chart.
    painter.save();
    painter.setFont(font);
    // The metrics are taken for the painter's device, so the line height fits the resolution of a
    // printer as well as that of a screen. The layout below is built from this height and grows
    // with the font.
    const QFontMetricsF metrics(font, painter.device());
    const double line = metrics.height();
    const double gap = line;
    const double panelWidth = (area.width() - gap) / 2;
    // Starts at 1 so that the division for the bar height is defined when no week has a fluent
    // fact.
    int maxFluent = 1;
    for (const TWeekProgress& week : weeks) {
        maxFluent = std::max(maxFluent, week.Fluent);
    }
    const QColor ink(40, 40, 40);
    // Draws one of the two panels; `height` gives a week's bar as a fraction of the full height
    // and `label` the text above it. With an area 100 high and lines of 10, the title takes 0 to
    // 10, the bars 22 to 88 with the label of a full bar at 12 to 22, and the week numbers 88 to
    // 98.
    const auto panel = [&](double left, const QString& title, const QColor& fill, auto height, auto label) {
        const QRectF titleRect(left, area.top(), panelWidth, line);
        painter.setPen(ink);
        painter.drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter, title);
        // Room above the bars for their labels and below for the weeks.
        const QRectF bars(left, area.top() + 2.2 * line, panelWidth, area.height() - 3.4 * line);
        // A pen of width 0 is drawn one device pixel wide at any scale.
        painter.setPen(QPen(QColor(150, 150, 150), 0));
        painter.drawLine(bars.bottomLeft(), bars.bottomRight());
        const double slot = bars.width() / static_cast<double>(weeks.size());
        for (std::size_t w = 0; w < weeks.size(); ++w) {
            const double x = bars.left() + slot * static_cast<double>(w);
            const double h = std::clamp(height(weeks[w]), 0.0, 1.0) * bars.height();
            // The bar fills the middle 70 percent of its slot and grows upwards from the base
            // line, while labels use the full slot.
            const QRectF bar(x + slot * 0.15, bars.bottom() - h, slot * 0.7, h);
            painter.fillRect(bar, fill);
            painter.setPen(ink);
            painter.drawText(QRectF(x, bar.top() - line, slot, line), Qt::AlignCenter, label(weeks[w]));
            painter.drawText(QRectF(x, bars.bottom(), slot, line), Qt::AlignCenter,
                             QString::number(IsoWeek(weeks[w].Monday)));
        }
    };
    panel(
        area.left(), QStringLiteral("richtig je Woche, in %"), QColor(110, 160, 215),
        [](const TWeekProgress& w) { return w.ShareRight(); },
        [](const TWeekProgress& w) {
            // A week without moves shows a dash, so it cannot be mistaken for a week with nothing
            // right.
            return w.Moves == 0 ? QStringLiteral("–") : QString::number(qRound(w.ShareRight() * 100));
        });
    panel(
        area.left() + panelWidth + gap, QStringLiteral("flüssige Aufgaben am Ende der Woche"), QColor(95, 155, 205),
        [maxFluent](const TWeekProgress& w) { return static_cast<double>(w.Fluent) / maxFluent; },
        [](const TWeekProgress& w) { return QString::number(w.Fluent); });
    painter.restore();
}

// The chart's content in words, in the order of the weeks given, for example "KW 12: 80 % richtig,
// 14 flüssig; KW 13: keine Züge, 14 flüssig".
QString WeekChartText(std::span<const TWeekProgress> weeks) {
    QStringList parts;
    for (const TWeekProgress& week : weeks) {
        parts << QStringLiteral("KW %1: %2, %3 flüssig")
                     .arg(IsoWeek(week.Monday))
                     .arg(week.Moves == 0 ? QStringLiteral("keine Züge")
                                          : PercentText(week.ShareRight()) + QStringLiteral(" richtig"))
                     .arg(week.Fluent);
    }
    return parts.join(QStringLiteral("; "));
}

// These headers and the cells of MissedRow belong together by position, so an added or moved
// column has to change in both.
QStringList MissedHeaders() {
    return {QStringLiteral("Aufgabe"),         QStringLiteral("Lösung"), QStringLiteral("wie oft falsch"),
            QStringLiteral("zuletzt gegeben"), QStringLiteral("jetzt"),  QStringLiteral("Art")};
}

QStringList MissedRow(const TMissedFact& fact) {
    // The first entry of the answers is shown as the latest one. No entry and an empty entry both
    // read "keine Antwort", and the size is tested before front(), which is undefined on an empty
    // list.
    const QString last = fact.Answers.empty() || fact.Answers.front().empty() ? QStringLiteral("keine Antwort")
                                                                              : Q(fact.Answers.front());
    return {Q(fact.Key),
            Q(fact.Solution),
            QString::number(fact.Misses),
            last,
            Q(FactStateWord(fact.State)),
            QString::number(fact.Kind)};
}

void PaintOverviewPages(QPagedPaintDevice& device, std::span<const TPlayerOverview> players, std::string_view since,
                        std::string_view today, std::span<const TPlan> plans) {
    QPainter painter(&device);
    painter.setRenderHint(QPainter::Antialiasing);
    TPagePainter page(device, painter);
    // For a single child the class page would only repeat the child's own figures, so it is drawn
    // from two children on. NextPage comes before each page's drawing, and with no players nothing
    // is painted.
    if (players.size() > 1) {
        page.NextPage();
        DrawClassPage(page, players, since, today, plans);
    }
    for (const TPlayerOverview& player : players) {
        page.NextPage();
        DrawPlayerPage(page, player, since, today, plans);
    }
}

QString WriteOverviewPdf(const QString& path, std::span<const TPlayerOverview> players, std::string_view since,
                         std::string_view today, std::span<const TPlan> plans) {
    // The arguments are captured by reference and the spans own no data, so the players and plans
    // must stay alive until the painting is done.
    return WritePdf(path, QStringLiteral("Tafolo: Lernstand"),
                    [&](QPagedPaintDevice& device) { PaintOverviewPages(device, players, since, today, plans); });
}
