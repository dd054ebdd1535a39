// Opening the exercise named on the command line once the title window is shown.
#include "app/CommandLine.h"

#include "app/Main.h"

#include <QEvent>
#include <QObject>
#include <QTimer>

namespace {

// Starts the exercise from the event loop once the title window has been shown, so that the game window
// opens over it exactly as from the menu, and the title window's own modal display (background mode) runs.
class TStartWhenShown : public QObject {
public:
    TStartWhenShown(TTitelBild& titelBild, const TExerciseOptions& exercise, bool practice, std::string player)
        : QObject(&titelBild), TitelBild(titelBild), Exercise(exercise), Practice(practice), Player(std::move(player)) {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &TitelBild && event->type() == QEvent::Show) {
            TitelBild.removeEventFilter(this);
            QTimer::singleShot(0, &TitelBild,
                               [titelBild = &TitelBild, exercise = Exercise, practice = Practice, player = Player] {
                                   titelBild->StartExercise(exercise, practice, player);
                               });
            deleteLater();
        }
        return false;
    }

private:
    TTitelBild& TitelBild;
    TExerciseOptions Exercise;
    bool Practice;
    std::string Player;
};

} // namespace

void StartExerciseWhenShown(TTitelBild& titelBild, const TExerciseOptions& exercise, bool practice,
                            const std::string& practicePlayer) {
    titelBild.installEventFilter(new TStartWhenShown(titelBild, exercise, practice, practicePlayer));
}
