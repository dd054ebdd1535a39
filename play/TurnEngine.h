#pragma once
// The turn engine: the order of steps of a game's turns, between the model that decides each move and the window
// that shows it. NextTurn's loop with the computer's move, a human's answer and pass, the restart after a game,
// the clock's tick and time-out, the end of a game, the learning record's message and when the mistakes are due.
//
// Events reach the engine in the middle of a turn (the glide, the pass button's press and every message let
// them in), so it keeps the guards that tell whether an event may act: the model's InputLocked and GameOver,
// and its own phase while a turn is being played. Two computers take their turns in a loop, never by recursion.
//
// Rule of this file and TurnEngine.cpp: Qt Core at most. The engine reaches the screen, the pointer and the
// desktop only through its signals below, the one interface between it and the window: each asks for one step and
// returns when it is done, so the window connects each one directly (tests connect a fake). The engine knows
// nothing of the window it drives.

#include "model/BingoModel.h"
#include "play/Mistake.h"

#include <QObject>
#include <QString>

#include <optional>
#include <vector>

class TRecordKeeper;

class TTurnEngine : public QObject {
    Q_OBJECT
public:
    explicit TTurnEngine(QObject* parent = nullptr);
    ~TTurnEngine() override;
    TTurnEngine(const TTurnEngine&) = delete;
    TTurnEngine& operator=(const TTurnEngine&) = delete;

    TBingoModel& Model() { return Game; }
    const TBingoModel& Model() const { return Game; }
    // The learning record of the humans' moves and the game's mistakes.
    TRecordKeeper& Keeper() { return *Record; }

    // A turn is being started or played (a computer move, a human's move with its message, the end-of-game
    // message): clicks, keys, passes, time-outs and activations do not start another one meanwhile.
    bool TurnRunning() const { return Phase != TPhase::Idle; }
    // A human is to move and nothing else runs: clicks, keys and a screen reader's press count only then.
    bool HumanCanAnswer() const;
    // Whole seconds of thinking time left in this turn; none without a limit.
    std::optional<int> SecondsLeft() const;

    // The start of a turn, and the computer's turns one after another while it is to move.
    void NextTurn();
    // The end of a game won by the mover: the message, then the record's message and the mistakes.
    void AnnounceWinner();
    // The mover answers with a cell of their board (a click, a key, a screen reader's press).
    void AnswerWith(const TCell& cell);
    // The pass button: the mover passes.
    void Pass();
    // The pass button after a game ("&Nochmal"): a new game of the same exercise.
    void PlayAgain();
    // A tick of the clock; when the time is up, the other player's turn.
    void Tick();
    // The window was activated (it is visible or not) or lost the activation.
    void Activate(bool visible);
    void Deactivate();
    // Whether the window may close now; if a turn is in progress it stops at its next step and the window is
    // closed then.
    bool MayClose();
    // The window is closing: the player leaves the game.
    void LeaveGame();

signals:
    // The window's paint of the whole game, which restarts the clock where there is one.
    void GamePaintDue();
    // The names above the boards, the mover's highlighted.
    void NamesDue();
    // The clock: a full disc and the timer running; the timer stopped; the used time shown from the next tick on.
    void ClockStartDue();
    void ClockStopDue();
    void ClockHandDue();
    // The task appears under the mover's board: whatever announces a task (a screen reader, reading aloud)
    // follows this.
    void TaskDue(const QString& task);
    // The turn's state changed in a way the keys and a screen reader follow (a turn began or ended, a message
    // opens).
    void TurnStateChanged();
    // Pending events are handled once.
    void EventsDue();
    // The computer's pointer glides to the centre of a cell of its board, or to the pass button; GlideDone
    // comes once its move is done.
    void GlideToCellDue(const TCell& cell);
    void GlideToPassDue();
    void GlideDone();
    // The pass button shown held down for a moment, without its click.
    void PassPressDue();
    // The message after a wrong cell (over the window's centre) and after a wrong pass (over the top-left cell
    // of the other player's board), each shown until it is confirmed.
    void WrongCellDue(const QString& text);
    void WrongPassDue(const QString& text, int otherPlayer);
    // The end-of-game message ("Anna hat gewonnen!"), shown until it is confirmed; `computerWon` decides its icon.
    void WinnerDue(const QString& text, const QString& caption, bool computerWon);
    // After the end-of-game message: no task shown, the pass button reads "&Nochmal".
    void GameEndDue();
    // Why the learning record cannot be kept, and the mistakes of the game with the facts it made fluent ("Das
    // üben wir noch"), which the window shows where the configuration asks for them.
    void RecordMessageDue(const QString& message);
    void MistakesDue(const std::vector<TMistake>& mistakes, const std::vector<TNewlyFluent>& fluent);
    // The boards are repainted at the next paint, which is the window's paint of the game.
    void BoardsRepaintDue();
    // A new game of the exercise, dealt by the window.
    void DealDue(const TExercise& exercise);
    // The window closes once the events in progress are done.
    void CloseDue();

private:
    friend class TTurnScope;

    enum class TPhase {
        Idle,       // no turn is being played: a human's task waits for an answer, or no game runs
        Playing,    // a handler starts or plays a turn: a computer move, a human's move with its message
        Announcing, // the end-of-game message is open
    };
    // What the next activation follows: the window's own modal message takes the activation away and gives
    // it back.
    enum class TAfterBox { Nothing, WrongMove, GameEnd };

    int32_t ThinkTime() const;
    TMoveOutcome ComputerMove();
    void ShowRecordMessage();
    void ShowMistakes();

    TBingoModel Game;
    TRecordKeeper* Record = nullptr;
    TPhase Phase = TPhase::Idle;
    TAfterBox AfterBox = TAfterBox::Nothing;
    bool CloseAsked = false;
};
