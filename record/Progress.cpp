/*
 * Turns a player's record lines into weekly rows and adds up the rows of several players.
 * WeeklyProgress goes over the time-sorted lines once, carries one summary per kind and fact
 * across the weeks, and fixes a week's fluent count when the first line of a later week arrives.
 * Moves and right answers go straight into the row of the line's own day. MondayOf sets the grid
 * of weeks that the rows stand on.
 */
#include "record/Progress.h"

#include "record/Facts.h"
#include "tasks/TaskKinds.h"

#include <map>
#include <string>
#include <utility>

// Day 0, a Thursday, gives (0 + 7 + 3) % 7 = 3 and so the Monday -3.
int32_t MondayOf(int32_t day) {
    // 1970-01-01 was a Thursday; the remainder is kept non-negative for days before it.
    return day - ((day % 7 + 7 + 3) % 7);
}

int IsoWeek(int32_t monday) {
    // The week belongs to the year of its Thursday; week 1 holds that year's first Thursday.
    const int32_t thursday = monday + 3;
    const std::string text = RecordDayText(thursday);
    // A Thursday on 1 January gives 0 / 7 + 1 = 1, one on 8 January 7 / 7 + 1 = 2.
    const int32_t january1 = RecordDay(text.substr(0, 4) + "-01-01").value_or(thursday);
    return (thursday - january1) / 7 + 1;
}

std::vector<TWeekProgress> WeeklyProgress(std::span<const TRecordLine> lines, std::string_view today, int weeks) {
    std::vector<TWeekProgress> result;
    const auto day = RecordDay(today);
    if (!day || weeks <= 0) {
        return result;
    }
    const int32_t first = MondayOf(*day) - 7 * (weeks - 1);
    for (int w = 0; w < weeks; ++w) {
        result.push_back(TWeekProgress{first + 7 * w, 0, 0, 0});
    }
    const TFluencyTimes fluency = FluencyTimes(lines);
    std::map<std::pair<int32_t, std::string>, TFactSummary> facts;
    const auto fluentNow = [&facts] {
        int fluent = 0;
        for (const auto& [key, fact] : facts) {
            fluent += fact.State() == TFactState::Fluent;
        }
        return fluent;
    };
    std::size_t week = 0; // the first week whose fluent facts are not yet counted
    int64_t order = 0;
    for (const TRecordLine& line : lines) {
        const auto lineDay = RecordDay(line.Time);
        if (!lineDay || *lineDay > *day) {
            continue;
        }
        // A loop, since weeks without a line are closed here too, with the count reached before
        // them.
        while (week < result.size() && *lineDay >= result[week].Monday + 7) {
            result[week++].Fluent = fluentNow();
        }
        auto [at, added] = facts.try_emplace({line.Kind, FactKey(line.Task)});
        if (added) {
            at->second.Kind = line.Kind;
            at->second.Key = at->first.second;
            at->second.FluencySeconds = fluency.For(line.Kind);
        }
        at->second.Add(line, order++);
        // Lines before the first week still shape the facts but belong to no row.
        if (*lineDay >= first) {
            TWeekProgress& in = result[static_cast<std::size_t>((*lineDay - first) / 7)];
            ++in.Moves;
            in.Right += !IsMiss(line.Result);
        }
    }
    const int fluent = fluentNow();
    for (; week < result.size(); ++week) {
        result[week].Fluent = fluent;
    }
    return result;
}

// Rows are matched by index, not by Monday, so both sides must start in the same week; child rows
// beyond the length of total are dropped.
void AddWeeks(std::vector<TWeekProgress>& total, std::span<const TWeekProgress> child) {
    if (total.empty()) {
        total.assign(child.begin(), child.end());
        return;
    }
    for (std::size_t w = 0; w < total.size() && w < child.size(); ++w) {
        total[w].Moves += child[w].Moves;
        total[w].Right += child[w].Right;
        total[w].Fluent += child[w].Fluent;
    }
}
