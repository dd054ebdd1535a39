// Strict UTF-8 as config, user list and record read it: every code point round-trips, and the forms the
// standard forbids (overlong, surrogates, above U+10FFFF, cut or stray bytes) start no sequence.

#include "tools/Utf8.h"

#include <QTest>

#include <string>

namespace {

// Any split position must give the same verdict as the whole text. `cut` may be 0 or the full
// size, which makes one piece empty, but never more, since the unsigned subtraction would wrap.
bool ValidInPieces(const std::string& text, std::size_t cut) {
    TUtf8Validator validator;
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    validator.Feed(p, cut);
    validator.Feed(p + cut, text.size() - cut);
    // The verdict is taken only here: a sequence may still be open between the two feeds.
    return validator.Finish();
}

} // namespace

// Qt Test finds the private slots through the meta-object and pairs each `_data` slot with its
// test by name, so renaming one means renaming both.
class Utf8Test : public QObject {
    Q_OBJECT

private slots:
    void everyCodePointRoundTrips();
    void forbiddenForms_data();
    void forbiddenForms();
    void piecesAgreeWithTheWhole_data();
    void piecesAgreeWithTheWhole();
};

void Utf8Test::everyCodePointRoundTrips() {
    // The ends of each length, spelled out.
    const std::pair<char32_t, std::string> known[] = {
        {0x7F, "\x7F"},
        {0x80, "\xC2\x80"},
        {0xFC, "\xC3\xBC"},
        {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"},
        {0x20AC, "\xE2\x82\xAC"},
        {0xFFFF, "\xEF\xBF\xBF"},
        {0x10000, "\xF0\x90\x80\x80"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
    };
    for (const auto& [c, bytes] : known) {
        std::string encoded;
        AppendUtf8(encoded, c);
        QCOMPARE(encoded, bytes);
    }
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        std::string bytes;
        AppendUtf8(bytes, c);
        // The trailing "x" checks that Length covers the sequence alone: for U+20AC it must be 3,
        // though four bytes are passed.
        const TCodePoint decoded = DecodeUtf8(bytes + "x");
        const bool surrogate = c >= 0xD800 && c <= 0xDFFF;
        // Surrogates lie inside the loop's range but are no characters, so whatever AppendUtf8
        // writes for them must be refused by both decoder and validator.
        if (surrogate) {
            QCOMPARE(decoded.Length, std::size_t{0});
            QVERIFY(!IsValidUtf8(bytes));
            continue;
        }
        if (decoded.Value != c || decoded.Length != bytes.size() || !IsValidUtf8(bytes)) {
            QFAIL(qPrintable(QStringLiteral("U+%1 does not round-trip").arg(static_cast<uint>(c), 4, 16)));
        }
    }
}

// Worked out by their payload bits, E0 9F BF would give 0x7FF, which fits two bytes, ED A0 80
// gives 0xD800, and F4 90 80 80 gives 0x110000, one past the limit.
void Utf8Test::forbiddenForms_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("stray continuation") << QByteArray("\x80");
    QTest::newRow("overlong two bytes (C0)") << QByteArray("\xC0\xAF");
    QTest::newRow("overlong two bytes (C1)") << QByteArray("\xC1\xBF");
    QTest::newRow("overlong three bytes") << QByteArray("\xE0\x9F\xBF");
    QTest::newRow("overlong four bytes") << QByteArray("\xF0\x8F\xBF\xBF");
    QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80");
    QTest::newRow("above U+10FFFF") << QByteArray("\xF4\x90\x80\x80");
    QTest::newRow("F5 lead") << QByteArray("\xF5\x80\x80\x80");
    QTest::newRow("FF") << QByteArray("\xFF");
    QTest::newRow("cut two bytes") << QByteArray("\xC3");
    QTest::newRow("cut four bytes") << QByteArray("\xF0\x9F\x98");
    // The literal is split because a hex escape takes every hex digit after it: unsplit, the "A"
    // would join C3.
    QTest::newRow("ASCII in place of a continuation") << QByteArray("\xC3"
                                                                    "A");
    QTest::newRow("Windows-1252 umlaut") << QByteArray("\xFC"
                                                       "ber");
}

void Utf8Test::forbiddenForms() {
    QFETCH(QByteArray, bytes);
    const std::string_view text(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    QCOMPARE(DecodeUtf8(text).Length, std::size_t{0});
    // Empty text has no sequence to decode, but it is not a forbidden form either, so the validity
    // checks leave it out.
    if (!bytes.isEmpty()) {
        QVERIFY(!IsValidUtf8(text));
        // Puts the bad bytes at offset 21, so a validator that passes quickly over ASCII must
        // still notice them.
        QVERIFY(!IsValidUtf8("long ASCII run first " + std::string(text)));
    }
}

void Utf8Test::piecesAgreeWithTheWhole_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("valid");
    QTest::newRow("umlauts") << QByteArray("Jürgen Möller") << true;
    QTest::newRow("emoji after ASCII run") << QByteArray("abcdefghijkl\xF0\x9F\x98\x80xyz") << true;
    QTest::newRow("surrogate in the middle") << QByteArray("abc\xED\xA0\x80"
                                                           "def")
                                             << false;
    // Nothing here is wrong until the text ends, so only Finish can reject it.
    QTest::newRow("cut at the end") << QByteArray("abcdefgh\xE2\x82") << false;
    QTest::newRow("overlong in the middle") << QByteArray("a\xE0\x80\x80z") << false;
}

void Utf8Test::piecesAgreeWithTheWhole() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, valid);
    const std::string text = bytes.toStdString();
    QCOMPARE(IsValidUtf8(text), valid);
    // Both ends are included. For the emoji row, cuts 13 to 15 fall inside the four-byte sequence,
    // so the validator must carry its state from one Feed to the next.
    for (std::size_t cut = 0; cut <= text.size(); ++cut) {
        QVERIFY2(ValidInPieces(text, cut) == valid, qPrintable(QStringLiteral("cut at %1").arg(cut)));
    }
}

QTEST_APPLESS_MAIN(Utf8Test)
#include "Utf8Test.moc"
