#pragma once
// The learning record of the games in one game window: every move of a human that the model decides becomes a
// line of the record, handed to the record's own thread, which writes and flushes it (the game never waits for
// the disk), and the mistakes of the running game are kept for the window "Das üben wir noch". The computer's
// moves are not recorded. Nothing is read or written before the first move.

#include "model/BingoModel.h"
#include "play/Mistake.h"
#include "record/Practice.h"
#include "record/RecordQueue.h"
#include "record/RecordWriter.h"

#include <QObject>
#include <QString>

#include <chrono>
#include <map>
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
    void SetWriter(std::unique_ptr<TRecordWriter> writer);
    void SetQueue(std::unique_ptr<TRecordQueue> queue) { Queue = std::move(queue); }

    // How long the end of the program waits for lines the record's folder has not taken yet.
    static constexpr std::chrono::milliseconds ClosingWait{3000};
    // Waits up to `wait` until every move handed over is written; true when none is left.
    bool WaitForRecord(std::chrono::milliseconds wait) { return Queue->WaitWritten(wait); }
    // The moves decided and not yet written, in order (the file system has not taken them yet).
    std::vector<TRecordLine> PendingLines() const { return Queue->Pending(); }
    // The end of the run: waits up to `wait` for the moves still to be written; returns the message that says
    // which moves are not known to be kept (with why the record cannot be kept, if that was not said yet), or
    // the empty text when everything is on the disk.
    QString FinishRecord(std::chrono::milliseconds wait = ClosingWait);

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
    // The record folder to read the players' earlier lines from, for NewlyFluent; "" reads none.
    void SetRecordFolder(std::string root) { Root = std::move(root); }
    // The facts each human player of the game dealt last made fluent in it, from the record folder (read on a
    // thread of its own when a player's first game is dealt) and this run's moves; nothing for a player whose
    // lines are not read yet.
    std::vector<TNewlyFluent> NewlyFluent() const;

private:
    void Record(const TMoveOutcome& outcome);

    TBingoModel& Model;
    std::unique_ptr<TRecordQueue> Queue;
    std::vector<TMistake> GameMistakes;
    std::vector<TRecordLine> Decided;
    std::string Root;
    std::map<std::string, std::unique_ptr<TLinesInBackground>> Earlier; // by player
    int32_t Games = 0;
};
