// A teacher's plan: the file's text read back as it was written, every malformed plan refused with a German
// reason; which plans count for whom and until when; and the trust rules on the plans' folder and files: none
// the player could have written (their own, writable by all or by their group), no link, no device or huge file.

#include "record/Plans.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The plan the tests start from: no Player, so it counts for the whole class. Tests copy it and
// change single fields, and its id, kind, tables, games and last day come back literally in
// expected texts and file names, so a value changed here must be changed there too.
TPlan ClassPlan() {
    TPlan plan;
    plan.Id = "klasse-2027-01-08";
    plan.Kind = 301;
    // Bit n - 1 stands for table n: 1u << 2 is table 3 and 1u << 5 is table 6, which FormatPlan
    // writes as "reihen: 3,6".
    plan.Tables = (1u << 2) | (1u << 5); // 3 and 6
    plan.Games = 3;
    plan.End = "2027-01-08";
    return plan;
}

} // namespace

// Each test works on real files in a folder of its own that holds the class plan. The files belong
// to the account running the tests, while the reader is passed in as a TPlanReader, so most
// ownership and permission rules can be tried without switching accounts.
class PlansTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> Dir;

    std::string Root() const { return Dir->path().toStdString(); }
    std::string PlanPath(const std::string& name) const {
        return Root() + "/" + std::string(PlanFolderName) + "/" + name;
    }
    // Someone else than the one who wrote the files, in no group of theirs.
    static TPlanReader Child() {
        TPlanReader reader;
        // Must be neither the user nor the group running the tests, otherwise the plan files would
        // count as written by the child and be ignored.
        reader.User = 4242;
        reader.Groups = {4242};
        return reader;
    }
    // Reads the folder anew on each call, so a chmod or a new file between two calls shows up in
    // the reasons.
    QStringList Refused(const TPlanReader& reader) const {
        QStringList why;
        for (const std::string& text : ReadPlans(Root(), reader).Refused) {
            why << QString::fromStdString(text);
        }
        return why;
    }

