// Over many tasks drawn with fixed seeds, every kind keeps to its number ranges and text forms, reaches
// the rare cases at its edges, and its random choices come out with the intended frequencies.
// Tolerances are five standard deviations, so they hold for practically any seed.

#include "TaskDraws.h"
#include "TaskTexts.h"
#include "tasks/MakeTask.h"
#include "tools/MyTools.h"

#include <QtTest>

#include <map>
#include <set>

namespace {

// Make and every test function draw from this one object. init() sets its range and seed anew
// before each data row, so a test that needs another range has to call Apply itself.
TTaskDraws Draws;

struct TTask {
    QString text;
    int answer = 0;
};

// Draws one task of the given kind from the shared generator, so each call moves the random
// sequence on and the order of calls decides which tasks appear. It returns a value, which rules
// out QVERIFY and QCOMPARE, as these leave the function with a bare return; a bad answer therefore
// stops the whole program through qFatal.
TTask Make(int kind) {
    // Built once, on the first call, and only read afterwards. Each cell holds the single
    // character "#", which no decimal answer can equal.
    static const TBingoBoard empty = [] {
        TBingoBoard board;
        for (auto& column : board.Cells) {
            for (auto& cell : column) {
                cell.AnswerText.assign(1, '#');
            }
        }
        return board;
    }();
    std::string answer;
    std::string task;
    MakeTask(Draws.Kind(kind), Draws.Random, empty, answer, task);
    bool ok = false;
    // Converting the number back to text is what finds a leading zero: "007" reads as 7, which
    // prints as "7" and differs from the answer.
    const int value = QString::fromStdString(answer).toInt(&ok);
    // The answer is plain decimal: no sign, no grouping, no leading zero.
    if (!ok || QString::number(value) != QString::fromStdString(answer)) {
        qFatal("answer text \"%s\" is not plain decimal", answer.c_str());
    }
    return {QString::fromStdString(task), value};
}

// The hidden or computed operands of a simple task, completed from its answer.
struct TOperands {
    // The three numbers always stand for a op b = r, whichever of them the task text hides.
    int a;
    int b;
    int r;
};

// A plain task shows both operands, so r is computed here and the answer isn't used; a wrong
// answer then shows only where the caller compares it with r. In a gap task the answer takes the
// place of the hidden operand and r is the printed result: "_ x 4 = 12" with answer 3 becomes {3,
// 4, 12}.
TOperands Complete(const TSimpleTask& task, int answer) {
    auto apply = [&](int a, int b) {
        switch (task.op.toLatin1()) {
        case '+':
            return a + b;
        case '-':
            return a - b;
        case 'x':
            return a * b;
        default:
            // An inexact quotient or a zero divisor gives a marker instead of a rounded number.
            // For 7 : 2 Consistent then compares 7 with -999999 * 2 and rejects the task.
            return b != 0 && a % b == 0 ? a / b : -999999;
        }
    };
    switch (task.form) {
    case TSimpleTask::Plain:
        return {task.a, task.b, apply(task.a, task.b)};
    case TSimpleTask::GapSecond:
        return {task.a, answer, task.result};
    default:
        return {answer, task.b, task.result};
    }
}

// Division is checked by multiplying back, since integer division would hide a remainder: 7 / 2 is
// 3, but 3 * 2 isn't 7.
bool Consistent(const TSimpleTask& task, const TOperands& o) {
    switch (task.op.toLatin1()) {
    case '+':
        return o.a + o.b == o.r;
    case '-':
        return o.a - o.b == o.r;
    case 'x':
        return o.a * o.b == o.r;
    default:
        return o.b != 0 && o.a == o.r * o.b;
    }
}

// A share observed over n draws lies within five standard deviations of the expected probability.
bool Near(double share, double expected, int n) {
    // The standard deviation of a share is sqrt(p(1 - p) / n). For p = 0.5 and n = 20000 it is
    // about 0.0035, so shares from about 0.482 to 0.518 pass. An expected share of exactly 0 or 1
    // would leave no tolerance, and the strict comparison would then reject even a perfect match.
    return std::abs(share - expected) < 5 * std::sqrt(expected * (1 - expected) / n);
}

// The try kind that made a task, read from its text (for the mixed kinds).
int KindOfText(const QString& text) {
    const auto task = ParseSimple(text, true);
    // 0 is in none of the lists of allowed kinds, so the caller reports an unreadable text as a
    // wrong kind.
    if (!task) {
        return 0;
    }
    // The operator gives the hundreds and the gap the last digit: a plain ":" task is 401, an "x"
    // task with a gap 302. Kinds such as 311 can't be told from 301 this way, so the function
    // suits only mixtures of the eight kinds it can return.
    const int hundreds = task->op == '+' ? 100 : task->op == '-' ? 200 : task->op == 'x' ? 300 : 400;
    return hundreds + (task->form == TSimpleTask::Plain ? 1 : 2);
}

} // namespace

