// Where each fact of a player stands, from the moves on it: never asked, open (missed and not yet right three
// times in a row since), unsure and sure; open facts most recently missed first. Read from hand-made lines and
// from files the writer really wrote.

#include "record/Facts.h"
#include "record/RecordReader.h"
#include "record/RecordWriter.h"

#include <QTemporaryDir>
#include <QTest>

#include <string>
#include <vector>

Q_DECLARE_METATYPE(TFactState)
Q_DECLARE_METATYPE(std::string)
Q_DECLARE_METATYPE(std::vector<int>)

namespace {

// One move on a fact: "r" right, "p" right pass, "f" wrong, "x" wrong pass, "z" time-out.
TRecordLine Move(char what, const std::string& task = "7 x 8 = ", int32_t kind = 301, int second = 0) {
    TRecordLine line;
    line.Time = "2026-12-16T10:00:" + std::string(second < 10 ? "0" : "") + std::to_string(second) + "+01:00";
    line.Player = "Lena";
    line.Kind = kind;
    line.NumberRange = "100";
    line.Task = task;
    line.Solution = "56";
    switch (what) {
    case 'r':
        line.Result = TRecordResult::Richtig;
        line.Answer = "56";
        break;
    case 'p':
        line.Result = TRecordResult::Gepasst;
        break;
    case 'f':
        line.Result = TRecordResult::Falsch;
        line.Answer = "54";
        break;
    case 'x':
        line.Result = TRecordResult::FalschGepasst;
        break;
    default:
        line.Result = TRecordResult::Zeit;
        break;
    }
    return line;
}

std::vector<TRecordLine> Moves(const QString& moves) {
    std::vector<TRecordLine> lines;
    for (int i = 0; i < moves.size(); ++i) {
        lines.push_back(Move(moves[i].toLatin1(), "7 x 8 = ", 301, i));
    }
    return lines;
}

// A history of moves on one fact, each "<day><result><seconds>": "3r2.5" is a right answer on day 3 (days
// after 2026-12-01) in 2.5 seconds; results as for Move.
std::vector<TRecordLine> History(const QString& history, const std::string& task = "7 x 8 = ", int32_t kind = 301) {
    std::vector<TRecordLine> lines;
    int second = 0;
    for (const QString& token : history.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        int at = 0;
        while (token[at].isDigit()) {
            ++at;
        }
        TRecordLine line = Move(token[at].toLatin1(), task, kind);
        const int day = token.left(at).toInt();
        line.Time = RecordDayText(*RecordDay("2026-12-01") + day) + "T10:00:" + (second < 10 ? "0" : "") +
                    std::to_string(second) + "+01:00";
        second = (second + 1) % 60;
        line.Seconds = token.mid(at + 1).toDouble();
        lines.push_back(line);
    }
    return lines;
}

std::vector<TRecordLine> Repeated(int count, const QString& move, const std::string& task, int32_t kind = 301) {
    std::vector<TRecordLine> lines;
    for (int i = 0; i < count; ++i) {
        const std::vector<TRecordLine> one = History(move, task, kind);
        lines.insert(lines.end(), one.begin(), one.end());
    }
    return lines;
}

} // namespace

