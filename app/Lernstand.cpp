/*
 * Reads a folder of learning records on a worker thread and shows them as a class list, with the
 * details of the chosen row below. Read hands the thread a shared job; Finished, back in the
 * window's thread, moves its results into overview_, plans_ and class_, which the tables are
 * filled from. ShowPlayers sorts the children and builds rows_, which maps a table row to a player
 * index or to the class; a selection goes through PlayerOfRow to ShowPlayer, which passes the
 * class on to ShowClass. The exports use the same data, and saving a plan starts a new read.
 */
#include "app/Lernstand.h"

#include "app/FormLook.h"
#include "app/PlanDialog.h"
#include "platform/Platform.h"
#include "print/OverviewPages.h"
#include "print/Urkunde.h"
#include "record/ExportFile.h"
#include "record/RecordNames.h"
#include "tasks/SpokenTask.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <numeric>

namespace {

// Reading shorter than this shows no progress bar, so a small folder does not flicker.
constexpr qint64 ProgressAfterMs = 300;

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

QString DefaultFolder(QWidget* parent) {
    // Cancelling gives an empty string, which OrdnerWaehlenClick takes as "keep the folder". The
    // file questions below follow the same rule.
    return QFileDialog::getExistingDirectory(parent, QStringLiteral("Ordner mit dem Lernstand wählen"),
                                             QDir::homePath());
}

QString DefaultPdfFileName(QWidget* parent) {
    return QFileDialog::getSaveFileName(parent, QStringLiteral("Lernstand als PDF speichern"),
                                        QDir::home().filePath(QStringLiteral("Lernstand.pdf")),
                                        QStringLiteral("PDF-Dateien (*.pdf)"));
}

QString DefaultCertificateFileName(QWidget* parent, const QString& name) {
    return QFileDialog::getSaveFileName(parent, QStringLiteral("Urkunde als PDF speichern"),
                                        QDir::home().filePath(QStringLiteral("Urkunde %1.pdf").arg(name)),
                                        QStringLiteral("PDF-Dateien (*.pdf)"));
}

QString DefaultTableFileName(QWidget* parent) {
    return QFileDialog::getSaveFileName(parent, QStringLiteral("Lernstand als Tabelle speichern"),
                                        QDir::home().filePath(QStringLiteral("Lernstand.tsv")),
                                        QStringLiteral("Tabellen mit Tabulatoren (*.tsv *.txt)"));
}

// Makes a read-only table without rows; the number of headers fixes the number of columns. Rows
// filled in later need a cell for each header wherever the code reads items back.
QTableWidget* MakeTable(QWidget* parent, const char* name, const QString& accessibleName, const QStringList& headers) {
    auto* table = new QTableWidget(0, static_cast<int>(headers.size()), parent);
    table->setObjectName(QLatin1String(name));
    table->setAccessibleName(accessibleName);
    table->setHorizontalHeaderLabels(headers);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->hide();
    // Tab leaves the table for the next control instead of walking through its cells; the arrow
    // keys still move inside it.
    table->setTabKeyNavigation(false);
    // Rows as tall as the text needs, so that a class fits on the screen.
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 8);
    return table;
}

// What a column of the players table sorts by, besides the name.
double SortValue(const TPlayerOverview& p, int column) {
    // Counts, shares and seconds all come back as double, so ShowPlayers needs only one comparison
    // for them. It handles the name and plan columns itself and does not ask for them here.
    switch (column) {
    case TLernstand::ColGames:
        return p.All.Games;
    case TLernstand::ColMoves:
        return p.All.Moves;
    case TLernstand::ColRight:
        return p.All.ShareRight();
    case TLernstand::ColSeconds:
        return p.All.MedianSeconds;
    case TLernstand::ColRecentGames:
        return p.Recent.Games;
    case TLernstand::ColRecentMoves:
        return p.Recent.Moves;
    case TLernstand::ColRecentRight:
        return p.Recent.ShareRight();
    case TLernstand::ColRecentSeconds:
        return p.Recent.MedianSeconds;
    case TLernstand::ColOpen:
        return OpenFactCount(p);
    case TLernstand::ColDue:
        return p.DueToday;
    case TLernstand::ColPlan:
        // Set apart: the plan's progress is sorted by the window, which knows the plans.
        return 0;
    default:
        return 0;
    }
}

// The order ties several places together: the Col constants, the cells ShowPlayers puts into a
// row, and the entries of Sortierung, whose index SortBy takes as the column. A new column must go
// to the same place in each.
const QStringList& PlayerHeaders() {
    static const QStringList headers{
        QStringLiteral("Name"),          QStringLiteral("Spiele"),           QStringLiteral("Züge"),
        QStringLiteral("richtig"),       QStringLiteral("Denkzeit"),         QStringLiteral("Spiele (7 Tage)"),
        QStringLiteral("Züge (7 Tage)"), QStringLiteral("richtig (7 Tage)"), QStringLiteral("Denkzeit (7 Tage)"),
        QStringLiteral("offen"),         QStringLiteral("fällig"),           QStringLiteral("Plan")};
    return headers;
}

QTableWidgetItem* Item(const QString& text, Qt::Alignment align = Qt::AlignLeft) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(align | Qt::AlignVCenter);
    return item;
}

void SetRow(QTableWidget& table, int row, const QStringList& cells) {
    for (int c = 0; c < cells.size(); ++c) {
        // The table owns the item and deletes the one it replaces. The first column holds a name
        // and stands left; the numbers after it stand right.
        table.setItem(row, c, Item(cells[c], c == 0 ? Qt::AlignLeft : Qt::AlignRight));
    }
}