// Qt Test runs a slot once for each row its _data partner adds, with init() before each row. The
// functions collect what many draws produce and then compare the sets or shares with what the row
// expects.
class TestTaskRanges : public QObject {
    Q_OBJECT

private slots:
    void init() {
        // The arguments are the maximum, the step and whether carrying is allowed, here the
        // numbers up to 100 in steps of 1 with carrying.
        Draws.Apply(100, 1, true);
        // The row name is hashed into the seed, so rows get different tasks while a row repeats
        // its own. Renaming a row changes its tasks. A function without data rows has no tag and
        // uses the fixed number.
        Draws.Random.Seed(QTest::currentDataTag() ? qHash(QByteArray(QTest::currentDataTag())) : 4711);
    }

    void additionAndSubtractionKeepRangeAndCarry_data();
    void additionAndSubtractionKeepRangeAndCarry();
    void multiplicationKeepsFactorRanges_data();
    void multiplicationKeepsFactorRanges();
    void thinningMakesSmallFactorsRarer();
    void divisionIsExactWithinRanges_data();
    void divisionIsExactWithinRanges();
    void gapSitsAtEitherOperandHalfTheTime_data();
    void gapSitsAtEitherOperandHalfTheTime();
    void termsEvaluateToTheirAnswer_data();
    void termsEvaluateToTheirAnswer();
    void cleverAddingPairsUpToHundreds_data();
    void cleverAddingPairsUpToHundreds();
    void mixedKindsPickEachKindEvenly_data();
    void mixedKindsPickEachKindEvenly();
};

void TestTaskRanges::additionAndSubtractionKeepRangeAndCarry_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("step");
    QTest::addColumn<bool>("carry");
    // Each kind gets eight rows with step 1 and two with whole tens, 40 rows in all.
    for (const int kind : {101, 102, 201, 202}) {
        for (const int max : {10, 20, 100, 1000}) {
            for (const bool carry : {true, false}) {
                QTest::addRow("%d up to %d%s", kind, max, carry ? "" : " without carry") << kind << max << 1 << carry;
            }
        }
        // The maximum counts steps, not units: 100 steps of 10 let the numbers reach 1000.
        QTest::addRow("%d whole tens", kind) << kind << 100 << 10 << true;
        QTest::addRow("%d whole tens without carry", kind) << kind << 100 << 10 << false;
    }
}

