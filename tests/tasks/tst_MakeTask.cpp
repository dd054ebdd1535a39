// MakeTask draws its numbers in the order and under the conditions the game's rules give, builds the texts
// exactly, and compares answers with a board's as texts. Which kinds keep a board's answers unique is seen
// where boards are filled (tst_BoardFill).

#include "ScriptedDraws.h"
#include "tasks/MakeTask.h"
#include "tools/MyTools.h"

#include <QtTest>

#include <stdexcept>

namespace {

// The settings a test row may change. The defaults mean numbers up to 100, single steps and
// carrying allowed, so a row names settings only where its case depends on them.
struct TSettings {
    int32_t max = 100;
    int32_t step = 1;
    bool carry = true;
};

// Only these four fields are set; all others keep what TExercise gives them. With the settings
// left out, Exercise(101) asks for a range of 100, step 1 and carrying allowed.
TExercise Exercise(int32_t kind, const TSettings& settings = {}) {
    TExercise exercise;
    exercise.TaskKind = kind;
    exercise.MaxNumber = settings.max;
    exercise.NumberStep = settings.step;
    exercise.CarryAllowed = settings.carry;
    return exercise;
}

// A board whose first cells, row by row, hold the given answers; the rest hold "#" like a board being filled.
TBingoBoard BoardWith(const QStringList& answers) {
    TBingoBoard board;
    for (auto& column : board.Cells) {
        for (auto& cell : column) {
            // assign(1, '#'), not = "#": g++ 12 warns falsely (-Wrestrict) about the latter when optimising.
            cell.AnswerText.assign(1, '#');
        }
    }
    for (int i = 0; i < answers.size(); ++i) {
        // The call operator counts column and row from 1, so i = 7 lands in column 3 of row 2 and
        // i = 24 in the last cell (5, 5). A list must not hold more than 25 answers.
        board(i % 5 + 1, i / 5 + 1).AnswerText = answers[i].toStdString();
    }
    return board;
}

} // namespace

// QtTest runs a slot once for each row of the slot with the same name and the ending _data. Exact
// texts are tested with scripted draws, where each number is known beforehand; the tests that go
// through all listed kinds use a seeded TRandom and check only what must hold for whatever comes
// out.
class TestMakeTask : public QObject {
    Q_OBJECT

private slots:

    void drawsInOrderAndBuildsTexts_data();
    void drawsInOrderAndBuildsTexts();
    void carryOkLooksAtOneDigit_data();
    void carryOkLooksAtOneDigit();
    void answerIsNewComparesTexts_data();
    void answerIsNewComparesTexts();
    void passingTheBoardBeingFilledIsSafe();
    void onlyListedKindsMakeTasks();
    void factKeyIsTheTaskWithoutItsDress_data();
    void factKeyIsTheTaskWithoutItsDress();
    void everyKindsTasksKeyToPlainFacts();
};

