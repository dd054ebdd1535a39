#pragma once
// Choosing the times tables a game asks: the tables 1 to 10 as check boxes, presets for the usual order of
// learning them, results or gaps, and a note when the tables give too few results for a board.

#include <QDialog>
#include <QGroupBox>

#include <array>
#include <cstdint>

class QCheckBox;
class QDialogButtonBox;
class QLabel;
class QPushButton;
class QRadioButton;

// The ten check boxes in a group; the card dialog shows them too.
class TReihenAuswahl : public QGroupBox {
    Q_OBJECT
public:
    TReihenAuswahl(const QString& title, uint16_t tables, QWidget* parent = nullptr);
    uint16_t Tables() const;
    void SetTables(uint16_t tables);

    std::array<QCheckBox*, 10> Reihe{};

signals:
    void TablesChanged();
};

class TReihenDialog : public QDialog {
    Q_OBJECT
public:
    // Starts with the given tables (none: the core tables) and kind (302 gaps, otherwise results).
    TReihenDialog(uint16_t tables, int32_t kind, QWidget* parent = nullptr);

    uint16_t Tables() const;
    // 301 for results, 302 for gaps.
    int32_t Kind() const;

    TReihenAuswahl* Auswahl = nullptr;
    QPushButton* Kernaufgaben = nullptr;
    QPushButton* ZweiVierAcht = nullptr;
    QPushButton* DreiSechsNeun = nullptr;
    QPushButton* Alle = nullptr;
    QRadioButton* Ergebnisse = nullptr;
    QRadioButton* Luecken = nullptr;
    QLabel* Hinweis = nullptr;
    QDialogButtonBox* Knoepfe = nullptr;

private:
    void Update();
};
