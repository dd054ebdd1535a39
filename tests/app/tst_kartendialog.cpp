// The bingo-card dialog driven as a teacher does: the number range is offered only where the exercise reads
// it, saving writes the PDF of the chosen exercise, range and count without touching the game's own range,
// printing paints the same sheets, and a cancelled file dialog writes nothing.

#include "tests/support/AppTestSupport.h"
#include "tests/support/RunProgram.h"

#include "app/KartenDialog.h"
#include "app/Startup.h"
#include "tests/support/TestPlatform.h"
#include "tools/MyTools.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTest>

#include <memory>

namespace {

// Operates TKartenDialog by keys and clicks and judges the result by the PDF it leaves, read back
// with the external programs pdftotext and pdfinfo. A test may change Settings first, then calls
// Open, and only then replaces the dialog's AskPdfFileName and AskPrinter, since Open builds a new
// dialog. These two callbacks stand in for the file and print dialogs, so no system dialog blocks
// the run. Files go to a temporary folder made anew for each test, and cleanup insists that no
// window and no message box is left.
QString PdfText(const QString& path) {
    return RunProgram(QStringLiteral("pdftotext"), {path, QStringLiteral("-")}).out;
}

QString PdfInfo(const QString& path) {
    return RunProgram(QStringLiteral("pdfinfo"), {path}).out;
}

int PdfPages(const QString& path) {
    const QString info = PdfInfo(path);
    // Without a match the captured text is empty and toInt gives 0, so a missing PDF or a failed
    // run shows up as a wrong page count.
    return QRegularExpression(QStringLiteral("Pages: +(\\d+)")).match(info).captured(1).toInt();
}

} // namespace

class KartenDialogTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestPlatformScope> Platform;
    std::unique_ptr<TKartenDialog> Dialog;
    // Replaced by the next init, which also deletes the old folder with its files.
    std::unique_ptr<QTemporaryDir> Folder;

    // The title window's exercise the dialog starts from.
    TExercise Settings;

    void Open() {
        // The dialog takes its starting kind from Settings, so changes to the exercise have to
        // come before this call.
        Dialog = std::make_unique<TKartenDialog>(Settings);
        Dialog->show();
        QVERIFY(QTest::qWaitForWindowActive(Dialog.get()));
    }
    void ChooseKind(const QString& name) {
        const int index = Dialog->Aufgabe->findText(name);
        // findText gives -1 for an unknown name. Leaving here matters: the loop below waits for
        // that index and would never end.
        QVERIFY2(index >= 0, qPrintable(name));
        Dialog->Aufgabe->setFocus();
        // Down the list with the keyboard, as a user would.
        while (Dialog->Aufgabe->currentIndex() != index) {
            // One entry per key press, towards the target: from index 5 to 2 it is Up three times.
            QTest::keyClick(Dialog->Aufgabe, Dialog->Aufgabe->currentIndex() < index ? Qt::Key_Down : Qt::Key_Up);
        }
    }
    void TypeCount(int count) {
        Dialog->Anzahl->setFocus();
        // Selects the old number first, so that typing 7 replaces the 30 instead of adding a digit
        // to it.
        QTest::keyClick(Dialog->Anzahl, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(Dialog->Anzahl, QString::number(count));
    }

private slots:
    void initTestCase() { SetUpLookAndLanguage(*qApp); }

    void init() {
        Platform = std::make_unique<TestPlatformScope>();
        Folder = std::make_unique<QTemporaryDir>();
        Settings = TExercise();
    }

    void cleanup() {
        // The dialog goes first, since the next line accepts no remaining top-level window.
        Dialog.reset();
        QVERIFY(QApplication::topLevelWidgets().isEmpty());
        // An unexpected message fails whichever test caused it. A test that expects one has to
        // clear the list itself.
        QVERIFY(Platform->Boxes.empty());
        Platform.reset();
    }

    void opensWithTheKindsOfTheMenuAndThirtyCards() {
        // Any kind other than the first entry would do; it shows that the list opens on the
        // exercise's own kind.
        Settings.TaskKind = 412;
        Open();
        QCOMPARE(Dialog->Aufgabe->count(), 25);
        QCOMPARE(Dialog->Aufgabe->currentText(), QStringLiteral("Große Teiler"));
        QVERIFY(Dialog->Aufgabe->findText(QStringLiteral("kleines 1 x 1")) >= 0);
        QVERIFY(Dialog->Aufgabe->findText(QStringLiteral("Addiere geschickt – mittel")) >= 0);
        QCOMPARE(Dialog->Anzahl->value(), 30);
        QCOMPARE(Dialog->Anzahl->minimum(), 1);
        QCOMPARE(Dialog->Anzahl->maximum(), 200);
    }

    // One pair of rows for each outcome; range and carry are expected to be enabled or disabled
    // together.
    void numberRangeIsOfferedWhereTheExerciseReadsIt_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("offered");
        QTest::newRow("plus") << "einfache Plus-Aufgaben" << true;
        QTest::newRow("mixed") << "gemischte Aufgaben mit Lücke" << true;
        QTest::newRow("times table") << "kleines 1 x 1" << false;
        QTest::newRow("brackets") << "Rechnen mit Klammermn" << false;
    }
    void numberRangeIsOfferedWhereTheExerciseReadsIt() {
        QFETCH(QString, kind);
        QFETCH(bool, offered);
        Open();
        ChooseKind(kind);
        QCOMPARE(Dialog->Zahlenbereich->isEnabled(), offered);
        QCOMPARE(Dialog->ZehnerUeber->isEnabled(), offered);
    }

    void savingWritesThePdfOfTheChosenSet_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("range");
        QTest::addColumn<bool>("carry");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("heading");
        // An empty range leaves the range box alone, which is disabled for the times table. The
        // heading is then just the name of the kind, without range or carry.
        QTest::newRow("small table, 7 cards") << "kleines 1 x 1"
                                              << "" << true << 7 << "kleines 1 x 1";
        QTest::newRow("minus to 20 without carry, 3 cards")
            << "einfache Minus-Aufgaben"
            << "Zahlen bis 20" << false << 3 << "einfache Minus-Aufgaben – Zahlen bis 20, ohne Zehnerübergang";
    }
    void savingWritesThePdfOfTheChosenSet() {
        QFETCH(QString, kind);
        QFETCH(QString, range);
        QFETCH(bool, carry);
        QFETCH(int, count);
        QFETCH(QString, heading);
        Open();
        // Given without an extension and with a blank in the name: the dialog itself has to add
        // ".pdf".
        const QString asked = Folder->filePath(QStringLiteral("Klasse 2b"));
        // Counts the calls, as one click must ask for the name exactly once.
        int questions = 0;
        Dialog->AskPdfFileName = [&](QWidget*) {
            ++questions;
            return asked;
        };
        ChooseKind(kind);
        if (!range.isEmpty()) {
            Dialog->Zahlenbereich->setCurrentText(range);
        }
        // A click toggles, so it is made only when the state differs from the wanted one. It aims
        // 8 pixels from the left, at the box itself, because the middle of a wide check box can
        // lie past its caption, where clicks have no effect.
        if (Dialog->ZehnerUeber->isChecked() != carry) {
            QTest::mouseClick(Dialog->ZehnerUeber, Qt::LeftButton, {}, QPoint(8, Dialog->ZehnerUeber->height() / 2));
        }
        TypeCount(count);
        QTest::mouseClick(Dialog->PdfButton, Qt::LeftButton);

        QCOMPARE(questions, 1);
        const QString pdf = asked + QStringLiteral(".pdf");
        QVERIFY(QFile::exists(pdf));
        // Two cards share a page, rounded up, and two more pages follow: 7 cards give 4 + 2 = 6
        // pages, 3 cards give 2 + 2 = 4.
        QCOMPARE(PdfPages(pdf), (count + 1) / 2 + 2);
        const QString text = PdfText(pdf);
        QVERIFY2(text.contains(heading), qPrintable(text.left(300)));
        QVERIFY(text.contains(QStringLiteral("Karte %1").arg(count)));
        // The last card is there and no further one, so the count is met exactly.
        QVERIFY(!text.contains(QStringLiteral("Karte %1").arg(count + 1)));
        QVERIFY(Dialog->Meldung->text().contains(pdf));
    }

    // Printed on the paper the print dialog chose, here US Letter, smaller than A4.
    void printingPaintsTheSameSheets() {
        Open();
        const QString printed = Folder->filePath(QStringLiteral("gedruckt.pdf"));
        // Does what a confirmed print dialog would do, but sends the output to a PDF file that can
        // be examined; true means confirmed.
        Dialog->AskPrinter = [&](QPrinter& printer, QWidget*) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(printed);
            printer.setPageSize(QPageSize(QPageSize::Letter));
            return true;
        };
        ChooseKind(QStringLiteral("1 x 1 bis 20"));
        TypeCount(2);
        QTest::mouseClick(Dialog->DruckenButton, Qt::LeftButton);
        // Two cards fill one page, plus the same two extra pages as in the saved PDF.
        QCOMPARE(PdfPages(printed), 3);
        QVERIFY(PdfInfo(printed).contains(QStringLiteral("(letter)")));
        const QString text = PdfText(printed);
        QVERIFY(text.contains(QStringLiteral("Karte 2")));
        QVERIFY(text.contains(QStringLiteral("Aufrufliste")));
        QVERIFY(text.contains(QStringLiteral("Gewinnkontrolle")));
    }

    void cancelledDialogsWriteNothing() {
        Open();
        // An empty name and a false answer are how the two callbacks say that the user cancelled.
        Dialog->AskPdfFileName = [](QWidget*) { return QString(); };
        Dialog->AskPrinter = [](QPrinter&, QWidget*) { return false; };
        QTest::mouseClick(Dialog->PdfButton, Qt::LeftButton);
        QTest::mouseClick(Dialog->DruckenButton, Qt::LeftButton);
        QVERIFY(QDir(Folder->path()).isEmpty());
        QVERIFY(Dialog->Meldung->text().isEmpty());
    }

    void aFileThatCannotBeWrittenIsReported() {
        Open();
        // The subfolder "fehlt" is never created, so the file cannot be opened for writing.
        Dialog->AskPdfFileName = [&](QWidget*) { return Folder->filePath(QStringLiteral("fehlt/karten.pdf")); };
        QTest::mouseClick(Dialog->PdfButton, Qt::LeftButton);
        QCOMPARE(Platform->Boxes.size(), std::size_t(1));
        QVERIFY2(Platform->Boxes.front().text.contains(QStringLiteral("fehlt/karten.pdf")),
                 qPrintable(Platform->Boxes.front().text));
        // Takes back the expected box; otherwise the check in cleanup would fail this test.
        Platform->Boxes.clear();
        // The failed attempt created neither the subfolder nor a partial file.
        QVERIFY(QDir(Folder->path()).isEmpty());
    }
};

QTEST_MAIN(KartenDialogTest)
#include "tst_kartendialog.moc"