// In a script, B100=7 stands for a draw below 100 that gives 7, and F=0.5 for a fraction of 0.5.
// Bounds often follow from earlier draws, as in B40=30 after b became 60, so a row fixes the
// arithmetic between the draws too. A change in the order or number of draws in MakeTask breaks
// rows here even when the tasks still look right.
void TestMakeTask::drawsInOrderAndBuildsTexts_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("step");
    QTest::addColumn<bool>("carry");
    QTest::addColumn<QStringList>("board");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("task");
    QTest::addColumn<QString>("answer");

    // Settings and board come last because few rows need them; a row that gives only a board
    // passes {} for the settings first.
    auto row = [&](const char* name, int kind, const QString& script, const QString& task, const QString& answer,
                   TSettings s = {}, const QStringList& board = {}) {
        QTest::newRow(name) << kind << s.max << s.step << s.carry << board << script << task << answer;
    };

    // Addition: a small a is replaced first; only when it was not, a small b.
    row("101 plain", 101, "B100=7 B100=5", "7 + 5 = ", "12");
    // a = 0 is small and 0.1 lies below 0.5, so a is drawn again below 100 - b = 99. That ends the
    // matter: b = 1 is small as well, yet no further fraction is drawn for it.
    row("101 small a replaced, b not tested", 101, "B100=0 B100=1 F=0.1 B99=20", "20 + 1 = ", "21");
    // A fraction of exactly 0.5 keeps a = 1, and only then b = 0 gets its own fraction. The new b
    // is drawn below 100 - 1 = 99, so the sum stays within the range.
    row("101 small a kept at 0.5, then small b replaced", 101, "B100=1 B100=0 F=0.5 F=0.2 B99=45", "1 + 45 = ", "46");
    row("101 a replaced within what b leaves", 101, "B100=1 B100=60 F=0.4 B40=30", "30 + 60 = ", "90");
    row("101 sum above the range drawn again", 101, "B10=9 B10=5 B10=3 B10=4", "3 + 4 = ", "7", {10, 1, true});
    row("101 sum of exactly the range accepted", 101, "B10=6 B10=4", "6 + 4 = ", "10", {10, 1, true});
    // Numbers are drawn in steps and multiplied by 10 afterwards, so the bound stays 100 while the
    // tasks reach 1000.
    row("101 whole tens", 101, "B100=37 B100=45", "370 + 450 = ", "820", {100, 10, true});
    // 370 + 450 fails because its tens digits make 7 + 5 = 12; 350 + 50 passes because 5 + 5 = 10
    // does not count as a carry.
    row("101 whole tens without carry", 101, "B100=37 B100=45 B100=35 B100=5", "350 + 50 = ", "400", {100, 10, false});
    row("101 without carry: 16 + 5 rejected, 15 + 5 kept", 101, "B100=16 B100=5 B100=15 B100=5", "15 + 5 = ", "20",
        {100, 1, false});
    row("102 gap at the second operand", 102, "B100=7 B100=5 F=0.5", "7 +  ??  = 12", "5");
    row("102 gap at the first operand", 102, "B100=7 B100=5 F=0.49", " ??  + 5 = 12", "7");
    // 9 + 5 = 14 exceeds 10, but the attempt is rejected only after its gap draw of 0.7. Were the
    // sum tested before that draw, everything after it would shift by one.
    row("102 rejected attempt draws its gap too", 102, "B10=9 B10=5 F=0.7 B10=3 B10=4 F=0.1", " ??  + 4 = 7", "3",
        {10, 1, true});

    // Subtraction: above 20 a small minuend is drawn anew, then a small subtrahend below the minuend of then.
    row("201 plain", 201, "B100=11 B12=4", "12 - 5 = ", "7");
    // The minuend is draw + 1 = 5 and the subtrahend a draw below 5, plus 1. Both are small, but a
    // range of 20 asks for no fractions.
    row("201 up to 20 draws no extra", 201, "B20=4 B5=1", "5 - 2 = ", "3", {20, 1, true});
    // The first attempt is 5 - 2. 0.89 is below 0.9, so a becomes 49 + 1 = 50; 0.79 is below 0.8,
    // so b becomes 19 + 1 = 20, drawn below the new a - 1 = 49.
    row("201 small a and b drawn anew", 201, "B100=4 B5=1 F=0.89 B100=49 F=0.79 B49=19", "50 - 20 = ", "30");
    row("201 a kept at 0.9, b kept at 0.8", 201, "B100=8 B9=2 F=0.9 F=0.8", "9 - 3 = ", "6");
    // With a = 1 the new subtrahend is drawn below a - 1 = 0. Such a draw must give 0, which makes
    // b = 1 and the answer 0.
    row("201 b from a of 1", 201, "B100=0 B1=0 F=0.95 F=0.1 B0=0", "1 - 1 = ", "0");
    // a = 5 is replaced by 3 while b stays 5, since 5 is not small enough to be drawn anew. 3 - 5
    // would be negative, so the whole attempt starts over.
    row("201 new a below b rejected", 201, "B100=4 B5=4 F=0.5 B100=2 B100=19 B20=14", "20 - 15 = ", "5");
    row("201 without borrow: 20 - 5 rejected", 201, "B100=19 B20=4 B100=14 B15=4", "15 - 5 = ", "10", {100, 1, false});
    row("201 whole tens", 201, "B100=99 B100=0 F=0.8", "1000 - 10 = ", "990", {100, 10, true});
    // 1000 - 10 needs a borrow at the tens digit, 0 against 1; 1000 - 100 does not, since both
    // tens digits are 0.
    row("201 whole tens without borrow", 201, "B100=99 B100=0 F=0.8 B100=99 B100=9", "1000 - 100 = ", "900",
        {100, 10, false});
    row("202 gap at the subtrahend", 202, "B100=11 B12=4 F=0.5", "12 -  ??  = 7", "5");
    row("202 gap at the minuend", 202, "B100=11 B12=4 F=0.2", " ??  - 5 = 7", "12");

    // Multiplication: a is thinned before b, each with its own draw.
    row("301 plain", 301, "B11=7 B11=8", "7 x 8 = ", "56");
    // Both factors are drawn before either is thinned. 0.8 keeps a = 1, while 0.79 replaces b = 0
    // by a new draw.
    row("301 a kept at 0.8, b thinned", 301, "B11=1 B11=0 F=0.8 F=0.79 B11=6", "1 x 6 = ", "6");
    row("301 zero times", 301, "B11=0 B11=9 F=0.1 B11=0", "0 x 9 = ", "0");
    row("302 gap", 302, "B11=6 B10=7 F=0.5", "7 x  ??  = 56", "8");
    // The first draws are raised by one, giving 1 x 10, but a thinned factor is the bare draw, and
    // so a becomes 0. A gap in a product of 0 would have no single answer, so the attempt is
    // rejected, again after its gap draw.
    row("302 thinned to 0 rejected, then 11 x 9", 302, "B11=0 B10=9 F=0.1 B11=0 F=0.9 B11=10 B10=8 F=0.3",
        " ??  x 9 = 99", "11");
    // 11 x 10 = 110 lies above the limit of 100, whereas 11 x 9 = 99 in the row before is
    // accepted.
    row("302 11 x 10 rejected", 302, "B11=10 B10=9 F=0.3 B11=1 B10=1 F=0.6", "2 x  ??  = 4", "2");
    row("311 ten added to a", 311, "B11=4 B11=6 F=0.6", "14 x 6 = ", "84");
    // The ten goes to a only above 0.5, so exactly 0.5 makes b 3 + 10 = 13. The thinning of a = 1
    // comes after that.
    row("311 ten added to b at 0.5, small a thinned", 311, "B11=1 B11=3 F=0.5 F=0.2 B11=7", "7 x 13 = ", "91");
    row("312 gap", 312, "B9=2 B9=4 F=0.7 F=0.1", " ??  x 6 = 84", "14");
    // The draws are raised by two, so the first attempt is 10 x 20 = 200 and is rejected; the
    // second is 12 x 2 = 24.
    row("312 product above 100 rejected", 312, "B9=8 B9=8 F=0.1 F=0.6 B9=0 B9=0 F=0.9 F=0.9", "12 x  ??  = 24", "2");
    row("321 small b", 321, "B91=35 B91=50 F=0.3 B10=6", "45 x 7 = ", "315");
    // Both factors start as 0 + 10. 0.9 picks a to become a small number, 0 + 1 = 1, and a factor
    // of 1 is then thinned with a further draw, 4 + 1 = 5.
    row("321 small a of 1 thinned", 321, "B91=0 B91=0 F=0.9 B10=0 F=0.5 B10=4", "5 x 10 = ", "50");
    row("322 thousand", 322, "B998=123 B998=6 F=0.2 B9=6", "125 x 8 = ", "1000");
    row("322 1001 is the largest", 322, "B998=141 B998=0 F=0.1 B9=5", "143 x 7 = ", "1001");
    // 502 x 3 = 1506 is above the limit. In the accepted attempt a stays 0 + 10 and b becomes 8 +
    // 2 = 10, or the other way round for a fraction below one half; here the 0.9 shortens a, and b
    // = 0 + 2 gives 10 x 2.
    row("322 above 1001 rejected", 322, "B998=500 B998=0 F=0.1 B9=1 B998=0 B998=0 F=0.9 B9=8", "10 x 2 = ", "20");

    // Division: the divisor is scaled before the quotient; 411 draws the small numbers and then replaces them.
    row("401 plain", 401, "B11=8 B10=6", "56 : 7 = ", "8");
    row("401 zero kept at 0.8", 401, "B11=0 F=0.8 B10=6", "0 : 7 = ", "0");
    // The second quotient is 0 as well, but it stays: the thinning happens once and is not
    // repeated until a larger number comes.
    row("401 small quotient drawn again once", 401, "B11=1 F=0.2 B11=0 B10=6", "0 : 7 = ", "0");
    // Quotient and divisor are drawn and the dividend is their product, so a division leaves no
    // remainder. Here 5 and 3 are thrown away; 62 + 10 = 72 and 6 + 2 = 8 give 576.
    row("411", 411, "B11=5 B10=3 B90=62 B8=6", "576 : 8 = ", "72");
    // The divisor 3 is multiplied by 10 for a draw of 0 and the quotient 7 by 100 for a draw of 1.
    // Their product is written in groups, but the answer stays plain because boards compare texts.
    row("412 digit groups in the task, none in the answer", 412, "B11=7 B10=2 B2=0 B2=1", "21 000 : 30 = ", "700");
    row("412 largest", 412, "B11=10 B10=9 B2=1 B2=1", "1 000 000 : 1 000 = ", "1000");
    row("412 zero quotient", 412, "B11=0 F=0.9 B10=2 B2=1 B2=0", "0 : 300 = ", "0");
    row("402 gap at the divisor", 402, "B11=6 B10=7 F=0.5", "56 :  ??  = 7", "8");
    row("402 gap at the dividend", 402, "B11=6 B10=7 F=0.4", " ??  : 8 = 7", "56");
    // The first attempt thins quotient and divisor to 0, as 0.84 is below 0.85; the second has the
    // dividend 11 x 10 = 110. The third, 2 x 4 = 8, is accepted.
    row("402 dividend 0 and above 100 rejected", 402,
        "B11=0 B10=0 F=0.84 B11=0 F=0.84 B11=0 F=0.2 B11=10 B10=9 F=0.9 B11=1 B10=3 F=0.9", "8 :  ??  = 2", "4");
    row("402 small numbers kept at 0.85", 402, "B11=0 B10=0 F=0.85 F=0.85 F=0.7", "1 :  ??  = 1", "1");

    // Terms: bare, no " = "; multiplication and division first.
    row("504 pair first", 504, "F=0.5 F=0.2 F=0.1 F=0.3 B10=6 B10=6 B58=12", "6 x 7 + 12", "54");
    // The quotient 6 and the divisor 7 are drawn, and 42 is computed from them. What is subtracted
    // is drawn below 6, the value of the pair, so the answer stays positive.
    row("504 pair first, division and minus", 504, "F=0.5 F=0.1 F=0.5 F=0.5 B10=6 B10=6 B6=3", "42 : 7 - 3", "3");
    // 0.5 lets the first value 0 stand. Nothing can be taken from 0, so the last number comes from
    // a draw below 0, which gives 0.
    row("504 zero pair, minus nothing", 504, "F=0.1 F=0.1 F=0.1 F=0.9 B10=0 F=0.5 B10=4 B0=0", "0 x 5 - 0", "0");
    row("504 pair second, first value 0 drawn again", 504, "F=0.4 F=0.25 F=0.6 F=0.1 B10=0 F=0.6 B10=6 B10=6 B58=8",
        "50 - 6 x 7", "8");
    // The number in front is drawn below 100 - 7 = 93, where 7 is the value of 42 : 6, so the sum
    // stays below 100.
    row("504 pair second, division", 504, "F=0.4 F=0.3 F=0.1 F=0.5 B10=7 B10=5 B93=13", "13 + 42 : 6", "20");
    row("504 two pairs joined by minus", 504, "F=0.6 F=0.6 F=0.1 B10=6 B10=6 F=0.6 B10=3 B10=7", "6 x 7 - 24 : 8",
        "39");
    row("504 two pairs joined by plus", 504, "F=0.6 F=0.6 F=0.1 B10=3 B10=3 F=0.1 B10=5 B10=5", "3 x 4 + 5 x 6", "42");
    // Two pairs are joined without the limit that the single-pair layouts keep, hence 90 + 90 =
    // 180.
    row("504 two pairs above 99", 504, "F=0.6 F=0.6 F=0.1 B10=9 B10=9 F=0.1 B10=9 B10=9", "9 x 10 + 9 x 10", "180");
    row("504 pair in the middle", 504, "F=0.6 F=0.5 F=0.1 F=0.1 F=0.9 B10=6 B10=6 B58=30 B72=15", "30 + 6 x 7 - 15",
        "57");
    row("504 middle, from 90 on the last step subtracts", 504, "F=0.6 F=0.5 F=0.1 F=0.1 F=0.1 B10=6 B10=6 B58=55 B97=7",
        "55 + 6 x 7 - 7", "90");
    row("504 middle, up to 10 the last step adds", 504, "F=0.6 F=0.5 F=0.7 F=0.7 F=0.7 B10=2 B10=4 B98=3 B97=20",
        "5 - 10 : 5 + 20", "23");
    row("505 bracket on the first number", 505, "F=0.5 F=0.2 F=0.1 F=0.3 B10=6 B10=6 B58=12 F=0.6 F=0.6 B3=1",
        "(2 + 4) x 7 + 12", "54");
    row("505 bracket on the last number", 505, "F=0.4 F=0.25 F=0.6 F=0.1 B10=6 B10=6 B58=8 F=0.5 F=0.5 B20=1",
        "50 - 6 x (9 - 2)", "8");
    // The bracket's 4 is written as a difference at once, without a fraction to choose plus or
    // minus: the subtrahend is 2 + 1 = 3 and the minuend 4 + 3 = 7. The value of the term does not
    // change.
    row("505 small value takes a difference without a draw", 505,
        "F=0.5 F=0.2 F=0.1 F=0.3 B10=3 B10=3 B88=10 F=0.2 B20=2", "3 x (7 - 3) + 10", "22");
    row("505 bracket on the middle number of a pair second", 505,
        "F=0.4 F=0.3 F=0.1 F=0.5 B10=7 B10=5 B93=13 F=0.51 F=0.4 B20=0", "13 + (43 - 1) : 6", "20");
    row("505 three operators without bracket", 505, "F=0.6 F=0.6 F=0.1 B10=3 B10=3 F=0.1 B10=5 B10=5 F=0.24",
        "3 x 4 + 5 x 6", "42");
    // From 0.25 on a bracket is set. The draw below 4 picks the number, here the last one, 6, and
    // 0.9 makes it a sum of 1 + 1 = 2 and the remaining 4.
    row("505 three operators, bracket on the fourth number", 505,
        "F=0.6 F=0.6 F=0.1 B10=3 B10=3 F=0.1 B10=5 B10=5 F=0.25 B4=3 F=0.9 B3=1", "3 x 4 + 5 x (2 + 4)", "42");
    // 0 cannot be split into two positive summands, so it becomes 9 - 9.
    row("505 three operators, bracket of 0", 505, "F=0.6 F=0.6 F=0.1 B10=0 B10=3 F=0.1 B10=5 B10=5 F=0.9 B4=0 B20=8",
        "(9 - 9) x 4 + 5 x 6", "30");

    // Clever adding: six pairs, each exchanged only when two draws are above one half.
    const QString noSwap = " F=0.5 F=0.5 F=0.5 F=0.5 F=0.5 F=0.5";
    // The summands come in pairs that make 100: 36 + 1 = 37 with 63, and 44 + 1 = 45 with 55.
    // Below 0.65 all four are kept, from 0.65 on the last is dropped.
    row("511 four summands", 511, "B89=36 B99=44 F=0.64" + noSwap, "37 + 63 + 45 + 55 = ", "200");
    row("511 three summands", 511, "B89=36 B99=44 F=0.65" + noSwap, "37 + 63 + 45 = ", "145");
    row("512 hundreds on one summand", 512, "B89=36 B99=44 F=0.1 B9=3" + noSwap, "337 + 63 + 45 + 55 = ", "500");
    row("513 hundreds on two summands", 513, "B89=36 B99=44 F=0.1 B9=3 B9=2" + noSwap, "337 + 263 + 45 + 55 = ", "700");
    row("511 first pair exchanged", 511, "B89=36 B99=44 F=0.1 F=0.6 F=0.6 F=0.5 F=0.5 F=0.5 F=0.5 F=0.5",
        "63 + 37 + 45 + 55 = ", "200");
    row("511 exchange needs both draws above 0.5", 511, "B89=36 B99=44 F=0.1 F=0.6 F=0.5 F=0.5 F=0.5 F=0.5 F=0.5 F=0.5",
        "37 + 63 + 45 + 55 = ", "200");
    // All six exchanges are drawn although only three summands are left. Two of them happen here,
    // and the text still has no gap or spare plus sign where the dropped summand stands.
    row("511 dropped summand leaves no trace", 511,
        "B89=36 B99=44 F=0.7 F=0.5 F=0.5 F=0.9 F=0.9 F=0.5 F=0.9 F=0.9 F=0.5", "63 + 37 + 45 = ", "145");

    // Mixed kinds: the draw of the try kind comes first; 502 draws the operation before the gap.
    row("103 as 102", 103, "B2=1 B100=7 B100=5 F=0.5", "7 +  ??  = 12", "5");
    // The draw below 2 picks the plain kind with 0 and the gap kind with 1.
    row("203 as 201", 203, "B2=0 B100=11 B12=4", "12 - 5 = ", "7");
    row("303 as 302", 303, "B2=1 B11=6 B10=7 F=0.5", "7 x  ??  = 56", "8");
    row("403 as 401", 403, "B2=0 B11=8 B10=6", "56 : 7 = ", "8");
    row("501 as 301", 501, "B4=2 B11=7 B11=8", "7 x 8 = ", "56");
    row("501 as 101 reads the range", 501, "B4=0 B10=3 B10=4", "3 + 4 = ", "7", {10, 1, true});
    row("502 as 402", 502, "B4=3 B2=1 B11=6 B10=7 F=0.5", "56 :  ??  = 7", "8");
    row("502 as 201", 502, "B4=1 B2=0 B100=11 B12=4", "12 - 5 = ", "7");

    // Answers already on the board.
    row("101 answer on the board drawn again", 101, "B100=7 B100=5 B100=7 B100=6", "7 + 6 = ", "13", {}, {"12"});
    // With a range of 20 there are too few different answers to insist on new ones, so a repeat is
    // accepted at the first attempt.
    row("101 up to 20 keeps a repeated answer", 101, "B20=7 B20=5", "7 + 5 = ", "12", {20, 1, true}, {"12"});
    row("201 up to 10 keeps a repeated answer", 201, "B10=8 B9=3", "9 - 4 = ", "5", {10, 1, true}, {"5"});
    // The whole attempt starts over, including the choice of the kind: the first try is a plain 7
    // + 5, the second a gap task.
    row("103 mix drawn anew on a repeat", 103, "B2=0 B100=7 B100=5 B2=1 B100=7 B100=6 F=0.5", "7 +  ??  = 13", "6", {},
        {"12"});
    row("302 keeps a repeated answer", 302, "B11=6 B10=7 F=0.5", "7 x  ??  = 56", "8", {}, {"8"});
    // Whether repeats are allowed depends on the kind asked for, not on the one tried. Kind 302
    // alone would keep this 8, but under 303 it is drawn again, this time as 301.
    row("303 is not exempt although it tried 302", 303, "B2=1 B11=6 B10=7 F=0.5 B2=0 B11=7 B11=8", "7 x 8 = ", "56", {},
        {"8"});
    row("312 keeps a repeated answer", 312, "B9=2 B9=4 F=0.7 F=0.1", " ??  x 6 = 84", "14", {}, {"14"});
    row("401 keeps a repeated answer", 401, "B11=8 B10=6", "56 : 7 = ", "8", {}, {"8"});
    row("403 is not exempt although it tried 401", 403, "B2=0 B11=8 B10=6 B2=0 B11=5 B10=6", "35 : 7 = ", "5", {},
        {"8"});
    row("411 answer on the board drawn again", 411, "B11=5 B10=3 B90=62 B8=6 B11=5 B10=3 B90=63 B8=6",
        "584 : 8 = ", "73", {}, {"72"});
    row("412 keeps a repeated answer", 412, "B11=7 B10=2 B2=0 B2=1", "21 000 : 30 = ", "700", {}, {"700"});
    // The exemption for small ranges does not reach multiplication, whose factors do not depend on
    // the range.
    row("301 up to 10 is still unique", 301, "B11=7 B11=8 B11=8 B11=8", "8 x 8 = ", "64", {10, 1, true}, {"56"});
    // Four summands without added hundreds make 200 whatever is drawn, so such a board can accept
    // only the three-summand form.
    row("511 a board holding 200 refuses four summands", 511,
        "B89=36 B99=44 F=0.1" + noSwap + " B89=36 B99=44 F=0.9" + noSwap, "37 + 63 + 45 = ", "145", {}, {"200"});
    row("answers compare as texts", 101, "B100=7 B100=5", "7 + 5 = ", "12", {}, {"012", "12 ", "#"});
}