// A grid as a table: numbers along the top and the left, each cell coloured, marked and named by its state, so
// a screen reader says "7 x 8: offen".
QTableWidget* MakeGrid(QWidget* parent, const char* name, const QString& accessibleName, int size) {
    // Rows and columns count from 0, so size 11 covers the numbers 0 to 10 and size 21 covers 0 to
    // 20.
    auto* grid = new QTableWidget(size, size, parent);
    grid->setObjectName(QLatin1String(name));
    grid->setAccessibleName(accessibleName);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setTabKeyNavigation(false);
    QStringList numbers;
    for (int i = 0; i < size; ++i) {
        numbers << QString::number(i);
    }
    grid->setHorizontalHeaderLabels(numbers);
    grid->setVerticalHeaderLabels(numbers);
    // The large grids get smaller cells to stay near the size of the small one: 11 cells of 30
    // pixels make 330, 21 cells of 18 make 378.
    const int cell = size > 11 ? 18 : 30;
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The minimum goes down to the cell size as well, because a style's own minimum may be larger
    // than 18 pixels and would hold the cells wider.
    grid->horizontalHeader()->setMinimumSectionSize(cell);
    grid->verticalHeader()->setMinimumSectionSize(cell);
    grid->horizontalHeader()->setDefaultSectionSize(cell);
    grid->verticalHeader()->setDefaultSectionSize(cell);
    // In cells 18 pixels wide, text of 10 pixels leaves room for two digits such as 20.
    if (size > 11) {
        QFont small = grid->font();
        small.setPixelSize(10);
        grid->setFont(small);
        grid->horizontalHeader()->setFont(small);
        grid->verticalHeader()->setFont(small);
    }
    // The whole grid, never a part of it behind scroll bars.
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Fixes the header at the width used in the sum below, so that header, cells and frame add up
    // to the widget's size exactly.
    grid->verticalHeader()->setFixedWidth(grid->verticalHeader()->sizeHint().width());
    grid->setFixedSize(grid->verticalHeader()->sizeHint().width() + size * cell + 2 * grid->frameWidth(),
                       grid->horizontalHeader()->sizeHint().height() + size * cell + 2 * grid->frameWidth());
    return grid;
}

// Fills every cell anew, so nothing remains of the player shown before. The table must have at
// least grid.Size rows and columns, as MakeGrid gave it.
void FillGrid(QTableWidget& table, const TFactGrid& grid, TGridKind kind) {
    for (int row = 0; row < grid.Size; ++row) {
        for (int column = 0; column < grid.Size; ++column) {
            const TFactState state = grid.At(row, column);
            auto* item = Item(FactStateMark(state), Qt::AlignHCenter);
            item->setBackground(FactStateColour(state));
            item->setForeground(Qt::black);
            // A screen reader hears the facts in words: it reads symbols by its punctuation setting.
            item->setData(Qt::AccessibleTextRole, GridCellText(grid, kind, row, column, true));
            item->setToolTip(GridCellText(grid, kind, row, column));
            table.setItem(row, column, item);
        }
    }
}

// The class's grid: each cell coloured by the share of children who have the fact open, with their number.
void FillClassGrid(QTableWidget& table, const TClassGrid& grid, TGridKind kind, int players) {
    for (int row = 0; row < grid.Size; ++row) {
        for (int column = 0; column < grid.Size; ++column) {
            const std::size_t at = grid.Index(row, column);
            const int open = grid.Open[at];
            // An empty cell means that no child was asked this fact; "0" means it was asked and no
            // child has it open.
            auto* item = Item(grid.Asked[at] == 0 ? QString() : QString::number(open), Qt::AlignHCenter);
            item->setBackground(ClassShareColour(open, grid.Asked[at], players));
            // Light text where the red is deep.
            item->setForeground(2 * open > players ? Qt::white : Qt::black);
            const QString named = ClassCellText(kind, row, column, open, grid.Asked[at], players);
            item->setData(Qt::AccessibleTextRole, named);
            item->setToolTip(named);
            table.setItem(row, column, item);
        }
    }
}

// Runs from never asked to fluent, so the states read as steps of progress.
QString PlayerLegend() {
    return QStringList{FactStateLegend(TFactState::Never), FactStateLegend(TFactState::Open),
                       FactStateLegend(TFactState::Unsure), FactStateLegend(TFactState::Sure),
                       FactStateLegend(TFactState::Fluent)}
        .join(QStringLiteral(" · "));
}

QString TotalsCell(const TMoveTotals& totals) {
    return PercentText(totals.ShareRight());
}

} // namespace

TWeekChart::TWeekChart(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Wochen"));
    setAccessibleName(QStringLiteral("Die letzten Wochen"));
    setFixedSize(520, 130);
}

void TWeekChart::SetWeeks(std::vector<TWeekProgress> weeks) {
    // From here on only weeks_ holds the data; the parameter has been moved from and must not be
    // read again.
    weeks_ = std::move(weeks);
    // A chart says nothing to a screen reader: its numbers are read as its description.
    const QString text = WeekChartText(weeks_);
    setAccessibleDescription(text);
    setToolTip(text);
    // The chart has no child widgets that would repaint it; update() asks for a paintEvent with
    // the new weeks.
    update();
}

void TWeekChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    QFont small = font();
    small.setPixelSize(11);
    // The border is 4 pixels on three sides and 2 at the bottom, which leaves 512 by 124 of the
    // 520 by 130 for the drawing.
    PaintWeekChart(painter, QRectF(rect()).adjusted(4, 4, -4, -2), weeks_, small);
}

