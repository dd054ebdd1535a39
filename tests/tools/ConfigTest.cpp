// The configuration file, the user list and the login name: each rule of the file format with a small file,
// and the broken inputs a school network produces (folders, locked files, binary junk, endless lines), which
// must give the empty text without a crash or a hang.

#include "tools/Config.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace {

// Comparing as QString lets a failed QCOMPARE print the text readably, umlauts included, and gives
// both sides the same type.
QString Q(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

// Root reads every file whatever its mode. The unreadable case then runs in a child process that has given up
// root; nullopt when that is not possible.
std::optional<std::string> RunUnprivileged(const std::function<std::string()>& read) {
    // An ordinary user is already bound by the file mode, so the call runs in this process and
    // needs no child.
    if (::geteuid() != 0) {
        return read();
    }
    int fds[2];
    if (::pipe(fds) != 0) {
        return std::nullopt;
    }
    // The child gets a copy of the whole process, so the callback and everything it refers to by
    // reference work there unchanged. Only the result has to travel back, through the pipe.
    const pid_t pid = ::fork();
    if (pid < 0) {
        return std::nullopt;
    }
    if (pid == 0) {
        ::close(fds[0]);
        // The group has to change first: once the user ID is no longer root, setgid() would be
        // refused. The child leaves through _exit() on each path, so it neither flushes the test
        // log a second time nor runs the destructor that deletes the test's folder.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) {
            ::_exit(2);
        }
        const std::string result = read();
        // The exit code tells the parent whether the text is complete: 0 for a full write, 3 for a
        // short or failed one.
        const bool written = ::write(fds[1], result.data(), result.size()) == static_cast<ssize_t>(result.size());
        ::_exit(written ? 0 : 3);
    }
    ::close(fds[1]);
    std::string result;
    char buffer[4096];
    ssize_t got;
    // read() reports the end once no process holds a write end any more, which is why the parent
    // closes its own copy first; otherwise this loop would wait forever. Reading before waitpid()
    // also matters: a child blocked on a full pipe would never exit.
    while ((got = ::read(fds[0], buffer, sizeof buffer)) > 0) {
        result.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A signal or a code other than 0 throws away what was received, so a partial text is never
    // compared with an expected one.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return std::nullopt;
    }
    return result;
}

} // namespace

// Each data row runs in a fresh temporary folder that is also the working directory, so bare names
// such as "zelbo.cfg" reach the row's own files. The _data functions list inputs with expected
// texts, and the functions of the same name run them. Some tests feed bytes straight to the
// ...From functions in chosen block sizes, the others go through real files.
class ConfigTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void cleanNumberText_data();
    void cleanNumberText();
    void deleteChars_removesEveryCharOfTheSetAndKeepsTheOrder();

    void readConfigValue_data();
    void readConfigValue();
    void readConfigValue_readsAFileByTheSameRules();
    void readConfigValue_givesEmptyWithoutAPlainFile();
    void readConfig_givesEveryKeyAsIfReadAlone();
    void readConfigValue_unreadableFileGivesEmptyAfterRetrying_data();
    void readConfigValue_unreadableFileGivesEmptyAfterRetrying();
    void readConfigValue_survivesBadInput_data();
    void readConfigValue_survivesBadInput();
    void readConfigValue_lineEndsAcrossReadBoundaries_data();
    void readConfigValue_lineEndsAcrossReadBoundaries();

    void readUserNameFrom_data();
    void readUserNameFrom();
    void readUserConfigValue_data();
    void readUserConfigValue();
    void readUserConfigValue_survivesBrokenUserFile_data();
    void readUserConfigValue_survivesBrokenUserFile();

    void configFileCandidates_data();
    void configFileCandidates();
    void findConfigFile_data();
    void findConfigFile();

    void loginName_data();
    void loginName();

private:
    std::string Write(const QString& name, const QByteArray& bytes);
    // Gives the absolute path whether or not anything exists there, so it also serves for missing
    // files, folders and pipes.
    std::string Path(const QString& name) const { return dir_->filePath(name).toStdString(); }

    // Held by pointer because a QTemporaryDir creates its folder when constructed and deletes it
    // when destroyed; replacing the object gives each row an empty folder.
    std::unique_ptr<QTemporaryDir> dir_;
    QString previousDir_;
    // An empty optional means the variable was unset, which is not the same as set to an empty
    // text. The names are string literals, so keeping bare pointers is enough.
    std::vector<std::pair<const char*, std::optional<QByteArray>>> previousEnv_;
};

// Qt Test calls this before each data row, and cleanup() after it, on the same object. Whatever is
// kept in members therefore has to be reset here.
void ConfigTest::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    // Relative paths in the configuration are taken from the working directory.
    previousDir_ = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir_->path()));
    previousEnv_.clear();
    // The tests for finding the file overwrite these three, so their values are saved for
    // cleanup() to put back.
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS"}) {
        previousEnv_.emplace_back(name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
    }
}

void ConfigTest::cleanup() {
    // Leave the folder before it is deleted, so that the process is not left with a working
    // directory that no longer exists.
    QDir::setCurrent(previousDir_);
    dir_.reset();
    // The login variable is simply removed, not restored: loginName() sets or clears it itself for
    // each of its rows.
    qunsetenv("LOGINNAME");
    for (const auto& [name, value] : previousEnv_) {
        value ? qputenv(name, *value) : qunsetenv(name);
    }
}

// Opening for writing truncates, so a second call with the same name replaces the file. The QFile
// closes on return, so the bytes are on disk when the caller goes on. Parent folders are not
// created; tests that use subfolders make them first.
std::string ConfigTest::Write(const QString& name, const QByteArray& bytes) {
    QFile file(dir_->filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        // QVERIFY returns without a value and cannot be used in a function that returns a string,
        // so a failed write aborts the run.
        qFatal("cannot write %s", qPrintable(file.fileName()));
    }
    return file.fileName().toStdString();
}