void TestTaskRanges::additionAndSubtractionKeepRangeAndCarry() {
    QFETCH(int, kind);
    QFETCH(int, max);
    QFETCH(int, step);
    QFETCH(bool, carry);
    Draws.Apply(max, step, carry);
    // The kind number carries the meaning here: below 200 is addition, and a last digit of 2 after
    // the hundreds means a gap.
    const bool addition = kind < 200;
    const bool gap = kind % 100 == 2;
    const int top = max * step;
    std::set<int> results;
    for (int i = 0; i < 5000; ++i) {
        const TTask t = Make(kind);
        const auto task = ParseSimple(t.text);
        VERIFY_TASK(task, qPrintable(t.text));
        QCOMPARE(task->op, QChar(addition ? '+' : '-'));
        QCOMPARE(task->form != TSimpleTask::Plain, gap);
        const TOperands o = Complete(*task, t.answer);
        VERIFY_TASK(Consistent(*task, o), qPrintable(t.text));
        if (!gap) {
            QCOMPARE(t.answer, o.r);
        }
        VERIFY_TASK(o.a % step == 0 && o.b % step == 0, qPrintable(t.text));
        // The last digit is taken in units of the step, so 470 with step 10 gives 7. That lets one
        // rule for carrying serve both ones and whole tens.
        const int da = o.a / step % 10;
        const int db = o.b / step % 10;
        if (addition) {
            VERIFY_TASK(o.a >= 0 && o.b >= 0 && o.r <= top, qPrintable(t.text));
            // Filling up to exactly ten doesn't count as a carry: 13 + 7 has digits 3 and 7 and
            // passes, 13 + 8 doesn't.
            VERIFY_TASK(carry || da + db <= 10, qPrintable(t.text));
        } else {
            // The number taken away is at least one step, so a task never subtracts 0, but both
            // numbers may be equal and the difference 0.
            VERIFY_TASK(o.b >= step && o.a >= o.b && o.a <= top, qPrintable(t.text));
            VERIFY_TASK(carry || da >= db, qPrintable(t.text));
        }
        results.insert(o.r);
    }
    // The whole range is used: small ranges completely, large ones up to near their top.
    // Without borrowing, the largest difference is one step short: 10 - 1 borrows.
    const int largest = addition ? top : carry ? top - step : top - 2 * step;
    // Counting is enough here, because the checks in the loop already confine the results to 0 up
    // to largest. Subtraction up to 20 without borrowing ends at 18, which makes 19 results with
    // the 0.
    if (max <= 20) {
        QCOMPARE(int(results.size()), largest + 1);
    } else {
        // For large ranges it is enough that results reach the lowest and the highest tenth: with
        // 1000 as the largest, one result of at most 100 and one of at least 900.
        VERIFY_TASK(*results.begin() <= largest / 10 && *results.rbegin() >= largest * 9 / 10,
                    qPrintable(QString("%1 to %2").arg(*results.begin()).arg(*results.rbegin())));
    }
}

void TestTaskRanges::multiplicationKeepsFactorRanges_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("smallFrom"); // the smaller factor's range ...
    QTest::addColumn<int>("smallTo");
    QTest::addColumn<int>("largeFrom"); // ... and the larger one's
    QTest::addColumn<int>("largeTo");
    QTest::addColumn<int>("maxProduct");
    QTest::addColumn<QList<int>>("answers"); // all possible answers, when few; else empty

    QList<int> tens;
    for (int f = 1; f <= 11; ++f) {
        tens << f;
    }
    QTest::newRow("301") << 301 << 0 << 10 << 0 << 10 << 100 << QList<int>{};
    // The factor 11 comes from the product bound: 11 x 9 = 99 still fits below 100. A gap can hide
    // any factor, so 1 to 11 are all possible answers.
    QTest::newRow("302") << 302 << 1 << 10 << 1 << 11 << 100 << tens;
    QTest::newRow("311") << 311 << 0 << 10 << 10 << 20 << 200 << QList<int>{};
    // The gap may hide the small factor, 2 to 8, or the large one, 12 to 20, so 9, 10 and 11 are
    // never answers. The bound of 100 is met by 5 x 20, while 9 x 12 = 108 would exceed it.
    QTest::newRow("312") << 312 << 2 << 8 << 12 << 20 << 100
                         << QList<int>{2, 3, 4, 5, 6, 7, 8, 12, 13, 14, 15, 16, 17, 18, 19, 20};
    QTest::newRow("321") << 321 << 1 << 10 << 10 << 100 << 1000 << QList<int>{};
    // A factor up to 999 is drawn, but the product bound leaves at most 2 x 500.
    QTest::newRow("322") << 322 << 2 << 10 << 2 << 500 << 1001 << QList<int>{};
}

