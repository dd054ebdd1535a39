/*
 * Turns the user's choice of exercise, number range, tables and card count into a set of bingo
 * cards and saves it as a PDF or prints it. The constructor copies the given exercise and presets
 * the controls from it; AufgabeChange then enables only those that the chosen kind uses. Both
 * output buttons follow the same path: ask for the target first, let MakeSet draw the cards from
 * an adjusted copy of the exercise, then hand the set and its title to the output function.
 * MakeSet reports its own errors, so an empty result simply ends the click.
 */
#include "app/KartenDialog.h"

#include "app/FormLook.h"
#include "app/ReihenDialog.h"
#include "platform/Platform.h"
#include "tasks/BingoCards.h"
#include "tasks/ExerciseOptions.h"
#include "tasks/TaskKinds.h"
#include "tasks/TimesTables.h"
#include "tools/MyTools.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

constexpr int DefaultCards = 30;

// The ranges of the title window's number-range panel.
struct TRange {
    const char* Text;
    TNumberRange Range;
};
// The position in this array is also the index in the Zahlenbereich box: the constructor adds the
// entries in this order and MakeSet looks the range up by the current index. Keep the two in step.
constexpr TRange Ranges[] = {
    {"Zahlen bis 10", TNumberRange::UpTo10},   {"Zahlen bis 20", TNumberRange::UpTo20},
    {"Zahlen bis 100", TNumberRange::UpTo100}, {"Zahlen bis 1000", TNumberRange::UpTo1000},
    {"ganze Zehner", TNumberRange::WholeTens},
};

// Strips the shortcut marker and outer blanks, so "&Plus " becomes "Plus". The length is passed
// along because a string_view need not end in a null character.
QString Plain(std::string_view menuText) {
    return QString::fromUtf8(menuText.data(), static_cast<qsizetype>(menuText.size())).remove('&').trimmed();
}

// The kind as its menu names it; the items of the "Addiere geschickt" submenu say only the level.
QString KindName(const TTaskKind& kind) {
    const QString item = Plain(kind.MenuText);
    return kind.Menu == TKindMenu::AddiereGeschickt ? QStringLiteral("Addiere geschickt – ") + item : item;
}

QString DefaultPdfFileName(QWidget* parent) {
    return QFileDialog::getSaveFileName(parent, QStringLiteral("Bingokarten als PDF speichern"),
                                        QDir::home().filePath(QStringLiteral("Bingokarten.pdf")),
                                        QStringLiteral("PDF-Dateien (*.pdf)"));
}

bool DefaultPrinter(QPrinter& printer, QWidget* parent) {
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Bingokarten drucken"));
    return dialog.exec() == QDialog::Accepted;
}

} // namespace