class FactsTest : public QObject {
    Q_OBJECT

private slots:
    void stateFollowsTheMovesOnTheFact_data() {
        QTest::addColumn<QString>("moves");
        QTest::addColumn<TFactState>("state");
        QTest::addColumn<int>("right");
        QTest::newRow("never asked") << "" << TFactState::Never << 0;
        QTest::newRow("right once") << "r" << TFactState::Unsure << 1;
        QTest::newRow("right twice") << "rr" << TFactState::Unsure << 2;
        QTest::newRow("right three times") << "rrr" << TFactState::Sure << 3;
        QTest::newRow("a right pass is right") << "rpr" << TFactState::Sure << 3;
        QTest::newRow("missed") << "f" << TFactState::Open << 0;
        QTest::newRow("missed, right twice since") << "frr" << TFactState::Open << 2;
        QTest::newRow("missed, right three times since: closed") << "frrr" << TFactState::Sure << 3;
        QTest::newRow("closed, then missed again: reopened") << "frrrf" << TFactState::Open << 3;
        QTest::newRow("sure, then the time ran out") << "rrrz" << TFactState::Open << 3;
        QTest::newRow("a wrong pass is a miss") << "rrx" << TFactState::Open << 2;
        QTest::newRow("right in a row counts since the last miss only") << "rrfrr" << TFactState::Open << 4;
    }
    void stateFollowsTheMovesOnTheFact() {
        QFETCH(QString, moves);
        QFETCH(TFactState, state);
        QFETCH(int, right);
        const std::vector<TFactSummary> facts = SummariseFacts(Moves(moves));
        if (moves.isEmpty()) {
            QVERIFY(facts.empty());
            QCOMPARE(TFactSummary{}.State(), state);
            return;
        }
        QCOMPARE(facts.size(), std::size_t(1));
        QCOMPARE(facts[0].State(), state);
        QCOMPARE(facts[0].Attempts, int(moves.size()));
        QCOMPARE(facts[0].Right, right);
        QCOMPARE(facts[0].Key, std::string("7 x 8"));
        QCOMPARE(OpenFacts(Moves(moves), 301).size(), std::size_t(state == TFactState::Open ? 1 : 0));
    }

    // Sure is not yet fluent: fluent needs the last answer and answers on two different days within the fluency
    // time (6 s here: fewer than ten moves on easy facts). A right answer is due again after 1, 3, 7, 14, then
    // 30 days, counted in days with a right answer since the last miss; a miss is due at once.
    void stateAndDueDayFollowSpeedAndDays_data() {
        QTest::addColumn<QString>("history");
        QTest::addColumn<TFactState>("state");
        QTest::addColumn<int>("due"); // days after 2026-12-01
        QTest::newRow("right once: unsure, due the next day") << "0r2" << TFactState::Unsure << 1;
        QTest::newRow("fast three times on one day: sure") << "0r2 0r2 0r2" << TFactState::Sure << 1;
        QTest::newRow("fast on two days: fluent") << "0r2 0r2 1r2" << TFactState::Fluent << 4;
        QTest::newRow("slow on two days: sure") << "0r9 0r9 1r9" << TFactState::Sure << 4;
        QTest::newRow("fast on two days, but slow the last time") << "0r2 0r2 1r7" << TFactState::Sure << 4;
        QTest::newRow("fast only on the last day") << "0r9 0r9 1r2" << TFactState::Sure << 4;
        QTest::newRow("just within the fluency time") << "0r6 0r6 1r6" << TFactState::Fluent << 4;
        QTest::newRow("a right pass counts") << "0p2 0r2 1r2" << TFactState::Fluent << 4;
        QTest::newRow("a miss after fluent: open, due at once") << "0r2 0r2 1r2 5f3" << TFactState::Open << 5;
        QTest::newRow("open, right since on the same day: still due") << "5f3 5r2 5r2" << TFactState::Open << 5;
        QTest::newRow("fast before the miss does not count") << "0r2 1r2 2f3 3r2 3r2 3r2" << TFactState::Sure << 4;
        QTest::newRow("after a miss, fast on two days again") << "2f3 3r2 3r2 4r2" << TFactState::Fluent << 7;
        QTest::newRow("three days: seven more") << "0r2 1r2 4r2" << TFactState::Fluent << 11;
        QTest::newRow("four days: fourteen more") << "0r2 1r2 4r2 11r2" << TFactState::Fluent << 25;
        QTest::newRow("five days: thirty more") << "0r2 1r2 4r2 11r2 25r2" << TFactState::Fluent << 55;
        QTest::newRow("six days: thirty again") << "0r2 1r2 4r2 11r2 25r2 55r2" << TFactState::Fluent << 85;
        QTest::newRow("the time ran out: open") << "0r2 1r2 4r2 9z30" << TFactState::Open << 9;
    }
    void stateAndDueDayFollowSpeedAndDays() {
        QFETCH(QString, history);
        QFETCH(TFactState, state);
        QFETCH(int, due);
        const std::vector<TFactSummary> facts = SummariseFacts(History(history));
        QCOMPARE(facts.size(), std::size_t(1));
        QCOMPARE(facts[0].FluencySeconds, DefaultFluencySeconds);
        QCOMPARE(facts[0].State(), state);
        const int32_t first = *RecordDay("2026-12-01");
        QCOMPARE(facts[0].DueDay(), std::optional<int32_t>(first + due));
        QVERIFY(facts[0].IsDue(first + due));
        QVERIFY(!facts[0].IsDue(first + due - 1));
        QVERIFY(!SummariseFacts(History("")).size());
        QCOMPARE(TFactSummary{}.DueDay(), std::optional<int32_t>());
    }