void TestTaskRanges::multiplicationKeepsFactorRanges() {
    QFETCH(int, kind);
    QFETCH(int, smallFrom);
    QFETCH(int, smallTo);
    QFETCH(int, largeFrom);
    QFETCH(int, largeTo);
    QFETCH(int, maxProduct);
    QFETCH(QList<int>, answers);
    const bool gap = kind == 302 || kind == 312;
    std::set<int> smalls;
    std::set<int> larges;
    std::set<int> products;
    std::set<int> seenAnswers;
    std::set<std::pair<int, int>> pairs;
    for (int i = 0; i < 25000; ++i) {
        const TTask t = Make(kind);
        const auto task = ParseSimple(t.text);
        VERIFY_TASK(task && task->op == 'x', qPrintable(t.text));
        QCOMPARE(task->form != TSimpleTask::Plain, gap);
        const TOperands o = Complete(*task, t.answer);
        VERIFY_TASK(Consistent(*task, o), qPrintable(t.text));
        // Either factor may stand first, so the ranges are checked by size and not by position.
        const int small = std::min(o.a, o.b);
        const int large = std::max(o.a, o.b);
        VERIFY_TASK(small >= smallFrom && small <= smallTo && large >= largeFrom && large <= largeTo,
                    qPrintable(t.text));
        // A gap task must not have the result 0: "_ x 0 = 0" would be solved by every number.
        VERIFY_TASK(o.r <= maxProduct && (!gap || o.r >= 1), qPrintable(t.text));
        if (kind == 311 || kind == 312) {
            VERIFY_TASK(large >= largeFrom && small <= 10, qPrintable(t.text));
        }
        smalls.insert(small);
        larges.insert(large);
        products.insert(o.r);
        seenAnswers.insert(t.answer);
        // The pairs keep the order in which the factors are written, unlike the sets of small and
        // large factors.
        pairs.insert({o.a, o.b});
    }
    // Staying inside the range isn't enough, its ends must also be reached. The sets are sorted,
    // so begin() is the smallest value and rbegin() the largest. Rare ends such as 7 x 143 are why
    // so many tasks are drawn.
    QCOMPARE(*smalls.begin(), smallFrom);
    QCOMPARE(*smalls.rbegin(), smallTo);
    QCOMPARE(*larges.rbegin(), largeTo);
    QCOMPARE(*products.rbegin(), maxProduct);
    if (!answers.isEmpty()) {
        QCOMPARE(seenAnswers, std::set<int>(answers.begin(), answers.end()));
    }
    if (kind == 302) {
        // 11 may be paired with 9, giving 99, but not with 10, as 110 is above the bound.
        QVERIFY(pairs.contains({11, 9}));
        QVERIFY(!pairs.contains({11, 10}));
    }
    if (kind == 322) {
        QVERIFY(products.contains(1000));
        QVERIFY(pairs.contains({7, 143}) || pairs.contains({143, 7}));
    }
}

// A first draw of 0 or 1 is mostly drawn again, so these factors come up about a third as often.
void TestTaskRanges::thinningMakesSmallFactorsRarer() {
    std::map<int, int> firstFactor;
    const int draws = 60000;
    for (int i = 0; i < draws; ++i) {
        const auto task = ParseSimple(Make(301).text);
        // Only the first factor is counted.
        ++firstFactor[task->a];
    }
    // 0 and 1: (1/11)(0.2 + 2 x 0.8 / 11) = 0.0314 each; 2 to 10: (1/11)(1 + 1.6 / 11) = 0.1041 each.
    for (const auto& [factor, count] : firstFactor) {
        // In the shares above, 0.2 is the chance to keep a first draw of 0 or 1 and 0.8 the chance
        // to draw again. The second draw adds 2/11 x 0.8 x 1/11 to every number alike. With 60000
        // draws the tolerance is about 0.0036 for the rare factors and 0.0062 for the others.
        VERIFY_TASK(Near(double(count) / draws, factor < 2 ? 0.0314 : 0.1041, draws),
                    qPrintable(QString("%1: %2").arg(factor).arg(double(count) / draws)));
    }
}

