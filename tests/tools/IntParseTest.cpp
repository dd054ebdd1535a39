// The thinking-time field accepts exactly the classic integer syntax: leading spaces, a signed decimal
// number or a hexadecimal one after "$", "x", "X", "0x" or "0X", nothing after it, signed 32-bit range.

#include "tools/IntParse.h"

#include <QTest>

// Qt Test pairs the two slots by the _data suffix: it calls tryStrToInt_data once to fill the
// table, then tryStrToInt once for each row. Renaming one slot without the other breaks that link.
class IntParseTest : public QObject {
    Q_OBJECT

private slots:
    void tryStrToInt_data();
    void tryStrToInt();
};

// Each row streams its cells in column order, so text, accepted and value must keep this order and
// these types. Refused rows still need a third cell; their 0 is filler that the test does not
// compare.
void IntParseTest::tryStrToInt_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("value");

    QTest::newRow("plain number") << QByteArray("30") << true << 30;
    QTest::newRow("leading blank accepted") << QByteArray(" 15") << true << 15;
    QTest::newRow("many leading blanks accepted") << QByteArray("     15") << true << 15;
    QTest::newRow("trailing blank refused") << QByteArray("15 ") << false << 0;
    QTest::newRow("decimal comma refused") << QByteArray("15,5") << false << 0;
    QTest::newRow("decimal point refused") << QByteArray("15.5") << false << 0;
    // The digits after the prefix count in base 16: 1 * 16 + 14 = 30.
    QTest::newRow("dollar hex") << QByteArray("$1E") << true << 30;
    QTest::newRow("x hex lower digits") << QByteArray("x1e") << true << 30;
    QTest::newRow("X hex") << QByteArray("X1E") << true << 30;
    QTest::newRow("0x hex") << QByteArray("0x1E") << true << 30;
    QTest::newRow("0X hex") << QByteArray("0X1e") << true << 30;
    QTest::newRow("hex after blanks") << QByteArray("  $10") << true << 16;
    QTest::newRow("negative means no limit") << QByteArray("-5") << true << -5;
    QTest::newRow("plus sign") << QByteArray("+7") << true << 7;
    QTest::newRow("minus zero") << QByteArray("-0") << true << 0;
    QTest::newRow("leading zeros") << QByteArray("0030") << true << 30;
    // Range is judged by value and not by digit count: this text is far longer than the ten digits
    // of the largest int, yet it means 1.
    QTest::newRow("many leading zeros stay in range") << QByteArray("000000000000000000000000000001") << true << 1;
    QTest::newRow("largest") << QByteArray("2147483647") << true << 2147483647;
    // Written as a subtraction because 2147483648 does not fit in an int, so negating that literal
    // would not be an int expression.
    QTest::newRow("smallest") << QByteArray("-2147483648") << true << int(-2147483647 - 1);
    QTest::newRow("above range refused") << QByteArray("2147483648") << false << 0;
    QTest::newRow("below range refused") << QByteArray("-2147483649") << false << 0;
    QTest::newRow("far above range refused") << QByteArray("99999999999999999999999") << false << 0;
    QTest::newRow("largest hex") << QByteArray("$7FFFFFFF") << true << 2147483647;
    // $80000000 is 2147483648, one above the largest int. It must be refused, not wrapped round to
    // the smallest negative value; likewise $FFFFFFFF must not turn into -1.
    QTest::newRow("hex above signed range refused") << QByteArray("$80000000") << false << 0;
    QTest::newRow("hex all ones refused") << QByteArray("$FFFFFFFF") << false << 0;
    QTest::newRow("long hex with leading zeros") << QByteArray("0x000000000000001E") << true << 30;
    QTest::newRow("empty refused") << QByteArray("") << false << 0;
    QTest::newRow("blanks only refused") << QByteArray("   ") << false << 0;
    QTest::newRow("letters refused") << QByteArray("abc") << false << 0;
    QTest::newRow("sign alone refused") << QByteArray("-") << false << 0;
    QTest::newRow("blank after sign refused") << QByteArray("- 5") << false << 0;
    QTest::newRow("two signs refused") << QByteArray("+-5") << false << 0;
    QTest::newRow("signed hex refused") << QByteArray("-$1E") << false << 0;
    QTest::newRow("plus before 0x refused") << QByteArray("+0x1E") << false << 0;
    QTest::newRow("prefix without digits refused") << QByteArray("$") << false << 0;
    QTest::newRow("0x without digits refused") << QByteArray("0x") << false << 0;
    QTest::newRow("hex digit in decimal refused") << QByteArray("1E") << false << 0;
    QTest::newRow("non-hex after prefix refused") << QByteArray("$1G") << false << 0;
    // Only the space character may lead; other whitespace is refused.
    QTest::newRow("leading tab refused") << QByteArray("\t15") << false << 0;
    QTest::newRow("trailing line break refused") << QByteArray("15\n") << false << 0;
    QTest::newRow("exponent refused") << QByteArray("1e3") << false << 0;
    // The literal is split so that the 5 is not absorbed into the octal escape, and the length 3
    // is explicit because QByteArray would otherwise stop at the NUL and hold just "1", a valid
    // number.
    QTest::newRow("NUL inside refused") << QByteArray("1\0"
                                                      "5",
                                                      3)
                                        << false << 0;
    QTest::newRow("full-width digit refused") << QByteArray("\xEF\xBC\x95") << false << 0;
}

// The view is built with an explicit size so that bytes after an embedded NUL reach the parser.
void IntParseTest::tryStrToInt() {
    QFETCH(QByteArray, text);
    QFETCH(bool, accepted);
    QFETCH(int, value);

    const std::optional<int32_t> result = TryStrToInt(std::string_view(text.constData(), text.size()));
    // A failed QCOMPARE returns from the function, so the dereference below is reached only when
    // the optional holds a value.
    QCOMPARE(result.has_value(), accepted);
    if (accepted) {
        QCOMPARE(*result, value);
    }
}

// Supplies a main that needs no display. The moc include after it is required because the Q_OBJECT
// class is defined in a .cpp file.
QTEST_GUILESS_MAIN(IntParseTest)
#include "IntParseTest.moc"
