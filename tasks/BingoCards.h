#pragma once
// Bingo cards for a class: N boards filled as a game fills a player's board, the caller's list of every answer
// on them with a task to read out, and for every card the call after which it first has five in a line.

#include "tasks/Exercise.h"
#include "tools/BingoBoard.h"
#include "tools/MyTools.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

inline constexpr int32_t MinBingoCards = 1;
inline constexpr int32_t MaxBingoCards = 200;

// One call of the caller's list: the task the teacher reads and the answer the children look for.
struct TBingoCall {
    std::string TaskText;
    std::string AnswerText;
};

struct TBingoCardSet {
    TExercise Exercise;
    std::vector<TBingoBoard> Cards;  // card n is Cards[n - 1]
    std::vector<TBingoCall> Calls;   // call k is Calls[k - 1]
    std::vector<int32_t> BingoAfter; // per card: the number of the call that first gives it five in a line
};

// The message is German and meant for the user.
class TBingoCardsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Draws `count` pairwise different cards of the exercise from the set's own random source, then the caller's list in
// random order and the winners' check. A card that repeats an earlier one is drawn again, a bounded number of
// times; throws TBingoCardsError when the count is out of range or the kind cannot give that many cards.
TBingoCardSet MakeBingoCards(const TExercise& exercise, TRandom& random, int32_t count);

// The set as tab-separated lines: "card n column row answer" (25 per card), then "call k task answer", then
// "bingo n k" (one per card), each line starting with its type.
std::string BingoCardsTsv(const TBingoCardSet& set);

// The exercise's number range as the sheets name it ("Zahlen bis 100, ohne Zehnerübergang"), or "" for a kind
// that does not read the range.
std::string NumberRangeText(const TExercise& exercise);

// The first call (1-based) after which the board, with every cell marked whose answer has been called, has
// five in a line. A cell whose answer is called is marked wherever it stands, also twice on one card.
int32_t FirstBingoCall(const TBingoBoard& card, const std::vector<TBingoCall>& calls);
