// tafolo-tasks --report reads a record folder the writer wrote and prints one tab-separated line per player,
// kind and fact, counts bad lines on stderr, honours --since, writes one A4 page per player as a PDF, and refuses
// a wrong folder or date with exit code 2 and an unwritable PDF with exit code 1 and no file. It changes nothing.

#include "record/Plans.h"
#include "record/RecordWriter.h"
#include "tests/support/RunProgram.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

namespace {

// Each test drives the program from outside through this helper and judges it by exit code, out
// and err.
TRun Tasks(const QStringList& arguments) {
    return RunProgram(TAFOLO_TASKS_BIN, arguments, true);
}

// The defaults, kind 301 and range 100, fit Lena's multiplications; Ben's addition passes its own.
// The solution is 56 whatever the task, so the 12 + 5 line carries 56 as well, and the tables
// expected below rest on the result and the seconds, not on this number.
TRecordLine Move(const std::string& player, const std::string& time, const std::string& task, bool right,
                 int32_t kind = 301, const std::string& range = "100") {
    TRecordLine line;
    line.Time = time;
    line.Player = player;
    line.Kind = kind;
    line.NumberRange = range;
    line.Task = task;
    line.Solution = "56";
    // The wrong answer 54 matters later: the PDF test looks for it on Lena's page beside the
    // missed 7 x 8.
    line.Answer = right ? "56" : "54";
    line.Result = right ? TRecordResult::Richtig : TRecordResult::Falsch;
    line.Seconds = 3.0;
    return line;
}

// Every file's name and bytes, to see that the report changed nothing.
QByteArray FolderPrint(const QString& folder) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QStringList names;
    // Folders and hidden entries are listed too, so a new empty folder or a hidden leftover file
    // would also change the print.
    QDirIterator it(folder, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        names << it.next();
    }
    // QDirIterator promises no order, so without sorting two prints of an unchanged folder could
    // differ.
    names.sort();
    for (const QString& name : names) {
        // The whole path goes into the hash, so two prints can only be compared for the same
        // folder. A folder cannot be opened as a file and adds nothing but its name.
        hash.addData(name.toUtf8());
        QFile file(name);
        if (file.open(QIODevice::ReadOnly)) {
            hash.addData(file.readAll());
        }
    }
    return hash.result();
}

} // namespace

// QtTest runs initTestCase first and then the slots in the order of their declaration. All tests
// share the one record folder filled there and treat it as read-only; whatever they write goes
// beside it or into a temporary folder of their own.
class TestReport : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // The record folder is a subfolder of dir_, so that the PDF written straight into dir_ stays
    // out of FolderPrint and out of what the report reads.
    QString class_;