void ConfigTest::cleanNumberText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("leading and trailing zeros of a fraction") << "007,500"
                                                              << "7,5";
    QTest::newRow("brackets") << "(12)"
                              << "12";
    QTest::newRow("zero fraction becomes zero") << "0,0"
                                                << "0";
    QTest::newRow("double zero becomes one") << "00"
                                             << "0";
    QTest::newRow("lone zero stays") << "0"
                                     << "0";
    // Trailing zeros go only after a comma: "100" keeps its zeros, while "10,0" loses the fraction
    // together with the comma.
    QTest::newRow("zeros of a whole number stay") << "100"
                                                  << "100";
    QTest::newRow("whole fraction loses comma") << "10,0"
                                                << "10";
    QTest::newRow("blanks inside") << "j a"
                                   << "ja";
    QTest::newRow("zero before comma stays") << "0,50"
                                             << "0,5";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("only blanks and brackets") << " ( ) "
                                              << "";
    QTest::newRow("lone comma") << ","
                                << "";
    // One call takes off one trailing ",0" and does not start over. The configuration tests below
    // build on this: a value that is cleaned once per line shows by its remaining ",0" how many
    // lines were counted.
    QTest::newRow("one round only with two commas") << "1,0,0"
                                                    << "1,0";
    QTest::newRow("other letters untouched") << "Größe"
                                             << "Größe";
}

void ConfigTest::cleanNumberText() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(Q(CleanNumberText(text.toStdString())), expected);
}

void ConfigTest::deleteChars_removesEveryCharOfTheSetAndKeepsTheOrder() {
    QCOMPARE(Q(DeleteChars("a-b-c", {'-'})), QString("abc"));
    QCOMPARE(Q(DeleteChars("(1 2) 3", {' ', '(', ')'})), QString("123"));
    QCOMPARE(Q(DeleteChars("abc", {})), QString("abc"));
    QCOMPARE(Q(DeleteChars("xxx", {'x'})), QString(""));
    // The characters are single bytes, so taking out the "M" must leave the two bytes of "ü"
    // together.
    QCOMPARE(Q(DeleteChars("Müller", {'M'})), QString("üller"));
}

