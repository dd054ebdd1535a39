#pragma once
// Opening the exercise named on the game's command line once the title window is up.

#include "tasks/ExerciseOptions.h"

class TTitelBild;

// Opens the exercise as if chosen from the title window's menu, as soon as the title window is first shown
// (at once, or over the backdrop in background mode).
// With practice, a game of player 1's open facts of that kind instead.
void StartExerciseWhenShown(TTitelBild& titelBild, const TExerciseOptions& exercise, bool practice = false);
