#pragma once
// The task generator: one task (task text and answer text) of an exercise kind, with an answer not yet on
// the given board where the kind asks for it.

#include "tasks/TaskKinds.h"
#include "tools/BingoBoard.h"

#include <cstdint>
#include <string>

// Writes both outputs once, at the end, so the caller may pass the very board whose cell receives them.
// A kind that is not in TaskKinds() throws std::invalid_argument.
void MakeTask(int32_t kind, const TBingoBoard& board, std::string& answerText, std::string& taskText);
bool CarryOk(int32_t a, int32_t b, bool addition);
bool AnswerIsNew(int32_t answer, const TBingoBoard& board);

// Whether MakeTask keeps answers unique on the board for this kind at the current number range.
bool AnswersStayUnique(int32_t kind);