void ConfigTest::readConfigValue_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    QTest::newRow("plain") << QByteArray("UserFile=liste.txt\r\n") << "UserFile"
                           << "liste.txt";
    QTest::newRow("key in lower case") << QByteArray("userfile=liste.txt") << "UserFile"
                                       << "liste.txt";
    QTest::newRow("key in upper case") << QByteArray("USERFILE=liste.txt") << "UserFile"
                                       << "liste.txt";
    QTest::newRow("requested key in any case") << QByteArray("UserFile=liste.txt") << "uSERfILE"
                                               << "liste.txt";
    // The key in the file is cleaned like a value: "  User File ( ) " loses its blanks and
    // brackets and matches UserFile.
    QTest::newRow("blanks and brackets around key and equals")
        << QByteArray("  User File ( ) = liste.txt \r\n") << "UserFile"
        << "liste.txt";
    QTest::newRow("blanks and brackets inside value removed")
        << QByteArray("UserFile=meine (alte) liste.txt") << "UserFile"
        << "meinealteliste.txt";
    QTest::newRow("spaced lower-case value") << QByteArray("BingoZeit= j a\r\n") << "BingoZeit"
                                             << "ja";
    QTest::newRow("number value cleaned") << QByteArray("Wert=007,500\n") << "Wert"
                                          << "7,5";
    // The first equals sign after the first character ends the key; later ones belong to the
    // value.
    QTest::newRow("value keeps further equals signs") << QByteArray("A=b=c") << "A"
                                                      << "b=c";
    // Keys from the file lose their blanks but the requested key does not, so a request that
    // starts with a blank cannot match anything.
    QTest::newRow("requested key is not cleaned") << QByteArray("UserFile=liste.txt") << " UserFile"
                                                  << "";
    QTest::newRow("other key") << QByteArray("Andere=1\n") << "BingoZeit"
                               << "";
    QTest::newRow("prefix of a key does not match") << QByteArray("BingoZeitX=JA\n") << "BingoZeit"
                                                    << "";
    QTest::newRow("empty file") << QByteArray("") << "BingoZeit"
                                << "";

    QTest::newRow("last line counts") << QByteArray("BingoZeit=JA\nBingoZeit=nein\n") << "BingoZeit"
                                      << "nein";
    // A later line replaces an earlier one even when it sets nothing. The user list works the
    // other way round: there the first line with a name counts.
    QTest::newRow("last line counts when empty") << QByteArray("BingoZeit=JA\nBingoZeit=\n") << "BingoZeit"
                                                 << "";
    QTest::newRow("comment has no effect") << QByteArray(";BingoZeit=JA\n") << "BingoZeit"
                                           << "";
    QTest::newRow("comment after a value") << QByteArray("BingoZeit=JA\n;BingoZeit=nein") << "BingoZeit"
                                           << "JA";
    QTest::newRow("empty lines ignored") << QByteArray("\n\nBingoZeit=JA\n\n\n") << "BingoZeit"
                                         << "JA";

    QTest::newRow("CR LF") << QByteArray("A=1\r\nBingoZeit=JA\r\nB=2\r\n") << "BingoZeit"
                           << "JA";
    QTest::newRow("lone CR") << QByteArray("A=1\rBingoZeit=JA\rB=2") << "BingoZeit"
                             << "JA";
    QTest::newRow("lone LF") << QByteArray("A=1\nBingoZeit=JA\nB=2") << "BingoZeit"
                             << "JA";
    // CR LF is one line end, but LF CR is two with an empty line between them. The value is the
    // same either way here; the number of lines matters for values that are cleaned repeatedly.
    QTest::newRow("LF CR is two line ends") << QByteArray("A=1\n\rBingoZeit=JA") << "BingoZeit"
                                            << "JA";
    QTest::newRow("last line without end") << QByteArray("A=1\nBingoZeit=JA") << "BingoZeit"
                                           << "JA";
    // The length is passed because the constructor would otherwise stop at the NUL: 13 bytes for
    // the first line, 1 for the NUL and 15 for the second line make 29.
    QTest::newRow("NUL ends the text") << QByteArray("BingoZeit=JA\n\0BingoZeit=nein\n", 29) << "BingoZeit"
                                       << "JA";
    QTest::newRow("NUL inside a value cuts it") << QByteArray("BingoZeit=J\0A\n", 14) << "BingoZeit"
                                                << "J";

    // The key never takes the line's last character, so a line without "=" before it sets a shorter key.
    QTest::newRow("line without equals sets shorter key empty") << QByteArray("BingoZeit=JA\nBingoZeit!") << "BingoZeit"
                                                                << "";
    QTest::newRow("equals as last character") << QByteArray("BingoZeit=JA\nBingoZeit=") << "BingoZeit"
                                              << "";
    // With nothing in front of its last character, a line of one character is taken whole as the
    // key, so "K" clears the 5 set before.
    QTest::newRow("one-character line is its own key") << QByteArray("K=5\nK\n") << "K"
                                                       << "";
    // Here the rule of the last character applies again: "Kx" leaves the key K with an empty
    // value.
    QTest::newRow("two-character line") << QByteArray("K=5\nKx\n") << "K"
                                        << "";
    // The search for the equals sign starts at the second character, so the key is never empty:
    // "=K=1" sets "=K" to 1.
    QTest::newRow("equals at first position belongs to the key") << QByteArray("=K=1") << "=K"
                                                                 << "1";
    // The last character is left out as a character, not as a byte. Cutting one byte from "Kü"
    // would leave half an umlaut in the key, and K would keep its 5.
    QTest::newRow("last character is a whole UTF-8 character") << QByteArray("K=5\nKü") << "K"
                                                               << "";
    QTest::newRow("last character in Windows-1252") << QByteArray("K=5\nK\xFC") << "K"
                                                    << "";

    // The value is cleaned again after every line; this only changes a value with more than one comma.
    QTest::newRow("value cleaned once on its own line") << QByteArray("Wert=1,0,0,0") << "Wert"
                                                        << "1,0,0";
    // Traced: its own line turns 1,0,0,0 into 1,0,0, line A makes it 1,0 and line B makes it 1.
    QTest::newRow("value cleaned again by each later line") << QByteArray("Wert=1,0,0,0\nA\nB\n") << "Wert"
                                                            << "1";

    // The Ö has to be written as in the file, while the letters around it match in either case.
    QTest::newRow("case folding only for a to z") << QByteArray("GRÖSSE=1\n") << QString::fromUtf8("grÖsse") << "1";
    QTest::newRow("umlauts are not case folded") << QByteArray("GRÖSSE=1\n") << QString::fromUtf8("größe") << "";
    QTest::newRow("UTF-8 value") << QByteArray("Name=Jürgen\n") << "Name" << QString::fromUtf8("Jürgen");
    // Byte 0x80 is the euro sign in Windows-1252, which tells this encoding from Latin-1, where it
    // is a control character. The blank before it is cleaned away.
    QTest::newRow("Windows-1252 value") << QByteArray("Name=J\xFCrgen \x80\r\n") << "Name"
                                        << QString::fromUtf8("Jürgen€");
    // The literal is split because a hex escape takes every hex digit that follows: "\xDFe" would
    // be read as one escape. The byte order mark before "BingoZeit" is split for the same reason,
    // as B is a hex digit.
    QTest::newRow("Windows-1252 key") << QByteArray("Gr\xF6\xDF"
                                                    "e=5\r\n")
                                      << QString::fromUtf8("Größe") << "5";
    // The encoding is decided line by line. Deciding it for the whole file would garble the UTF-8
    // name because of the one odd line before it.
    QTest::newRow("a Windows-1252 line leaves the UTF-8 lines as they are")
        << QByteArray("Ort=M\xFCnchen\nName=Jürgen\n") << "Name" << QString::fromUtf8("Jürgen");
    QTest::newRow("UTF-8 byte order mark") << QByteArray("\xEF\xBB\xBF"
                                                         "BingoZeit=JA\r\n")
                                           << "BingoZeit"
                                           << "JA";
}

void ConfigTest::readConfigValue() {
    QFETCH(QByteArray, content);
    QFETCH(QString, key);
    QFETCH(QString, expected);

    // A file arrives in blocks; line ends, characters and the byte order mark may be split between them.
    for (const std::size_t blockSize : {0, 1, 2, 3, 5}) {
        // The result must not depend on the block size. At size 1, the CR and LF of a pair, the
        // bytes of an umlaut and the three bytes of the mark each arrive separately.
        QCOMPARE(Q(ReadConfigValueFrom(content.toStdString(), key.toStdString(), blockSize)), expected);
    }
}

void ConfigTest::readConfigValue_readsAFileByTheSameRules() {
    // One file mixes a byte order mark, a comment and the three kinds of line end, and sets
    // BingoZeit twice, so the second value must win. The name given here has to equal
    // ConfigFileName, which the calls below open relative to the working directory.
    Write("zelbo.cfg", "\xEF\xBB\xBF; Kommentar\r\nUserFile = liste.txt\rBingoZeit=j a\n\nBingoZeit=JA");
    QCOMPARE(Q(ReadConfigValue(ConfigFileName, "BingoZeit")), QString("JA"));
    QCOMPARE(Q(ReadConfigValue(ConfigFileName, "userfile")), QString("liste.txt"));

    // 13 bytes up to the line end, the NUL and 9 bytes of a second entry make 23; the entry after
    // the NUL must not be seen.
    Write("zelbo.cfg", QByteArray("Name=J\xFCrgen\r\n\0Name=Bert", 23));
    QCOMPARE(Q(ReadConfigValue(ConfigFileName, "Name")), QString::fromUtf8("Jürgen"));
}

