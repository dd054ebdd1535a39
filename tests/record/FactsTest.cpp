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
