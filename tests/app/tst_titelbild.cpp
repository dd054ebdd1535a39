// The title window as a user meets it: its start-up (title, player name, size and place), the exercise
// menu starting games through StartIt, the number-range panel, the two information boxes and "&Ende".

#include "tests/support/AppTestSupport.h"
#include "tests/support/ProgramWindows.h"

#include "app/Einstellungen.h"
#include "app/KartenDialog.h"
#include "app/Main.h"
#include "app/PlanPanel.h"
#include "app/RadioGroup.h"
#include "app/ReihenDialog.h"
#include "app/UebenDialog.h"
#include "game/BingoSpiel.h"
#include "platform/WindowMetrics.h"
#include "record/Facts.h"
#include "record/RecordLine.h"
#include "tests/support/TestPlatform.h"
#include "tools/MyTools.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <tuple>

namespace {

// What the game window showed while it was open.
struct GameSeen {
    // Counts up with each game seen, so one struct shared by several steps tells how many games a
    // test opened; zero means that no game came.
    int Games = 0;
    QString Caption;
    int Kind = 0;
    // Read from the open game's own model, so it tells which range the game really got, whatever
    // the title window's panel shows at the time.
    int32_t MaxNumberAtStart = 0;
    // Starts with the value that a check of the hidden title rejects, so a step that never ran
    // cannot pass as a hidden title window.
    bool TitleVisible = true;
    bool WasGameWindow = false;
};

// Looks at the open game window, then closes it as the player would.
ModalScript::Step PlayGame(GameSeen& seen) {
    // The step keeps a reference to the caller's struct and runs later, when the game window is
    // open. The struct must therefore be declared before the script and outlive it.
    return [&seen](QWidget* window) {
        ++seen.Games;
        // Compares with the global game form, so some other window coming up in the game's place
        // is noticed, although the fields below are still read from the form.
        seen.WasGameWindow = window == BingoForm;
        seen.Caption = window->windowTitle();
        seen.Kind = BingoForm->Model().Exercise().TaskKind;
        seen.MaxNumberAtStart = BingoForm->Model().Exercise().MaxNumber;
        seen.TitleVisible = TitelBild->isVisible();
        // Comes last: everything above is to be read while the game is still open, and closing it
        // lets the command that started the game return to the test.
        window->close();
    };
}

// A relative name lands in the current directory. The content is flushed when the QFile goes out
// of scope, so the program can read it as soon as this returns. A failed open marks the test as
// failed but leaves only this helper; the calling test runs on.
void WriteFile(const QString& name, const QByteArray& content) {
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// A menu item of the title window, found by its name.
QAction* Item(const char* name) {
    // The search goes through the children at any depth and matches the object name, not the
    // visible text.
    auto* action = TitelBild->findChild<QAction*>(QLatin1String(name));
    if (!action) {
        // QVERIFY cannot stand here, because it returns without a value. Stopping the whole run
        // with the name also beats a null pointer that would crash in the caller.
        qFatal("no menu item %s", name);
    }
    return action;
}

// Empty parts are kept, so blank lines count and a closing line break yields one more empty entry:
// "a\n" becomes "a" and "".
QStringList Lines(const QString& text) {
    return text.split(QLatin1Char('\n'));
}

} // namespace

// Qt Test calls the private slots one by one, with init and cleanup around each test and around
// each row of a _data slot. The program's windows are globals, so a test builds them itself, after
// it has written the files and set the environment that start-up reads.
class TitelBildTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestPlatformScope> Platform;
    // Declared after Platform and so destroyed before it, the same order in which cleanup lets
    // them go.
    std::unique_ptr<ScratchDir> Dir;

    void ShowActive() {
        // Key presses and shortcuts reach their target only in an active window, so tests wait
        // here before they type. On a timeout QVERIFY leaves just this helper, and the test goes
        // on marked as failed.
        TitelBild->show();
        QVERIFY(QTest::qWaitForWindowActive(TitelBild));
    }
    // A real mouse click rather than setting the index, so that the focus moves as it does for a
    // user; the test of the Enter key depends on that.
    void Choose(TRadioGroup* group, int item) { QTest::mouseClick(group->Item(item), Qt::LeftButton); }

private slots:
    // Builds no windows yet: some tests must first write their configuration and records, which
    // have to be there when the windows are created.
    void init() {
        Platform = std::make_unique<TestPlatformScope>();
        Dir = std::make_unique<ScratchDir>();
        // Clears both a name from the machine's environment and one left by an earlier row.
        // Without this, tests that expect the start-up name "Mensch" would depend on who runs
        // them.
        qunsetenv("LOGINNAME");
    }

    // Qt Test runs this after a failed test too, so a test may return early from a QVERIFY without
    // tidying up. The windows go first, while the directory and platform they were created with
    // still exist; then the rest goes in the reverse order of init.
    void cleanup() {
        DeleteProgramWindows();
        Dir.reset();
        Platform.reset();
    }

    void startUpTakesTitleAndPlayerNameFromLogin_data() {
        QTest::addColumn<QByteArray>("login");
        QTest::addColumn<QByteArray>("userList");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("player1");
        // Longer than the limit of 80, so the last row shows the cut.
        const QString longName = QString(100, QLatin1Char('x'));
        // The list holds a user here, but without a login there is nothing to look up: the title
        // ends after the version with its space, and the player is "Mensch".
        QTest::newRow("no login") << QByteArray() << QByteArray("anna\tlena\n") << "Tafolo v1.0 "
                                  << "Mensch";
        QTest::newRow("login in list") << QByteArray("anna") << QByteArray("anna\tLena\n") << "Tafolo v1.0 anna"
                                       << "Lena";
        // An unknown login still appears in the title; only the player's name falls back to
        // "Mensch".
        QTest::newRow("login not in list") << QByteArray("otto") << QByteArray("anna\tLena\n") << "Tafolo v1.0 otto"
                                           << "Mensch";
        // Only the first letter of the whole name is raised, not that of each word: "lena maria"
        // becomes "Lena maria".
        QTest::newRow("lower-case first letter")
            << QByteArray("anna") << QByteArray("anna\tlena maria\n") << "Tafolo v1.0 anna"
            << "Lena maria";
        // The two escaped bytes are the UTF-8 form of "ä", which must come through whole and stay
        // small. The escape ends at the "n" because that is no hex digit; a name going on with a
        // letter from a to f would be taken into it.
        QTest::newRow("umlaut stays") << QByteArray("anna") << QByteArray("anna\t\xc3\xa4nne\n") << "Tafolo v1.0 anna"
                                      << QString::fromUtf8("\xc3\xa4nne");
        QTest::newRow("digit stays") << QByteArray("anna") << QByteArray("anna\t7even\n") << "Tafolo v1.0 anna"
                                     << "7even";
        // Of the 100 letters 80 are left, the first one raised: one "X" and 79 "x".
        QTest::newRow("cut to 80") << QByteArray("anna") << (QByteArray("anna\t") + longName.toUtf8() + "\n")
                                   << "Tafolo v1.0 anna" << QStringLiteral("X") + QString(79, QLatin1Char('x'));
    }
    void startUpTakesTitleAndPlayerNameFromLogin() {
        QFETCH(QByteArray, login);
        QFETCH(QByteArray, userList);
        QFETCH(QString, title);
        QFETCH(QString, player1);
        // Both files must be in place before the windows are created, as the names are checked
        // straight after that, without showing the window.
        WriteFile(QStringLiteral("zelbo.cfg"), "UserFile=users.txt\n");
        WriteFile(QStringLiteral("users.txt"), userList);
        // The row without a login leaves the variable unset, as init made it, instead of setting
        // it to an empty text.
        if (!login.isEmpty()) {
            qputenv("LOGINNAME", login);
        }
        CreateProgramWindows();
        QCOMPARE(TitelBild->windowTitle(), title);
        QCOMPARE(QString::fromStdString(TitelBild->Exercise.PlayerName1), player1);
        // The second player is the computer in every row, whatever the login says.
        QCOMPARE(TitelBild->Exercise.PlayerName2, std::string("PC"));
        QCOMPARE(QString::fromStdString(TitelBild->StoredLoginName()), QString::fromLatin1(login));
    }

