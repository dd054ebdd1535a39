// The game's command line: "test" and "-bkg" keep their meaning and may be followed by an exercise; any other
// first argument that is not an option still means normal mode; faults in the exercise options are reported
// with the shared reader's German message; --help and --version win over everything else.

#include "cli/GameCommandLine.h"

#include <QtTest>

#include <string>
#include <vector>

// Runs ReadGameCommandLine over tables of argument lists and compares what comes back. Qt Test
// fills a table from each slot ending in _data and then calls the slot of the same name once per
// row, which fetches the row's columns by name and sends the arguments through Read. The tables
// are split by outcome: a game to play, a fault with its message, or help and version. Rows share
// no state, so a new case needs only a new row. The metatype declaration lets TGameStart itself be
// a column.
Q_DECLARE_METATYPE(TGameStart)

class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    void readsModeAndExercise_data();
    void readsModeAndExercise();
    void tablesAndPracticeNameTheGame_data();
    void tablesAndPracticeNameTheGame();
    void faultsAreErrorsWithTheirMessage_data();
    void faultsAreErrorsWithTheirMessage();
    void helpAndVersionWin_data();
    void helpAndVersionWin();
};

namespace {

// Turns the Qt strings into UTF-8, so "Jörg" arrives as five bytes. The views point into texts,
// which lives only until the return: a result that kept a view instead of its own copy would
// dangle in the calling test.
TGameCommandLine Read(const QStringList& arguments) {
    std::vector<std::string> texts;
    for (const QString& argument : arguments) {
        texts.push_back(argument.toStdString());
    }
    // Made only after the last push_back, because a growing vector moves its strings and would
    // leave earlier views pointing at freed memory.
    const std::vector<std::string_view> views(texts.begin(), texts.end());
    return ReadGameCommandLine(views);
}

} // namespace

void TestCommandLine::readsModeAndExercise_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("kind"); // 0: no exercise
    QTest::addColumn<int>("range");
    QTest::addColumn<bool>("carry");

    // Ranges travel through the table as int, so TNumberRange needs no metatype. In rows with kind
    // 0 the range and carry values are mere fillers that nothing compares.
    const int upTo100 = static_cast<int>(TNumberRange::UpTo100);
    QTest::newRow("nothing") << QStringList{} << 0 << upTo100 << true;
    QTest::newRow("test alone") << QStringList{"test"} << 0 << upTo100 << true;
    QTest::newRow("-bkg alone") << QStringList{"-bkg"} << 0 << upTo100 << true;
    // Case counts: "TEST" is not "test". Were the rest read, kind 999 would make this an error, so
    // a plain start proves it was skipped.
    QTest::newRow("other first argument: rest not read")
        << QStringList{"TEST", "--kind", "999"} << 0 << upTo100 << true;
    QTest::newRow("-bkg with a blank is another first argument")
        << QStringList{"-bkg ", "--nonsense"} << 0 << upTo100 << true;
    QTest::newRow("kind alone") << QStringList{"--kind", "301"} << 301 << upTo100 << true;
    QTest::newRow("test with range and carrying") << QStringList{"test", "--kind", "101", "--max", "20", "--no-carry"}
                                                  << 101 << static_cast<int>(TNumberRange::UpTo20) << false;
    // The value may be joined with "=" or follow as its own argument, as in the row above.
    QTest::newRow("-bkg with joined value and whole tens")
        << QStringList{"-bkg", "--kind=102", "--tens"} << 102 << static_cast<int>(TNumberRange::WholeTens) << true;
}

void TestCommandLine::readsModeAndExercise() {
    QFETCH(QStringList, arguments);
    QFETCH(int, kind);
    QFETCH(int, range);
    QFETCH(bool, carry);

    const TGameCommandLine line = Read(arguments);
    QCOMPARE(line.Start, TGameStart::Play);
    QCOMPARE(line.Exercise.has_value(), kind != 0);
    // Rows with kind 0 end here, as there is no exercise to look into.
    if (line.Exercise) {
        QCOMPARE(line.Exercise->Kind, kind);
        QCOMPARE(static_cast<int>(line.Exercise->Range), range);
        QCOMPARE(line.Exercise->CarryAllowed, carry);
    }
}

void TestCommandLine::tablesAndPracticeNameTheGame_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("tables");
    QTest::addColumn<bool>("practice");
    QTest::addColumn<QString>("player");

    // Table n is bit n - 1 of the set: 2, 5 and 10 give 0x002 + 0x010 + 0x200 = 0x212. Without
    // --kind the tables choose kind 301.
    QTest::newRow("tables alone are results") << QStringList{"--tables", "2,5,10"} << 301 << 0x212 << false << "";
    // 3, 6 and 9 give 0x004 + 0x020 + 0x100 = 0x124, and a --kind given after the tables still
    // decides the kind.
    QTest::newRow("tables as gaps") << QStringList{"test", "--tables=3,6,9", "--kind", "302"} << 302 << 0x124 << false
                                    << "";
    QTest::newRow("practice of a kind") << QStringList{"--kind", "402", "--practice"} << 402 << 0 << true << "";
    QTest::newRow("practice by a player")
        << QStringList{"--kind", "301", "--practice", "--player", "Kim Lee"} << 301 << 0 << true << "Kim Lee";
    // Options may come in any of these orders: --player is accepted before the --practice it
    // depends on.
    QTest::newRow("the player first, with =")
        << QStringList{"--player=Jörg", "--practice", "--kind", "301"} << 301 << 0 << true << "Jörg";
}

