#pragma once
// The game of arithmetic bingo without a window: both boards, whose turn it is, the task, the thinking-time
// clock, and every rule that needs no screen.
//
// Rule of this file and BingoModel.cpp: Qt Core at most, never Qt Gui or Qt Widgets (the library
// tafolo_model links nothing else). The game window draws this state and feeds it the players' actions;
// tests and other front ends drive it alone.

#include "tools/BingoBoard.h"

#include <QObject>
#include <array>
#include <cstdint>
#include <optional>
#include <string>

// One cell of one board: player 1's board is Board1.
struct TCell {
    int Player = 1;
    int Column = 1; // 1..5, 1 leftmost
    int Row = 1;    // 1..5, 1 at the top
    bool operator==(const TCell&) const = default;
};

// The two orders in which a board is searched for the answer: the computer looks column by column, the
// solution of a wrong pass is found row by row.
enum class TSearchOrder { ColumnByColumn, RowByRow };

// The outcome of a search: the first free cell with the answer, and how many cells were looked at to find
// it (the found one included; all 25 when there is none).
struct TSearch {
    std::optional<TCell> Cell;
    int Examined = 0;
};

// A cell shown as the solution of a wrong pass, with the looks it goes back to.
struct TSolutionShown {
    TCell Cell;
    TColor Color = clBtnFace;
    int32_t Style = 1;
};

class TBingoModel : public QObject {
    Q_OBJECT
public:
    explicit TBingoModel(QObject* parent = nullptr);

    // The game as it stands.
    const TBingoBoard& Board1() const { return Boards[0]; }
    const TBingoBoard& Board2() const { return Boards[1]; }
    const TBingoBoard& Board(int player) const { return Boards.at(static_cast<std::size_t>(player - 1)); }
    const TFieldButton& At(const TCell& cell) const { return Board(cell.Player)(cell.Column, cell.Row); }
    bool PlayerOneToMove() const { return PlayerOne; }
    int Mover() const { return PlayerOne ? 1 : 2; }
    const TBingoBoard& MoversBoard() const { return Board(Mover()); }
    const std::string& MoversName() const;
    bool ComputerToMove() const; // the mover's name is exactly "PC"
    bool GameOver() const { return Over; }
    bool InputLocked() const { return Locked; }
    const std::string& CurrentTask() const { return Task; }
    const std::string& CurrentResult() const { return Result; }
    long double ClockAngle() const { return Angle; } // degrees of thinking time used; up after 360
    long double ClockStep() const { return Step; }   // degrees per tick of the clock
    // Turns begun since the model was made, so observers can tell one turn from the next.
    uint64_t TurnCount() const { return Turns; }

    // A new game: every answer cleared, player 1 to move, nothing over or locked, the generator seeded (from
    // the clock unless a seed is set), both boards laid out and filled for the exercise kind. Task and clock
    // stay as they are: the first turn sets them.
    void PrepareGame(int32_t kind);
    // Every later game starts from this seed, so its boards and draws can be repeated; nullopt: the clock.
    void SetSeed(std::optional<uint64_t> seed) { Seed = seed; }

    bool MoverHasFreeCell() const;
    // The start of a turn: a random free cell of the mover's board gives the task, which now and then (more
    // often for the computer) is replaced by a fresh one whose answer is not on the board. False, and
    // nothing changed, when the mover's board has no free cell.
    bool ChooseTask(int32_t kind);
    void SetTask(const std::string& task, const std::string& result);
    // The first free cell of the mover's board whose answer is the current result, byte for byte.
    TSearch FindFreeCellWithAnswer(TSearchOrder order) const;
    // Marks the cell: sunken, one mark level more (a free cell then shows its board's disc).
    void Mark(const TCell& cell);
    bool FiveInALine() const; // on the mover's board
    void ChangeMover();
    void SetGameOver(bool over);
    void SetInputLocked(bool locked);

    // The solution of a wrong pass, shown as a sunken cell with a red disc and the answer, and taken back
    // to a free cell with its former looks.
    TSolutionShown ShowSolution(const TCell& cell);
    void HideSolution(const TSolutionShown& shown);

    // The clock: ResetClock starts a turn's time; each tick adds ClockStep and says whether the time is up.
    void ResetClock();
    bool TickClock();
    // The step that runs the clock out after thinkTime seconds of 100 ms ticks; thinkTime > 0.
    void SetClockStepFor(int32_t thinkTime);
    void SetClockAngle(long double angle);
    void SetClockStep(long double step);

signals:
    // Whoever shows or announces the game follows these: a new game dealt, a cell's looks, whose turn it is,
    // the task, the end of the game, the clock.
    void GameDealt();
    void CellChanged(const TCell& cell);
    void MoverChanged();
    void TaskChanged();
    void GameOverChanged(bool over);
    void ClockChanged();

private:
    TBingoBoard& MutableBoard(int player) { return Boards.at(static_cast<std::size_t>(player - 1)); }
    TFieldButton& MutableAt(const TCell& cell) { return MutableBoard(cell.Player)(cell.Column, cell.Row); }

    std::array<TBingoBoard, 2> Boards;
    bool PlayerOne = true;
    bool Over = false;
    bool Locked = false; // a message about a wrong click or a wrong pass is open
    std::string Task;
    std::string Result;
    long double Angle = 0;
    long double Step = 0;
    uint64_t Turns = 0;
    std::optional<uint64_t> Seed;
};
