// A soak: a thousand games between two computers, one after another in one window. Each game must end with
// its winner's line and message, and the stack must stay as deep as it was in the first game: the turns of
// two computers follow each other in a loop, so no game grows the stack however many moves it takes.

#include "tst_bingo_support.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>

class TestBingoSoak : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { QVERIFY(NoWindowLeft()); }

    void thousandComputerGamesKeepTheStackFlat() {
        TExercise Settings = TestExercise();
        Settings.PlayerName1 = "PC";
        Settings.PlayerName2 = "PC";
        // A middling pace: every game of the thousand glides at it ("&Nochmal" plays the same exercise again).
        Settings.CursorStep = 4;
        TestPlatformScope platform;
        TBingoForm form;
        StartGame(form, 1, Settings);

        // Depth below this frame, in bytes, of the deepest wait seen, per turn of a game.
        volatile char base = 0;
        const auto baseAddress = reinterpret_cast<uintptr_t>(&base);
        std::map<uint64_t, uintptr_t> deepestByTurn;
        uint64_t firstTurnOfGame = 0;
        bool recording = false; // the first game runs from the activation, the others from "&Nochmal"
        platform.OnWait = [&] {
            if (!recording) {
                return;
            }
            volatile char probe = 0;
            const uintptr_t depth = baseAddress - reinterpret_cast<uintptr_t>(&probe);
            uintptr_t& deepest = deepestByTurn[form.Model().TurnCount() - firstTurnOfGame];
            deepest = std::max(deepest, depth);
        };

        QVERIFY(ShowAndStart(form));
        int games = 0;
        uint64_t longestGame = 0;
        for (; games < 1000; ++games) {
            QVERIFY(form.Model().GameOver());
            const TBingoBoard& winner = form.Model().PlayerOneToMove() ? form.Model().Board1() : form.Model().Board2();
            const TBingoBoard& loser = form.Model().PlayerOneToMove() ? form.Model().Board2() : form.Model().Board1();
            QVERIFY(FiveInALine(winner));
            QVERIFY(!FiveInALine(loser));
            QCOMPARE(platform.Boxes.back().text, QStringLiteral("Der PC hat gewonnen!"));
            longestGame = std::max(longestGame, form.Model().TurnCount() - firstTurnOfGame);
            platform.Boxes.clear();
            platform.CursorPath.clear();
            firstTurnOfGame = form.Model().TurnCount();
            recording = true;
            ClickPass(form); // "&Nochmal": the next game runs inside this click
        }
        QCOMPARE(games, 1000);
        QVERIFY(form.Model().GameOver());

        uintptr_t shallowest = UINTPTR_MAX;
        uintptr_t deepest = 0;
        for (const auto& [turn, depth] : deepestByTurn) {
            shallowest = std::min(shallowest, depth);
            deepest = std::max(deepest, depth);
        }
        qInfo("longest game %llu turns; deepest wait per turn between %llu and %llu bytes below the test",
              static_cast<unsigned long long>(longestGame), static_cast<unsigned long long>(shallowest),
              static_cast<unsigned long long>(deepest));
        // One nested turn more would cost at least a few hundred bytes; a long game, many kilobytes.
        QVERIFY(longestGame >= 20);
        QVERIFY2(deepest - shallowest < 512, "the stack grew with the turns of a game");
        form.close();
    }
};

QTEST_MAIN(TestBingoSoak)
#include "tst_bingo_soak.moc"
