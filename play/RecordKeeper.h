#pragma once
// The learning record of the games in one game window: every move of a human that the model decides becomes a
// line of the record, written and flushed at once, and the mistakes of the running game are kept for the window
// "Das üben wir noch". The computer's moves are not recorded. Nothing is read or written before the first move.

#include "model/BingoModel.h"
#include "play/Mistake.h"
#include "record/RecordWriter.h"

#include <QObject>
#include <QString>

#include <memory>
#include <vector>

class TRecordKeeper : public QObject {
public:
    explicit TRecordKeeper(TBingoModel& model, QObject* parent = nullptr);
    ~TRecordKeeper() override;

    // The mistakes of humans in the game since it was dealt, in the order they were made.
    const std::vector<TMistake>& Mistakes() const { return GameMistakes; }
    // Why the record cannot be kept, once per run: the text is handed out once, then empty.
    QString TakeMessage();
    // Another writer (a test's folder); the default one reads the configuration at the first move.
    void SetWriter(std::unique_ptr<TRecordWriter> writer) { Writer = std::move(writer); }

    // The record's line for a move of the exercise in the run's game number `game`.
    static TRecordLine LineOf(const TMoveOutcome& outcome, const TExercise& exercise, int32_t game);
    // How the exercise is played, as the record's mode: "üben" for practice of missed facts, "reihen 2,5,10" for
    // chosen times tables, else "normal".
    static std::string ModeOf(const TExercise& exercise);
    // The number of the game being played: games dealt in this run so far, so "Nochmal" counts a new one.
    int32_t GameNumber() const { return Games; }
    // Every line this run decided, in order, with the time it was decided: practice reads them besides the disk,
    // which the writer may not have reached yet.
    const std::vector<TRecordLine>& DecidedLines() const { return Decided; }

private:
    void Record(const TMoveOutcome& outcome);

    TBingoModel& Model;
    std::unique_ptr<TRecordWriter> Writer;
    std::vector<TMistake> GameMistakes;
    std::vector<TRecordLine> Decided;
    std::string Message;
    int32_t Games = 0;
};
