#pragma once
// A mistake of a game as the game decided it, for "Das üben wir noch" and practice.

#include <string>
#include <vector>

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

// The facts a player's game made fluent, for the good news beside the mistakes ("Neu flüssig: 7 x 8").
struct TNewlyFluent {
    std::string Player;
    std::vector<std::string> Facts; // as the record keys them: "7 x 8"
};