void TestCommandLine::tablesAndPracticeNameTheGame() {
    QFETCH(QStringList, arguments);
    QFETCH(int, kind);
    QFETCH(int, tables);
    QFETCH(bool, practice);
    QFETCH(QString, player);

    const TGameCommandLine line = Read(arguments);
    QCOMPARE(line.PracticePlayer, player.toStdString());
    QCOMPARE(line.Start, TGameStart::Play);
    // QVERIFY leaves the slot when it fails, so the lines below never dereference an empty
    // optional.
    QVERIFY(line.Exercise);
    QCOMPARE(line.Exercise->Kind, kind);
    QCOMPARE(static_cast<int>(line.Exercise->Tables), tables);
    QCOMPARE(line.Practice, practice);
}

void TestCommandLine::faultsAreErrorsWithTheirMessage_data() {
    QTest::addColumn<QStringList>("arguments");
    // Holds only a telling part of the message, so the wording around it may change without
    // touching the row.
    QTest::addColumn<QString>("message");

    QTest::newRow("unknown kind") << QStringList{"--kind", "999"} << "Unbekannte Aufgabenart „999“";
    QTest::newRow("range 7") << QStringList{"--kind", "101", "--max", "7"} << "nicht „7“";
    QTest::newRow("unknown option") << QStringList{"--kind", "101", "--colour"} << "Unbekannte Option „--colour“";
    QTest::newRow("after test") << QStringList{"test", "--kind", "0"} << "Unbekannte Aufgabenart „0“";
    QTest::newRow("stray word after -bkg") << QStringList{"-bkg", "schnell"} << "Unerwartetes Argument „schnell“";
    QTest::newRow("whole tens in range 20") << QStringList{"--kind", "101", "--tens", "--max", "20"} << "--tens";
    QTest::newRow("kind without value") << QStringList{"--kind"} << "Zu --kind fehlt der Wert";
    QTest::newRow("range without kind") << QStringList{"--max", "20"} << "bitte auch --kind K angeben";
    QTest::newRow("tables of kind 101") << QStringList{"--kind", "101", "--tables", "2"} << "nicht bei --kind 101";
    QTest::newRow("table 12") << QStringList{"test", "--tables", "12"} << "Die Reihe „12“ gibt es nicht";
    QTest::newRow("practice without kind") << QStringList{"--practice"} << "bitte auch --kind K angeben";
    // Tables alone would imply kind 301, so the fault expected here is the clash, not a missing
    // kind.
    QTest::newRow("practice with tables")
        << QStringList{"--tables", "2", "--practice"} << "--practice und --tables gehen nicht zusammen";
    QTest::newRow("practice with a value")
        << QStringList{"--kind", "301", "--practice=1"} << "--practice hat keinen Wert";
    QTest::newRow("player without practice")
        << QStringList{"--kind", "301", "--player", "Kim"} << "--player gilt nur mit --practice";
    // "--player=" does carry a value, an empty one, and gets another message than the row below,
    // where no argument follows at all.
    QTest::newRow("player without a name")
        << QStringList{"--kind", "301", "--practice", "--player="} << "--player braucht einen Namen";
    QTest::newRow("player at the end without a value")
        << QStringList{"--kind", "301", "--practice", "--player"} << "Zu --player fehlt der Wert";
}

void TestCommandLine::faultsAreErrorsWithTheirMessage() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);

    const TGameCommandLine line = Read(arguments);
    QCOMPARE(line.Start, TGameStart::Error);
    QVERIFY(!line.Exercise);
    // Decoded from UTF-8, so that the German quotation marks and umlauts compare as characters.
    const QString text = QString::fromStdString(line.Text);
    QVERIFY2(text.contains(message), qPrintable(text));
    // Even a line end after the message would fail here, whereas the version text must have one.
    QVERIFY2(!text.contains('\n'), "one line");
}

void TestCommandLine::helpAndVersionWin_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<TGameStart>("start");

    QTest::newRow("help") << QStringList{"--help"} << TGameStart::Help;
    QTest::newRow("help after test") << QStringList{"test", "--help"} << TGameStart::Help;
    // Kind 999 alone gives TGameStart::Error, so this row shows that help wins even when it comes
    // after the fault.
    QTest::newRow("help beside a wrong kind") << QStringList{"--kind", "999", "--help"} << TGameStart::Help;
    QTest::newRow("version") << QStringList{"--version"} << TGameStart::Version;
    QTest::newRow("version after -bkg") << QStringList{"-bkg", "--version"} << TGameStart::Version;
}

void TestCommandLine::helpAndVersionWin() {
    QFETCH(QStringList, arguments);
    QFETCH(TGameStart, start);

    const TGameCommandLine line = Read(arguments);
    QCOMPARE(line.Start, start);
    const QString text = QString::fromStdString(line.Text);
    if (start == TGameStart::Help) {
        // Every option and every kind, in German.
        for (const char* part : {"Aufruf: tafolo", "test", "-bkg", "--kind K", "--max M", "--tens", "--no-carry",
                                 "--version", "301  kleines 1 x 1", "513  Addiere geschickt"}) {
            // The second argument names the missing part when the check fails.
            QVERIFY2(text.contains(QString::fromUtf8(part)), part);
        }
    } else {
        // Compared whole, line end included, so a new version number has to be changed here too.
        QCOMPARE(text, QString("Tafolo Version 1.0\n"));
    }
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
