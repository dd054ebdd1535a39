#pragma once
// The dialog for printed bingo cards: the teacher picks the exercise, its number range and the number of cards,
// and saves the set as a PDF or prints it.

#include "print/BingoSheets.h"

#include <QDialog>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPrinter;
class QPushButton;
class QSpinBox;
class TReihenAuswahl;

class TKartenDialog : public QDialog {
    Q_OBJECT
public:
    // The choices start at the exercise of the title window, which the dialog leaves as it is.
    explicit TKartenDialog(const TExercise& current, QWidget* parent = nullptr);

    // Asks where the PDF goes; "" when the user cancels. Tests answer it instead of the file dialog.
    std::function<QString(QWidget* parent)> AskPdfFileName;
    // Lets the user set up the printer; false when cancelled. Tests answer it instead of the print dialog.
    std::function<bool(QPrinter& printer, QWidget* parent)> AskPrinter;

    QComboBox* Aufgabe = nullptr;
    QComboBox* Zahlenbereich = nullptr;
    QCheckBox* ZehnerUeber = nullptr;
    // Checked: the cards of the kleines 1 x 1 (results or gaps) use only the tables ticked in it.
    TReihenAuswahl* Reihen = nullptr;
    QSpinBox* Anzahl = nullptr;
    QPushButton* PdfButton = nullptr;
    QPushButton* DruckenButton = nullptr;
    QPushButton* Schliessen = nullptr;
    QLabel* Meldung = nullptr;

public slots:
    void PdfButtonClick();
    void DruckenButtonClick();

private:
    void AufgabeChange();
    int32_t ChosenKind() const;
    // Draws a set with the dialog's choices from a random source of its own.
    std::optional<TBingoCardSet> MakeSet(TBingoSheetTitle& title);

    TExercise Current;
};
