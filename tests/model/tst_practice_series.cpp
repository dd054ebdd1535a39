// Practice that adapts, over a series of games as "Nochmal" deals them: a child's record with open, due and
// sure facts; each game's practice facts come from the record as decided so far, the child answers the practice
// facts right three times in four, and every move becomes a line of the record. Fixed seeds throughout.

#include "model/BingoModel.h"
#include "record/Practice.h"
#include "record/RecordWriter.h"
#include "tasks/TaskKinds.h"

#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

namespace {

const std::string Child = "Kim";
constexpr int32_t Kind = 301;
const int32_t Today = *RecordDay("2026-12-16");

TRecordLine Line(const std::string& task, const std::string& solution, bool right, int32_t day, int second) {
    TRecordLine line;
    line.Time = RecordDayText(day) + "T10:" + (second / 60 % 60 < 10 ? "0" : "") + std::to_string(second / 60 % 60) +
                ":" + (second % 60 < 10 ? "0" : "") + std::to_string(second % 60) + "+01:00";
    line.Player = Child;
    line.Kind = Kind;
    line.NumberRange = "100";
    line.Task = task;
    line.Solution = solution;
    line.Answer = right ? solution : "1";
    line.Result = right ? TRecordResult::Richtig : TRecordResult::Falsch;
    line.Seconds = 2.0;
    return line;
}

// Ten open facts (9 x 5 and 5 x 9 share 45, 8 x 7 and 7 x 8 share 56: the most recently missed), two due (right on one
// day a week ago), and sure facts that are not due.
std::vector<TRecordLine> StartingRecord() {
    std::vector<TRecordLine> lines;
    int second = 0;
    for (const char* task : {"2 x 2", "3 x 3", "4 x 4", "5 x 5"}) {
        for (int i = 0; i < 3; ++i) {
            const int a = task[0] - '0';
            lines.push_back(Line(std::string(task) + " =", std::to_string(a * a), true, Today, second++));
        }
    }
    for (const auto& [task, solution] :
         std::vector<std::pair<std::string, std::string>>{{"6 x 6 =", "36"}, {"7 x 6 =", "42"}}) {
        for (int i = 0; i < 3; ++i) {
            lines.push_back(Line(task, solution, true, Today - 7, second++));
        }
    }
    for (const auto& [task, solution] : std::vector<std::pair<std::string, std::string>>{{"6 x 8 =", "48"},
                                                                                         {"9 x 9 =", "81"},
                                                                                         {"4 x 7 =", "28"},
                                                                                         {"3 x 9 =", "27"},
                                                                                         {"8 x 9 =", "72"},
                                                                                         {"7 x 7 =", "49"},
                                                                                         {"9 x 5 =", "45"},
                                                                                         {"5 x 9 =", "45"},
                                                                                         {"7 x 8 =", "56"},
                                                                                         {"8 x 7 =", "56"}}) {
        lines.push_back(Line(task, solution, false, Today - 1, second++));
    }
    return lines;
}

struct TSeries {
    std::vector<std::vector<std::string>> Dealt; // the practice keys on the board, per game
    std::vector<std::set<std::string>> OpenOrDueAtDeal;
    int PracticeTurns = 0; // the child's turns that asked a practice fact while some were open or due
    int PracticeTurnsOpenOrDue = 0;
    int ChildTurns = 0;
    std::set<std::string> Left; // facts that left the set
    std::vector<std::set<std::string>> LeftAfterGame;
};

// Plays `games` games of practice by the child as player `practising` against the computer.
TSeries PlaySeries(int practising, int games, uint64_t seed) {
    TSeries series;
    std::vector<TRecordLine> record = StartingRecord();
    TPracticeSet set;
    TBingoModel model;
    TRandom childLuck;
    childLuck.Seed(seed * 7 + 1);
    int second = 1000;
    model.SetDealer([&](TExercise& game) {
        game.PracticePlayer = practising;
        const std::vector<TPracticeCandidate> candidates = PracticeCandidates(record, Kind, Today, true);
        std::set<std::string> openOrDue;
        for (const TPracticeCandidate& c : candidates) {
            if (c.Reason != TPracticeReason::Unsure) {
                openOrDue.insert(c.Key);
            }
        }
        series.OpenOrDueAtDeal.push_back(openOrDue);
        game.PracticeFacts = set.Deal(game, candidates);
        series.Dealt.push_back(set.Keys());
    });
    TExercise exercise;
    exercise.TaskKind = Kind;
    exercise.PlayerName1 = practising == 1 ? Child : "PC";
    exercise.PlayerName2 = practising == 1 ? "PC" : Child;
    for (int game = 0; game < games; ++game) {
        model.SetSeed(seed + static_cast<uint64_t>(game));
        model.PrepareGame(exercise);
        const std::vector<std::string> keys = series.Dealt.back();
        for (int move = 0; move < 200 && model.StartTurn(); ++move) {
            const bool child = model.Mover() == practising;
            const std::string task = model.CurrentTask();
            const std::string key = FactKey(task);
            const bool practice = child && std::find(keys.begin(), keys.end(), key) != keys.end();
            bool right = true;
            if (child) {
                ++series.ChildTurns;
                if (practice && !series.OpenOrDueAtDeal.back().empty()) {
                    ++series.PracticeTurns;
                    series.PracticeTurnsOpenOrDue += series.OpenOrDueAtDeal.back().contains(key);
                }
                right = !practice || childLuck.Below(4) != 0;
            }
            const std::optional<TCell> cell = model.FindFreeCellWithAnswer(TSearchOrder::ColumnByColumn).Cell;
            std::optional<TMoveOutcome> outcome;
            if (right) {
                outcome = cell ? model.Answer(*cell) : model.Pass();
            } else {
                outcome = model.TimeOut();
            }
            if (child) {
                set.Observe(outcome->Task, outcome->IsRight());
                record.push_back(Line(outcome->Task, outcome->Solution, outcome->IsRight(), Today, second++));
            }
            model.Resume();
            if (model.GameOver()) {
                break;
            }
        }
        series.LeftAfterGame.push_back(set.Done());
    }
    return series;
}

bool Contains(const std::vector<std::string>& keys, const std::string& key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

} // namespace

class PracticeSeriesTest : public QObject {
    Q_OBJECT

private slots:
    void practiceAdaptsOverASeriesOfGames_data() {
        QTest::addColumn<int>("practising");
        QTest::addColumn<uint64_t>("seed");
        QTest::newRow("the child as player 1") << 1 << uint64_t(4711);
        QTest::newRow("the computer as player 1, the child as player 2") << 2 << uint64_t(815);
        QTest::newRow("another seed") << 1 << uint64_t(99);
    }
    void practiceAdaptsOverASeriesOfGames() {
        QFETCH(int, practising);
        QFETCH(uint64_t, seed);
        const TSeries series = PlaySeries(practising, 12, seed);

        // The first game: eight open facts, the most recently missed first, one of each answer.
        const std::vector<std::string>& first = series.Dealt.front();
        QCOMPARE(first.size(), std::size_t(8));
        QVERIFY(!Contains(first, "6 x 6") && !Contains(first, "2 x 2"));
        QVERIFY(Contains(first, "7 x 7"));
        QVERIFY(Contains(first, "9 x 5") != Contains(first, "5 x 9"));
        QVERIFY(Contains(first, "7 x 8") != Contains(first, "8 x 7"));

        // Facts with one answer take turns: both come within three games.
        for (const auto& pair : {std::pair{"9 x 5", "5 x 9"}, std::pair{"7 x 8", "8 x 7"}}) {
            bool one = false;
            bool other = false;
            for (std::size_t game = 0; game < 3; ++game) {
                one = one || Contains(series.Dealt[game], pair.first);
                other = other || Contains(series.Dealt[game], pair.second);
            }
            QVERIFY2(one && other, pair.first);
        }

        // Practice turns ask open or due facts while there are some, and about one turn in three is one.
        QVERIFY2(series.PracticeTurns > 30, qPrintable(QString::number(series.PracticeTurns)));
        QVERIFY2(series.PracticeTurnsOpenOrDue >= 0.95 * series.PracticeTurns,
                 qPrintable(QStringLiteral("%1 of %2").arg(series.PracticeTurnsOpenOrDue).arg(series.PracticeTurns)));
        const double share = static_cast<double>(series.PracticeTurns) / series.ChildTurns;
        QVERIFY2(share > 0.2 && share < 0.5, qPrintable(QString::number(share)));

        // A fact right three times in a row leaves and never comes back; the next ones take its place,
        // the due facts once the open ones are done.
        bool refilled = false;
        for (std::size_t game = 1; game < series.Dealt.size(); ++game) {
            for (const std::string& key : series.LeftAfterGame[game - 1]) {
                QVERIFY2(!Contains(series.Dealt[game], key), key.c_str());
            }
            for (const std::string& key : series.Dealt[game]) {
                bool before = false;
                for (std::size_t earlier = 0; earlier < game; ++earlier) {
                    before = before || Contains(series.Dealt[earlier], key);
                }
                refilled = refilled || (!before && !series.LeftAfterGame[game - 1].empty());
            }
        }
        QVERIFY(!series.LeftAfterGame.back().empty());
        QVERIFY(refilled);
        bool dueCame = false;
        for (const std::vector<std::string>& keys : series.Dealt) {
            dueCame = dueCame || Contains(keys, "6 x 6") || Contains(keys, "7 x 6");
        }
        QVERIFY(dueCame);
    }

