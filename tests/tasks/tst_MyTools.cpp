// The text helpers build numbers and blanks exactly; the random draws stay in range, are uniform and
// repeat for a seed.

#include "ScriptedDraws.h"
#include "tools/MyTools.h"

#include <QtTest>

#include <climits>
#include <vector>

namespace {

// Pearson's statistic of observed counts against equal expectation.
double ChiSquare(const std::vector<int>& counts, int total) {
    // The counts must not be empty. For 400 draws over two values 200 each are expected; counts of
    // 210 and 190 then give 100 / 200 + 100 / 200 = 1.
    const double expected = double(total) / double(counts.size());
    double sum = 0;
    for (const int count : counts) {
        sum += (count - expected) * (count - expected) / expected;
    }
    return sum;
}

} // namespace

// The tests share one generator, which is seeded anew before each of them, so no result depends on
// which tests ran earlier. Statistical limits are therefore met or missed in the same way on each
// run.
class TestMyTools : public QObject {
    Q_OBJECT

private:
    TRandom Random;

private slots:
    // QtTest calls init before each test function and again before each of its data rows.
    void init() { Random.Seed(20240501); }

    void spacedNumberGroupsFromTheRight_data();
    void spacedNumberGroupsFromTheRight();
    void asciiUpperChangesOnlyAToZ_data();
    void asciiUpperChangesOnlyAToZ();
    void blanksGivesCountBlanks_data();
    void blanksGivesCountBlanks();
    void randomBelowStaysInRangeAndIsUniform_data();
    void randomBelowStaysInRangeAndIsUniform();
    void randomBelowOfZeroAndOneIsZero();
    void randomFractionIsUniformBelowOne();
    void randomSwapExchangesHalfTheTime();
    void randomSwapKeepsOrderAtExactlyOneHalf();
    void sameSeedGivesSameDraws();
    void clockSeedsDiffer();
};

void TestMyTools::spacedNumberGroupsFromTheRight_data() {
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("0") << 0 << "0";
    QTest::newRow("7") << 7 << "7";
    QTest::newRow("123") << 123 << "123";
    QTest::newRow("1000") << 1000 << "1 000";
    QTest::newRow("1234") << 1234 << "1 234";
    QTest::newRow("12345") << 12345 << "12 345";
    QTest::newRow("123456") << 123456 << "123 456";
    QTest::newRow("1234567") << 1234567 << "1 234 567";
    QTest::newRow("1000000") << 1000000 << "1 000 000";
    QTest::newRow("largest") << INT_MAX << "2 147 483 647";
    // The minus sign is grouped like a digit.
    QTest::newRow("-12") << -12 << "-12";
    // The text -123 has four characters, so the group of three from the right leaves the sign
    // alone in front, with a blank behind it.
    QTest::newRow("-123") << -123 << "- 123";
    QTest::newRow("-1234") << -1234 << "-1 234";
    // The smallest int has no positive counterpart in the same type, so a helper that negates
    // first would overflow here.
    QTest::newRow("smallest") << INT_MIN << "-2 147 483 648";
}

void TestMyTools::spacedNumberGroupsFromTheRight() {
    QFETCH(int, value);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(SpacedNumber(value)), text);
}

void TestMyTools::asciiUpperChangesOnlyAToZ_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("upper");
    QTest::newRow("mixed word") << QByteArray("jA") << QByteArray("JA");
    QTest::newRow("ends of the range") << QByteArray("az") << QByteArray("AZ");
    // These four characters stand directly before and after the two letter ranges in ASCII, where
    // a comparison that is off by one would show.
    QTest::newRow("neighbours of a and z") << QByteArray("`{@[") << QByteArray("`{@[");
    QTest::newRow("digits and blanks") << QByteArray("a 1-b") << QByteArray("A 1-B");
    // The two bytes are one umlaut in UTF-8 and must pass unchanged, while the plain u behind them
    // is raised.
    QTest::newRow("umlauts stay") << QByteArray("\xc3\xa4u") << QByteArray("\xc3\xa4U");
    QTest::newRow("empty") << QByteArray() << QByteArray();
}

void TestMyTools::asciiUpperChangesOnlyAToZ() {
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, upper);
    QCOMPARE(QByteArray::fromStdString(AsciiUpper(text.toStdString())), upper);
}

void TestMyTools::blanksGivesCountBlanks_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << "";
    QTest::newRow("-3") << -3 << "";
    // A negative count gives an empty text; were it converted to an unsigned length, it would ask
    // for a huge string.
    QTest::newRow("smallest") << INT_MIN << "";
    QTest::newRow("1") << 1 << " ";
    QTest::newRow("4") << 4 << "    ";
}

void TestMyTools::blanksGivesCountBlanks() {
    QFETCH(int, count);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(Blanks(count)), text);
}

void TestMyTools::randomBelowStaysInRangeAndIsUniform_data() {
    QTest::addColumn<int>("n");
    QTest::addColumn<double>("critical"); // chi-square at p = 0.001 for n - 1 degrees of freedom
    QTest::newRow("2") << 2 << 10.83;
    QTest::newRow("11") << 11 << 29.59;
    QTest::newRow("89") << 89 << 135.0;
    QTest::newRow("998") << 998 << 1141.0;
}