void TestTaskRanges::divisionIsExactWithinRanges_data() {
    QTest::addColumn<int>("kind");
    QTest::newRow("401") << 401;
    QTest::newRow("402") << 402;
    QTest::newRow("411") << 411;
    QTest::newRow("412") << 412;
}

void TestTaskRanges::divisionIsExactWithinRanges() {
    QFETCH(int, kind);
    std::set<int> quotients;
    std::set<int> divisors;
    std::set<int> dividends;
    for (int i = 0; i < 20000; ++i) {
        const TTask t = Make(kind);
        // Only the plain division kinds write their numbers in groups of three.
        const auto task = ParseSimple(t.text, kind != 402);
        VERIFY_TASK(task && task->op == ':', qPrintable(t.text));
        QCOMPARE(task->form != TSimpleTask::Plain, kind == 402);
        const TOperands o = Complete(*task, t.answer);
        // This is the check for exactness: with a remainder, Complete has put its marker into r
        // and the comparison fails.
        VERIFY_TASK(Consistent(*task, o), qPrintable(t.text));
        if (task->form == TSimpleTask::Plain) {
            QCOMPARE(t.answer, o.r);
        }
        quotients.insert(o.r);
        divisors.insert(o.b);
        dividends.insert(o.a);
    }
    // The end value is included, so range(0, 100, 10) has eleven numbers.
    auto range = [](int from, int to, int by = 1) {
        std::set<int> values;
        for (int v = from; v <= to; v += by) {
            values.insert(v);
        }
        return values;
    };
    auto join = [](std::set<int> a, const std::set<int>& b) {
        a.insert(b.begin(), b.end());
        return a;
    };
    // Comparing whole sets demands both that no value is missing and that none lies outside.
    switch (kind) {
    case 401:
        QCOMPARE(quotients, range(0, 10));
        QCOMPARE(divisors, range(1, 10));
        break;
    // The quotient 11 belongs to dividends such as 99 : 9, as dividends go up to 100.
    case 402:
        QCOMPARE(quotients, range(1, 11));
        QCOMPARE(divisors, range(1, 10));
        QCOMPARE(*dividends.begin(), 1);
        QCOMPARE(*dividends.rbegin(), 100);
        break;
    // The ends follow from the factors: 10 x 2 = 20 and 99 x 9 = 891.
    case 411:
        QCOMPARE(quotients, range(10, 99));
        QCOMPARE(divisors, range(2, 9));
        QCOMPARE(*dividends.begin(), 20);
        QCOMPARE(*dividends.rbegin(), 891);
        break;
    // Quotients and divisors are whole tens up to 100 or whole hundreds up to 1000; only divisors
    // leave out 0. The largest dividend is 1000 x 1000.
    case 412:
        QCOMPARE(quotients, join(range(0, 100, 10), range(0, 1000, 100)));
        QCOMPARE(divisors, join(range(10, 100, 10), range(100, 1000, 100)));
        QCOMPARE(*dividends.rbegin(), 1000000);
        break;
    }
}

void TestTaskRanges::gapSitsAtEitherOperandHalfTheTime_data() {
    QTest::addColumn<int>("kind");
    for (const int kind : {102, 202, 302, 312, 402}) {
        QTest::addRow("%d", kind) << kind;
    }
}

void TestTaskRanges::gapSitsAtEitherOperandHalfTheTime() {
    QFETCH(int, kind);
    const int draws = 20000;
    int first = 0;
    for (int i = 0; i < draws; ++i) {
        const TTask t = Make(kind);
        const auto task = ParseSimple(t.text);
        VERIFY_TASK(task && task->form != TSimpleTask::Plain, qPrintable(t.text));
        // The answer is the hidden number, never the result.
        const TOperands o = Complete(*task, t.answer);
        QVERIFY(Consistent(*task, o));
        // The comparison adds 1 or 0, so first counts the tasks whose first operand is hidden.
        first += task->form == TSimpleTask::GapFirst;
    }
    VERIFY_TASK(Near(double(first) / draws, 0.5, draws), qPrintable(QString::number(double(first) / draws)));
}

