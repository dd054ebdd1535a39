#pragma once
// The task generator: one task (task text and answer text) of an exercise kind, with an answer not yet on
// the given board where the kind asks for it.

#include "tools/BingoBoard.h"

#include <cstdint>
#include <string>

// Writes both outputs once, at the end, so the caller may pass the very board whose cell receives them.
void MakeTask(int32_t kind, const TBingoBoard& board, std::string& answerText, std::string& taskText);
bool CarryOk(int32_t a, int32_t b, bool addition);
bool AnswerIsNew(int32_t answer, const TBingoBoard& board);
