// The record on disk: what the writer creates (nothing before the first move; folders and files with the modes
// that keep a child's record private or readable by the class's teachers), that every reader gets back exactly
// what the writer wrote, and the faults of real machines: two writers for one child at once, a torn last line,
// a folder that cannot be made, junk among the files.

#include "record/RecordNames.h"
#include "record/RecordPlace.h"
#include "record/RecordReader.h"
#include "record/RecordWriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <thread>
#include <vector>

using namespace std::string_literals;

// QTest::addColumn and QFETCH keep their values as meta types, so std::string must be declared as
// one before it can be a column, as it is for refusal and bytes below.
Q_DECLARE_METATYPE(std::string)

namespace {

// The fixed clock of the test writers. Writers given the same moment, host and process id start
// from the same file name, so a test can work out the path itself and can also force two writers
// to collide.
constexpr std::time_t Moment = 1797426309; // 2026-12-16 13:05:09 UTC

// With no name it gives the temporary folder itself, which exists; with a name only a path is
// built and nothing is made on disk.
std::string Path(const QTemporaryDir& dir, const QString& name = {}) {
    return (name.isEmpty() ? dir.path() : dir.filePath(name)).toStdString();
}

// One move whose fields all follow from the number. Number 7 gives the task "7 + 1", the solution
// "8", game 1 + 7 / 3 = 3 and, being odd, the mode "reihen 3,6,9". Only Falsch changes the answer,
// to "0"; the other results keep the right one. Time stays empty here, so an expected line goes
// through Timed first.
TRecordLine Move(const std::string& player, int number, TRecordResult result = TRecordResult::Richtig) {
    TRecordLine line;
    line.Player = player;
    line.Kind = 101;
    line.NumberRange = "20 ohne Übergang";
    line.Task = std::to_string(number) + " + 1";
    line.Solution = std::to_string(number + 1);
    line.Answer = result == TRecordResult::Falsch ? "0" : std::to_string(number + 1);
    line.Result = result;
    line.Seconds = 1.5;
    line.Game = 1 + number / 3;
    line.Mode = number % 2 == 0 ? "normal" : "reihen 3,6,9";
    return line;
}

// What a line reads back as: with the writer's time.
TRecordLine Timed(TRecordLine line, std::time_t when = Moment) {
    line.Time = RecordTime(when);
    return line;
}

// The first flag of the place, set to true, switches recording off; the second marks a class
// folder, which must be there already. Host, process id and clock are fixed, so the first file a
// player gets is RecordFileName(Moment, "pc12", 4711).
TRecordWriter FixedWriter(const std::string& folder, bool configured = false, long pid = 4711) {
    return TRecordWriter(TRecordPlace{false, configured, folder}, "pc12", pid, [] { return Moment; });
}

// A file that cannot be opened reads as empty, just like an empty one. The comparisons below
// expect at least a header, so a missing file still fails them.
std::string ReadAll(const std::string& path) {
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

// Makes the file if it is missing, but not its folder. QVERIFY returns only from this helper: the
// failure is recorded, yet the calling test goes on. The bytes are on disk once the QFile closes
// at the end of the function.
void Append(const std::string& path, const std::string& bytes) {
    QFile file(QString::fromStdString(path));
    QVERIFY(file.open(QIODevice::Append));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// lstat looks at a link itself, not at what it points to. The mask 07777 keeps the set-ID and
// sticky bits beside the permissions and drops the file type. A missing path gives 0, which
// matches none of the expected modes.
mode_t ModeOf(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

// Sets the umask for as long as the object lives. The umask belongs to the whole process, so
// without the destructor a later test would inherit it, even after a failed QCOMPARE has left the
// slot early. It must be a named variable: a temporary would put the old mask back at once.
class TUmask {
public:
    explicit TUmask(mode_t mask) : old_(::umask(mask)) {}
    ~TUmask() { ::umask(old_); }

private:
    mode_t old_;
};

// The first line as it stands in a file, with the line feed that RecordHeader lacks. Tests for CR
// LF or for one more column start from RecordHeader instead.
const std::string Header = std::string(RecordHeader) + "\n";

// User ids for the folder checks, which work on numbers and need no such accounts. They stay below
// 2147483647 because the test columns are int.
constexpr int Lena = 1900000001;
constexpr int Max = 1900000002;

} // namespace

// Qt Test runs the private slots in the order they are declared, and runs a slot once per row if
// one of the same name ending in _data exists. The slots that use the disk each make their own
// QTemporaryDir, so none depends on what another left behind.
class RecordFilesTest : public QObject {
    Q_OBJECT

private slots:
    void nothingIsTouchedBeforeTheFirstMove();
    void writerWritesHeaderAndLinesThatEveryReaderReadsBack();
    void computerAndLernstandAusAreNotRecorded();
    void modesKeepTheRecordPrivateOrForTheTeachers_data();
    void modesKeepTheRecordPrivateOrForTheTeachers();
    void missingClassFolderIsNeverMade();
    void twoWritersForOnePlayerLoseNothing();
    void twoProcessesForOnePlayerLoseNothing();
    void unwritableFolderGivesTheMessageOnceAndRecoversLater();
    void playerFolderThatIsALinkIsNotFollowed();
    void aPlayersFolderIsTheChildsOwnOnlyWhenNoOneElseCanHaveMadeIt_data();
    void aPlayersFolderIsTheChildsOwnOnlyWhenNoOneElseCanHaveMadeIt();
    void fullDiskLeavesNoTornLineAndTheGameGoesOn();

    void tornLastLineAndBrokenLinesAreCounted();
    void fileReaderTakesAnyBytes_data();
    void fileReaderTakesAnyBytes();
    void playerLinesAreSortedByTheMomentAndFilteredByDate();
    void readerPassesOverLinksPipesAndOtherFiles();
    void oldAndNewFilesOfOnePlayerReadSideBySide();
};

// Both writers live in inner blocks, so that the check at the end also covers what their
// destructors might do. Before a first move FileOf has no file to name and gives an empty string.
void RecordFilesTest::nothingIsTouchedBeforeTheFirstMove() {
    QTemporaryDir dir;
    const std::string folder = Path(dir, "lernstand");
    {
        TRecordWriter writer = FixedWriter(folder);
        QCOMPARE(writer.FileOf("Anna"), std::string());
    }
    // A writer that finds its place itself reads nothing either until a move comes.
    { TRecordWriter fromConfig; }
    QVERIFY(!QFileInfo::exists(QString::fromStdString(folder)));
}

// The root lies two missing folders deep, so the writer has to make the parents too. The umlaut in
// the player's name must come through in the folder name as well as in the lines.
void RecordFilesTest::writerWritesHeaderAndLinesThatEveryReaderReadsBack() {
    QTemporaryDir dir;
    const std::string root = Path(dir, "a/b/lernstand");
    std::vector<TRecordLine> written;
    {
        TRecordWriter writer = FixedWriter(root);
        // One move for each kind of result. The number is the count written so far, 0 to 4, so the
        // games are 1, 1, 1, 2, 2 and the modes alternate; a reader that mixed up lines or columns
        // would show it.
        for (const TRecordResult result : {TRecordResult::Richtig, TRecordResult::Falsch, TRecordResult::Gepasst,
                                           TRecordResult::FalschGepasst, TRecordResult::Zeit}) {
            const TRecordLine move = Move("Jürgen", static_cast<int>(written.size()), result);
            // An empty string from Write means there is nothing to tell the user. It does not by
            // itself say that the move was stored, which is why Failed is asked as well.
            QCOMPARE(writer.Write(move), std::string());
            written.push_back(Timed(move));
        }
        QVERIFY(!writer.Failed());
        QCOMPARE(QString::fromStdString(writer.FileOf("Jürgen")),
                 QString::fromStdString(root) + "/Jürgen/" +
                     QString::fromStdString(RecordFileName(Moment, "pc12", 4711)));
    }
    // Worked out again because the writer is gone by now: the bytes are compared after its
    // destructor has run. The header must stand there once, followed by the five lines in the
    // order written.
    const std::string file = root + "/Jürgen/" + RecordFileName(Moment, "pc12", 4711);
    std::string expected = Header;
    for (const TRecordLine& line : written) {
        expected += FormatRecordLine(line);
    }
    QCOMPARE(ReadAll(file), expected);

    std::vector<TRecordLine> parsed;
    const TRecordFileStats stats = ParseRecordFile(ReadAll(file), parsed);
    QCOMPARE(stats.Lines, written.size());
    QCOMPARE(stats.Skipped, std::size_t{0});
    QCOMPARE(parsed, written);

    // The same five lines are read three ways: from the bytes, from the player's folder and from
    // the root above it. The latter two take the player's folder name from the disk.
    const TPlayerRecord player = ReadPlayerRecord(root + "/Jürgen");
    QCOMPARE(player.Folder, "Jürgen"s);
    QCOMPARE(player.Lines, written);

    const std::vector<TPlayerRecord> all = ReadRecordRoot(root);
    QCOMPARE(all.size(), std::size_t{1});
    QCOMPARE(all[0].Lines, written);
    QCOMPARE(all[0].Skipped, std::size_t{0});
}

// Two reasons for not recording: the player "PC", and a place that is switched off. Neither counts
// as a fault, so Write stays silent, Failed stays false and even the root folder is not made.
void RecordFilesTest::computerAndLernstandAusAreNotRecorded() {
    QTemporaryDir dir;
    const std::string root = Path(dir, "lernstand");
    {
        TRecordWriter writer = FixedWriter(root);
        QCOMPARE(writer.Write(Move("PC", 1)), std::string());
        QVERIFY(!writer.Failed());
    }
    QVERIFY(!QFileInfo::exists(QString::fromStdString(root)));
    {
        // A child's name this time, so that only the place's first flag can be what holds the move
        // back.
        TRecordWriter off(TRecordPlace{true, false, root}, "pc12", 1, [] { return Moment; });
        QCOMPARE(off.Write(Move("Anna", 1)), std::string());
        QVERIFY(!off.Failed());
        QCOMPARE(off.FileOf("Anna"), std::string());
    }
    QVERIFY(!QFileInfo::exists(QString::fromStdString(root)));
}

// The modes expected are the same under each umask. A bare mkdir with 0750 under umask 077 would
// end at 0700 and shut the teachers out, while a default of 0777 under umask 000 would open the
// folder to everyone; the rows catch both.
void RecordFilesTest::modesKeepTheRecordPrivateOrForTheTeachers_data() {
    QTest::addColumn<bool>("configured");
    QTest::addColumn<int>("umask");
    QTest::addColumn<int>("folderMode");
    QTest::addColumn<int>("fileMode");
    QTest::newRow("own folder, umask 000") << false << 0 << 0700 << 0600;
    QTest::newRow("own folder, umask 022") << false << 022 << 0700 << 0600;
    QTest::newRow("own folder, umask 077") << false << 077 << 0700 << 0600;
    QTest::newRow("class folder, umask 000") << true << 0 << 0750 << 0640;
    QTest::newRow("class folder, umask 022") << true << 022 << 0750 << 0640;
    QTest::newRow("class folder, umask 077") << true << 077 << 0750 << 0640;
}

void RecordFilesTest::modesKeepTheRecordPrivateOrForTheTeachers() {
    QFETCH(bool, configured);
    QFETCH(int, umask);
    QFETCH(int, folderMode);
    QFETCH(int, fileMode);
    QTemporaryDir dir;
    // A folder that was there before keeps its mode: it is the school's or the user's.
    const std::string existing = Path(dir, "da");
    // mkdir takes the umask of whoever runs the test off the mode, so chmod follows to make it
    // exactly 0755.
    QVERIFY(::mkdir(existing.c_str(), 0755) == 0);
    QVERIFY(::chmod(existing.c_str(), 0755) == 0);
    // The user's own folder is made with its parents; a class folder is the school's and must be there.
    const std::string root = existing + (configured ? "" : "/neu/lernstand");
    // The folders the writer itself has to make, whose modes are checked below. In a class folder
    // that is the player's alone; in the user's own place it is also the root and the parent above
    // it.
    std::vector<std::string> made{root + "/Anna"};
    if (!configured) {
        made.insert(made.end(), {existing + "/neu", root});
    }
    // The writer runs on a thread of its own while the game's thread keeps the user's umask.
    const TUmask mask(static_cast<mode_t>(umask));
    std::string message = "not run";
    // The result is carried out in message, since a failing QCOMPARE inside the lambda would only
    // leave the lambda. join comes before message is read, so the two threads do not touch it at
    // once.
    std::thread([&] {
        TRecordWriter writer = FixedWriter(root, configured);
        message = writer.Write(Move("Anna", 1));
    }).join();
    QCOMPARE(message, std::string());
    // The umask can be read only by setting it, so the same value is set again and the old one
    // returned. All threads share it: had the writer changed it on its own thread and left it so,
    // that would show here.
    const mode_t umaskAfter = ::umask(static_cast<mode_t>(umask));
    QCOMPARE(umaskAfter, static_cast<mode_t>(umask));
    QCOMPARE(ModeOf(existing), mode_t{0755});
    for (const std::string& folder : made) {
        QCOMPARE(ModeOf(folder), static_cast<mode_t>(folderMode));
    }
    const std::string file = root + "/Anna/" + RecordFileName(Moment, "pc12", 4711);
    QCOMPARE(ModeOf(file), static_cast<mode_t>(fileMode));
}

void RecordFilesTest::missingClassFolderIsNeverMade() {
    QTemporaryDir dir;
    // A share not mounted: its mount point is there, the folders on the share are not.
    const std::string mountPoint = Path(dir, "mnt");
    QVERIFY(::mkdir(mountPoint.c_str(), 0755) == 0);
    const std::string root = mountPoint + "/schule/klasse3b";
    TRecordWriter writer = FixedWriter(root, true);
    const std::string message = writer.Write(Move("Ole", 1));
    QCOMPARE(message, "Der Lernstand kann nicht gespeichert werden: Den Klassenordner " + root +
                          " gibt es nicht. Ist das Laufwerk des Schulservers nicht verbunden?");
    QVERIFY(writer.Failed());
    // The fault is still there, but the user has been told, so the later moves fail without a
    // word.
    for (int i = 2; i < 5; ++i) {
        QCOMPARE(writer.Write(Move("Ole", i)), std::string());
    }
    // Not even "schule" may appear. Folders made under an unmounted mount point would take the
    // record on the local disk, where the teachers would not find it.
    QVERIFY(QDir(QString::fromStdString(mountPoint)).isEmpty());

    // Mounted later in the run: the next move is recorded there.
    QVERIFY(QDir().mkpath(QString::fromStdString(root)));
    // The same writer tries again with each move, so no restart is needed. Moves 1 to 4 are not
    // made up for: move 5 is the only line in the file.
    QCOMPARE(writer.Write(Move("Ole", 5)), std::string());
    QCOMPARE(ReadPlayerRecord(root + "/Ole").Lines, std::vector<TRecordLine>{Timed(Move("Ole", 5))});
}

// The two writers take turns, first with the even numbers 0 to 198 and second with the odd ones 1
// to 199, so each line found shows which writer it came from.
void RecordFilesTest::twoWritersForOnePlayerLoseNothing() {
    QTemporaryDir dir;
    const std::string root = Path(dir);
    // The same host, process and second: the second file must take another name, not share the first.
    TRecordWriter first = FixedWriter(root);
    TRecordWriter second = FixedWriter(root);
    std::vector<TRecordLine> expected;
    for (int i = 0; i < 100; ++i) {
        QCOMPARE(first.Write(Move("Anna", 2 * i)), std::string());
        QCOMPARE(second.Write(Move("Anna", 2 * i + 1)), std::string());
    }
    QVERIFY(first.FileOf("Anna") != second.FileOf("Anna"));
    // The first writer holds the plain name, so the second one adds "-2" after the process id.
    QVERIFY(second.FileOf("Anna").ends_with("-4711-2.tsv"));

    const TPlayerRecord record = ReadPlayerRecord(root + "/Anna");
    QCOMPARE(record.Lines.size(), std::size_t{200});
    QCOMPARE(record.Skipped, std::size_t{0});
    // Equal times keep file order, then line order: the first file's lines, then the second's.
    for (int i = 0; i < 100; ++i) {
        QCOMPARE(record.Lines[static_cast<std::size_t>(i)], Timed(Move("Anna", 2 * i)));
        QCOMPARE(record.Lines[static_cast<std::size_t>(100 + i)], Timed(Move("Anna", 2 * i + 1)));
    }
}

// Two child processes with two writers each write 300 moves per writer: 2 * 300 * 2 = 1200 lines
// in four files. The root is the temporary folder itself, which exists, as a class folder must.
void RecordFilesTest::twoProcessesForOnePlayerLoseNothing() {
    QTemporaryDir dir;
    const std::string root = Path(dir);
    constexpr int Children = 2;
    constexpr int Moves = 300;
    std::vector<pid_t> pids;
    for (int child = 0; child < Children; ++child) {
        const pid_t pid = ::fork();
        QVERIFY(pid >= 0);
        if (pid == 0) {
            // Real process ids, the real host name and the same clock second: only O_EXCL keeps them apart.
            TRecordWriter writer(TRecordPlace{false, true, root});
            // Both children give this writer the same host, process id and second, so the two
            // clash over one name across processes, where no lock or counter within a process
            // could help.
            TRecordWriter sameHost(TRecordPlace{false, true, root}, "pc12", 4711, [] { return Moment; });
            // Faults are counted, not checked with QVERIFY, which would return from the slot and
            // let the child carry on with the rest of the test program. The count goes out as the
            // exit status; _exit also skips the destructor of dir, which would remove the folder
            // under the other processes.
            int failures = 0;
            for (int i = 0; i < Moves; ++i) {
                // The offset keeps the children's moves apart: 0 to 299 for the first, 1000 to
                // 1299 for the second.
                TRecordLine line = Move("Anna", child * 1000 + i);
                line.Time = RecordTime(Moment);
                failures += writer.Write(line).empty() && !writer.Failed() ? 0 : 1;
                failures += sameHost.Write(line).empty() && !sameHost.Failed() ? 0 : 1;
            }
            ::_exit(failures == 0 ? 0 : 1);
        }
        pids.push_back(pid);
    }
    for (const pid_t pid : pids) {
        int status = 0;
        QCOMPARE(::waitpid(pid, &status, 0), pid);
        // WEXITSTATUS means something only after a normal exit, so WIFEXITED is asked first; a
        // child killed by a signal fails here too.
        QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const TPlayerRecord record = ReadPlayerRecord(root + "/Anna");
    QCOMPARE(record.Skipped, std::size_t{0});
    QCOMPARE(record.Lines.size(), std::size_t{Children * Moves * 2});
    QCOMPARE(QDir(QString::fromStdString(root + "/Anna")).entryList(QDir::Files).size(), Children * 2);
}

void RecordFilesTest::unwritableFolderGivesTheMessageOnceAndRecoversLater() {
    QTemporaryDir dir;
    // Under a plain file no folder can be made, whoever runs the test (root passes over a folder's mode).
    const std::string blocker = Path(dir, "datei");
    Append(blocker, "x");
    const std::string root = blocker + "/lernstand";
    TRecordWriter writer = FixedWriter(root);

    const std::string message = writer.Write(Move("Anna", 1));
    QVERIFY2(message.starts_with("Der Lernstand kann nicht gespeichert werden: " + blocker), message.c_str());
    QVERIFY2(message.find("kein Ordner") != std::string::npos, message.c_str());
    QVERIFY(writer.Failed());
    for (int i = 2; i < 5; ++i) {
        QCOMPARE(writer.Write(Move("Anna", i)), std::string());
        // Bert's moves fail silently too, though the message came for Anna: it is given once per
        // writer, not once per player. Failed and LastError still tell of the fault in the
        // meantime.
        QCOMPARE(writer.Write(Move("Bert", i)), std::string());
        QVERIFY(writer.Failed());
        QCOMPARE(writer.LastError().empty(), false);
    }

    // The fault goes away (a share mounted again): the next move is recorded, without a word.
    QVERIFY(QFile::remove(QString::fromStdString(blocker)));
    QCOMPARE(writer.Write(Move("Anna", 5)), std::string());
    QVERIFY(!writer.Failed());
    // Only move 5 is there, in folders made where the plain file stood. The earlier moves were not
    // kept back to be written later.
    QCOMPARE(ReadPlayerRecord(root + "/Anna").Lines, std::vector<TRecordLine>{Timed(Move("Anna", 5))});
}

void RecordFilesTest::playerFolderThatIsALinkIsNotFollowed() {
    QTemporaryDir dir;
    const std::string root = Path(dir, "lernstand");
    const std::string elsewhere = Path(dir, "anderswo");
    QVERIFY(QDir().mkpath(QString::fromStdString(root)));
    QVERIFY(QDir().mkpath(QString::fromStdString(elsewhere)));
    QVERIFY(::symlink(elsewhere.c_str(), (root + "/Anna").c_str()) == 0);

    // The link stays as it is; the moves go to a folder of the account's own beside it, and the user is told.
    TRecordWriter writer = FixedWriter(root);
    // The name is made from the player and the account the test runs under, so the expected path
    // is right for whoever runs it.
    const std::string own = root + "/" + OwnPlayerFolderName("Anna", AccountName(::geteuid()));
    // Here a message comes although the move is stored: it is a notice about the new folder, and
    // Failed stays false. The second move goes to the same folder without a message.
    const std::string message = writer.Write(Move("Anna", 1));
    QCOMPARE(message, "Der Lernstand von Anna wird im neuen Ordner " + own +
                          " gespeichert: Der Ordner \u201EAnna\u201C ist kein Ordner, sondern eine Verknüpfung. Er "
                          "bleibt, wie er ist.");
    QVERIFY(!writer.Failed());
    QCOMPARE(writer.Write(Move("Anna", 2)), std::string());
    QVERIFY(QDir(QString::fromStdString(elsewhere)).isEmpty());
    QVERIFY(QFileInfo(QString::fromStdString(root + "/Anna")).isSymLink());
    QCOMPARE(ReadPlayerRecord(own).Lines, (std::vector<TRecordLine>{Timed(Move("Anna", 1)), Timed(Move("Anna", 2))}));
    // Nor does the reader go there.
    Append(elsewhere + "/x.tsv", Header + FormatRecordLine(Timed(Move("Anna", 3))));
    std::size_t lines = 0;
    for (const TPlayerRecord& record : ReadRecordRoot(root)) {
        lines += record.Lines.size();
    }
    // A reader that followed the link would also find move 3 and count three lines.
    QCOMPARE(lines, std::size_t{2});
}

// Modes are octal. 03753 is the set-group-ID bit (02000), the sticky bit (01000) and 0753: others
// may enter the class folder and make entries in it, but not list it. An empty refusal means the
// folder is accepted.
void RecordFilesTest::aPlayersFolderIsTheChildsOwnOnlyWhenNoOneElseCanHaveMadeIt_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("owner");
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("classFolderMode");
    QTest::addColumn<std::string>("refusal");
    // Lena and max are accounts no system gives out; the class folder is root's, with the teachers' group 500.
    QTest::newRow("her folder in the class folder") << (S_IFDIR | 02750) << Lena << 500 << 03753 << ""s;
    // Her group differs from the record folder's 500, yet this is accepted: that folder lacks the
    // set-group-ID bit. Under 03753 the same mismatch is refused, as in the row with her own
    // group.
    QTest::newRow("her folder in her own record folder") << (S_IFDIR | 0700) << Lena << Lena << 0700 << ""s;
    QTest::newRow("max's folder") << (S_IFDIR | 02755) << Max << 500 << 03753 << "gehört dem Konto 1900000002"s;
    QTest::newRow("hers but the group may write")
        << (S_IFDIR | 02770) << Lena << 500 << 03753 << "darf auch von anderen verändert werden"s;
    QTest::newRow("hers but everyone may write")
        << (S_IFDIR | 0757) << Lena << Lena << 0700 << "darf auch von anderen verändert werden"s;
    QTest::newRow("hers without the set-group-ID bit")
        << (S_IFDIR | 0750) << Lena << 500 << 03753
        << "hat nicht mehr die Gruppe des Klassenordners, so dass die Lehrkräfte darin nichts lesen könnten"s;
    QTest::newRow("hers with her own group")
        << (S_IFDIR | 02750) << Lena << Lena << 03753
        << "hat nicht mehr die Gruppe des Klassenordners, so dass die Lehrkräfte darin nichts lesen könnten"s;
    // The link's mode 0777 would also count as open to others, but the refusal speaks of the link:
    // the kind of entry is judged before its permissions.
    QTest::newRow("a link") << (S_IFLNK | 0777) << Lena << 500 << 03753 << "ist kein Ordner, sondern eine Verknüpfung"s;
    QTest::newRow("a file") << (S_IFREG | 0640) << Lena << 500 << 03753 << "ist kein Ordner, sondern eine Datei"s;
    QTest::newRow("a pipe") << (S_IFIFO | 0600) << Lena << 500 << 03753 << "ist kein Ordner"s;
}

void RecordFilesTest::aPlayersFolderIsTheChildsOwnOnlyWhenNoOneElseCanHaveMadeIt() {
    QFETCH(int, mode);
    QFETCH(int, owner);
    QFETCH(int, group);
    QFETCH(int, classFolderMode);
    QFETCH(std::string, refusal);
    // Both stat records are filled in by hand, since giving real folders to other accounts would
    // need root.
    struct stat folder {};
    folder.st_mode = static_cast<mode_t>(mode);
    folder.st_uid = static_cast<uid_t>(owner);
    folder.st_gid = static_cast<gid_t>(group);
    struct stat classFolder {};
    classFolder.st_mode = static_cast<mode_t>(S_IFDIR | classFolderMode);
    classFolder.st_uid = 0;
    classFolder.st_gid = 500;
    // Ids no system here has a name for: the refusal names the owner by number.
    QCOMPARE(PlayerFolderRefusal(folder, classFolder, Lena), refusal);
}

void RecordFilesTest::fullDiskLeavesNoTornLineAndTheGameGoesOn() {
    QTemporaryDir dir;
    const std::string root = Path(dir);
    const std::string line = FormatRecordLine(Timed(Move("Anna", 1)));
    // A file size limit stands in for a full disk, also for root: the second line is written only in part.
    const pid_t pid = ::fork();
    QVERIFY(pid >= 0);
    // The limit and the ignored signal last as long as the process, so they are set in a child. It
    // ends with 2 if the limit could not be set, 1 if the writer behaved otherwise than expected
    // and 0 if all was well.
    if (pid == 0) {
        // By default SIGXFSZ ends a process that writes past the limit. Ignored, it lets write
        // fail with an error the writer can handle, as on a full disk.
        std::signal(SIGXFSZ, SIG_IGN);
        // Room for the header, the first line and half a line more: the second move begins to fit
        // but does not end.
        const rlimit limit{Header.size() + line.size() + line.size() / 2, RLIM_INFINITY};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
            ::_exit(2);
        }
        TRecordWriter writer = FixedWriter(root);
        const bool firstKept = writer.Write(Move("Anna", 1)).empty() && !writer.Failed();
        const std::string message = writer.Write(Move("Anna", 2));
        // The third move is tried only after the first two checks of the message and Failed; it
        // must be silent and leave the writer failed.
        const bool reportedOnce = message.starts_with("Der Lernstand kann nicht gespeichert werden: " + root) &&
                                  writer.Failed() && writer.Write(Move("Anna", 3)).empty() && writer.Failed();
        ::_exit(firstKept && reportedOnce ? 0 : 1);
    }
    int status = 0;
    QCOMPARE(::waitpid(pid, &status, 0), pid);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0);
    // The part of the second line was cut off again: the file ends with a whole line.
    QCOMPARE(ReadAll(root + "/Anna/" + RecordFileName(Moment, "pc12", 4711)), Header + line);
}

void RecordFilesTest::tornLastLineAndBrokenLinesAreCounted() {
    QTemporaryDir dir;
    const std::string root = Path(dir);
    TRecordWriter writer = FixedWriter(root);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(writer.Write(Move("Anna", i)), std::string());
    }
    // A line the writer itself never wrote, appended behind its back while its file is in use.
    const std::string whole = FormatRecordLine(Timed(Move("Anna", 9)));
    // The plug pulled while a line was being written: its first half is there.
    Append(writer.FileOf("Anna"), whole.substr(0, whole.size() / 2));
    TPlayerRecord record = ReadPlayerRecord(root + "/Anna");
    QCOMPARE(record.Lines.size(), std::size_t{3});
    QCOMPARE(record.Skipped, std::size_t{1});
    QCOMPARE(record.Problems.size(), std::size_t{1});
    QCOMPARE(RecordProblemText(record.Problems[0]),
             "Anna/" + RecordFileName(Moment, "pc12", 4711) + ": 1 Zeile übersprungen");

