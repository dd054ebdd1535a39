// tafolo-tasks prints tasks or whole game boards exactly as the game makes them, repeats its output for a
// seed, and refuses bad arguments with one German line on stderr and exit code 2.

#include "tasks/MakeTask.h"
#include "tests/support/RunProgram.h"
#include "tools/MyTools.h"

#include <QRegularExpression>
#include <QtTest>

namespace {

TRun Run(const QStringList& arguments) {
    return RunProgram(TAFOLO_TASKS_BIN, arguments);
}

// Drops only the empty piece after the last line break: "a\nb\n" gives two lines and empty output
// none. Blank lines elsewhere stay in the list, so the tests see them.
QStringList Lines(const QString& out) {
    QStringList lines = out.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) {
        lines.removeLast();
    }
    return lines;
}

} // namespace

// Slots ending in "_data" supply the rows for the test of the same name; Qt Test pairs them by
// name.
class TestCli : public QObject {
    Q_OBJECT

private slots:
    void badArgumentsGetOneGermanLineAndExitCode2_data();
    void badArgumentsGetOneGermanLineAndExitCode2();
    void helpPrintsUsage_data();
    void helpPrintsUsage();
    void countPrintsTaskTabAnswer();
    void largeDivisorsShowDigitGroups();
    void settingsReachTheGenerator_data();
    void settingsReachTheGenerator();
    void sameSeedGivesSameOutput_data();
    void sameSeedGivesSameOutput();
    void boardsAreFilledAsANewGameDoes();
};

void TestCli::badArgumentsGetOneGermanLineAndExitCode2_data() {
    QTest::addColumn<QStringList>("arguments");
    // A part of the expected error line, so the rest of its wording may change without touching
    // the row.
    QTest::addColumn<QString>("message");

    QTest::newRow("unknown kind") << QStringList{"--kind", "999", "--count", "1"} << "Unbekannte Aufgabenart „999“";
    QTest::newRow("kind not a number") << QStringList{"--kind", "plus", "--count", "1"}
                                       << "Unbekannte Aufgabenart „plus“";
    // A usual number parser would read "+101" as 101, but a kind must be given in digits alone.
    QTest::newRow("kind with sign") << QStringList{"--kind", "+101", "--count", "1"} << "Unbekannte Aufgabenart";
    QTest::newRow("range 50") << QStringList{"--max", "50", "--count", "1"} << "muss 10, 20, 100 oder 1000 sein";
    QTest::newRow("tens with range 20") << QStringList{"--tens", "--max", "20", "--count", "1"}
                                        << "Ganze Zehner (--tens) gibt es nur im Zahlenraum 100";
    // Here --tens comes last, so the conflict must be found whatever the order of the two options.
    QTest::newRow("tens with range 1000 after it")
        << QStringList{"--max", "1000", "--count", "1", "--tens"} << "nicht mit --max 1000";
    QTest::newRow("count 0") << QStringList{"--count", "0"} << "--count braucht eine positive ganze Zahl";
    QTest::newRow("count negative") << QStringList{"--count", "-3"} << "--count braucht eine positive ganze Zahl";
    QTest::newRow("count text") << QStringList{"--count", "zehn"} << "nicht „zehn“";
    // This number does not fit into 64 bits and must be refused, not cut down to some other count.
    QTest::newRow("count too large") << QStringList{"--count", "99999999999999999999"}
                                     << "--count braucht eine positive ganze Zahl";
    QTest::newRow("boards 0") << QStringList{"--boards", "0"} << "--boards braucht eine positive ganze Zahl";
    QTest::newRow("count without value") << QStringList{"--count"} << "Zu --count fehlt der Wert";
    QTest::newRow("neither count nor boards") << QStringList{"--kind", "101"} << "Bitte --count N";
    QTest::newRow("no arguments") << QStringList{} << "Bitte --count N";
    QTest::newRow("count and boards") << QStringList{"--count", "1", "--boards", "1"} << "gehen nicht zusammen";
    QTest::newRow("unknown option") << QStringList{"--count", "1", "--fast"} << "Unbekannte Option „--fast“";
    QTest::newRow("stray argument") << QStringList{"--count", "1", "5"} << "Unerwartetes Argument „5“";
    QTest::newRow("bad seed") << QStringList{"--seed", "x1", "--count", "1"} << "Der Startwert (--seed)";
    QTest::newRow("flag with a value") << QStringList{"--no-carry=ja", "--count", "1"} << "--no-carry hat keinen Wert";
}

