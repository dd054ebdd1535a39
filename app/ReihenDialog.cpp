/*
 * Lets the user pick times tables and whether results or gaps are asked. The check boxes
 * themselves hold the selection; a bit mask with one bit per table is built from them on each read
 * and spread over them on each write, so no second copy can drift. A toggled box or a change
 * between results and gaps leads to Update, which rewrites the note and enables or disables the OK
 * button. The presets take the same path, because they only set the boxes.
 */
#include "app/ReihenDialog.h"

#include "app/FormLook.h"
#include "tasks/TimesTables.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The core tables serve twice: as the first preset and as the starting choice when the dialog is
// given no table.
constexpr uint16_t CoreTables = TableBit(1) | TableBit(2) | TableBit(5) | TableBit(10);
constexpr uint16_t TwoFourEight = TableBit(2) | TableBit(4) | TableBit(8);
constexpr uint16_t ThreeSixNine = TableBit(3) | TableBit(6) | TableBit(9);

// A board has 25 cells.
constexpr int32_t BoardCells = 25;

} // namespace

TReihenAuswahl::TReihenAuswahl(const QString& title, uint16_t tables, QWidget* parent) : QGroupBox(title, parent) {
    setObjectName(QStringLiteral("Reihen"));
    auto* grid = new QGridLayout(this);
    for (int table = SmallestTable; table <= LargestTable; ++table) {
        auto* box = new QCheckBox(QStringLiteral("%1er").arg(table), this);
        box->setObjectName(QStringLiteral("Reihe%1").arg(table));
        box->setAccessibleName(QStringLiteral("%1er-Reihe").arg(table));
        // Two rows of five: table 7 lands in row 6 / 5 = 1, column 6 % 5 = 1. The array is
        // zero-based too, so table 7 is Reihe[6].
        grid->addWidget(box, (table - 1) / 5, (table - 1) % 5);
        Reihe[static_cast<std::size_t>(table - 1)] = box;
        connect(box, &QCheckBox::toggled, this, &TReihenAuswahl::TablesChanged);
    }
    SetTables(tables);
}

uint16_t TReihenAuswahl::Tables() const {
    uint16_t tables = 0;
    for (int table = SmallestTable; table <= LargestTable; ++table) {
        if (Reihe[static_cast<std::size_t>(table - 1)]->isChecked()) {
            tables |= TableBit(table);
        }
    }
    return tables;
}

// Boxes change one at a time, and only a box whose state changes emits TablesChanged. Going from
// 1, 2, 5, 10 to 2, 4, 8 emits it five times, with mixed selections in between, so a listener must
// cope with any mask, even an empty one.
void TReihenAuswahl::SetTables(uint16_t tables) {
    for (int table = SmallestTable; table <= LargestTable; ++table) {
        Reihe[static_cast<std::size_t>(table - 1)]->setChecked(HasTable(tables, table));
    }
}