    // Ended by some other program's line feed, the torn line is a broken line: counted, the rest kept.
    Append(writer.FileOf("Anna"), "\n");
    // The writer goes on after the foreign bytes: its new line is the fourth whole one. The torn
    // piece counts as one skipped line both before and after it was ended.
    QCOMPARE(writer.Write(Move("Anna", 3)), std::string());
    record = ReadPlayerRecord(root + "/Anna");
    QCOMPARE(record.Lines.size(), std::size_t{4});
    QCOMPARE(record.Skipped, std::size_t{1});
}

// Each row gives the bytes of a file, the lines that can be read and the pieces skipped. A last
// piece without a line feed counts as skipped, and so does a header that is not known, together
// with all the lines under it.
void RecordFilesTest::fileReaderTakesAnyBytes_data() {
    QTest::addColumn<std::string>("bytes");
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("skipped");
    const std::string line = FormatRecordLine(Timed(Move("Anna", 1)));
    QTest::newRow("empty") << ""s << 0 << 0;
    QTest::newRow("torn header") << Header.substr(0, 10) << 0 << 1;
    QTest::newRow("header only") << Header << 0 << 0;
    QTest::newRow("one line") << Header + line << 1 << 0;
    QTest::newRow("byte order mark and CR LF")
        << "\xEF\xBB\xBF" + std::string(RecordHeader) + "\r\n" + line.substr(0, line.size() - 1) + "\r\n"
        << 1 << 0;
    QTest::newRow("another header: every line counted") << "zeit\tspieler\n" + line + line << 0 << 3;
    QTest::newRow("empty lines") << Header + "\n\n" + line << 1 << 2;
    // The literal is split after \x7f because the E of ELF would be read as another hex digit. The
    // s suffix keeps the NUL bytes, where a plain C string would end. Two line feeds make three
    // pieces, the last one unended.
    QTest::newRow("binary junk") << "\x7f"
                                    "ELF\x02\x01\x01\0\0\0\n\xff\xfe\n\0\0\0"s
                                 << 0 << 3;
    QTest::newRow("NUL in a line") << Header + line.substr(0, 30) + '\0' + line.substr(30) << 0 << 1;
    QTest::newRow("a line of a megabyte") << Header + std::string(1 << 20, '\t') + "\n" + line << 1 << 1;
    QTest::newRow("a megabyte without a line feed") << Header + line + std::string(1 << 20, 'x') << 1 << 1;
    // find gives the place of the tab before 1.5, and 4 more bytes take in "\t1.5"; what follows,
    // the game and the mode, is cut off, as lines under the old header have no such columns.
    QTest::newRow("old header") << std::string(RecordHeaderV1) + "\n" + line.substr(0, line.find("\t1.5\t") + 4) + "\n"
                                << 1 << 0;
    QTest::newRow("a new line under the old header") << std::string(RecordHeaderV1) + "\n" + line << 0 << 1;
    QTest::newRow("a header of one more column: every line counted")
        << std::string(RecordHeader) + "\tnotiz\n" + line + line << 0 << 3;
}