private slots:
    void init() {
        // Qt Test calls init before each test function and each data row. Replacing the pointer
        // deletes the previous folder, so changed modes and links do not reach the next test.
        Dir = std::make_unique<QTemporaryDir>();
        QCOMPARE(WritePlan(Root(), ClassPlan()), std::string());
    }

    void aPlanReadsBackAsWritten() {
        TPlan child = ClassPlan();
        child.Id = "lena-2027-01-15";
        child.Player = "Lena Müller";
        // Cleared because a plan for kind 101 may not name tables; the row "tables for plus" shows
        // it refused.
        child.Tables = 0;
        child.Kind = 101;
        // Zero games is accepted here because UntilSure is the goal; written as "0 Spiele" it is
        // refused.
        child.Games = 0;
        child.UntilSure = true;
        child.End = "2027-01-15";
        for (const TPlan& plan : {ClassPlan(), child}) {
            std::string error;
            // The text does not hold the id, so it is handed to ParsePlan separately; without it
            // the comparison with the whole plan could not match.
            const auto read = ParsePlan(FormatPlan(plan), plan.Id, &error);
            QVERIFY2(read.has_value(), error.c_str());
            QCOMPARE(*read, plan);
        }
        QCOMPARE(FormatPlan(ClassPlan()),
                 std::string("tafolo-wochenplan 1\nart: 301\nreihen: 3,6\nziel: 3 Spiele\nbis: 2027-01-08\n"));
        // The id is the name in lower case, then the last day. The space becomes one underscore
        // and "ü" two, one for each of its UTF-8 bytes: "Lena Müller" gives "lena_m__ller".
        QCOMPARE(NewPlanId(child), std::string("lena_m__ller-2027-01-15"));
        QVERIFY(IsPlanId(NewPlanId(child)));
        QCOMPARE(PlanWhatText(ClassPlan()), std::string("Einmaleins 3er und 6er"));
    }

    // The reason is a fragment of the expected German message; an empty one means the plan must be
    // accepted.
    void malformedPlansAreRefused_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("reason");
        const QString ok = "tafolo-wochenplan 1\nart: 301\nziel: 3 Spiele\nbis: 2027-01-08\n";
        QTest::newRow("well-formed, a comment and an unknown key kept for later")
            << "tafolo-wochenplan 1\r\n# Woche 2\nart: 301\nfarbe: blau\nziel: 3 Spiele\nbis: 2027-01-08\n"
            << "a"
            << "";
        // The text is the well-formed one, so only the id can be the cause of the refusal.
        QTest::newRow("an id that leaves the folder") << ok << "../x"
                                                      << "Der Name des Plans";
        QTest::newRow("another first line") << "wochenplan\nart: 301\n"
                                            << "a"
                                            << "Die erste Zeile";
        QTest::newRow("empty") << ""
                               << "a"
                               << "leer";
        QTest::newRow("unknown kind") << "tafolo-wochenplan 1\nart: 999\nziel: 3 Spiele\nbis: 2027-01-08\n"
                                      << "a"
                                      << "Aufgabenart";
        QTest::newRow("tables for plus")
            << "tafolo-wochenplan 1\nart: 101\nreihen: 3\nziel: 3 Spiele\nbis: 2027-01-08\n"
            << "a"
            << "Reihen";
        QTest::newRow("table 11") << "tafolo-wochenplan 1\nart: 301\nreihen: 11\nziel: 3 Spiele\nbis: 2027-01-08\n"
                                  << "a"
                                  << "Reihen";
        QTest::newRow("no games") << "tafolo-wochenplan 1\nart: 301\nziel: 0 Spiele\nbis: 2027-01-08\n"
                                  << "a"
                                  << "Ziel";
        QTest::newRow("games in words") << "tafolo-wochenplan 1\nart: 301\nziel: drei Spiele\nbis: 2027-01-08\n"
                                        << "a"
                                        << "Ziel";
        // The date has the right shape but 30 February does not exist, so checking digits and
        // dashes alone would let it through.
        QTest::newRow("no such day") << "tafolo-wochenplan 1\nart: 301\nziel: 3 Spiele\nbis: 2027-02-30\n"
                                     << "a"
                                     << "letzten Tag";
        QTest::newRow("a key twice") << "tafolo-wochenplan 1\nart: 301\nart: 302\nziel: 3 Spiele\nbis: 2027-01-08\n"
                                     << "a"
                                     << "zweimal";
        QTest::newRow("a control character in the name")
            << "tafolo-wochenplan 1\nkind: Le\x01na\nart: 301\nziel: 3 Spiele\nbis: 2027-01-08\n"
            << "a"
            << "Steuerzeichen";
        QTest::newRow("a line without a colon") << "tafolo-wochenplan 1\nart 301\n"
                                                << "a"
                                                << "„: “";
    }
    void malformedPlansAreRefused() {
        QFETCH(QString, text);
        QFETCH(QString, id);
        QFETCH(QString, reason);
        std::string error;
        const auto plan = ParsePlan(text.toStdString(), id.toStdString(), &error);
        QCOMPARE(plan.has_value(), reason.isEmpty());
        // The fragment makes sure a plan is refused for the intended reason and not for another
        // mistake in its text. For the accepted row this line checks nothing, since every string
        // contains the empty one.
        QVERIFY2(QString::fromStdString(error).contains(reason), error.c_str());
        // Bytes that are not UTF-8 would not survive the QString column, so this case is a plain
        // literal and runs again with each row.
        QVERIFY(!ParsePlan("tafolo-wochenplan 1\nkind: \xff\nart: 301\n", "a", &error));
        QVERIFY(error.find("UTF-8") != std::string::npos);
    }

    // A child's own plan first, then the class's, each until its last day; another child's never.
    void plansForAPlayerUntilTheirLastDay() {
        TPlan lena = ClassPlan();
        lena.Id = "lena";
        lena.Player = "Lena";
        // Later than the class plan's last day, so Lena's plan coming first below cannot be the
        // result of sorting by the nearest end.
        lena.End = "2027-01-20";
        TPlan ben = lena;
        ben.Id = "ben";
        ben.Player = "Ben";
        TPlan old = ClassPlan();
        old.Id = "alt";
        old.End = "2026-12-20";
        const std::vector<TPlan> plans{ClassPlan(), lena, ben, old};
        const auto ids = [](const std::vector<TPlan>& found) {
            QStringList list;
            for (const TPlan& plan : found) {
                list << QString::fromStdString(plan.Id);
            }
            return list;
        };
        QCOMPARE(ids(PlansFor(plans, "Lena", "2027-01-04")), QStringList({"lena", "klasse-2027-01-08"}));
        // The last day itself still counts; the next line asks one day later and finds nothing.
        QCOMPARE(ids(PlansFor(plans, "Mia", "2027-01-08")), QStringList({"klasse-2027-01-08"}));
        QCOMPARE(ids(PlansFor(plans, "Mia", "2027-01-09")), QStringList());
    }

    // Progress from the record: the games played for the plan (each once, whatever its moves), the facts of its
    // tables not yet sure, and how the title window says it.
    void progressFromRecordedGames() {
        // Result is left at its default, and the count of 20 below relies on that default being a
        // right answer.
        const auto line = [](uint32_t file, int32_t game, const std::string& mode, const std::string& task) {
            TRecordLine l;
            l.Time = "2027-01-04T10:00:00+01:00";
            l.Player = "Lena";
            l.Kind = 301;
            l.NumberRange = "100";
            l.Task = task;
            l.Solution = "0";
            l.Answer = "0";
            l.Game = game;
            l.Mode = mode;
            l.File = file;
            return l;
        };
        const std::string mode = "plan klasse-2027-01-08";
        // Three games count for the plan: game 1 of file 1 (two moves, one game), game 3 of file 1
        // and game 3 of file 2. The same number in two files means two games; "normal" and another
        // plan's mode add none.
        const std::vector<TRecordLine> lines{
            line(1, 1, mode, "3 x 0 = "), line(1, 1, mode, "3 x 0 = "),          line(1, 2, "normal", "3 x 0 = "),
            line(1, 3, mode, "3 x 1 = "), line(2, 1, "plan andere", "3 x 2 = "), line(2, 3, mode, "6 x 3 = "),
        };
        TPlan plan = ClassPlan();
        plan.Games = 5;
        const TPlanProgress games = PlanProgressOf(plan, lines);
        QCOMPARE(games.GamesDone, 3);
        QVERIFY(!games.Reached);
        QCOMPARE(PlanProgressText(plan, games), std::string("noch 2 Spiele"));
        // One game left takes the singular "Spiel".
        plan.Games = 4;
        QCOMPARE(PlanProgressText(plan, PlanProgressOf(plan, lines)), std::string("noch 1 Spiel"));
        plan.Games = 3;
        QVERIFY(PlanProgressOf(plan, lines).Reached);
        QCOMPARE(PlanProgressText(plan, PlanProgressOf(plan, lines)), std::string("geschafft"));

        // Until all is sure: table 3 has 21 facts (3 x 3 once); 3 x 0 right three times is sure.
        plan.UntilSure = true;
        // Table 3 with 0 to 10 on either side gives 11 + 11 facts, less one for 3 x 3 counted
        // twice: 21. Only 3 x 0 has three right answers, which leaves 20. One of the three comes
        // from the "normal" game, so sureness takes moves from outside the plan too.
        plan.Tables = 1u << 2;
        QCOMPARE(PlanProgressOf(plan, lines).NotSure, 20);
        QCOMPARE(PlanProgressText(plan, PlanProgressOf(plan, lines)),
                 std::string("noch 20 Aufgaben, bis alles sicher ist"));

        // 8 January 2027 is a Friday. Four days ahead the weekday is enough, on the day itself it
        // is "heute", and 19 days ahead the full date is given.
        QCOMPARE(PlanUntilText(ClassPlan(), "2027-01-04"), std::string("bis Freitag"));
        QCOMPARE(PlanUntilText(ClassPlan(), "2027-01-08"), std::string("bis heute"));
        QCOMPARE(PlanUntilText(ClassPlan(), "2026-12-20"), std::string("bis 08.01.2027"));
    }

    // A child's title window opens the class's plans and the child's own, no other child's.
    void aChildReadsOnlyItsOwnAndTheClasssPlans() {
        for (const char* name : {"Lena", "Ben"}) {
            TPlan plan = ClassPlan();
            plan.Player = name;
            // The id is made from the player's name and so must come after it; it gives Lena and
            // Ben separate files.
            plan.Id = NewPlanId(plan);
            QCOMPARE(WritePlan(Root(), plan), std::string());
        }
        // Without a name all three plans are read; with "Lena" Ben's drops out.
        QCOMPARE(ReadPlans(Root(), Child()).Plans.size(), std::size_t(3));
        const TPlansRead lena = ReadPlans(Root(), Child(), std::string("Lena"));
        QCOMPARE(lena.Plans.size(), std::size_t(2));
        QCOMPARE(lena.Plans[0].Id, std::string("klasse-2027-01-08"));
        QCOMPARE(lena.Plans[1].Player, std::string("Lena"));
    }

    // Written whatever the umask: the folder 0755, the file 0644; written again, the file is replaced whole.
    void writtenPlansCanBeReadByChildrenOnly() {
        // This umask would take all rights from group and others, so the modes come out right only
        // if WritePlan sets them itself.
        const mode_t old = ::umask(077);
        TPlan again = ClassPlan();
        again.Games = 5;
        // The result is kept and compared only after the umask is restored: a failing QCOMPARE
        // returns at once and would leave 077 in force for the tests that follow.
        const std::string error = WritePlan(Root(), again);
        ::umask(old);
        QCOMPARE(error, std::string());
        struct stat st {};
        QCOMPARE(::stat(PlanPath("klasse-2027-01-08.plan").c_str(), &st), 0);
        // The mask drops the file type bits from st_mode and keeps the permissions together with
        // the setuid, setgid and sticky bits.
        QCOMPARE(st.st_mode & 07777, mode_t(0644));
        const TPlansRead read = ReadPlans(Root(), Child());
        QCOMPARE(read.Plans.size(), std::size_t(1));
        QCOMPARE(read.Plans[0].Games, 5);
        // Hidden files are listed as well, so a temporary file left over from the replacing would
        // be counted.
        QCOMPARE(QDir(QString::fromStdString(Root() + "/" + std::string(PlanFolderName)))
                     .entryList(QDir::Files | QDir::Hidden)
                     .size(),
                 1);
        QVERIFY(WritePlan(Root() + "/fehlt", again).starts_with("Der Ordner"));
    }

    void onlyPlansNoPlayerCouldHaveWrittenCount() {
        QVERIFY(Refused(Child()).isEmpty());
        QCOMPARE(ReadPlans(Root(), Child()).Plans.size(), std::size_t(1));
        // The player's own file: only in a family's own folder.
        TPlanReader self = Child();
        // The test's own account wrote the plan, so this reader is its owner and the plan is
        // dropped until OwnFolder is set.
        self.User = ::geteuid();
        QCOMPARE(ReadPlans(Root(), self).Plans.size(), std::size_t(0));
        self.OwnFolder = true;
        QCOMPARE(ReadPlans(Root(), self).Plans.size(), std::size_t(1));

        const std::string file = PlanPath("klasse-2027-01-08.plan");
        ::chmod(file.c_str(), 0664);
        // With mode 0664 the same file is refused to a member of its group but still counts for a
        // child outside it.
        TPlanReader inGroup = Child();
        inGroup.Groups.push_back(::getegid());
        QCOMPARE(ReadPlans(Root(), inGroup).Plans.size(), std::size_t(0));
        QCOMPARE(ReadPlans(Root(), Child()).Plans.size(), std::size_t(1));
        ::chmod(file.c_str(), 0666);
        QVERIFY2(Refused(Child()).join(' ').contains("von allen beschreibbar"), qPrintable(Refused(Child()).join(' ')));
        ::chmod(file.c_str(), 0644);
        // The file is back at 0644, so the folder's mode alone must rule the plan out: whoever can
        // write in the folder can replace the files in it.
        const std::string folder = Root() + "/" + std::string(PlanFolderName);
        ::chmod(folder.c_str(), 0777);
        QCOMPARE(ReadPlans(Root(), Child()).Plans.size(), std::size_t(0));
        ::chmod(folder.c_str(), 0755);

        // A link, a pipe and a large file named like plans.
        QCOMPARE(::symlink(file.c_str(), PlanPath("link.plan").c_str()), 0);
        // Opening a pipe for reading normally blocks until someone writes, so a reader that simply
        // opened each file would hang here.
        QCOMPARE(::mkfifo(PlanPath("pipe.plan").c_str(), 0644), 0);
        QFile large(QString::fromStdString(PlanPath("gross.plan")));
        QVERIFY(large.open(QIODevice::WriteOnly));
        // The right first line and one long comment line, 5020 bytes in all: the size is what gets
        // it refused.
        large.write(QByteArray(5000, '#').prepend("tafolo-wochenplan 1\n"));
        large.close();
        const QString refused = Refused(Child()).join(QStringLiteral(" | "));
        QVERIFY2(refused.contains("link.plan: eine Verknüpfung"), qPrintable(refused));
        QVERIFY2(refused.contains("pipe.plan: keine kleine Textdatei"), qPrintable(refused));
        QVERIFY2(refused.contains("gross.plan: keine kleine Textdatei"), qPrintable(refused));
        // The three refused files do not keep the good plan beside them from being read.
        QCOMPARE(ReadPlans(Root(), Child()).Plans.size(), std::size_t(1));

        // A linked plans folder counts for nothing.
        QTemporaryDir other;
        // The folder is moved with its plan intact and linked from its old place, so the link is
        // the only thing that changed. rename works only within one file system, so both temporary
        // folders must be on the same one.
        QCOMPARE(::rename(folder.c_str(), (other.path().toStdString() + "/p").c_str()), 0);
        QCOMPARE(::symlink((other.path().toStdString() + "/p").c_str(), folder.c_str()), 0);
        QCOMPARE(ReadPlans(Root(), Child()).Plans.size(), std::size_t(0));
        QVERIFY(Refused(Child()).join(' ').contains("Verknüpfung"));
    }

    // A file of an account outside the class folder's group is nobody's plan (needs root to hand it over).
    void aPlanOfAnAccountThatIsNoTeacherIsIgnored() {
        if (::geteuid() != 0) {
            QSKIP("needs root to give a file to another account");
        }
        const std::string file = PlanPath("klasse-2027-01-08.plan");
        // Only the owner and group change, and the mode stays 0644, so the refusal must come from
        // the account.
        QCOMPARE(::chown(file.c_str(), 65534, 65534), 0);
        QCOMPARE(ReadPlans(Root(), Child()).Plans.size(), std::size_t(0));
        QVERIFY(Refused(Child()).join(' ').contains("gehört keinem Konto der Lehrer"));
    }
};

// Runs with a QCoreApplication only, so the tests need no display.
QTEST_GUILESS_MAIN(PlansTest)
#include "PlansTest.moc"
