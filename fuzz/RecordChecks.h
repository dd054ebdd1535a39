#pragma once
// What the learning record's fuzz targets check on each input (see ReaderChecks.h for the pattern): the file
// reader takes any bytes, and a line written from any fields reads back as one line, and the player's folder
// made from any name stays one safe name.

#include "record/Overview.h"
#include "record/RecordLine.h"
#include "record/RecordNames.h"
#include "record/RecordReader.h"
#include "tools/Utf8.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fuzzcheck {

namespace detail {

inline bool HasControlCharacter(std::string_view text) {
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

inline std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    return text;
}

} // namespace detail

// ParseRecordFile on any bytes: it counts no more lines than there are line feeds (and the torn last line), and
// every line it takes is written again as a line that reads back to the same text.
inline std::string CheckRecordFile(std::string_view bytes) {
    std::vector<TRecordLine> lines;
    const TRecordFileStats stats = ParseRecordFile(bytes, lines);
    const auto lineFeeds = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
    const bool torn = !bytes.empty() && !bytes.ends_with('\n');
    // Every line is taken or skipped, but a known header.
    const std::size_t header = lineFeeds > 0 && !stats.UnknownFormat ? 1 : 0;
    if (stats.Lines != lines.size() || stats.Torn != torn || stats.Lines + stats.Skipped + header != lineFeeds + torn ||
        (stats.UnknownFormat && stats.Lines > 0)) {
        return "ParseRecordFile counted " + std::to_string(stats.Lines) + " lines and " +
               std::to_string(stats.Skipped) + " rejected in " + std::to_string(lineFeeds) + " line feeds";
    }
    for (const TRecordLine& line : lines) {
        if (line.Time.size() < 10 || !RecordInstant(line.Time)) {
            return "a line taken with the time [" + line.Time + "]";
        }
        const std::string written = FormatRecordLine(line);
        const auto again = ParseRecordLine(std::string_view(written).substr(0, written.size() - 1));
        if (!again || FormatRecordLine(*again) != written) {
            return "the line [" + written + "] does not read back as written";
        }
    }
    return {};
}

// The overview of the lines ParseRecordFile takes from any bytes adds up: every move counted once in the totals
// and once in its kind, the grids whole, the table one line per fact.
inline std::string CheckRecordOverview(std::string_view bytes) {
    TPlayerRecord record;
    record.Folder = "fuzz";
    ParseRecordFile(bytes, record.Lines);
    const TPlayerOverview overview = SummarisePlayer(record, "2026-12-16");
    int kindMoves = 0;
    for (const TKindOverview& kind : overview.Kinds) {
        kindMoves += kind.Totals.Moves;
        if (kind.Totals.Right > kind.Totals.Moves || kind.Trend.size() > TrendGames) {
            return "kind " + std::to_string(kind.Kind) + " has more right than moves or too long a trend";
        }
    }
    if (overview.All.Moves != static_cast<int>(record.Lines.size()) || kindMoves != overview.All.Moves ||
        overview.Recent.Moves > overview.All.Moves || overview.Times.Cells.size() != 121 ||
        overview.Plus.Cells.size() != 441 || overview.Minus.Cells.size() != 441 ||
        overview.Missed.size() > MissedFactsShown) {
        return "the overview of " + std::to_string(record.Lines.size()) + " lines does not add up";
    }
    const std::string table = FactTableTsv({&overview, 1});
    if (static_cast<std::size_t>(std::count(table.begin(), table.end(), '\n')) != overview.Facts.size() + 1) {
        return "the table has not one line per fact";
    }
    return {};
}

