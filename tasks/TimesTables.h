#pragma once
// Chosen times tables: a set of the tables 1 to 10 that a teacher practises on their own, for example the core
// tables 1, 2, 5 and 10, or 3, 6 and 9. The kind decides the dress: 301 asks results, 302 the missing factor.

#include "tasks/Exercise.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

inline constexpr int32_t SmallestTable = 1;
inline constexpr int32_t LargestTable = 10;
inline constexpr uint16_t AllTables = 0x3FF;

// The set with table n as bit n - 1.
constexpr uint16_t TableBit(int32_t table) {
    return static_cast<uint16_t>(1U << (table - 1));
}
constexpr bool HasTable(uint16_t tables, int32_t table) {
    return table >= SmallestTable && table <= LargestTable && (tables & TableBit(table)) != 0;
}

// Whether the exercise asks chosen tables only; bits above table 10 are no table.
inline bool PlaysChosenTables(const TExercise& exercise) {
    return (exercise.Tables & AllTables) != 0;
}

// Whether the kind can be played with chosen tables: results (301) or gaps (302).
bool KindTakesTables(int32_t kind);

// How many different results the tables give with factors 0 to 10; 25 or more fill a board without a repeat.
int32_t DistinctTableResults(uint16_t tables);
// A board of 25 cells holds every answer once at most: results, while the tables give at least 25 of them.
bool TableAnswersStayUnique(const TExercise& exercise);

// "2er, 5er und 10er".
std::string TablesText(uint16_t tables);
// "Einmaleins: 2er, 5er und 10er", or "Einmaleins mit Lücken: …" for gaps.
std::string TablesCaption(const TExercise& exercise);

// "2,5,10" into a set; on a fault nullopt and a German sentence in `error`.
std::optional<uint16_t> ParseTables(std::string_view text, std::string& error);
