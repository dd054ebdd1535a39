// The window "Lernstand" reads a record folder the writer wrote on a worker thread, lists the players with their
// totals, shows the chosen player's kinds, grids and missed facts, names each grid cell by fact and state for a
// screen reader, shows the skipped lines, and saves the class as a PDF and as a table; the folder stays as it was.

#include "tests/support/AppTestSupport.h"
#include "tests/support/RunProgram.h"

#include "app/Lernstand.h"
#include "app/PlanDialog.h"
#include "app/Startup.h"
#include "print/OverviewPages.h"
#include "print/Urkunde.h"
#include "record/RecordWriter.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include <memory>

namespace {

// Writes a small class folder with the real TRecordWriter and checks what TLernstand shows and
// saves from it. Move supplies the record lines, init writes them before each test and adds a
// damaged one, and Open builds the window with a fixed day and waits until the reading has
// finished. The tests then look at the tables, the cell names given to assistive technology and
// the exported files. Nothing may be read from the window before ReadingDone, because its tables
// are filled only by then.
TRecordLine Move(const std::string& player, const std::string& time, const std::string& task, bool right,
                 int32_t kind = 301) {
    TRecordLine line;
    line.Time = time;
    line.Player = player;
    line.Kind = kind;
    line.NumberRange = kind == 101 ? "20" : "100";
    line.Task = task;
    // The same solution for every task, so "3 x 4 = " is recorded with 56 too. The expected states
    // therefore rest on the recorded result, not on working the task out again.
    line.Solution = "56";
    line.Answer = right ? "56" : "54";
    line.Result = right ? TRecordResult::Richtig : TRecordResult::Falsch;
    // Different times for right and wrong make the shown time telling: Ben's six moves have a
    // plain mean of 16 / 6, about 2,7 s, yet the table is expected to show 2,0 s.
    line.Seconds = right ? 2.0 : 6.0;
    return line;
}

// The children's names in the table's order, top to bottom, below the class.
QStringList Names(const QTableWidget& table) {
    QStringList names;
    for (int row = 1; row < table.rowCount(); ++row) {
        names << table.item(row, 0)->text();
    }
    return names;
}

// Whether the widget lies wholly inside the scroll area's visible part.
bool WhollyShown(const QScrollArea& area, const QWidget& widget) {
    const QRect shown(widget.mapTo(area.viewport(), QPoint(0, 0)), widget.size());
    return area.viewport()->rect().contains(shown);
}

} // namespace

class LernstandTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> Dir;
    std::unique_ptr<TLernstand> Window;

    // A folder below Dir, so that the exported files, which go into Dir itself, do not mix with
    // the records.
    QString ClassFolder() const { return Dir->filePath(QStringLiteral("klasse")); }

    void Open(const QString& folder) {
        Window = std::make_unique<TLernstand>(folder);
        // Replaces the clock before the window is shown; the columns for recent practice would
        // otherwise change with the day the test runs.
        Window->Today = [] { return QDate(2026, 12, 16); };
        // Connected before show, so that the signal cannot come before anyone listens.
        QSignalSpy done(Window.get(), &TLernstand::ReadingDone);
        Window->show();
        // Runs the event loop while waiting, for ten seconds at most.
        QVERIFY(done.wait(10000));
        QVERIFY(!Window->Reading());
    }

