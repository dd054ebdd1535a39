// The game without a window: preparing a game, choosing a turn's task, searching and marking cells, the win
// rule, the change of mover and the clock's arithmetic.
#include "game/BingoModel.h"

#include "tasks/BoardFill.h"
#include "tasks/MakeTask.h"
#include "tools/MyTools.h"
#include "tools/Settings.h"

namespace {

const std::string ComputerName = "PC";

// Board1 on the left, Board2 310 pixels to the right; a 46-pixel cell every 52 pixels.
constexpr int32_t CellPitch = 52;
constexpr int32_t CellSize = 46;
constexpr int32_t SecondBoardLeft = 310;

} // namespace

TBingoModel::TBingoModel(QObject* parent) : QObject(parent) {}

const std::string& TBingoModel::MoversName() const {
    return PlayerOne ? PlayerName1 : PlayerName2;
}

bool TBingoModel::ComputerToMove() const {
    return MoversName() == ComputerName;
}

void TBingoModel::PrepareGame(int32_t kind) {
    ClearAnswers(Boards[0]);
    ClearAnswers(Boards[1]);
    PlayerOne = true;
    Over = false;
    Locked = false;
    if (Seed) {
        RandomSeed(*Seed);
    } else {
        RandomizeFromClock();
    }
    for (int r = 1; r <= 5; ++r) {
        for (int c = 1; c <= 5; ++c) {
            InitFieldButton(Boards[0](c, r), (c - 1) * CellPitch, (r - 1) * CellPitch, CellSize, CellSize, 1, true,
                            clYellow);
            InitFieldButton(Boards[1](c, r), (c - 1) * CellPitch + SecondBoardLeft, (r - 1) * CellPitch, CellSize,
                            CellSize, 1, true, clLime);
        }
    }
    FillBoards(kind, Boards[0], Boards[1]);
    emit GameDealt();
}

bool TBingoModel::MoverHasFreeCell() const {
    for (const auto& column : MoversBoard().Cells) {
        for (const TFieldButton& cell : column) {
            if (cell.Raised) {
                return true;
            }
        }
    }
    return false;
}

bool TBingoModel::ChooseTask(int32_t kind) {
    if (!MoverHasFreeCell()) {
        return false;
    }
    const TBingoBoard& board = MoversBoard();
    ++Turns;
    int column = 0;
    int row = 0;
    do {
        column = RandomBelow(5) + 1;
        row = RandomBelow(5) + 1;
    } while (!board(column, row).Raised);
    Task = FirstChars(board(column, row).TaskText);
    Result = FirstChars(board(column, row).AnswerText);
    const double threshold = ComputerToMove() ? 0.18 : 0.1;
    if (RandomFraction() < threshold) {
        MakeTask(kind, board, Result, Task);
    }
    emit TaskChanged();
    return true;
}

void TBingoModel::SetTask(const std::string& task, const std::string& result) {
    Task = FirstChars(task);
    Result = FirstChars(result);
    emit TaskChanged();
}

TSearch TBingoModel::FindFreeCellWithAnswer(TSearchOrder order) const {
    TSearch search;
    const TBingoBoard& board = MoversBoard();
    for (int outer = 1; outer <= 5; ++outer) {
        for (int inner = 1; inner <= 5; ++inner) {
            const TCell cell{Mover(), order == TSearchOrder::ColumnByColumn ? outer : inner,
                             order == TSearchOrder::ColumnByColumn ? inner : outer};
            ++search.Examined;
            const TFieldButton& button = board(cell.Column, cell.Row);
            if (button.Raised && button.AnswerText == Result) {
                search.Cell = cell;
                return search;
            }
        }
    }
    return search;
}

void TBingoModel::Mark(const TCell& cell) {
    TFieldButton& button = MutableAt(cell);
    button.Raised = false;
    button.Style = button.Style + 1;
    emit CellChanged(cell);
}

bool TBingoModel::FiveInALine() const {
    return ::FiveInALine(MoversBoard());
}

void TBingoModel::ChangeMover() {
    PlayerOne = !PlayerOne;
    emit MoverChanged();
}

void TBingoModel::SetGameOver(bool over) {
    Over = over;
    emit GameOverChanged(over);
}

void TBingoModel::SetInputLocked(bool locked) {
    Locked = locked;
}

TSolutionShown TBingoModel::ShowSolution(const TCell& cell) {
    TFieldButton& button = MutableAt(cell);
    const TSolutionShown shown{cell, button.Color, button.Style};
    button.Raised = false;
    button.Color = clRed;
    button.Style = 4;
    emit CellChanged(cell);
    return shown;
}

void TBingoModel::HideSolution(const TSolutionShown& shown) {
    // Free again with its former looks: a raised cell whose mark level shows the answer alone.
    TFieldButton& button = MutableAt(shown.Cell);
    button.Raised = true;
    button.Color = shown.Color;
    button.Style = shown.Style;
    emit CellChanged(shown.Cell);
}

void TBingoModel::ResetClock() {
    Angle = 0;
    emit ClockChanged();
}

bool TBingoModel::TickClock() {
    Angle += Step;
    emit ClockChanged();
    return Angle > 360;
}

void TBingoModel::SetClockStepFor(int32_t thinkTime) {
    // The tenfold of a large thinking time needs 64 bits; the step then just gets very small.
    Step = 360.0L / static_cast<long double>(static_cast<int64_t>(thinkTime) * 10);
}

void TBingoModel::SetClockAngle(long double angle) {
    Angle = angle;
    emit ClockChanged();
}

void TBingoModel::SetClockStep(long double step) {
    Step = step;
}
