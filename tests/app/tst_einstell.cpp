// The player settings dialog driven by mouse and keyboard: what it shows for each kind of game, what
// "&Ok" stores and refuses, that "&Abbruch" and the close box store nothing, and the name reminder.

#include "tests/support/AppTestSupport.h"

#include "app/Einstellungen.h"
#include "app/RadioGroup.h"
#include "app/Startup.h"
#include "tests/support/TestPlatform.h"
#include "tools/MyTools.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

#include <memory>

// Drives the player settings dialog with mouse and key events and checks what reaches the
// TExercise it edits. A test calls Create, usually Open, and then works through Choose, Type and
// ClickOk; message boxes are read back from Platform->Boxes. Hiding the dialog does not destroy
// it, so a test can open it again and find the controls as the last showing left them. The tests
// therefore compare two states throughout: the controls, which keep unconfirmed input, and
// Settings, which Ok writes.
class EinstellTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestPlatformScope> Platform;
    // Owned by the test and deleted in cleanup. It stays null until Create, so cleanup also works
    // after a test that stopped before creating it.
    TEinstell* Dialog = nullptr;
    // The title window's exercise, which the dialog edits.
    TExercise Settings;

    // Created as at start-up, after the title window has set the player names.
    void Create(const std::string& player1 = "Anna") {
        // The names must be in Settings before the dialog is constructed, because the constructor
        // fills the edits from them and replaces player 2 with "PC".
        Settings.PlayerName1 = player1;
        Settings.PlayerName2 = "Mensch";
        Dialog = new TEinstell(Settings);
    }
    void Open() {
        Dialog->show();
        // The focus checks need the dialog to be the active window, so Open waits for that and not
        // merely for it to be visible.
        QVERIFY(QTest::qWaitForWindowActive(Dialog));
        QCoreApplication::processEvents();
    }
    // The number is the item's index in SpielArt: 0 is human against computer, 1 human against
    // human, 2 computer against human.
    void Choose(int kind) { QTest::mouseClick(Dialog->SpielArt->Item(kind), Qt::LeftButton); }
    // Replaces the whole content: with everything selected, the first key overwrites the old text.
    // An empty text sends no character at all, so Delete has to clear the selection instead.
    void Type(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        edit->selectAll();
        if (text.isEmpty()) {
            QTest::keyClick(edit, Qt::Key_Delete);
        }
        // Key by key as typed, umlauts included (keyClicks takes ASCII only).
        for (QChar ch : text) {
            // The edit inserts the text carried by the event, so the key code may stay unknown;
            // this is what lets a character such as "ä" through.
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        }
    }
    void ClickOk() { QTest::mouseClick(Dialog->OkButton, Qt::LeftButton); }
    // Lists the texts in the order the boxes appeared. Comparing the whole list therefore also
    // checks how many there were.
    QStringList BoxTexts() const {
        QStringList texts;
        for (const TestPlatform::Box& box : Platform->Boxes) {
            texts << box.text;
        }
        return texts;
    }

