// The order of steps of a game's turns, with the guards that keep events from cutting into them.
#include "play/TurnEngine.h"

#include "play/RecordKeeper.h"
#include "tools/MyTools.h"

#include <cmath>
#include <utility>

// Marks a turn as being played for as long as one handler plays it, so that no other click, pass, time-out
// or activation starts a turn of its own meanwhile. A close asked for meanwhile is carried out afterwards.
class TTurnScope {
public:
    explicit TTurnScope(TTurnEngine& engine) : Engine(engine) { Engine.Phase = TTurnEngine::TPhase::Playing; }
    ~TTurnScope() {
        Engine.Phase = TTurnEngine::TPhase::Idle;
        emit Engine.TurnStateChanged();
        if (Engine.CloseAsked) {
            emit Engine.CloseDue();
        }
    }
    TTurnScope(const TTurnScope&) = delete;
    TTurnScope& operator=(const TTurnScope&) = delete;

private:
    TTurnEngine& Engine;
};

namespace {

// The computer's glide is over once its move is, however the move ends.
class TGlideScope {
public:
    explicit TGlideScope(TTurnEngine& engine) : Engine(engine) {}
    ~TGlideScope() { emit Engine.GlideDone(); }
    TGlideScope(const TGlideScope&) = delete;
    TGlideScope& operator=(const TGlideScope&) = delete;

private:
    TTurnEngine& Engine;
};

} // namespace

TTurnEngine::TTurnEngine(QObject* parent) : QObject(parent), Record(new TRecordKeeper(Game, this)) {}

TTurnEngine::~TTurnEngine() {
    // The keeper follows the model, which goes before the children do.
    delete Record;
    Record = nullptr;
}

int32_t TTurnEngine::ThinkTime() const {
    return Game.Exercise().ThinkTime;
}

bool TTurnEngine::HumanCanAnswer() const {
    return !TurnRunning() && !Game.ComputerToMove() && !Game.InputLocked() && !Game.GameOver();
}

std::optional<int> TTurnEngine::SecondsLeft() const {
    const int32_t limit = ThinkTime();
    if (limit <= 0) {
        return std::nullopt;
    }
    const long double left = limit * (1.0L - Game.ClockAngle() / 360.0L);
    const long double whole = std::ceil(left);
    return whole <= 0 ? 0 : (whole >= limit ? limit : static_cast<int>(whole));
}

void TTurnEngine::NextTurn() {
    // Two computers take their turns in this loop, one after another, so a long game keeps the stack flat.
    for (;;) {
        if (Game.InputLocked() || Game.GameOver() || CloseAsked) {
            return;
        }
        if (!Game.MoverHasFreeCell()) {
            return;
        }
        emit NamesDue();
        if (ThinkTime() > 0) {
            emit ClockStartDue();
        }
        Game.StartTurn();
        emit TaskDue(QString::fromStdString(Game.CurrentTask()));
        emit TurnStateChanged();
        emit EventsDue();
        if (Game.GameOver() || CloseAsked) {
            return;
        }
        if (!Game.ComputerToMove()) {
            return;
        }
        const TMoveOutcome outcome = ComputerMove();
        if (CloseAsked) {
            return;
        }
        if (outcome.Won) {
            AnnounceWinner();
            return;
        }
    }
}

TMoveOutcome TTurnEngine::ComputerMove() {
    const TGlideScope glide(*this);
    // The computer looks at the cells one by one, letting events in after each, and marks the first free one
    // with the answer; the cells it looks at before finding it are all those the search passed.
    const TSearch search = Game.FindFreeCellWithAnswer(TSearchOrder::ColumnByColumn);
    const int passed = search.Cell ? search.Examined - 1 : search.Examined;
    for (int i = 0; i < passed; ++i) {
        emit EventsDue();
    }
    if (search.Cell) {
        emit GlideToCellDue(*search.Cell);
        if (CloseAsked) {
            return {};
        }
        const std::optional<TMoveOutcome> outcome = Game.Answer(*search.Cell);
        emit EventsDue();
        return outcome.value_or(TMoveOutcome{});
    }
    emit GlideToPassDue();
    if (CloseAsked) {
        return {};
    }
    emit PassPressDue();
    return Game.Pass().value_or(TMoveOutcome{});
}