void RecordFilesTest::fileReaderTakesAnyBytes() {
    QFETCH(std::string, bytes);
    QFETCH(int, lines);
    QFETCH(int, skipped);
    std::vector<TRecordLine> parsed;
    const TRecordFileStats stats = ParseRecordFile(bytes, parsed);
    QCOMPARE(stats.Lines, static_cast<std::size_t>(lines));
    QCOMPARE(parsed.size(), static_cast<std::size_t>(lines));
    QCOMPARE(stats.Skipped, static_cast<std::size_t>(skipped));
}

void RecordFilesTest::playerLinesAreSortedByTheMomentAndFilteredByDate() {
    QTemporaryDir dir;
    const std::string folder = Path(dir, "Anna");
    QVERIFY(QDir().mkpath(QString::fromStdString(folder)));
    const auto at = [](const std::string& time, int number) {
        TRecordLine line = Move("Anna", number);
        line.Time = time;
        return line;
    };
    // Written by two machines, one still on summer time; the file names sort the other way round.
    const TRecordLine a = at("2026-10-24T23:30:00+02:00", 1); // 21:30 UTC
    const TRecordLine b = at("2026-10-24T22:45:00+01:00", 2); // 21:45 UTC, earlier on the clock than a
    const TRecordLine c = at("2026-10-25T08:00:00+01:00", 3);
    const TRecordLine d = at("2026-10-25T08:00:00+01:00", 4); // the same moment as c, in a later file
    // Read in file order the lines would come as b, c, d, a. Sorted by the text of the time b
    // would come before a, as 22:45 is less than 23:30; only the moment in UTC gives a, b, c, d.
    Append(folder + "/1.tsv", Header + FormatRecordLine(b) + FormatRecordLine(c));
    Append(folder + "/2.tsv", Header + FormatRecordLine(d) + FormatRecordLine(a));

    QCOMPARE(ReadPlayerRecord(folder).Lines, (std::vector<TRecordLine>{a, b, c, d}));
    // The day given is itself included: c and d are kept, a and b of the day before are dropped.
    QCOMPARE(ReadPlayerRecord(folder, "2026-10-25").Lines, (std::vector<TRecordLine>{c, d}));
    QCOMPARE(ReadPlayerRecord(folder, "2026-10-26").Lines, std::vector<TRecordLine>{});
}