private slots:
    // The program's own look: the group boxes' frames are drawn by it.
    void initTestCase() { SetUpLookAndLanguage(*qApp); }

    void init() {
        Platform = std::make_unique<TestPlatformScope>();
        // The same test object runs all the tests, so without this reset the names, times and
        // speeds stored by one test would be the starting values of the next.
        Settings = TExercise();
    }

    void cleanup() {
        // The dialog goes before the platform scope it was created under.
        delete Dialog;
        Dialog = nullptr;
        // A window left open could take the activation or focus from the next test, so a leftover
        // fails here, in the test that caused it.
        QVERIFY(QApplication::topLevelWidgets().isEmpty());
        Platform.reset();
    }

    void creationLoadsPlayerOneAndMakesPlayerTwoTheComputer() {
        Create("Lena");
        QCOMPARE(Dialog->Edit1->text(), QStringLiteral("Lena"));
        QVERIFY(Dialog->Edit1->isEnabled());
        QCOMPARE(Dialog->Edit2->text(), QStringLiteral("PC"));
        QVERIFY(!Dialog->Edit2->isEnabled());
        QCOMPARE(Settings.PlayerName1, std::string("Lena"));
        // Create passed "Mensch" for player 2, so construction alone, without Ok, already writes
        // "PC" into the exercise.
        QCOMPARE(Settings.PlayerName2, std::string("PC"));
        QCOMPARE(Dialog->SpielArt->ItemIndex(), 0);
        QCOMPARE(Dialog->Edit3->text(), QStringLiteral("30"));
        QCOMPARE(Dialog->TrackBar1->value(), 2);
    }

    void computerNameIsGreyedAndATypableNameWhite() {
        Create();
        Open();
        const QImage shot = Dialog->grab().toImage();
        const auto middle = [&](QLineEdit* edit) {
            // Samples the background near the right end of the edit, 6 pixels in, where the short
            // names do not reach. The point is mapped to the dialog because the picture is of the
            // whole dialog.
            const QPoint inside = edit->mapTo(Dialog, QPoint(edit->width() - 6, edit->height() / 2));
            return shot.pixelColor(inside);
        };
        QCOMPARE(middle(Dialog->Edit1), QColor(Qt::white));
        const QColor greyed = middle(Dialog->Edit2);
        // The grey has to differ from white but stay light: a lightness of 150 or less fails as
        // well.
        QVERIFY2(greyed != QColor(Qt::white) && greyed.lightness() > 150, qPrintable(greyed.name()));
    }

    // The frame line runs through the middle of the caption, so the thinking-time edit and the track bar,
    // placed near the top of their boxes, stand clear below it rather than on it.
    void topControlsOfAGroupBoxStandClearOfItsFrame() {
        Create();
        Open();
        for (QWidget* control : {static_cast<QWidget*>(Dialog->Edit3), static_cast<QWidget*>(Dialog->TrackBar1)}) {
            // The parent box is both what is grabbed and what the control's y is relative to, so
            // the picture's rows and the control's position can be compared directly.
            auto* box = qobject_cast<QGroupBox*>(control->parentWidget());
            QVERIFY(box);
            const QImage shot = box->grab().toImage();
            // The colour of the plain face near the bottom of the box, the reference against which
            // the frame line stands out.
            const QColor face = shot.pixelColor(box->width() / 2, box->height() - 8);
            // The frame's top line, found down the right-hand end of the box, past the caption.
            const int x = box->width() - 4;
            int frameTop = -1;
            for (int y = 0; y < control->geometry().bottom() && frameTop < 0; ++y) {
                // The first row whose lightness differs from the face by more than 15 counts as
                // the frame; finding it ends the loop. If none is found down to the control's
                // lower edge, frameTop stays -1 and the next check fails.
                if (qAbs(shot.pixelColor(x, y).lightness() - face.lightness()) > 15) {
                    frameTop = y;
                }
            }
            QVERIFY2(frameTop >= 0, qPrintable(box->objectName()));
            // With the frame at row 7, for example, the control may start at row 15 at the
            // earliest.
            QVERIFY2(control->y() - frameTop >= 8, qPrintable(QStringLiteral("%1: frame at %2, control at %3")
                                                                  .arg(box->objectName())
                                                                  .arg(frameTop)
                                                                  .arg(control->y())));
        }
    }

    // Rows that are refused carry 0 seconds as a filler; the test does not look at it and expects
    // the old value instead.
    void thinkingTimeIsReadInTheIntegerSyntax_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("seconds");
        QTest::newRow("15") << "15" << true << 15;
        QTest::newRow("blank before") << " 15" << true << 15;
        QTest::newRow("blank after") << "15 " << false << 0;
        QTest::newRow("decimal comma") << "15,5" << false << 0;
        // Hexadecimal 1E is 1 x 16 + 14 = 30.
        QTest::newRow("dollar hex") << "$1E" << true << 30;
        QTest::newRow("0x hex") << "0x1e" << true << 30;
        QTest::newRow("plus sign") << "+7" << true << 7;
        QTest::newRow("negative means no limit") << "-5" << true << -5;
        QTest::newRow("zero") << "0" << true << 0;
        // The largest 32-bit signed value; the next row is one more and must be refused, not
        // wrapped round to a negative time.
        QTest::newRow("largest") << "2147483647" << true << 2147483647;
        QTest::newRow("beyond 32 bits") << "2147483648" << false << 0;
        QTest::newRow("letters") << "abc" << false << 0;
        QTest::newRow("empty") << "" << false << 0;
    }
    void thinkingTimeIsReadInTheIntegerSyntax() {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QFETCH(int, seconds);
        Create();
        Open();
        // A marker that no row uses. The default of 30 would not do: the two hexadecimal rows also
        // give 30, so they would pass even if Ok stored nothing.
        Settings.ThinkTime = 77;
        Type(Dialog->Edit3, text);
        ClickOk();
        if (accepted) {
            QVERIFY(!Dialog->isVisible());
            QCOMPARE(Settings.ThinkTime, seconds);
            QVERIFY(Platform->Boxes.empty());
        } else {
            // A refusal leaves the dialog open, shows exactly one message and puts the focus back
            // into the edit to be corrected.
            QVERIFY(Dialog->isVisible());
            QCOMPARE(Settings.ThinkTime, 77);
            QCOMPARE(BoxTexts(), QStringList{QStringLiteral("Unerlaubtes Zeichen im Eingabefeld!")});
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Dialog->Edit3));
        }
    }

    // The new name is valid on its own, but Ok stores nothing at all when the time is refused.
    // Checking after the cancel covers both the failed Ok and the cancel.
    void refusedThinkingTimeThenCancelStoresNothing() {
        Create();
        Open();
        Type(Dialog->Edit1, QStringLiteral("Otto"));
        Type(Dialog->Edit3, QStringLiteral("zehn"));
        ClickOk();
        QVERIFY(Dialog->isVisible());
        QTest::mouseClick(Dialog->EscButton, Qt::LeftButton);
        QVERIFY(!Dialog->isVisible());
        QCOMPARE(Settings.ThinkTime, 30);
        QCOMPARE(Settings.PlayerName1, std::string("Anna"));
    }

    void twoComputerPlayersAreRefusedSilently() {
        Create();
        Open();
        Choose(1);
        // Edit2 still holds the computer's name from creation, so typing "PC" into Edit1 is enough
        // to make two computers.
        QCOMPARE(Dialog->Edit2->text(), QStringLiteral("PC"));
        Type(Dialog->Edit1, QStringLiteral("PC"));
        // The focus is moved away from Edit1 first, so that finding it there at the end shows that
        // the refusal put it there.
        Dialog->Edit3->setFocus();
        ClickOk();
        QVERIFY(Dialog->isVisible());
        QVERIFY(Platform->Boxes.empty());
        QCOMPARE(Settings.PlayerName1, std::string("Anna"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Dialog->Edit1));
    }

    void namesAreStoredAsTyped_data() {
        QTest::addColumn<QString>("name1");
        QTest::addColumn<QString>("name2");
        QTest::addColumn<QString>("stored1");
        QTest::addColumn<QString>("stored2");
        // The computer is recognised by exactly "PC". Two players called "pc" are two humans, so
        // the refusal of two computers does not apply.
        QTest::newRow("lower-case pc is a human") << "pc"
                                                  << "pc"
                                                  << "pc"
                                                  << "pc";
        QTest::newRow("blanks and case kept") << " anna "
                                              << "Mensch"
                                              << " anna "
                                              << "Mensch";
        QTest::newRow("empty name") << ""
                                    << "Ben"
                                    << ""
                                    << "Ben";
        QTest::newRow("100 characters cut to 80")
            << QString(100, QLatin1Char('a')) << "Ben" << QString(80, QLatin1Char('a')) << "Ben";
        // An "ä" takes two bytes in UTF-8, so the 80 characters kept are 160 bytes in the stored
        // string. A limit counted in bytes would keep just 40 of them.
        QTest::newRow("umlauts count as one character")
            << QString(100, QChar(0xE4)) << "Ben" << QString(80, QChar(0xE4)) << "Ben";
    }
    void namesAreStoredAsTyped() {
        QFETCH(QString, name1);
        QFETCH(QString, name2);
        QFETCH(QString, stored1);
        QFETCH(QString, stored2);
        Create();
        Open();
        // Human against human is the kind in which both edits can be typed into.
        Choose(1);
        Type(Dialog->Edit1, name1);
        Type(Dialog->Edit2, name2);
        ClickOk();
        QVERIFY(!Dialog->isVisible());
        QCOMPARE(QString::fromStdString(Settings.PlayerName1), stored1);
        QCOMPARE(QString::fromStdString(Settings.PlayerName2), stored2);
    }

    // Choosing two humans unlocks the second edit but does not clear the computer's name from it.
    // Confirming without typing therefore leaves "PC" stored, which is accepted because player 1
    // is not the computer.
    void humanAgainstHumanKeepsAStoredComputer() {
        Create();
        Open();
        Choose(1);
        QVERIFY(Dialog->Edit1->isEnabled());
        QVERIFY(Dialog->Edit2->isEnabled());
        QCOMPARE(Dialog->Edit2->text(), QStringLiteral("PC"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Dialog->Edit1));
        ClickOk();
        QCOMPARE(Settings.PlayerName2, std::string("PC"));
    }

    void computerAgainstHumanSwapsTheComputerToPlayerOne() {
        Create();
        Open();
        Choose(2);
        QCOMPARE(Dialog->Edit1->text(), QStringLiteral("PC"));
        QVERIFY(!Dialog->Edit1->isEnabled());
        // The human's side offers "Mensch"; the stored "Anna" does not move over from player 1.
        QCOMPARE(Dialog->Edit2->text(), QStringLiteral("Mensch"));
        QVERIFY(Dialog->Edit2->isEnabled());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Dialog->Edit2));
        Type(Dialog->Edit2, QStringLiteral("Ben"));
        ClickOk();
        QCOMPARE(Settings.PlayerName1, std::string("PC"));
        QCOMPARE(Settings.PlayerName2, std::string("Ben"));

        // Back to human against computer: player 1 was the computer, so the edit offers "Mensch".
        Open();
        // Player 1 is now stored as "PC" and "Ben" belongs to player 2, so neither is offered as
        // the human's name here.
        Choose(0);
        QCOMPARE(Dialog->Edit1->text(), QStringLiteral("Mensch"));
        QCOMPARE(Dialog->Edit2->text(), QStringLiteral("PC"));
        QVERIFY(!Dialog->Edit2->isEnabled());
    }

    void changingTheKindOfGameDropsUnconfirmedTyping() {
        Create();
        Open();
        Type(Dialog->Edit1, QStringLiteral("Otto"));
        // Clicking the kind already chosen changes nothing, so the typing stays.
        Choose(0);
        QCOMPARE(Dialog->Edit1->text(), QStringLiteral("Otto"));
        Choose(1);
        // Changing the kind refills the edit from the stored name, which is still "Anna" because
        // "Otto" was never confirmed.
        QCOMPARE(Dialog->Edit1->text(), QStringLiteral("Anna"));
        // The arrow keys change the kind as well.
        Dialog->SpielArt->Item(1)->setFocus();
        // The key goes to the item that has the focus, hence the setFocus before it; moving down
        // from item 1 also selects item 2.
        QTest::keyClick(Dialog->SpielArt->Item(1), Qt::Key_Down);
        QCOMPARE(Dialog->SpielArt->ItemIndex(), 2);
        QCOMPARE(Dialog->Edit1->text(), QStringLiteral("PC"));
    }

    void pointerSpeedIsStoredOnlyByOk() {
        Create();
        Open();
        // The stored step is 1 while the track bar already stands at 2, so even an untouched Ok
        // changes it: what is stored is the bar's position, moved or not.
        QCOMPARE(Settings.CursorStep, 1);
        ClickOk();
        QCOMPARE(Settings.CursorStep, 2);

        Open();
        Dialog->TrackBar1->setFocus();
        QTest::keyClick(Dialog->TrackBar1, Qt::Key_PageUp);
        QTest::keyClick(Dialog->TrackBar1, Qt::Key_Right);
        QCOMPARE(Dialog->TrackBar1->value(), 4);
        QTest::mouseClick(Dialog->EscButton, Qt::LeftButton);
        // The cancelled 4 must not arrive; the value is still the 2 from the first Ok.
        QCOMPARE(Settings.CursorStep, 2);

        Open();
        // Showing the dialog again does not reload the bar from Settings: it stands at the
        // cancelled 4 although 2 is stored.
        QCOMPARE(Dialog->TrackBar1->value(), 4);
        QTest::keyClick(Dialog->TrackBar1, Qt::Key_End);
        QTest::keyClick(Dialog->OkButton, Qt::Key_Return);
        QCOMPARE(Settings.CursorStep, 7);
    }

    // "Vorlesen" and its pace start as the exercise has them (a school's zelbo.cfg) and are stored only by Ok.
    void readingAloudAndItsPaceAreStoredOnlyByOk() {
        // Set before Create, since the check box and the pace take their values from the exercise
        // when the dialog is built.
        Settings.ReadAloud = true;
        Settings.SpeechRate = -2;
        Create();
        Open();
        QVERIFY(Dialog->Vorlesen->isChecked());
        QCOMPARE(Dialog->Sprechtempo->value(), -2);
        QTest::mouseClick(Dialog->Vorlesen, Qt::LeftButton);
        Dialog->Sprechtempo->setFocus();
        QTest::keyClick(Dialog->Sprechtempo, Qt::Key_End);
        QTest::mouseClick(Dialog->EscButton, Qt::LeftButton);
        // The cancel leaves the exercise as it was, although the box is now unticked and the pace
        // is at its end.
        QVERIFY(Settings.ReadAloud);
        QCOMPARE(Settings.SpeechRate, -2);

        // Nothing is touched in this second showing. Ok stores what the cancelled one left in the
        // controls, so this also shows that they were not reset.
        Open();
        ClickOk();
        QVERIFY(!Settings.ReadAloud);
        QCOMPARE(Settings.SpeechRate, FastestSpeech);
    }

    void cancelAndCloseBoxStoreNothingButKeepTheControls() {
        Create();
        Open();
        Choose(1);
        Type(Dialog->Edit2, QStringLiteral("Ben"));
        Type(Dialog->Edit3, QStringLiteral("12"));
        QTest::mouseClick(Dialog->EscButton, Qt::LeftButton);
        QCOMPARE(Settings.PlayerName2, std::string("PC"));
        QCOMPARE(Settings.ThinkTime, 30);

        Open();
        QCOMPARE(Dialog->Edit2->text(), QStringLiteral("Ben"));
        QCOMPARE(Dialog->Edit3->text(), QStringLiteral("12"));
        QCOMPARE(Dialog->SpielArt->ItemIndex(), 1);
        // The second way out besides the Abbruch button, with the same changed controls still
        // unconfirmed.
        Dialog->close();
        QVERIFY(!Dialog->isVisible());
        QCOMPARE(Settings.PlayerName2, std::string("PC"));
        QCOMPARE(Settings.ThinkTime, 30);
    }

    void enterConfirmsFromANameField() {
        Create();
        Open();
        Type(Dialog->Edit1, QStringLiteral("Lena"));
        // Return in the edit must have the effect of Ok without the button being clicked or
        // focused.
        QTest::keyClick(Dialog->Edit1, Qt::Key_Return);
        QVERIFY(!Dialog->isVisible());
        QCOMPARE(Settings.PlayerName1, std::string("Lena"));
    }

    void reminderOnEveryShowingWhileAStoredNameIsMensch() {
        Create("Mensch");
        Open();
        QCOMPARE(BoxTexts(), QStringList{QStringLiteral("Bitte gib deinen Namen ein!")});
        QCOMPARE(Platform->Boxes[0].kind, TestPlatform::Box::Message);
        QTest::mouseClick(Dialog->EscButton, Qt::LeftButton);
        Open();
        // One more box than after the first showing: the reminder comes back as long as the name
        // is stored.
        QCOMPARE(Platform->Boxes.size(), size_t(2));

        // The stored names count, not the edits.
        Type(Dialog->Edit1, QStringLiteral("Anna"));
        ClickOk();
        // Typed after Ok has closed the dialog, so the edit says "Mensch" while "Anna" is stored.
        // The count staying at 2 shows which of the two is asked.
        Type(Dialog->Edit1, QStringLiteral("Mensch"));
        Dialog->close();
        Open();
        QCOMPARE(Platform->Boxes.size(), size_t(2));

        // The same for player 2: with the computer as player 1, a stored "Mensch" in second place
        // brings the third box.
        Choose(2);
        Type(Dialog->Edit2, QStringLiteral("Mensch"));
        ClickOk();
        Open();
        QCOMPARE(Platform->Boxes.size(), size_t(3));
    }

    void firstShowingPutsTheCursorInTheFirstTypableName() {
        Create();
        Open();
        QCOMPARE(QApplication::focusWidget(), Dialog->Edit1);
    }

    void tabGoesThroughNamesTimeSpeedButtonsThenKindOfGame() {
        Create();
        Open();
        // With two humans both name edits are enabled; in the other kinds one is disabled and Tab
        // would pass over it.
        Choose(1);
        Dialog->Edit1->setFocus();
        // The group of kinds is a single stop, at its chosen item 1, and the list ends where the
        // walk began, so the full circle is checked.
        const QList<QWidget*> expected{
            Dialog->Edit2,    Dialog->Edit3,       Dialog->TrackBar1,         Dialog->OkButton, Dialog->EscButton,
            Dialog->Vorlesen, Dialog->Sprechtempo, Dialog->SpielArt->Item(1), Dialog->Edit1};
        for (QWidget* next : expected) {
            // The key goes to whatever has the focus now, not to the expected control; a wrong
            // stop ends the test at the comparison below.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
    }
};

// Supplies a main with a QApplication, which the widgets need, and runs the private slots as
// tests, with init and cleanup around each and a _data slot feeding the test of the same name.
QTEST_MAIN(EinstellTest)
#include "tst_einstell.moc"
