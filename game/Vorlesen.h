#pragma once
// "Vorlesen", for a child who does not read yet: when a human player's task appears it is spoken, a wrong move's
// solution and the winner too, and the key W says the task again. It speaks only when the exercise asks for it
// and never while a screen reader runs (that reads the game itself). The voice is the platform's speech service;
// what is said comes from the model's own signals, so clicks, keys and the computer's moves are heard alike.

#include "model/BingoModel.h"

#include <QObject>
#include <QString>

class QLabel;
class QWidget;

class TVorlesen : public QObject {
public:
    // The key that says the task again.
    static constexpr int RepeatKey = Qt::Key_W;

    // `window` shows the game of `model` with its task in `task`; all three outlive this object.
    TVorlesen(QWidget& window, QLabel& task, const TBingoModel& model);

    // Says the task of the human player to move again; nothing when no human's task stands.
    void Repeat();
    // What was last given to the voice, for tests.
    const QString& LastSaid() const { return Said; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Wanted() const;
    // A new game: the repeat key is announced, and a missing voice said once.
    void PrepareForGame();
    // A human's task as it appears.
    void SayTask();
    // The solution after a human's miss, the winner after a win.
    void SayOutcome(const TMoveOutcome& outcome);
    void Say(const QString& text);
    QString HumanTask() const;

    QWidget& Window;
    QLabel& Task;
    const TBingoModel& Model;
    QString Said;
    bool TaskNotShown = false; // a task was spoken whose label has not been painted since
};

// The text that says the winner ("Lena hat gewonnen", "Der PC hat gewonnen").
QString WinnerText(const std::string& name, bool computer);
