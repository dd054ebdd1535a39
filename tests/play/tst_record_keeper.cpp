// The learning record of real games: every human move the model decides is one line with its result, the
// computer's moves are not recorded, the game's mistakes are kept for "Das üben wir noch", and a record that
// cannot be kept is said once per run while the game goes on.

#include "PlayTesting.h"
#include "play/RecordKeeper.h"
#include "record/RecordReader.h"
#include "tests/support/ManualClock.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <condition_variable>
#include <mutex>

namespace {

std::unique_ptr<TRecordWriter> WriterInto(const QString& folder) {
    TRecordPlace place;
    place.Folder = folder.toStdString();
    return std::make_unique<TRecordWriter>(place);
}

// A free cell of the mover's board whose answer is not the task's.
TCell OtherCell(const TBingoModel& model) {
    for (int c = 1; c <= 5; ++c) {
        for (int r = 1; r <= 5; ++r) {
            const TCell cell{model.Mover(), c, r};
            if (model.At(cell).Raised && model.At(cell).AnswerText != model.CurrentResult()) {
                return cell;
            }
        }
    }
    return {};
}

// What the tests of whole games play: the same exercise as the game window's tests.
TExercise TestExercise() {
    return PlayExercise();
}

} // namespace

class TestRecordKeeper : public QObject {
    Q_OBJECT

private slots:

    // Anna against the computer and Bert, through the model's own moves: each result word once, with the
    // task, the solution and the answer given; nothing of the computer.
    void eachResultOfAGameIsRecordedAsItIsDecided() {
        QTemporaryDir dir;
        TBingoModel model;
        TRecordKeeper keeper(model);
        keeper.SetWriter(WriterInto(dir.path()));
        TManualClock clock;
        TExercise exercise = TestExercise();
        exercise.TaskKind = 101;
        exercise.MaxNumber = 20;
        exercise.CarryAllowed = false;
        exercise.PlayerName2 = "PC";
        model.SetSeed(3);
        model.PrepareGame(exercise);
        using Testing = TBingoModelTesting;

        // Right: the answer's cell.
        QVERIFY(model.StartTurn());
        const TCell rightCell{1, 2, 2};
        Testing::SetTask(model, "4 + 5 = ", model.At(rightCell).AnswerText);
        clock.Now += 2345;
        QVERIFY(model.Answer(rightCell));
        // The computer's move is not recorded.
        QVERIFY(model.StartTurn());
        const std::optional<TCell> pcCell = model.FindFreeCellWithAnswer(TSearchOrder::ColumnByColumn).Cell;
        QVERIFY(pcCell ? model.Answer(*pcCell).has_value() : model.Pass().has_value());
        // Wrong: another cell.
        QVERIFY(model.StartTurn());
        const TCell wrongCell = OtherCell(model);
        const std::string given = model.At(wrongCell).AnswerText;
        QVERIFY(model.Answer(wrongCell));
        model.Resume();
        Testing::SetMover(model, 1);
        // A right pass, a wrong pass and a time-out.
        QVERIFY(model.StartTurn());
        Testing::SetTask(model, "9 + 9 = ", "kein Feld");
        QVERIFY(model.Pass());
        Testing::SetMover(model, 1);
        QVERIFY(model.StartTurn());
        Testing::SetTask(model, "1 + 1 = ", model.At(TCell{1, 3, 3}).AnswerText);
        QVERIFY(model.Pass());
        model.Resume();
        Testing::SetMover(model, 1);
        QVERIFY(model.StartTurn());
        QVERIFY(model.TimeOut());
        QVERIFY(keeper.WaitForRecord(std::chrono::seconds(10)));

        const std::vector<TPlayerRecord> players = ReadRecordRoot(dir.path().toStdString());
        QCOMPARE(players.size(), std::size_t(1));
        QCOMPARE(players[0].Folder, std::string("Anna"));
        QCOMPARE(players[0].Skipped, std::size_t(0));
        const std::vector<TRecordLine>& lines = players[0].Lines;
        QCOMPARE(lines.size(), std::size_t(5));
        QStringList words;
        for (const TRecordLine& line : lines) {
            words << QString::fromUtf8(RecordResultWord(line.Result).data(), RecordResultWord(line.Result).size());
            QCOMPARE(line.Player, std::string("Anna"));
            QCOMPARE(line.Kind, 101);
            QCOMPARE(line.NumberRange, std::string("20 ohne Übergang"));
        }
        QCOMPARE(words, (QStringList{"richtig", "falsch", "gepasst", "falsch-gepasst", "zeit"}));
        QCOMPARE(lines[0].Task, std::string("4 + 5 ="));
        QCOMPARE(lines[0].Answer, lines[0].Solution);
        QCOMPARE(lines[0].Seconds, 2.3);
        QCOMPARE(lines[1].Answer, given);
        QVERIFY(lines[1].Answer != lines[1].Solution);
        QCOMPARE(lines[2].Solution, std::string("kein Feld"));
        for (int i = 2; i < 5; ++i) {
            QCOMPARE(lines[i].Answer, std::string());
        }

        // The mistakes of the game, until the next game is dealt.
        QCOMPARE(keeper.Mistakes().size(), std::size_t(3));
        QCOMPARE(keeper.Mistakes()[0].Kind, TMistakeKind::WrongAnswer);
        QCOMPARE(keeper.Mistakes()[0].Answer, given);
        QCOMPARE(keeper.Mistakes()[1].Kind, TMistakeKind::WrongPass);
        QCOMPARE(keeper.Mistakes()[2].Kind, TMistakeKind::TimeOut);
        model.PrepareGame(exercise);
        QVERIFY(keeper.Mistakes().empty());
    }

