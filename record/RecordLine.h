#pragma once
// One move of a human player as a line of the learning record, and the rules of those lines: UTF-8, LF, tab
// between columns, a header line first. Teachers open the files in a spreadsheet, so the format only changes
// together with a new header and a reader that still reads the old one. Standard library only.

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

// The outcome of a move as the record names it.
enum class TRecordResult {
    Richtig,       // the right cell
    Falsch,        // a wrong cell
    Gepasst,       // passed, and the answer was not on the board
    FalschGepasst, // passed although the answer was on the board
    Zeit,          // the thinking time ran out
};

// "richtig", "falsch", "gepasst", "falsch-gepasst", "zeit".
std::string_view RecordResultWord(TRecordResult result);
std::optional<TRecordResult> RecordResultFromWord(std::string_view word);

struct TRecordLine {
    std::string Time;        // local time with its offset, "2026-12-16T14:05:09+01:00"
    std::string Player;      // the player's name as shown
    int32_t Kind = 0;        // the exercise kind's code
    std::string NumberRange; // see RecordRangeText
    std::string Task;        // the task as shown
    std::string Solution;
    std::string Answer; // the number of the clicked cell; empty for a pass or a time-out
    TRecordResult Result = TRecordResult::Richtig;
    double Seconds = 0; // thinking time
    // The game's number within its file, from 1 per run of the program; 0 for a line of the old format, whose
    // games the readers still take from the pauses between moves.
    int32_t Game = 0;
    // How the game was played: "normal", "üben", "reihen 2,5,10", "plan <id>", or a later word with its
    // parameters, kept as it stands; empty for a line of the old format.
    std::string Mode;
    // Which of a player's files the reader took the line from, so games of two files stay apart (1 for the first
    // file read, 0 for a line not read from a folder). Not part of what the line says: lines equal in every
    // column are equal wherever they were read.
    uint32_t File = 0;

    bool operator==(const TRecordLine& other) const;
};

// The formats a record file may have, told apart by its header.
enum class TRecordFormat {
    V1, // nine columns: no game and no mode
    V2, // eleven: the old nine, then "spiel" and "modus"
};

// The first line of every record file written now, without its LF.
inline constexpr std::string_view RecordHeader =
    "zeit\tspieler\tart\tzahlenraum\taufgabe\tloesung\tantwort\tergebnis\tsekunden\tspiel\tmodus";
// The first line of files written before games and modes were recorded.
inline constexpr std::string_view RecordHeaderV1 =
    "zeit\tspieler\tart\tzahlenraum\taufgabe\tloesung\tantwort\tergebnis\tsekunden";

// The format a header names (without its LF; one CR before it is allowed); nullopt for any other first line.
std::optional<TRecordFormat> RecordFormatOf(std::string_view header);

// The mode words the program writes; readers keep any other mode as it stands.
inline constexpr std::string_view NormalMode = "normal";
inline constexpr std::string_view PracticeMode = "üben";
inline constexpr std::string_view TablesModeWord = "reihen";
inline constexpr std::string_view PlanModeWord = "plan";

// "100", "100 Zehner", "20 ohne Übergang", "100 Zehner ohne Übergang".
std::string RecordRangeText(int32_t maxNumber, bool wholeTens, bool carryAllowed);

// A moment as the record's time column writes it, in the local time zone.
std::string RecordTime(std::time_t when);
// The same moment in seconds since the epoch, for sorting lines written under different offsets (a change to
// summer time, two machines); nullopt when the text is no such time.
std::optional<int64_t> RecordInstant(std::string_view time);

// The line with its LF, in the format of RecordHeader. Text fields are made safe for the format: tabs, line ends
// and other control characters become spaces and bytes that are not UTF-8 become "?"; the task and the mode are
// trimmed. Seconds are written with one decimal and a point whatever the locale; a negative or non-finite value
// as 0.0; a negative game as 0.
std::string FormatRecordLine(const TRecordLine& line);
// A line without its LF (one CR before it is allowed, as a spreadsheet may save) of a file in the given format.
// Strict: exactly the format's columns (nine or eleven), valid UTF-8 without control characters, a well-formed
// time, a kind and a game of digits up to 2147483647, a known result word and seconds as digits with at most one
// point; anything else gives nullopt. A line of the old format reads with game 0 and an empty mode.
std::optional<TRecordLine> ParseRecordLine(std::string_view text, TRecordFormat format = TRecordFormat::V2);
