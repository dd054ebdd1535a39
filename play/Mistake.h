#pragma once
// A mistake of a game as the game decided it, for "Das üben wir noch" and practice.

#include <string>

// What was given instead of the solution.
enum class TMistakeKind {
    WrongAnswer, // a wrong cell: "du hattest 54"
    WrongPass,   // passed although the answer was on the board: "gepasst"
    TimeOut,     // "Zeit abgelaufen"
};

// One mistake of a game; texts in UTF-8.
struct TMistake {
    std::string Player;
    std::string Task; // as shown
    std::string Solution;
    TMistakeKind Kind = TMistakeKind::WrongAnswer;
    std::string Answer; // the number given, for a wrong answer
};