    void startUpResetsTheNumberRange() {
        CreateProgramWindows();
        QCOMPARE(TitelBild->Exercise.MaxNumber, 100);
        QCOMPARE(TitelBild->Exercise.NumberStep, 1);
        QCOMPARE(TitelBild->Exercise.CarryAllowed, true);
        // The panel has to agree with the values above: index 2 of the range group stands for 100,
        // and index 0 of the other group for carrying allowed, as the rows for the panel's Ok
        // show.
        QCOMPARE(TitelBild->Zahlenbereich->ItemIndex(), 2);
        QCOMPARE(TitelBild->ZehnerUeber->ItemIndex(), 0);
    }

    void startUpPlacesTheWindowAboveTheScreenCentre() {
        CreateProgramWindows();
        ShowActive();
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // The full width with the window frame, while the height below is checked on the central
        // widget alone.
        QCOMPARE(WindowWidth(TitelBild), 406);
        // The menu bar comes on top of the designed picture area, as on the desktop the window was made for.
        QCOMPARE(TitelBild->centralWidget()->height(), 340 - 2 * WindowBorder - WindowCaption);
        // Centred by halves in whole numbers: on a screen 800 wide the left edge is 400 - 203 =
        // 197.
        QCOMPARE(WindowLeft(TitelBild), screen.width() / 2 - WindowWidth(TitelBild) / 2);
        // The same sum for the height, then 40 pixels further up.
        QCOMPARE(WindowTop(TitelBild), screen.height() / 2 - WindowHeight(TitelBild) / 2 - 40);
        // Equal smallest and largest sizes mean that the user cannot resize the window; the
        // missing maximize button below goes with that.
        QCOMPARE(TitelBild->minimumSize(), TitelBild->maximumSize());
        QVERIFY(!(TitelBild->windowFlags() & Qt::WindowMaximizeButtonHint));
    }

    void titlePictureIsShownUnstretchedFromTheTopLeft() {
        CreateProgramWindows();
        ShowActive();
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // The label covers a whole screen while its picture is 400 by 300, so nothing but the
        // alignment and the switched-off scaling keeps the picture small and in the corner.
        QCOMPARE(TitelBild->Image1->geometry(), QRect(0, 0, screen.width(), screen.height()));
        QCOMPARE(TitelBild->Image1->pixmap().size(), QSize(400, 300));
        QVERIFY(!TitelBild->Image1->hasScaledContents());
        // Takes what is really painted, not the pixmap, so a picture drawn in another place would
        // show.
        const QImage shown = TitelBild->centralWidget()->grab().toImage();
        const QColor sky = shown.pixelColor(3, 3);
        // Asks for a clear blue instead of one exact colour. A grey background fails, since its
        // red and blue are equal; on failure the colour found is printed.
        QVERIFY2(sky.blue() > 120 && sky.blue() > sky.red() + 40, qPrintable(sky.name()));
        // The title bar shows the 16-pixel icon.
        QVERIFY(TitelBild->windowIcon().availableSizes().contains(QSize(16, 16)));
    }

    void menuBarHasEveryMenuInOrder() {
        CreateProgramWindows();
        QStringList texts;
        for (QAction* action : TitelBild->MainMenu1->actions()) {
            texts << action->text();
        }
        // Compares the whole list, so an added, missing or moved menu fails. The "&" belongs to
        // the text and sets the access key that other tests press.
        QCOMPARE(texts, QStringList({"&Plus", "&Minus", "M&al", "&Geteilt", "&Spezial", "&Info", "&Ende"}));
        // "&Ende" has no menu below it: choosing it in the bar acts at once.
        QVERIFY(TitelBild->Ende1->menu() == nullptr);
        // Each menu top to bottom: separators as "-" and their name, shortcuts after a tab.
        const auto items = [](QMenu* menu) {
            QStringList texts;
            for (QAction* action : menu->actions()) {
                // A separator has no text to compare, so its object name stands in the list; that
                // way its place and identity are both checked.
                QString text = action->isSeparator() ? QLatin1Char('-') + action->objectName() : action->text();
                if (!action->shortcut().isEmpty()) {
                    // The portable form reads "Ctrl+P" in any language and on any system, so the
                    // expected texts hold everywhere.
                    text += QLatin1Char('\t') + action->shortcut().toString(QKeySequence::PortableText);
                }
                texts << text;
            }
            return texts;
        };
        // The texts are compared character by character, with access keys and blanks. Whoever
        // changes a menu text has to change it here and in the table of exercise commands below.
        QCOMPARE(items(TitelBild->Plus1), QStringList({"&einfache Plus-Aufgaben\tCtrl+P", "&Plus-Aufgaben mit Lücke",
                                                       "&gemischte Plus-Aufgaben", "-N2", "E&instellungen"}));
        QCOMPARE(items(TitelBild->Minus1), QStringList({"&einfache Minus-Aufgaben\tCtrl+M", "&Minus-Aufgaben mit Lücke",
                                                        "&gemischte Minus-Aufgaben", "-N3", "E&instellungen"}));
        QCOMPARE(items(TitelBild->Mal1),
                 QStringList({"&kleines 1 x 1\tCtrl+K", "kleines 1 x 1 &mit Lücken", "&gemischte Mal-Aufgaben", "-N1",
                              "1 x 1 &bis 20", "1 x 1 bis &20 mit Lücken", "-N4", "1 x 1 b&is 100",
                              "&Malnehmen mit großen Zahlen ", "-NReihen", "&Reihen wählen…"}));
        QCOMPARE(items(TitelBild->Geteilt1),
                 QStringList({"&einfache Geteilt-Aufgaben\tCtrl+G", "Ge&teilt-Aufgaben mit Lücke",
                              "&gemischte Geteilt-Aufgaben", "-N5", "G&roße Zahlen teilen", "Große &Teiler"}));
        QCOMPARE(items(TitelBild->Spezial1),
                 QStringList({"&Einstellungen\tCtrl+E", "-N8", "&gemischte Aufgaben", "gemischte Aufgaben mit &Lücke",
                              "&Addiere geschickt", "-N7", "&Punkt- vor Strichrechnung", "&Rechnen mit Klammermn",
                              "&Bingokarten drucken…", "&Üben…", "Lerns&tand…"}));
        QCOMPARE(items(TitelBild->Addieregeschickt1), QStringList({"&leicht", "&mittel", "&fortgeschritten"}));
        QCOMPARE(items(TitelBild->Verschiedenes1), QStringList({"&Programm", "&Tipps zum Üben"}));
    }