void TestCli::badArgumentsGetOneGermanLineAndExitCode2() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    const TRun run = Run(arguments);
    QCOMPARE(run.exitCode, 2);
    QVERIFY(run.out.isEmpty());
    const QStringList lines = Lines(run.err);
    // Exactly one line: a usage text or a second message after the error would fail here.
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines[0].startsWith("tafolo-tasks: "), qPrintable(lines[0]));
    QVERIFY2(lines[0].contains(message), qPrintable(lines[0]));
}

void TestCli::helpPrintsUsage_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("--help") << QStringList{"--help"};
    QTest::newRow("-h after other options") << QStringList{"--kind", "301", "-h"};
    // Help wins even over an option that would otherwise end with exit code 2.
    QTest::newRow("--help beside a bad option") << QStringList{"--nonsense", "--help"};
}

void TestCli::helpPrintsUsage() {
    QFETCH(QStringList, arguments);
    const TRun run = Run(arguments);
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.err.isEmpty());
    QVERIFY(run.out.startsWith("Aufruf: tafolo-tasks"));
    // The kinds come from the program's own list, so a new kind that the help does not show fails
    // this test.
    for (const TTaskKind& entry : TaskKinds()) {
        const int kind = entry.Code;
        // The two spaces on each side keep the code from being found inside a longer number.
        QVERIFY2(run.out.contains(QString("  %1  ").arg(kind)), qPrintable(QString::number(kind)));
    }
}

void TestCli::countPrintsTaskTabAnswer() {
    const TRun run = Run({"--kind", "102", "--count", "300", "--seed", "5"});
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.err.isEmpty());
    const QStringList lines = Lines(run.out);
    QCOMPARE(lines.size(), 300);
    static const QRegularExpression gapTask(R"(^([0-9]+ \+  \?\?  = [0-9]+| \?\?  \+ [0-9]+ = [0-9]+)\t[0-9]+$)");
    int gapFirst = 0;
    for (const QString& line : lines) {
        QVERIFY2(gapTask.match(line).hasMatch(), qPrintable(line));
        // Only the shape with the gap in front begins with a space, so this counts those lines.
        gapFirst += line.startsWith(' ');
    }
    // Both shapes must occur among the 300 tasks; a generator stuck on one of them would match the
    // pattern on every line.
    QVERIFY(gapFirst > 0 && gapFirst < 300);
}

void TestCli::largeDivisorsShowDigitGroups() {
    const TRun run = Run({"--kind", "412", "--count", "5", "--seed", "1"});
    QCOMPARE(run.exitCode, 0);
    const QStringList lines = Lines(run.out);
    QCOMPARE(lines.size(), 5);
    // The groups may hold spaces in dividend and divisor but not in the answer, which is printed
    // as plain digits.
    static const QRegularExpression division(R"(^([0-9 ]+) : ([0-9 ]+) = \t([0-9]+)$)");
    for (const QString& line : lines) {
        const auto m = division.match(line);
        QVERIFY2(m.hasMatch(), qPrintable(line));
        const int dividend = QString(m.captured(1)).remove(' ').toInt();
        const int divisor = QString(m.captured(2)).remove(' ').toInt();
        // Removing the spaces and grouping the number again must give the same text, so a space in
        // the wrong place or a missing one is noticed.
        QCOMPARE(m.captured(1), QString::fromStdString(SpacedNumber(dividend)));
        QCOMPARE(m.captured(2), QString::fromStdString(SpacedNumber(divisor)));
        // Multiplying back also proves that the division has no remainder, which an integer
        // division here would hide.
        QCOMPARE(m.captured(3).toInt() * divisor, dividend);
    }
}

void TestCli::settingsReachTheGenerator_data() {
    QTest::addColumn<QStringList>("arguments");
    // top is the largest sum allowed, step a divisor of both numbers, and carry tells whether the
    // last digits may add up to more than ten.
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("step");
    QTest::addColumn<bool>("carry");
    QTest::newRow("defaults") << QStringList{} << 100 << 1 << true;
    QTest::newRow("range 10") << QStringList{"--max", "10"} << 10 << 1 << true;
    QTest::newRow("range 1000 without carry") << QStringList{"--max", "1000", "--no-carry"} << 1000 << 1 << false;
    // With --tens the range of 100 counts in tens, so the sums reach 100 x 10 = 1000 in steps of
    // 10.
    QTest::newRow("whole tens") << QStringList{"--tens"} << 1000 << 10 << true;
    QTest::newRow("whole tens, range 100 named") << QStringList{"--max", "100", "--tens"} << 1000 << 10 << true;
    QTest::newRow("whole tens without carry") << QStringList{"--no-carry", "--tens"} << 1000 << 10 << false;
}

