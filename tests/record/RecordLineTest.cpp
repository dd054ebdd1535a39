// The learning record's texts: a line written and read back whatever its fields hold, the strict reading that
// rejects anything else, and the names made from untrusted text (a player's name, the host name) that must stay
// one plain name inside the record folder. Also where the record goes by the configuration.

#include "record/RecordLine.h"
#include "record/RecordNames.h"
#include "record/RecordPlace.h"
#include "tools/Utf8.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <set>
#include <string>

using namespace std::string_literals;

// Qt Test runs the private slots below, and a slot's _data companion fills a table whose rows are
// fetched one at a time with QFETCH. Most line tests start from SampleLine, change some fields,
// write them with FormatRecordLine and read them back with ParseRecordLine, handing over the text
// without its final newline. The format decides how many columns the reader accepts: nine for V1,
// eleven for V2. Time zone, C locale and current directory belong to the whole process, so the
// tests that change them put the old value back for the slots that follow. The metatype
// declarations let these types be columns of a test table.
Q_DECLARE_METATYPE(TRecordResult)
Q_DECLARE_METATYPE(TRecordFormat)
Q_DECLARE_METATYPE(std::string)

namespace {

// A fixed moment: 2026-12-16 13:05:09 UTC, a Wednesday in winter.
constexpr std::time_t WinterMoment = 1797426309;
// 2026-07-01 10:00:00 UTC, in summer.
constexpr std::time_t SummerMoment = 1782900000;

// Gives a complete line of the new format, with a value in each of its eleven columns. Several
// tests spell out the resulting text literally, so a value changed here has to be changed in their
// expected strings too.
TRecordLine SampleLine() {
    TRecordLine line;
    // The time is plain text here, so formatting the line does not depend on TZ. It is the same
    // moment as WinterMoment, one hour ahead of UTC.
    line.Time = "2026-12-16T14:05:09+01:00";
    line.Player = "Jürgen";
    line.Kind = 301;
    line.NumberRange = "100";
    line.Task = "7 · 8";
    line.Solution = "56";
    line.Answer = "54";
    line.Result = TRecordResult::Falsch;
    // One decimal is all the file keeps. With 4.2 nothing is rounded away, so a line read back can
    // be compared as a whole with the one written.
    line.Seconds = 4.2;
    line.Game = 3;
    line.Mode = "reihen 2,5,10";
    return line;
}

// Local time follows TZ; POSIX rules need no time zone files.
class TTimeZone {
public:
    // Puts the process into the given zone for as long as the object lives. The old value is
    // copied into a string first, because the pointer from getenv may no longer be valid after
    // setenv.
    explicit TTimeZone(const char* zone) {
        const char* old = std::getenv("TZ");
        // Unset and empty are different states: an empty TZ means UTC, an unset one the system's
        // own zone. The flag lets the destructor restore the right one.
        had_ = old != nullptr;
        old_ = old ? old : "";
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    // Runs also when a failing QCOMPARE returns early from the test, so the zone does not leak
    // into the next row. The C library takes over the restored value at tzset.
    ~TTimeZone() {
        if (had_) {
            ::setenv("TZ", old_.c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
    }

private:
    bool had_;
    std::string old_;
};

// Tells whether a name can stand as one folder name: not empty, valid UTF-8, no separator, dot or
// control character, no blank at either end, and not longer than the limit. The folder tests apply
// it to what PlayerFolderName returns.
bool IsSafeName(const std::string& name) {
    if (name.empty() || name == "." || name == ".." || name.starts_with('.') || name.starts_with(' ') ||
        name.ends_with(' ') || !IsValidUtf8(name)) {
        return false;
    }
    for (char c : name) {
        // Where char is signed, the bytes of an umlaut are negative and would count as below 0x20.
        // The cast keeps them out of the control range.
        if (c == '/' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F || c == '.' || c == '\\') {
            return false;
        }
    }
    // The limit counts UTF-16 units, not bytes: an "ü" is two bytes but one unit, an emoji such as
    // 😀 four bytes but two units.
    const QString text = QString::fromStdString(name);
    return text.size() <= static_cast<int>(MaxPlayerFolderChars);
}

} // namespace

// Qt Test finds the table of a slot by its name plus "_data", so the two must be renamed together.
// A slot without such a companion runs once.
class RecordLineTest : public QObject {
    Q_OBJECT

private slots:
    void eachResultHasItsWordAndReadsBack_data();
    void eachResultHasItsWordAndReadsBack();
    void fieldsReadBackAsWrittenMadeSafe_data();
    void fieldsReadBackAsWrittenMadeSafe();
    void secondsHaveOneDecimalAndAPointInAGermanLocale_data();
    void secondsHaveOneDecimalAndAPointInAGermanLocale();
    void strictReadingRejectsWhatIsNoRecordLine_data();
    void strictReadingRejectsWhatIsNoRecordLine();
    void aLineSavedWithCrLfStillReads();
    void gamesAndModesReadBackAndOldLinesHaveNone_data();
    void gamesAndModesReadBackAndOldLinesHaveNone();
    void headersNameTheirFormat_data();
    void headersNameTheirFormat();
    void numberRangeText_data();
    void numberRangeText();
    void timeIsLocalWithItsOffsetAndGivesTheMomentBack_data();
    void timeIsLocalWithItsOffsetAndGivesTheMomentBack();

    void folderNameKeepsLettersDigitsAndReplacesTheRest_data();
    void folderNameKeepsLettersDigitsAndReplacesTheRest();
    void namesThatMetUnderTheOldRuleGetFoldersOfTheirOwn();
    void namesSortAsAGermanReaderSortsThem();
    void fileNameHoldsLocalTimeHostAndProcess_data();
    void fileNameHoldsLocalTimeHostAndProcess();

    void placeFromConfigurationAndEnvironment_data();
    void placeFromConfigurationAndEnvironment();
    void placeAndMistakesWindowReadFromTheConfigurationFile();
    void mistakesWindowIsLeftOutOnlyByNein_data();
    void mistakesWindowIsLeftOutOnlyByNein();
};

// Passes and time-outs have an empty answer, which must still keep its column. Since "falsch" is
// also the beginning of "falsch-gepasst", reading has to compare the whole word.
void RecordLineTest::eachResultHasItsWordAndReadsBack_data() {
    QTest::addColumn<TRecordResult>("result");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("answer");
    QTest::newRow("right cell") << TRecordResult::Richtig << "richtig"
                                << "56";
    QTest::newRow("wrong cell") << TRecordResult::Falsch << "falsch"
                                << "54";
    QTest::newRow("right pass") << TRecordResult::Gepasst << "gepasst"
                                << "";
    QTest::newRow("wrong pass") << TRecordResult::FalschGepasst << "falsch-gepasst"
                                << "";
    QTest::newRow("time out") << TRecordResult::Zeit << "zeit"
                              << "";
}

// Checks the word in both directions, then the whole line. The literal text fixes the column
// order, which a round trip alone would not notice if writer and reader changed alike.
void RecordLineTest::eachResultHasItsWordAndReadsBack() {
    QFETCH(TRecordResult, result);
    QFETCH(QString, word);
    QFETCH(QString, answer);
    QCOMPARE(QString::fromUtf8(RecordResultWord(result)), word);
    QCOMPARE(RecordResultFromWord(word.toStdString()), std::optional<TRecordResult>(result));

    TRecordLine line = SampleLine();
    line.Result = result;
    line.Answer = answer.toStdString();
    const std::string text = FormatRecordLine(line);
    QCOMPARE(QString::fromStdString(text), "2026-12-16T14:05:09+01:00\tJürgen\t301\t100\t7 · 8\t56\t" + answer + "\t" +
                                               word + "\t4.2\t3\treihen 2,5,10\n");
    // The parser takes a line without its line feed, so the last character is left off. The view
    // points into text, which has to outlive the call. Without a format argument the eleven
    // columns of the new format are accepted.
    QCOMPARE(ParseRecordLine(std::string_view(text).substr(0, text.size() - 1)), std::optional<TRecordLine>(line));
}

// Each control byte turns into one blank and each byte that is not UTF-8 into one question mark.
// Thus "ab" with CR LF reads back with two blanks at its end. The s suffix makes real std::string
// values, which can hold a NUL in the middle.
void RecordLineTest::fieldsReadBackAsWrittenMadeSafe_data() {
    QTest::addColumn<std::string>("given");
    QTest::addColumn<std::string>("readBack");
    QTest::newRow("umlauts") << "Ärger über Öl, süß"s
                             << "Ärger über Öl, süß"s;
    QTest::newRow("tab") << "a\tb"s
                         << "a b"s;
    QTest::newRow("line feed") << "a\nb"s
                               << "a b"s;
    QTest::newRow("carriage return") << "a\rb"s
                                     << "a b"s;
    QTest::newRow("CR LF at the end") << "ab\r\n"s
                                      << "ab  "s;
    QTest::newRow("other controls and NUL") << "a\x01\x1f\x7f\0b"s
                                            << "a    b"s;
    // The literal is split because an "e" directly after \xdf would be read as another hex digit.
    // The lone \xc3 at the end begins a two-byte character that never comes, so it counts as one
    // bad byte.
    QTest::newRow("bytes that are not UTF-8") << "Gr\xf6\xdf"
                                                 "e \xc3"s
                                              << "Gr??e ?"s;
    QTest::newRow("empty") << ""s
                           << ""s;
}

void RecordLineTest::fieldsReadBackAsWrittenMadeSafe() {
    QFETCH(std::string, given);
    QFETCH(std::string, readBack);
    // Every text column at once: none may break the line or its columns.
    TRecordLine line = SampleLine();
    // These four columns keep blanks at their ends, unlike the task and the mode set next.
    line.Player = line.NumberRange = line.Solution = line.Answer = given;
    // The tab and line feed around the value become blanks when written, so for each row there is
    // something to trim at both ends of these two columns.
    line.Task = line.Mode = "\t " + given + " \n";
    const std::string text = FormatRecordLine(line);
    QCOMPARE(std::count(text.begin(), text.end(), '\n'), 1);
    QVERIFY(text.ends_with('\n'));
    // Ten tabs separate eleven columns. One more would mean that a tab inside a field had got
    // through.
    QCOMPARE(std::count(text.begin(), text.end(), '\t'), 10);

    const std::optional<TRecordLine> parsed = ParseRecordLine(std::string_view(text).substr(0, text.size() - 1));
    QVERIFY(parsed);
    QCOMPARE(parsed->Player, readBack);
    QCOMPARE(parsed->NumberRange, readBack);
    QCOMPARE(parsed->Solution, readBack);
    QCOMPARE(parsed->Answer, readBack);
    // The task is trimmed at both ends.
    std::string trimmed = readBack;
    // For a text of blanks alone or an empty one, find_last_not_of gives npos, and npos + 1 wraps
    // to 0, so everything is erased. For "ab  " the last other character is at 1 and the erasing
    // starts at 2.
    trimmed.erase(trimmed.find_last_not_of(' ') + 1);
    // After the first erase the text is either empty or holds a character that is not a blank. The
    // npos branch covers the empty one and erases nothing.
    trimmed.erase(0, trimmed.find_first_not_of(' ') == std::string::npos ? trimmed.size()
                                                                         : trimmed.find_first_not_of(' '));
    QCOMPARE(parsed->Task, trimmed);
    QCOMPARE(parsed->Mode, trimmed);
}

// Values are rounded to one decimal: 12.34 gives 12.3 and 0.96 gives 1.0. Negative, infinite and
// undefined values are written as 0.0, because the strict reader refuses texts such as "-1.0" or
// "nan" and would lose the whole line.
void RecordLineTest::secondsHaveOneDecimalAndAPointInAGermanLocale_data() {
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QString>("written");
    QTest::newRow("whole") << 3.0 << "3.0";
    QTest::newRow("rounded down") << 12.34 << "12.3";
    QTest::newRow("rounded up") << 0.96 << "1.0";
    QTest::newRow("below a tenth") << 0.04 << "0.0";
    QTest::newRow("negative") << -2.5 << "0.0";
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << "0.0";
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << "0.0";
}

void RecordLineTest::secondsHaveOneDecimalAndAPointInAGermanLocale() {
    QFETCH(double, seconds);
    QFETCH(QString, written);
    // setlocale returns a pointer that a later call may overwrite, so the old name is copied
    // before the locale is changed.
    const std::string oldLocale = std::setlocale(LC_ALL, nullptr);
    // A German locale writes numbers with a comma where the C library is asked to follow it.
    const bool german = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    TRecordLine line = SampleLine();
    line.Seconds = seconds;
    const std::string text = FormatRecordLine(line);
    // The locale goes back before the first check, because a failing check returns from the
    // function at once and would leave the German locale to the tests after it.
    std::setlocale(LC_ALL, oldLocale.c_str());
    if (!german) {
        qWarning("no German locale here: the seconds are checked in the C locale only");
    }
    // The tab in front belongs to the comparison: without it "13.0" would pass where "3.0" is
    // expected.
    QVERIFY(text.ends_with("\t" + written.toStdString() + "\t3\treihen 2,5,10\n"));
    const std::optional<TRecordLine> parsed = ParseRecordLine(std::string_view(text).substr(0, text.size() - 1));
    QVERIFY(parsed);
    QCOMPARE(parsed->Seconds, written.toDouble());
}

// Each row spoils one thing in an otherwise good line, so the row's name says why it must be
// refused. The first rows concern the number of columns and the game, the loop below the faults
// that both formats share.
void RecordLineTest::strictReadingRejectsWhatIsNoRecordLine_data() {
    QTest::addColumn<std::string>("text");
    QTest::addColumn<TRecordFormat>("format");
    const std::string time = "2026-12-16T14:05:09+01:00";
    // Builds the nine columns of the old format. Kind, result and seconds are open because most of
    // the rows spoil one of these.
    const auto old = [&](const std::string& kind, const std::string& result, const std::string& seconds) {
        return time + "\tAnna\t" + kind + "\t20\t7 + 8\t15\t14\t" + result + "\t" + seconds;
    };
    const auto with = [&](const std::string& kind, const std::string& result, const std::string& seconds) {
        return old(kind, result, seconds) + "\t2\tnormal";
    };
    // Adds a game number and an empty mode. An empty mode is allowed, so in these rows the number
    // alone is at fault.
    const auto game = [&](const std::string& number) { return old("101", "falsch", "1.0") + "\t" + number + "\t"; };
    constexpr TRecordFormat V1 = TRecordFormat::V1;
    constexpr TRecordFormat V2 = TRecordFormat::V2;
    QTest::newRow("eight columns") << time + "\tAnna\t101\t20\t7 + 8\t15\tfalsch\t1.0" << V1;
    // The tab at the end opens a tenth, empty column, and an empty column counts like any other.
    QTest::newRow("ten columns in an old file") << old("101", "falsch", "1.0") + "\t" << V1;
    QTest::newRow("a new line in an old file") << with("101", "falsch", "1.0") << V1;
    QTest::newRow("an old line in a new file") << old("101", "falsch", "1.0") << V2;
    QTest::newRow("ten columns") << old("101", "falsch", "1.0") + "\t2" << V2;
    QTest::newRow("twelve columns") << with("101", "falsch", "1.0") + "\t" << V2;
    QTest::newRow("game empty") << game("") << V2;
    QTest::newRow("negative game") << game("-1") << V2;
    QTest::newRow("game with a letter") << game("2a") << V2;
    QTest::newRow("game with a blank") << game(" 2") << V2;
    // One more than 2147483647, the largest signed 32-bit number. That last good value has its row
    // in the test of games and modes.
    QTest::newRow("game beyond 32 bits") << game("2147483648") << V2;
    // Runs the same faults through both formats, each in a line with the column count its format
    // asks for, so that the count cannot be the reason for the refusal.
    for (const TRecordFormat format : {V1, V2}) {
        const auto line = [&](const std::string& kind, const std::string& result, const std::string& seconds) {
            return format == V1 ? old(kind, result, seconds) : with(kind, result, seconds);
        };
        // Keeps the row names of the two passes apart, so a failure shows which format it belongs
        // to.
        const std::string in = format == V1 ? " (old)" : "";
        const auto row = [&](const std::string& name, const std::string& text) {
            QTest::newRow((name + in).c_str()) << text << format;
        };
        // The words are matched with their case: "Falsch" is not "falsch".
        row("unknown result", line("101", "Falsch", "1.0"));
        row("result with a blank", line("101", "falsch ", "1.0"));
        row("empty kind", line("", "falsch", "1.0"));
        row("negative kind", line("-1", "falsch", "1.0"));
        row("kind with a letter", line("10a", "falsch", "1.0"));
        row("kind beyond 32 bits", line("2147483648", "falsch", "1.0"));
        row("seconds with a comma", line("101", "falsch", "1,5"));
        row("negative seconds", line("101", "falsch", "-1.0"));
        row("seconds with an exponent", line("101", "falsch", "1e3"));
        row("seconds not a number", line("101", "falsch", "nan"));
        row("seconds without digits before the point", line("101", "falsch", ".5"));
        row("seconds ending in a point", line("101", "falsch", "1."));
        row("seconds empty", line("101", "falsch", ""));
        // The byte lands in the last column, which is the seconds in the old format and the mode
        // in the new one.
        row("not UTF-8", line("101", "falsch", "1.0") + "\xff");
        std::string control = line("101", "falsch", "1.0");
        // Writing turns a control character into a blank, so one found in a file did not come from
        // FormatRecordLine, and reading refuses the line instead of mending it.
        control.replace(control.find("Anna"), 4, "An\x01na");
        row("control character in a field", control);
        // The first 19 characters are date and time, the next six the offset "+01:00". Going on at
        // 25 leaves that offset out and keeps all columns.
        row("time without offset",
            line("101", "falsch", "1.0").substr(0, 19) + line("101", "falsch", "1.0").substr(25));
        std::string month = line("101", "falsch", "1.0");
        // Position 5 is just behind "2026-", so the two digits of the month are replaced and the
        // length stays the same.
        month.replace(5, 2, "13");
        row("month 13", month);
        row("time with a blank", " " + line("101", "falsch", "1.0"));
        row("the header", std::string(format == V1 ? RecordHeaderV1 : RecordHeader));
        row("empty", "");
    }
}

// A refused line gives an empty optional, so a caller never gets a line that is half filled.
void RecordLineTest::strictReadingRejectsWhatIsNoRecordLine() {
    QFETCH(std::string, text);
    QFETCH(TRecordFormat, format);
    QVERIFY(!ParseRecordLine(text, format));
}

// An editor may save the file with CR LF, and cutting at the line feed then leaves a CR behind the
// mode. It has to be dropped before the check for control characters, and the mode must come back
// as "reihen 2,5,10" without it.
void RecordLineTest::aLineSavedWithCrLfStillReads() {
    const std::string text = FormatRecordLine(SampleLine());
    QCOMPARE(ParseRecordLine(text.substr(0, text.size() - 1) + "\r"), std::optional<TRecordLine>(SampleLine()));
}

// The mode is kept as text without being checked against known words. Game 0 and an empty mode
// stand for unknown, and both columns are written even then, so the line still has eleven.
void RecordLineTest::gamesAndModesReadBackAndOldLinesHaveNone_data() {
    QTest::addColumn<int>("game");
    QTest::addColumn<std::string>("mode");
    QTest::addColumn<std::string>("written");
    QTest::newRow("an ordinary game") << 1 << "normal"s
                                      << "1\tnormal"s;
    QTest::newRow("practice") << 2 << "üben"s
                              << "2\tüben"s;
    QTest::newRow("chosen tables") << 12 << "reihen 2,5,10"s
                                   << "12\treihen 2,5,10"s;
    QTest::newRow("a plan") << 4 << "plan klasse3b-woche_2"s
                            << "4\tplan klasse3b-woche_2"s;
    QTest::newRow("a mode of a later version, kept") << 5 << "test 60s streng"s
                                                     << "5\ttest 60s streng"s;
    QTest::newRow("the last game a file can number") << 2147483647 << "normal"s
                                                     << "2147483647\tnormal"s;
    QTest::newRow("unknown game and mode") << 0 << ""s
                                           << "0\t"s;
    // Writing turns a negative game into 0, because the reader refuses a minus sign and the line
    // could not be read back.
    QTest::newRow("a negative game is unknown") << -3 << "normal"s
                                                << "0\tnormal"s;
}

void RecordLineTest::gamesAndModesReadBackAndOldLinesHaveNone() {
    QFETCH(int, game);
    QFETCH(std::string, mode);
    QFETCH(std::string, written);
    TRecordLine line = SampleLine();
    line.Game = game;
    line.Mode = mode;
    const std::string text = FormatRecordLine(line);
    QCOMPARE(text, "2026-12-16T14:05:09+01:00\tJürgen\t301\t100\t7 · 8\t56\t54\tfalsch\t4.2\t" + written + "\n");
    const std::optional<TRecordLine> parsed = ParseRecordLine(std::string_view(text).substr(0, text.size() - 1));
    QVERIFY(parsed);
    // The same rule as in the written text: -3 comes back as 0, other games unchanged.
    QCOMPARE(parsed->Game, std::max(game, 0));
    QCOMPARE(parsed->Mode, mode);

    // The same move in a file of the old format: nine columns, no game, no mode.
    const std::string oldText = text.substr(0, text.find("\t4.2\t") + 4);
    // The old text stops right behind "4.2": the tab found and the three characters after it are
    // the four that are added. This removes the last two columns and the line feed.
    const std::optional<TRecordLine> old = ParseRecordLine(oldText, TRecordFormat::V1);
    QVERIFY(old);
    // Starting from the new line shows that the formats differ in game and mode alone. The other
    // nine columns must read the same in both.
    TRecordLine expected = *parsed;
    expected.Game = 0;
    expected.Mode.clear();
    QCOMPARE(*old, expected);
}

// A header has to match one of the two known ones exactly, apart from a CR at the end. A column
// too many or a capital letter already makes it no header, so such a file is not read under a
// guessed format.
void RecordLineTest::headersNameTheirFormat_data() {
    QTest::addColumn<std::string>("header");
    QTest::addColumn<int>("format"); // -1: none
    QTest::newRow("the new header") << std::string(RecordHeader) << int(TRecordFormat::V2);
    QTest::newRow("the old header") << std::string(RecordHeaderV1) << int(TRecordFormat::V1);
    QTest::newRow("saved with CR LF") << std::string(RecordHeader) + "\r" << int(TRecordFormat::V2);
    QTest::newRow("old, saved with CR LF") << std::string(RecordHeaderV1) + "\r" << int(TRecordFormat::V1);
    QTest::newRow("one more column") << std::string(RecordHeader) + "\tnotiz" << -1;
    // The old header with one of the two new columns lies between the formats and belongs to
    // neither.
    QTest::newRow("spiel without modus") << std::string(RecordHeaderV1) + "\tspiel" << -1;
    QTest::newRow("capitals") << "Zeit\tspieler\tart\tzahlenraum\taufgabe\tloesung\tantwort\tergebnis\tsekunden"s << -1;
    QTest::newRow("a record line") << "2026-12-16T14:05:09+01:00\tAnna\t101\t20\t7 + 8\t15\t15\trichtig\t1.0"s << -1;
    QTest::newRow("empty") << ""s << -1;
}

void RecordLineTest::headersNameTheirFormat() {
    QFETCH(std::string, header);
    QFETCH(int, format);
    const std::optional<TRecordFormat> found = RecordFormatOf(header);
    QCOMPARE(found ? int(*found) : -1, format);
}

// The text begins with the largest number, then "Zehner" for whole tens, then "ohne Übergang" when
// carrying is not allowed. Carrying allowed is the usual case and leaves no mark.
void RecordLineTest::numberRangeText_data() {
    QTest::addColumn<int>("maxNumber");
    QTest::addColumn<bool>("wholeTens");
    QTest::addColumn<bool>("carryAllowed");
    QTest::addColumn<QString>("text");
    QTest::newRow("10") << 10 << false << true << "10";
    QTest::newRow("20 without carry") << 20 << false << false << "20 ohne Übergang";
    QTest::newRow("100 whole tens") << 100 << true << true << "100 Zehner";
    QTest::newRow("100 whole tens without carry") << 100 << true << false << "100 Zehner ohne Übergang";
    QTest::newRow("1000") << 1000 << false << true << "1000";
}

void RecordLineTest::numberRangeText() {
    QFETCH(int, maxNumber);
    QFETCH(bool, wholeTens);
    QFETCH(bool, carryAllowed);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(RecordRangeText(maxNumber, wholeTens, carryAllowed)), text);
}

void RecordLineTest::timeIsLocalWithItsOffsetAndGivesTheMomentBack_data() {
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<qint64>("moment");
    QTest::addColumn<QString>("time");
    // In a POSIX rule the sign is reversed: CET-1 lies one hour east of UTC. Summer time runs from
    // the last Sunday in March to the last Sunday in October.
    const QByteArray berlin = "CET-1CEST,M3.5.0,M10.5.0/3";
    QTest::newRow("winter in Berlin") << berlin << qint64(WinterMoment) << "2026-12-16T14:05:09+01:00";
    QTest::newRow("summer in Berlin") << berlin << qint64(SummerMoment) << "2026-07-01T12:00:00+02:00";
    QTest::newRow("UTC") << QByteArray("UTC0") << qint64(WinterMoment) << "2026-12-16T13:05:09+00:00";
    // Checks an offset that is negative and not a whole hour: 13:05:09 UTC less 3:30 is 09:35:09.
    QTest::newRow("half hours west") << QByteArray("NST3:30") << qint64(WinterMoment) << "2026-12-16T09:35:09-03:30";
}

void RecordLineTest::timeIsLocalWithItsOffsetAndGivesTheMomentBack() {
    QFETCH(QByteArray, zone);
    QFETCH(qint64, moment);
    QFETCH(QString, time);
    // The guard needs a name: an unnamed object would be destroyed at the end of its own
    // statement, and the times below would be made in the old zone.
    const TTimeZone local(zone.constData());
    const std::string text = RecordTime(static_cast<std::time_t>(moment));
    QCOMPARE(QString::fromStdString(text), time);
    // The offset in the text is enough to get back to the moment, so a record can be read
    // correctly in a zone other than the one it was written in.
    QCOMPARE(RecordInstant(text), std::optional<int64_t>(moment));
}

// In the new rule letters and digits of any script stay, and other characters become their code
// point in hex between underscores, such as "_2e_" for a dot. A byte that is not UTF-8 gets an x,
// as in "_xfc_". The old rule put a single underscore for each of them, also for letters outside
// Latin, so different names could meet in one folder.
void RecordLineTest::folderNameKeepsLettersDigitsAndReplacesTheRest_data() {
    QTest::addColumn<std::string>("player");
    QTest::addColumn<std::string>("folder");
    QTest::addColumn<std::string>("oldFolder");
    const auto row = [](const char* name, const std::string& player, const std::string& folder,
                        const std::string& oldFolder) { QTest::newRow(name) << player << folder << oldFolder; };
    row("plain", "Anna", "Anna", "Anna");
    row("umlauts and sharp s", "Jürgen Groß ÄÖÜäöü", "Jürgen Groß ÄÖÜäöü", "Jürgen Groß ÄÖÜäöü");
    row("other Latin letters", "Zoë Çelik", "Zoë Çelik", "Zoë Çelik");
    row("Cyrillic", "Дима", "Дима", "____");
    row("Greek", "Νίκος", "Νίκος", "_____");
    row("Chinese", "李明", "李明", "__");
    row("Arabic", "ليلى", "ليلى", "____");
    row("Devanagari digits", "अनु ४", "अनु ४", "___ _");
    // The underscore marks the escapes, so one in the name itself has to be escaped as "_5f_".
    // Otherwise a folder could be read back in two ways.
    row("hyphen inside, underscore, digits", "Ana-Lena_2", "Ana-Lena_5f_2", "Ana-Lena_2");
    row("a dot", "Lea.M", "Lea_2e_M", "Lea_M");
    row("up and out", "../x", "_2e__2e__2f_x", "___x");
    row("dot", ".", "_2e_", "_");
    row("dot dot", "..", "_2e__2e_", "__");
    row("hidden", ".profil", "_2e_profil", "_profil");
    row("absolute path", "/etc/passwd", "_2f_etc_2f_passwd", "_etc_passwd");
    row("backslash", "..\\x", "_2e__2e__5c_x", "___x");
    row("tab and newline", "An\tna\nB\r", "An_9_na_a_B_d_", "An_na_B_");
    // The s suffix is needed here: as a plain literal the name would end at the NUL and be just
    // "x".
    row("NUL", "x\0y"s, "x_0_y", "x_y");
    row("not UTF-8", "J\xfcrgen\xc3", "J_xfc_rgen_xc3_", "J_rgen_");
    row("emoji", "Tim 😀", "Tim _1f600_", "Tim _");
    row("a right-to-left mark", "Anna\u200f", "Anna_200f_", "Anna_");
    row("multiplication sign", "7×8", "7_d7_8", "7_8");
    // Only the outermost blank on each side is escaped. That already keeps the folder name from
    // beginning or ending with a blank, and the inner ones stay readable.
    row("blanks at the ends", "  Anna Berg  ", "_20_ Anna Berg _20_", "Anna Berg");
    row("hyphen at the start", "-x", "_2d_x", "-x");
    row("tilde and equals sign", "a~b=c", "a_7e_b_3d_c", "a_b_c");
    // An empty name gets a lone underscore. This cannot meet the name "_", which becomes "_5f_".
    row("empty", "", "_", "_");
    row("blanks only", "   ", "_20_ _20_", "_");
    // Windows reserves such names in any case. Escaping the first letter (0x63 is "c") avoids them
    // and can be undone, while the old rule added an underscore that the name "con_" could have as
    // well.
    row("device name on Windows", "con", "_63_on", "con_");
    row("port on Windows", "COM1", "_43_OM1", "COM1_");
    row("not a device name", "Conny", "Conny", "Conny");
}

void RecordLineTest::folderNameKeepsLettersDigitsAndReplacesTheRest() {
    QFETCH(std::string, player);
    QFETCH(std::string, folder);
    QFETCH(std::string, oldFolder);
    const std::string name = PlayerFolderName(player);
    QCOMPARE(name, folder);
    QVERIFY2(IsSafeName(name), name.c_str());
    // Starts as true so that the check below proves the function really sets it to false.
    bool cut = true;
    // The folder name alone gives the player's exact name back, including bytes that are not UTF-8
    // and blanks at the ends.
    QCOMPARE(PlayerNameOfFolder(name, &cut), std::optional<std::string>(player));
    QVERIFY(!cut);
    QCOMPARE(OldPlayerFolderName(player), oldFolder);
}

// Names that shared a folder under the old rule, and long names alike in their first characters: each has a
// folder of its own, and a folder of the old rule is no folder of the new one (it stands for no name).
void RecordLineTest::namesThatMetUnderTheOldRuleGetFoldersOfTheirOwn() {
    // Sixty two-byte letters with the difference behind them: if such a name is shortened, the cut
    // must not split a letter, since IsSafeName demands valid UTF-8.
    std::string umlauts;
    for (int i = 0; i < 60; ++i) {
        umlauts += "ü";
    }
    // By the old rule "Дима" and "Миша" both gave "____", "李明" and ".." both "__", and "con" the
    // same "con_" as the name "con_". The long pairs differ in nothing but their last character or
    // their length.
    const std::vector<std::pair<std::string, std::string>> pairs = {
        {"Lea.M", "Lea_M"},
        {"Дима", "Миша"},
        {"Анна", "Олег"},
        {"李明", ".."},
        {std::string(40, 'a') + "1", std::string(40, 'a') + "2"},
        {std::string(500, 'a'), std::string(499, 'a')},
        {umlauts + "x", umlauts + "y"},
        {"Anna", "Anna "},
        {"con", "con_"},
    };
    for (const auto& [a, b] : pairs) {
        QVERIFY2(PlayerFolderName(a) != PlayerFolderName(b), a.c_str());
        for (const std::string& name : {a, b}) {
            const std::string folder = PlayerFolderName(name);
            QVERIFY2(IsSafeName(folder), folder.c_str());
            QVERIFY(QString::fromStdString(folder).size() <= static_cast<int>(MaxPlayerFolderChars));
            // An equals sign in a player's name is escaped as "_3d_", so a bare one in a folder
            // name can be taken as the sign of a cut name. For an uncut one the full name is
            // demanded.
            bool cut = false;
            const std::optional<std::string> back = PlayerNameOfFolder(folder, &cut);
            QVERIFY2(back, folder.c_str());
            // A cut name keeps its beginning and ends in the hash of the whole.
            QVERIFY(cut ? name.starts_with(*back) && folder.find('=') != std::string::npos : *back == name);
        }
    }
    // In these the underscores do not form complete escapes: "a_2e" is never closed, "____" has
    // nothing between its signs, and "zz" is not hex. That is how old folders are told from new
    // ones.
    for (const std::string old : {"Lea_M", "____", "__", "Lena_", "con_", "a_2e", "_zz_"}) {
        QVERIFY2(!PlayerNameOfFolder(old), old.c_str());
    }
    // Every name of a few letters and signs is a folder of its own.
    const std::vector<std::string> pieces = {"a", "A", "_", ".", " ", "-", "ä", "~", "=", "\xff", "5f"};
    // Eleven pieces in three places make 1331 names, all different. The piece "5f" is there to
    // build the name "_5f_", which looks like an escaped underscore and must not be taken for one.
    std::set<std::string> folders;
    std::size_t names = 0;
    for (const std::string& x : pieces) {
        for (const std::string& y : pieces) {
            for (const std::string& z : pieces) {
                folders.insert(PlayerFolderName(x + y + z));
                ++names;
            }
        }
    }
    // A set drops duplicates, so two names sharing a folder would make it smaller than the count.
    QCOMPARE(folders.size(), names);
}

void RecordLineTest::namesSortAsAGermanReaderSortsThem() {
    std::vector<std::string> names = {"Миша",      "ömer",    "anna", "Zoe",   "Ömer",   "Anna",   "Ben",
                                      "Anna Lena", "Annabel", "Дима", "Émile", "emil",   "Straße", "Strasse",
                                      "李明",      "Ärger",   "Arg",  "10er",  "Łukasz", "Lukas"};
    std::sort(names.begin(), names.end(), GermanNameLess);
    // Accented letters sort with their base letter, so "Ärger" stands behind "Arg" and "Łukasz"
    // behind "Lukas", and ß counts as ss. Where names are otherwise equal, small letters come
    // before capitals. A blank comes before letters, which puts "Anna Lena" before "Annabel".
    // Cyrillic and Chinese follow the Latin names.
    const std::vector<std::string> expected = {"10er",    "anna",   "Anna",  "Anna Lena", "Annabel", "Arg",  "Ärger",
                                               "Ben",     "emil",   "Émile", "Lukas",     "Łukasz",  "ömer", "Ömer",
                                               "Strasse", "Straße", "Zoe",   "Дима",      "Миша",    "李明"};
    QCOMPARE(names, expected);
    // A strict order: no name before itself, and two different names always in one order.
    for (const std::string& a : names) {
        // std::sort requires a strict order, and a comparison that puts a name before itself makes
        // its behaviour undefined.
        QVERIFY(!GermanNameLess(a, a));
        for (const std::string& b : names) {
            // std::sort is not stable, so a tie between two different names, such as "Strasse" and
            // "Straße", could leave them in either order.
            QVERIFY(a == b || GermanNameLess(a, b) != GermanNameLess(b, a));
        }
    }
}

// The host is reduced harder than a player's name: each dot or slash becomes one underscore, so
// "../../etc" gives six of them before "etc", and an empty host gives one. The suffix appears from
// 2 on. The time has hyphens instead of colons and carries no offset.
void RecordLineTest::fileNameHoldsLocalTimeHostAndProcess_data() {
    QTest::addColumn<std::string>("host");
    QTest::addColumn<int>("suffix");
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << "pc12"s << 1 << "2026-12-16T14-05-09-pc12-4711.tsv";
    QTest::newRow("second of the same name") << "pc12"s << 2 << "2026-12-16T14-05-09-pc12-4711-2.tsv";
    QTest::newRow("domain") << "pc12.schule.local"s << 1 << "2026-12-16T14-05-09-pc12_schule_local-4711.tsv";
    QTest::newRow("hostile host") << "../../etc"s << 1 << "2026-12-16T14-05-09-______etc-4711.tsv";
    QTest::newRow("no host") << ""s << 1 << "2026-12-16T14-05-09-_-4711.tsv";
}

void RecordLineTest::fileNameHoldsLocalTimeHostAndProcess() {
    QFETCH(std::string, host);
    QFETCH(int, suffix);
    QFETCH(QString, name);
    // The name holds local time, so the zone has to be fixed: 13:05:09 UTC becomes 14-05-09.
    const TTimeZone berlin("CET-1CEST,M3.5.0,M10.5.0/3");
    QCOMPARE(QString::fromStdString(RecordFileName(WinterMoment, host, 4711, suffix)), name);
}

// A value from the configuration comes first: "aus" in any case turns the record off, an absolute
// path is taken as it is, and a relative one starts at the folder of the configuration file.
// Without a value XDG_DATA_HOME is used, then .local/share in the home folder, each only if it is
// absolute.
void RecordLineTest::placeFromConfigurationAndEnvironment_data() {
    QTest::addColumn<std::string>("configPath");
    QTest::addColumn<std::string>("value");
    QTest::addColumn<std::string>("dataHome");
    QTest::addColumn<std::string>("home");
    QTest::addColumn<bool>("off");
    QTest::addColumn<bool>("configured");
    QTest::addColumn<std::string>("folder");
    const std::string cfg = "/etc/xdg/tafolo/zelbo.cfg";
    QTest::newRow("class folder") << cfg << "/srv/schule/klasse3b"s
                                  << "/d"s
                                  << "/home/a"s << false << true << "/srv/schule/klasse3b"s;
    QTest::newRow("relative to the configuration's folder")
        << cfg << "lernstand"s
        << "/d"s
        << "/home/a"s << false << true << "/etc/xdg/tafolo/lernstand"s;
    // A bare file name has no folder part, so the result stays relative to the working directory.
    QTest::newRow("relative to the working directory's zelbo.cfg") << "zelbo.cfg"s
                                                                   << "daten/lernstand"s
                                                                   << ""s
                                                                   << "/home/a"s << false << true << "daten/lernstand"s;
    QTest::newRow("aus") << cfg << "aus"s
                         << "/d"s
                         << "/home/a"s << true << false << ""s;
    QTest::newRow("AUS") << cfg << "AUS"s
                         << "/d"s
                         << "/home/a"s << true << false << ""s;
    QTest::newRow("no key: XDG_DATA_HOME") << cfg << ""s
                                           << "/d"s
                                           << "/home/a"s << false << false << "/d/tafolo/lernstand"s;
    QTest::newRow("no key: XDG_DATA_HOME with a slash at the end")
        << cfg << ""s
        << "/d/"s
        << "/home/a"s << false << false << "/d/tafolo/lernstand"s;
    QTest::newRow("no key: XDG_DATA_HOME unset or empty")
        << cfg << ""s
        << ""s
        << "/home/a"s << false << false << "/home/a/.local/share/tafolo/lernstand"s;
    QTest::newRow("no key: XDG_DATA_HOME relative")
        << cfg << ""s
        << "data"s
        << "/home/a"s << false << false << "/home/a/.local/share/tafolo/lernstand"s;
    // The folder is empty although the record is not switched off. Whoever uses the place has to
    // check both.
    QTest::newRow("no key, no absolute folder at all") << cfg << ""s
                                                       << "data"s
                                                       << "home"s << false << false << ""s;
}

// The environment is passed in as arguments, so the rows need neither change nor know the
// variables of the process.
void RecordLineTest::placeFromConfigurationAndEnvironment() {
    QFETCH(std::string, configPath);
    QFETCH(std::string, value);
    QFETCH(std::string, dataHome);
    QFETCH(std::string, home);
    QFETCH(bool, off);
    QFETCH(bool, configured);
    QFETCH(std::string, folder);
    const TRecordPlace place = RecordPlaceFor(configPath, value, dataHome, home);
    QCOMPARE(place.Off, off);
    QCOMPARE(place.Configured, configured);
    QCOMPARE(place.Folder, folder);
}

void RecordLineTest::placeAndMistakesWindowReadFromTheConfigurationFile() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString oldCurrent = QDir::currentPath();
    // LoadConfig takes no path. Changing into the temporary folder is what makes it find this
    // test's zelbo.cfg.
    QVERIFY(QDir::setCurrent(dir.path()));
    QFile cfg("zelbo.cfg");
    QVERIFY(cfg.open(QIODevice::WriteOnly));
    // The CR LF line ends are part of the test: a CR left on the value would give a folder named
    // "klasse3b\r" and a "NEIN" that is not recognised.
    cfg.write("BingoZeit=ja\r\nLernstand=klasse3b\r\nFehlerliste=NEIN\r\n");
    cfg.close();
    const TConfig config = LoadConfig();
    const TRecordPlace place = RecordPlaceFor(config);
    const bool mistakes = MistakesWindowWantedFor(config.Value("Fehlerliste"));
    // Back before the checks, because a failing one returns at once. The temporary folder must
    // also no longer be the current one when its object removes it at the end.
    QVERIFY(QDir::setCurrent(oldCurrent));
    // The folder stays the bare "klasse3b" because the configuration was found as zelbo.cfg
    // without a folder in front.
    QCOMPARE(place, (TRecordPlace{false, true, "klasse3b"}));
    QVERIFY(!mistakes);
}

// Anything other than "nein", in whatever case, leaves the window in place, so a missing key or a
// mistyped word does not hide it. Even "aus", which turns the record off, has no effect here.
void RecordLineTest::mistakesWindowIsLeftOutOnlyByNein_data() {
    QTest::addColumn<std::string>("value");
    QTest::addColumn<bool>("wanted");
    QTest::newRow("nein") << "nein"s << false;
    QTest::newRow("Nein") << "Nein"s << false;
    QTest::newRow("missing") << ""s << true;
    QTest::newRow("ja") << "ja"s << true;
    QTest::newRow("aus") << "aus"s << true;
}

void RecordLineTest::mistakesWindowIsLeftOutOnlyByNein() {
    QFETCH(std::string, value);
    QFETCH(bool, wanted);
    QCOMPARE(MistakesWindowWantedFor(value), wanted);
}

// Makes a main with a QCoreApplication, so the test runs without a display. The moc file has to be
// included below because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(RecordLineTest)
#include "RecordLineTest.moc"
