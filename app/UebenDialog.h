#pragma once
// Before practice starts: who practises (either human player, also when the computer is player 1) and which
// kind, from the kinds with open or due facts and their counts; when a player has none, the kinds with unsure
// facts are offered instead, and the dialog says so. Every choice has a name a screen reader reads.

#include "record/Practice.h"

#include <QDialog>
#include <QString>

#include <cstdint>
#include <vector>

class QDialogButtonBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

// A human player of the game and what their record offers to practise.
struct TUebenPlayer {
    QString Name;
    int Player = 1; // 1 or 2
    std::vector<TPracticeKind> Kinds;
};

class TUebenDialog : public QDialog {
    Q_OBJECT
public:
    // One or two players; the first is chosen.
    TUebenDialog(std::vector<TUebenPlayer> players, QWidget* parent = nullptr);

    // The chosen player's number (1 or 2), the chosen kind (0: none) and whether only unsure facts are offered.
    int Player() const;
    int32_t Kind() const;
    bool UnsureOnly() const { return OnlyUnsure; }

    std::vector<QRadioButton*> Spieler;
    QListWidget* Arten = nullptr;
    QLabel* Hinweis = nullptr;
    QDialogButtonBox* Knoepfe = nullptr;
    QPushButton* UebenButton = nullptr;

private:
    void ShowKinds();

    std::vector<TUebenPlayer> Players;
    std::vector<int32_t> ShownKinds;
    bool OnlyUnsure = false;
};

// "3 offen, 2 fällig", or "4 unsicher" for the unsure ones.
QString PracticeCountText(const TPracticeKind& kind, bool unsure);
