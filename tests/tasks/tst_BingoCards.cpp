// Bingo cards for a class: the count is bounded, a kind that keeps drawing the same card ends with a message
// instead of looping, and the winners' check marks every cell of a called answer and finds the earliest line.

#include "tasks/BingoCards.h"
#include "tools/MyTools.h"

#include <QtTest>

namespace {

// Every draw the same: a small-table gap task then always asks for 1 x 1, so every card is all ones.
class TSameDraws : public TRandomScript {
public:
    TSameDraws() { Source.SetScript(this); }
    TRandom Source;
    TSameDraws(const TSameDraws&) = delete;
    TSameDraws& operator=(const TSameDraws&) = delete;
    int32_t Below(int32_t) override { return 0; }
    double Fraction() override { return 0.9; }
};

// Cell (c, r) shows "c.r" unless an override "cr=answer" says otherwise.
TBingoBoard Board(const QStringList& overrides = {}) {
    TBingoBoard board;
    for (int c = 1; c <= 5; ++c) {
        for (int r = 1; r <= 5; ++r) {
            board(c, r).AnswerText = QString("%1.%2").arg(c).arg(r).toStdString();
        }
    }
    for (const QString& item : overrides) {
        const auto parts = item.split('=');
        board(parts[0].left(1).toInt(), parts[0].right(1).toInt()).AnswerText = parts[1].toStdString();
    }
    return board;
}

std::vector<TBingoCall> Calls(const QStringList& answers) {
    std::vector<TBingoCall> calls;
    for (const QString& answer : answers) {
        calls.push_back({"?", answer.toStdString()});
    }
    return calls;
}

} // namespace

class TestBingoCards : public QObject {
    Q_OBJECT

    static TExercise Kind(int32_t kind) {
        TExercise exercise;
        exercise.TaskKind = kind;
        return exercise;
    }
    TRandom Random;

private slots:
    void init() { Random.Seed(12); }

    void countOutsideOneTo200IsRefused_data() {
        QTest::addColumn<int>("count");
        QTest::newRow("0") << 0;
        QTest::newRow("-1") << -1;
        QTest::newRow("201") << 201;
    }
    void countOutsideOneTo200IsRefused() {
        QFETCH(int, count);
        QVERIFY_THROWS_EXCEPTION(TBingoCardsError, MakeBingoCards(Kind(301), Random, count));
    }

    void aKindThatRepeatsItsCardEndsWithAMessage() {
        TSameDraws same;
        const TBingoCardSet one = MakeBingoCards(Kind(302), same.Source, 1);
        QCOMPARE(one.Calls.size(), std::size_t(1));
        QCOMPARE(one.BingoAfter, std::vector<int32_t>{1});
        try {
            MakeBingoCards(Kind(302), same.Source, 2);
            QFAIL("two equal cards were accepted");
        } catch (const TBingoCardsError& error) {
            QVERIFY2(QString::fromUtf8(error.what()).contains("nicht 2 verschiedene Karten"), error.what());
        }
    }

    void firstBingoCallIsTheCallThatCompletesTheEarliestLine_data() {
        QTest::addColumn<QStringList>("overrides");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<int>("expected");
        QTest::newRow("column 3 at the sixth call")
            << QStringList{} << QStringList{"3.1", "1.1", "3.2", "3.3", "3.4", "3.5", "2.2"} << 6;
        QTest::newRow("row 2 in any order")
            << QStringList{} << QStringList{"5.2", "4.2", "9", "1.2", "3.2", "2.2"} << 6;
        QTest::newRow("rising diagonal") << QStringList{} << QStringList{"1.5", "2.4", "3.3", "4.2", "5.1"} << 5;
        QTest::newRow("an answer twice on the card marks both cells")
            << QStringList{"11=7", "22=7"} << QStringList{"4.4", "7", "5.5", "3.3"} << 4;
        QTest::newRow("four in a line is no bingo") << QStringList{} << QStringList{"1.1", "2.2", "3.3", "4.4"} << 0;
    }
    void firstBingoCallIsTheCallThatCompletesTheEarliestLine() {
        QFETCH(QStringList, overrides);
        QFETCH(QStringList, calls);
        QFETCH(int, expected);
        QCOMPARE(FirstBingoCall(Board(overrides), Calls(calls)), expected);
    }
};

QTEST_GUILESS_MAIN(TestBingoCards)
#include "tst_BingoCards.moc"
