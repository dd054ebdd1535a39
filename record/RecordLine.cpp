/*
 * Writes moves as tab-separated lines and reads them back strictly. FormatRecordLine cleans
 * whatever it is given, so that no field can hold a tab or a line end, while ParseRecordLine
 * repairs nothing and rejects the whole line at the first breach. The small readers at the top
 * check the shape of a number before converting it. RecordTime and RecordInstant are the two
 * directions of the time column, and ParseRecordLine uses RecordInstant only as a test, keeping
 * the text itself.
 */
#include "record/RecordLine.h"

#include "tools/Utf8.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// Indexed by the value of TRecordResult, so the order must be that of the enum. The words stand in
// the files: changing one makes older lines unreadable.
constexpr std::array<std::string_view, 5> ResultWords = {"richtig", "falsch", "gepasst", "falsch-gepasst", "zeit"};
constexpr std::size_t OldColumnCount = 9;
constexpr std::size_t ColumnCount = 11;

// A text field as the format can hold it: see FormatRecordLine.
void AppendField(std::string& out, std::string_view text) {
    while (!text.empty()) {
        const std::size_t length = DecodeUtf8(text).Length;
        if (length == 0) {
            // Length 0 marks a byte that starts no valid character. One "?" replaces one byte, so
            // the loop moves on and the field does not grow.
            out.push_back('?');
            text.remove_prefix(1);
            continue;
        }
        const auto c = static_cast<unsigned char>(text[0]);
        // Tabs and line ends are among these; left in, they would shift the columns or split the
        // line.
        if (length == 1 && (c < 0x20 || c == 0x7F)) {
            out.push_back(' ');
        } else {
            out.append(text.substr(0, length));
        }
        text.remove_prefix(length);
    }
}

std::string_view TrimSpaces(std::string_view text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    return text;
}

