#pragma once
// The class at a glance: per fact of the grids how many children have it open and how many were asked it, the
// kinds summed over the class, and the class's totals. Built from the children's overviews, so reading the
// folder once serves both. Standard library only.

#include "record/Overview.h"
#include "record/Plans.h"

#include <span>
#include <vector>

// A grid of the class: for each cell the children who have the fact open and those who were asked it.
struct TClassGrid {
    int Size = 0;
    std::vector<int> Open;
    std::vector<int> Asked;

    std::size_t Index(int row, int column) const { return static_cast<std::size_t>(row * Size + column); }
};

struct TClassSummary {
    int Players = 0;
    // Games, moves and right answers summed; the thinking time is the median of the children's medians, so
    // that a child who plays much does not stand for the class.
    TMoveTotals All, Recent;
    std::vector<TKindOverview> Kinds; // by code; no trend
    TClassGrid Times, Plus, Minus;
    int OpenFacts = 0;                // summed over the children
    int DueToday = 0;                 // summed over the children
    std::vector<TWeekProgress> Weeks; // summed over the children
};

TClassSummary SummariseClass(std::span<const TPlayerOverview> players);

// How many of a child's facts are open.
int OpenFactCount(const TPlayerOverview& player);

// The plan that counts for a child of the overview (their own, else the class's, see PlansFor) and how far the
// child is with it.
struct TChildPlan {
    TPlan Plan;
    TPlanProgress Progress;
    // 0 to 1: the share of the goal reached, for sorting who is most behind.
    double Share() const;
};
std::optional<TChildPlan> ChildPlan(std::span<const TPlan> plans, const TPlayerOverview& child, std::string_view today);
