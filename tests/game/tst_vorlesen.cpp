// "Vorlesen" through the speech double: a human's task is spoken as it appears and again on W, the computer's
// tasks are not; a wrong move says the solution and a win the winner; nothing is said while it is off or a
// screen reader runs; without a voice the game says so once and plays on.

#include "tst_bingo_support.h"

#include "game/Vorlesen.h"
#include "tasks/SpokenTask.h"
#include "tests/support/TestSpeech.h"

#include <memory>

class TestVorlesen : public QObject, protected TGameFixture {
    Q_OBJECT

    std::unique_ptr<TestSpeechScope> speech;

    QString SpokenNow() const { return QString::fromStdString(SpokenTask(form->Model().CurrentTask())); }
    void PressW() { QTest::keyClick(form.get(), Qt::Key_W); }

private slots:
    void init() {
        speech = std::make_unique<TestSpeechScope>();
        SetUpGame();
        Settings.ReadAloud = true;
    }

    void cleanup() {
        TearDownGame();
        speech.reset();
        QVERIFY(NoWindowLeft());
    }

    void aHumansTaskIsSpokenAsItAppearsAndAgainOnW() {
        Settings.SpeechRate = -2;
        Start("Anna", "Bert");
        QCOMPARE(speech->Texts(), QStringList{SpokenNow()});
        QCOMPARE(speech->Spoken.back().Rate, -0.4);
        QVERIFY(!SpokenNow().contains(QLatin1Char('+')));
        QVERIFY(form->accessibleDescription().contains(QStringLiteral("Taste W")));
        PressW();
        QCOMPARE(speech->Texts(), (QStringList{SpokenNow(), SpokenNow()}));
        // Bert's turn after a pass: his task is spoken in turn.
        TBingoModelTesting::SetTask(form->Model(), "1 + 1 = ", "999");
        const QString before = speech->Texts().join(QLatin1Char('|'));
        ClickPass(*form);
        QVERIFY(!form->Model().PlayerOneToMove());
        QCOMPARE(speech->Texts().last(), SpokenNow());
        QVERIFY(speech->Texts().join(QLatin1Char('|')).startsWith(before));
    }

    void theComputersTasksAreNotSpoken() {
        Start("PC", "Anna");
        // The computer moved first; only Anna's task was said.
        QVERIFY(!form->Model().ComputerToMove());
        QCOMPARE(speech->Texts().size(), 1);
        QCOMPARE(speech->Texts().front(), SpokenNow());
    }

    void aWrongMoveSaysTheSolutionAndAWinTheWinner() {
        Start("Anna", "Bert");
        TBingoModelTesting::SetTask(form->Model(), " ??  x 6 = 24", "4");
        const TFieldButton* wrong = CellWithout(form->Model().Board1(), "4");
        QVERIFY(wrong != nullptr);
        ClickCell(*form, *wrong);
        QVERIFY(speech->Texts().contains(QStringLiteral("Die Lösung ist 4")));
        QCOMPARE(WinnerText("Anna", false), QStringLiteral("Anna hat gewonnen"));
        QCOMPARE(WinnerText("PC", true), QStringLiteral("Der PC hat gewonnen"));
    }

    void aWinIsSpokenWithTheWinner() {
        Start("Anna", "PC");
        // Anna marks the first row but one, then her last cell: five in a line.
        for (int column = 1; column <= 5 && !form->Model().GameOver(); ++column) {
            if (form->Model().ComputerToMove()) {
                break;
            }
            const TFieldButton& cell = form->Model().Board1()(column, 1);
            TBingoModelTesting::SetTask(form->Model(), cell.TaskText, cell.AnswerText);
            ClickCell(*form, cell);
            QTRY_VERIFY(!form->TurnRunning());
        }
        QTRY_VERIFY(form->Model().GameOver());
        // The winner is the mover of the last turn, as the game's own message says.
        const QString winner = WinnerText(form->Model().MoversName(), form->Model().ComputerToMove());
        QVERIFY2(speech->Texts().contains(winner), qPrintable(speech->Texts().join(QLatin1Char('|'))));
    }

    void offItSaysNothingAndWIsNoKey() {
        Settings.ReadAloud = false;
        Start("Anna", "Bert");
        PressW();
        ClickPass(*form);
        QVERIFY(speech->Spoken.empty());
        QVERIFY(form->accessibleDescription().isEmpty());
    }

    void whileAScreenReaderRunsNothingIsSpoken() {
        speech->ReaderRunning = true;
        Start("Anna", "Bert");
        PressW();
        QVERIFY(speech->Spoken.empty());
        QVERIFY(!speech->Notes.isEmpty() && speech->Notes.front().startsWith(QStringLiteral("still ")));
        QVERIFY(platform->Boxes.empty());
    }

    // The last test of the program: that no voice can be reached is said once per run.
    void withoutAVoiceTheGameSaysSoOnceAndPlaysOn() {
        speech->CanSpeak = false;
        Start("Anna", "Bert");
        QCOMPARE(platform->Boxes.size(), std::size_t(1));
        QVERIFY(platform->Boxes.front().text.startsWith(QStringLiteral("Vorlesen geht auf diesem Rechner nicht")));
        const uint64_t turns = form->Model().TurnCount();
        TBingoModelTesting::SetTask(form->Model(), "1 + 1 = ", "999");
        ClickPass(*form);
        QVERIFY(form->Model().TurnCount() > turns);
        // The next game does not say it again.
        platform->Boxes.clear();
        StartGame(*form, 2, Settings);
        QVERIFY(platform->Boxes.empty());
    }
};

QTEST_MAIN(TestVorlesen)
#include "tst_vorlesen.moc"