void TestMakeTask::drawsInOrderAndBuildsTexts() {
    QFETCH(int, kind);
    QFETCH(int, max);
    QFETCH(int, step);
    QFETCH(bool, carry);
    QFETCH(QStringList, board);
    QFETCH(QString, script);
    QFETCH(QString, task);
    QFETCH(QString, answer);

    TScriptedDraws draws(script);
    // The preset text makes an output that MakeTask did not write show up in the comparisons
    // below.
    std::string answerText = "untouched";
    std::string taskText = "untouched";
    try {
        MakeTask(Exercise(kind, {max, step, carry}), draws.Source, BoardWith(board), answerText, taskText);
    } catch (const std::exception& error) {
        // An exception becomes a failure of this row with its message, and the remaining rows
        // still run.
        QFAIL(error.what());
    }
    QCOMPARE(QString::fromStdString(taskText), task);
    QCOMPARE(QString::fromStdString(answerText), answer);
    // Right texts alone would not show that MakeTask made fewer draws than the rules give.
    QVERIFY2(draws.Finished(), qPrintable(QString("only %1 draws of the script were made").arg(draws.Used())));
}

// The digit looked at is the units for step 1 and the tens for step 10. An addition passes while
// the two digits make at most ten, a subtraction while the upper digit is not below the lower one.
void TestMakeTask::carryOkLooksAtOneDigit_data() {
    QTest::addColumn<int>("step");
    QTest::addColumn<bool>("carry");
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<bool>("addition");
    QTest::addColumn<bool>("ok");

    QTest::newRow("carry allowed") << 1 << true << 16 << 5 << true << true;
    QTest::newRow("borrow allowed") << 1 << true << 20 << 5 << false << true;
    QTest::newRow("15 + 5: a sum of ten is no carry") << 1 << false << 15 << 5 << true << true;
    QTest::newRow("9 + 1") << 1 << false << 9 << 1 << true << true;
    QTest::newRow("16 + 5") << 1 << false << 16 << 5 << true << false;
    QTest::newRow("8 + 7") << 1 << false << 8 << 7 << true << false;
    QTest::newRow("15 - 5") << 1 << false << 15 << 5 << false << true;
    QTest::newRow("20 - 5") << 1 << false << 20 << 5 << false << false;
    QTest::newRow("12 - 5") << 1 << false << 12 << 5 << false << false;
    // The tens make 5 + 6 = 11, but with step 1 only the units 0 + 0 count.
    QTest::newRow("only the units: 150 + 160") << 1 << false << 150 << 160 << true << true;
    QTest::newRow("tens: 350 + 50") << 10 << false << 350 << 50 << true << true;
    QTest::newRow("tens: 370 + 450") << 10 << false << 370 << 450 << true << false;
    QTest::newRow("tens: 1000 - 10") << 10 << false << 1000 << 10 << false << false;
    QTest::newRow("tens: 990 - 90") << 10 << false << 990 << 90 << false << true;
}