void TTurnEngine::AnnounceWinner() {
    emit ClockStopDue();
    std::string name = Game.MoversName();
    QString caption = QStringLiteral("Gratulation!");
    const bool computer = Game.ComputerToMove();
    if (computer) {
        name = "Der PC";
        caption = QStringLiteral("Schade!");
    }
    const QString text = QString::fromStdString(name) + QStringLiteral(" hat gewonnen!");
    const TPhase before = Phase;
    Phase = TPhase::Announcing;
    emit TurnStateChanged();
    emit WinnerDue(text, caption, computer);
    emit GameEndDue();
    emit TurnStateChanged();
    // Still announcing: closing these windows gives the game window no new turn, as the end box's closing does.
    ShowRecordMessage();
    ShowMistakes();
    Phase = before;
}

void TTurnEngine::ShowRecordMessage() {
    const QString message = Record->TakeMessage();
    if (!message.isEmpty()) {
        emit RecordMessageDue(message);
    }
}

void TTurnEngine::ShowMistakes() {
    const std::vector<TNewlyFluent> fluent = Record->NewlyFluent();
    if (Record->Mistakes().empty() && fluent.empty()) {
        return;
    }
    emit MistakesDue(Record->Mistakes(), fluent);
}

void TTurnEngine::AnswerWith(const TCell& cell) {
    if (TurnRunning() || Game.ComputerToMove() || cell.Player != Game.Mover()) {
        return;
    }
    TTurnScope turn(*this);
    const std::optional<TMoveOutcome> outcome = Game.Answer(cell);
    if (!outcome) {
        return;
    }
    if (outcome->Result == TMoveResult::Wrong) {
        emit ClockStopDue();
        std::string text = "Schade! Das war leider falsch!";
        if (Game.Exercise().TaskKind % 10 == 1) {
            text += "\n" + outcome->Task + outcome->Solution;
        }
        emit TurnStateChanged();
        emit WrongCellDue(QString::fromStdString(FirstChars(text, MaxTextLength)));
        Game.Resume();
    }
    if (outcome->Won) {
        AnnounceWinner();
    } else {
        NextTurn();
    }
}

void TTurnEngine::Pass() {
    if (TurnRunning() || Game.ComputerToMove()) {
        return;
    }
    TTurnScope turn(*this);
    // The solution's message stands over the other player's board.
    const int otherPlayer = Game.PlayerOneToMove() ? 2 : 1;
    const std::optional<TMoveOutcome> outcome = Game.Pass();
    if (!outcome) {
        return;
    }
    if (outcome->Result == TMoveResult::WrongPass) {
        emit ClockStopDue();
        emit TurnStateChanged();
        emit WrongPassDue(QStringLiteral("Das ist die Lösung!"), otherPlayer);
        Game.Resume();
    }
    NextTurn();
}

void TTurnEngine::PlayAgain() {
    if (TurnRunning()) {
        return;
    }
    TTurnScope turn(*this);
    emit BoardsRepaintDue();
    emit DealDue(Game.Exercise());
    NextTurn();
}

void TTurnEngine::Tick() {
    if (Game.InputLocked() || Game.GameOver()) {
        return;
    }
    emit ClockHandDue();
    if (Game.TickClock()) {
        // A computer move or a message in progress finishes its own turn; the time-out does not cut in.
        if (TurnRunning()) {
            return;
        }
        TTurnScope turn(*this);
        if (Game.TimeOut()) {
            NextTurn();
        }
    }
}

void TTurnEngine::Activate(bool visible) {
    const TAfterBox afterBox = std::exchange(AfterBox, TAfterBox::Nothing);
    // Closing the end-of-game message brings no activation of the window's own.
    if (afterBox == TAfterBox::GameEnd) {
        return;
    }
    emit GamePaintDue();
    // Closing a wrong-move message gives no new task: the handler that showed it passes the turn.
    if (afterBox != TAfterBox::WrongMove && visible && !TurnRunning()) {
        TTurnScope turn(*this);
        NextTurn();
    }
    if (ThinkTime() > 0) {
        Game.SetClockStepFor(ThinkTime());
    }
}

void TTurnEngine::Deactivate() {
    emit ClockStopDue();
    // The window's own modal message takes the activation away; its closing gives it back.
    if (Game.InputLocked()) {
        AfterBox = TAfterBox::WrongMove;
    } else if (Phase == TPhase::Announcing) {
        AfterBox = TAfterBox::GameEnd;
    }
}

bool TTurnEngine::MayClose() {
    if (TurnRunning()) {
        CloseAsked = true;
        return false;
    }
    CloseAsked = false;
    return true;
}

void TTurnEngine::LeaveGame() {
    // A game ended by "Ende" or the close box has its mistakes too; a won game showed them already.
    if (!Game.GameOver()) {
        ShowMistakes();
    }
    ShowRecordMessage();
}
