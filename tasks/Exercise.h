#pragma once
// The exercise a game or a card set is made for: the kind, the number range, the thinking time, the
// computer's pointer pace and the two players. The title window and the command lines make one; the
// generator, the board fill, the card maker and the game read it. Nothing else keeps these settings.

#include <cstdint>
#include <string>
#include <vector>

// A fact a player missed, as the record holds it: the task as it was shown and its solution.
struct TPracticeFact {
    std::string TaskText;
    std::string AnswerText;
    bool operator==(const TPracticeFact&) const = default;
};

struct TExercise {
    int32_t TaskKind = 0;     // exercise kind, 0 before the first
    int32_t MaxNumber = 100;  // 10, 20, 100 or 1000
    int32_t NumberStep = 1;   // 1, or 10 for whole tens
    bool CarryAllowed = true; // tasks may carry or borrow across a tens boundary
    int32_t ThinkTime = 30;   // seconds per move; 0 or less: no limit
    int32_t CursorStep = 1;   // pixels per step of the computer's pointer glide
    std::string PlayerName1;  // UTF-8; "PC" is the computer, "Mensch" a human not yet named
    std::string PlayerName2 = "PC";
    // The times tables of a game of kind 301 or 302 that asks only these (bit n - 1 for table n); 0: all.
    uint16_t Tables = 0;
    // Facts to practise that the practising player's board holds and that player's turns ask again; empty: a
    // usual game.
    std::vector<TPracticeFact> PracticeFacts;
    int32_t PracticePlayer = 1; // 1 or 2: whose board holds the practice facts
    // The teacher's plan the game is played for (its id), recorded as the game's mode; empty: none.
    std::string PlanId;
    // "Vorlesen": a human player's task, a wrong move's solution and the winner are spoken aloud.
    bool ReadAloud = false;
    int32_t SpeechRate = 0; // SlowestSpeech .. FastestSpeech; 0 is the voice's own pace
};

inline constexpr int32_t SlowestSpeech = -5;
inline constexpr int32_t FastestSpeech = 5;