void TestMakeTask::carryOkLooksAtOneDigit() {
    QFETCH(int, step);
    QFETCH(bool, carry);
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(bool, addition);
    QFETCH(bool, ok);
    QCOMPARE(CarryOk(Exercise(101, {100, step, carry}), a, b, addition), ok);
}

void TestMakeTask::answerIsNewComparesTexts_data() {
    QTest::addColumn<QStringList>("board");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("isNew");

    QTest::newRow("board of #") << QStringList{} << 0 << true;
    QTest::newRow("zero present") << QStringList{"5", "0"} << 0 << false;
    // Twenty-four other answers fill the board up to the last cell, so a search that stops early
    // would call 1000 new.
    QTest::newRow("last cell") << QStringList(24, "1") + QStringList{"1000"} << 1000 << false;
    QTest::newRow("grouped text is another answer") << QStringList{"1 000"} << 1000 << true;
    QTest::newRow("leading zero is another answer") << QStringList{"07"} << 7 << true;
    QTest::newRow("negative") << QStringList{"-3"} << -3 << false;
}

void TestMakeTask::answerIsNewComparesTexts() {
    QFETCH(QStringList, board);
    QFETCH(int, answer);
    QFETCH(bool, isNew);
    QCOMPARE(AnswerIsNew(answer, BoardWith(board)), isNew);
}

