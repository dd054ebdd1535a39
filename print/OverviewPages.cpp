#include "print/OverviewPages.h"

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

namespace {

// Millimetres on paper from the top-left corner of the content area of an A4 page.
constexpr double TimesCell = 6.0;
constexpr double SmallCell = 4.0;
constexpr double RowHeight = 4.8;

// A text in black, cut to its width; a framed cell filled with a colour; a thin rule.
void Text(TPagePainter& page, double x, double y, double w, double h, Qt::Alignment align, const QString& text) {
    page.Pen(Qt::black, 0.2);
    page.Text(x, y, w, h, align, page.Elided(text, w));
}

void Cell(TPagePainter& page, double x, double y, double w, double h, const QColor& fill) {
    page.Fill(x, y, w, h, fill);
    page.Pen(QColor(120, 120, 120), 0.15);
    page.Box(x, y, w, h);
}

void Rule(TPagePainter& page, double x, double y, double w) {
    page.Pen(QColor(150, 150, 150), 0.2);
    page.Line(x, y, x + w, y);
}

QString Q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The grid with its numbers along the top and the left, cells coloured and marked by state; its height.
double DrawGrid(TPagePainter& page, double x, double y, double cell, const TFactGrid& grid, const QString& corner,
                double points) {
    page.SetFont(points, true);
    Text(page, x, y, cell, cell, Qt::AlignCenter, corner);
    for (int i = 0; i < grid.Size; ++i) {
        Text(page, x + (i + 1) * cell, y, cell, cell, Qt::AlignCenter, QString::number(i));
        Text(page, x, y + (i + 1) * cell, cell, cell, Qt::AlignCenter, QString::number(i));
    }
    page.SetFont(points);
    for (int row = 0; row < grid.Size; ++row) {
        for (int column = 0; column < grid.Size; ++column) {
            const TFactState state = grid.At(row, column);
            const double cx = x + (column + 1) * cell;
            const double cy = y + (row + 1) * cell;
            Cell(page, cx, cy, cell, cell, FactStateColour(state));
            Text(page, cx, cy, cell, cell, Qt::AlignCenter, FactStateMark(state));
        }
    }
    return (grid.Size + 1) * cell;
}

bool AnyAsked(const TFactGrid& grid) {
    return std::any_of(grid.Cells.begin(), grid.Cells.end(), [](TFactState s) { return s != TFactState::Never; });
}

struct TColumn {
    QString Header;
    double Width;
    Qt::Alignment Align;
};

double DrawTable(TPagePainter& page, double x, double y, const std::vector<TColumn>& columns,
                 const std::vector<QStringList>& rows) {
    page.SetFont(8.5, true);
    double cx = x;
    for (const TColumn& column : columns) {
        Text(page, cx, y, column.Width - 1, RowHeight, column.Align | Qt::AlignVCenter, column.Header);
        cx += column.Width;
    }
    Rule(page, x, y + RowHeight, cx - x);
    page.SetFont(8.5);
    double cy = y + RowHeight + 0.5;
    for (const QStringList& row : rows) {
        cx = x;
        for (std::size_t c = 0; c < columns.size(); ++c) {
            Text(page, cx, cy, columns[c].Width - 1, RowHeight, columns[c].Align | Qt::AlignVCenter,
                 row.value(static_cast<qsizetype>(c)));
            cx += columns[c].Width;
        }
        cy += RowHeight;
    }
    return cy - y;
}

QString TotalsText(const TMoveTotals& totals) {
    return QStringLiteral("%1 Spiele, %2 Züge, %3 richtig, Denkzeit im Mittel (Median) %4")
        .arg(totals.Games)
        .arg(totals.Moves)
        .arg(PercentText(totals.ShareRight()), SecondsText(totals.MedianSeconds));
}

void DrawPlayerPage(TPagePainter& page, const TPlayerOverview& player, std::string_view since, std::string_view today) {
    const double w = LayoutWidth;
    page.SetFont(16, true);
    Text(page, 0, 0, w, 9, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Lernstand: %1").arg(Q(player.Name)));
    page.SetFont(9.5);
    Text(page, 0, 10, w, 5, Qt::AlignLeft | Qt::AlignVCenter,
         QStringLiteral("Zeitraum: %1").arg(OverviewPeriodText(player, since)));
    Text(page, 0, 15, w, 5, Qt::AlignLeft | Qt::AlignVCenter,
         QStringLiteral("Insgesamt: %1").arg(TotalsText(player.All)));
    Text(page, 0, 20, w, 5, Qt::AlignLeft | Qt::AlignVCenter,
         QStringLiteral("Letzte 7 Tage bis %1: %2 · heute fällig: %3")
             .arg(GermanDate(today), TotalsText(player.Recent), QString::number(player.DueToday)));

    double y = 28;
    page.SetFont(10, true);
    Text(page, 0, y, 80, 6, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Einmaleins"));
    const double gridHeight = DrawGrid(page, 0, y + 6, TimesCell, player.Times, QStringLiteral("x"), 7.5);

    // The facts missed most often lately beside the grid.
    const double mx = 12 * TimesCell + 8;
    const double mw = w - mx;
    page.SetFont(10, true);
    Text(page, mx, y, mw, 6, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Zuletzt oft falsch (4 Wochen)"));
    std::vector<QStringList> missedRows;
    for (const TMissedFact& fact : player.Missed) {
        QStringList row = MissedRow(fact);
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

    const bool plus = AnyAsked(player.Plus);
    const bool minus = AnyAsked(player.Minus);
    if (plus || minus) {
        double gx = 0;
        for (const auto& [asked, grid, title, sign] :
             {std::tuple{plus, &player.Plus, QStringLiteral("Plus bis 20"), QStringLiteral("+")},
              std::tuple{minus, &player.Minus, QStringLiteral("Minus bis 20"), QStringLiteral("−")}}) {
            if (!asked) {
                continue;
            }
            page.SetFont(10, true);
            Text(page, gx, y, 88, 6, Qt::AlignLeft | Qt::AlignVCenter, title);
            DrawGrid(page, gx, y + 6, SmallCell, *grid, sign, 5.5);
            gx += 22 * SmallCell + 10;
        }
    }
}

} // namespace

QColor FactStateColour(TFactState state) {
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
    if (time.size() < 10 || !IsRecordDate(time.substr(0, 10))) {
        return Q(time);
    }
    return Q(time.substr(8, 2)) + QLatin1Char('.') + Q(time.substr(5, 2)) + QLatin1Char('.') + Q(time.substr(0, 4));
}

QString OverviewPeriodText(const TPlayerOverview& player, std::string_view since) {
    const std::string_view from = since.empty() ? std::string_view(player.FirstTime) : since;
    if (player.LastTime.empty()) {
        return since.empty() ? QStringLiteral("keine Züge")
                             : QStringLiteral("seit %1: keine Züge").arg(GermanDate(since));
    }
    return QStringLiteral("%1 bis %2").arg(GermanDate(from), GermanDate(player.LastTime));
}

QString OverviewKindName(int32_t kind) {
    const TTaskKind* found = FindTaskKind(kind);
    return found == nullptr ? QStringLiteral("Art %1").arg(kind)
                            : QStringLiteral("%1 (%2)").arg(Q(found->HelpName)).arg(kind);
}

QString PercentText(double share) {
    return QStringLiteral("%1 %").arg(qRound(share * 100));
}

QString SecondsText(double seconds) {
    return QStringLiteral("%1 s").arg(QString::number(seconds, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(',')));
}

QString TrendText(const std::vector<double>& trend) {
    QStringList shares;
    for (const double share : trend) {
        shares << QString::number(qRound(share * 100));
    }
    return shares.isEmpty() ? QString() : shares.join(QStringLiteral(" → ")) + QStringLiteral(" %");
}

QString GridCellText(const TFactGrid& grid, TGridKind kind, int row, int column) {
    const std::size_t at = grid.Index(row, column);
    const TFactState state = grid.Cells[at];
    const QString fact = Q(GridFactName(kind, row, column));
    if (state == TFactState::Never) {
        return fact + QStringLiteral(": nie gefragt");
    }
    const int tries = grid.Tries.empty() ? 0 : grid.Tries[at];
    const int right = grid.Right.empty() ? 0 : grid.Right[at];
    QString text = QStringLiteral("%1: %2, %3, %4 richtig")
                       .arg(fact, Q(FactStateWord(state)),
                            tries == 1 ? QStringLiteral("1 Versuch") : QStringLiteral("%1 Versuche").arg(tries),
                            PercentText(tries == 0 ? 0.0 : static_cast<double>(right) / tries));
    if (!grid.Facts.empty()) {
        // Seconds as a teacher says them: "3,5 Sekunden".
        text += QStringLiteral(", %1 Sekunden")
                    .arg(QLocale(QLocale::German).toString(grid.Facts[at].MedianSeconds, 'f', 1));
    }
    if (!grid.OpenForms.empty()) {
        const std::vector<std::string>& open = grid.OpenForms[at];
        if (!open.empty() && !(open.size() == 1 && Q(open.front()) == fact)) {
            QStringList forms;
            for (const std::string& form : open) {
                forms << Q(form);
            }
            text += (forms.size() == 1 ? QStringLiteral(", offen ist ") : QStringLiteral(", offen sind ")) +
                    forms.join(QStringLiteral(" und "));
        }
    }
    return text;
}

QStringList MissedHeaders() {
    return {QStringLiteral("Aufgabe"),         QStringLiteral("Lösung"), QStringLiteral("wie oft falsch"),
            QStringLiteral("zuletzt gegeben"), QStringLiteral("jetzt"),  QStringLiteral("Art")};
}

QStringList MissedRow(const TMissedFact& fact) {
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
                        std::string_view today) {
    QPainter painter(&device);
    painter.setRenderHint(QPainter::Antialiasing);
    TPagePainter page(device, painter);
    for (const TPlayerOverview& player : players) {
        page.NextPage();
        DrawPlayerPage(page, player, since, today);
    }
}

QString WriteOverviewPdf(const QString& path, std::span<const TPlayerOverview> players, std::string_view since,
                         std::string_view today) {
    return WritePdf(path, QStringLiteral("Tafolo: Lernstand"),
                    [&](QPagedPaintDevice& device) { PaintOverviewPages(device, players, since, today); });
}
