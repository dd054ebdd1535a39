#pragma once
// What the record says of each fact a player was asked: how often, how often right, how fast, where it stands
// and when it is due again. A fact is keyed per kind by FactKey, so "7 x 8" and "8 x 7" are two facts and a gap
// task is one of its own. Practice, the teachers' overview, the table and the certificate read facts through
// this one summary, so a fact has the same state everywhere.

#include "record/RecordLine.h"

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Where a fact stands after the moves on it, oldest first.
enum class TFactState {
    Never,  // never asked
    Open,   // missed, and not yet right three times in a row since ("offen")
    Unsure, // asked, never missed, but not yet right three times ("unsicher")
    Sure,   // right at least the last three times, and no miss since ("sicher")
    Fluent, // sure, and right within the fluency time on two different days, the last time too ("flüssig")
};

// "offen", "unsicher", "sicher", "flüssig" (and "nie" for a fact never asked).
std::string_view FactStateWord(TFactState state);

// A miss: a wrong cell, a pass although the answer was there, or the time running out.
bool IsMiss(TRecordResult result);

// The fluency time: the child's own median time on the kind's easiest facts plus FluencyMarginSeconds, at most
// MaxFluencySeconds; DefaultFluencySeconds until MinEasyMoves right answers on easy facts exist. The seconds a
// child needs include finding the cell on the board, so a fixed limit would be unfair to a slow reader.
inline constexpr double FluencyMarginSeconds = 3;
inline constexpr double MaxFluencySeconds = 8;
inline constexpr double DefaultFluencySeconds = 6;
inline constexpr int MinEasyMoves = 10;

// Days a fact answered right waits before it is due again, by the number of days it was answered right since
// its last miss; from the last one on every 30 days.
inline constexpr int DueAfterDays[] = {1, 3, 7, 14, 30};

// The day of a record time ("2026-12-16T..."), counted in days since 1970-01-01; nullopt for no date.
std::optional<int32_t> RecordDay(std::string_view time);
// "YYYY-MM-DD" of such a day.
std::string RecordDayText(int32_t day);

// Whether a fact of the kind is one of its easiest, whose times set the fluency time. Tasks of one operation
// ("a x b", "a : b", "a + b", "a - b", each also with a gap): times and division with 1, 2 or 10 as a factor,
// divisor or quotient; plus with 0, 1, 2 or 10 as a summand; minus taking 0, 1, 2 or 10 away or giving 0.
// Tasks of more operations never are: for kinds of those, the fastest quarter of the right answers stands for
// the easy facts (see FluencyTimes).
bool IsEasyFact(std::string_view key);

// The fluency time of each kind in a player's lines.
class TFluencyTimes {
public:
    double For(int32_t kind) const;
    // How many right answers on easy facts the time of the kind rests on.
    int EasyMoves(int32_t kind) const;

private:
    friend class TFluencyCounter;
    struct TKindTime {
        double Seconds = DefaultFluencySeconds;
        int EasyMoves = 0;
    };
    std::map<int32_t, TKindTime> Kinds;
};
TFluencyTimes FluencyTimes(std::span<const TRecordLine> lines);

// The same, a line at a time, for times before and after some lines without reading all twice.
class TFluencyCounter {
public:
    void Add(const TRecordLine& line);
    TFluencyTimes Times() const;

private:
    struct TWork {
        std::vector<double> Easy;
        std::vector<double> Unparsed; // right answers on tasks of more operations
        bool AnyParsed = false;
    };
    std::map<int32_t, TWork> Kinds;
};

struct TFactSummary {
    int32_t Kind = 0;
    std::string Key;      // FactKey of the task
    std::string Task;     // the task as last asked
    std::string Solution; // its solution
    int Attempts = 0;     // every recorded move on the fact
    int Right = 0;        // right answers and right passes
    int RightSinceMiss = 0;
    bool Missed = false;        // missed at least once
    std::string LastTime;       // the time of the last move, as recorded
    std::string LastMissTime;   // the time of the last miss, as recorded
    std::string LastMissAnswer; // what was given at the last miss (empty for a pass or a time-out)
    TRecordResult LastMiss = TRecordResult::Falsch;
    int64_t LastMissOrder = -1;  // the last miss's place among the lines read, for "most recently missed"
    std::vector<double> Seconds; // of every move, in order
    // The right moves since the last miss (all of them if never missed): their day and seconds.
    struct TRightMove {
        int32_t Day = 0;
        double Seconds = 0;
    };
    std::vector<TRightMove> RightMoves;
    int32_t LastMissDay = 0;
    // The fluency time the state is judged by; SummariseFacts sets the kind's own.
    double FluencySeconds = DefaultFluencySeconds;

    TFactState State() const;
    // The day the fact is due again: at once (the day of the miss) while it is open, else after DueAfterDays
    // from its last right day; nullopt for a fact never asked.
    std::optional<int32_t> DueDay() const;
    bool IsDue(int32_t today) const;
    // The median of the seconds of all moves on the fact; 0 without moves.
    double MedianSeconds() const;
    // Counts one more move on the fact; `order` is the line's place among the lines read.
    void Add(const TRecordLine& line, int64_t order);
};

// The median of the values (the mean of the middle two for an even count); 0 for none. Reorders them.
double MedianOf(std::vector<double>& values);

// Every fact of the lines (oldest first), one summary per kind and key, in the order each was first asked, each
// judged by its kind's fluency time.
std::vector<TFactSummary> SummariseFacts(std::span<const TRecordLine> lines);
// The same, judged by the fluency times given.
std::vector<TFactSummary> SummariseFacts(std::span<const TRecordLine> lines, const TFluencyTimes& times);

// The times tables 1 to 10 whose ten facts (x 1 to x 10) are all fluent as plain tasks of the small times table
// (kind 301), ascending. A fact counts in either order: "3 x 7" and "7 x 3" are both said for the 7's table.
std::vector<int> FluentTables(std::span<const TFactSummary> facts);

// The open facts of one kind, the most recently missed first.
std::vector<TFactSummary> OpenFacts(std::span<const TRecordLine> lines, int32_t kind);
