#pragma once
// Positions that a few seeds cannot reach, set up on a game model for a test: a given task, marked cells, a
// player to move, a locked or ended game, a clock angle. The shipped program has no way to do these.

#include "model/BingoModel.h"

class TBingoModelTesting {
public:
    static void SetTask(TBingoModel& model, const std::string& task, const std::string& result) {
        model.Task = FirstChars(task);
        model.Result = FirstChars(result);
        emit model.TurnStarted();
    }
    static void Mark(TBingoModel& model, const TCell& cell) { model.Mark(cell); }
    static void SetAnswer(TBingoModel& model, const TCell& cell, const std::string& answer) {
        model.MutableAt(cell).AnswerText = FirstChars(answer);
    }
    static void SetMover(TBingoModel& model, int player) {
        if (model.Mover() != player) {
            model.ChangeMover();
        }
    }
    static void SetGameOver(TBingoModel& model, bool over) {
        model.Over = over;
        emit model.GameOverChanged(over);
    }
    static void SetInputLocked(TBingoModel& model, bool locked) { model.Locked = locked; }
    static void SetClockAngle(TBingoModel& model, long double angle) {
        model.Angle = angle;
        emit model.ClockMoved();
    }
    static void SetClockStep(TBingoModel& model, long double step) { model.Step = step; }
};