    // The fluency time is the child's own: 3 s over the median of the right answers on the kind's easy facts,
    // at most 8 s, and 6 s until ten of those exist. The same history is fluent for one child and only sure for a
    // quicker one.
    void fluencyTimeIsTheChildsOwn_data() {
        QTest::addColumn<int>("easyMoves");
        QTest::addColumn<QString>("easyMove");
        QTest::addColumn<std::string>("easyTask");
        QTest::addColumn<double>("fluency");
        QTest::addColumn<TFactState>("state"); // of 7 x 8 answered "0r5 0r5 1r5"
        QTest::newRow("nine easy moves: the default")
            << 9 << "0r1" << std::string("7 x 1 = ") << 6.0 << TFactState::Fluent;
        QTest::newRow("ten fast easy moves: 4 s") << 10 << "0r1" << std::string("7 x 1 = ") << 4.0 << TFactState::Sure;
        QTest::newRow("x 2 and x 10 are easy too")
            << 10 << "0r1.5" << std::string("10 x 4 = ") << 4.5 << TFactState::Sure;
        QTest::newRow("a gap of 2 is easy") << 10 << "0r1" << std::string("? x 2 = 14") << 4.0 << TFactState::Sure;
        QTest::newRow("a slow child: 3 s more than its own time")
            << 12 << "0r3.5" << std::string("2 x 6 = ") << 6.5 << TFactState::Fluent;
        QTest::newRow("very slow: at most 8 s") << 10 << "0r7" << std::string("1 x 6 = ") << 8.0 << TFactState::Fluent;
        QTest::newRow("misses on easy facts do not count")
            << 10 << "0z1" << std::string("7 x 1 = ") << 6.0 << TFactState::Fluent;
        QTest::newRow("right passes do not count")
            << 10 << "0p1" << std::string("7 x 1 = ") << 6.0 << TFactState::Fluent;
        QTest::newRow("hard facts do not count") << 10 << "0r1" << std::string("6 x 7 = ") << 6.0 << TFactState::Fluent;
    }
    void fluencyTimeIsTheChildsOwn() {
        QFETCH(int, easyMoves);
        QFETCH(QString, easyMove);
        QFETCH(std::string, easyTask);
        QFETCH(double, fluency);
        QFETCH(TFactState, state);
        std::vector<TRecordLine> lines = Repeated(easyMoves, easyMove, easyTask);
        const std::vector<TRecordLine> fact = History(QStringLiteral("0r5 0r5 1r5"));
        lines.insert(lines.end(), fact.begin(), fact.end());
        QCOMPARE(FluencyTimes(lines).For(301), fluency);
        // Another kind keeps its own time.
        QCOMPARE(FluencyTimes(lines).For(302), DefaultFluencySeconds);
        for (const TFactSummary& summary : SummariseFacts(lines)) {
            if (summary.Key == "7 x 8") {
                QCOMPARE(summary.FluencySeconds, fluency);
                QCOMPARE(summary.State(), state);
            }
        }
    }