// Builds the window but reads nothing; the first showEvent does that. The questions to the user
// and the current day are held as functions with defaults, so the click handlers never open a
// dialog directly and another answer can be put in their place.
TLernstand::TLernstand(QString folder, QWidget* parent)
    : QDialog(parent), AskFolder(DefaultFolder), AskPdfFileName(DefaultPdfFileName),
      AskTableFileName(DefaultTableFileName), AskCertificateFileName(DefaultCertificateFileName),
      Today([] { return ThePlatform().CalendarDay(); }),
      AskPlan([](QWidget* parent, const QStringList& players, QDate today) -> std::optional<TPlan> {
          TPlanDialog dialog(players, today, parent);
          // No plan comes back unless the dialog was accepted, and PlanButtonClick then stops
          // without a message.
          if (dialog.exec() != QDialog::Accepted) {
              return std::nullopt;
          }
          return dialog.Plan();
      }),
      folder_(std::move(folder)) {
    setObjectName(QStringLiteral("Lernstand"));
    setWindowTitle(QStringLiteral("Lernstand"));
    setFont(FormFont(font()));

    Ordner = new QLabel(this);
    Ordner->setObjectName(QStringLiteral("Ordner"));
    Ordner->setTextInteractionFlags(Qt::TextSelectableByMouse);
    OrdnerWaehlen = new QPushButton(QStringLiteral("&Ordner wählen…"), this);
    OrdnerWaehlen->setObjectName(QStringLiteral("OrdnerWaehlen"));
    Fortschritt = new QProgressBar(this);
    Fortschritt->setObjectName(QStringLiteral("Fortschritt"));
    Fortschritt->setAccessibleName(QStringLiteral("Lernstand wird gelesen"));
    Fortschritt->hide();
    Meldung = new QLabel(this);
    Meldung->setObjectName(QStringLiteral("Meldung"));

    Spieler = MakeTable(this, "Spieler", QStringLiteral("Spieler"), PlayerHeaders());
    Spieler->setSelectionBehavior(QAbstractItemView::SelectRows);
    Spieler->setSelectionMode(QAbstractItemView::SingleSelection);
    Spieler->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    Spieler->horizontalHeader()->setSectionsClickable(true);
    Spieler->horizontalHeader()->setSortIndicatorShown(true);
    Spieler->horizontalHeader()->setSortIndicator(ColName, Qt::AscendingOrder);
    Sortierung = new QComboBox(this);
    Sortierung->setObjectName(QStringLiteral("Sortierung"));
    Sortierung->addItems(PlayerHeaders());
    Absteigend = new QCheckBox(QStringLiteral("a&bsteigend"), this);
    Absteigend->setObjectName(QStringLiteral("Absteigend"));

    SpielerName = new QLabel(this);
    SpielerName->setObjectName(QStringLiteral("SpielerName"));
    QFont bold = SpielerName->font();
    bold.setBold(true);
    SpielerName->setFont(bold);

    Arten =
        MakeTable(this, "Arten", QStringLiteral("Aufgabenarten"),
                  {QStringLiteral("Art"), QStringLiteral("Spiele"), QStringLiteral("Züge"), QStringLiteral("richtig"),
                   QStringLiteral("Denkzeit"), QStringLiteral("letzte 5 Spiele, richtig")});
    Arten->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);

    Raster = new QTabWidget(this);
    Raster->setObjectName(QStringLiteral("Raster"));
    // The sizes must match the grids the players' overviews bring, since FillGrid and
    // FillClassGrid set cells by the size of the grid, not of the table.
    Einmaleins = MakeGrid(this, "Einmaleins", QStringLiteral("Einmaleins"), 11);
    PlusRaster = MakeGrid(this, "PlusRaster", QStringLiteral("Plus bis 20"), 21);
    MinusRaster = MakeGrid(this, "MinusRaster", QStringLiteral("Minus bis 20"), 21);
    Raster->addTab(Einmaleins, QStringLiteral("&Einmaleins"));
    Raster->addTab(PlusRaster, QStringLiteral("P&lus bis 20"));
    Raster->addTab(MinusRaster, QStringLiteral("&Minus bis 20"));
    Legende = new QLabel(this);
    Legende->setObjectName(QStringLiteral("Legende"));
    Legende->setWordWrap(true);

    Fehler = MakeTable(this, "Fehler", QStringLiteral("Zuletzt oft falsch"), MissedHeaders());
    Fehler->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);

    PdfButton = new QPushButton(QStringLiteral("Als &PDF speichern…"), this);
    PdfButton->setObjectName(QStringLiteral("PdfButton"));
    TabelleButton = new QPushButton(QStringLiteral("Als &Tabelle speichern…"), this);
    TabelleButton->setObjectName(QStringLiteral("TabelleButton"));
    PlanButton = new QPushButton(QStringLiteral("Pla&n…"), this);
    PlanButton->setObjectName(QStringLiteral("PlanButton"));
    // A plan is written into the folder of the records, so the button waits until Finished knows
    // that the folder could be opened.
    PlanButton->setEnabled(false);
    Zurueck = MakeTable(this, "Zurueck", QStringLiteral("Am weitesten zurück im Plan"),
                        {QStringLiteral("Name"), QStringLiteral("Plan"), QStringLiteral("Stand")});
    UrkundeButton = new QPushButton(QStringLiteral("&Urkunde…"), this);
    UrkundeButton->setObjectName(QStringLiteral("UrkundeButton"));
    UrkundeButton->setEnabled(false);
    Schliessen = new QPushButton(QStringLiteral("S&chließen"), this);
    Schliessen->setObjectName(QStringLiteral("Schliessen"));

    auto* top = new QHBoxLayout;
    top->addWidget(Ordner, 1);
    top->addWidget(Fortschritt);
    top->addWidget(OrdnerWaehlen);

    auto* sortLine = new QHBoxLayout;
    auto* sortLabel = new QLabel(QStringLiteral("So&rtieren nach:"), this);
    sortLabel->setBuddy(Sortierung);
    sortLine->addWidget(sortLabel);
    sortLine->addWidget(Sortierung);
    sortLine->addWidget(Absteigend);
    sortLine->addStretch(1);

    // The chosen player's details below the class, each table as large as its rows, the whole scrolled where
    // the window is too small.
    auto* inner = new QWidget;
    // The widget is made without a parent; setWidget below hands it to the scroll area, which then
    // owns it.
    inner->setObjectName(QStringLiteral("DetailsInner"));
    auto* details = new QGridLayout(inner);
    details->setContentsMargins(0, 0, 0, 0);
    details->addWidget(SpielerName, 0, 0, 1, 2);
    auto* gridColumn = new QVBoxLayout;
    gridColumn->addWidget(Raster);
    gridColumn->addStretch(1);
    details->addLayout(gridColumn, 1, 0, 2, 1);
    auto* kindsLabel = new QLabel(QStringLiteral("Aufgaben&arten:"), this);
    kindsLabel->setBuddy(Arten);
    auto* kindsColumn = new QVBoxLayout;
    kindsColumn->addWidget(Legende);
    Wochen = new TWeekChart(this);
    kindsColumn->addWidget(Wochen);
    kindsColumn->addWidget(kindsLabel);
    kindsColumn->addWidget(Arten);
    auto* missedLabel = new QLabel(QStringLiteral("Zuletzt oft &falsch (4 Wochen):"), this);
    // ShowClass and ShowPlayer find this label by its name to show or hide it together with the
    // table. They use the result without a null check, so the name must stay the same in all three
    // places.
    missedLabel->setObjectName(QStringLiteral("FehlerLabel"));
    missedLabel->setBuddy(Fehler);
    kindsColumn->addWidget(missedLabel);
    kindsColumn->addWidget(Fehler);
    auto* behindLabel = new QLabel(QStringLiteral("Am weitesten &zurück im Plan:"), this);
    // Found by name in the same way as the label above, to appear only with the class.
    behindLabel->setObjectName(QStringLiteral("ZurueckLabel"));
    behindLabel->setBuddy(Zurueck);
    kindsColumn->addWidget(behindLabel);
    kindsColumn->addWidget(Zurueck);
    kindsColumn->addStretch(1);
    details->addLayout(kindsColumn, 1, 1, 2, 1);
    // Column 2 and row 3 hold nothing. They take up the spare room, so the grid and the tables
    // stay together at the top left when the window grows.
    details->setColumnStretch(2, 1);
    details->setRowStretch(3, 1);
    Details = new QScrollArea(this);
    Details->setObjectName(QStringLiteral("Details"));
    // The inner widget grows with the window but does not shrink below its minimum size; beyond
    // that the area scrolls.
    Details->setWidgetResizable(true);
    Details->setFrameShape(QFrame::NoFrame);
    Details->setWidget(inner);

    auto* splitter = new QSplitter(Qt::Vertical, this);
    auto* classPart = new QWidget(this);
    auto* classLayout = new QVBoxLayout(classPart);
    classLayout->setContentsMargins(0, 0, 0, 0);
    classLayout->addLayout(sortLine);
    classLayout->addWidget(Spieler, 1);
    splitter->addWidget(classPart);
    splitter->addWidget(Details);
    // Neither the class list nor the details can be dragged away to nothing.
    splitter->setChildrenCollapsible(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Meldung, 1);
    buttons->addWidget(PlanButton);
    buttons->addWidget(PdfButton);
    buttons->addWidget(TabelleButton);
    buttons->addWidget(UrkundeButton);
    buttons->addWidget(Schliessen);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(splitter, 1);
    layout->addLayout(buttons);
    // Qt's grid tab widget must not shrink below its grid.
    Raster->setMinimumSize(Raster->sizeHint());
    QSize size = DefaultSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen();
        screen != nullptr && screen->availableGeometry().width() >= 1024) {
        // Leaves 10 pixels of width and 40 of height for the window's frame. With 1366 by 768
        // available, the default 1240 by 960 becomes 1240 by 728.
        size = size.boundedTo(screen->availableGeometry().size() - QSize(10, 40));
    }
    resize(size);
    // The list gets the room for the class and 15 children; the details take the rest.
    const int rows = 16;
    // Adds up what stands in the upper part: the sort line, the header, the 16 rows, the frame on
    // both sides, a horizontal scroll bar and 8 pixels to spare.
    const int classHeight = sortLine->sizeHint().height() + Spieler->horizontalHeader()->sizeHint().height() +
                            rows * Spieler->verticalHeader()->defaultSectionSize() + 2 * Spieler->frameWidth() +
                            Spieler->horizontalScrollBar()->sizeHint().height() + 8;
    // 90 pixels are kept for the lines above and below the splitter, and the details get at least
    // 200. For a class part of 500, a window 960 high leaves 370 for them; one 728 high would
    // leave 138, so 200 is asked for.
    splitter->setSizes({classHeight, std::max(200, size.height() - classHeight - 90)});

    connect(OrdnerWaehlen, &QPushButton::clicked, this, &TLernstand::OrdnerWaehlenClick);
    connect(PdfButton, &QPushButton::clicked, this, &TLernstand::PdfButtonClick);
    connect(PlanButton, &QPushButton::clicked, this, &TLernstand::PlanButtonClick);
    connect(TabelleButton, &QPushButton::clicked, this, &TLernstand::TabelleButtonClick);
    connect(UrkundeButton, &QPushButton::clicked, this, &TLernstand::UrkundeButtonClick);
    connect(Schliessen, &QPushButton::clicked, this, &QDialog::accept);
    // Runs for the user's own choice of a row. ShowPlayers blocks this signal while it refills the
    // table and calls ShowPlayer itself.
    connect(Spieler, &QTableWidget::currentCellChanged, this, [this](int row) { ShowPlayer(PlayerOfRow(row)); });
    connect(Spieler->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        // A second click on the sorted column turns the order round; a click on another column
        // starts ascending.
        SortBy(column,
               column == sortColumn_ && sortOrder_ == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder);
    });
    // activated comes only from the user's choice, not from setCurrentIndex in SortBy. The new
    // column keeps the present order.
    connect(Sortierung, &QComboBox::activated, this, [this](int column) { SortBy(column, sortOrder_); });
    // toggled comes from setChecked too, which is why SortBy blocks it while it brings the box
    // into line.
    connect(Absteigend, &QCheckBox::toggled, this,
            [this](bool down) { SortBy(sortColumn_, down ? Qt::DescendingOrder : Qt::AscendingOrder); });

    progressTimer_ = new QTimer(this);
    // The window looks at the job's counters ten times a second, so the worker never touches a
    // widget.
    progressTimer_->setInterval(100);
    connect(progressTimer_, &QTimer::timeout, this, [this] {
        // Finished takes the job away; a tick without one has nothing to show.
        if (!job_) {
            return;
        }
        if (QDateTime::currentMSecsSinceEpoch() - readStarted_ >= ProgressAfterMs) {
            // At least 1, because a progress bar with the range 0 to 0 shows endless motion
            // instead of an empty bar.
            Fortschritt->setMaximum(static_cast<int>(std::max<std::size_t>(job_->Total, 1)));
            Fortschritt->setValue(static_cast<int>(job_->Done.load()));
            Fortschritt->show();
        }
    });

    Ordner->setText(folder_.isEmpty() ? QStringLiteral("Kein Ordner für den Lernstand eingestellt.")
                                      : QStringLiteral("Ordner: %1").arg(folder_));
    PdfButton->setEnabled(false);
    TabelleButton->setEnabled(false);
    // Comes last, as it fills or hides nearly every control made above. With -1 it shows empty
    // grids and "Kein Spieler gewählt".
    ShowPlayer(-1);
}