void ConfigTest::readConfig_givesEveryKeyAsIfReadAlone() {
    // One pass for all keys: a line of one key still cleans another's value (trailing zeros after a comma).
    const QByteArray contents[] = {
        "Zeiger=gemalt\r\nBingoZeit = j a\nFehlerliste=NEIN\nLernstand=klasse,500\nBingoZeit=JA\nUserFile\n"
        "Vorlesen=ja\nSprechtempo=-2",
        "\xEF\xBB\xBF; Kommentar\r\nLernstand=aus\rLERNSTAND=Klasse 3b\nZeiger=echt",
        "Lernstand=1,00\nA\nB\nC\nzeiger\nUser File ( ) = meine liste.txt \r\n",
        "",
    };
    for (const QByteArray& content : contents) {
        Write("zelbo.cfg", content);
        const TConfig config = ReadConfig(ConfigFileName);
        QCOMPARE(config.Path, std::string(ConfigFileName));
        // Reading one key alone serves as the reference: for each key, the single pass over the
        // file has to give the same text, repeated cleaning included.
        for (const std::string_view key : ConfigKeys) {
            QCOMPARE(Q(config.Value(key)), Q(ReadConfigValue(ConfigFileName, std::string(key))));
        }
    }
    // The loop ended with the empty file, so the first content is written again before its values
    // are checked by name.
    Write("zelbo.cfg", contents[0]);
    const TConfig config = ReadConfig(ConfigFileName);
    // "klasse,500" is cleaned like a number although it starts with letters: the zeros after the
    // comma go, the 5 stays.
    QCOMPARE(Q(config.Value("Lernstand")), QString("klasse,5"));
    QCOMPARE(Q(config.Value("BingoZeit")), QString("JA"));
    // A key the program does not read at start is read on the spot.
    Write("zelbo.cfg", "Farbe=blau");
    // The file was replaced after ReadConfig(), so "blau" can only come from a new read through
    // the path that the configuration keeps.
    QCOMPARE(Q(config.Value("Farbe")), QString("blau"));
}

void ConfigTest::readConfigValue_givesEmptyWithoutAPlainFile() {
    // QString() is null and the converted empty text is not, but Qt compares the two as equal.
    QCOMPARE(Q(ReadConfigValue(Path("fehlt.cfg"), "BingoZeit")), QString());

    QVERIFY(QDir(dir_->path()).mkdir("ordner.cfg"));
    QCOMPARE(Q(ReadConfigValue(Path("ordner.cfg"), "BingoZeit")), QString());

    // Opening a pipe without a writer would block start-up for good.
    QCOMPARE(::mkfifo(Path("pipe.cfg").c_str(), 0644), 0);
    QCOMPARE(Q(ReadConfigValue(Path("pipe.cfg"), "BingoZeit")), QString());

    // The device delivers bytes without end, so reading it up to the end of the file would never
    // return.
    QCOMPARE(Q(ReadConfigValue("/dev/zero", "BingoZeit")), QString());
    QCOMPARE(Q(ReadConfigValue("", "BingoZeit")), QString());
}

void ConfigTest::readConfigValue_unreadableFileGivesEmptyAfterRetrying_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("expected");

    // The readable row goes through the same steps, child process included. It shows that the
    // empty result of the other row comes from the file mode and not from the way the call is
    // made.
    QTest::newRow("readable") << 0644 << "JA";
    QTest::newRow("unreadable") << 0000 << "";
}

void ConfigTest::readConfigValue_unreadableFileGivesEmptyAfterRetrying() {
    QFETCH(int, mode);
    QFETCH(QString, expected);
    const std::string config = Write("zelbo.cfg", "BingoZeit=JA\n");
    const std::string users = Write("users.txt", "anna\tAnna\n");
    // This configuration stays readable in both rows, so an empty name can be put down to the user
    // list and not to the configuration that points to it.
    Write("users.cfg", QByteArray("UserFile=") + QByteArray::fromStdString(users));
    // QTemporaryDir creates its folder for the owner alone. Without this, the child could not
    // enter it after giving up root, and the readable row would fail too.
    QCOMPARE(::chmod(dir_->path().toLocal8Bit().constData(), 0755), 0);
    QCOMPARE(::chmod(config.c_str(), static_cast<mode_t>(mode)), 0);
    QCOMPARE(::chmod(users.c_str(), static_cast<mode_t>(mode)), 0);
    const std::string usersConfig = Path("users.cfg");

    // Both readers run in one call and their results are joined by "|", since a single text comes
    // back from the child. The expected texts are "JA|Anna" and "|".
    const auto result = RunUnprivileged(
        [&] { return ReadConfigValue(config, "BingoZeit") + "|" + ReadUserConfigValue(usersConfig, "anna"); });
    if (!result) {
        QSKIP("cannot give up root to make a file unreadable");
    }
    QCOMPARE(Q(*result), expected + "|" + (expected.isEmpty() ? "" : "Anna"));
}