// True for an empty text, so callers check for emptiness or length themselves.
bool AllDigits(std::string_view text) {
    for (char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

// Two or four digits at a place of the text, as a number within the bounds.
bool ReadNumber(std::string_view text, std::size_t at, std::size_t width, int lo, int hi, int& value) {
    // A text that ends early gives fewer digits than width and fails below. The place itself must
    // lie within the text, as substr throws beyond its end; RecordInstant checks the size first.
    const std::string_view digits = text.substr(at, width);
    if (digits.size() != width || !AllDigits(digits)) {
        return false;
    }
    value = 0;
    for (char c : digits) {
        value = value * 10 + (c - '0');
    }
    return value >= lo && value <= hi;
}

// Days since 1970-01-01 of a date in the proleptic Gregorian calendar (Howard Hinnant's days_from_civil).
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
    // Years are counted from March, which puts the leap day at the end. For 1970-01-01 y becomes
    // 1969, era 4, yoe 369, doy 306 and doe 135080; 4 * 146097 + 135080 - 719468 = 0.
    y -= m <= 2 ? 1 : 0;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// A number of digits only, up to 2147483647.
std::optional<int32_t> ReadCount(std::string_view text) {
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars alone would take a minus sign or stop at the first other character; the digit
    // test and the end test rule out both. 2147483648 fails through the error code.
    if (text.empty() || !AllDigits(text) || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<double> ReadSeconds(std::string_view text) {
    const std::size_t point = text.find('.');
    // Without a point, find gives npos and whole is the entire text.
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    // Settles the shape before the conversion: "5.", ".5", "-1", "inf" and "1.2.3" all fail here,
    // the last because its fraction "2.3" holds a point.
    if (whole.empty() || !AllDigits(whole) ||
        (point != std::string_view::npos && (fraction.empty() || !AllDigits(fraction)))) {
        return std::nullopt;
    }
    double value = 0;
    // from_chars ignores the locale, so the point is the decimal sign on a machine with German
    // settings too.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::string_view RecordResultWord(TRecordResult result) {
    return ResultWords[static_cast<std::size_t>(result)];
}

// The index of the word becomes the enum value, the reverse of RecordResultWord. The comparison is
// exact, so "Richtig" is not found.
std::optional<TRecordResult> RecordResultFromWord(std::string_view word) {
    for (std::size_t i = 0; i < ResultWords.size(); ++i) {
        if (ResultWords[i] == word) {
            return static_cast<TRecordResult>(i);
        }
    }
    return std::nullopt;
}

std::string RecordRangeText(int32_t maxNumber, bool wholeTens, bool carryAllowed) {
    std::string text = std::to_string(maxNumber);
    if (wholeTens) {
        text += " Zehner";
    }
    if (!carryAllowed) {
        text += " ohne Übergang";
    }
    return text;
}

std::string RecordTime(std::time_t when) {
    std::tm local{};
    // A moment that has no local time gives an empty text, which RecordInstant rejects.
    if (::localtime_r(&when, &local) == nullptr) {
        return {};
    }
    char text[96];
    const long offset = local.tm_gmtoff / 60;
    // The sign is written apart from the digits, so that an offset of -210 minutes gives "-03:30"
    // and not a minus in both parts.
    const long absOffset = offset < 0 ? -offset : offset;
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%c%02ld:%02ld", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, offset < 0 ? '-' : '+',
                  absOffset / 60, absOffset % 60);
    return text;
}

std::optional<int64_t> RecordInstant(std::string_view time) {
    int year, month, day, hour, minute, second;
    // The size test must come first: the fixed places read after it, up to index 19, rely on it.
    // Second 60 is let through for leap seconds and counts as the start of the next minute.
    if (time.size() < 20 || !ReadNumber(time, 0, 4, 0, 9999, year) || time[4] != '-' ||
        !ReadNumber(time, 5, 2, 1, 12, month) || time[7] != '-' || !ReadNumber(time, 8, 2, 1, 31, day) ||
        time[10] != 'T' || !ReadNumber(time, 11, 2, 0, 23, hour) || time[13] != ':' ||
        !ReadNumber(time, 14, 2, 0, 59, minute) || time[16] != ':' || !ReadNumber(time, 17, 2, 0, 60, second)) {
        return std::nullopt;
    }
    int64_t offset = 0;
    if (time.size() == 20 && time[19] == 'Z') {
        offset = 0;
    } else {
        int offsetHours, offsetMinutes;
        if (time.size() != 25 || (time[19] != '+' && time[19] != '-') || !ReadNumber(time, 20, 2, 0, 23, offsetHours) ||
            time[22] != ':' || !ReadNumber(time, 23, 2, 0, 59, offsetMinutes)) {
            return std::nullopt;
        }
        // The sign covers hours and minutes together: "-03:30" is -(3 * 60 + 30) * 60 = -12600
        // seconds.
        offset = (offsetHours * 60 + offsetMinutes) * 60 * (time[19] == '-' ? -1 : 1);
    }
    const int64_t days = DaysFromCivil(year, month, day);
    // Local time minus offset is UTC: 14:05:09+01:00 becomes 13:05:09.
    return days * 86400 + hour * 3600 + minute * 60 + second - offset;
}

std::string FormatRecordLine(const TRecordLine& line) {
    std::string out;
    out.reserve(64 + line.Time.size() + line.Player.size() + line.NumberRange.size() + line.Task.size() +
                line.Solution.size() + line.Answer.size() + line.Mode.size());
    const auto field = [&](std::string_view text) {
        AppendField(out, text);
        out.push_back('\t');
    };
    field(line.Time);
    field(line.Player);
    // A negative kind is written as 0, because ReadCount takes digits only and would refuse the
    // line.
    out += std::to_string(line.Kind < 0 ? 0 : line.Kind);
    out.push_back('\t');
    field(line.NumberRange);
    // Trimmed after the cleaning: a tab at an end becomes a space and goes too.
    std::string task;
    AppendField(task, line.Task);
    out.append(TrimSpaces(task));
    out.push_back('\t');
    field(line.Solution);
    field(line.Answer);
    out += RecordResultWord(line.Result);
    out.push_back('\t');
    // The comparison with 0 also turns a negative zero into a plain one, so no minus sign reaches
    // the file.
    const double seconds = std::isfinite(line.Seconds) && line.Seconds > 0 ? line.Seconds : 0.0;
    // The largest double has 309 digits before the point; with the point and one decimal it needs
    // 311 characters, so the conversion fits and its error code need not be looked at.
    char number[400];
    const auto written = std::to_chars(number, number + sizeof number, seconds, std::chars_format::fixed, 1);
    out.append(number, written.ptr);
    out.push_back('\t');
    out += std::to_string(line.Game < 0 ? 0 : line.Game);
    out.push_back('\t');
    std::string mode;
    AppendField(mode, line.Mode);
    out.append(TrimSpaces(mode));
    out.push_back('\n');
    return out;
}

// Seconds are compared exactly. A line with 3.14 seconds is written as 3.1 and so does not equal
// itself once read back.
bool TRecordLine::operator==(const TRecordLine& other) const {
    return Time == other.Time && Player == other.Player && Kind == other.Kind && NumberRange == other.NumberRange &&
           Task == other.Task && Solution == other.Solution && Answer == other.Answer && Result == other.Result &&
           Seconds == other.Seconds && Game == other.Game && Mode == other.Mode;
}

std::optional<TRecordFormat> RecordFormatOf(std::string_view header) {
    // For a file saved with CR LF: the CR is still there once the line has been split at the LF.
    if (header.ends_with('\r')) {
        header.remove_suffix(1);
    }
    if (header == RecordHeader) {
        return TRecordFormat::V2;
    }
    if (header == RecordHeaderV1) {
        return TRecordFormat::V1;
    }
    return std::nullopt;
}

std::optional<TRecordLine> ParseRecordLine(std::string_view text, TRecordFormat format) {
    const std::size_t wanted = format == TRecordFormat::V1 ? OldColumnCount : ColumnCount;
    if (text.ends_with('\r')) {
        text.remove_suffix(1);
    }
    // Checked once for the whole line, so the columns cut at tabs below are valid as well: a tab
    // byte cannot be part of a longer UTF-8 character.
    if (!IsValidUtf8(text)) {
        return std::nullopt;
    }
    // The writer turns every control character into a space: one in a line means someone else wrote it.
    for (const char c : text) {
        if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7F) {
            return std::nullopt;
        }
    }
    std::array<std::string_view, ColumnCount> columns;
    std::size_t count = 0;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = text.find('\t', start);
        // Tested before storing, so a surplus column ends the parse instead of being written past
        // the array. Empty columns count: a line that ends in a tab has an empty last one.
        if (count == wanted) {
            return std::nullopt;
        }
        columns[count++] = text.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start);
        if (tab == std::string_view::npos) {
            break;
        }
        start = tab + 1;
    }
    if (count != wanted || !RecordInstant(columns[0])) {
        return std::nullopt;
    }
    const std::optional<TRecordResult> result = RecordResultFromWord(columns[7]);
    const std::optional<double> seconds = ReadSeconds(columns[8]);
    const std::optional<int32_t> kindCode = ReadCount(columns[2]);
    // The old format has no tenth column; its entry in the array was not filled and is not
    // consulted.
    const std::optional<int32_t> game = format == TRecordFormat::V1 ? 0 : ReadCount(columns[9]);
    if (!kindCode || !game || !result || !seconds) {
        return std::nullopt;
    }
    // The columns are views into text; the line gets copies and may outlive it.
    TRecordLine line;
    line.Time.assign(columns[0]);
    line.Player.assign(columns[1]);
    line.Kind = *kindCode;
    line.NumberRange.assign(columns[3]);
    line.Task.assign(columns[4]);
    line.Solution.assign(columns[5]);
    line.Answer.assign(columns[6]);
    line.Result = *result;
    line.Seconds = *seconds;
    line.Game = *game;
    if (format == TRecordFormat::V2) {
        line.Mode.assign(columns[10]);
    }
    return line;
}
