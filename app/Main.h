#pragma once
// The title window: the picture and the menu from which every exercise is chosen, and the number-range
// panel that sets MaxNumber, NumberStep and CarryAllowed for the Plus and Minus exercises.

#include <QMainWindow>

#include <cstdint>
#include <string>

class QAction;
class QFrame;
class QGroupBox;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class TRadioGroup;

class TTitelBild : public QMainWindow {
    Q_OBJECT
public:
    explicit TTitelBild(QWidget* parent = nullptr);
    ~TTitelBild() override;

    // Prepares a new game of the given kind and shows the game window modally; returns when it is closed.
    void StartIt(const QString& caption, int kind);
    // Shows the number-range panel and remembers the settings in force, for "&Abbruch".
    void PlusMinusSetup();
    // The application as a whole lost activation: stop the game's thinking-time clock.
    void AppDeactivate();

    // The login name read at start-up.
    const std::string& StoredLoginName() const { return LoginNameText; }

    QMenuBar* MainMenu1 = nullptr;
    QMenu* Plus1 = nullptr;
    QAction* einfachePlusAufgaben = nullptr;
    QAction* PlusMitLuecke = nullptr;
    QAction* PlusGemischt = nullptr;
    QAction* N2 = nullptr;
    QAction* SetupPlus = nullptr;
    QMenu* Minus1 = nullptr;
    QAction* MinusEinfach = nullptr;
    QAction* MinusMitLuecke = nullptr;
    QAction* MinusGemischt = nullptr;
    QAction* N3 = nullptr;
    QAction* MinusSetup = nullptr;
    QMenu* Mal1 = nullptr;
    QAction* kleines1x11 = nullptr;
    QAction* Kleines1x1mitLcken1 = nullptr;
    QAction* MalGemischt = nullptr;
    QAction* N1 = nullptr;
    QAction* N1x1bis201 = nullptr;
    QAction* Bis20Luecke = nullptr;
    QAction* N4 = nullptr;
    QAction* N1x1bis1001 = nullptr;
    QAction* GrossesMal = nullptr;
    QMenu* Geteilt1 = nullptr;
    QAction* einfacheAufgaben1 = nullptr;
    QAction* AufgabenmitLcke1 = nullptr;
    QAction* gemischteAufgaben1 = nullptr;
    QAction* N5 = nullptr;
    QAction* GrZaTeilen = nullptr;
    QAction* GrTeiler = nullptr;
    QMenu* Spezial1 = nullptr;
    QAction* Einstellungen1 = nullptr;
    QAction* N8 = nullptr;
    QAction* SpezialMix = nullptr;
    QAction* SezialMixLuecke = nullptr;
    QMenu* Addieregeschickt1 = nullptr;
    QAction* AGleicht = nullptr;
    QAction* AGmittel = nullptr;
    QAction* AGschwer = nullptr;
    QAction* N7 = nullptr;
    QAction* PvorS = nullptr;
    QAction* RechMitKlammer = nullptr;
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

public slots:
    void einfachePlusAufgabenClick();
    void PlusMitLueckeClick();
    void PlusGemischtClick();
    void SetupPlusClick();
    void MinusEinfachClick();
    void MinusMitLueckeClick();
    void MinusGemischtClick();
    void MinusSetupClick();
    void kleines1x11Click();
    void Kleines1x1mitLcken1Click();
    void MalGemischtClick();
    void N1x1bis201Click();
    void Bis20LueckeClick();
    void N1x1bis1001Click();
    void GrossesMalClick();
    void einfacheAufgaben1Click();
    void AufgabenmitLcke1Click();
    void gemischteAufgaben1Click();
    void GrZaTeilenClick();
    void GrTeilerClick();
    void Einstellungen1Click();
    void SpezialMixClick();
    void SezialMixLueckeClick();
    void AGleichtClick();
    void AGmittelClick();
    void AGschwerClick();
    void PvorSClick();
    void RechMitKlammerClick();
    void InfoClick();
    void UebenClick();
    void Ende1Click();
    void SetupOKClick();
    void SetupBreakClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CreateMenu();
    void CreatePanel();
    void FormCreate();

    std::string LoginNameText;
    // The settings in force when the number-range panel was opened.
    int32_t RememberedMaxNumber = 100;
    int32_t RememberedNumberStep = 1;
};

extern TTitelBild* TitelBild;
