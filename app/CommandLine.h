#pragma once
// Opening the exercise named on the game's command line once the title window is up.

#include "tasks/ExerciseOptions.h"

#include <string>

class TTitelBild;

// Opens the exercise as if chosen from the title window's menu, as soon as the title window is first shown
// (at once, or over the backdrop in background mode).
// With practice, practice of that kind instead, by the named player (empty: the human player, player 1 first).
void StartExerciseWhenShown(TTitelBild& titelBild, const TExerciseOptions& exercise, bool practice = false,
                            const std::string& practicePlayer = {});