void ConfigTest::readConfigValue_survivesBadInput_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("expected");

    QByteArray binary;
    // A fixed start value gives the same junk in each run, so a failure can be repeated. The
    // unsigned arithmetic wraps around by definition.
    quint32 seed = 12345;
    for (int i = 0; i < 1 << 20; ++i) {
        seed = seed * 1664525u + 1013904223u;
        // The remainder lies in 0 to 254, so adding 1 gives 1 to 255. A NUL would end the text and
        // hide the key that comes after the junk.
        binary.append(static_cast<char>((seed >> 24) % 255 + 1)); // any byte but NUL
    }
    QTest::newRow("binary junk around the key") << binary + "\nBingoZeit=JA\n" + binary << "JA";
    // Compare with the next row: the first NUL ends the text, so a key after it is lost and a key
    // before it is kept.
    QTest::newRow("full of NULs before the key") << QByteArray(1 << 20, '\0') + "BingoZeit=JA"
                                                 << "";
    QTest::newRow("full of NULs after the key") << QByteArray("BingoZeit=JA\n") + QByteArray(1 << 20, '\0') << "JA";
    const QByteArray longLine(100000, 'x');
    QTest::newRow("100000-character lines") << longLine + "\r\nBingoZeit=JA\r\n" + longLine << "JA";
    QTest::newRow("100000-character key") << longLine + "=nein\nBingoZeit=JA"
                                          << "JA";
    QTest::newRow("100000-character value") << "BingoZeit=" + longLine << QString(longLine);
    QTest::newRow("100000 empty lines") << "BingoZeit=JA" + QByteArray(100000, '\n') << "JA";

    // Cleaned again after each line: two million lines after a value of half a million commas would take
    // hours if each round cleaned the whole value; each line removes one ",0".
    QByteArray commas = "BingoZeit=1";
    for (int i = 0; i < 500000; ++i) {
        commas += ",0";
    }
    QByteArray expected = "1";
    // The value starts with 500000 times ",0". Its own line removes one and the 300000 empty lines
    // after it remove one each, which leaves 199999. Empty lines set no key, but they do count as
    // lines for the cleaning.
    for (int i = 0; i < 500000 - 1 - 300000; ++i) {
        expected += ",0";
    }
    QTest::newRow("long value with many commas and many lines")
        << commas + "\n" + QByteArray(300000, '\n') << QString(expected);
}

void ConfigTest::readConfigValue_survivesBadInput() {
    QFETCH(QByteArray, content);
    QFETCH(QString, expected);
    Write("zelbo.cfg", content);

    QCOMPARE(Q(ReadConfigValue(ConfigFileName, "BingoZeit")), expected);
}

void ConfigTest::readConfigValue_lineEndsAcrossReadBoundaries_data() {
    QTest::addColumn<QByteArray>("lineEnd");
    QTest::addColumn<char>("filler");
    QTest::addColumn<int>("length");

    // The file is read in blocks; a line end split between two of them is still one line end.
    for (const int boundary : {1 << 16, 1 << 17}) {
        // The lengths run from 3 below to 2 above each boundary, 65533 to 65538 for the first, so
        // that the line end falls before, across and after it.
        for (int shift = -3; shift <= 2; ++shift) {
            const int length = boundary + shift;
            QTest::addRow("CR LF %d", length) << QByteArray("\r\n") << 'x' << length;
            QTest::addRow("CR %d", length) << QByteArray("\r") << 'x' << length;
            QTest::addRow("LF %d", length) << QByteArray("\n") << 'x' << length;
            // This filler byte is not valid UTF-8 in such a row, so the long line has to be
            // converted as a whole although it spans the boundary.
            QTest::addRow("CR LF Windows-1252 %d", length) << QByteArray("\r\n") << '\xFC' << length;
        }
    }
}

void ConfigTest::readConfigValue_lineEndsAcrossReadBoundaries() {
    QFETCH(QByteArray, lineEnd);
    QFETCH(char, filler);
    QFETCH(int, length);

    // Each line after the value removes one more ",0", so the result counts the lines that follow it.
    QByteArray content = "BingoZeit=9,0,0,0,0,0,0" + lineEnd;
    // The filler is sized so that its line end starts at byte length - 1, counted from 0. For CR
    // LF and length 65536, the CR is byte 65535 and the LF byte 65536, the first one past the
    // boundary.
    content += QByteArray(length - content.size() - 1, filler) + lineEnd + "q" + lineEnd;
    Write("zelbo.cfg", content);

    // The value starts with six ",0"; its own line, the filler line and the line "q" take one
    // each, so three remain. A CR LF counted as two line ends would leave fewer, and a missed line
    // end would leave more.
    QCOMPARE(Q(ReadConfigValue(ConfigFileName, "BingoZeit")), QString("9,0,0,0"));
}