void TestCli::settingsReachTheGenerator() {
    QFETCH(QStringList, arguments);
    QFETCH(int, top);
    QFETCH(int, step);
    QFETCH(bool, carry);
    const TRun run = Run(arguments + QStringList{"--count", "500", "--seed", "3"});
    QCOMPARE(run.exitCode, 0);
    // No row names a kind, so this pattern also pins down that the default kind is plain addition.
    static const QRegularExpression addition(R"(^([0-9]+) \+ ([0-9]+) = \t([0-9]+)$)");
    int largest = 0;
    for (const QString& line : Lines(run.out)) {
        const auto m = addition.match(line);
        QVERIFY2(m.hasMatch(), qPrintable(line));
        const int a = m.captured(1).toInt();
        const int b = m.captured(2).toInt();
        QCOMPARE(m.captured(3).toInt(), a + b);
        QVERIFY2(a + b <= top && a % step == 0 && b % step == 0, qPrintable(line));
        // Looks at the last digit counted in steps. With step 10, 270 + 150 gives 7 + 5 = 12 and
        // is a carry; 270 + 130 gives 7 + 3 = 10, which is still allowed.
        QVERIFY2(carry || a / step % 10 + b / step % 10 <= 10, qPrintable(line));
        largest = std::max(largest, a + b);
    }
    // The upper bound alone would also hold for a range that is too small: with top 1000, sums
    // that stop at 100 fail here. Output without any line fails as well, since largest stays 0.
    QVERIFY(largest > top / 2);
}

void TestCli::sameSeedGivesSameOutput_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("count") << QStringList{"--kind", "502", "--count", "100"};
    QTest::newRow("boards") << QStringList{"--kind", "505", "--boards", "2"};
}

void TestCli::sameSeedGivesSameOutput() {
    QFETCH(QStringList, arguments);
    // The largest unsigned 64-bit number, compared with 0 below, so the seeds at both ends of the
    // range must be accepted.
    const TRun first = Run(arguments + QStringList{"--seed", "18446744073709551615"});
    const TRun again = Run(arguments + QStringList{"--seed", "18446744073709551615"});
    const TRun other = Run(arguments + QStringList{"--seed", "0"});
    QCOMPARE(first.exitCode, 0);
    // Two empty outputs would be equal and prove nothing.
    QVERIFY(!first.out.isEmpty());
    QCOMPARE(again.out, first.out);
    QVERIFY(other.out != first.out);
    // Without a seed the clock decides.
    QVERIFY(Run(arguments).out != Run(arguments).out);
}

// The same seed in this process, filling as a new game does, must give the very same lines.
void TestCli::boardsAreFilledAsANewGameDoes() {
    const TRun run = Run({"--kind", "303", "--boards", "3", "--seed", "42"});
    QCOMPARE(run.exitCode, 0);
    const QStringList lines = Lines(run.out);
    // Three games with two boards of 25 cells each make 150 lines.
    QCOMPARE(lines.size(), 150);

    // One generator serves all three games without a new seed, so each task depends on all the
    // calls before it.
    TRandom random(42);
    TExercise exercise;
    exercise.TaskKind = 303;
    QStringList expected;
    for (int game = 1; game <= 3; ++game) {
        // Each game starts with fresh boards, while the generator above goes on.
        TBingoBoard boards[2];
        for (auto& board : boards) {
            for (auto& column : board.Cells) {
                for (auto& cell : column) {
                    // Each answer starts as "#", which no number can equal. MakeTask is given the
                    // whole board, including the cells that are not filled yet, so they need the
                    // same content as in a new game.
                    cell.AnswerText.assign(1, '#');
                }
            }
        }
        // The order of the loops is part of the result: cell by cell along a row, and for each
        // cell first one board, then the other. Filling one board completely before the next would
        // hand the random numbers to other cells.
        for (int row = 1; row <= 5; ++row) {
            for (int column = 1; column <= 5; ++column) {
                for (int b = 0; b < 2; ++b) {
                    // A reference into the board: what MakeTask writes here is on the board when
                    // the next cell is made.
                    auto& cell = boards[b](column, row);
                    MakeTask(exercise, random, boards[b], cell.AnswerText, cell.TaskText);
                    // The fields are game, board, column, row, task and answer, all counted from 1
                    // where they are numbers of a place.
                    expected << QString("%1\t%2\t%3\t%4\t%5\t%6")
                                    .arg(game)
                                    .arg(b + 1)
                                    .arg(column)
                                    .arg(row)
                                    .arg(QString::fromStdString(cell.TaskText),
                                         QString::fromStdString(cell.AnswerText));
                }
            }
        }
    }
    // Compares the lists line by line, so the order of the output counts as well as its content.
    QCOMPARE(lines, expected);
}

// Runs on a QCoreApplication, since these tests only start a program and compare text.
QTEST_GUILESS_MAIN(TestCli)
#include "tst_Cli.moc"