// The game passes a cell of the very board being searched as the output.
void TestMakeTask::passingTheBoardBeingFilledIsSafe() {
    TBingoBoard board = BoardWith({"12", "13"});
    // 7 + 5 = 12 must be refused because of the old text in the output cell itself, and 6 + 7 = 13
    // because of its neighbour. Clearing or writing the outputs before the search is over would
    // change what the attempts are compared with.
    TScriptedDraws draws("B100=7 B100=5 B100=6 B100=7 B100=7 B100=7");
    auto& cell = board(1, 1);
    MakeTask(Exercise(101), draws.Source, board, cell.AnswerText, cell.TaskText);
    QCOMPARE(QString::fromStdString(cell.AnswerText), QString("14"));
    QCOMPARE(QString::fromStdString(cell.TaskText), QString("7 + 7 = "));
    QVERIFY(draws.Finished());
}

void TestMakeTask::onlyListedKindsMakeTasks() {
    std::string answer = "a";
    std::string task = "t";
    TRandom random(1);
    for (const int kind : {0, 100, 104, 304, 413, 503, 506, 514, -101}) {
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, MakeTask(Exercise(kind), random, BoardWith({}), answer, task));
    }
    // The refused kinds must leave both outputs as they were.
    QCOMPARE(answer, std::string("a"));
    QCOMPARE(task, std::string("t"));
    // Every listed kind, and no other, makes a task.
    for (const TTaskKind& kind : TaskKinds()) {
        MakeTask(Exercise(kind.Code), random, BoardWith({}), answer, task);
        QVERIFY2(!answer.empty() && !task.empty(), qPrintable(QString::number(kind.Code)));
    }
}