void ConfigTest::readUserNameFrom_data() {
    QTest::addColumn<QByteArray>("users");
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("expected");

    QTest::newRow("plain") << QByteArray("anna\tAnna Berg\r\n") << "anna"
                           << "Anna Berg";
    QTest::newRow("login in other case") << QByteArray("anna\tAnna\r\n") << "ANNA"
                                         << "Anna";
    QTest::newRow("trailing blanks dropped") << QByteArray("anna\tAnna   \n") << "anna"
                                             << "Anna";
    // Names are not cleaned like configuration values: just the blanks at the end go, while
    // leading and inner blanks, brackets and further tabs belong to the name.
    QTest::newRow("leading blank kept") << QByteArray("anna\t Anna\n") << "anna"
                                        << " Anna";
    QTest::newRow("further tabs and inner blanks kept") << QByteArray("anna\tAnna\tB  C\n") << "anna"
                                                        << "Anna\tB  C";
    QTest::newRow("first line with a name counts") << QByteArray("anna\tErste\nanna\tZweite\n") << "anna"
                                                   << "Erste";
    // A line with nothing after its tab holds no name, so the search goes on to the next line for
    // the same login.
    QTest::newRow("line with nothing after the tab passed over") << QByteArray("anna\t\nanna\tZweite\n") << "anna"
                                                                 << "Zweite";
    // Blanks do count as a name when the line is chosen and are dropped afterwards, so the search
    // stops here with an empty result and never reaches "Zweite".
    QTest::newRow("blanks alone end the search empty") << QByteArray("anna\t   \nanna\tZweite\n") << "anna"
                                                       << "";
    QTest::newRow("line without tab skipped") << QByteArray("anna\nanna Zweite\nanna\tDritte\n") << "anna"
                                              << "Dritte";
    QTest::newRow("blanks in the login name count") << QByteArray("anna \tErste\nanna\tZweite\n") << "anna"
                                                    << "Zweite";
    // The search for the tab starts at the second character, as it does for the equals sign in the
    // configuration; the first line therefore belongs to the login "\tanna".
    QTest::newRow("tab at first position belongs to the name") << QByteArray("\tanna\tErste\nanna\tZweite\n") << "anna"
                                                               << "Zweite";
    QTest::newRow("login not listed") << QByteArray("bert\tBert\n") << "anna"
                                      << "";
    QTest::newRow("lone CR") << QByteArray("bert\tBert\ranna\tAnna") << "anna"
                             << "Anna";
    QTest::newRow("NUL ends the list") << QByteArray("bert\tBert\n\0anna\tAnna", 21) << "anna"
                                       << "";
    QTest::newRow("Windows-1252 list keeps umlauts")
        << QByteArray("j\xFCrgen\t\xC4rger\r\n") << QString::fromUtf8("jürgen") << QString::fromUtf8("Ärger");
    QTest::newRow("umlauts in login names are not case folded")
        << QByteArray("j\xFCrgen\tJ\r\n") << QString::fromUtf8("JÜRGEN") << "";
    // The login differs from the entry in the case of a to z only, and the ü is written alike, so
    // it matches. In the row above, Ü against ü does not.
    QTest::newRow("UTF-8 list") << QByteArray("jürgen\tÄrger\n") << QString::fromUtf8("JüRGEN")
                                << QString::fromUtf8("Ärger");
    // Each line has its own encoding: a list kept for years holds lines from many editors.
    QTest::newRow("Windows-1252 list of several lines") << QByteArray("m\xE4x\tM\xE4x\r\nj\xFCrgen\t\xC4rger\r\n")
                                                        << QString::fromUtf8("jürgen") << QString::fromUtf8("Ärger");
    QTest::newRow("UTF-8 line after a Windows-1252 one")
        << QByteArray("anna\tAnna M\xFCller\njuergen\tJürgen\n") << "juergen" << QString::fromUtf8("Jürgen");
    QTest::newRow("Windows-1252 line among UTF-8 ones")
        << QByteArray("juergen\tJürgen\nanna\tAnna M\xFCller\nmia\tMía\n") << "anna"
        << QString::fromUtf8("Anna Müller");
    QTest::newRow("UTF-8 login after a Windows-1252 line")
        << QByteArray("anna\tAnna M\xFCller\njürgen\tJürgen\n") << QString::fromUtf8("jürgen")
        << QString::fromUtf8("Jürgen");
    // The byte order mark does not settle the encoding of the lines after it: the mark is dropped
    // and the first line is still read as Windows-1252.
    QTest::newRow("byte order mark before a Windows-1252 line")
        << QByteArray("\xEF\xBB\xBFj\xFCrgen\tJ\xFCrgen\njo\tJo\n") << QString::fromUtf8("jürgen")
        << QString::fromUtf8("Jürgen");
    QTest::newRow("UTF-8 byte order mark") << QByteArray("\xEF\xBB\xBF"
                                                         "anna\tAnna\n")
                                           << "anna"
                                           << "Anna";
}

void ConfigTest::readUserNameFrom() {
    QFETCH(QByteArray, users);
    QFETCH(QString, login);
    QFETCH(QString, expected);

    for (const std::size_t blockSize : {0, 1, 2, 3, 5}) {
        QCOMPARE(Q(ReadUserNameFrom(users.toStdString(), login.toStdString(), blockSize)), expected);
    }
}

void ConfigTest::readUserConfigValue_data() {
    QTest::addColumn<QString>("configName");
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<QString>("userFileName");
    QTest::addColumn<QString>("expected");

    const QByteArray config = "UserFile=users.txt\r\n";
    QTest::newRow("plain") << "zelbo.cfg" << config << "users.txt"
                           << "Anna";
    QTest::newRow("key in other case, blanks around")
        << "zelbo.cfg" << QByteArray("userfile = users.txt\n") << "users.txt"
        << "Anna";
    QTest::newRow("no UserFile key") << "zelbo.cfg" << QByteArray("BingoZeit=JA\n") << "users.txt"
                                     << "";
    QTest::newRow("user file missing") << "zelbo.cfg" << QByteArray("UserFile=fehlt.txt\n") << "users.txt"
                                       << "";
    // Cleaning the value turns the path into "meineliste.txt", so the list is not found although
    // it exists under its real name.
    QTest::newRow("path with blanks loses them")
        << "zelbo.cfg" << QByteArray("UserFile=meine liste.txt\n") << "meine liste.txt"
        << "";
    QTest::newRow("Windows folder separator") << "zelbo.cfg" << QByteArray("UserFile=.\\users.txt\n") << "users.txt"
                                              << "Anna";
    // On this platform a backslash is an ordinary character in a file name, so a file whose name
    // really contains one must still be found as written.
    QTest::newRow("backslash in a file name as written")
        << "zelbo.cfg" << QByteArray("UserFile=a\\users.txt\n") << "a\\users.txt"
        << "Anna";

    // A configuration elsewhere names its list from its own folder, not from the working directory.
    QTest::newRow("relative to the configuration's folder")
        << "etc/tafolo/zelbo.cfg" << config << "etc/tafolo/users.txt"
        << "Anna";
    // The list lies in the working directory while the configuration lies elsewhere, so the bare
    // name must not find it.
    QTest::newRow("not relative to the working directory") << "etc/tafolo/zelbo.cfg" << config << "users.txt"
                                                           << "";
    QTest::newRow("subfolder of the configuration's folder")
        << "etc/tafolo/zelbo.cfg" << QByteArray("UserFile=listen/users.txt") << "etc/tafolo/listen/users.txt"
        << "Anna";
    QTest::newRow("Windows separators from the configuration's folder")
        << "etc/tafolo/zelbo.cfg" << QByteArray("UserFile=.\\listen\\users.txt") << "etc/tafolo/listen/users.txt"
        << "Anna";
    // "@" is replaced by the test's folder when the row runs, which makes the path absolute. That
    // folder's own path must hold no blanks or brackets, since cleaning the value would remove
    // them.
    QTest::newRow("absolute path as written")
        << "etc/tafolo/zelbo.cfg" << QByteArray("UserFile=@/users.txt") << "users.txt"
        << "Anna";
}

