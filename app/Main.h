#pragma once
// The title window: the picture and the menu from which every exercise is chosen, and the number-range
// panel that sets MaxNumber, NumberStep and CarryAllowed of its exercise for the Plus and Minus exercises. The exercise
// items come from the table of kinds (tasks/TaskKinds.cpp); each action is named after its item there.

#include "tasks/ExerciseOptions.h"
#include "tasks/TaskKinds.h"
#include "tools/Config.h"

#include <QMainWindow>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QAction;
class QFrame;
class QGroupBox;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class TPlanPanel;
class TRadioGroup;
struct TPlan;
struct TTitlePictures;

class TTitelBild : public QMainWindow {
    Q_OBJECT
public:
    // The configuration read at start; without one (a test's window) it is read here.
    explicit TTitelBild(TConfig config, QWidget* parent = nullptr);
    explicit TTitelBild(QWidget* parent = nullptr);
    ~TTitelBild() override;

    // Prepares a new game of the given kind and shows the game window modally; returns when it is closed.
    void StartIt(const QString& caption, int kind);
    // What every exercise item does: StartIt with the kind's caption at the current MaxNumber. An unknown
    // kind does nothing.
    void StartExercise(int32_t kind);
    // The exercise from the command line: as if its range had been confirmed in the number-range panel (whose
    // choices then show it) and its item chosen; with practice, "Üben" of that kind by the named player.
    void StartExercise(const TExerciseOptions& options, bool practice = false, const std::string& practicePlayer = {});
    // Shows the number-range panel and remembers the settings in force, for "&Abbruch".
    void PlusMinusSetup();
    // A game of the chosen times tables: kind 301 asks results, 302 the gaps.
    void StartTables(int32_t kind, uint16_t tables);
    // Practice ("Üben"): games whose practising player's board holds up to eight open, then due facts of a kind,
    // chosen anew at every "Nochmal". Kind 0 (the menu) asks in a dialog who practises and which kind; with a
    // kind and one practising player (the named one, or the only human) it starts at once, and with nothing open
    // or due there the dialog offers the kind's unsure facts. Without a record a message says so.
    void StartPractice(int32_t kind, const std::string& playerName = {});
    // The day practice counts as today (a RecordDay); tests set it.
    std::function<int32_t()> PracticeToday;
    // The application as a whole lost activation: stop the game's thinking-time clock.
    void AppDeactivate();
    // A game of a teacher's plan: its kind and tables, recorded with the plan as its mode.
    void StartPlanGame(const TPlan& plan);

    // The login name read at start-up.
    const std::string& StoredLoginName() const { return LoginNameText; }

    // The exercise chosen so far: number range, players, thinking time and pointer pace. The menu sets its
    // kind, the panel its range, the settings dialog its players; every game starts from a copy of it.
    TExercise Exercise;

    QMenuBar* MainMenu1 = nullptr;
    QMenu* Plus1 = nullptr;
    QAction* N2 = nullptr;
    QAction* SetupPlus = nullptr;
    QMenu* Minus1 = nullptr;
    QAction* N3 = nullptr;
    QAction* MinusSetup = nullptr;
    QMenu* Mal1 = nullptr;
    QMenu* Geteilt1 = nullptr;
    QMenu* Spezial1 = nullptr;
    QAction* Einstellungen1 = nullptr;
    QAction* N8 = nullptr;
    QAction* NReihen = nullptr;
    QAction* ReihenWaehlen = nullptr;
    QAction* FehlerUeben = nullptr;
    QMenu* Addieregeschickt1 = nullptr;
    QAction* Bingokarten = nullptr;
    QAction* Lernstand1 = nullptr;
    QMenu* Verschiedenes1 = nullptr;
    QAction* Info1 = nullptr;
    QAction* Ueben = nullptr;
    QAction* Ende1 = nullptr;

    QLabel* Image1 = nullptr;
    QFrame* Panel1 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QPushButton* SetupOK = nullptr;
    QPushButton* SetupBreak = nullptr;
    TRadioGroup* Zahlenbereich = nullptr;
    TRadioGroup* ZehnerUeber = nullptr;
    // The player's plan, made once the window was first shown and a plan counts for the player.
    TPlanPanel* PlanPanel = nullptr;

public slots:
    void SetupPlusClick();
    void MinusSetupClick();
    void Einstellungen1Click();
    void BingokartenClick();
    void ReihenWaehlenClick();
    void FehlerUebenClick();
    void LernstandClick();
    void InfoClick();
    void UebenClick();
    void Ende1Click();
    void SetupOKClick();
    void SetupBreakClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void CreateMenu();
    QMenu* ExerciseMenu(TKindMenu menu);
    void CreatePanel();
    void FormCreate();
    void ShowPictures(const TTitlePictures& pictures);
    // StartIt with the tables or the practice facts the game asks besides its kind.
    void StartGame(const QString& caption, int kind, uint16_t tables, std::vector<TPracticeFact> practice,
                   const std::string& planId = {});
    // Reads the plan of player 1 (after the window is shown, never before) and shows it.
    void ReadPlan();

    std::string LoginNameText;
    TConfig Config;
    // The settings in force when the number-range panel was opened.
    int32_t RememberedMaxNumber = 100;
    int32_t RememberedNumberStep = 1;
    // The last choice of the tables dialog, for its next opening in this run.
    uint16_t ChosenTables = 0;
    int32_t ChosenTablesKind = 301;
    bool PlanAsked = false;
};

extern TTitelBild* TitelBild;