    void exerciseCommandStartsGameWithKindAndCaption_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("caption");
        // MaxNumber is 20 here, so a caption that ignored it, or one that should not show it, stands out.
        const QList<std::tuple<const char*, const char*, int, const char*>> rows{
            {"einfachePlusAufgaben", "&einfache Plus-Aufgaben", 101, "einfache Plus-Aufgaben  bis 20"},
            {"PlusMitLuecke", "&Plus-Aufgaben mit Lücke", 102, "Plus-Aufgaben bis 20 mit Lücke"},
            {"PlusGemischt", "&gemischte Plus-Aufgaben", 103, "Plusaufgaben mit und ohne Lücke bis 20"},
            {"MinusEinfach", "&einfache Minus-Aufgaben", 201, "einfache Minus-Aufgaben bis 20"},
            {"MinusMitLuecke", "&Minus-Aufgaben mit Lücke", 202, "Minus-Aufgaben bis 20 mit Lücke"},
            {"MinusGemischt", "&gemischte Minus-Aufgaben", 203, "Minus-Aufgaben mit und ohne Lücke bis 20"},
            {"kleines1x11", "&kleines 1 x 1", 301, "Kleines 1 x 1"},
            {"Kleines1x1mitLcken1", "kleines 1 x 1 &mit Lücken", 302, "Kleines 1 x 1 mit Lücken"},
            {"MalGemischt", "&gemischte Mal-Aufgaben", 303, "Kleines 1 x 1 mit und ohne Lücken"},
            {"N1x1bis201", "1 x 1 &bis 20", 311, "1 x 1 bis 20"},
            {"Bis20Luecke", "1 x 1 bis &20 mit Lücken", 312, "1 x 1 bis 20 mit Lücken"},
            {"N1x1bis1001", "1 x 1 b&is 100", 321, "1 x 1 bis 100"},
            {"GrossesMal", "&Malnehmen mit großen Zahlen ", 322, "Malnehmen mit großen Zahlen"},
            {"einfacheAufgaben1", "&einfache Geteilt-Aufgaben", 401, "einfache Division"},
            {"AufgabenmitLcke1", "Ge&teilt-Aufgaben mit Lücke", 402, "Divisionsaufgaben mit Lücke"},
            {"gemischteAufgaben1", "&gemischte Geteilt-Aufgaben", 403, "Divisionsaufgaben mit und ohne Lücke"},
            {"GrZaTeilen", "G&roße Zahlen teilen", 411, "Große Zahlen teilen"},
            {"GrTeiler", "Große &Teiler", 412, "Große Teiler"},
            {"SpezialMix", "&gemischte Aufgaben", 501, "gemischte Aufgaben"},
            {"SezialMixLuecke", "gemischte Aufgaben mit &Lücke", 502, "gemischte Aufgaben"},
            {"AGleicht", "&leicht", 511, "Addiere geschickt - leichte Aufgaben"},
            {"AGmittel", "&mittel", 512, "Addiere geschickt - mittlere Aufgaben"},
            {"AGschwer", "&fortgeschritten", 513, "Addiere geschickt - Aufgaben für Fortgeschrittene"},
            {"PvorS", "&Punkt- vor Strichrechnung", 504, "Punkt- vor Strichrechnung"},
            {"RechMitKlammer", "&Rechnen mit Klammermn", 505, "Rechnen mit Klammern"},
        };
        // The object name serves as the row's name too, so a failure names the menu item. Texts
        // and captions are decoded as UTF-8 because of their umlauts.
        for (const auto& [item, text, kind, caption] : rows) {
            QTest::newRow(item) << QString::fromLatin1(item) << QString::fromUtf8(text) << kind
                                << QString::fromUtf8(caption);
        }
    }
    void exerciseCommandStartsGameWithKindAndCaption() {
        QFETCH(QString, item);
        QFETCH(QString, text);
        QFETCH(int, kind);
        QFETCH(QString, caption);
        CreateProgramWindows();
        ShowActive();
        // A player still called "Mensch" would be asked for a name first, and the script's single
        // step would then get the settings dialog instead of the game.
        TitelBild->Exercise.PlayerName1 = "Anna";
        // Must come after the windows are created, because start-up sets the range to 100.
        TitelBild->Exercise.MaxNumber = 20;
        // Searched directly and not through Item, so a wrong name fails this row and lets the
        // others run.
        auto* action = TitelBild->findChild<QAction*>(item);
        QVERIFY(action);
        QCOMPARE(action->text(), text);
        GameSeen seen;
        // Made before the trigger, since the command returns only after the game is closed; by
        // then the step must have looked at the game and shut it.
        ModalScript script({PlayGame(seen)});
        action->trigger();
        QCOMPARE(seen.Games, 1);
        QVERIFY(seen.WasGameWindow);
        QCOMPARE(seen.Kind, kind);
        QCOMPARE(seen.Caption, caption);
        // The title window gives way to the game and is back once the game is closed.
        QVERIFY(!seen.TitleVisible);
        QVERIFY(TitelBild->isVisible());
        QCOMPARE(script.Unexpected, 0);
    }

    // The preset "3, 6, 9" says that answers repeat, and the game asks those tables only; the next game from the
    // menu is a usual one again.
    void tablesDialogStartsAGameOfTheChosenTables() {
        CreateProgramWindows();
        ShowActive();
        TitelBild->Exercise.PlayerName1 = "Anna";
        GameSeen seen;
        uint16_t tables = 0;
        QString note;
        // The first step works the tables dialog and the second the game that its Ok opens. A
        // QVERIFY in a step leaves just that step, not the test.
        ModalScript script({[&note](QWidget* window) {
                                auto* dialog = qobject_cast<TReihenDialog*>(window);
                                QVERIFY(dialog);
                                QTest::mouseClick(dialog->DreiSechsNeun, Qt::LeftButton);
                                // Read after the click on the preset and before Ok, while the
                                // dialog is still there to be asked.
                                note = dialog->Hinweis->text();
                                QTest::mouseClick(dialog->Knoepfe->button(QDialogButtonBox::Ok), Qt::LeftButton);
                            },
                            [&](QWidget* window) {
                                // The chosen tables are taken from the running game, because the
                                // title window's own exercise is back at 0 by the time of the
                                // check further down.
                                tables = BingoForm->Model().Exercise().Tables;
                                PlayGame(seen)(window);
                            }});
        Item("ReihenWaehlen")->trigger();
        QCOMPARE(seen.Games, 1);
        QCOMPARE(seen.Kind, 301);
        QCOMPARE(seen.Caption, QStringLiteral("Einmaleins: 3er, 6er und 9er"));
        // Table n is bit n - 1, so tables 3, 6 and 9 are bits 2, 5 and 8: 4 + 32 + 256 = 292,
        // which is 0x124.
        QCOMPARE(int(tables), 0x124);
        QVERIFY2(note.contains(QStringLiteral("21 verschiedene Ergebnisse")), qPrintable(note));

        script.Add(PlayGame(seen));
        // The kind is the same 301 as in the tables game, so a leftover choice of tables would
        // slip through unnoticed if Tables were not checked below.
        Item("kleines1x11")->trigger();
        // The struct is shared with the first game, so two is the sum of both.
        QCOMPARE(seen.Games, 2);
        QCOMPARE(int(TitelBild->Exercise.Tables), 0);
        QCOMPARE(script.Unexpected, 0);
    }

    // Anna's record in the configured folder: two facts of kind 301 open, one missed but since right three times
    // in a row, and an unsure fact of kind 302. "Üben…" asks who practises and what, with the counts; the game
    // puts the open facts, the most recently missed first, on the practising player's board, also when the
    // computer is player 1. Without anything open or due the dialog offers the unsure facts.
    void practiceFromTheMenuAsksWhoAndWhatThenPutsTheFactsOnTheBoard_data() {
        QTest::addColumn<bool>("misses");
        QTest::addColumn<bool>("computerFirst");
        QTest::newRow("open facts, Anna player 1") << true << false;
        QTest::newRow("open facts, the computer player 1") << true << true;
        QTest::newRow("nothing open or due: unsure offered") << false << false;
    }
    void practiceFromTheMenuAsksWhoAndWhatThenPutsTheFactsOnTheBoard() {
        QFETCH(bool, misses);
        QFETCH(bool, computerFirst);
        // Points the record to the folder "lern" beside the configuration file; each player has a
        // folder below it.
        WriteFile(QStringLiteral("zelbo.cfg"), "Lernstand=lern\n");
        QVERIFY(QDir().mkpath(QStringLiteral("lern/Anna")));
        std::string file = std::string(RecordHeader) + "\n";
        // Moves on with each added line, so the order of the calls is the order in time: 14:00,
        // 14:01 and so on. The tests for the most recent miss rest on this.
        int minute = 0;
        const auto add = [&](int kind, const char* task, const char* solution, TRecordResult result) {
            TRecordLine line;
            line.Time =
                QStringLiteral("2026-12-16T14:%1:00+01:00").arg(minute++, 2, 10, QLatin1Char('0')).toStdString();
            line.Player = "Anna";
            line.Kind = kind;
            line.NumberRange = "100";
            line.Task = task;
            line.Solution = solution;
            line.Result = result;
            file += FormatRecordLine(line);
        };
        if (misses) {
            // Missed at 14:00, one minute before "6 x 9 =", so it must come second in the game. A
            // wrong answer and a timeout both leave a fact open.
            add(301, "7 x 8 =", "56", TRecordResult::Falsch);
            add(301, "6 x 9 =", "54", TRecordResult::Zeit);
            // Missed as well, but the three right answers added below come later and close it
            // again, so it must not be among the facts offered.
            add(301, "4 x 3 =", "12", TRecordResult::FalschGepasst);
        }
        // These lines are written in every row. Without the misses the fact is simply right three
        // times and is offered in no group at all.
        for (int i = 0; i < 3; ++i) {
            add(301, "4 x 3 =", "12", TRecordResult::Richtig);
        }
        // A single right answer leaves a fact unsure. It is offered only in the row without
        // misses; where facts are open, the dialog lists these alone.
        add(302, "3 x  ??  = 27", "9", TRecordResult::Richtig);
        WriteFile(QStringLiteral("lern/Anna/2026-12-16T14-00-00-pc-1.tsv"), QByteArray::fromStdString(file));

        CreateProgramWindows();
        ShowActive();
        // The computer may hold either place; practice has to find the human player in both.
        TitelBild->Exercise.PlayerName1 = computerFirst ? "PC" : "Anna";
        TitelBild->Exercise.PlayerName2 = computerFirst ? "Anna" : "PC";
        // Fixes today to the day of the records. With the real date the answers about what is due
        // would change with the day of the run.
        TitelBild->PracticeToday = [] { return *RecordDay("2026-12-16"); };
        GameSeen seen;
        QStringList players;
        QStringList kinds;
        QString note;
        // A copy taken while the game is open, as its facts and player are compared after the
        // window has closed.
        TExercise game;
        ModalScript script({[&](QWidget* window) {
                                auto* dialog = qobject_cast<TUebenDialog*>(window);
                                QVERIFY(dialog != nullptr);
                                for (QRadioButton* button : dialog->Spieler) {
                                    players << button->accessibleName();
                                }
                                for (int row = 0; row < dialog->Arten->count(); ++row) {
                                    kinds << dialog->Arten->item(row)->data(Qt::AccessibleTextRole).toString();
                                }
                                note = dialog->Hinweis->text();
                                // Starts the practice with what the dialog has chosen by itself;
                                // the test picks neither player nor kind.
                                dialog->UebenButton->click();
                            },
                            [&](QWidget* window) {
                                game = BingoForm->Model().Exercise();
                                PlayGame(seen)(window);
                            }});
        Item("FehlerUeben")->trigger();
        QCOMPARE(script.Unexpected, 0);
        // Only the human is offered, although the computer plays too.
        QCOMPARE(players, QStringList{QStringLiteral("Anna")});
        QCOMPARE(seen.Games, 1);
        // A message box would mean that the program had found nothing to practise.
        QVERIFY(Platform->Boxes.empty());
        if (!misses) {
            // The count is part of the spoken text of the row, so this checks both the kind and
            // how many facts it has.
            QCOMPARE(kinds, (QStringList{QStringLiteral("kleines 1 x 1 mit Lücken: 1 unsicher")}));
            QCOMPARE(note, QStringLiteral("Bei Anna ist nichts offen oder fällig. Du kannst unsichere Aufgaben üben:"));
            QCOMPARE(seen.Kind, 302);
            QCOMPARE(game.PracticeFacts, (std::vector<TPracticeFact>{{"3 x  ??  = 27", "9"}}));
            return;
        }
        QCOMPARE(kinds, (QStringList{QStringLiteral("kleines 1 x 1: 2 offen")}));
        QCOMPARE(seen.Kind, 301);
        QCOMPARE(seen.Caption, QStringLiteral("Kleines 1 x 1 – Üben"));
        // The latest miss leads: 14:01 comes before 14:00, although the file has them the other
        // way round.
        QCOMPARE(game.PracticeFacts, (std::vector<TPracticeFact>{{"6 x 9 =", "54"}, {"7 x 8 =", "56"}}));
        QCOMPARE(game.PracticePlayer, computerFirst ? 2 : 1);
        // The answers stand on the practising player's board.
        const TBingoBoard& board = BingoForm->Model().Board(computerFirst ? 2 : 1);
        // Only the presence of the answers counts, wherever on the board they lie, so the test
        // holds for any shuffling.
        for (const char* answer : {"54", "56"}) {
            bool found = false;
            for (const auto& column : board.Cells) {
                for (const TFieldButton& cell : column) {
                    // Keeps an earlier hit; plain assignment would let the next cell overwrite it.
                    found = found || cell.AnswerText == answer;
                }
            }
            QVERIFY2(found, answer);
        }
    }

    // The player's plan is read only once the window stands, then shows with what is left; Alt+W starts its
    // game, asking the plan's tables and recorded with the plan as its mode.
    void aPlanShowsOnceTheWindowStandsAndAltWStartsIt() {
        // A family's own record folder, where a plan the user wrote counts.
        const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QDir::currentPath().toUtf8());
        // Puts the variable back on every way out, also when a QVERIFY returns early. Otherwise
        // later tests would look for plans below this test's directory.
        const auto restore = qScopeGuard([&dataHome] { qputenv("XDG_DATA_HOME", dataHome); });
        // Must match the place where the program looks below the data directory; with another path
        // the plan would not be found and the panel not appear.
        const std::string folder = (QDir::currentPath() + QStringLiteral("/tafolo/lernstand")).toStdString();
        QVERIFY(QDir().mkpath(QString::fromStdString(folder)));
        TPlan plan;
        plan.Id = "klasse-2099-12-31";
        plan.Kind = 301;
        // The same bits as for the tables dialog: bit 2 is table 3 and bit 5 is table 6, which the
        // panel text below names.
        plan.Tables = (1u << 2) | (1u << 5);
        plan.Games = 3;
        // Far ahead, as today is not fixed in this test and the plan has to be running whenever it
        // is run.
        plan.End = "2099-12-31";
        // WritePlan gives back a text that is empty on success; comparing it prints the reason if
        // writing fails.
        QCOMPARE(WritePlan(folder, plan), std::string());
        // A second plan made out for Ben lies in the same folder. It must not show for Anna, so a
        // different kind makes a mix-up plain.
        TPlan other = plan;
        other.Id = "ben";
        other.Player = "Ben";
        other.Kind = 101;
        other.Tables = 0;
        QCOMPARE(WritePlan(folder, other), std::string());

        CreateProgramWindows();
        // Set before the window is shown, because the panel is filled for the player whose name
        // stands then.
        TitelBild->Exercise.PlayerName1 = "Anna";
        QVERIFY(TitelBild->PlanPanel == nullptr);
        ShowActive();
        // The plan is read after the window appears, so this waits with the event loop running.
        // The null check stands first to guard the two calls behind it.
        QTRY_VERIFY(TitelBild->PlanPanel != nullptr && !TitelBild->PlanPanel->Reading() &&
                    TitelBild->PlanPanel->isVisible());
        // No game has been recorded yet, so all three are left.
        QCOMPARE(TitelBild->PlanPanel->PlanText->text(),
                 QStringLiteral("Dein Plan bis 31.12.2099: Einmaleins 3er und 6er – noch 3 Spiele"));
        QCOMPARE(TitelBild->PlanPanel->PlanStart->text(), QStringLiteral("&Wochenplan spielen"));
        // The same sentence as in the panel, with the key added, for users of a screen reader.
        // Further text may follow it, hence the comparison of the start alone.
        QVERIFY(TitelBild->accessibleDescription().startsWith(
            QStringLiteral("Dein Plan bis 31.12.2099: Einmaleins 3er und 6er – noch 3 Spiele. Alt+W startet ihn.")));

        GameSeen seen;
        TExercise game;
        ModalScript script({[&](QWidget* window) {
            game = BingoForm->Model().Exercise();
            PlayGame(seen)(window);
        }});
        // Set up only after the first reading has finished, so that the one signal awaited below
        // must be the reading after the game.
        QSignalSpy reads(TitelBild->PlanPanel, &TPlanPanel::Read);
        // The key comes from the "&W" in the button's text, not from a menu.
        QTest::keyClick(TitelBild, Qt::Key_W, Qt::AltModifier);
        // Waits because the start may come later than the key press; the checks below need the
        // game to be over.
        QTRY_COMPARE(seen.Games, 1);
        QCOMPARE(script.Unexpected, 0);
        QCOMPARE(seen.Caption, QStringLiteral("Wochenplan – Einmaleins: 3er und 6er"));
        QCOMPARE(game.PlanId, plan.Id);
        QCOMPARE(game.TaskKind, 301);
        // The game takes over the plan's tables unchanged, as the same bits.
        QCOMPARE(game.Tables, plan.Tables);
        // Read again after the game; a game without a move counts for nothing.
        QTRY_COMPARE(reads.count(), 1);
        QVERIFY(TitelBild->PlanPanel->PlanText->text().endsWith(QStringLiteral("noch 3 Spiele")));
        // The next menu game is no plan's.
        QCOMPARE(TitelBild->Exercise.PlanId, std::string());
    }

    // From the command line (--kind K --practice [--player NAME]): a named human player with open facts of the
    // kind starts at once, without the dialog; a name that does not play, or a kind with nothing to practise, is
    // said in a message; a kind with unsure facts only goes through the dialog, which offers them.
    void practiceFromTheCommandLine_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("player");
        QTest::addColumn<bool>("dialog");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("facts");
        QTest::newRow("open facts: at once") << 301 << "Anna" << false << ""
                                             << "7 x 8 =";
        // With no name given, the program takes the human among the players, here Anna.
        QTest::newRow("the human player without a name") << 301 << "" << false << ""
                                                         << "7 x 8 =";
        QTest::newRow("a name that does not play")
            << 301 << "Kim" << false << "„Kim“ spielt nicht mit: die Spieler sind Anna und PC."
            << "";
        // The record has no line for kind 101, so nothing is open, due or unsure; the message
        // names the player and the kind without the "&" of its menu text.
        QTest::newRow("nothing to practise")
            << 101 << "Anna" << false
            << "Bei Anna gibt es in „einfache Plus-Aufgaben“ nichts zu üben: keine offenen, fälligen oder unsicheren "
               "Aufgaben."
            << "";
        QTest::newRow("unsure only: the dialog offers them") << 302 << "Anna" << true << ""
                                                             << "3 x  ??  = 27";
    }
    void practiceFromTheCommandLine() {
        QFETCH(int, kind);
        QFETCH(QString, player);
        QFETCH(bool, dialog);
        QFETCH(QString, message);
        QFETCH(QString, facts);
        WriteFile(QStringLiteral("zelbo.cfg"), "Lernstand=lern\n");
        QVERIFY(QDir().mkpath(QStringLiteral("lern/Anna")));
        std::string file = std::string(RecordHeader) + "\n";
        // One missed fact of kind 301 and one of kind 302 answered right once: open for the first
        // kind, merely unsure for the second. Both may have the same time, as no row practises
        // more than one of them.
        for (const auto& [code, task, solution, result] :
             std::vector<std::tuple<int, const char*, const char*, TRecordResult>>{
                 {301, "7 x 8 =", "56", TRecordResult::Falsch}, {302, "3 x  ??  = 27", "9", TRecordResult::Richtig}}) {
            TRecordLine line;
            line.Time = "2026-12-16T14:00:00+01:00";
            line.Player = "Anna";
            line.Kind = code;
            line.NumberRange = "100";
            line.Task = task;
            line.Solution = solution;
            line.Result = result;
            file += FormatRecordLine(line);
        }
        WriteFile(QStringLiteral("lern/Anna/2026-12-16T14-00-00-pc-1.tsv"), QByteArray::fromStdString(file));
        CreateProgramWindows();
        ShowActive();
        TitelBild->Exercise.PlayerName1 = "Anna";
        TitelBild->Exercise.PlayerName2 = "PC";
        TitelBild->PracticeToday = [] { return *RecordDay("2026-12-16"); };
        GameSeen seen;
        std::vector<TPracticeFact> dealt;
        // Notes the facts before the shared step closes the game.
        const ModalScript::Step play = [&](QWidget* window) {
            dealt = BingoForm->Model().Exercise().PracticeFacts;
            PlayGame(seen)(window);
        };
        // The rows differ in whether the dialog comes first. In the rows with a message no window
        // opens, so their single step stays unused; the test returns there before it asks about
        // the script.
        ModalScript script(dialog ? std::deque<ModalScript::Step>{[](QWidget* window) {
                                                                      auto* d = qobject_cast<TUebenDialog*>(window);
                                                                      // The dialog must know that it offers nothing but
                                                                      // unsure facts. If this fails, the step ends without
                                                                      // pressing the button.
                                                                      QVERIFY(d != nullptr && d->UnsureOnly());
                                                                      d->UebenButton->click();
                                                                  },
                                                                  play}
                                  : std::deque<ModalScript::Step>{play});
        TExerciseOptions options;
        options.Kind = kind;
        options.KindGiven = true;
        // The second argument asks for practice and the third names the player. No range is given
        // here, only the kind.
        TitelBild->StartExercise(options, true, player.toStdString());
        if (!message.isEmpty()) {
            // A refused start must say why and must not open a game.
            QCOMPARE(seen.Games, 0);
            QCOMPARE(Platform->Boxes.size(), std::size_t(1));
            QCOMPARE(Platform->Boxes[0].text, message);
            return;
        }
        QCOMPARE(script.Unexpected, 0);
        QCOMPARE(seen.Games, 1);
        QVERIFY(seen.WasGameWindow);
        QCOMPARE(seen.Kind, kind);
        // The record holds facts of two kinds, and just the one of the wanted kind may be dealt.
        QCOMPARE(dealt.size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(dealt[0].TaskText), facts);
        QVERIFY(Platform->Boxes.empty());
    }

    void ctrlShortcutsStartTheirExercise_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("kind");
        // The cast is needed because Qt Test checks the type of each value against its column,
        // which is declared as int.
        QTest::newRow("Ctrl+P") << int(Qt::Key_P) << 101;
        QTest::newRow("Ctrl+M") << int(Qt::Key_M) << 201;
        QTest::newRow("Ctrl+K") << int(Qt::Key_K) << 301;
        QTest::newRow("Ctrl+G") << int(Qt::Key_G) << 401;
    }
    void ctrlShortcutsStartTheirExercise() {
        QFETCH(int, key);
        QFETCH(int, kind);
        CreateProgramWindows();
        ShowActive();
        TitelBild->Exercise.PlayerName1 = "Anna";
        GameSeen seen;
        ModalScript script({PlayGame(seen)});
        // Goes to the window itself with no menu open, so the shortcut has to work from there.
        QTest::keyClick(TitelBild, Qt::Key(key), Qt::ControlModifier);
        QCOMPARE(seen.Games, 1);
        QCOMPARE(seen.Kind, kind);
    }

    void ctrlEOpensTheSettingsDialog() {
        CreateProgramWindows();
        ShowActive();
        TitelBild->Exercise.PlayerName1 = "Anna";
        QWidget* opened = nullptr;
        ModalScript script({[&](QWidget* window) {
            opened = window;
            window->close();
        }});
        QTest::keyClick(TitelBild, Qt::Key_E, Qt::ControlModifier);
        // Both sides of QCOMPARE must have the same type, hence the cast of the form to QWidget.
        QCOMPARE(opened, static_cast<QWidget*>(Einstell));
        // Opening the settings picks no exercise: the kind is still the 0 of the start.
        QCOMPARE(TitelBild->Exercise.TaskKind, 0);
    }

    void bingoCardItemOpensTheCardDialogThroughItsAccessKeys() {
        CreateProgramWindows();
        ShowActive();
        bool cardDialog = false;
        QString title;
        // The dialog lives only while it is open: look at it then.
        ModalScript script({[&](QWidget* window) {
            cardDialog = qobject_cast<TKartenDialog*>(window) != nullptr;
            title = window->windowTitle();
            window->close();
        }});
        // Alt+S opens "&Spezial", and B then chooses "&Bingokarten drucken…" inside it.
        QTest::keyClick(TitelBild, Qt::Key_S, Qt::AltModifier);
        // The menu has to be open before the next key, which is meant for it.
        QTRY_VERIFY(TitelBild->Spezial1->isVisible());
        QTest::keyClick(TitelBild->Spezial1, Qt::Key_B);
        // Waits until the script's only step has been used, so the two values below are set when
        // they are compared.
        QTRY_COMPARE(script.Remaining(), 0);
        QVERIFY(cardDialog);
        QCOMPARE(title, QStringLiteral("Bingokarten drucken"));
        QCOMPARE(TitelBild->Exercise.TaskKind, 0);
    }

    void accessKeysReachAnExerciseThroughItsMenu() {
        CreateProgramWindows();
        ShowActive();
        TitelBild->Exercise.PlayerName1 = "Anna";
        GameSeen seen;
        ModalScript script({PlayGame(seen)});
        // M is the key of "&Minus"; "M&al" begins with the same letter but answers to A.
        QTest::keyClick(TitelBild, Qt::Key_M, Qt::AltModifier);
        QTRY_VERIFY(TitelBild->Minus1->isVisible());
        // The same letter stands for mixed exercises in other menus too; within this one it must
        // give kind 203.
        QTest::keyClick(TitelBild->Minus1, Qt::Key_G);
        QCOMPARE(seen.Games, 1);
        QCOMPARE(seen.Kind, 203);
    }

    void endCommandClosesTheTitleWindow() {
        CreateProgramWindows();
        ShowActive();
        QTest::keyClick(TitelBild, Qt::Key_E, Qt::AltModifier);
        QTRY_VERIFY(!TitelBild->isVisible());
    }

    void humanNotYetNamedIsAskedForANameFirst() {
        CreateProgramWindows();
        ShowActive();
        // This name is what makes the program ask, so the test is sure of its starting point.
        QCOMPARE(TitelBild->Exercise.PlayerName1, std::string("Mensch"));
        GameSeen seen;
        QWidget* asked = nullptr;
        ModalScript script({[&](QWidget* window) {
                                asked = window;
                                // The field is already filled; selecting its text makes the typed
                                // name replace it instead of being added to it.
                                Einstell->Edit1->selectAll();
                                QTest::keyClicks(Einstell->Edit1, QStringLiteral("Anna"));
                                QTest::mouseClick(Einstell->OkButton, Qt::LeftButton);
                            },
                            PlayGame(seen)});
        Item("kleines1x11")->trigger();
        QCOMPARE(asked, static_cast<QWidget*>(Einstell));
        // The request is recorded by the test platform as a message box and takes no step of the
        // script, which sees the settings dialog and the game.
        QCOMPARE(Platform->Boxes.size(), size_t(1));
        QCOMPARE(Platform->Boxes[0].text, QStringLiteral("Bitte gib deinen Namen ein!"));
        QCOMPARE(seen.Games, 1);
        QCOMPARE(TitelBild->Exercise.PlayerName1, std::string("Anna"));

        // Named now: the next exercise goes straight to the game.
        script.Add(PlayGame(seen));
        Item("MalGemischt")->trigger();
        QCOMPARE(seen.Games, 2);
        QCOMPARE(seen.Kind, 303);
        QCOMPARE(script.Unexpected, 0);
    }

    void cancelledNameDialogStillStartsTheGameAndAsksAgainNextTime() {
        CreateProgramWindows();
        ShowActive();
        GameSeen seen;
        int asked = 0;
        // Presses the button with the mouse instead of closing the window, and counts how often
        // the user was asked.
        auto cancel = [&](QWidget*) {
            ++asked;
            QTest::mouseClick(Einstell->EscButton, Qt::LeftButton);
        };
        // The steps run in this order: dialog and game for the first command, then both once more,
        // since cancelling leaves the name as it was.
        ModalScript script({cancel, PlayGame(seen), cancel, PlayGame(seen)});
        Item("einfachePlusAufgaben")->trigger();
        Item("einfachePlusAufgaben")->trigger();
        QCOMPARE(asked, 2);
        QCOMPARE(seen.Games, 2);
        QCOMPARE(TitelBild->Exercise.PlayerName1, std::string("Mensch"));
        QCOMPARE(script.Unexpected, 0);
    }

    void losingActivationStopsTheGameClock() {
        CreateProgramWindows();
        ShowActive();
        TitelBild->Exercise.PlayerName1 = "Anna";
        BingoForm->Timer1->start();
        // Sends the signal by hand, as the test cannot take the focus from the whole application.
        // The title window is in front here, so this checks the clock without a game.
        emit qApp->applicationStateChanged(Qt::ApplicationInactive);
        QVERIFY(!BingoForm->Timer1->isActive());

        bool stoppedInGame = false;
        ModalScript script({[&](QWidget* window) {
            // Started again inside the game, so that the clock is certainly running when the
            // signal comes.
            BingoForm->Timer1->start();
            emit qApp->applicationStateChanged(Qt::ApplicationInactive);
            stoppedInGame = !BingoForm->Timer1->isActive();
            window->close();
        }});
        Item("einfachePlusAufgaben")->trigger();
        // Also fails if no game opened, since the flag starts as false.
        QVERIFY(stoppedInGame);
    }

    void panelOkAppliesTheChosenRange_data() {
        QTest::addColumn<int>("range");
        QTest::addColumn<int>("carry");
        QTest::addColumn<int>("maxNumber");
        QTest::addColumn<int>("numberStep");
        QTest::addColumn<bool>("carryAllowed");
        QTest::newRow("10 with carry") << 0 << 0 << 10 << 1 << true;
        QTest::newRow("20 without carry") << 1 << 1 << 20 << 1 << false;
        QTest::newRow("100") << 2 << 0 << 100 << 1 << true;
        QTest::newRow("1000 without carry") << 3 << 1 << 1000 << 1 << false;
        // The fifth choice has the same upper limit as the third; only the step of 10 tells them
        // apart.
        QTest::newRow("whole tens") << 4 << 0 << 100 << 10 << true;
    }
    void panelOkAppliesTheChosenRange() {
        QFETCH(int, range);
        QFETCH(int, carry);
        QFETCH(int, maxNumber);
        QFETCH(int, numberStep);
        QFETCH(bool, carryAllowed);
        CreateProgramWindows();
        ShowActive();
        TitelBild->SetupPlus->trigger();
        // The box and the panel behind it must come and go together, so both are checked before
        // and after.
        QVERIFY(TitelBild->GroupBox1->isVisible());
        QVERIFY(TitelBild->Panel1->isVisible());
        QCOMPARE(TitelBild->GroupBox1->title(), QStringLiteral(" Einstellungen für Plus-Augaben "));
        Choose(TitelBild->Zahlenbereich, range);
        Choose(TitelBild->ZehnerUeber, carry);
        // The choices take effect with this click; until then the values in force stay as they
        // were.
        QTest::mouseClick(TitelBild->SetupOK, Qt::LeftButton);
        QVERIFY(!TitelBild->GroupBox1->isVisible());
        QVERIFY(!TitelBild->Panel1->isVisible());
        QCOMPARE(TitelBild->Exercise.MaxNumber, maxNumber);
        QCOMPARE(TitelBild->Exercise.NumberStep, numberStep);
        QCOMPARE(TitelBild->Exercise.CarryAllowed, carryAllowed);
    }

    void wholeTensGiveTheGameCaptionBis100() {
        CreateProgramWindows();
        ShowActive();
        TitelBild->Exercise.PlayerName1 = "Anna";
        // Set through the menu for minus but used by a plus exercise below: both entries open the
        // same panel and share one range.
        TitelBild->MinusSetup->trigger();
        Choose(TitelBild->Zahlenbereich, 4);
        QTest::mouseClick(TitelBild->SetupOK, Qt::LeftButton);
        GameSeen seen;
        ModalScript script({PlayGame(seen)});
        Item("einfachePlusAufgaben")->trigger();
        // The caption names the upper limit alone, so whole tens read like the range up to 100.
        QCOMPARE(seen.Caption, QStringLiteral("einfache Plus-Aufgaben  bis 100"));
        QCOMPARE(TitelBild->Exercise.NumberStep, 10);
    }

    void exerciseFromTheCommandLineStartsAsTheMenuWouldWithThatRange() {
        CreateProgramWindows();
        ShowActive();
        TitelBild->Exercise.PlayerName1 = "Anna";
        GameSeen seen;
        // This and the step below start with values that the checks reject, so the test fails if
        // the game never opens.
        bool carryAtStart = true;
        int stepAtStart = 0;
        ModalScript script({[&](QWidget* window) {
            // Read while the game is open: the range from the command line has to be in force
            // before the start, not after it.
            carryAtStart = TitelBild->Exercise.CarryAllowed;
            stepAtStart = TitelBild->Exercise.NumberStep;
            PlayGame(seen)(window);
        }});
        // The fields are the kind, the mark that a kind was given, the range and whether carrying
        // is allowed.
        TitelBild->StartExercise(TExerciseOptions{202, true, TNumberRange::WholeTens, false});
        QCOMPARE(seen.Games, 1);
        QCOMPARE(seen.Kind, 202);
        QCOMPARE(seen.Caption, QStringLiteral("Minus-Aufgaben bis 100 mit Lücke"));
        QCOMPARE(stepAtStart, 10);
        QVERIFY(!carryAtStart);
        QVERIFY(TitelBild->isVisible());
        // The panel shows the range in force, so that its "&Ok" keeps it.
        TitelBild->SetupPlus->trigger();
        QCOMPARE(TitelBild->Zahlenbereich->ItemIndex(), 4);
        QCOMPARE(TitelBild->ZehnerUeber->ItemIndex(), 1);
    }

    void panelCancelRestoresRangeButKeepsCarryAndTheChoices() {
        CreateProgramWindows();
        ShowActive();
        // Confirmed first: whole tens, without carrying.
        TitelBild->SetupPlus->trigger();
        Choose(TitelBild->Zahlenbereich, 4);
        Choose(TitelBild->ZehnerUeber, 1);
        // From here 100 in steps of 10 without carrying is in force, the state to which the cancel
        // below has to lead back.
        QTest::mouseClick(TitelBild->SetupOK, Qt::LeftButton);

        TitelBild->MinusSetup->trigger();
        QCOMPARE(TitelBild->GroupBox1->title(), QStringLiteral(" Einstellungen für Minus-Augaben "));
        Choose(TitelBild->Zahlenbereich, 3);
        Choose(TitelBild->ZehnerUeber, 0);
        // Cancelling affects the choice of 1000 but does not reset the buttons, so the panel and
        // the values in force differ from now on.
        QTest::mouseClick(TitelBild->SetupBreak, Qt::LeftButton);
        QVERIFY(!TitelBild->GroupBox1->isVisible());
        QCOMPARE(TitelBild->Exercise.MaxNumber, 100);
        QCOMPARE(TitelBild->Exercise.NumberStep, 10);
        // The carry choice was clicked to "allowed" just before, yet the value confirmed earlier
        // stays.
        QCOMPARE(TitelBild->Exercise.CarryAllowed, false);

        // The panel still shows what the user left in it, and Ok applies that.
        TitelBild->SetupPlus->trigger();
        QCOMPARE(TitelBild->Zahlenbereich->ItemIndex(), 3);
        QCOMPARE(TitelBild->ZehnerUeber->ItemIndex(), 0);
        QTest::mouseClick(TitelBild->SetupOK, Qt::LeftButton);
        // The cancelled choices were still marked, so Ok without another click brings in 1000,
        // step 1 and carrying.
        QCOMPARE(TitelBild->Exercise.MaxNumber, 1000);
        QCOMPARE(TitelBild->Exercise.NumberStep, 1);
        QCOMPARE(TitelBild->Exercise.CarryAllowed, true);
    }

    void reopeningThePanelRemembersTheValuesInForceAnew() {
        CreateProgramWindows();
        ShowActive();
        TitelBild->Exercise.MaxNumber = 20;
        TitelBild->SetupPlus->trigger();
        TitelBild->Exercise.MaxNumber = 10; // as if changed since; the second opening must remember this value
        // Opened a second time with no Ok or cancel in between.
        TitelBild->MinusSetup->trigger();
        QTest::mouseClick(TitelBild->SetupBreak, Qt::LeftButton);
        // If the values remembered at the first opening were kept, 20 would come back here.
        QCOMPARE(TitelBild->Exercise.MaxNumber, 10);
    }

    void enterConfirmsTheShownPanelUnlessAnotherButtonHasFocus() {
        CreateProgramWindows();
        ShowActive();
        TitelBild->SetupPlus->trigger();
        Choose(TitelBild->Zahlenbereich, 0);
        // The click has put the focus on a radio button, so the key goes neither to Ok nor to
        // cancel and the panel itself must act on it.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(TitelBild->Zahlenbereich->Item(0)));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(!TitelBild->GroupBox1->isVisible());
        QCOMPARE(TitelBild->Exercise.MaxNumber, 10);

        TitelBild->SetupPlus->trigger();
        Choose(TitelBild->Zahlenbereich, 3);
        TitelBild->SetupBreak->setFocus();
        // With the focus on the cancel button, Enter presses that one: the limit stays 10 although
        // 1000 was marked.
        QTest::keyClick(TitelBild->SetupBreak, Qt::Key_Enter);
        QVERIFY(!TitelBild->GroupBox1->isVisible());
        QCOMPARE(TitelBild->Exercise.MaxNumber, 10);

        // The Enter key of the number pad confirms as well.
        TitelBild->SetupPlus->trigger();
        Choose(TitelBild->Zahlenbereich, 1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
        QVERIFY(!TitelBild->GroupBox1->isVisible());
        QCOMPARE(TitelBild->Exercise.MaxNumber, 20);
    }

    void tabInThePanelGoesOkAbbruchRangeCarry() {
        CreateProgramWindows();
        ShowActive();
        TitelBild->SetupPlus->trigger();
        TitelBild->SetupOK->setFocus();
        // Tab enters a radio group at its marked button, so the stops are those of the start-up
        // range: index 2 for 100 and index 0 for carrying. The last stop is Ok again, which closes
        // the circle.
        const QList<QWidget*> expected{TitelBild->SetupBreak, TitelBild->Zahlenbereich->Item(2),
                                       TitelBild->ZehnerUeber->Item(0), TitelBild->SetupOK};
        for (QWidget* next : expected) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
    }

    void exerciseWhileThePanelIsShownUsesTheSettingsInForce() {
        CreateProgramWindows();
        ShowActive();
        TitelBild->Exercise.PlayerName1 = "Anna";
        TitelBild->SetupPlus->trigger();
        Choose(TitelBild->Zahlenbereich, 3);
        GameSeen seen;
        ModalScript script({PlayGame(seen)});
        Item("MinusEinfach")->trigger();
        // The marked 1000 was not confirmed, so both the caption and the game keep to 100.
        QCOMPARE(seen.Caption, QStringLiteral("einfache Minus-Aufgaben bis 100"));
        QCOMPARE(seen.MaxNumberAtStart, 100);
        QVERIFY(TitelBild->isVisible());
        // The game hides the whole title window; when it returns, the unfinished panel must still
        // be open.
        QVERIFY(TitelBild->GroupBox1->isVisible());
        QVERIFY(TitelBild->Panel1->isVisible());
    }

    void programInfoBoxAtFiftyFifty() {
        CreateProgramWindows();
        ShowActive();
        // Moves the window away from the corner, so that a place counted from the window instead
        // of the screen would not give 50, 50.
        TitelBild->move(300, 200);
        TitelBild->Info1->trigger();
        QCOMPARE(Platform->Boxes.size(), size_t(1));
        const TestPlatform::Box& box = Platform->Boxes[0];
        QCOMPARE(box.kind, TestPlatform::Box::DlgPos);
        QVERIFY(box.type == TMsgDlgType::mtInformation);
        QCOMPARE(box.pos, QPoint(50, 50));
        const QStringList lines = Lines(box.text);
        QCOMPARE(lines.size(), 17);
        QCOMPARE(lines[0], QStringLiteral("Tafolo     Version 1.0"));
        // The numbers count from 0, while the message adds 1 to name the line as a reader counts
        // it.
        for (int empty : {1, 3, 8, 12, 13, 15}) {
            QVERIFY2(lines[empty].isEmpty(), qPrintable(QString::number(empty + 1)));
        }
        QCOMPARE(lines[5], QStringLiteral("Fehlermeldungen, Anregungen, Bemerkungen und Kommentare zu"));
        QCOMPARE(lines[6], QStringLiteral("diesem Programm bitte per e-Mail an:"));
        // Checks the indent and part of the address, not the whole line.
        QVERIFY(lines[7].startsWith(QStringLiteral("       ")) && lines[7].contains(QStringLiteral("example.org")));
        QCOMPARE(lines[9], QStringLiteral("Weitere Lernprogramme zum Download unter"));
        // The first ten characters are blanks and the next is not, so the indent is exactly ten.
        QVERIFY(lines[10].startsWith(QString(10, QLatin1Char(' '))) && !lines[10].at(10).isSpace());
        QVERIFY(lines[11].startsWith(QStringLiteral("oder   ")) && !lines[11].at(7).isSpace());
        QCOMPARE(lines[14], QStringLiteral("Viel Spaß beim Üben!"));
        // The last line has text, so unlike the tips this box does not end with a line break.
        QVERIFY(!lines[16].isEmpty());
    }

    void practiceTipsBoxShowsTheTipsLineByLine() {
        CreateProgramWindows();
        ShowActive();
        TitelBild->Ueben->trigger();
        QCOMPARE(Platform->Boxes.size(), size_t(1));
        const TestPlatform::Box& box = Platform->Boxes[0];
        QCOMPARE(box.kind, TestPlatform::Box::DlgPos);
        QVERIFY(box.type == TMsgDlgType::mtInformation);
        QCOMPARE(box.pos, QPoint(50, 50));
        // Each entry is one line of the box, blanks at its end included. Where two literals follow
        // each other without a comma they form one line, as with "Sicherheit steigern.".
        const QStringList expected{
            "Wie du mit diesem Lernprogrammen üben kannst!",
            "",
            "",
            "Übe möglichst oft!",
            "",
            "Übe nie länger als 30 Minuten, aber übe reglmäßig - am besten täglich!",
            "",
            "Übe an mehreren Tagen hintereinander die gleichen Aufgaben und notiere",
            "deine Ergebnisse! Du wirst feststellen, dass sich deine Leistungen ",
            "verbessern. Üben lohnt sich!",
            "",
            "Setze dir ein Übungsziel! Du kannst zum Beispiel trainieren, ",
            "deine Bedenkzeit zu verbessern oder die Fehlerquote zu senken.",
            "",
            "Fertige dir ein Übungsprotokoll an, in dem du die Zahl der Fehler und",
            "die Bedenkzeit notierst!",
            "",
            "Mit der Zeit wirst du sehen, wie sich die Werte immer weiter verbessern.",
            "",
            "Übe auch Aufgaben die du schon kannst! Du kannst immernoch deine Geschwindigkeit und Sicherheit "
            "steigern.",
            "",
            "Übe nicht, wenn du müde, hungrig oder verärgert bist!",
            "",
            "Lass dich beim Üben nicht ablenken!",
            "",
            "Es ist besser, täglich 20 Minuten zu üben, als einmal pro Woche zwei Stunden!",
            "", // the text ends with a line break
        };
        // Comparing the lists makes Qt Test name the first line that differs, which is easier to
        // find than a difference within one long text.
        QCOMPARE(Lines(box.text), expected);
    }
};

// Makes the application object that widgets need, then runs the slots. The include below brings in
// the generated meta-object code, necessary because the Q_OBJECT class stands in a .cpp file.
QTEST_MAIN(TitelBildTest)
#include "tst_titelbild.moc"