void ConfigTest::readUserConfigValue() {
    QFETCH(QString, configName);
    QFETCH(QByteArray, config);
    QFETCH(QString, userFileName);
    QFETCH(QString, expected);
    // Write() creates no folders, so the deepest one that a row uses is made first, its parents
    // included.
    QVERIFY(QDir(dir_->path()).mkpath("etc/tafolo/listen"));
    Write(configName, config.replace("@", dir_->path().toUtf8()));
    Write(userFileName, "bert\tBert\nanna\tAnna\n");

    QCOMPARE(Q(ReadUserConfigValue(configName.toStdString(), "anna")), expected);
    // A configuration that has already been read must lead to the same user list, resolved from
    // the same folder, as one given by its path.
    QCOMPARE(Q(ReadUserConfigValue(ReadConfig(configName.toStdString()), "anna")), expected);
}

void ConfigTest::readUserConfigValue_survivesBrokenUserFile_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("expected");

    QTest::newRow("folder") << "folder"
                            << "";
    QTest::newRow("pipe") << "pipe"
                          << "";
    // The NULs end the list before the entry, so the name is not found. In the two rows after this
    // one the junk holds no NUL and the search gets through to it.
    QTest::newRow("NULs before the name") << "nul"
                                          << "";
    QTest::newRow("100000-character lines before the name") << "long"
                                                            << "Anna";
    QTest::newRow("binary junk before the name") << "binary"
                                                 << "Anna";
}

void ConfigTest::readUserConfigValue_survivesBrokenUserFile() {
    QFETCH(QString, kind);
    QFETCH(QString, expected);
    Write("zelbo.cfg", "UserFile=users.txt\n");
    // The leading line end closes the junk, so that the entry starts a line of its own.
    const QByteArray entry = "\nanna\tAnna\n";
    if (kind == "folder") {
        QVERIFY(QDir(dir_->path()).mkdir("users.txt"));
    } else if (kind == "pipe") {
        QCOMPARE(::mkfifo(Path("users.txt").c_str(), 0644), 0);
    } else if (kind == "nul") {
        Write("users.txt", QByteArray(100000, '\0') + entry);
    } else if (kind == "long") {
        // The first line is "anna" with 100000 blanks before its tab. Blanks count in a login
        // name, so it must not match, and "X" must not be returned.
        Write("users.txt", "anna" + QByteArray(100000, ' ') + "\tX\n" + QByteArray(100000, 'x') + entry);
    } else {
        QByteArray binary;
        for (int i = 0; i < 300000; ++i) {
            // i = 0 gives 1, and i = 1 gives 7919 % 255 + 1 = 15. The product grows to about 2.4
            // billion, which is too large for a signed int but still fits an unsigned one.
            binary.append(static_cast<char>(static_cast<unsigned>(i) * 7919u % 255u + 1)); // any byte but NUL
        }
        Write("users.txt", binary + entry);
    }

    QCOMPARE(Q(ReadUserConfigValue(ConfigFileName, "anna")), expected);
}

void ConfigTest::configFileCandidates_data() {
    QTest::addColumn<QString>("configHome");
    QTest::addColumn<QString>("home");
    QTest::addColumn<QString>("configDirs");
    QTest::addColumn<QStringList>("expected");

    const QString cfg = "/tafolo/zelbo.cfg";
    // The order is the order of search: the working directory, the user's folder, then the
    // machine's folders as listed.
    QTest::newRow("all set") << "/h/cfg"
                             << "/h"
                             << "/a:/b" << QStringList{"zelbo.cfg", "/h/cfg" + cfg, "/a" + cfg, "/b" + cfg};
    QTest::newRow("nothing set") << ""
                                 << ""
                                 << "" << QStringList{"zelbo.cfg", "/etc/xdg" + cfg};
    QTest::newRow("config home unset: the home's .config")
        << ""
        << "/home/anna"
        << "" << QStringList{"zelbo.cfg", "/home/anna/.config" + cfg, "/etc/xdg" + cfg};
    // A relative path counts as unset, so the home's .config is used instead.
    QTest::newRow("relative config home: the home's .config")
        << "cfg"
        << "/home/anna"
        << "/a" << QStringList{"zelbo.cfg", "/home/anna/.config" + cfg, "/a" + cfg};
    QTest::newRow("relative home passed over") << ""
                                               << "anna"
                                               << "/a" << QStringList{"zelbo.cfg", "/a" + cfg};
    QTest::newRow("relative and empty folders passed over")
        << "/h"
        << "/h"
        << ":etc:/a::./b:/b:" << QStringList{"zelbo.cfg", "/h" + cfg, "/a" + cfg, "/b" + cfg};
    // /etc/xdg stands in for an empty list, not for a list whose entries are all passed over; here
    // no machine folder remains.
    QTest::newRow("only relative folders: none") << "/h"
                                                 << "/h"
                                                 << "etc" << QStringList{"zelbo.cfg", "/h" + cfg};
    // Trailing slashes are cut before the rest is appended. The root thus becomes an empty prefix
    // and gives "/tafolo/zelbo.cfg" without a doubled slash.
    QTest::newRow("trailing slashes and the root") << "/h//"
                                                   << "/"
                                                   << "/:/a/" << QStringList{"zelbo.cfg", "/h" + cfg, cfg, "/a" + cfg};
    QTest::newRow("home at the root") << ""
                                      << "/"
                                      << "/a" << QStringList{"zelbo.cfg", "/.config" + cfg, "/a" + cfg};
    // The blank before "/a" makes that entry relative, so it is passed over and not trimmed into a
    // usable one.
    QTest::newRow("blanks are part of a folder") << "/mein ordner"
                                                 << "/h"
                                                 << " /a" << QStringList{"zelbo.cfg", "/mein ordner" + cfg};
}

