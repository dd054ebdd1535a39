/*
 * Sums finished player overviews into one class summary and finds the plan that applies to one
 * child. SummariseClass sizes the grids first, passes over the players once, and takes the medians
 * after the last player. Share turns a child's plan progress into one number to sort by.
 */
#include "record/ClassOverview.h"

#include <algorithm>
#include <map>

namespace {

// Adds at most 1 per child to a cell, so the sums count children and not attempts. A smaller grid
// adds just the cells it has.
void AddGrid(TClassGrid& total, const TFactGrid& grid) {
    for (std::size_t cell = 0; cell < grid.Cells.size() && cell < total.Open.size(); ++cell) {
        total.Open[cell] += grid.Cells[cell] == TFactState::Open;
        total.Asked[cell] += grid.Cells[cell] != TFactState::Never;
    }
}

struct TTotalsWork {
    TMoveTotals Totals;
    std::vector<double> Medians;

    void Add(const TMoveTotals& child) {
        Totals.Games += child.Games;
        Totals.Moves += child.Moves;
        Totals.Right += child.Right;
        // Without moves there is no thinking time, and a 0 would pull the class's median down.
        if (child.Moves > 0) {
            Medians.push_back(child.MedianSeconds);
        }
    }
    TMoveTotals Done() {
        Totals.MedianSeconds = MedianOf(Medians);
        return Totals;
    }
};

} // namespace

int OpenFactCount(const TPlayerOverview& player) {
    return static_cast<int>(std::count_if(player.Facts.begin(), player.Facts.end(),
                                          [](const TFactSummary& fact) { return fact.State() == TFactState::Open; }));
}

TClassSummary SummariseClass(std::span<const TPlayerOverview> players) {
    TClassSummary summary;
    summary.Players = static_cast<int>(players.size());
    // The factors 0 to 10 need 11 rows and columns, the numbers 0 to 20 need 21, the same sizes as
    // the players' grids.
    summary.Times.Size = 11;
    summary.Plus.Size = summary.Minus.Size = 21;
    for (TClassGrid* grid : {&summary.Times, &summary.Plus, &summary.Minus}) {
        grid->Open.assign(static_cast<std::size_t>(grid->Size * grid->Size), 0);
        grid->Asked.assign(static_cast<std::size_t>(grid->Size * grid->Size), 0);
    }
    TTotalsWork all;
    TTotalsWork recent;
    std::map<int32_t, TTotalsWork> kinds;
    for (const TPlayerOverview& player : players) {
        all.Add(player.All);
        recent.Add(player.Recent);
        for (const TKindOverview& kind : player.Kinds) {
            kinds[kind.Kind].Add(kind.Totals);
        }
        AddGrid(summary.Times, player.Times);
        AddGrid(summary.Plus, player.Plus);
        AddGrid(summary.Minus, player.Minus);
        summary.OpenFacts += OpenFactCount(player);
        summary.DueToday += player.DueToday;
        AddWeeks(summary.Weeks, player.Weeks);
    }
    summary.All = all.Done();
    summary.Recent = recent.Done();
    for (auto& [code, work] : kinds) {
        TKindOverview kind;
        kind.Kind = code;
        kind.Totals = work.Done();
        summary.Kinds.push_back(std::move(kind));
    }
    return summary;
}

// For a plan until sure, 0 facts left gives 0.5 and 3 left gives 0.2, so an unreached one stays
// below 1. For a plan of games, 4 of 10 done gives 0.4, and a goal of 0 games gives 1 instead of
// dividing by zero.
double TChildPlan::Share() const {
    if (Progress.Reached) {
        return 1;
    }
    if (!Plan.UntilSure) {
        return Plan.Games <= 0 ? 1.0 : static_cast<double>(Progress.GamesDone) / Plan.Games;
    }
    // Fewer facts left is further on; nothing reached is below every share of games.
    return 1.0 / (2.0 + Progress.NotSure);
}

std::optional<TChildPlan> ChildPlan(std::span<const TPlan> plans, const TPlayerOverview& child,
                                    std::string_view today) {
    // Player comes first because Name may carry an account added for display.
    const std::vector<TPlan> found = PlansFor(plans, child.Player.empty() ? child.Name : child.Player, today);
    if (found.empty()) {
        return std::nullopt;
    }
    std::vector<std::string> modes;
    modes.reserve(child.Games.size());
    for (const TGameOverview& game : child.Games) {
        modes.push_back(game.Mode);
    }
    return TChildPlan{found.front(), PlanProgressOf(found.front(), modes, child.Facts)};
}