    // Facts with one answer take turns only where the kind keeps answers unique on a board; where it repeats
    // answers (the gaps of kind 302), both stand on the board together. A fact right three times in a row leaves,
    // a miss in between starts the count again.
    void sharedAnswersAndLeavingTheSet() {
        const std::vector<TPracticeCandidate> candidates{{{"9 x 5 =", "45"}, "9 x 5", TPracticeReason::Open},
                                                         {{"5 x 9 =", "45"}, "5 x 9", TPracticeReason::Open},
                                                         {{"6 x 7 =", "42"}, "6 x 7", TPracticeReason::Due}};
        TExercise times;
        times.TaskKind = 301;
        TPracticeSet set;
        QCOMPARE(set.Deal(times, candidates).size(), std::size_t(2));
        QCOMPARE(set.Keys(), (std::vector<std::string>{"9 x 5", "6 x 7"}));
        QCOMPARE(set.Deal(times, candidates).size(), std::size_t(2));
        QCOMPARE(set.Keys(), (std::vector<std::string>{"5 x 9", "6 x 7"}));
        for (const bool right : {true, true, false, true, true}) {
            set.Observe("6 x 7 = ", right);
        }
        QVERIFY(set.Done().empty());
        set.Observe("6 x 7 = ", true);
        QCOMPARE(set.Done(), (std::set<std::string>{"6 x 7"}));
        QCOMPARE(set.Deal(times, candidates).size(), std::size_t(1));
        QCOMPARE(set.Keys(), (std::vector<std::string>{"9 x 5"}));

        TExercise gaps;
        gaps.TaskKind = 302;
        TPracticeSet repeating;
        const std::vector<TPracticeCandidate> gapFacts{{{"9 x  ??  = 45", "5"}, "9 x ? = 45", TPracticeReason::Open},
                                                       {{"7 x  ??  = 35", "5"}, "7 x ? = 35", TPracticeReason::Open}};
        QCOMPARE(repeating.Deal(gaps, gapFacts).size(), std::size_t(2));
    }

