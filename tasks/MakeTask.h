#pragma once
// The task generator: one task (task text and answer text) of an exercise kind, with an answer not yet on
// the given board where the kind asks for it.

#include "tools/BingoBoard.h"

#include <array>
#include <cstdint>
#include <string>

// Writes both outputs once, at the end, so the caller may pass the very board whose cell receives them.
// A kind that is not in TaskKinds throws std::invalid_argument.
void MakeTask(int32_t kind, const TBingoBoard& board, std::string& answerText, std::string& taskText);
bool CarryOk(int32_t a, int32_t b, bool addition);
bool AnswerIsNew(int32_t answer, const TBingoBoard& board);

// Every exercise kind of the menu, in menu order.
inline constexpr std::array<int32_t, 25> TaskKinds{101, 102, 103, 201, 202, 203, 301, 302, 303, 311, 312, 321, 322,
                                                   401, 402, 403, 411, 412, 501, 502, 504, 505, 511, 512, 513};
bool IsTaskKind(int32_t kind);

// Whether MakeTask keeps answers unique on the board for this kind at the current number range.
bool AnswersStayUnique(int32_t kind);