TReihenDialog::TReihenDialog(uint16_t tables, int32_t kind, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ReihenDialog"));
    SetDialogLook(*this, QStringLiteral("Reihen wählen"));

    // A mask without any bit of AllTables counts as no choice.
    Auswahl = new TReihenAuswahl(QStringLiteral("&Reihen"), (tables & AllTables) != 0 ? tables : CoreTables, this);

    // The mask is captured by value, since the click comes long after this helper has returned.
    const auto preset = [this](const QString& text, const char* name, uint16_t set) {
        auto* button = new QPushButton(text, this);
        button->setObjectName(QLatin1String(name));
        // Push buttons in a dialog are auto-default otherwise, and Enter on a focused preset would
        // press it instead of the OK button.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, set] { Auswahl->SetTables(set); });
        return button;
    };
    Kernaufgaben = preset(QStringLiteral("&Kernaufgaben: 1, 2, 5, 10"), "Kernaufgaben", CoreTables);
    ZweiVierAcht = preset(QStringLiteral("&2, 4, 8"), "ZweiVierAcht", TwoFourEight);
    DreiSechsNeun = preset(QStringLiteral("&3, 6, 9"), "DreiSechsNeun", ThreeSixNine);
    Alle = preset(QStringLiteral("a&lle"), "Alle", AllTables);
    auto* presets = new QHBoxLayout;
    for (QPushButton* button : {Kernaufgaben, ZweiVierAcht, DreiSechsNeun, Alle}) {
        presets->addWidget(button);
    }

    auto* choice = new QGroupBox(QStringLiteral("Gefragt wird nach"), this);
    choice->setObjectName(QStringLiteral("Frage"));
    // Both radio buttons share the parent `choice`, which makes them exclude each other.
    Ergebnisse = new QRadioButton(QStringLiteral("dem &Ergebnis (7 x 8 = ?)"), choice);
    Ergebnisse->setObjectName(QStringLiteral("Ergebnisse"));
    Luecken = new QRadioButton(QStringLiteral("der &Lücke (7 x ? = 56)"), choice);
    Luecken->setObjectName(QStringLiteral("Luecken"));
    (kind == 302 ? Luecken : Ergebnisse)->setChecked(true);
    auto* choiceLayout = new QVBoxLayout(choice);
    choiceLayout->addWidget(Ergebnisse);
    choiceLayout->addWidget(Luecken);

    Hinweis = new QLabel(this);
    Hinweis->setObjectName(QStringLiteral("Hinweis"));
    Hinweis->setWordWrap(true);

    Knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    Knoepfe->setObjectName(QStringLiteral("Knoepfe"));
    Knoepfe->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&Spielen"));
    Knoepfe->button(QDialogButtonBox::Ok)->setDefault(true);
    Knoepfe->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    connect(Knoepfe, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(Knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Auswahl);
    layout->addLayout(presets);
    layout->addWidget(choice);
    layout->addWidget(Hinweis);
    layout->addWidget(Knoepfe);
    // The dialog follows its size hint, so it grows and shrinks as the note appears and
    // disappears.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(Auswahl, &TReihenAuswahl::TablesChanged, this, &TReihenDialog::Update);
    // One button is enough to watch: with two exclusive buttons, any change toggles this one as
    // well.
    connect(Luecken, &QRadioButton::toggled, this, &TReihenDialog::Update);
    Auswahl->Reihe[0]->setFocus();
    // The starting values were set before the signals were connected, so the first note and button
    // state need a direct call.
    Update();
}

uint16_t TReihenDialog::Tables() const {
    return Auswahl->Tables();
}

// A kind other than 302 passed to the constructor comes back as 301.
int32_t TReihenDialog::Kind() const {
    return Luecken->isChecked() ? 302 : 301;
}

// The cases are ordered: an empty selection comes first because it blocks the start, then gaps,
// where the number of distinct results doesn't matter. With results, 24 distinct ones bring the
// note and 25 don't.
void TReihenDialog::Update() {
    const uint16_t tables = Tables();
    Knoepfe->button(QDialogButtonBox::Ok)->setEnabled(tables != 0);
    QString note;
    if (tables == 0) {
        note = QStringLiteral("Bitte mindestens eine Reihe wählen.");
    } else if (Kind() == 302) {
        note = QStringLiteral("Bei Lücken sind die Antworten die Zahlen 1 bis 10: sie stehen mehrmals auf einem "
                              "Spielfeld.");
    } else if (const int32_t results = DistinctTableResults(tables); results < BoardCells) {
        note = QStringLiteral("Diese Reihen geben nur %1 verschiedene Ergebnisse, weniger als die 25 Felder eines "
                              "Spielfelds: manche Ergebnisse stehen mehrmals darauf.")
                   .arg(results);
    }
    Hinweis->setText(note);
    // A hidden label takes no room in the layout.
    Hinweis->setVisible(!note.isEmpty());
    // A screen reader reads the note with the group it belongs to.
    Auswahl->setAccessibleDescription(note);
}