    // Kinds of one operation take their easiest facts by rule; a kind of more operations takes its fastest
    // quarter of right answers instead.
    void easyFactsPerKind_data() {
        QTest::addColumn<std::string>("key");
        QTest::addColumn<bool>("easy");
        for (const char* key :
             {"7 x 1", "2 x 9", "10 x 7", "7 x ? = 14", "? x 10 = 30", "14 : 2", "70 : 7", "? : 7 = 10", "12 + 1",
              "10 + 35", "0 + 8", "12 + ? = 14", "15 - 10", "15 - 15", "? - 2 = 9", "400 - 1"}) {
            QTest::newRow(key) << std::string(key) << true;
        }
        for (const char* key : {"7 x 8", "3 x ? = 12", "56 : 8", "? : 8 = 7", "12 + 5", "15 - 7", "17 - ? = 9",
                                "3 + 4 x 2", "(3 + 4) x 2", "7 x", "x 8", "a x 2", "7 : ? = 0", ""}) {
            QTest::newRow(key[0] ? key : "empty") << std::string(key) << false;
        }
    }
    void easyFactsPerKind() {
        QFETCH(std::string, key);
        QFETCH(bool, easy);
        QCOMPARE(IsEasyFact(key), easy);
    }
    void aKindOfMoreOperationsTakesItsFastestQuarter() {
        std::vector<TRecordLine> lines = Repeated(10, QStringLiteral("0r1"), "3 + 4 x 2 = ", 504);
        const std::vector<TRecordLine> slow = Repeated(29, QStringLiteral("0r9"), "5 + 2 x 3 = ", 504);
        lines.insert(lines.end(), slow.begin(), slow.end());
        QCOMPARE(FluencyTimes(lines).EasyMoves(504), 9); // a quarter of 39
        QCOMPARE(FluencyTimes(lines).For(504), DefaultFluencySeconds);
        lines.push_back(History(QStringLiteral("0r9"), "5 + 2 x 3 = ", 504).front());
        QCOMPARE(FluencyTimes(lines).For(504), 4.0);
    }

    // A times table is fluent when its ten facts x 1 to x 10 are fluent as plain tasks of kind 301, in either order.
    void fluentTablesNeedAllTenFacts_data() {
        QTest::addColumn<QStringList>("fluent");
        QTest::addColumn<QStringList>("sure");
        QTest::addColumn<std::vector<int>>("tables");
        QStringList seven;
        QStringList mixed;
        for (int b = 1; b <= 10; ++b) {
            seven << QStringLiteral("7 x %1 = ").arg(b);
            mixed << (b % 2 ? QStringLiteral("7 x %1 = ").arg(b) : QStringLiteral("%1 x 7 = ").arg(b));
        }
        QTest::newRow("the 7's table") << seven << QStringList{} << std::vector<int>{7};
        QTest::newRow("in either order") << mixed << QStringList{} << std::vector<int>{7};
        QTest::newRow("one fact missing") << seven.mid(1) << QStringList{} << std::vector<int>{};
        QTest::newRow("one fact only sure") << seven.mid(1) << QStringList{seven[0]} << std::vector<int>{};
        QStringList gap = seven.mid(1);
        gap << QStringLiteral("7 x  ??  = 7");
        QTest::newRow("a gap task does not count") << gap << QStringList{} << std::vector<int>{};
        QStringList ones;
        for (int a = 1; a <= 10; ++a) {
            ones << QStringLiteral("%1 x 1 = ").arg(a);
        }
        // 1 x 1 ... 10 x 1 make the 1's table, and each of them is one fact of another table.
        QTest::newRow("the 1's table") << ones << QStringList{} << std::vector<int>{1};
    }
    void fluentTablesNeedAllTenFacts() {
        QFETCH(QStringList, fluent);
        QFETCH(QStringList, sure);
        QFETCH(std::vector<int>, tables);
        std::vector<TRecordLine> lines;
        for (const QString& task : fluent) {
            const std::vector<TRecordLine> moves = History(QStringLiteral("0r2 0r2 1r2"), task.toStdString());
            lines.insert(lines.end(), moves.begin(), moves.end());
        }
        for (const QString& task : sure) {
            const std::vector<TRecordLine> moves = History(QStringLiteral("0r2 0r2 0r2"), task.toStdString());
            lines.insert(lines.end(), moves.begin(), moves.end());
        }
        QCOMPARE(FluentTables(SummariseFacts(lines)), tables);
        // The same facts in another kind make no certificate.
        for (TRecordLine& line : lines) {
            line.Kind = 311;
        }
        QVERIFY(FluentTables(SummariseFacts(lines)).empty());
    }