// FormatRecordLine on any fields: one line of eleven columns that ParseRecordLine takes, with each text field as
// given where it held nothing to be made safe, and that reads as an old nine-column line when cut after the
// seconds; and PlayerFolderName on the player's name is one safe name.
// Input: the player, number range, task, solution and answer, each ended by a NUL; then up to 13 bytes for
// the result, the kind and the seconds, 4 for the game, and the rest is the mode.
inline std::string CheckRecordFields(std::string_view input) {
    std::vector<std::string_view> fields;
    while (fields.size() < 5) {
        const std::size_t end = input.find('\0');
        if (end == std::string_view::npos) {
            return {};
        }
        fields.push_back(input.substr(0, end));
        input.remove_prefix(end + 1);
    }
    unsigned char tail[17] = {};
    std::memcpy(tail, input.data(), std::min(input.size(), sizeof tail));
    const std::string_view mode = input.size() > sizeof tail ? input.substr(sizeof tail) : std::string_view();
    TRecordLine line;
    line.Time = "2026-12-16T14:05:09+01:00";
    line.Player = fields[0];
    line.NumberRange = fields[1];
    line.Task = fields[2];
    line.Solution = fields[3];
    line.Answer = fields[4];
    line.Result = static_cast<TRecordResult>(tail[0] % 5);
    int32_t kind = 0;
    std::memcpy(&kind, tail + 1, sizeof kind);
    line.Kind = kind;
    double seconds = 0;
    std::memcpy(&seconds, tail + 5, sizeof seconds);
    line.Seconds = seconds;
    int32_t game = 0;
    std::memcpy(&game, tail + 13, sizeof game);
    line.Game = game;
    line.Mode = mode;

    const std::string written = FormatRecordLine(line);
    if (!written.ends_with('\n') || std::count(written.begin(), written.end(), '\n') != 1 ||
        std::count(written.begin(), written.end(), '\t') != 10) {
        return "FormatRecordLine wrote [" + written + "], not one line of eleven columns";
    }
    const auto parsed = ParseRecordLine(std::string_view(written).substr(0, written.size() - 1));
    if (!parsed) {
        return "ParseRecordLine rejected the written line [" + written + "]";
    }
    const auto kept = [](std::string_view given, const std::string& read, bool trim) {
        if (!IsValidUtf8(given) || detail::HasControlCharacter(given)) {
            return true;
        }
        return read == (trim ? detail::Trimmed(given) : given);
    };
    if (!kept(fields[0], parsed->Player, false) || !kept(fields[1], parsed->NumberRange, false) ||
        !kept(fields[2], parsed->Task, true) || !kept(fields[3], parsed->Solution, false) ||
        !kept(fields[4], parsed->Answer, false) || !kept(mode, parsed->Mode, true) || parsed->Result != line.Result ||
        parsed->Kind != std::max(kind, 0) || parsed->Game != std::max(game, 0)) {
        return "the line [" + written + "] reads back with other fields";
    }
    // The first nine columns are a line of the old format, as a spreadsheet that drops the new ones keeps it.
    std::string_view oldColumns(written);
    for (int tabs = 0; tabs < 9; ++tabs) {
        oldColumns.remove_prefix(oldColumns.find('\t') + 1);
    }
    const auto old =
        ParseRecordLine(std::string_view(written).substr(0, written.size() - oldColumns.size() - 1), TRecordFormat::V1);
    if (!old || old->Game != 0 || !old->Mode.empty() || old->Player != parsed->Player || old->Task != parsed->Task ||
        old->Seconds != parsed->Seconds) {
        return "the old columns of [" + written + "] do not read as an old line";
    }

    // Both rules give one plain name in the folder; the new one gives each name a folder of its own, which
    // reads back as the name (its beginning where it was cut).
    const auto plain = [](const std::string& folder, std::size_t maxChars) {
        std::size_t chars = 0;
        for (char c : folder) {
            chars += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
        }
        return !folder.empty() && !folder.starts_with('.') && folder.find('/') == std::string::npos &&
               folder.find('.') == std::string::npos && IsValidUtf8(folder) && !detail::HasControlCharacter(folder) &&
               chars <= maxChars;
    };
    const std::string folder = PlayerFolderName(fields[0]);
    if (!plain(folder, MaxPlayerFolderChars) || folder.starts_with(' ') || folder.ends_with(' ')) {
        return "PlayerFolderName made [" + folder + "]";
    }
    // The folder gives the name back, or where it was cut the name's beginning.
    bool cut = false;
    const std::optional<std::string> back = PlayerNameOfFolder(folder, &cut);
    if (!back || (cut ? !fields[0].starts_with(*back) : *back != fields[0])) {
        return "PlayerNameOfFolder does not read [" + folder + "] back as the name";
    }
    const std::string oldFolder = OldPlayerFolderName(fields[0]);
    if (!plain(oldFolder, MaxRecordNameChars + 1)) {
        return "OldPlayerFolderName made [" + oldFolder + "]";
    }
    return {};
}

} // namespace fuzzcheck