private slots:
    // Lena: 7 x 8 missed then right once (open) in November, and in December 8 x 7 right three times (sure);
    // Ben: one right 12 + 5 in the plus range 20 and a damaged line.
    void initTestCase() {
        QVERIFY(dir_.isValid());
        class_ = dir_.filePath("klasse");
        TRecordPlace place;
        place.Folder = class_.toStdString();
        // The clock handed to the writer is fixed, so the fixture does not depend on the day the
        // test runs.
        TRecordWriter writer(place, "pc1", 42, [] { return std::time_t(1797426309); });
        for (const TRecordLine& line : {
                 Move("Lena", "2026-11-20T09:00:00+01:00", "7 x 8 = ", false),
                 Move("Lena", "2026-11-20T09:00:05+01:00", "7 x 8 = ", true),
                 Move("Lena", "2026-12-01T09:00:00+01:00", "8 x 7 = ", true),
                 Move("Lena", "2026-12-01T09:00:05+01:00", "8 x 7 = ", true),
                 Move("Lena", "2026-12-01T09:00:10+01:00", "8 x 7 = ", true),
                 Move("Ben", "2026-12-01T10:00:00+01:00", "12 + 5 = ", true, 101, "20"),
             }) {
            // Write answers with an empty string when the line was written; any other text fails
            // the setup, and QtTest then runs none of the tests.
            QCOMPARE(writer.Write(line), std::string());
        }
        QFile file(QString::fromStdString(writer.FileOf("Ben")));
        QVERIFY(file.open(QIODevice::Append));
        // The fields follow the order of TRecordLine, but the result says "vielleicht". This is
        // the one line that each report on this folder must count as skipped. The text reaches the
        // disk at the latest when file is destroyed at the end of this function, before the first
        // test starts.
        file.write("2026-12-01T10:00:09+01:00\tBen\t101\t20\t1 + 1 =\t2\t2\tvielleicht\t1.0\n");
    }

    void tableHasOneLinePerPlayerKindAndFact_data() {
        QTest::addColumn<QStringList>("extra");
        QTest::addColumn<QStringList>("lines");
        // 7 x 8 and 8 x 7 stay separate facts: the first has 2 tries with 1 right and is "offen",
        // the second 3 of 3 and is "sicher". The closing "= " of the task is not part of the fact.
        QTest::newRow("all time") << QStringList{}
                                  << QStringList{
                                         "Ben\t101\t12 + 5\t1\t1\t2026-12-01T10:00:00+01:00\tunsicher\t3.0\t2026-12-02",
                                         "Lena\t301\t7 x 8\t2\t1\t2026-11-20T09:00:05+01:00\toffen\t3.0\t2026-11-20",
                                         "Lena\t301\t8 x 7\t3\t3\t2026-12-01T09:00:10+01:00\tsicher\t3.0\t2026-12-02"};
        // The day given counts as included: the moves of 1 December stay, while both tries of 7 x
        // 8 are from November, so that whole line goes.
        QTest::newRow("since December")
            << QStringList{"--since", "2026-12-01"}
            << QStringList{"Ben\t101\t12 + 5\t1\t1\t2026-12-01T10:00:00+01:00\tunsicher\t3.0\t2026-12-02",
                           "Lena\t301\t8 x 7\t3\t3\t2026-12-01T09:00:10+01:00\tsicher\t3.0\t2026-12-02"};
        // This row also covers the spelling with an equals sign. No move is left, yet the run
        // succeeds and prints the heading alone.
        QTest::newRow("since after every move") << QStringList{"--since=2027-01-01"} << QStringList{};
    }
    // The same two lines on stderr are expected for every row, because the damaged line is
    // reported whatever --since leaves out.
    void tableHasOneLinePerPlayerKindAndFact() {
        QFETCH(QStringList, extra);
        QFETCH(QStringList, lines);
        const QByteArray before = FolderPrint(class_);
        const TRun run = Tasks(QStringList{"--report", class_} + extra);
        QCOMPARE(run.exitCode, 0);
        // The file is named with what was left out of it, then the sum.
        QVERIFY2(run.err.contains(QRegularExpression("^tafolo-tasks: Ben/[^\n]*\\.tsv: 1 Zeile übersprungen\n"
                                                     "tafolo-tasks: 1 Zeilen übersprungen\n$")),
                 qPrintable(run.err));
        // The whole output is compared, so the order of players and facts counts too. With no
        // expected lines, join gives just the heading, and the last newline ends it.
        QCOMPARE(run.out,
                 (QStringList{"spieler\tart\tfakt\tversuche\trichtig\tzuletzt\tzustand\tsekunden\tfaellig"} + lines)
                         .join('\n') +
                     '\n');
        QCOMPARE(FolderPrint(class_), before);
    }

    // One page per player with the name, the period, the legend in words, the kinds and the missed facts.
    void pdfHasAClassPageAndAPagePerPlayer() {
        // The file stays in dir_ after this test, and the row "a file, not a folder" in
        // refusals_data points at it.
        const QString pdf = dir_.filePath("lernstand.pdf");
        const TRun run = Tasks({"--report", class_, "--pdf", pdf});
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.out.isEmpty());
        // pdfinfo and pdftotext must be installed on the machine that runs this test.
        const TRun info = RunProgram("pdfinfo", {pdf});
        // Three pages are the class page, then Ben, then Lena; the page numbers asked for below
        // rely on that order.
        QVERIFY2(info.out.contains(QRegularExpression("Pages:\\s+3\\n")), qPrintable(info.out));
        QVERIFY(info.out.contains(QRegularExpression("Page size:[^\\n]*\\(A4\\)")));
        const TRun klasse = RunProgram("pdftotext", {"-f", "1", "-l", "1", pdf, "-"});
        for (const char* text : {"Lernstand: Klasse (2 Kinder)", "Die meisten offenen Aufgaben", "Aufgabenarten"}) {
            QVERIFY2(klasse.out.contains(text), qPrintable(QString::fromUtf8(text) + "\n" + klasse.out));
        }
        const TRun ben = RunProgram("pdftotext", {"-f", "2", "-l", "2", pdf, "-"});
        // Ben has moves on one day only, so the period begins and ends with the same date.
        for (const char* text : {"Lernstand: Ben", "01.12.2026 bis 01.12.2026", "nie gefragt", "offen", "unsicher",
                                 "sicher", "einfache Plus-Aufgaben (101)", "Plus bis 20"}) {
            QVERIFY2(ben.out.contains(text), qPrintable(QString::fromUtf8(text) + "\n" + ben.out));
        }
        // pdftotext may close up the blanks of a short fact beside the grid.
        QString lena = RunProgram("pdftotext", {"-f", "3", "-l", "3", pdf, "-"}).out;
        // With the blanks gone from the page text, the texts searched for below must be written
        // without blanks too.
        lena.remove(' ');
        for (const char* text : {"Lernstand:Lena", "20.11.2026bis01.12.2026", "7x8", "54", "kleines1x1"}) {
            QVERIFY2(lena.contains(text), qPrintable(QString::fromUtf8(text) + "\n" + lena));
        }
        // Ben's range must not turn up on Lena's page; it is spelled without blanks, or this check
        // could never fail.
        QVERIFY(!lena.contains("Plusbis20"));
    }

    // Exported files hold children's records: never readable by others, whatever the umask, also where the file
    // was there before.
    void exportedPdfIsForUserAndGroupOnly() {
        QTemporaryDir out;
        // The started program inherits the umask. With 0 nothing is masked, so the modes checked
        // below come from the program itself.
        const mode_t old = ::umask(0);
        const QString fresh = out.filePath("neu.pdf");
        const QString there = out.filePath("alt.pdf");
        QFile existing(there);
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.close();
        ::chmod(there.toLocal8Bit().constData(), 0666);
        const TRun first = Tasks({"--report", class_, "--pdf", fresh});
        const TRun second = Tasks({"--report", class_, "--pdf", there});
        ::umask(old);
        // The exit codes are compared only once the old umask is back, since a failing QCOMPARE
        // leaves the function at once.
        QCOMPARE(first.exitCode, 0);
        QCOMPARE(second.exitCode, 0);
        struct stat st {};
        QCOMPARE(::stat(fresh.toLocal8Bit().constData(), &st), 0);
        // The mask 0777 strips the file type bits that st_mode also holds.
        QCOMPARE(st.st_mode & 0777, mode_t(0600));
        QCOMPARE(::stat(there.toLocal8Bit().constData(), &st), 0);
        // The file that was there had 0666 and ends up with 0640: the group keeps reading but
        // loses writing, and others lose everything.
        QCOMPARE(st.st_mode & 0777, mode_t(0640));
        // The file started out empty, so its size shows that the report was really written into it
        // and not only its mode changed.
        QVERIFY(QFileInfo(there).size() > 1000);
    }

    // A parent points at the child's own folder: that child. A folder without records says so, exit code 1 and
    // no PDF; one with only a file of another format names it.
    void childFolderEmptyFolderAndForeignFiles() {
        QString lena = class_ + "/Lena";
        const TRun child = Tasks({"--report", lena});
        QCOMPARE(child.exitCode, 0);
        // The leading newline ties the match to the start of a row, and the text stops before the
        // time column.
        QVERIFY2(child.out.contains("\nLena\t301\t8 x 7\t3\t3\t"), qPrintable(child.out));
        QVERIFY(!child.out.contains("Ben"));

        QTemporaryDir empty;
        // A subfolder without any records must not pass for a child with an empty page.
        QVERIFY(QDir(empty.path()).mkdir("Lernstand-Export"));
        const QString pdf = empty.filePath("x.pdf");
        const TRun none = Tasks({"--report", empty.path(), "--pdf", pdf});
        QCOMPARE(none.exitCode, 1);
        QCOMPARE(none.err, "tafolo-tasks: Keine Aufzeichnungen in „" + empty.path() + "“.\n");
        QVERIFY(!QFileInfo::exists(pdf));

        QVERIFY(QDir(empty.path()).mkdir("Mia"));
        QFile other(empty.filePath("Mia/Export.tsv"));
        QVERIFY(other.open(QIODevice::WriteOnly));
        // The heading counts as a line of the unknown format as well, hence 2 skipped lines in the
        // message.
        other.write("Name\tPunkte\nMia\t3\n");
        other.close();
        const TRun foreign = Tasks({"--report", empty.path()});
        QCOMPARE(foreign.exitCode, 1);
        // The file is named relative to the folder given, then comes the sum, then the sentence
        // that nothing was found.
        QCOMPARE(foreign.err, "tafolo-tasks: Mia/Export.tsv: unbekanntes Format, 2 Zeilen übersprungen\n"
                              "tafolo-tasks: 2 Zeilen übersprungen\n"
                              "tafolo-tasks: Keine Aufzeichnungen in „" +
                                  empty.path() + "“.\n");
    }

    // KLASSE and OUT are placeholders that refusals() replaces, OUT with a folder made anew for
    // each row. Exit code 2 stands for arguments that are refused, 1 for a target that cannot be
    // written.
    void refusals_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing folder") << QStringList{"--report", "nicht-da"} << 2 << "Der Ordner „nicht-da“";
        QTest::newRow("a file, not a folder")
            << QStringList{"--report", "KLASSE/../lernstand.pdf"} << 2 << "Der Ordner";
        QTest::newRow("no folder") << QStringList{"--report"} << 2 << "Zu --report fehlt der Wert.";
        QTest::newRow("bad date") << QStringList{"--report", "KLASSE", "--since", "1.12.2026"} << 2
                                  << "--since braucht ein Datum wie 2026-09-14";
        // The form is right here but the day does not exist, so a check of the pattern alone would
        // let it through.
        QTest::newRow("no such day") << QStringList{"--report", "KLASSE", "--since", "2026-02-30"} << 2
                                     << "nicht „2026-02-30“";
        QTest::newRow("a generator option") << QStringList{"--report", "KLASSE", "--count", "3"} << 2
                                            << "Die Option „--count“ geht nicht zusammen mit --report.";
        QTest::newRow("pdf into a missing folder")
            << QStringList{"--report", "KLASSE", "--pdf", "OUT/fehlt/x.pdf"} << 1 << "Die Datei";
        QTest::newRow("pdf onto a folder") << QStringList{"--report", "KLASSE", "--pdf", "OUT"} << 1 << "Die Datei";
        // A plan needs exactly one goal, --games or --until-sure: this row gives neither, the next
        // one both.
        QTest::newRow("plan without a goal")
            << QStringList{"--plan", "OUT", "--kind", "301", "--until", "2027-01-08"} << 2 << "ein Ziel";
        QTest::newRow("plan with two goals")
            << QStringList{"--plan", "OUT", "--kind", "301", "--games", "3", "--until-sure", "--until", "2027-01-08"}
            << 2 << "ein Ziel";
        QTest::newRow("plan of tables for plus")
            << QStringList{"--plan", "OUT", "--kind", "101", "--tables", "3", "--games", "3", "--until", "2027-01-08"}
            << 2 << "nur mit den Arten 301 und 302";
        QTest::newRow("plan of an unknown kind")
            << QStringList{"--plan", "OUT", "--kind", "999", "--games", "3", "--until", "2027-01-08"} << 2
            << "Die Aufgabenart „999“";
        QTest::newRow("plan without a day")
            << QStringList{"--plan", "OUT", "--kind", "301", "--games", "3"} << 2 << "letzte Tag";
        QTest::newRow("plan with a generator option")
            << QStringList{"--plan", "OUT", "--kind", "301", "--games", "3", "--until", "2027-01-08", "--count", "3"}
            << 2 << "geht nicht zusammen mit --plan";
        QTest::newRow("plan into a missing folder")
            << QStringList{"--plan", "OUT/fehlt", "--kind", "301", "--games", "3", "--until", "2027-01-08"} << 1
            << "Der Ordner";
    }

    // A plan from the command line: written where the children's title windows read it, and read back.
    void planIsWrittenForTheClassOrAChild() {
        QTemporaryDir out;
        const TRun run = Tasks({"--plan", out.path(), "--player", "Lena", "--kind", "302", "--tables", "6,3",
                                "--until-sure", "--until", "2027-01-08"});
        QCOMPARE(run.exitCode, 0);
        // The player's name is in lower case in the file name, while the plan read back says
        // "Lena".
        QVERIFY2(run.out.contains("Wochenplan.d/lena-2027-01-08.plan"), qPrintable(run.out + run.err));
        TPlanReader reader;
        reader.User = 4242;
        const TPlansRead read = ReadPlans(out.path().toStdString(), reader);
        QCOMPARE(read.Plans.size(), std::size_t(1));
        const TPlan& plan = read.Plans[0];
        QCOMPARE(plan.Player, std::string("Lena"));
        QCOMPARE(plan.Kind, 302);
        // Table n is bit n - 1: 3 sets bit 2 and 6 sets bit 5, together 4 + 32 = 36, whatever
        // order the option lists them in.
        QCOMPARE(plan.Tables, uint16_t((1u << 2) | (1u << 5)));
        QVERIFY(plan.UntilSure);
        QCOMPARE(plan.End, std::string("2027-01-08"));
        QCOMPARE(Tasks({"--plan", out.path(), "--kind", "301", "--games", "4", "--until", "2027-01-08"}).exitCode, 0);
        // Without --player the plan is for the class. It has the same last day as Lena's and must
        // stand beside hers, not replace it.
        QCOMPARE(ReadPlans(out.path().toStdString(), reader).Plans.size(), std::size_t(2));
    }
    void refusals() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        QTemporaryDir out;
        // replaceInStrings changes the fetched list in place and returns it, so both replacements
        // can be chained.
        arguments.replaceInStrings("KLASSE", class_).replaceInStrings("OUT", out.path());
        const TRun run = Tasks(arguments);
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY(run.out.isEmpty());
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        QVERIFY(run.err.endsWith('\n'));
        // A refused run must leave nothing behind, neither a PDF begun nor a plan folder.
        QVERIFY(QDir(out.path()).isEmpty());
    }
};

// The guiless main creates only a QCoreApplication, so the test needs no display. The moc file is
// included because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestReport)
#include "tst_Report.moc"