void ConfigTest::configFileCandidates() {
    QFETCH(QString, configHome);
    QFETCH(QString, home);
    QFETCH(QString, configDirs);
    QFETCH(QStringList, expected);

    QStringList candidates;
    for (const std::string& candidate :
         ConfigFileCandidates(configHome.toStdString(), home.toStdString(), configDirs.toStdString())) {
        candidates << Q(candidate);
    }
    QCOMPARE(candidates, expected);
}

void ConfigTest::findConfigFile_data() {
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("configHome"); // "-": unset
    QTest::addColumn<QString>("configDirs"); // "-": unset
    QTest::addColumn<QString>("expected");

    // "@" stands for the test's folder, which is also the working directory and holds the home folder "home".
    const QString work = "zelbo.cfg";
    const QString user = "home/.config/tafolo/zelbo.cfg";
    const QString own = "cfg/tafolo/zelbo.cfg";
    const QString first = "etc1/tafolo/zelbo.cfg";
    const QString second = "etc2/tafolo/zelbo.cfg";
    const QString dirs = "@/etc1:@/etc2";
    QTest::newRow("working directory first") << QStringList{work, user, own, first} << "@/cfg" << dirs << work;
    // The file in the home's .config exists too, but it is not looked at while XDG_CONFIG_HOME is
    // set.
    QTest::newRow("then the user's folder") << QStringList{user, own, first, second} << "@/cfg" << dirs << "@/" + own;
    QTest::newRow("the home's .config when unset") << QStringList{user, own, first} << "-" << dirs << "@/" + user;
    QTest::newRow("then the machine's folders in order")
        << QStringList{first, second} << "@/cfg" << dirs << "@/" + first;
    QTest::newRow("the second machine folder") << QStringList{second} << "@/cfg" << dirs << "@/" + second;
    // The file in etc2 must stay unseen. When nothing is found, the result is the plain name in
    // the working directory, even though no such file exists.
    QTest::newRow("not in a folder left out of the list") << QStringList{second} << "@/cfg"
                                                          << "@/etc1" << work;
    // With the list unset, /etc/xdg is searched as well, so this row expects the machine it runs
    // on to have no tafolo/zelbo.cfg there.
    QTest::newRow("nothing found reads the working directory's") << QStringList{} << "-"
                                                                 << "-" << work;
    QTest::newRow("a folder named like the file is passed over")
        << QStringList{work + "/", own + "/", first} << "@/cfg" << dirs << "@/" + first;
}

void ConfigTest::findConfigFile() {
    QFETCH(QStringList, files);
    QFETCH(QString, configHome);
    QFETCH(QString, configDirs);
    QFETCH(QString, expected);
    const QString root = dir_->path();
    for (const QString& file : files) {
        QVERIFY(QDir(root).mkpath(QFileInfo(root + "/" + file).path()));
        // A name with a slash at its end asks for a folder in place of the file. mkpath() also
        // succeeds when the folder already exists.
        if (file.endsWith('/')) {
            QVERIFY(QDir(root).mkpath(file));
        } else {
            Write(file, "BingoZeit=JA\n");
        }
    }
    const auto setEnv = [&](const char* name, const QString& value) {
        // "-" removes the variable, since an unset one is what the row wants to test. The value is
        // copied first because replace() changes the string it is called on.
        value == "-" ? qunsetenv(name) : qputenv(name, QString(value).replace("@", root).toUtf8());
    };
    // HOME always points into the test's folder, so a configuration of the person running the
    // tests cannot be found. cleanup() puts the old value back.
    qputenv("HOME", (root + "/home").toUtf8());
    setEnv("XDG_CONFIG_HOME", configHome);
    setEnv("XDG_CONFIG_DIRS", configDirs);

    QCOMPARE(Q(FindConfigFile()), QString(expected).replace("@", root));
}

void ConfigTest::loginName_data() {
    QTest::addColumn<bool>("set");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("expected");

    QTest::newRow("set") << true << QByteArray("anna") << "anna";
    QTest::newRow("not set") << false << QByteArray() << "";
    QTest::newRow("empty") << true << QByteArray("") << "";
    QTest::newRow("blanks kept") << true << QByteArray(" anna ") << " anna ";
    QTest::newRow("1023 characters") << true << QByteArray(1023, 'a') << QString(1023, 'a');
    // In UTF-8 these are 2046 bytes, so the row would fail if the limit were counted in bytes and
    // not in characters.
    QTest::newRow("1023 umlauts count as characters")
        << true << QString(1023, QChar(0xE4)).toUtf8() << QString(1023, QChar(0xE4));
    // One character more than the limit gives the empty text; the name is not cut to 1023
    // characters, which could be the login of somebody else.
    QTest::newRow("1024 characters count as not set") << true << QByteArray(1024, 'a') << "";
    QTest::newRow("5000 characters count as not set") << true << QByteArray(5000, 'a') << "";
    QTest::newRow("Windows-1252 environment") << true << QByteArray("J\xFCrgen") << QString::fromUtf8("Jürgen");
}

void ConfigTest::loginName() {
    QFETCH(bool, set);
    QFETCH(QByteArray, value);
    QFETCH(QString, expected);
    if (set) {
        qputenv("LOGINNAME", value);
    } else {
        // The variable may come from the environment the tests are started in, so it has to be
        // removed and not just left alone.
        qunsetenv("LOGINNAME");
    }

    QCOMPARE(Q(LoginName()), expected);
    QCOMPARE(Q(GetEnvValue("LOGINNAME")), expected);
}

QTEST_GUILESS_MAIN(ConfigTest)
#include "ConfigTest.moc"