void TestMakeTask::factKeyIsTheTaskWithoutItsDress_data() {
    QTest::addColumn<QString>("task");
    QTest::addColumn<QString>("key");
    QTest::newRow("times") << "7 x 8 = "
                           << "7 x 8";
    QTest::newRow("the other order is another fact") << "8 x 7 = "
                                                     << "8 x 7";
    // Only an equals sign at the end is dropped. In a gap task the result behind it belongs to the
    // fact and stays in the key.
    QTest::newRow("gap at the second") << "7 x  ??  = 56"
                                       << "7 x ? = 56";
    QTest::newRow("gap at the first") << " ??  x 8 = 56"
                                      << "? x 8 = 56";
    QTest::newRow("division") << "56 : 8 = "
                              << "56 : 8";
    QTest::newRow("grouped digits stay") << "1 000 : 10 = "
                                         << "1 000 : 10";
    QTest::newRow("sum of four") << "36 + 64 + 44 + 56 = "
                                 << "36 + 64 + 44 + 56";
    QTest::newRow("brackets") << "(3 + 4) x 5 - 6 = "
                              << "(3 + 4) x 5 - 6";
    QTest::newRow("trimmed as recorded") << "7 x 8 ="
                                         << "7 x 8";
    QTest::newRow("tabs and runs of blanks") << "  7\tx   8 =  "
                                             << "7 x 8";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("only the sign") << " = "
                                   << "";
}