TKartenDialog::TKartenDialog(const TExercise& current, QWidget* parent)
    : QDialog(parent), AskPdfFileName(DefaultPdfFileName), AskPrinter(DefaultPrinter), Current(current) {
    setObjectName(QStringLiteral("KartenDialog"));
    SetDialogLook(*this, QStringLiteral("Bingokarten drucken"));

    Aufgabe = new QComboBox(this);
    Aufgabe->setObjectName(QStringLiteral("Aufgabe"));
    for (const TTaskKind& kind : TaskKinds()) {
        // The code travels with the item as its data, so a kind is found and read back by code,
        // whatever its position in the list.
        Aufgabe->addItem(KindName(kind), kind.Code);
    }
    // The exercise of the last game, else the first.
    Aufgabe->setCurrentIndex(std::max(0, Aufgabe->findData(Current.TaskKind)));

    Zahlenbereich = new QComboBox(this);
    Zahlenbereich->setObjectName(QStringLiteral("Zahlenbereich"));
    for (const TRange& range : Ranges) {
        Zahlenbereich->addItem(QString::fromUtf8(range.Text));
        const TRangeSetting setting = RangeSetting(range.Range);
        // A range is recognised by its largest number and its step together. If none matches, the
        // box stays on its first entry, "Zahlen bis 10".
        if (setting.MaxNumber == Current.MaxNumber && setting.NumberStep == Current.NumberStep) {
            Zahlenbereich->setCurrentIndex(Zahlenbereich->count() - 1);
        }
    }
    ZehnerUeber = new QCheckBox(QStringLiteral("Aufgaben &mit Zehnerübergang"), this);
    ZehnerUeber->setObjectName(QStringLiteral("ZehnerUeber"));
    ZehnerUeber->setChecked(Current.CarryAllowed);

    Reihen = new TReihenAuswahl(QStringLiteral("Nur diese &Reihen"), Current.Tables, this);
    Reihen->setCheckable(true);
    Reihen->setChecked(PlaysChosenTables(Current));

    Anzahl = new QSpinBox(this);
    Anzahl->setObjectName(QStringLiteral("Anzahl"));
    Anzahl->setRange(MinBingoCards, MaxBingoCards);
    Anzahl->setValue(DefaultCards);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Aufgaben:"), Aufgabe);
    form->addRow(QStringLiteral("&Zahlenbereich:"), Zahlenbereich);
    form->addRow(QString(), ZehnerUeber);
    form->addRow(Reihen);
    form->addRow(QStringLiteral("A&nzahl der Karten:"), Anzahl);

    Meldung = new QLabel(this);
    Meldung->setObjectName(QStringLiteral("Meldung"));
    Meldung->setWordWrap(true);

    PdfButton = new QPushButton(QStringLiteral("Als &PDF speichern…"), this);
    PdfButton->setObjectName(QStringLiteral("PdfButton"));
    PdfButton->setDefault(true);
    DruckenButton = new QPushButton(QStringLiteral("&Drucken…"), this);
    DruckenButton->setObjectName(QStringLiteral("DruckenButton"));
    Schliessen = new QPushButton(QStringLiteral("&Schließen"), this);
    Schliessen->setObjectName(QStringLiteral("Schliessen"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(PdfButton);
    buttons->addWidget(DruckenButton);
    buttons->addStretch();
    buttons->addWidget(Schliessen);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(Meldung);
    layout->addLayout(buttons);
    // The dialog takes its size from the layout and cannot be resized by hand; it adapts by itself
    // when the text in Meldung needs more room.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Connected only after the box is filled and all controls exist, since AufgabeChange touches
    // controls created later than the box. The direct call at the end sets the first state.
    connect(Aufgabe, &QComboBox::currentIndexChanged, this, &TKartenDialog::AufgabeChange);
    connect(PdfButton, &QPushButton::clicked, this, &TKartenDialog::PdfButtonClick);
    connect(DruckenButton, &QPushButton::clicked, this, &TKartenDialog::DruckenButtonClick);
    connect(Schliessen, &QPushButton::clicked, this, &QDialog::reject);
    AufgabeChange();
}

int32_t TKartenDialog::ChosenKind() const {
    return Aufgabe->currentData().toInt();
}

// Number range and carrying matter only to the exercises that read them.
void TKartenDialog::AufgabeChange() {
    const TTaskKind* kind = FindTaskKind(ChosenKind());
    const bool usesRange = kind && kind->UsesNumberRange;
    // Disabling keeps a control's value, so the earlier choice is back when the user returns to a
    // kind that uses it.
    Zahlenbereich->setEnabled(usesRange);
    ZehnerUeber->setEnabled(usesRange);
    Reihen->setEnabled(kind && KindTakesTables(kind->Code));
    // The last success message spoke of another exercise and would mislead next to the new choice.
    Meldung->clear();
}

// Works on a copy, so Current keeps its values for the next click. The title is filled in only
// when the cards could be drawn; with an empty result the user has been told why, except when the
// kind is unknown.
std::optional<TBingoCardSet> TKartenDialog::MakeSet(TBingoSheetTitle& title) {
    const TTaskKind* kind = FindTaskKind(ChosenKind());
    if (!kind) {
        return std::nullopt;
    }
    TExercise exercise = Current;
    exercise.TaskKind = kind->Code;
    // The index is -1 when nothing is selected; the lower bound of 0 keeps the array access in
    // range.
    ApplyNumberRange(exercise, Ranges[std::max(0, Zahlenbereich->currentIndex())].Range);
    exercise.CarryAllowed = ZehnerUeber->isChecked();
    exercise.Tables = 0;
    // The box can still be checked from an earlier kind while it is disabled, so both conditions
    // are needed.
    if (Reihen->isEnabled() && Reihen->isChecked()) {
        exercise.Tables = Reihen->Tables();
        // Checked with no table ticked gives 0, the same value as an unchecked box. Without this
        // test the cards would be drawn as if no restriction had been asked for.
        if (exercise.Tables == 0) {
            ThePlatform().ShowMessage(QStringLiteral("Bitte mindestens eine Reihe wählen."));
            return std::nullopt;
        }
    }
    TRandom random;
    random.SeedFromClock();
    try {
        // Every call draws anew and the set is not kept, so saving and then printing are two
        // separate draws.
        TBingoCardSet set = MakeBingoCards(exercise, random, Anzahl->value());
        title = BingoSheetTitle(exercise);
        return set;
    } catch (const TBingoCardsError& error) {
        ThePlatform().ShowMessage(QString::fromUtf8(error.what()));
        return std::nullopt;
    }
}

void TKartenDialog::PdfButtonClick() {
    QString path = AskPdfFileName(this);
    if (path.isEmpty()) {
        return;
    }
    // Only a name without any suffix is completed: "Karten" becomes "Karten.pdf", while
    // "Karten.alt" stays as typed.
    if (QFileInfo(path).suffix().isEmpty()) {
        path += QStringLiteral(".pdf");
    }
    TBingoSheetTitle title;
    const auto set = MakeSet(title);
    if (!set) {
        return;
    }
    const QString error = WriteBingoPdf(path, *set, title);
    if (!error.isEmpty()) {
        ThePlatform().ShowMessage(error);
        return;
    }
    Meldung->setText(QStringLiteral("Gespeichert: %1 Karten in „%2“.").arg(set->Cards.size()).arg(path));
}

void TKartenDialog::DruckenButtonClick() {
    QPrinter printer(QPrinter::HighResolution);
    // These are start values for the print dialog. They must be set before AskPrinter, or they
    // would override what the user picks there.
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setDocName(QStringLiteral("Tafolo-Bingo"));
    if (!AskPrinter(printer, this)) {
        return;
    }
    TBingoSheetTitle title;
    const auto set = MakeSet(title);
    if (!set) {
        return;
    }
    PaintBingoSheets(printer, *set, title);
    Meldung->setText(QStringLiteral("Gedruckt: %1 Karten.").arg(set->Cards.size()));
}
