#pragma once
// "Das üben wir noch": after a game, the tasks a child got wrong, each with its solution and what the child
// gave, so the right answer is seen right after the mistake. One list a screen reader reads item by item, in
// the biggest font that fits the window; closed by OK or Esc.

#include "play/Mistake.h"

#include <QDialog>

#include <string>
#include <vector>

class QListWidget;
class QPushButton;

class TFehlerListe : public QDialog {
    Q_OBJECT
public:
    // The mistakes in the order they were made; a player's task that comes again is shown once, as first made.
    // Below a player's mistakes, the facts that became fluent in the game: good news counts too.
    explicit TFehlerListe(const std::vector<TMistake>& mistakes, QWidget* parent = nullptr,
                          const std::vector<TNewlyFluent>& fluent = {});

    QListWidget* List() const { return list_; }
    QPushButton* OkButton() const { return ok_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void FitFont();

    QListWidget* list_;
    QPushButton* ok_;
};

// The line for a mistake: the task as asked, its solution and what went wrong ("?? x 6 = 24: richtig ist 4, du
// hattest 6", "9 x 5: die 45 war auf deinem Brett", "3 x 4: richtig ist 12, die Zeit war um").
QString MistakeText(const TMistake& mistake);
// The same for the ear, in words ("Lücke mal 6 gleich 24, richtig ist 4, du hattest 6").
QString SpokenMistakeText(const TMistake& mistake);
// "Neu flüssig: 7 x 8, 6 x 7", and for the ear "neu flüssig: 7 mal 8, 6 mal 7".
QString NewlyFluentText(const std::vector<std::string>& facts, bool spoken = false);