TLernstand::~TLernstand() {
    // The worker only reads; it is let finish so that nothing it touches goes away under it.
    if (worker_ != nullptr) {
        // Blocks until the whole read has ended, so destroying the window in the middle of a long
        // read takes as long as the rest of it.
        worker_->wait();
    }
}

void TLernstand::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only the first showing reads the folder; showing the window again keeps what it has. Without
    // a folder it waits for OrdnerWaehlen.
    if (!shownOnce_) {
        shownOnce_ = true;
        if (!folder_.isEmpty()) {
            Read(folder_);
        }
    }
}

std::string TLernstand::TodayText() const {
    // Year, month and day in ISO form. The day is asked for anew at each call, not kept from when
    // the window opened.
    return Today().toString(Qt::ISODate).toStdString();
}

// Starts reading a folder and returns at once; the results arrive through Finished. Only one read
// runs at a time, and a call during another is dropped without changing folder_.
void TLernstand::Read(const QString& folder) {
    if (worker_ != nullptr) {
        return;
    }
    folder_ = folder;
    Ordner->setText(QStringLiteral("Ordner: %1").arg(folder));
    Meldung->setText(QStringLiteral("Lernstand wird gelesen…"));
    OrdnerWaehlen->setEnabled(false);
    PdfButton->setEnabled(false);
    TabelleButton->setEnabled(false);
    // Each read gets a job of its own, shared by the window and the thread, so it lasts as long as
    // either needs it.
    job_ = std::make_shared<TJob>();
    readStarted_ = QDateTime::currentMSecsSinceEpoch();
    // The thread works on copies: the folder, the day and its own hold on the job. It uses no
    // member of the window, so the window can go on painting and sorting the old data.
    worker_ = QThread::create([job = job_, root = folder.toStdString(), today = TodayText()] {
        job->Plans = ReadPlans(root, PlanReaderForOverview(root));
        job->Opened = SummariseRecordFolder(root, "", today, job->Result, [&job](std::size_t done, std::size_t total) {
            // Called during the read; these two numbers are all the progress timer looks at. The
            // reference to job holds because SummariseRecordFolder calls back only while the
            // thread's function is running.
            job->Total = total;
            job->Done = done;
        });
    });
    // Connected before start(), so that even a very short read cannot end unnoticed. The window is
    // the receiver, so Finished runs in its thread, not in the worker's.
    connect(worker_, &QThread::finished, this, &TLernstand::Finished);
    progressTimer_->start();
    worker_->start();
}

