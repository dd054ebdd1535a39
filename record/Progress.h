#pragma once
// Progress over weeks: for each of the last weeks up to "today" (Monday to Sunday, the current week last) the
// moves and right answers in it, and how many facts were fluent at its end. Standard library only, so the window,
// the PDF and the command line share it.

#include "record/RecordLine.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

inline constexpr int ProgressWeeks = 10;

struct TWeekProgress {
    int32_t Monday = 0; // the week's first day, in days since 1970-01-01 (see RecordDay)
    int Moves = 0;
    int Right = 0;
    int Fluent = 0; // facts fluent at the end of the week (or today, for the current week)

    double ShareRight() const { return Moves == 0 ? 0.0 : static_cast<double>(Right) / Moves; }
};

// The Monday of the week a day belongs to.
int32_t MondayOf(int32_t day);
// ISO week number of a Monday, "KW 49" on the charts.
int IsoWeek(int32_t monday);

// One player's lines (sorted by time) for the `weeks` weeks up to today ("YYYY-MM-DD"); none for a wrong date.
// A fact's state at the end of a week takes the moves up to then, judged by the fluency time of all the lines.
std::vector<TWeekProgress> WeeklyProgress(std::span<const TRecordLine> lines, std::string_view today,
                                          int weeks = ProgressWeeks);

// The weeks of a class: moves, right answers and fluent facts summed over the children, week by week.
void AddWeeks(std::vector<TWeekProgress>& total, std::span<const TWeekProgress> child);