    // When nothing is open or due, the unsure facts are practised; without them nothing is.
    void unsureFactsOnlyWhenNothingIsOpenOrDue() {
        std::vector<TRecordLine> lines{Line("3 x 7 =", "21", true, Today, 1), Line("6 x 7 =", "42", false, Today, 2)};
        std::vector<TPracticeCandidate> candidates = PracticeCandidates(lines, Kind, Today, true);
        QCOMPARE(candidates.size(), std::size_t(1));
        QCOMPARE(candidates[0].Key, std::string("6 x 7"));
        lines.pop_back();
        QVERIFY(PracticeCandidates(lines, Kind, Today, false).empty());
        candidates = PracticeCandidates(lines, Kind, Today, true);
        QCOMPARE(candidates.size(), std::size_t(1));
        QCOMPARE(candidates[0].Reason, TPracticeReason::Unsure);
        // The next day the unsure fact is due.
        QCOMPARE(PracticeCandidates(lines, Kind, Today + 1, false).size(), std::size_t(1));
        const std::vector<TPracticeKind> kinds = PracticeKinds(lines, Today + 1);
        QCOMPARE(kinds.size(), std::size_t(1));
        QCOMPARE(kinds[0].Due, 1);
    }

    // A decided move that already reached the disk counts once; one that did not counts too.
    void decidedMovesMeetTheDiskOnce() {
        QTemporaryDir dir;
        TRecordPlace place;
        place.Folder = dir.path().toStdString();
        TRecordWriter writer(place, "pc", 1, [] { return std::time_t(1797426309); });
        const TRecordLine onDisk = Line("6 x 7 =", "42", false, Today, 1);
        TRecordLine written = onDisk;
        written.Time.clear();
        QCOMPARE(writer.Write(written), std::string());
        const TPracticeLines lines(place.Folder, Child);
        TRecordLine decided = onDisk;
        decided.Time = RecordTime(1797426309 + 2);
        TRecordLine later = Line("6 x 7 =", "42", true, Today, 30);
        later.Time = RecordTime(1797426309 + 20);
        const std::vector<TRecordLine> merged = lines.With(std::vector<TRecordLine>{decided, later});
        QCOMPARE(merged.size(), std::size_t(2));
        QCOMPARE(merged.front(), decided); // the move as decided, not its copy on disk
        QCOMPARE(merged.back().Result, TRecordResult::Richtig);
        QCOMPARE(lines.With({}).size(), std::size_t(1));
    }
};

QTEST_GUILESS_MAIN(PracticeSeriesTest)
#include "tst_practice_series.moc"