void TestTaskRanges::termsEvaluateToTheirAnswer_data() {
    QTest::addColumn<bool>("brackets");
    QTest::newRow("504") << false;
    QTest::newRow("505") << true;
}

void TestTaskRanges::termsEvaluateToTheirAnswer() {
    QFETCH(bool, brackets);
    const int draws = 20000;
    int threeOperators = 0;
    int threeWithBracket = 0;
    int twoPairsAbove99 = 0;
    for (int i = 0; i < draws; ++i) {
        const TTask t = Make(brackets ? 505 : 504);
        const auto term = ParseTerm(t.text);
        VERIFY_TASK(term, qPrintable(t.text));
        VERIFY_TASK(term->value == t.answer, qPrintable(t.text + " gives " + QString::number(t.answer)));
        VERIFY_TASK(!t.text.contains('='), qPrintable(t.text));
        VERIFY_TASK(term->operators == 2 || term->operators == 3, qPrintable(t.text));
        QVERIFY(t.answer >= 0 && t.answer <= 180);
        const QStringList& p = term->pieces;
        // Numbers and operators alternate in the pieces, which puts the operators at 1, 3 and 5.
        // The count of operators is tested first because a term with two of them has no piece 5.
        const bool twoPairs = term->operators == 3 && (p[1] == "x" || p[1] == ":") && (p[5] == "x" || p[5] == ":");
        // Only a sum of two products or quotients may pass 99, as in 9 x 8 + 7 x 6 = 114. A
        // difference of two such pairs falls under the ordinary limit.
        if (twoPairs && p[3] == "+") {
            twoPairsAbove99 += t.answer > 99;
        } else {
            VERIFY_TASK(t.answer <= 99, qPrintable(t.text));
        }
        if (!brackets) {
            QCOMPARE(term->brackets, 0);
        } else if (term->operators == 2) {
            // Exactly one bracket, on a number of the multiplicative pair.
            QCOMPARE(term->brackets, 1);
            // The operators next to the bracket must include "x" or ":", so a bracket that only
            // stands beside plus or minus is rejected.
            const QString& around = term->bracketNeighbours[0];
            VERIFY_TASK(around.contains('x') || around.contains(':'), qPrintable(t.text));
        } else {
            VERIFY_TASK(term->brackets <= 1, qPrintable(t.text));
            threeWithBracket += term->brackets;
        }
        for (const QString& bracket : term->bracketTexts) {
            // "(a + b)" with 1 <= a <= b, or "(a - b)" with b from 1 to 20.
            const QStringList words = QString(bracket).remove('(').remove(')').split(' ');
            // Without its brackets "(3 + 5)" splits into "3", "+" and "5", so the numbers are
            // words 0 and 2.
            const int a = words[0].toInt();
            const int b = words[2].toInt();
            if (words[1] == "+") {
                VERIFY_TASK(a >= 1 && a <= b, qPrintable(bracket));
            } else {
                VERIFY_TASK(b >= 1 && b <= 20, qPrintable(bracket));
            }
        }
        threeOperators += term->operators == 3;
    }
    VERIFY_TASK(Near(double(threeOperators) / draws, 0.5, draws), qPrintable(QString::number(threeOperators)));
    // Makes sure that the exception for sums above 99 really occurs in the draws.
    QVERIFY(twoPairsAbove99 > 0);
    if (brackets) {
        // The share refers to the terms with three operators only, about 10000 of them, so the
        // tolerance is computed from that number and not from all draws.
        const double share = double(threeWithBracket) / threeOperators;
        VERIFY_TASK(Near(share, 0.75, threeOperators), qPrintable(QString::number(share)));
    }
}

void TestTaskRanges::cleverAddingPairsUpToHundreds_data() {
    QTest::addColumn<int>("kind");
    QTest::newRow("511") << 511;
    QTest::newRow("512") << 512;
    QTest::newRow("513") << 513;
}