void TLernstand::Finished() {
    progressTimer_->stop();
    Fortschritt->hide();
    // The thread object is the sender of this very signal, so it is deleted later from the event
    // loop. Clearing worker_ is what allows the next Read.
    worker_->deleteLater();
    worker_ = nullptr;
    // Leaves job_ empty, while the local pointer keeps the results until the end of this method.
    // The worker has ended, so they can be moved out without a lock.
    const std::shared_ptr<TJob> job = std::move(job_);
    overview_ = std::move(job->Result);
    plans_ = std::move(job->Plans.Plans);
    // Worked out once per read; ShowPlayers and ShowClass use it again at each sort and selection.
    class_ = SummariseClass(overview_.Players);
    OrdnerWaehlen->setEnabled(true);
    Meldung->setToolTip({});
    // Three outcomes: the folder could not be opened, it opened but held neither records nor
    // problems, or there is something to count. Problems without a single player fall under the
    // last, so they are still named.
    if (!job->Opened) {
        Meldung->setText(QStringLiteral("Der Ordner „%1“ lässt sich nicht lesen.").arg(folder_));
    } else if (overview_.Players.empty() && overview_.RecordFiles == 0 && overview_.Problems.empty()) {
        Meldung->setText(QStringLiteral("Keine Aufzeichnungen in „%1“.").arg(folder_));
    } else {
        // Parts are added only where their count is not zero, for example "24 Spieler, 3 Zeilen
        // übersprungen".
        QString message = QStringLiteral("%1 Spieler").arg(overview_.Players.size());
        if (overview_.Skipped > 0) {
            message += QStringLiteral(", %1 Zeilen übersprungen").arg(overview_.Skipped);
        }
        if (overview_.UnreadFiles > 0) {
            message += QStringLiteral(", %1 Dateien nicht lesbar").arg(overview_.UnreadFiles);
        }
        if (overview_.UnreadFolders > 0) {
            message += QStringLiteral(", %1 Ordner nicht lesbar").arg(overview_.UnreadFolders);
        }
        // Each file or folder left out by name: the first few here, all of them in the tool tip.
        constexpr std::size_t Shown = 3;
        QStringList all;
        for (const TRecordProblem& problem : overview_.Problems) {
            all << QString::fromStdString(RecordProblemText(problem));
        }
        // With five problems, three are listed here and the line "und 2 weitere" follows; with
        // three or fewer that line is left out.
        for (qsizetype i = 0; i < all.size() && i < static_cast<qsizetype>(Shown); ++i) {
            message += '\n' + all[i];
        }
        if (all.size() > static_cast<qsizetype>(Shown)) {
            message += QStringLiteral("\nund %1 weitere").arg(all.size() - static_cast<qsizetype>(Shown));
        }
        Meldung->setText(message);
        Meldung->setToolTip(all.join('\n'));
    }
    PdfButton->setEnabled(!overview_.Players.empty());
    // Needs only a folder that opened, not players: a plan can be set before the first game is
    // recorded. The two exports need at least one player.
    PlanButton->setEnabled(job->Opened);
    TabelleButton->setEnabled(!overview_.Players.empty());
    ShowPlayers();
    // Sent last, when the tables and buttons already show the new data, so a receiver can read
    // them straight away.
    emit ReadingDone();
}

QSize TLernstand::DefaultSize() {
    return {1240, 960};
}

int TLernstand::PlayerOfRow(int row) const {
    // The result is an index into overview_.Players, or ClassEntry for the class row. A row
    // outside the table, such as the current row -1 when nothing is chosen, gives -1.
    return row >= 0 && row < static_cast<int>(rows_.size()) ? rows_[static_cast<std::size_t>(row)] : -1;
}

// Header clicks, the combo box and the check box all end here, so the three controls always show
// the same order. A column outside the table changes nothing.
void TLernstand::SortBy(int column, Qt::SortOrder order) {
    if (column < 0 || column >= ColumnCount) {
        return;
    }
    sortColumn_ = column;
    sortOrder_ = order;
    // Without the blocks, setChecked would send toggled and call SortBy again from inside itself.
    // They end with this method.
    const QSignalBlocker blockCombo(Sortierung);
    const QSignalBlocker blockBox(Absteigend);
    Sortierung->setCurrentIndex(column);
    Absteigend->setChecked(order == Qt::DescendingOrder);
    Spieler->horizontalHeader()->setSortIndicator(column, order);
    ShowPlayers();
}

