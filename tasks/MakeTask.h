#pragma once
// The task generator: one task (task text and answer text) of an exercise kind, with an answer not yet on
// the given board where the kind asks for it.

#include "tasks/Exercise.h"
#include "tasks/TaskKinds.h"
#include "tools/BingoBoard.h"
#include "tools/MyTools.h"

#include <cstdint>
#include <string>

// Writes both outputs once, at the end, so the caller may pass the very board whose cell receives them.
// A kind that is not in TaskKinds() throws std::invalid_argument.
void MakeTask(const TExercise& exercise, TRandom& random, const TBingoBoard& board, std::string& answerText,
              std::string& taskText);
bool CarryOk(const TExercise& exercise, int32_t a, int32_t b, bool addition);
bool AnswerIsNew(int32_t answer, const TBingoBoard& board);

// Whether MakeTask keeps answers unique on the board for the exercise's kind at its number range.
bool AnswersStayUnique(const TExercise& exercise);
