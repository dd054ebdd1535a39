#pragma once
// The game of arithmetic bingo without a window: both boards, whose turn it is, the task, the thinking-time
// clock, and the rules of a move. A move is decided here and nowhere else: Answer, Pass and TimeOut mark
// the cell, check five in a line, change the mover and report what happened as a TMoveOutcome.
//
// Rule of this file and BingoModel.cpp: Qt Core at most, never Qt Gui or Qt Widgets (the library
// tafolo_model links nothing else). The game window draws this state, paces it and feeds it the players'
// actions; tests and other front ends drive it alone.

#include "tasks/Exercise.h"
#include "tools/BingoBoard.h"
#include "tools/MyTools.h"

#include <QObject>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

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

// How a move ended.
enum class TMoveResult {
    Right,     // the cell with the answer was marked
    Wrong,     // a cell with another answer was chosen
    RightPass, // passed, and the answer was not on the board
    WrongPass, // passed although the answer was on the board
    TimeOut,   // the thinking time ran out
};

// Everything an observer of a move needs: who moved, what was asked, what was given and how it ended.
struct TMoveOutcome {
    int Mover = 1;
    std::string PlayerName;
    std::string Task;     // as shown under the board
    std::string Solution; // the answer asked for
    std::string Answer;   // the chosen cell's answer; empty for a pass or a time-out
    TMoveResult Result = TMoveResult::Right;
    bool Won = false;                  // the mark gave five in a line: the game is over, the mover has won
    std::optional<TCell> Cell;         // the chosen cell (Right, Wrong)
    std::optional<TCell> SolutionCell; // the free cell with the answer, shown after a wrong pass
    double Seconds = 0;                // thinking time used since the turn began

    bool IsRight() const { return Result == TMoveResult::Right || Result == TMoveResult::RightPass; }
};

class TBingoModel : public QObject {
    Q_OBJECT
public:
    explicit TBingoModel(QObject* parent = nullptr);

    // The game as it stands.
    const TExercise& Exercise() const { return Settings; }
    const TBingoBoard& Board1() const { return Boards[0]; }
    const TBingoBoard& Board2() const { return Boards[1]; }
    const TBingoBoard& Board(int player) const { return Boards.at(static_cast<std::size_t>(player - 1)); }
    const TFieldButton& At(const TCell& cell) const { return Board(cell.Player)(cell.Column, cell.Row); }
    bool PlayerOneToMove() const { return PlayerOne; }
    int Mover() const { return PlayerOne ? 1 : 2; }
    const TBingoBoard& MoversBoard() const { return Board(Mover()); }
    const std::string& PlayerName(int player) const;
    const std::string& MoversName() const { return PlayerName(Mover()); }
    bool IsComputer(int player) const; // the player's name is exactly "PC"
    bool ComputerToMove() const { return IsComputer(Mover()); }
    bool GameOver() const { return Over; }
    // A wrong move's message is open: nothing more is played until Resume.
    bool InputLocked() const { return Locked; }
    const std::string& CurrentTask() const { return Task; }
    const std::string& CurrentResult() const { return Result; }
    long double ClockAngle() const { return Angle; } // degrees of thinking time used; up after 360
    long double ClockStep() const { return Step; }   // degrees per tick of the clock
    // Turns begun since the model was made, so observers can tell one turn from the next.
    uint64_t TurnCount() const { return Turns; }
    bool MoverHasFreeCell() const;
    // The first free cell of the mover's board whose answer is the current result, byte for byte.
    TSearch FindFreeCellWithAnswer(TSearchOrder order) const;

    // Whether the task asks one of the practice facts on the practising player's board (by its fact key).
    bool IsPracticeTask(const std::string& task) const;
    // Called with the exercise at the start of every deal, "Nochmal" included, so a practice session can choose
    // each game's practice facts from what was decided so far; empty: the exercise is dealt as given.
    void SetDealer(std::function<void(TExercise&)> dealer) { Dealer = std::move(dealer); }

