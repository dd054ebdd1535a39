#pragma once
// "Plan…" in the window Lernstand: a teacher sets what the class or one child practises until a day: the kind,
// optionally the times tables, and the goal, a number of games or "bis alles sicher". Every field has its access
// key, so the plan is set by keys alone.

#include "record/Plans.h"

#include <QDate>
#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

class TPlanDialog : public QDialog {
    Q_OBJECT
public:
    // `players`: the children's names as the record names them; `today` for the first last day offered.
    TPlanDialog(const QStringList& players, QDate today, QWidget* parent = nullptr);

    // The plan as set (its id made from the child and the day).
    TPlan Plan() const;
    // The Friday of the week of `today` (today itself from Friday to Sunday: the next one).
    static QDate NextFriday(QDate today);

    QComboBox* Fuer = nullptr;
    QComboBox* Art = nullptr;
    std::array<QCheckBox*, 10> Reihen{};
    QRadioButton* SpieleZiel = nullptr;
    QSpinBox* Spiele = nullptr;
    QRadioButton* SicherZiel = nullptr;
    QDateEdit* Bis = nullptr;
    QPushButton* Speichern = nullptr;
    QPushButton* Abbrechen = nullptr;

private:
    void KindChanged();
};