private slots:
    void initTestCase() { SetUpLookAndLanguage(*qApp); }

    // Ben: 7 x 8 missed, then right once (open); 3 x 4 right three times (sure); plus up to 20 once.
    // Lena: 6 x 6 right once (unsure). One damaged line in Ben's file.
    void init() {
        Dir = std::make_unique<QTemporaryDir>();
        TRecordPlace place;
        place.Folder = ClassFolder().toStdString();
        // The writer gets a fixed clock as well, so a run does not depend on the time of day.
        TRecordWriter writer(place, "pc1", 7, [] { return std::time_t(1797426309); });
        // The order matters for 7 x 8: the miss comes before the right answer, and that leaves the
        // fact open.
        for (const TRecordLine& line : {
                 Move("Ben", "2026-12-14T09:00:00+01:00", "7 x 8 = ", false),
                 Move("Ben", "2026-12-14T09:00:05+01:00", "7 x 8 = ", true),
                 Move("Ben", "2026-12-14T09:00:10+01:00", "3 x 4 = ", true),
                 Move("Ben", "2026-12-14T09:00:15+01:00", "3 x 4 = ", true),
                 Move("Ben", "2026-12-14T09:00:20+01:00", "3 x 4 = ", true),
                 Move("Ben", "2026-12-14T09:30:00+01:00", "9 + 8 = ", true, 101),
                 Move("Lena", "2026-11-01T09:00:00+01:00", "6 x 6 = ", true),
             }) {
            // An empty string means the line was written; otherwise the text is shown as the
            // reason for the failure.
            QCOMPARE(writer.Write(line), std::string());
        }
        QFile file(QString::fromStdString(writer.FileOf("Ben")));
        QVERIFY(file.open(QIODevice::Append));
        // Breaks off after the fourth field, so task, answer and result are absent. It must be
        // counted as skipped and must not raise Ben's six moves to seven.
        file.write("2026-12-14T09:40:00+01:00\tBen\t301\t100\n");
    }

    void cleanup() {
        Window.reset();
        QVERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    void listsThePlayersWithTheirTotalsAndTheSkippedLines() {
        Open(ClassFolder());
        QCOMPARE(Window->Spieler->rowCount(), 3);
        // The class first: sums, and the median of the children's medians.
        const QStringList klasse{"Klasse", "3", "7", "86 %", "2,0 s", "2", "6", "83 %", "2,0 s", "1"};
        const QStringList ben{"Ben", "2", "6", "83 %", "2,0 s", "2", "6", "83 %", "2,0 s", "1"};
        const QStringList lena{"Lena", "1", "1", "100 %", "2,0 s", "0", "0", "0 %", "0,0 s", "0"};
        for (int c = 0; c < ben.size(); ++c) {
            QCOMPARE(Window->Spieler->item(0, c)->text(), klasse[c]);
            QCOMPARE(Window->Spieler->item(1, c)->text(), ben[c]);
            QCOMPARE(Window->Spieler->item(2, c)->text(), lena[c]);
        }
        QVERIFY2(Window->Meldung->text().contains(QStringLiteral("1 Zeilen übersprungen")),
                 qPrintable(Window->Meldung->text()));
        // The file that held the damaged line is named.
        QVERIFY2(Window->Meldung->text().contains(QRegularExpression("\nBen/[^\n]*\\.tsv: 1 Zeile übersprungen")),
                 qPrintable(Window->Meldung->text()));
    }

    // Choosing a player by keyboard shows their kinds, missed facts and grids; each grid cell is named by its
    // fact and state for assistive technology, and coloured by state.
    void choosingAPlayerShowsTheGridNamedByFactAndState() {
        Open(ClassFolder());
        Window->Spieler->setFocus();
        QTest::keyClick(Window->Spieler, Qt::Key_Down);
        QTest::keyClick(Window->Spieler, Qt::Key_Down);
        QVERIFY(Window->SpielerName->text().startsWith(QStringLiteral("Lena")));
        QTest::keyClick(Window->Spieler, Qt::Key_Up);
        QVERIFY(Window->SpielerName->text().startsWith(QStringLiteral("Ben")));
        QCOMPARE(Window->Arten->rowCount(), 2);
        QCOMPARE(Window->Arten->item(1, 0)->text(), QStringLiteral("kleines 1 x 1 (301)"));
        QCOMPARE(Window->Fehler->rowCount(), 1);
        QCOMPARE(Window->Fehler->item(0, 0)->text(), QStringLiteral("7 x 8"));
        QCOMPARE(Window->Fehler->item(0, 0)->data(Qt::AccessibleTextRole).toString(), QStringLiteral("7 mal 8"));
        // "Zuletzt oft falsch": task, solution, how often wrong, what was given last, the state now.
        QCOMPARE(Window->Fehler->item(0, 2)->text(), QStringLiteral("1"));
        QCOMPARE(Window->Fehler->item(0, 3)->text(), QStringLiteral("54"));
        QCOMPARE(Window->Fehler->item(0, 4)->text(), QStringLiteral("offen"));

        QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(Window->Einmaleins);
        QVERIFY(grid != nullptr && grid->tableInterface() != nullptr);
        const auto cellName = [grid](int row, int column) {
            return grid->tableInterface()->cellAt(row, column)->text(QAccessible::Name);
        };
        QCOMPARE(cellName(7, 8), QStringLiteral("7 mal 8, offen, 2 Versuche, 50 Prozent richtig, 4,0 Sekunden"));
        QCOMPARE(cellName(3, 4), QStringLiteral("3 mal 4, sicher, 3 Versuche, 100 Prozent richtig, 2,0 Sekunden"));
        QCOMPARE(cellName(8, 7), QStringLiteral("8 mal 7, nie gefragt"));
        QCOMPARE(Window->Einmaleins->item(7, 8)->background().color(), FactStateColour(TFactState::Open));
        QCOMPARE(QAccessible::queryAccessibleInterface(Window->PlusRaster)
                     ->tableInterface()
                     ->cellAt(9, 8)
                     ->text(QAccessible::Name),
                 QStringLiteral("9 plus 8, unsicher, 1 Versuch, 100 Prozent richtig, 2,0 Sekunden"));

        QTest::keyClick(Window->Spieler, Qt::Key_Down);
        QCOMPARE(cellName(6, 6), QStringLiteral("6 mal 6, unsicher, 1 Versuch, 100 Prozent richtig, 2,0 Sekunden"));
        QCOMPARE(cellName(7, 8), QStringLiteral("7 mal 8, nie gefragt"));
        QCOMPARE(Window->Fehler->rowCount(), 0);
    }

    // A cell whose gap form is open while its plain task is not says which form it is.
    void aCellSaysWhichOfItsFormsIsOpen() {
        TPlayerRecord record;
        record.Folder = "Mia";
        for (const auto& [task, right] : std::vector<std::pair<std::string, bool>>{
                 {"6 x 6 = ", true}, {"6 x 6 = ", true}, {"6 x 6 = ", true}, {"6 x ?? = 36", false}}) {
            record.Lines.push_back(Move("Mia", "2026-12-14T09:00:00+01:00", task, right, 302));
        }
        const TPlayerOverview mia = SummarisePlayer(record, "2026-12-16");
        QCOMPARE(GridCellText(mia.Times, TGridKind::Times, 6, 6),
                 QStringLiteral("6 x 6: offen, 4 Versuche, 75 % richtig, 2,0 Sekunden, offen ist 6 x ? = 36"));
        // A screen reader hears it in words.
        QCOMPARE(GridCellText(mia.Times, TGridKind::Times, 6, 6, true),
                 QStringLiteral("6 mal 6, offen, 4 Versuche, 75 Prozent richtig, 2,0 Sekunden, offen ist 6 mal Lücke "
                                "gleich 36"));
    }

    // The class comes first, also when the children are sorted, and is chosen at the start: its grids tell how
    // many children have each fact open, its kinds are the class's.
    void theClassComesFirstWithHowManyChildrenHaveEachFactOpen() {
        Open(ClassFolder());
        QVERIFY(Window->SpielerName->text().startsWith(QStringLiteral("Klasse – 2 Kinder")));
        QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(Window->Einmaleins);
        const auto cellName = [grid](int row, int column) {
            return grid->tableInterface()->cellAt(row, column)->text(QAccessible::Name);
        };
        QCOMPARE(cellName(7, 8), QStringLiteral("7 x 8: 1 von 2 offen"));
        QCOMPARE(Window->Einmaleins->item(7, 8)->text(), QStringLiteral("1"));
        QCOMPARE(Window->Einmaleins->item(7, 8)->background().color(), ClassShareColour(1, 1, 2));
        QCOMPARE(cellName(6, 6), QStringLiteral("6 x 6: 0 von 2 offen"));
        QCOMPARE(cellName(8, 7), QStringLiteral("8 x 7: keinem Kind gestellt"));
        QCOMPARE(Window->Arten->rowCount(), 2);
        QCOMPARE(Window->Arten->item(1, 2)->text(), QStringLiteral("6"));
        QVERIFY(Window->Legende->text().contains(QStringLiteral("Kinder")));
        // The class's last ten weeks, told in words to a screen reader.
        QCOMPARE(Window->Wochen->Weeks().size(), std::size_t(ProgressWeeks));
        const QString weeks = Window->Wochen->accessibleDescription();
        QVERIFY2(weeks.startsWith(QStringLiteral("KW 42: keine Züge, 0 flüssig; KW 43: keine Züge")),
                 qPrintable(weeks));
        QVERIFY2(weeks.contains(QStringLiteral("KW 44: 100 % richtig")), qPrintable(weeks));
        QVERIFY2(weeks.endsWith(QStringLiteral("KW 51: 83 % richtig, 0 flüssig")), qPrintable(weeks));
        // A deeper red the more of the class have it open.
        QVERIFY(ClassShareColour(2, 2, 2).green() < ClassShareColour(1, 2, 2).green());
        Window->SortBy(TLernstand::ColName, Qt::DescendingOrder);
        QCOMPARE(Window->Spieler->item(0, 0)->text(), QStringLiteral("Klasse"));
        QCOMPARE(Names(*Window->Spieler), QStringList({"Lena", "Ben"}));
        QCOMPARE(Window->PlayerOfRow(0), TLernstand::ClassEntry);
    }

    // "Urkunde…" writes one A4 page for the child shown, naming the times tables whose ten facts are all fluent and
    // the date; a child without such a table gets a message and no file.
    void certificateNamesTheFluentTables() {
        TRecordPlace place;
        place.Folder = Dir->filePath(QStringLiteral("urkunde")).toStdString();
        TRecordWriter writer(place, "pc1", 8, [] { return std::time_t(1797426309); });
        for (const char* day : {"2026-12-14", "2026-12-14", "2026-12-15"}) {
            for (int b = 1; b <= 10; ++b) {
                // The 2's table, half of it the other way round; of the 5's table one fact is missing.
                const std::string two = b % 2 ? "2 x " + std::to_string(b) : std::to_string(b) + " x 2";
                QCOMPARE(writer.Write(Move("Mia", std::string(day) + "T09:00:00+01:00", two + " = ", true)),
                         std::string());
                if (b < 10) {
                    const std::string five = "5 x " + std::to_string(b) + " = ";
                    QCOMPARE(writer.Write(Move("Mia", std::string(day) + "T10:00:00+01:00", five, true)),
                             std::string());
                }
            }
        }
        Open(ClassFolder());
        QString asked;
        const QString pdf = Dir->filePath(QStringLiteral("urkunde.pdf"));
        Window->AskCertificateFileName = [&](QWidget*, const QString& name) {
            asked = name;
            return pdf;
        };
        QVERIFY(!Window->UrkundeButton->isEnabled()); // the class is shown
        Window->Spieler->setFocus();
        QTest::keyClick(Window->Spieler, Qt::Key_Down);
        QTest::mouseClick(Window->UrkundeButton, Qt::LeftButton);
        QVERIFY2(Window->Meldung->text().contains(QStringLiteral("noch keine Einmaleins-Reihe ganz flüssig")),
                 qPrintable(Window->Meldung->text()));
        QVERIFY(asked.isEmpty());
        QVERIFY(!QFile::exists(pdf));

        Window.reset();
        // The certificate names a child: for the user and the group only, whatever the umask.
        const mode_t umask = ::umask(0);
        const auto restore = qScopeGuard([umask] { ::umask(umask); });
        Open(QString::fromStdString(place.Folder));
        Window->AskCertificateFileName = [&](QWidget*, const QString& name) {
            asked = name;
            return pdf;
        };
        Window->Spieler->setFocus();
        QTest::keyClick(Window->Spieler, Qt::Key_Down);
        QVERIFY(Window->UrkundeButton->isEnabled());
        QTest::mouseClick(Window->UrkundeButton, Qt::LeftButton);
        QCOMPARE(asked, QStringLiteral("Mia"));
        QVERIFY2(Window->Meldung->text().startsWith(QStringLiteral("Urkunde für Mia (die 2er-Reihe) gespeichert")),
                 qPrintable(Window->Meldung->text()));
        QVERIFY(RunProgram(QStringLiteral("pdfinfo"), {pdf}).out.contains(QRegularExpression("Pages:\\s+1\\n")));
        const QString text = RunProgram(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).out;
        for (const QString& expected : {QStringLiteral("Urkunde"), QStringLiteral("Mia"),
                                        QStringLiteral("2er-Reihe: 1 x 2 bis 10 x 2"), QStringLiteral("16.12.2026")}) {
            QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" not in ") + text));
        }
        QVERIFY(!text.contains(QStringLiteral("5er-Reihe")));
        QVERIFY(!(QFileInfo(pdf).permissions() &
                  (QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::WriteGroup)));
    }

    // "Plan…" writes the teacher's plan into the folder and reads again: each child's column says how far they
    // are, the class's view lists those furthest behind, the PDF says the same.
    void aPlanSetInTheWindowShowsEachChildsProgress() {
        TRecordPlace place;
        place.Folder = ClassFolder().toStdString();
        TRecordWriter writer(place, "pc2", 8, [] { return std::time_t(1797426309); });
        TRecordLine played = Move("Mia", "2026-12-15T09:00:00+01:00", "3 x 6 = ", true);
        played.Game = 1;
        played.Mode = "plan klasse-2026-12-18";
        QCOMPARE(writer.Write(played), std::string());
        Open(ClassFolder());
        QVERIFY(Window->PlanButton->isEnabled());
        QStringList offered;
        Window->AskPlan = [&offered](QWidget*, const QStringList& players, QDate today) -> std::optional<TPlan> {
            offered = players;
            TPlanDialog dialog(players, today);
            dialog.Art->setCurrentIndex(dialog.Art->findData(301));
            dialog.Reihen[2]->click();
            dialog.Reihen[5]->click();
            dialog.Spiele->setValue(2);
            return dialog.Plan();
        };
        QSignalSpy done(Window.get(), &TLernstand::ReadingDone);
        QTest::keyClick(Window.get(), Qt::Key_N, Qt::AltModifier);
        QVERIFY(done.wait(10000));
        QCOMPARE(offered, QStringList({"Ben", "Lena", "Mia"}));
        QCOMPARE(Window->Plans().size(), std::size_t(1));
        QCOMPARE(Window->Plans()[0].Id, std::string("klasse-2026-12-18"));
        QVERIFY(QFile::exists(ClassFolder() + QStringLiteral("/Wochenplan.d/klasse-2026-12-18.plan")));
        QCOMPARE(Window->Spieler->rowCount(), 4); // the plans' folder is no child
        QCOMPARE(Window->Spieler->item(1, TLernstand::ColPlan)->text(), QStringLiteral("0 von 2 Spielen"));
        QCOMPARE(Window->Spieler->item(3, TLernstand::ColPlan)->text(), QStringLiteral("1 von 2 Spielen"));
        Window->SortBy(TLernstand::ColPlan, Qt::DescendingOrder);
        QCOMPARE(Names(*Window->Spieler).first(), QStringLiteral("Mia"));
        Window->Spieler->setCurrentCell(0, 0);
        QCOMPARE(Window->Zurueck->rowCount(), 3);
        QCOMPARE(Window->Zurueck->item(2, 0)->text(), QStringLiteral("Mia"));
        QCOMPARE(Window->Zurueck->item(0, 1)->text(), QStringLiteral("Einmaleins 3er und 6er bis Freitag"));
        Window->Spieler->setCurrentCell(1, 0);
        QVERIFY2(Window->SpielerName->text().endsWith(QStringLiteral("Plan Einmaleins 3er und 6er bis Freitag: "
                                                                     "1 von 2 Spielen")),
                 qPrintable(Window->SpielerName->text()));

        const QString pdf = Dir->filePath(QStringLiteral("plan.pdf"));
        Window->AskPdfFileName = [&pdf](QWidget*) { return pdf; };
        QTest::mouseClick(Window->PdfButton, Qt::LeftButton);
        const QString text = RunProgram(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).out;
        QVERIFY2(text.contains(QStringLiteral("Am weitesten zurück im Plan")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Wochenplan bis Freitag: Einmaleins 3er und 6er – 1 von 2 Spielen")),
                 qPrintable(text));
    }

    // The dialog "Wochenplan": the class or a child, the kind, tables only for the times table, the goal and a
    // last day that defaults to this week's Friday.
    void thePlanDialogSetsWhatTheClassOrAChildPractises() {
        TPlanDialog dialog({QStringLiteral("Ben"), QStringLiteral("Lena")}, QDate(2026, 12, 16));
        QCOMPARE(dialog.Bis->date(), QDate(2026, 12, 18));
        QCOMPARE(TPlanDialog::NextFriday(QDate(2026, 12, 18)), QDate(2026, 12, 25));
        QCOMPARE(TPlanDialog::NextFriday(QDate(2026, 12, 20)), QDate(2026, 12, 25));
        dialog.Fuer->setCurrentIndex(2);
        dialog.Art->setCurrentIndex(dialog.Art->findData(302));
        dialog.Reihen[6]->click();
        dialog.SicherZiel->click();
        TPlan plan = dialog.Plan();
        QCOMPARE(plan.Player, std::string("Lena"));
        QCOMPARE(plan.Kind, 302);
        QCOMPARE(plan.Tables, uint16_t(1u << 6));
        QVERIFY(plan.UntilSure);
        QCOMPARE(plan.Id, std::string("lena-2026-12-18"));
        dialog.Art->setCurrentIndex(dialog.Art->findData(101));
        QVERIFY(!dialog.Reihen[6]->isEnabled());
        QCOMPARE(dialog.Plan().Tables, uint16_t(0));
    }

    void savesThePdfAndTheTable() {
        const mode_t umask = ::umask(0);
        const auto restore = qScopeGuard([umask] { ::umask(umask); });
        Open(ClassFolder());
        const QString pdf = Dir->filePath(QStringLiteral("lernstand.pdf"));
        const QString table = Dir->filePath(QStringLiteral("lernstand.tsv"));
        Window->AskPdfFileName = [&pdf](QWidget*) { return pdf; };
        Window->AskTableFileName = [&table](QWidget*) { return table; };
        QTest::mouseClick(Window->PdfButton, Qt::LeftButton);
        QVERIFY2(RunProgram(QStringLiteral("pdfinfo"), {pdf}).out.contains(QRegularExpression("Pages:\\s+3\\n")),
                 qPrintable(Window->Meldung->text()));
        QVERIFY(RunProgram(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")})
                    .out.contains(QStringLiteral("Lernstand: Lena")));
        QTest::mouseClick(Window->TabelleButton, Qt::LeftButton);
        QFile file(table);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = file.readAll().split('\n');
        QCOMPARE(lines.first(), QByteArray(FactTableHeader.data(), qsizetype(FactTableHeader.size())));
        QCOMPARE(lines.size(), 6); // header, three of Ben's facts, one of Lena's, the last LF
        // Children's records: for the user and the group only, whatever the umask.
        for (const QString& saved : {pdf, table}) {
            const QFileDevice::Permissions others =
                QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::WriteGroup;
            QVERIFY2(!(QFileInfo(saved).permissions() & others), qPrintable(saved));
        }

        // An unwritable place gives a message and leaves no file.
        Window->AskPdfFileName = [this](QWidget*) { return Dir->filePath(QStringLiteral("fehlt/x.pdf")); };
        QTest::mouseClick(Window->PdfButton, Qt::LeftButton);
        QVERIFY(Window->Meldung->text().startsWith(QStringLiteral("Die Datei")));
        QVERIFY(!QFile::exists(Dir->filePath(QStringLiteral("fehlt"))));
    }

    void anotherFolderIsChosenAndAMissingOneIsSaid() {
        Open(Dir->filePath(QStringLiteral("gibt-es-nicht")));
        QCOMPARE(Window->Spieler->rowCount(), 0);
        QVERIFY(Window->Meldung->text().contains(QStringLiteral("lässt sich nicht lesen")));
        QVERIFY(!Window->PdfButton->isEnabled());
        Window->AskFolder = [this](QWidget*) { return ClassFolder(); };
        QSignalSpy done(Window.get(), &TLernstand::ReadingDone);
        QTest::mouseClick(Window->OrdnerWaehlen, Qt::LeftButton);
        QVERIFY(done.wait(10000));
        QCOMPARE(Window->Spieler->rowCount(), 3);
        QVERIFY(Window->PdfButton->isEnabled());
    }

    // A folder without records says so; a file of another format in it is named with its reason, and its
    // folder is no child.
    void aFolderWithoutRecordsSaysSoAndNamesWhatItLeftOut() {
        const QString empty = Dir->filePath(QStringLiteral("leer"));
        QVERIFY(QDir().mkpath(empty + QStringLiteral("/Lernstand-Export")));
        Open(empty);
        QCOMPARE(Window->Meldung->text(), QStringLiteral("Keine Aufzeichnungen in „%1“.").arg(empty));
        QVERIFY(!Window->PdfButton->isEnabled());
        Window.reset();
        QVERIFY(QDir().mkpath(empty + QStringLiteral("/Mia")));
        QFile other(empty + QStringLiteral("/Mia/Export.tsv"));
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.write("Name\tPunkte\nMia\t3\n");
        other.close();
        Open(empty);
        QCOMPARE(Window->Meldung->text(),
                 QStringLiteral(
                     "0 Spieler, 2 Zeilen übersprungen\nMia/Export.tsv: unbekanntes Format, 2 Zeilen übersprungen"));
        QCOMPARE(Window->Meldung->toolTip(),
                 QStringLiteral("Mia/Export.tsv: unbekanntes Format, 2 Zeilen übersprungen"));
    }

    // A class of 30 at the size the window opens with: at least 15 children in sight, and the chosen child's
    // times-table grid and kinds whole, without scrolling.
    void aClassOfThirtyShowsFifteenChildrenAndTheWholeGridAndKinds() {
        TRecordPlace place;
        place.Folder = Dir->filePath(QStringLiteral("dreissig")).toStdString();
        TRecordWriter writer(place, "pc1", 9, [] { return std::time_t(1797426309); });
        for (int child = 0; child < 30; ++child) {
            const std::string name = "Kind " + std::to_string(child + 10);
            for (int kind : {101, 102, 201, 202, 301, 302}) {
                TRecordLine line = Move(name, "2026-12-14T09:00:00+01:00", "7 x 8 = ", child % 2 == 0, kind);
                QCOMPARE(writer.Write(line), std::string());
            }
        }
        Open(QString::fromStdString(place.Folder));
        QCOMPARE(Window->size(), TLernstand::DefaultSize());
        QCOMPARE(Window->Spieler->rowCount(), 31);
        int shown = 0;
        for (int row = 0; row < 31; ++row) {
            shown += Window->Spieler->rowViewportPosition(row) + Window->Spieler->rowHeight(row) <=
                     Window->Spieler->viewport()->height();
        }
        QVERIFY2(shown >= 16, qPrintable(QString::number(shown))); // the class and 15 children
        Window->Spieler->setCurrentCell(1, 0);
        QCOMPARE(Window->Arten->rowCount(), 6);
        QVERIFY(WhollyShown(*Window->Details, *Window->Einmaleins));
        QVERIFY(WhollyShown(*Window->Details, *Window->Arten));
        QVERIFY(WhollyShown(*Window->Details, *Window->Wochen));
        for (QTableWidget* table : {Window->Einmaleins, Window->Arten, Window->Fehler}) {
            QCOMPARE(table->verticalScrollBar()->maximum(), 0);
        }
        Window->grab().save(QDir(qEnvironmentVariable("TAFOLO_ARTIFACTS", QDir::tempPath()))
                                .filePath(QStringLiteral("lernstand-class.png")));
    }

    // Every column sorts by a click on its header (again: the other way round) and by keys in "Sortieren
    // nach"; names in German order (umlauts with their letter, case aside), ties by name; the chosen child
    // stays chosen.
    void columnsSortByClickAndByKeysNamesInGermanOrder() {
        TRecordPlace place;
        place.Folder = Dir->filePath(QStringLiteral("sortiert")).toStdString();
        TRecordWriter writer(place, "pc1", 9, [] { return std::time_t(1797426309); });
        // name, right answers of four
        const std::vector<std::pair<std::string, int>> children{{"Zoe", 4},   {"Öykü", 1}, {"ben", 3},  {"Ärne", 2},
                                                                {"Anton", 3}, {"Otto", 0}, {"Émile", 4}};
        for (const auto& [name, right] : children) {
            for (int move = 0; move < 4; ++move) {
                QCOMPARE(writer.Write(Move(name, "2026-12-14T09:00:0" + std::to_string(move) + "+01:00",
                                           std::to_string(move + 2) + " x 8 = ", move < right)),
                         std::string());
            }
        }
        Open(QString::fromStdString(place.Folder));
        QCOMPARE(Names(*Window->Spieler), QStringList({"Anton", "Ärne", "ben", "Émile", "Otto", "Öykü", "Zoe"}));

        Window->Spieler->setCurrentCell(3, 0); // ben
        QHeaderView* header = Window->Spieler->horizontalHeader();
        const QPoint right(header->sectionViewportPosition(TLernstand::ColRight) + 5, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, right);
        QCOMPARE(Window->SortColumn(), int(TLernstand::ColRight));
        QCOMPARE(Names(*Window->Spieler), QStringList({"Otto", "Öykü", "Ärne", "Anton", "ben", "Émile", "Zoe"}));
        QCOMPARE(Window->Spieler->currentRow(), 5);
        QVERIFY(Window->SpielerName->text().startsWith(QStringLiteral("ben – ")));
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, right);
        QCOMPARE(Window->SortOrder(), Qt::DescendingOrder);
        QVERIFY(Window->Absteigend->isChecked());
        QCOMPARE(Names(*Window->Spieler).first(2), QStringList({"Émile", "Zoe"}));
        QCOMPARE(Names(*Window->Spieler).last(), QStringLiteral("Otto"));

        // By keys: the plan, the facts due today, then the open facts, most first; then the names again, Z to A.
        QTest::keyClick(Window.get(), Qt::Key_R, Qt::AltModifier);
        QVERIFY(Window->Sortierung->hasFocus());
        Window->Sortierung->setCurrentIndex(0);
        QTest::keyClick(Window->Sortierung, Qt::Key_End);
        QCOMPARE(Window->SortColumn(), int(TLernstand::ColPlan));
        QTest::keyClick(Window->Sortierung, Qt::Key_Up);
        QCOMPARE(Window->SortColumn(), int(TLernstand::ColDue));
        QCOMPARE(Window->Spieler->horizontalHeader()->sortIndicatorSection(), int(TLernstand::ColDue));
        QTest::keyClick(Window->Sortierung, Qt::Key_Up);
        QCOMPARE(Window->SortColumn(), int(TLernstand::ColOpen));
        QCOMPARE(Names(*Window->Spieler).first(), QStringLiteral("Otto"));
        QCOMPARE(Window->Spieler->item(1, TLernstand::ColOpen)->text(), QStringLiteral("4"));
        QTest::keyClick(Window->Sortierung, Qt::Key_Home);
        QCOMPARE(Names(*Window->Spieler), QStringList({"Zoe", "Öykü", "Otto", "Émile", "ben", "Ärne", "Anton"}));
        QTest::keyClick(Window.get(), Qt::Key_B, Qt::AltModifier);
        // An access key clicks a check box after a moment, as the eye sees it pressed.
        QTRY_COMPARE(Window->SortOrder(), Qt::AscendingOrder);
        QCOMPARE(Names(*Window->Spieler).first(), QStringLiteral("Anton"));
    }
};

// Provides the QApplication that the widgets need and runs init and cleanup around each test.
QTEST_MAIN(LernstandTest)
#include "tst_lernstand.moc"