void RecordFilesTest::readerPassesOverLinksPipesAndOtherFiles() {
    QTemporaryDir dir;
    const std::string root = Path(dir, "lernstand");
    const std::string folder = root + "/Anna";
    // One call makes the root, the player's folder and in it a folder whose name ends like a
    // record file.
    QVERIFY(QDir().mkpath(QString::fromStdString(folder + "/ordner.tsv")));
    const std::string line = FormatRecordLine(Timed(Move("Anna", 1)));
    Append(folder + "/echt.tsv", Header + line);
    Append(folder + "/notiz.txt", Header + line);
    Append(folder + "/.versteckt.tsv", Header + line);
    // Two lines, not one, so that following the link would raise the count from 1 to 3.
    Append(Path(dir, "draussen.tsv"), Header + line + line);
    QVERIFY(::symlink(Path(dir, "draussen.tsv").c_str(), (folder + "/link.tsv").c_str()) == 0);
    // A pipe would block a reader that opened it to read: it must not even wait.
    QVERIFY(::mkfifo((folder + "/rohr.tsv").c_str(), 0600) == 0);
    Append(root + "/datei-statt-ordner", "x");

    const std::vector<TPlayerRecord> all = ReadRecordRoot(root);
    QCOMPARE(all.size(), std::size_t{1});
    QCOMPARE(all[0].Folder, "Anna"s);
    QCOMPARE(all[0].Lines.size(), std::size_t{1});
    // What is passed over by its name or kind is not a broken line, so nothing is counted as
    // skipped.
    QCOMPARE(all[0].Skipped, std::size_t{0});
    QVERIFY(ReadRecordRoot(Path(dir, "fehlt")).empty());
    QVERIFY(ReadPlayerRecord(Path(dir, "fehlt")).Lines.empty());
}