    // "7 x 8" and "8 x 7" are two facts, a gap task is one of its own, blanks make no difference, and each kind
    // keeps its own facts; the open ones come most recently missed first.
    void openFactsAreKeyedPerKindAndNewestMissFirst() {
        const std::vector<TRecordLine> lines{
            Move('f', "7 x 8 = ", 301, 1),      Move('f', "8 x 7 = ", 301, 2), Move('r', "7  x 8 =", 301, 3),
            Move('f', "7 x  ??  = 56", 302, 4), Move('f', "6 x 6 = ", 301, 5), Move('r', "6 x 6 = ", 301, 6),
            Move('r', "6 x 6 = ", 301, 7),      Move('r', "6 x 6 = ", 301, 8), Move('f', "7 x 8 = ", 303, 9),
        };
        const std::vector<TFactSummary> open = OpenFacts(lines, 301);
        QCOMPARE(open.size(), std::size_t(2));
        QCOMPARE(open[0].Key, std::string("8 x 7"));
        QCOMPARE(open[1].Key, std::string("7 x 8"));
        QCOMPARE(open[1].Attempts, 2);
        QCOMPARE(open[1].LastMissAnswer, std::string("54"));
        QCOMPARE(OpenFacts(lines, 302).size(), std::size_t(1));
        QCOMPARE(OpenFacts(lines, 302)[0].Key, std::string("7 x ? = 56"));
        QCOMPARE(OpenFacts(lines, 303).size(), std::size_t(1));
        QCOMPARE(SummariseFacts(lines).size(), std::size_t(5));
    }

    // The same facts from what the writer wrote: two runs of the program, read back as one player.
    void factsOfFilesTheWriterWrote() {
        QTemporaryDir dir;
        TRecordPlace place;
        place.Folder = dir.path().toStdString();
        int second = 0;
        for (const QString& run : {QStringLiteral("ff"), QStringLiteral("rrr")}) {
            TRecordWriter writer(place, "pc12", run.size(), [] { return std::time_t(1797426309); });
            for (const QChar move : run) {
                QCOMPARE(writer.Write(Move(move.toLatin1(), "4 x 9 = ", 301, ++second)), std::string());
            }
            writer.Write(Move('f', "3 x 3 = ", 301, ++second));
        }
        const std::vector<TPlayerRecord> players = ReadRecordRoot(place.Folder);
        QCOMPARE(players.size(), std::size_t(1));
        const std::vector<TFactSummary> facts = SummariseFacts(players[0].Lines);
        QCOMPARE(facts.size(), std::size_t(2));
        const std::vector<TFactSummary> open = OpenFacts(players[0].Lines, 301);
        QCOMPARE(open.size(), std::size_t(1));
        QCOMPARE(open[0].Key, std::string("3 x 3"));
        for (const TFactSummary& fact : facts) {
            if (fact.Key == "4 x 9") {
                QCOMPARE(fact.State(), TFactState::Sure);
                QCOMPARE(fact.Attempts, 5);
            }
        }
    }
};

QTEST_GUILESS_MAIN(FactsTest)
#include "FactsTest.moc"