// Builds the list anew from overview_, in the present order, and shows the details of the row that
// ends up chosen. Called after each read and each change of the sorting.
void TLernstand::ShowPlayers() {
    // Remembers the player, not the row, since sorting moves the rows. It must be read before
    // rows_ is rebuilt, because the current row still belongs to the old order.
    const int chosen = PlayerOfRow(Spieler->currentRow());
    const auto& players = overview_.Players;
    // Only indices are sorted; overview_.Players stays as it was read, so an index kept elsewhere,
    // as in shownPlayer_, still means the same child.
    std::vector<int> order(players.size());
    std::iota(order.begin(), order.end(), 0);
    const auto byName = [&](int a, int b) {
        return GermanNameLess(players[static_cast<std::size_t>(a)].Name, players[static_cast<std::size_t>(b)].Name);
    };
    // Sorting by name comes first, and the stable sorts below keep that order among equals. With
    // Anna 5, Ben 5 and Cem 7, descending gives Cem, Anna, Ben: the tie stays alphabetical.
    std::stable_sort(order.begin(), order.end(), byName);
    // The plan's column sorts by the share of the goal reached; a child without a plan after every other.
    std::vector<double> planShare(players.size(), 2.0);
    std::vector<QString> planText(players.size());
    const std::string today = TodayText();
    for (std::size_t i = 0; i < players.size(); ++i) {
        // Asked for every child whatever column is sorted, because the text fills the plan column
        // in any case. Without a plan the text stays empty.
        if (const auto plan = ChildPlan(plans_, players[i], today)) {
            // Ascending, shares of 0.3 and 0.9 come in that order, and then the 2.0 of a child
            // without a plan.
            planShare[i] = plan->Share();
            planText[i] = Q(PlanStandText(plan->Plan, plan->Progress));
        }
    }
    if (sortColumn_ == ColPlan) {
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            const double x = planShare[static_cast<std::size_t>(a)];
            const double y = planShare[static_cast<std::size_t>(b)];
            // Both directions use a strict comparison, as the sort requires: equal values count as
            // neither before nor after each other.
            return sortOrder_ == Qt::AscendingOrder ? x < y : x > y;
        });
    } else if (sortColumn_ != ColName) {
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            const double x = SortValue(players[static_cast<std::size_t>(a)], sortColumn_);
            const double y = SortValue(players[static_cast<std::size_t>(b)], sortColumn_);
            return sortOrder_ == Qt::AscendingOrder ? x < y : x > y;
        });
    } else if (sortOrder_ == Qt::DescendingOrder) {
        // The names are already sorted, and no other key has to keep its ties, so turning the list
        // round is enough.
        std::reverse(order.begin(), order.end());
    }
    // The class stands first whatever the order of the children below it.
    rows_.clear();
    // Without players there is no class row either, and the table stays empty.
    if (!players.empty()) {
        rows_.push_back(ClassEntry);
    }
    rows_.insert(rows_.end(), order.begin(), order.end());

    // Changing rows and the current cell would otherwise send currentCellChanged and call
    // ShowPlayer in the middle of the refill. The call at the end makes up for it.
    const QSignalBlocker block(Spieler);
    Spieler->clearContents();
    Spieler->setRowCount(static_cast<int>(rows_.size()));
    // The class is chosen unless the loop finds the row of the earlier choice.
    int chosenRow = rows_.empty() ? -1 : 0;
    for (int row = 0; row < Spieler->rowCount(); ++row) {
        const int index = rows_[static_cast<std::size_t>(row)];
        if (index == ClassEntry) {
            const TClassSummary& c = class_;
            // The cells follow the order of PlayerHeaders. The class has no plan of its own, so
            // the last one is empty.
            SetRow(*Spieler, row,
                   {QStringLiteral("Klasse"), QString::number(c.All.Games), QString::number(c.All.Moves),
                    TotalsCell(c.All), SecondsText(c.All.MedianSeconds), QString::number(c.Recent.Games),
                    QString::number(c.Recent.Moves), TotalsCell(c.Recent), SecondsText(c.Recent.MedianSeconds),
                    QString::number(c.OpenFacts), QString::number(c.DueToday), QString()});
            QFont bold = Spieler->font();
            bold.setBold(true);
            for (int column = 0; column < Spieler->columnCount(); ++column) {
                // Reads back the items just set. The table has a column for each header, so the
                // class row needs a cell for each one, even an empty one, or item() gives null
                // here.
                Spieler->item(row, column)->setFont(bold);
            }
        } else {
            const TPlayerOverview& p = players[static_cast<std::size_t>(index)];
            SetRow(*Spieler, row,
                   {Q(p.Name), QString::number(p.All.Games), QString::number(p.All.Moves), TotalsCell(p.All),
                    SecondsText(p.All.MedianSeconds), QString::number(p.Recent.Games), QString::number(p.Recent.Moves),
                    TotalsCell(p.Recent), SecondsText(p.Recent.MedianSeconds), QString::number(OpenFactCount(p)),
                    QString::number(p.DueToday), planText[static_cast<std::size_t>(index)]});
        }
        if (index == chosen) {
            chosenRow = row;
        }
    }
    if (chosenRow >= 0) {
        Spieler->setCurrentCell(chosenRow, 0);
    }
    // Called in any case, also with -1 for an empty list, which clears the details of the player
    // shown before.
    ShowPlayer(PlayerOfRow(chosenRow));
}

