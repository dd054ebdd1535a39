#pragma once
// The number range a test of the generator draws at, and the one source it draws from.

#include "tasks/Exercise.h"
#include "tools/MyTools.h"

struct TTaskDraws {
    TExercise Settings;
    TRandom Random;

    void Apply(int max, int step, bool carry) {
        Settings.MaxNumber = max;
        Settings.NumberStep = step;
        Settings.CarryAllowed = carry;
    }
    // The exercise of the kind at the range in force.
    TExercise Kind(int kind) const {
        TExercise exercise = Settings;
        exercise.TaskKind = kind;
        return exercise;
    }
};