    // A new game of the exercise: every answer cleared, player 1 to move, nothing over or locked, the game's
    // own generator seeded (from the clock unless a seed is set), both boards laid out and filled. Task and
    // clock stay as they are: the first turn sets them.
    void PrepareGame(const TExercise& exercise);
    // Every later game starts from this seed, so its boards and draws can be repeated; nullopt: the clock.
    void SetSeed(std::optional<uint64_t> seed) { Seed = seed; }

    // The start of a turn: a random free cell of the mover's board gives the task, which now and then (more
    // often for the computer) is replaced by a fresh one whose answer is not on the board. False, and
    // nothing changed, when the game is over, locked or the mover's board has no free cell.
    // In a practice game the practising player is asked one of the practice facts on a free cell one turn in
    // three, and the other turns draw from the other free cells, so those facts come up among mostly known ones.
    bool StartTurn();
    // The mover chooses a cell of their board. Right: marked, and then either five in a line (won, the game
    // is over) or the other player's turn. Wrong: input stays locked until Resume, which gives the turn on.
    // Nothing happens (nullopt) while the game is over or locked, or for a cell of the other board.
    std::optional<TMoveOutcome> Answer(const TCell& cell);
    // The mover passes. Right when the answer is on no free cell of their board: the other player's turn.
    // Wrong: the first such cell row by row is shown as the solution and input stays locked until Resume.
    std::optional<TMoveOutcome> Pass();
    // The thinking time ran out: the other player's turn.
    std::optional<TMoveOutcome> TimeOut();
    // The message about a wrong move was read: the solution shown is taken back, input is free again and
    // the other player is to move.
    void Resume();

    // The clock: ResetClock starts a turn's time; each tick adds ClockStep and says whether the time is up.
    void ResetClock();
    bool TickClock();
    // The step that runs the clock out after thinkTime seconds of 100 ms ticks; thinkTime > 0.
    void SetClockStepFor(int32_t thinkTime);

signals:
    // Whoever shows or announces the game follows these: a new game dealt, a cell's looks, whose turn it is,
    // a turn begun with its task, a move decided, the end of the game, the clock.
    void GameDealt();
    void CellChanged(const TCell& cell);
    void MoverChanged();
    void TurnStarted();
    void MoveDecided(const TMoveOutcome& outcome);
    void GameOverChanged(bool over);
    void ClockMoved();

private:
    // Tests set up positions that a few seeds cannot reach (a given task, marked cells, a clock angle).
    friend class TBingoModelTesting;

    TBingoBoard& MutableBoard(int player) { return Boards.at(static_cast<std::size_t>(player - 1)); }
    TFieldButton& MutableAt(const TCell& cell) { return MutableBoard(cell.Player)(cell.Column, cell.Row); }
    bool CanMove() const { return !Over && !Locked; }
    TMoveOutcome Begin(TMoveResult result) const;
    // The move is over: reported, and the other player to move unless the game ended or waits for Resume.
    TMoveOutcome Decide(TMoveOutcome outcome);
    void Mark(const TCell& cell);
    void ChangeMover();
    // The free cells of the practising player's board that hold a practice fact, and the others.
    void SplitFreeCells(std::vector<TCell>& practice, std::vector<TCell>& usual) const;

    TExercise Settings;
    TRandom Random;
    std::array<TBingoBoard, 2> Boards;
    bool PlayerOne = true;
    bool Over = false;
    bool Locked = false;
    std::string Task;
    std::string Result;
    long double Angle = 0;
    long double Step = 0;
    uint64_t Turns = 0;
    int64_t TurnBegan = 0;
    std::optional<uint64_t> Seed;
    std::vector<std::string> PracticeKeys; // the fact keys of the practice facts
    // The solution shown after a wrong pass, with the looks it goes back to at Resume.
    struct TSolutionShown {
        TCell Cell;
        TColor Color = clBtnFace;
        int32_t Style = 1;
    };
    std::optional<TSolutionShown> Solution;
    std::function<void(TExercise&)> Dealer;
};
