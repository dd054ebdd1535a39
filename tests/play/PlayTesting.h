#pragma once
// A fake of the game window for the turn engine, without widgets: it does each step the engine asks for at once,
// writes it down in order, and lets a test act in the middle of a step that waits in the real window (an event
// pass, a glide, the press of the pass button, an open message), where clicks, ticks and activations arrive.

#include "play/RecordKeeper.h"
#include "play/TurnEngine.h"
#include "record/RecordPlace.h"
#include "tests/support/ModelTesting.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// The exercise most tests play: simple additions up to 100 between Anna and Bert.
inline TExercise PlayExercise(const std::string& name1 = "Anna", const std::string& name2 = "Bert") {
    TExercise exercise;
    exercise.TaskKind = 101;
    exercise.PlayerName1 = name1;
    exercise.PlayerName2 = name2;
    return exercise;
}

// A record that keeps nothing, for tests that look at the turns alone.
inline void KeepNoRecord(TTurnEngine& engine) {
    TRecordPlace off;
    off.Off = true;
    engine.Keeper().SetWriter(std::make_unique<TRecordWriter>(off));
}

class TFakeWindow {
public:
    // Every step, in order: "names", "clock", "stop", "hand", "task <text>", "state", "events", "glide <c>,<r>",
    // "glide pass", "glide done", "press", "wrong cell <text>", "wrong pass <text> <player>",
    // "winner <text>|<caption>|<pc or human>", "game end", "record <text>", "mistakes <count>", "boards",
    // "deal", "close", "paint".
    QStringList Steps;
    // Only the boxes: the wrong moves, the winner, the record's message and the mistakes.
    QStringList Boxes;
    // Called while the named step waits in the real window.
    std::function<void()> OnEvents;
    std::function<void()> OnGlide;
    std::function<void()> OnBox;
    int CloseRequests = 0;

    explicit TFakeWindow(TTurnEngine& engine) : Engine(engine) {
        TTurnEngine* e = &engine;
        QObject::connect(e, &TTurnEngine::GamePaintDue, [this] { Steps << QStringLiteral("paint"); });
        QObject::connect(e, &TTurnEngine::NamesDue, [this] { Steps << QStringLiteral("names"); });
        QObject::connect(e, &TTurnEngine::ClockStartDue, [this] {
            Steps << QStringLiteral("clock");
            Engine.Model().ResetClock();
        });
        QObject::connect(e, &TTurnEngine::ClockStopDue, [this] { Steps << QStringLiteral("stop"); });
        QObject::connect(e, &TTurnEngine::ClockHandDue, [this] { Steps << QStringLiteral("hand"); });
        QObject::connect(e, &TTurnEngine::TaskDue,
                         [this](const QString& task) { Steps << QStringLiteral("task ") + task; });
        QObject::connect(e, &TTurnEngine::TurnStateChanged, [this] { Steps << QStringLiteral("state"); });
        QObject::connect(e, &TTurnEngine::EventsDue, [this] {
            Steps << QStringLiteral("events");
            Run(OnEvents);
        });
        QObject::connect(e, &TTurnEngine::GlideToCellDue, [this](const TCell& cell) {
            Steps << QStringLiteral("glide %1,%2").arg(cell.Column).arg(cell.Row);
            Run(OnGlide);
        });
        QObject::connect(e, &TTurnEngine::GlideToPassDue, [this] {
            Steps << QStringLiteral("glide pass");
            Run(OnGlide);
        });
        QObject::connect(e, &TTurnEngine::GlideDone, [this] { Steps << QStringLiteral("glide done"); });
        QObject::connect(e, &TTurnEngine::PassPressDue, [this] {
            Steps << QStringLiteral("press");
            Run(OnGlide);
        });
        QObject::connect(e, &TTurnEngine::WrongCellDue,
                         [this](const QString& text) { Box(QStringLiteral("wrong cell ") + text); });
        QObject::connect(e, &TTurnEngine::WrongPassDue, [this](const QString& text, int otherPlayer) {
            Box(QStringLiteral("wrong pass %1 %2").arg(text).arg(otherPlayer));
        });
        QObject::connect(e, &TTurnEngine::WinnerDue, [this](const QString& text, const QString& caption, bool pc) {
            Box(QStringLiteral("winner %1|%2|%3")
                    .arg(text, caption, pc ? QStringLiteral("pc") : QStringLiteral("human")));
        });
        QObject::connect(e, &TTurnEngine::GameEndDue, [this] { Steps << QStringLiteral("game end"); });
        QObject::connect(e, &TTurnEngine::RecordMessageDue,
                         [this](const QString& text) { Box(QStringLiteral("record ") + text); });
        QObject::connect(e, &TTurnEngine::MistakesDue, [this](const std::vector<TMistake>& mistakes) {
            Box(QStringLiteral("mistakes %1").arg(mistakes.size()));
        });
        QObject::connect(e, &TTurnEngine::BoardsRepaintDue, [this] { Steps << QStringLiteral("boards"); });
        QObject::connect(e, &TTurnEngine::DealDue, [this](const TExercise& exercise) {
            Steps << QStringLiteral("deal");
            Engine.Model().PrepareGame(exercise);
        });
        QObject::connect(e, &TTurnEngine::CloseDue, [this] {
            Steps << QStringLiteral("close");
            ++CloseRequests;
        });
    }

    // A new game of the exercise from a fixed seed, and the window's first activation, which starts its first
    // turn (a whole game when two computers play).
    void Start(const TExercise& exercise, uint64_t seed = 1) {
        Engine.Model().SetSeed(seed);
        Engine.Model().PrepareGame(exercise);
        Engine.Activate(true);
    }

    // The player closes the window, as its close event does; false while a turn holds it open.
    bool Close() {
        if (!Engine.MayClose()) {
            return false;
        }
        Engine.LeaveGame();
        return true;
    }

private:
    void Box(const QString& what) {
        Steps << what;
        Boxes << what;
        Run(OnBox);
    }

    // A hook runs once at a time: what it does may wait again.
    void Run(const std::function<void()>& hook) {
        if (hook && !Running) {
            Running = true;
            hook();
            Running = false;
        }
    }

    TTurnEngine& Engine;
    bool Running = false;
};
