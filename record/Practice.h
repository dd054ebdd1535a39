#pragma once
// The facts a player practises: the open facts of one kind in the player's record, the most recently missed
// first, as a practice game puts them on the player's board.

#include "tasks/Exercise.h"

#include <cstdint>
#include <string>
#include <vector>

struct TPracticeRecord {
    int32_t Kind = 0;                 // the kind asked for, or that of the player's most recent line; 0: no line
    std::vector<TPracticeFact> Facts; // that kind's open facts, the most recently missed first
};

// Reads the player's folder in the record folder `root`. Kind 0 takes the kind of the player's most recent line.
TPracticeRecord ReadPracticeRecord(const std::string& root, const std::string& playerName, int32_t kind);