// The details for the class row, in the same controls ShowPlayer uses: the grids count children
// instead of showing one child's state, and the list of plans stands in the place of the missed
// facts.
void TLernstand::ShowClass() {
    const TClassSummary& c = class_;
    SpielerName->setText(QStringLiteral("Klasse – %1 Kinder – heute fällig: %2").arg(c.Players).arg(c.DueToday));
    Legende->setText(ClassLegend());
    Arten->setRowCount(static_cast<int>(c.Kinds.size()));
    for (int r = 0; r < Arten->rowCount(); ++r) {
        const TKindOverview& kind = c.Kinds[static_cast<std::size_t>(r)];
        // The trend column stays empty; it belongs to a single child.
        SetRow(*Arten, r,
               {OverviewKindName(kind.Kind), QString::number(kind.Totals.Games), QString::number(kind.Totals.Moves),
                PercentText(kind.Totals.ShareRight()), SecondsText(kind.Totals.MedianSeconds), QString()});
    }
    Wochen->SetWeeks(c.Weeks);
    FillClassGrid(*Einmaleins, c.Times, TGridKind::Times, c.Players);
    FillClassGrid(*PlusRaster, c.Plus, TGridKind::Plus, c.Players);
    FillClassGrid(*MinusRaster, c.Minus, TGridKind::Minus, c.Players);
    Fehler->setRowCount(0);
    // Who is furthest from the goal of their plan, for a word with them.
    std::vector<std::pair<double, std::size_t>> behind;
    for (std::size_t i = 0; i < overview_.Players.size(); ++i) {
        // Children without a plan, or with their goal reached, are left out.
        if (const auto plan = ChildPlan(plans_, overview_.Players[i], TodayText()); plan && !plan->Progress.Reached) {
            behind.emplace_back(plan->Share(), i);
        }
    }
    // The smallest share comes first; children with equal shares keep the order in which they were
    // read.
    std::stable_sort(behind.begin(), behind.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // At most ten children. The minimum keeps resize from adding empty pairs to a shorter list: 14
    // become 10, 3 stay 3.
    behind.resize(std::min<std::size_t>(behind.size(), 10));
    Zurueck->setRowCount(static_cast<int>(behind.size()));
    for (int r = 0; r < Zurueck->rowCount(); ++r) {
        const TPlayerOverview& child = overview_.Players[behind[static_cast<std::size_t>(r)].second];
        const auto plan = ChildPlan(plans_, child, TodayText());
        SetRow(*Zurueck, r,
               {Q(child.Name), Q(PlanWhatText(plan->Plan) + " " + PlanUntilText(plan->Plan, TodayText())),
                Q(PlanStandText(plan->Plan, plan->Progress))});
    }
    // The class's own missed facts would be every child's: the grid says them; here stands who is behind.
    Fehler->setVisible(false);
    findChild<QLabel*>(QStringLiteral("FehlerLabel"))->setVisible(false);
    Zurueck->setVisible(true);
    findChild<QLabel*>(QStringLiteral("ZurueckLabel"))->setVisible(true);
    FitTable(*Zurueck);
    FitTable(*Arten);
    FitTable(*Fehler);
    Details->widget()->layout()->activate();
}

void TLernstand::FitTable(QTableWidget& table) {
    // As tall as its rows, so the details scroll as a whole and no table hides rows behind a scroll bar.
    table.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Must come before the widths are added up below, since it changes them.
    table.resizeColumnsToContents();
    int height = table.horizontalHeader()->sizeHint().height() + 2 * table.frameWidth();
    for (int row = 0; row < table.rowCount(); ++row) {
        height += table.rowHeight(row);
    }
    int width = 2 * table.frameWidth();
    for (int column = 0; column < table.columnCount(); ++column) {
        width += table.columnWidth(column);
    }
    // An empty table keeps room for one row. With header and rows of 25 pixels and a frame of 1,
    // three rows need 102 pixels, and none would need 27 but gets 52.
    table.setFixedHeight(std::max(height, table.horizontalHeader()->sizeHint().height() +
                                              table.verticalHeader()->defaultSectionSize() + 2 * table.frameWidth()));
    // A minimum only, so the table may grow with the window. Where the window is narrower, the
    // details scroll sideways instead of the columns being cut off.
    table.setMinimumWidth(width);
}

// Shows one child, the class for ClassEntry, or an empty page for an index that is no player.
void TLernstand::ShowPlayer(int index) {
    // The child a certificate would be for. It is -1 for the class and for no choice, which also
    // disables the button; it is set before the branch to ShowClass, so that both ways keep it
    // right.
    shownPlayer_ = index >= 0 && index < static_cast<int>(overview_.Players.size()) ? index : -1;
    UrkundeButton->setEnabled(shownPlayer_ >= 0);
    UrkundeButton->setAccessibleDescription(
        shownPlayer_ >= 0 ? QStringLiteral("für %1").arg(Q(overview_.Players[std::size_t(shownPlayer_)].Name))
                          : QString());
    if (index == ClassEntry) {
        ShowClass();
        return;
    }
    Legende->setText(PlayerLegend());
    // Undoes what ShowClass set: the list of plans goes and the missed facts come back, each with
    // its label.
    Zurueck->setVisible(false);
    findChild<QLabel*>(QStringLiteral("ZurueckLabel"))->setVisible(false);
    Fehler->setVisible(true);
    findChild<QLabel*>(QStringLiteral("FehlerLabel"))->setVisible(true);
    const int row = index;
    const bool valid = row >= 0 && row < static_cast<int>(overview_.Players.size());
    // The overview of an empty record, made once. It lets the code below run unchanged when no
    // player is chosen and leaves the tables and grids without results.
    static const TPlayerOverview none = SummarisePlayer(TPlayerRecord{}, "");
    const TPlayerOverview& p = valid ? overview_.Players[static_cast<std::size_t>(row)] : none;
    QString planLine;
    // The plan part is added to the title only where the child has one; otherwise planLine stays
    // empty and adds nothing.
    if (const auto plan = valid ? ChildPlan(plans_, p, TodayText()) : std::nullopt) {
        planLine = QStringLiteral(" – Plan %1 %2: %3")
                       .arg(Q(PlanWhatText(plan->Plan)), Q(PlanUntilText(plan->Plan, TodayText())),
                            Q(PlanStandText(plan->Plan, plan->Progress)));
    }
    // All parts go in with one call of arg, which replaces them in a single pass. A name that
    // itself contains "%2" is therefore left as it is.
    SpielerName->setText(valid ? QStringLiteral("%1 – %2 – heute fällig: %3%4")
                                     .arg(Q(p.Name), OverviewPeriodText(p, {}), QString::number(p.DueToday), planLine)
                               : QStringLiteral("Kein Spieler gewählt"));
    Arten->setRowCount(static_cast<int>(p.Kinds.size()));
    for (int r = 0; r < Arten->rowCount(); ++r) {
        const TKindOverview& kind = p.Kinds[static_cast<std::size_t>(r)];
        SetRow(*Arten, r,
               {OverviewKindName(kind.Kind), QString::number(kind.Totals.Games), QString::number(kind.Totals.Moves),
                PercentText(kind.Totals.ShareRight()), SecondsText(kind.Totals.MedianSeconds), TrendText(kind.Trend)});
    }
    Wochen->SetWeeks(p.Weeks);
    FillGrid(*Einmaleins, p.Times, TGridKind::Times);
    FillGrid(*PlusRaster, p.Plus, TGridKind::Plus);
    FillGrid(*MinusRaster, p.Minus, TGridKind::Minus);
    Fehler->setRowCount(static_cast<int>(p.Missed.size()));
    for (int r = 0; r < Fehler->rowCount(); ++r) {
        const TMissedFact& fact = p.Missed[static_cast<std::size_t>(r)];
        SetRow(*Fehler, r, MissedRow(fact));
        // The task in words for a screen reader, which reads "x" and ":" by its punctuation setting.
        Fehler->item(r, 0)->setData(Qt::AccessibleTextRole, QString::fromStdString(SpokenTask(fact.Key)));
    }
    FitTable(*Arten);
    FitTable(*Fehler);
    // Placed at once, so that what is read or grabbed next stands where it is shown.
    Details->widget()->layout()->activate();
}

void TLernstand::OrdnerWaehlenClick() {
    const QString folder = AskFolder(this);
    if (!folder.isEmpty()) {
        Read(folder);
    }
}

void TLernstand::PlanButtonClick() {
    QStringList players;
    for (const TPlayerOverview& player : overview_.Players) {
        // The name without the account where the record has one, otherwise the name shown in the
        // list.
        players << Q(player.Player.empty() ? player.Name : player.Player);
    }
    // Two children of one name in different accounts give the same entry, which is offered once.
    players.removeDuplicates();
    const auto plan = AskPlan(this, players, Today());
    if (!plan) {
        return;
    }
    // An empty text means the plan was written. On an error the message stands and nothing is read
    // again.
    const std::string error = WritePlan(folder_.toStdString(), *plan);
    if (!error.empty()) {
        Meldung->setText(Q(error));
        return;
    }
    // Read again, so the list shows the plan's progress at once.
    Read(folder_);
    // Set after Read, which writes its own message when it starts. This one stands until Finished
    // replaces it with the result.
    Meldung->setText(
        QStringLiteral("Plan gespeichert: %1 %2").arg(Q(PlanWhatText(*plan)), Q(PlanUntilText(*plan, TodayText()))));
}

void TLernstand::PdfButtonClick() {
    const QString path = AskPdfFileName(this);
    if (path.isEmpty()) {
        return;
    }
    bool created = false;
    // Runs before anything is written. A refusal comes back as the text for the user, and created
    // tells the code below whether the file is new.
    if (const std::string refused = PrepareExportFile(path.toStdString(), &created); !refused.empty()) {
        Meldung->setText(QString::fromStdString(refused));
        return;
    }
    const QString error = WriteOverviewPdf(path, overview_.Players, {}, TodayText(), plans_);
    // After an error only a file made by this call is removed; one that was there before is not
    // deleted.
    if (!error.isEmpty() && created) {
        QFile::remove(path);
    }
    Meldung->setText(error.isEmpty() ? QStringLiteral("Gespeichert: %1").arg(path) : error);
}

void TLernstand::TabelleButtonClick() {
    const QString path = AskTableFileName(this);
    if (path.isEmpty()) {
        return;
    }
    // The new file takes the mode prepared for it: for the user and the group only.
    bool created = false;
    if (const std::string refused = PrepareExportFile(path.toStdString(), &created); !refused.empty()) {
        Meldung->setText(QString::fromStdString(refused));
        return;
    }
    // Writes to a temporary file and puts it in the place of the target only on commit, so a
    // failed write leaves the earlier contents untouched.
    QSaveFile file(path);
    const std::string table = FactTableTsv(overview_.Players);
    if (!file.open(QIODevice::WriteOnly)) {
        if (created) {
            QFile::remove(path);
        }
        Meldung->setText(QStringLiteral("Die Datei „%1“ lässt sich nicht anlegen (%2).").arg(path, file.errorString()));
        return;
    }
    file.write(table.data(), static_cast<qint64>(table.size()));
    // Also reports an error from the write above, whose own result therefore needs no check.
    if (!file.commit()) {
        // The temporary file goes by itself, but the one prepared under the chosen name would stay
        // behind.
        if (created) {
            QFile::remove(path);
        }
        Meldung->setText(
            QStringLiteral("Die Datei „%1“ ließ sich nicht schreiben (%2).").arg(path, file.errorString()));
        return;
    }
    Meldung->setText(QStringLiteral("Gespeichert: %1").arg(path));
}

void TLernstand::UrkundeButtonClick() {
    // The button is disabled without a child, but the slot can also be called directly, and the
    // index is used just below.
    if (shownPlayer_ < 0 || shownPlayer_ >= static_cast<int>(overview_.Players.size())) {
        return;
    }
    const TPlayerOverview& player = overview_.Players[static_cast<std::size_t>(shownPlayer_)];
    // Lines another account wrote under a child's name earn that child nothing.
    if (player.Foreign) {
        Meldung->setText(
            QStringLiteral("Keine Urkunde: %1 stammt nicht aus dem eigenen Ordner des Kindes.").arg(Q(player.Name)));
        return;
    }
    // Both refusals come before the question for a file name, so nobody chooses a file for a
    // certificate that will not be made.
    const std::vector<int> tables = FluentTables(player.Facts);
    if (tables.empty()) {
        Meldung->setText(QStringLiteral("Bei %1 ist noch keine Einmaleins-Reihe ganz flüssig: für eine Urkunde "
                                        "müssen alle zehn Aufgaben einer Reihe flüssig sein.")
                             .arg(Q(player.Name)));
        return;
    }
    // The child's name as the record has it, without the account that tells two children of one name apart.
    const QString name = Q(player.Player.empty() ? player.Name : player.Player);
    const QString path = AskCertificateFileName(this, name);
    if (path.isEmpty()) {
        return;
    }
    // A certificate names a child: for the user and the group only, as the other exports.
    bool created = false;
    if (const std::string refused = PrepareExportFile(path.toStdString(), &created); !refused.empty()) {
        Meldung->setText(QString::fromStdString(refused));
        return;
    }
    const QString error = WriteCertificatePdf(path, name, tables, GermanDate(TodayText()));
    // As with the overview's PDF: a failed certificate leaves no new file behind, and a file that
    // was there before is not deleted.
    if (!error.isEmpty() && created) {
        QFile::remove(path);
    }
    Meldung->setText(error.isEmpty()
                         ? QStringLiteral("Urkunde für %1 (%2) gespeichert: %3").arg(name, TablesInWords(tables), path)
                         : error);
}
