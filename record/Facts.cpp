// Summaries of the facts in a player's record: attempts, right answers and the state of each fact.
#include "record/Facts.h"

#include "tasks/TaskKinds.h"

#include <algorithm>
#include <map>
#include <utility>

namespace {

// The streak State() asks for, whether it follows a miss or starts at the fact's first move.
constexpr int RightInARowToClose = 3;

} // namespace

std::string_view FactStateWord(TFactState state) {
    switch (state) {
    case TFactState::Never:
        return "nie";
    case TFactState::Open:
        return "offen";
    case TFactState::Unsure:
        return "unsicher";
    case TFactState::Sure:
        return "sicher";
    }
    return "nie";
}

bool IsMiss(TRecordResult result) {
    return result == TRecordResult::Falsch || result == TRecordResult::FalschGepasst || result == TRecordResult::Zeit;
}

// The streak is tested before Missed, because Missed stays set once a miss has happened. Miss,
// right, right gives Open with a streak of 2; one more right answer makes it Sure. A fact without
// a miss goes from Unsure to Sure at the same count.
TFactState TFactSummary::State() const {
    if (Attempts == 0) {
        return TFactState::Never;
    }
    if (RightSinceMiss >= RightInARowToClose) {
        return TFactState::Sure;
    }
    return Missed ? TFactState::Open : TFactState::Unsure;
}

// Calls must come oldest first: the "last" fields are simply overwritten, and the streak means
// nothing in another order.
void TFactSummary::Add(const TRecordLine& line, int64_t order) {
    ++Attempts;
    Task = line.Task;
    Solution = line.Solution;
    LastTime = line.Time;
    if (IsMiss(line.Result)) {
        Missed = true;
        RightSinceMiss = 0;
        LastMissTime = line.Time;
        LastMissAnswer = line.Answer;
        LastMiss = line.Result;
        LastMissOrder = order;
    } else {
        ++Right;
        ++RightSinceMiss;
    }
}

std::vector<TFactSummary> SummariseFacts(std::span<const TRecordLine> lines) {
    std::vector<TFactSummary> facts;
    // Holds positions and not pointers, since growing `facts` may move its elements.
    std::map<std::pair<int32_t, std::string>, std::size_t> index;
    int64_t order = 0;
    for (const TRecordLine& line : lines) {
        std::string key = FactKey(line.Task);
        // facts.size() is the place a new summary is about to take; for a known kind and key it is
        // ignored and the stored place comes back.
        auto [at, added] = index.try_emplace({line.Kind, key}, facts.size());
        if (added) {
            facts.push_back(TFactSummary{});
            facts.back().Kind = line.Kind;
            facts.back().Key = std::move(key);
        }
        facts[at->second].Add(line, order++);
    }
    return facts;
}

std::vector<TFactSummary> OpenFacts(std::span<const TRecordLine> lines, int32_t kind) {
    std::vector<TFactSummary> open;
    for (TFactSummary& fact : SummariseFacts(lines)) {
        if (fact.Kind == kind && fact.State() == TFactState::Open) {
            open.push_back(std::move(fact));
        }
    }
    // An open fact has been missed, so LastMissOrder is a real line number here, and a higher one
    // is more recent.
    std::stable_sort(open.begin(), open.end(),
                     [](const TFactSummary& a, const TFactSummary& b) { return a.LastMissOrder > b.LastMissOrder; });
    return open;
}