void TestTaskRanges::cleverAddingPairsUpToHundreds() {
    QFETCH(int, kind);
    // The level, 0 to 2, is the number of summands allowed to be above 99.
    const int level = kind - 511;
    // Three or four summands without leading zeros, followed by " = ". The group repeats two or
    // three times after the first number.
    static const QRegularExpression form(R"(^[1-9][0-9]*( \+ [1-9][0-9]*){2,3} = $)");
    const int draws = 20000;
    int four = 0;
    std::set<int> answers;
    for (int i = 0; i < draws; ++i) {
        const TTask t = Make(kind);
        VERIFY_TASK(form.match(t.text).hasMatch(), qPrintable(t.text));
        QList<int> s;
        // The closing " = " has to go before splitting, or the last word wouldn't read as a
        // number.
        for (const QString& word : t.text.chopped(3).split(" + ")) {
            s << word.toInt();
        }
        int sum = 0;
        int withHundreds = 0;
        for (const int v : s) {
            sum += v;
            withHundreds += v > 99;
        }
        QCOMPARE(t.answer, sum);
        VERIFY_TASK(withHundreds <= level, qPrintable(t.text));
        // Two summands make a whole hundred; with four, the other two make exactly 100.
        bool paired = false;
        for (int x = 0; x < s.size(); ++x) {
            for (int y = x + 1; y < s.size(); ++y) {
                if ((s[x] + s[y]) % 100 == 0) {
                    QList<int> rest = s;
                    // The later position is removed first; removing x first would shift the number
                    // at y.
                    rest.removeAt(y);
                    rest.removeAt(x);
                    // With three summands one is left over and may be anything. With four, the
                    // other two must make a whole hundred as well, as in 30 + 70 + 15 + 85.
                    paired = paired || rest.size() == 1 || (rest[0] + rest[1]) % 100 == 0;
                }
            }
        }
        VERIFY_TASK(paired, qPrintable(t.text));
        four += s.size() == 4;
        answers.insert(t.answer);
        if (level == 0) {
            // At level 0 all summands are at most 99, so a pair can only make 100. Four summands
            // then give 200, and three give 100 plus a number from 1 to 99.
            VERIFY_TASK(s.size() == 4 ? t.answer == 200 : t.answer >= 101 && t.answer <= 199, qPrintable(t.text));
        }
    }
    VERIFY_TASK(Near(double(four) / draws, 0.65, draws), qPrintable(QString::number(four)));
    // The largest sums are 200, 1000 and 1800 for the three levels.
    QCOMPARE(*answers.rbegin(), 200 + 800 * level);
}

void TestTaskRanges::mixedKindsPickEachKindEvenly_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QList<int>>("kinds");
    QTest::newRow("103") << 103 << QList<int>{101, 102};
    QTest::newRow("203") << 203 << QList<int>{201, 202};
    QTest::newRow("303") << 303 << QList<int>{301, 302};
    QTest::newRow("403") << 403 << QList<int>{401, 402};
    QTest::newRow("501") << 501 << QList<int>{101, 201, 301, 401};
    QTest::newRow("502") << 502 << QList<int>{101, 102, 201, 202, 301, 302, 401, 402};
}

void TestTaskRanges::mixedKindsPickEachKindEvenly() {
    QFETCH(int, kind);
    QFETCH(QList<int>, kinds);
    const int draws = 20000;
    std::map<int, int> counts;
    for (int i = 0; i < draws; ++i) {
        const TTask t = Make(kind);
        const int tryKind = KindOfText(t.text);
        VERIFY_TASK(kinds.contains(tryKind), qPrintable(t.text));
        ++counts[tryKind];
    }
    for (const int k : kinds) {
        // The loop runs over the expected kinds, so one that never came up gets a count of 0 and
        // fails. With eight kinds the expected share is 0.125, give or take about 0.012.
        VERIFY_TASK(Near(double(counts[k]) / draws, 1.0 / kinds.size(), draws),
                    qPrintable(QString("%1: %2").arg(k).arg(counts[k])));
    }
}

QTEST_GUILESS_MAIN(TestTaskRanges)
#include "tst_TaskRanges.moc"
