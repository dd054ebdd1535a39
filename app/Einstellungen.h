#pragma once
// The player settings dialog: who plays, their names, the computer's pointer speed, the thinking time, and
// whether tasks are read aloud and how fast. It stores PlayerName1, PlayerName2, CursorStep, ThinkTime,
// ReadAloud and SpeechRate into the exercise it edits only when confirmed with "&Ok".

#include "tasks/Exercise.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class TRadioGroup;

class TEinstell : public QDialog {
    Q_OBJECT
public:
    // Edits `settings`, which must outlive the dialog (the title window's exercise).
    explicit TEinstell(TExercise& settings, QWidget* parent = nullptr);
    ~TEinstell() override;

    TRadioGroup* SpielArt = nullptr;
    QGroupBox* NamenBox = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QGroupBox* ZeitBox = nullptr;
    QLineEdit* Edit3 = nullptr;
    QLabel* Label6 = nullptr;
    QGroupBox* SpeedBox = nullptr;
    QSlider* TrackBar1 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QPushButton* OkButton = nullptr;
    QPushButton* EscButton = nullptr;
    // "Vorlesen", below the buttons so that everything above stands where it always stood.
    QGroupBox* VorlesenBox = nullptr;
    QCheckBox* Vorlesen = nullptr;
    QSlider* Sprechtempo = nullptr;

public slots:
    void FormActivate();
    void SpielArtClick();
    void OkButtonClick();
    void EscButtonClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();

    TExercise& Settings;
};

extern TEinstell* Einstell;
