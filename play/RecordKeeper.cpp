// Turns the model's move outcomes into lines of the learning record and keeps the game's mistakes.
#include "play/RecordKeeper.h"

#include "tools/Clock.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <iterator>

namespace {

TRecordResult ResultOf(TMoveResult result) {
    switch (result) {
    case TMoveResult::Right:
        return TRecordResult::Richtig;
    case TMoveResult::Wrong:
        return TRecordResult::Falsch;
    case TMoveResult::RightPass:
        return TRecordResult::Gepasst;
    case TMoveResult::WrongPass:
        return TRecordResult::FalschGepasst;
    case TMoveResult::TimeOut:
        return TRecordResult::Zeit;
    }
    return TRecordResult::Falsch;
}

} // namespace

TRecordKeeper::TRecordKeeper(TBingoModel& model, QObject* parent)
    : QObject(parent), Model(model), Queue(std::make_unique<TRecordQueue>(std::make_unique<TRecordWriter>())) {
    connect(&Model, &TBingoModel::GameDealt, this, [this] {
        GameMistakes.clear();
        ++Games;
    });
    connect(&Model, &TBingoModel::MoveDecided, this, &TRecordKeeper::Record);
}

TRecordKeeper::~TRecordKeeper() = default;

void TRecordKeeper::SetWriter(std::unique_ptr<TRecordWriter> writer) {
    Queue = std::make_unique<TRecordQueue>(std::move(writer));
}

std::string TRecordKeeper::ModeOf(const TExercise& exercise) {
    // A plan's games count for the plan, whatever tables it asks.
    if (!exercise.PlanId.empty()) {
        return std::string(PlanModeWord) + ' ' + exercise.PlanId;
    }
    if (!exercise.PracticeFacts.empty()) {
        return std::string(PracticeMode);
    }
    if (exercise.Tables != 0) {
        std::string mode(TablesModeWord);
        char separator = ' ';
        for (int table = 1; table <= 16; ++table) {
            if (exercise.Tables & (1u << (table - 1))) {
                mode += separator + std::to_string(table);
                separator = ',';
            }
        }
        return mode;
    }
    return std::string(NormalMode);
}

TRecordLine TRecordKeeper::LineOf(const TMoveOutcome& outcome, const TExercise& exercise, int32_t game) {
    TRecordLine line;
    line.Player = outcome.PlayerName;
    line.Kind = exercise.TaskKind;
    line.NumberRange = RecordRangeText(exercise.MaxNumber, exercise.NumberStep == 10, exercise.CarryAllowed);
    line.Task = outcome.Task;
    line.Solution = outcome.Solution;
    line.Answer = outcome.Answer;
    line.Result = ResultOf(outcome.Result);
    line.Seconds = std::round(outcome.Seconds * 10) / 10;
    // A move before any game was dealt still belongs to one.
    line.Game = game > 0 ? game : 1;
    line.Mode = ModeOf(exercise);
    return line;
}

void TRecordKeeper::Record(const TMoveOutcome& outcome) {
    if (Model.IsComputer(outcome.Mover)) {
        return;
    }
    // One time for the file and for practice: when the move was decided, not when the disk took it.
    TRecordLine line = LineOf(outcome, Model.Exercise(), Games);
    line.Time = RecordTime(TheClock().CalendarTime());
    Queue->Hand(line);
    if (!Root.empty() && !Earlier.contains(line.Player)) {
        Earlier.emplace(line.Player, std::make_unique<TLinesInBackground>(Root, line.Player));
    }
    Decided.push_back(std::move(line));
    switch (outcome.Result) {
    case TMoveResult::Wrong:
        GameMistakes.push_back(
            {outcome.PlayerName, outcome.Task, outcome.Solution, TMistakeKind::WrongAnswer, outcome.Answer});
        break;
    case TMoveResult::WrongPass:
        GameMistakes.push_back({outcome.PlayerName, outcome.Task, outcome.Solution, TMistakeKind::WrongPass, {}});
        break;
    case TMoveResult::TimeOut:
        GameMistakes.push_back({outcome.PlayerName, outcome.Task, outcome.Solution, TMistakeKind::TimeOut, {}});
        break;
    case TMoveResult::Right:
    case TMoveResult::RightPass:
        break;
    }
}

QString TRecordKeeper::TakeMessage() {
    return QString::fromStdString(Queue->TakeMessage());
}

QString TRecordKeeper::FinishRecord(std::chrono::milliseconds wait) {
    const TRecordQueue::TUnkept unkept = Queue->Finish(wait);
    QString text = TakeMessage();
    if (unkept.Count == 0) {
        return text;
    }
    if (!text.isEmpty()) {
        text += QStringLiteral("\n\n");
    }
    text += unkept.Count == 1 ? QStringLiteral("Ein Zug ist nicht sicher im Lernstand gespeichert, der Ordner hat "
                                               "nicht rechtzeitig geantwortet:")
                              : QStringLiteral("%1 Züge sind nicht sicher im Lernstand gespeichert, der Ordner hat "
                                               "nicht rechtzeitig geantwortet:")
                                    .arg(unkept.Count);
    for (const TRecordLine& line : unkept.First) {
        // The time of day of "2026-12-16T14:05:09+01:00".
        const std::string time = line.Time.size() >= 19 ? line.Time.substr(11, 8) : line.Time;
        std::string task = line.Task;
        while (task.ends_with(' ')) {
            task.pop_back();
        }
        std::string move = time + " " + line.Player + ": " + task;
        if (!line.Answer.empty()) {
            move += ", Antwort " + line.Answer;
        }
        move += ", ";
        move += RecordResultWord(line.Result);
        text += QStringLiteral("\n") + QString::fromStdString(move);
    }
    if (unkept.Count > unkept.First.size()) {
        text += QStringLiteral("\nund %1 weitere.").arg(unkept.Count - unkept.First.size());
    }
    return text;
}

std::vector<TNewlyFluent> TRecordKeeper::NewlyFluent() const {
    std::vector<TNewlyFluent> news;
    for (const auto& [player, earlier] : Earlier) {
        const TPracticeLines* read = earlier->Ready();
        if (read == nullptr) {
            continue;
        }
        // This game's moves may be on the disk already: they are taken once, as decided.
        std::vector<TRecordLine> lines = read->With(Decided);
        const auto game = std::stable_partition(lines.begin(), lines.end(), [this](const TRecordLine& line) {
            return line.Game != Games || std::find(Decided.begin(), Decided.end(), line) == Decided.end();
        });
        std::vector<std::string> facts = NewlyFluentFacts(std::span(lines.begin(), game), std::span(game, lines.end()));
        if (!facts.empty()) {
            news.push_back({player, std::move(facts)});
        }
    }
    return news;
}