void RecordFilesTest::oldAndNewFilesOfOnePlayerReadSideBySide() {
    QTemporaryDir dir;
    const std::string folder = Path(dir, "Anna");
    QVERIFY(QDir().mkpath(QString::fromStdString(folder)));
    // A file from before games were recorded, saved by a spreadsheet with CR LF, and one written now.
    const std::string oldFile = std::string(RecordHeaderV1) +
                                "\r\n"
                                "2026-12-15T10:00:00+01:00\tAnna\t101\t20\t3 + 4\t7\t7\trichtig\t2.5\r\n"
                                "2026-12-15T10:00:09+01:00\tAnna\t101\t20\t5 + 4\t9\t\tzeit\t30.0\r\n";
    Append(folder + "/2026-12-15T10-00-00-pc1-1.tsv", oldFile);
    // Number 7 gives game 3 and the mode "reihen 3,6,9", both unlike the 0 and the empty text that
    // the old lines get for their missing columns.
    const TRecordLine now = Timed(Move("Anna", 7, TRecordResult::Falsch));
    Append(folder + "/2026-12-16T14-05-09-pc1-2.tsv", Header + FormatRecordLine(now));

    const TPlayerRecord record = ReadPlayerRecord(folder);
    QCOMPARE(record.Skipped, std::size_t{0});
    QCOMPARE(record.Lines.size(), std::size_t{3});
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(record.Lines[i].Game, 0);
        QCOMPARE(record.Lines[i].Mode, std::string());
    }
    QCOMPARE(record.Lines[0].Task, "3 + 4"s);
    QCOMPARE(record.Lines[1].Result, TRecordResult::Zeit);
    QCOMPARE(record.Lines[2], now);
    QCOMPARE(record.Lines[2].Game, 3);
    QCOMPARE(record.Lines[2].Mode, "reihen 3,6,9"s);
}

// Runs the slots under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(RecordFilesTest)
#include "RecordFilesTest.moc"