    // A folder that takes the first move, says it cannot keep the record, and then stops answering: the game's
    // mistakes are there at once (what was decided, not what reached the disk), and the end of the run says once
    // why the record cannot be kept and which moves are not known to be kept.
    void theEndOfTheRunNamesTheMovesTheFolderDidNotTake() {
        struct TGate {
            std::mutex Mutex;
            std::condition_variable Opened;
            bool Open = false;
            int Calls = 0;
        };
        auto gate = std::make_shared<TGate>();
        TBingoModel model;
        TRecordKeeper keeper(model);
        keeper.SetQueue(std::make_unique<TRecordQueue>([gate](const TRecordLine&) {
            std::unique_lock lock(gate->Mutex);
            if (++gate->Calls == 1) {
                return std::string("Der Lernstand kann nicht gespeichert werden: /schule: Keine Berechtigung.");
            }
            gate->Opened.wait(lock, [&] { return gate->Open; });
            return std::string();
        }));
        TExercise exercise = TestExercise();
        exercise.PlayerName2 = "PC";
        model.SetSeed(5);
        model.PrepareGame(exercise);
        using Testing = TBingoModelTesting;
        QVERIFY(model.StartTurn());
        Testing::SetTask(model, "2 + 2 = ", "kein Feld");
        QVERIFY(model.Pass());
        for (const char* task : {"3 + 4 = ", "5 + 6 = "}) {
            Testing::SetMover(model, 1);
            QVERIFY(model.StartTurn());
            Testing::SetTask(model, task, "kein Feld");
            QVERIFY(model.TimeOut());
        }
        QVERIFY(QTest::qWaitFor([&] { return keeper.PendingLines().size() == 2; }, 20000));
        QCOMPARE(keeper.Mistakes().size(), std::size_t(2));

        const QString text = keeper.FinishRecord(std::chrono::milliseconds(0));
        const QStringList lines = text.split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 5);
        QCOMPARE(lines[0], QStringLiteral("Der Lernstand kann nicht gespeichert werden: /schule: Keine Berechtigung."));
        QCOMPARE(lines[2], QStringLiteral("2 Züge sind nicht sicher im Lernstand gespeichert, der Ordner hat nicht "
                                          "rechtzeitig geantwortet:"));
        QVERIFY2(lines[3].endsWith(QStringLiteral(" Anna: 3 + 4 =, zeit")), qPrintable(lines[3]));
        QVERIFY2(lines[4].endsWith(QStringLiteral(" Anna: 5 + 6 =, zeit")), qPrintable(lines[4]));
        QCOMPARE(keeper.FinishRecord(std::chrono::milliseconds(0)), QString());
        QCOMPARE(keeper.TakeMessage(), QString());
        const std::lock_guard lock(gate->Mutex);
        gate->Open = true;
        gate->Opened.notify_all();
    }

    // Each game dealt in the run is a game of its own in the record ("Nochmal" deals a new one), with the way it
    // was played: an ordinary game, chosen times tables (ascending), practice of missed facts, a teacher's plan
    // (whatever tables it asks).
    void eachGameDealtHasItsNumberAndMode() {
        QTemporaryDir dir;
        TBingoModel model;
        TRecordKeeper keeper(model);
        keeper.SetWriter(WriterInto(dir.path()));
        model.SetSeed(5);
        TExercise ordinary = TestExercise();
        TExercise tables = ordinary;
        tables.TaskKind = 301;
        tables.Tables = (1u << 9) | (1u << 1) | (1u << 4);
        TExercise practice = ordinary;
        practice.PracticeFacts = {{"7 + 8 = ", "15"}};
        TExercise plan = tables;
        plan.PlanId = "klasse-2027-01-08";
        const std::vector<std::pair<TExercise, int>> games = {
            {ordinary, 2}, {ordinary, 1}, {tables, 1}, {practice, 2}, {plan, 1}};
        for (const auto& [exercise, moves] : games) {
            model.PrepareGame(exercise);
            for (int move = 0; move < moves; ++move) {
                TBingoModelTesting::SetMover(model, 1);
                QVERIFY(model.StartTurn());
                QVERIFY(model.TimeOut());
                model.Resume();
            }
        }
        QCOMPARE(keeper.GameNumber(), 5);
        QVERIFY(keeper.WaitForRecord(std::chrono::seconds(10)));
        const std::vector<TPlayerRecord> players = ReadRecordRoot(dir.path().toStdString());
        QCOMPARE(players.size(), std::size_t(1));
        QStringList seen;
        for (const TRecordLine& line : players[0].Lines) {
            seen << QString::number(line.Game) + " " + QString::fromStdString(line.Mode);
        }
        QCOMPARE(seen, (QStringList{"1 normal", "1 normal", "2 normal", "3 reihen 2,5,10", "4 üben", "4 üben",
                                    "5 plan klasse-2027-01-08"}));
    }

    // After a game, the facts it made fluent: 7 x 8 was right and fast twice yesterday (on disk), and today's right
    // answer makes it fluent; 6 x 7, fluent already, is no news; the next game brings none.
    void theFactsAGameMadeFluentAreNamed() {
        QTemporaryDir dir;
        TManualClock clock;
        const std::time_t today = clock.Calendar;
        {
            TRecordWriter earlier(TRecordPlace{false, false, dir.path().toStdString()}, "pc", 1,
                                  [today] { return today; });
            for (const auto& [task, days] : std::vector<std::pair<std::string, int>>{
                     {"7 x 8 = ", 1}, {"7 x 8 = ", 1}, {"6 x 7 = ", 2}, {"6 x 7 = ", 2}, {"6 x 7 = ", 1}}) {
                TRecordLine line;
                line.Time = RecordTime(today - days * 24 * 60 * 60);
                line.Player = "Anna";
                line.Kind = 301;
                line.NumberRange = "100";
                line.Task = task;
                line.Solution = "1";
                line.Answer = "1";
                line.Seconds = 2;
                QCOMPARE(earlier.Write(line), std::string());
            }
        }
        TBingoModel model;
        TRecordKeeper keeper(model);
        keeper.SetWriter(WriterInto(dir.path()));
        keeper.SetRecordFolder(dir.path().toStdString());
        TExercise exercise = TestExercise();
        exercise.TaskKind = 301;
        exercise.PlayerName2 = "PC";
        model.PrepareGame(exercise);
        for (const char* task : {"7 x 8 = ", "6 x 7 = "}) {
            TBingoModelTesting::SetMover(model, 1);
            QVERIFY(model.StartTurn());
            const TCell cell = OtherCell(model);
            TBingoModelTesting::SetTask(model, task, model.At(cell).AnswerText);
            QVERIFY(model.Answer(cell));
        }
        QVERIFY(keeper.WaitForRecord(std::chrono::seconds(10)));
        QTRY_VERIFY_WITH_TIMEOUT(!keeper.NewlyFluent().empty(), 10000);
        const std::vector<TNewlyFluent> news = keeper.NewlyFluent();
        QCOMPARE(news.size(), std::size_t(1));
        QCOMPARE(news[0].Player, std::string("Anna"));
        QCOMPARE(news[0].Facts, std::vector<std::string>{"7 x 8"});

        model.PrepareGame(exercise);
        TBingoModelTesting::SetMover(model, 1);
        QVERIFY(model.StartTurn());
        QVERIFY(model.TimeOut());
        QVERIFY(keeper.NewlyFluent().empty());
    }

    // A record folder that cannot be made (a file stands in its way, which stops root too): the game plays on,
    // and the reason is said once, when the game window closes, never again in this run.
    void aRecordThatCannotBeKeptIsSaidOnceAndTheGameGoesOn() {
        QTemporaryDir dir;
        QFile blocker(dir.filePath("datei"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        TTurnEngine engine;
        TFakeWindow window(engine);
        TBingoModel& model = engine.Model();
        engine.Keeper().SetWriter(WriterInto(dir.filePath("datei/lernstand")));
        window.Start(TestExercise());
        for (int move = 0; move < 3; ++move) {
            const uint64_t turns = model.TurnCount();
            engine.Pass();
            QVERIFY(model.TurnCount() > turns);
        }
        QVERIFY(window.Boxes.size() <= 3); // wrong passes only: the record said nothing yet
        for (const QString& box : window.Boxes) {
            QVERIFY2(box.startsWith(QStringLiteral("wrong pass Das ist die Lösung!")), qPrintable(box));
        }
        window.Boxes.clear();
        QVERIFY(engine.Keeper().WaitForRecord(std::chrono::seconds(10)));
        QVERIFY(window.Close());
        // The wrong passes are listed in "Das üben wir noch" first; the record's reason is the one message.
        const QStringList messages = window.Boxes.filter(QRegularExpression(QStringLiteral("^record ")));
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages[0].startsWith(QStringLiteral("record Der Lernstand kann nicht")), qPrintable(messages[0]));
        // The next game of the run records nothing either, and says nothing more.
        window.Boxes.clear();
        window.Start(TestExercise(), 2);
        engine.Pass();
        QVERIFY(window.Close());
        for (const QString& box : window.Boxes) {
            QVERIFY(!box.startsWith(QStringLiteral("record Der Lernstand")));
        }
    }

    // The class folder configured on a share that is not mounted: nothing is made under the mount point, the
    // game plays on, and the message when the window closes says the class folder is missing.
    void aMissingClassFolderIsNotMadeAndTheGameGoesOn() {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("mnt")));
        const QString root = dir.filePath(QStringLiteral("mnt/schule/klasse3b"));
        TTurnEngine engine;
        TFakeWindow window(engine);
        TBingoModel& model = engine.Model();
        engine.Keeper().SetWriter(std::make_unique<TRecordWriter>(TRecordPlace{false, true, root.toStdString()}));
        window.Start(PlayExercise("Ole", "Bert"));
        for (int move = 0; move < 3; ++move) {
            const uint64_t turns = model.TurnCount();
            engine.Pass();
            QVERIFY(model.TurnCount() > turns);
        }
        window.Boxes.clear();
        QVERIFY(engine.Keeper().WaitForRecord(std::chrono::seconds(10)));
        QVERIFY(window.Close());
        // The wrong passes are listed in "Das üben wir noch" first; the record's reason is the one message.
        const QStringList messages = window.Boxes.filter(QRegularExpression(QStringLiteral("^record ")));
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0], QStringLiteral("record Der Lernstand kann nicht gespeichert werden: Den Klassenordner ") +
                                  root +
                                  QStringLiteral(" gibt es nicht. Ist das Laufwerk des Schulservers nicht "
                                                 "verbunden?"));
        QVERIFY(QDir(dir.filePath(QStringLiteral("mnt"))).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestRecordKeeper)
#include "tst_record_keeper.moc"
