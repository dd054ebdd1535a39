/*
 * Speaks a bingo game aloud: the human player's task at the start of a turn, the solution after
 * their wrong move, and the winner. The model's signals drive it, and an event filter on the
 * window adds a key that repeats the task. Each handler first asks Wanted(), so the exercise's
 * setting is read afresh every time, and all speech goes through Say().
 */
#include "game/Vorlesen.h"

#include "platform/Platform.h"
#include "platform/Speech.h"
#include "tasks/SpokenTask.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QWidget>

namespace {

// That no voice could be reached is said once per run, not in every game.
bool ToldUnavailable = false;

QString Q(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

} // namespace

QString WinnerText(const std::string& name, bool computer) {
    return computer ? QStringLiteral("Der PC hat gewonnen") : Q(name) + QStringLiteral(" hat gewonnen");
}

// As a QObject child of the window this object is deleted with it; the label and the model are
// held by reference only.
TVorlesen::TVorlesen(QWidget& window, QLabel& task, const TBingoModel& model)
    : QObject(&window), Window(window), Task(task), Model(model) {
    connect(&Model, &TBingoModel::GameDealt, this, &TVorlesen::PrepareForGame);
    connect(&Model, &TBingoModel::TurnStarted, this, &TVorlesen::SayTask);
    connect(&Model, &TBingoModel::MoveDecided, this, &TVorlesen::SayOutcome);
    Window.installEventFilter(this);
    Task.installEventFilter(this);
}

bool TVorlesen::Wanted() const {
    return Model.Exercise().ReadAloud;
}

void TVorlesen::PrepareForGame() {
    if (!Wanted()) {
        return;
    }
    Window.setAccessibleDescription(QStringLiteral("Taste W: die Aufgabe noch einmal hören"));
    // Said before the window opens, while no turn runs and no clock ticks; a screen reader's user needs no voice.
    if (!ToldUnavailable && !TheSpeech().ScreenReaderRunning() && !TheSpeech().Available()) {
        ToldUnavailable = true;
        ThePlatform().ShowMessage(QStringLiteral("Vorlesen geht auf diesem Rechner nicht: die Sprachausgabe "
                                                 "(speech-dispatcher) fehlt. Das Spiel geht ohne Vorlesen weiter."));
    }
}

// Empty when the game is over, the computer is to move or no task is set; callers then stay
// silent.
QString TVorlesen::HumanTask() const {
    if (Model.GameOver() || Model.ComputerToMove() || Model.CurrentTask().empty()) {
        return {};
    }
    return Q(SpokenTask(Model.CurrentTask()));
}

void TVorlesen::SayTask() {
    if (!Wanted()) {
        return;
    }
    const QString task = HumanTask();
    if (!task.isEmpty()) {
        // Armed before speaking, so that the label's next paint is noted once; Repeat() leaves it
        // alone.
        TaskNotShown = true;
        Say(task);
    }
}

void TVorlesen::SayOutcome(const TMoveOutcome& outcome) {
    if (!Wanted()) {
        return;
    }
    // A win comes first and replaces the solution. Otherwise only a human's wrong move is spoken.
    if (outcome.Won) {
        Say(WinnerText(outcome.PlayerName, Model.IsComputer(outcome.Mover)));
        return;
    }
    if (!outcome.IsRight() && !Model.IsComputer(outcome.Mover)) {
        Say(QStringLiteral("Die Lösung ist %1").arg(Q(outcome.Solution)));
    }
}

void TVorlesen::Repeat() {
    if (!Wanted()) {
        return;
    }
    const QString task = HumanTask();
    if (!task.isEmpty()) {
        Say(task);
    }
}

void TVorlesen::Say(const QString& text) {
    TSpeech& speech = TheSpeech();
    Said = text;
    // With a screen reader running the text is only noted, so that two voices don't overlap.
    if (speech.ScreenReaderRunning()) {
        speech.Note(QStringLiteral("still"), text);
        return;
    }
    // The cast keeps the fraction: half of FastestSpeech gives 0.5.
    speech.Say(text, static_cast<double>(Model.Exercise().SpeechRate) / FastestSpeech);
}

bool TVorlesen::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &Task && event->type() == QEvent::Paint && TaskNotShown) {
        // When the task reached the screen: a test compares it with when the voice got it.
        TaskNotShown = false;
        TheSpeech().Note(QStringLiteral("gezeigt"), Task.text());
    }
    if (watched == &Window && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        // The keypad flag is ignored, but Shift, Ctrl or Alt let the key pass on, as does reading
        // aloud being off.
        if (key->key() == RepeatKey && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && Wanted()) {
            Repeat();
            return true;
        }
    }
    return false;
}
