#pragma once
// What the record says of each fact a player was asked: how often, how often right, and where it stands.
// A fact is keyed per kind by FactKey, so "7 x 8" and "8 x 7" are two facts and a gap task is one of its own.
// Practice of missed facts and the teachers' overview both read facts through this one summary.

#include "record/RecordLine.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// Where a fact stands after the moves on it, oldest first.
enum class TFactState {
    Never,  // never asked
    Open,   // missed, and not yet right three times in a row since ("offen")
    Unsure, // asked, never missed, but not yet right three times ("unsicher")
    Sure,   // right at least the last three times, and no miss since ("sicher")
};

// "offen", "unsicher", "sicher" (and "nie" for a fact never asked).
std::string_view FactStateWord(TFactState state);

// A miss: a wrong cell, a pass although the answer was there, or the time running out.
bool IsMiss(TRecordResult result);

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
    int64_t LastMissOrder = -1; // the last miss's place among the lines read, for "most recently missed"

    TFactState State() const;
    // Counts one more move on the fact; `order` is the line's place among the lines read.
    void Add(const TRecordLine& line, int64_t order);
};

// Every fact of the lines (oldest first), one summary per kind and key, in the order each was first asked.
std::vector<TFactSummary> SummariseFacts(std::span<const TRecordLine> lines);

// The open facts of one kind, the most recently missed first.
std::vector<TFactSummary> OpenFacts(std::span<const TRecordLine> lines, int32_t kind);