void TestMyTools::randomBelowStaysInRangeAndIsUniform() {
    QFETCH(int, n);
    QFETCH(double, critical);
    // Each value is expected 200 times whatever n is, which is plenty for the chi-square limits to
    // apply.
    const int draws = 200 * n;
    std::vector<int> counts(n);
    for (int i = 0; i < draws; ++i) {
        const int value = Random.Below(n);
        // The range is tested before the value serves as an index into counts.
        QVERIFY(value >= 0 && value < n);
        ++counts[value];
    }
    QVERIFY2(ChiSquare(counts, draws) < critical, qPrintable(QString::number(ChiSquare(counts, draws))));
}

void TestMyTools::randomBelowOfZeroAndOneIsZero() {
    for (int i = 0; i < 100; ++i) {
        // MakeTask relies on this: for a minuend of 1 it draws the subtrahend below 0.
        QCOMPARE(Random.Below(0), 0);
        QCOMPARE(Random.Below(1), 0);
    }
    // The whole 32-bit range is reachable and stays in range.
    int64_t sum = 0;
    // The mean of 20000 uniform draws scatters by about 0.289 / 141 = 0.002, so the tolerance of
    // 0.015 is some seven standard deviations. Their sum needs 64 bits.
    const int draws = 20000;
    for (int i = 0; i < draws; ++i) {
        const int value = Random.Below(INT_MAX);
        QVERIFY(value >= 0 && value < INT_MAX);
        sum += value;
    }
    const double mean = double(sum) / draws / INT_MAX;
    QVERIFY2(qAbs(mean - 0.5) < 0.015, qPrintable(QString::number(mean)));
}

void TestMyTools::randomFractionIsUniformBelowOne() {
    const int draws = 100000;
    // Twenty equal bins leave 19 degrees of freedom, for which 43.82 is the limit at p = 0.001. A
    // value of 0.99 falls into bin 19, the last.
    std::vector<int> counts(20);
    for (int i = 0; i < draws; ++i) {
        const double value = Random.Fraction();
        QVERIFY(value >= 0.0 && value < 1.0);
        ++counts[int(value * 20)];
    }
    QVERIFY2(ChiSquare(counts, draws) < 43.82, qPrintable(QString::number(ChiSquare(counts, draws))));
}

void TestMyTools::randomSwapExchangesHalfTheTime() {
    const int draws = 40000;
    int swapped = 0;
    for (int i = 0; i < draws; ++i) {
        int32_t a = 1;
        int32_t b = 2;
        Random.Swap(a, b);
        QVERIFY((a == 1 && b == 2) || (a == 2 && b == 1));
        // The comparison counts as 1 when the two were exchanged and as 0 otherwise.
        swapped += a == 2;
    }
    // Five standard deviations of a fair coin over 40000 throws: 0.0125.
    QVERIFY2(qAbs(double(swapped) / draws - 0.5) < 0.0125, qPrintable(QString::number(swapped)));
}

void TestMyTools::randomSwapKeepsOrderAtExactlyOneHalf() {
    // The first fraction sits on the limit and must keep the order, the second lies just above it
    // and must exchange.
    TScriptedDraws draws("F=0.5 F=0.5000001");
    int32_t a = 1;
    int32_t b = 2;
    draws.Source.Swap(a, b);
    QCOMPARE(a, 1);
    QCOMPARE(b, 2);
    draws.Source.Swap(a, b);
    QCOMPARE(a, 2);
    QCOMPARE(b, 1);
    QVERIFY(draws.Finished());
}

// A source's draws depend on its seed alone: draws from another source in between change nothing.
void TestMyTools::sameSeedGivesSameDraws() {
    // Whole numbers and fractions alternate, so the comparison also covers how the two kinds of
    // draw follow each other from one seed. A null other means that nothing is drawn in between.
    auto sequence = [](TRandom& random, TRandom* other) {
        std::vector<double> values;
        for (int i = 0; i < 50; ++i) {
            values.push_back(random.Below(1000));
            values.push_back(random.Fraction());
            if (other != nullptr) {
                other->Below(1000);
            }
        }
        return values;
    };
    TRandom random(7);
    const auto first = sequence(random, nullptr);
    // The other source has the same seed and draws between the calls. If both shared one state,
    // the second sequence would skip values and differ from the first.
    TRandom other(7);
    random.Seed(7);
    QVERIFY(sequence(random, &other) == first);
    random.Seed(8);
    QVERIFY(sequence(random, nullptr) != first);
}

// Two games prepared in the same instant must not get the same boards.
void TestMyTools::clockSeedsDiffer() {
    TRandom one;
    TRandom two;
    one.SeedFromClock();
    two.SeedFromClock();
    // Two draws of 31 bits are joined into one number of 62 bits, so that equal values by mere
    // chance are practically ruled out.
    const int64_t first = int64_t(one.Below(INT_MAX)) << 31 | one.Below(INT_MAX);
    const int64_t second = int64_t(two.Below(INT_MAX)) << 31 | two.Below(INT_MAX);
    QVERIFY(first != second);
}

QTEST_GUILESS_MAIN(TestMyTools)
#include "tst_MyTools.moc"
