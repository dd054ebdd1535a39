// The game without a window: preparing a game, a turn's task, the rules of a move and the clock's arithmetic.
#include "model/BingoModel.h"

#include "tools/Clock.h"

#include "tasks/BoardFill.h"
#include "tasks/MakeTask.h"
#include "tasks/TaskKinds.h"

#include <algorithm>

#include <chrono>

namespace {

const std::string ComputerName = "PC";

// Board1 on the left, Board2 310 pixels to the right; a 46-pixel cell every 52 pixels.
constexpr int32_t CellPitch = 52;
constexpr int32_t CellSize = 46;
constexpr int32_t SecondBoardLeft = 310;

} // namespace

TBingoModel::TBingoModel(QObject* parent) : QObject(parent) {}

const std::string& TBingoModel::PlayerName(int player) const {
    return player == 1 ? Settings.PlayerName1 : Settings.PlayerName2;
}

bool TBingoModel::IsComputer(int player) const {
    return PlayerName(player) == ComputerName;
}

void TBingoModel::PrepareGame(const TExercise& exercise) {
    Settings = exercise;
    // The dealer works on the copy in Settings, so the caller's exercise stays as it was. It has
    // to run before the boards are filled and the practice keys are built, since both read
    // Settings.
    if (Dealer) {
        Dealer(Settings);
    }
    ClearAnswers(Boards[0]);
    ClearAnswers(Boards[1]);
    PlayerOne = true;
    Over = false;
    Locked = false;
    Solution.reset();
    if (Seed) {
        Random.Seed(*Seed);
    } else {
        Random.SeedFromClock();
    }
    for (int r = 1; r <= 5; ++r) {
        for (int c = 1; c <= 5; ++c) {
            // Cells are addressed as (column, row), both from 1. Column 3, row 2 lies at left 104,
            // top 52 on the first board and at left 414 on the second.
            InitFieldButton(Boards[0](c, r), (c - 1) * CellPitch, (r - 1) * CellPitch, CellSize, CellSize, 1, true,
                            clYellow);
            InitFieldButton(Boards[1](c, r), (c - 1) * CellPitch + SecondBoardLeft, (r - 1) * CellPitch, CellSize,
                            CellSize, 1, true, clLime);
        }
    }
    // Filling draws from Random, so the seeding above has to come first for a set seed to give the
    // same boards again.
    FillBoards(Settings, Random, Boards[0], Boards[1]);
    PracticeKeys.clear();
    for (const TPracticeFact& fact : Settings.PracticeFacts) {
        PracticeKeys.push_back(FactKey(fact.TaskText));
    }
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

bool TBingoModel::IsPracticeTask(const std::string& task) const {
    return !PracticeKeys.empty() &&
           std::find(PracticeKeys.begin(), PracticeKeys.end(), FactKey(task)) != PracticeKeys.end();
}

void TBingoModel::SplitFreeCells(std::vector<TCell>& practice, std::vector<TCell>& usual) const {
    for (int column = 1; column <= 5; ++column) {
        for (int row = 1; row <= 5; ++row) {
            // Every value but 2 means player 1, the same reading as in StartTurn; the two must
            // agree, or the practising player's turn would draw cells of the other board.
            const int player = Settings.PracticePlayer == 2 ? 2 : 1;
            const TFieldButton& button = Board(player)(column, row);
            if (button.Raised) {
                (IsPracticeTask(button.TaskText) ? practice : usual).push_back({player, column, row});
            }
        }
    }
}

bool TBingoModel::StartTurn() {
    if (!CanMove() || !MoverHasFreeCell()) {
        return false;
    }
    const TBingoBoard& board = MoversBoard();
    ++Turns;
    std::vector<TCell> practice;
    std::vector<TCell> usual;
    // Both lists stay empty on the other player's turns and in games without practice facts; the
    // plain draw further down then picks the cell.
    if (Mover() == (Settings.PracticePlayer == 2 ? 2 : 1) && !PracticeKeys.empty()) {
        SplitFreeCells(practice, usual);
    }
    const auto pick = [this](const std::vector<TCell>& cells) {
        return cells[static_cast<std::size_t>(Random.Below(static_cast<int32_t>(cells.size())))];
    };
    // With only practice cells left, one of them is taken without drawing a fraction; otherwise a
    // fraction below 1/3 chooses them. This branch returns early, so a practice task picked here
    // is not replaced by MakeTask.
    if (!practice.empty() && (usual.empty() || Random.Fraction() < 1.0 / 3.0)) {
        const TFieldButton& button = At(pick(practice));
        Task = FirstChars(button.TaskText);
        Result = FirstChars(button.AnswerText);
        TurnBegan = TheClock().Milliseconds();
        emit TurnStarted();
        return true;
    }
    if (!usual.empty()) {
        const TFieldButton& button = At(pick(usual));
        Task = FirstChars(button.TaskText);
        Result = FirstChars(button.AnswerText);
    } else {
        int column = 0;
        int row = 0;
        // Draws until a free cell turns up, which gives every free cell the same chance. It ends
        // because MoverHasFreeCell was checked at the top; with a single free cell left, even
        // draws need 25 tries on average.
        do {
            column = Random.Below(5) + 1;
            row = Random.Below(5) + 1;
        } while (!board(column, row).Raised);
        Task = FirstChars(board(column, row).TaskText);
        Result = FirstChars(board(column, row).AnswerText);
    }
    const double threshold = ComputerToMove() ? 0.18 : 0.1;
    if (Random.Fraction() < threshold) {
        MakeTask(Settings, Random, board, Result, Task);
    }
    // The start time is stored before the signal, so a slot that answers at once is measured from
    // this turn and not from the previous one.
    TurnBegan = TheClock().Milliseconds();
    emit TurnStarted();
    return true;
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

TMoveOutcome TBingoModel::Begin(TMoveResult result) const {
    TMoveOutcome outcome;
    outcome.Mover = Mover();
    outcome.PlayerName = MoversName();
    outcome.Task = Task;
    outcome.Solution = Result;
    outcome.Result = result;
    outcome.Seconds = static_cast<double>(std::max<int64_t>(0, TheClock().Milliseconds() - TurnBegan)) / 1000.0;
    return outcome;
}

TMoveOutcome TBingoModel::Decide(TMoveOutcome outcome) {
    // Directly connected observers hear of the move before Over or the mover changes: Mover still
    // names the player who moved, and GameOver is still false even for a winning move.
    emit MoveDecided(outcome);
    if (outcome.Won) {
        Over = true;
        emit GameOverChanged(true);
    } else if (!Locked) {
        ChangeMover();
    }
    return outcome;
}

std::optional<TMoveOutcome> TBingoModel::Answer(const TCell& cell) {
    if (!CanMove() || cell.Player != Mover()) {
        return std::nullopt;
    }
    const TFieldButton& chosen = At(cell);
    TMoveOutcome outcome = Begin(chosen.AnswerText == Result ? TMoveResult::Right : TMoveResult::Wrong);
    outcome.Answer = chosen.AnswerText;
    outcome.Cell = cell;
    if (outcome.Result == TMoveResult::Right) {
        // The mark comes first because the line check reads the board and has to see this cell as
        // taken.
        Mark(cell);
        outcome.Won = ::FiveInALine(MoversBoard());
    } else {
        // Set before Decide, which would otherwise pass the turn on at once. Solution stays empty
        // here, so Resume has no cell to restore.
        Locked = true;
    }
    return Decide(outcome);
}

std::optional<TMoveOutcome> TBingoModel::Pass() {
    if (!CanMove()) {
        return std::nullopt;
    }
    const std::optional<TCell> solution = FindFreeCellWithAnswer(TSearchOrder::RowByRow).Cell;
    TMoveOutcome outcome = Begin(solution ? TMoveResult::WrongPass : TMoveResult::RightPass);
    if (solution) {
        outcome.SolutionCell = solution;
        TFieldButton& button = MutableAt(*solution);
        // The looks are saved before red and style 4 overwrite them. Raised needs no saving: the
        // search returns only raised cells, so Resume can simply set it to true.
        Solution = TSolutionShown{*solution, button.Color, button.Style};
        button.Raised = false;
        button.Color = clRed;
        button.Style = 4;
        Locked = true;
        emit CellChanged(*solution);
    }
    return Decide(outcome);
}

std::optional<TMoveOutcome> TBingoModel::TimeOut() {
    if (!CanMove()) {
        return std::nullopt;
    }
    return Decide(Begin(TMoveResult::TimeOut));
}

void TBingoModel::Resume() {
    if (!Locked) {
        return;
    }
    if (Solution) {
        // Free again with its former looks: a raised cell whose mark level shows the answer alone.
        TFieldButton& button = MutableAt(Solution->Cell);
        button.Raised = true;
        button.Color = Solution->Color;
        button.Style = Solution->Style;
        // Copied because Solution.reset() destroys the cell that the signal still needs.
        const TCell cell = Solution->Cell;
        Solution.reset();
        emit CellChanged(cell);
    }
    // Unlocked before the mover changes, so a slot on MoverChanged can already begin the next
    // turn; StartTurn refuses while Locked is set.
    Locked = false;
    ChangeMover();
}

void TBingoModel::Mark(const TCell& cell) {
    TFieldButton& button = MutableAt(cell);
    button.Raised = false;
    button.Style = button.Style + 1;
    emit CellChanged(cell);
}

void TBingoModel::ChangeMover() {
    PlayerOne = !PlayerOne;
    emit MoverChanged();
}

void TBingoModel::ResetClock() {
    Angle = 0;
    emit ClockMoved();
}

bool TBingoModel::TickClock() {
    Angle += Step;
    emit ClockMoved();
    // Exactly 360 is not up yet. With a thinking time of 9 the step is 360 / 90 = 4: the 90th tick
    // reaches 360 and returns false, the 91st returns true.
    return Angle > 360;
}

void TBingoModel::SetClockStepFor(int32_t thinkTime) {
    // The tenfold of a large thinking time needs 64 bits; the step then just gets very small.
    Step = 360.0L / static_cast<long double>(static_cast<int64_t>(thinkTime) * 10);
}