void TestMakeTask::factKeyIsTheTaskWithoutItsDress() {
    QFETCH(QString, task);
    QFETCH(QString, key);
    QCOMPARE(QString::fromStdString(FactKey(task.toStdString())), key);
}

// Whatever a kind makes keys to one plain fact: the same numbers give the same key, whatever the blanks.
void TestMakeTask::everyKindsTasksKeyToPlainFacts() {
    TRandom random(5);
    for (const TTaskKind& kind : TaskKinds()) {
        // Layout, gap and brackets are chosen by draws, so a single task per kind would show only
        // one of its forms.
        for (int i = 0; i < 200; ++i) {
            std::string answer;
            std::string task;
            MakeTask(Exercise(kind.Code), random, BoardWith({}), answer, task);
            const QString key = QString::fromStdString(FactKey(task));
            QVERIFY2(!key.isEmpty() && !key.contains("  ") && !key.contains("??") && !key.endsWith('='),
                     qPrintable(QString("%1: %2").arg(kind.Code).arg(key)));
            // Blanks added at either end must not turn a task into another fact.
            QCOMPARE(FactKey(" " + task + "  "), FactKey(task));
        }
    }
}

// No window is needed, so the test runs without the GUI application. The moc file is included
// below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestMakeTask)
#include "tst_MakeTask.moc"
