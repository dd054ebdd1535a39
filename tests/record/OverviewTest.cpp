// The overview of a record folder: the grids' cells from the moves on their facts, the totals, shares, medians
// and games, the last seven days, the facts missed most often lately and the table for a spreadsheet; read from
// hand-made lines and from files the writer really wrote.

#include "record/Overview.h"
#include "record/RecordNames.h"
#include "record/RecordWriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <string>
#include <vector>

Q_DECLARE_METATYPE(TFactState)
Q_DECLARE_METATYPE(TGridKind)

namespace {

// A move at a given day and second: "r" right, "p" right pass, "f" wrong (answered "99"), "z" time-out.
TRecordLine Move(char what, const std::string& task, int32_t kind = 301, const std::string& day = "2026-12-16",
                 int second = 0, double seconds = 2.0, const std::string& range = "100") {
    TRecordLine line;
    const int minute = second / 60;
    const int s = second % 60;
    line.Time = day + "T10:" + (minute < 10 ? "0" : "") + std::to_string(minute) + ":" + (s < 10 ? "0" : "") +
                std::to_string(s) + "+01:00";
    line.Player = "Lena";
    line.Kind = kind;
    line.NumberRange = range;
    line.Task = task;
    line.Solution = "1";
    line.Seconds = seconds;
    switch (what) {
    case 'r':
        line.Result = TRecordResult::Richtig;
        line.Answer = "1";
        break;
    case 'p':
        line.Result = TRecordResult::Gepasst;
        break;
    case 'f':
        line.Result = TRecordResult::Falsch;
        line.Answer = "99";
        break;
    default:
        line.Result = TRecordResult::Zeit;
        break;
    }
    return line;
}

TPlayerRecord Record(std::vector<TRecordLine> lines) {
    TPlayerRecord record;
    record.Folder = "Lena";
    record.Lines = std::move(lines);
    return record;
}

} // namespace

class OverviewTest : public QObject {
    Q_OBJECT

private slots:
    // Each cell takes every move that asks its fact, in time order: the plain task and both gaps of the times
    // table, plus and minus only up to 20; other kinds and ranges leave the grids alone.
    void gridCellStateFollowsTheMovesOnItsFact_data() {
        QTest::addColumn<QStringList>("tasks");
        QTest::addColumn<QString>("moves");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("range");
        QTest::addColumn<TGridKind>("grid");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<TFactState>("state");
        const QStringList t78{"7 x 8 = "};
        QTest::newRow("never asked") << t78 << "" << 301 << "100" << TGridKind::Times << 7 << 8 << TFactState::Never;
        QTest::newRow("missed: open") << t78 << "f" << 301 << "100" << TGridKind::Times << 7 << 8 << TFactState::Open;
        QTest::newRow("right twice: unsure")
            << t78 << "rr" << 301 << "100" << TGridKind::Times << 7 << 8 << TFactState::Unsure;
        QTest::newRow("missed, then right three times: practised")
            << t78 << "frpr" << 301 << "100" << TGridKind::Times << 7 << 8 << TFactState::Sure;
        QTest::newRow("practised, then missed: reopened")
            << t78 << "rrrz" << 301 << "100" << TGridKind::Times << 7 << 8 << TFactState::Open;
        QTest::newRow("8 x 7 is its own cell")
            << t78 << "f" << 301 << "100" << TGridKind::Times << 8 << 7 << TFactState::Never;
        QTest::newRow("both gaps and the plain task are one cell, the worst of them shown")
            << QStringList{"7 x ?? = 56", "?? x 8 = 56", "7 x 8 = ", "7 x 8 = "} << "frrr" << 302 << "100"
            << TGridKind::Times << 7 << 8 << TFactState::Open;
        QTest::newRow("every form sure: sure")
            << QStringList{"7 x ?? = 56", "7 x ?? = 56", "7 x ?? = 56", "7 x 8 = ", "7 x 8 = ", "7 x 8 = "} << "rrrrrr"
            << 302 << "100" << TGridKind::Times << 7 << 8 << TFactState::Sure;
        QTest::newRow("a sure form and an unsure one: unsure")
            << QStringList{"7 x 8 = ", "7 x 8 = ", "7 x 8 = ", "?? x 8 = 56"} << "rrrr" << 302 << "100"
            << TGridKind::Times << 7 << 8 << TFactState::Unsure;
        QTest::newRow("a gap beside 0 names no cell")
            << QStringList{"0 x ?? = 0"} << "f" << 302 << "100" << TGridKind::Times << 0 << 0 << TFactState::Never;
        QTest::newRow("0 x 10 is in the grid")
            << QStringList{"0 x 10 = "} << "f" << 301 << "100" << TGridKind::Times << 0 << 10 << TFactState::Open;
        QTest::newRow("other kinds stay out")
            << t78 << "f" << 311 << "100" << TGridKind::Times << 7 << 8 << TFactState::Never;
        QTest::newRow("plus up to 20") << QStringList{"12 + 5 = "} << "f" << 101 << "20" << TGridKind::Plus << 12 << 5
                                       << TFactState::Open;
        QTest::newRow("plus up to 20 without carrying") << QStringList{"12 + 5 = "} << "r" << 101 << "20 ohne Übergang"
                                                        << TGridKind::Plus << 12 << 5 << TFactState::Unsure;
        QTest::newRow("plus up to 100 stays out")
            << QStringList{"12 + 5 = "} << "f" << 101 << "100" << TGridKind::Plus << 12 << 5 << TFactState::Never;
        QTest::newRow("minus up to 10") << QStringList{"9 - 3 = "} << "f" << 201 << "10" << TGridKind::Minus << 9 << 3
                                        << TFactState::Open;
    }
    void gridCellStateFollowsTheMovesOnItsFact() {
        QFETCH(QStringList, tasks);
        QFETCH(QString, moves);
        QFETCH(int, kind);
        QFETCH(QString, range);
        QFETCH(TGridKind, grid);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(TFactState, state);
        std::vector<TRecordLine> lines;
        for (int i = 0; i < moves.size(); ++i) {
            lines.push_back(Move(moves[i].toLatin1(), tasks[std::min<int>(i, int(tasks.size()) - 1)].toStdString(),
                                 kind, "2026-12-16", i, 2.0, range.toStdString()));
        }
        const TPlayerOverview overview = SummarisePlayer(Record(lines), "2026-12-16");
        const TFactGrid& cells = grid == TGridKind::Times  ? overview.Times
                                 : grid == TGridKind::Plus ? overview.Plus
                                                           : overview.Minus;
        QCOMPARE(cells.Size, grid == TGridKind::Times ? 11 : 21);
        QCOMPARE(cells.At(row, column), state);
        const int others = int(
            std::count_if(cells.Cells.begin(), cells.Cells.end(), [](TFactState s) { return s != TFactState::Never; }));
        QVERIFY(others <= 1);
    }

    // A cell counts the tries and right answers of all its forms and names the open ones, so a single slip and
    // a fact missed many times, or a plain task that is sure while its gap is open, can be told apart.
    void aCellCountsAllItsFormsAndNamesTheOpenOnes() {
        std::vector<TRecordLine> lines{
            Move('r', "6 x 6 = ", 301, "2026-12-16", 0),    Move('r', "6 x 6 = ", 301, "2026-12-16", 1),
            Move('r', "6 x 6 = ", 301, "2026-12-16", 2),    Move('f', "6 x ?? = 36", 302, "2026-12-16", 3),
            Move('r', "6 x ?? = 36", 302, "2026-12-16", 4), Move('p', "?? x 6 = 36", 302, "2026-12-16", 5),
            Move('f', "7 x 8 = ", 301, "2026-12-16", 6),    Move('z', "7 x 8 = ", 301, "2026-12-16", 7),
            Move('f', "7 x ?? = 56", 302, "2026-12-16", 8),
        };
        const TPlayerOverview o = SummarisePlayer(Record(lines), "2026-12-16");
        const std::size_t six = o.Times.Index(6, 6);
        QCOMPARE(o.Times.Cells[six], TFactState::Open);
        QCOMPARE(o.Times.Tries[six], 6);
        QCOMPARE(o.Times.Right[six], 5);
        QCOMPARE(o.Times.OpenForms[six], std::vector<std::string>{"6 x ? = 36"});
        const std::size_t seven = o.Times.Index(7, 8);
        QCOMPARE(o.Times.Tries[seven], 3);
        QCOMPARE(o.Times.Right[seven], 0);
        QCOMPARE(o.Times.OpenForms[seven], (std::vector<std::string>{"7 x 8", "7 x ? = 56"}));
        QCOMPARE(o.Times.Tries[o.Times.Index(8, 7)], 0);
        QVERIFY(o.Times.OpenForms[o.Times.Index(8, 7)].empty());
    }

    // A missed fact says where it stands now: still open, or sure since.
    void missedFactsSayTheirStateNow() {
        const std::vector<TRecordLine> lines{
            Move('f', "4 x 4 = ", 301, "2026-12-16", 0), Move('f', "4 x 4 = ", 301, "2026-12-16", 1),
            Move('f', "5 x 5 = ", 301, "2026-12-16", 2), Move('r', "5 x 5 = ", 301, "2026-12-16", 3),
            Move('r', "5 x 5 = ", 301, "2026-12-16", 4), Move('r', "5 x 5 = ", 301, "2026-12-16", 5),
        };
        const TPlayerOverview o = SummarisePlayer(Record(lines), "2026-12-16");
        QCOMPARE(o.Missed.size(), std::size_t(2));
        QCOMPARE(o.Missed[0].Key, std::string("4 x 4"));
        QCOMPARE(o.Missed[0].State, TFactState::Open);
        QCOMPARE(o.Missed[1].Key, std::string("5 x 5"));
        QCOMPARE(o.Missed[1].State, TFactState::Sure);
    }

    // Totals over all time and over the last seven days up to "today"; games of an old file split by kind, range
    // and a long pause; a right pass is right; medians of odd and even counts; games of fewer than five moves
    // make no trend.
    void totalsSharesMediansAndGames() {
        std::vector<TRecordLine> lines{
            // Two weeks ago: one game of 302 with 1 of 2 right.
            Move('f', "7 x ?? = 56", 302, "2026-12-02", 0, 9.0),
            Move('r', "7 x ?? = 56", 302, "2026-12-02", 5, 1.0),
            // Six days ago (inside the week): a game of 301, then after a pause of 11 minutes another.
            Move('r', "2 x 3 = ", 301, "2026-12-10", 0, 4.0),
            Move('p', "2 x 4 = ", 301, "2026-12-10", 10, 2.0),
            Move('f', "2 x 5 = ", 301, "2026-12-10", 11 * 60 + 11, 3.0),
            Move('r', "2 x 5 = ", 301, "2026-12-10", 11 * 60 + 20, 5.0),
            // Today, plus up to 20 right after: a new game, because the kind changed.
            Move('z', "9 + 9 = ", 101, "2026-12-16", 0, 20.0, "20"),
        };
        const TPlayerOverview o = SummarisePlayer(Record(lines), "2026-12-16");
        QCOMPARE(o.All.Games, 4);
        QCOMPARE(o.All.Moves, 7);
        QCOMPARE(o.All.Right, 4);
        QCOMPARE(o.All.MedianSeconds, 4.0);
        QCOMPARE(o.Recent.Games, 3);
        QCOMPARE(o.Recent.Moves, 5);
        QCOMPARE(o.Recent.Right, 3);
        QCOMPARE(o.Recent.ShareRight(), 0.6);
        QCOMPARE(o.Recent.MedianSeconds, 4.0);
        QCOMPARE(o.Kinds.size(), std::size_t(3));
        QCOMPARE(o.Kinds[0].Kind, 101);
        QCOMPARE(o.Kinds[1].Kind, 301);
        QCOMPARE(o.Kinds[1].Totals.Games, 2);
        QCOMPARE(o.Kinds[1].Totals.MedianSeconds, 3.5);
        QCOMPARE(o.Kinds[1].Trend, std::vector<double>{});
        QCOMPARE(o.Kinds[2].Totals.ShareRight(), 0.5);
        QCOMPARE(o.FirstTime, lines.front().Time);
        QCOMPARE(o.Name, std::string("Lena"));
        QCOMPARE(TMoveTotals{}.ShareRight(), 0.0);
    }

    // The trend keeps the last five games only (an old file's games, a day apart).
    void trendShowsTheLastFiveGames() {
        std::vector<TRecordLine> lines;
        for (int game = 0; game < 7; ++game) {
            for (int move = 0; move < 5; ++move) {
                lines.push_back(Move(game < 2 ? 'f' : 'r', "3 x 3 = ", 301, "2026-12-1" + std::to_string(game), move));
            }
        }
        const TPlayerOverview o = SummarisePlayer(Record(lines), "2026-12-16");
        QCOMPARE(o.Kinds[0].Totals.Games, 7);
        QCOMPARE(o.Kinds[0].Trend, (std::vector<double>(5, 1.0)));
    }

    // Games as the record numbers them: twelve games in a row with "Nochmal" (no pause) are twelve; a game of
    // one move counts as a game but not in the trend; two files' game 1 are two games, also when their moves
    // interleave (two machines at once); an old file beside them keeps the pauses; each game knows its mode.
    void gamesComeFromTheirNumbers() {
        std::vector<TRecordLine> lines;
        int second = 0;
        const auto play = [&](int game, int moves, int right, const std::string& mode, uint32_t file = 1) {
            for (int move = 0; move < moves; ++move) {
                TRecordLine line = Move(move < right ? 'r' : 'f', "6 x 7 = ", 301, "2026-12-15", second);
                line.Game = game;
                line.Mode = mode;
                line.File = file;
                lines.push_back(line);
                second += 2;
            }
        };
        for (int game = 1; game <= 12; ++game) {
            play(game, game == 11 ? 1 : 16, game == 12 ? 12 : 16, game <= 10 ? "normal" : "reihen 6,7");
        }
        // Two machines at once, each file's first game, moves taking turns.
        for (int move = 0; move < 6; ++move) {
            play(1, 1, move % 2, "üben", 2 + move % 2);
        }
        // An old file: two games of three moves, 11 minutes apart.
        for (int move = 0; move < 6; ++move) {
            TRecordLine line = Move('r', "2 + 2 = ", 101, "2026-12-16", move < 3 ? move : 700 + move, 2.0, "20");
            line.File = 4;
            lines.push_back(line);
        }
        const TPlayerOverview o = SummarisePlayer(Record(lines), "2026-12-16");
        QCOMPARE(o.All.Games, 12 + 2 + 2);
        QCOMPARE(o.All.Moves, 11 * 16 + 1 + 6 + 6);
        QCOMPARE(o.Games.size(), std::size_t(16));
        QCOMPARE(o.Games[10].Moves, 1);
        QCOMPARE(o.Games[10].Mode, std::string("reihen 6,7"));
        QCOMPARE(o.Games[12].Mode, std::string("üben"));
        QCOMPARE(o.Games[12].Moves, 3);
        QCOMPARE(o.Games[13].Moves, 3);
        QCOMPARE(o.Games[14].Mode, std::string());
        QCOMPARE(o.Kinds.size(), std::size_t(2));
        QCOMPARE(o.Kinds[0].Kind, 101);
        QCOMPARE(o.Kinds[0].Totals.Games, 2);
        QCOMPARE(o.Kinds[1].Totals.Games, 14);
        // The last five of at least five moves: games 8, 9, 10 and 12 (11 had one move); the practice games had
        // three each.
        QCOMPARE(o.Kinds[1].Trend, (std::vector<double>{1.0, 1.0, 1.0, 1.0, 0.75}));
        QCOMPARE(o.Recent.Games, 16);
    }

    // Most misses in the four weeks up to the last move first, then the most recent; what was answered, newest
    // first, each once; older misses do not count; at most ten.
    void missedFactsMostOftenLately() {
        std::vector<TRecordLine> lines;
        lines.push_back(Move('f', "6 x 7 = ", 301, "2026-10-01", 0));
        lines.push_back(Move('f', "6 x 7 = ", 301, "2026-10-01", 1));
        for (int i = 0; i < 12; ++i) {
            lines.push_back(Move('f', std::to_string(i) + " x 2 = ", 301, "2026-12-01", i));
        }
        lines.push_back(Move('f', "4 x 4 = ", 301, "2026-12-02", 0));
        lines.push_back(Move('z', "4 x 4 = ", 301, "2026-12-02", 1));
        lines.push_back(Move('f', "4 x 4 = ", 301, "2026-12-02", 2));
        lines.push_back(Move('r', "4 x 4 = ", 301, "2026-12-02", 3));
        const TPlayerOverview o = SummarisePlayer(Record(lines), "2026-12-16");
        QCOMPARE(o.Missed.size(), MissedFactsShown);
        QCOMPARE(o.Missed[0].Key, std::string("4 x 4"));
        QCOMPARE(o.Missed[0].Misses, 3);
        QCOMPARE(o.Missed[0].Answers, (std::vector<std::string>{"99", ""}));
        QCOMPARE(o.Missed[1].Key, std::string("11 x 2"));
        for (const TMissedFact& fact : o.Missed) {
            QVERIFY(fact.Key != "6 x 7");
        }
    }

    // A fact answered fast on two days is fluent in the grid, also as a gap task; each asked cell carries its
    // median seconds; what is due on the day counts per child (an open fact is due at once).
    void fluentFactsMediansAndDueFacts() {
        const std::vector<TRecordLine> lines{
            Move('r', "7 x 8 = ", 301, "2026-12-14", 1, 2.0),    Move('r', "7 x 8 = ", 301, "2026-12-14", 2, 3.0),
            Move('r', "7 x ?? = 56", 302, "2026-12-15", 3, 2.0), Move('f', "6 x 6 = ", 301, "2026-12-15", 4, 9.0),
            Move('r', "3 x 3 = ", 301, "2026-12-10", 5, 9.0),    Move('r', "3 x 3 = ", 301, "2026-12-10", 6, 9.0),
            Move('r', "3 x 3 = ", 301, "2026-12-11", 7, 9.0),    Move('r', "4 x 4 = ", 301, "2026-12-16", 8, 1.0),
        };
        const TPlayerOverview o = SummarisePlayer(Record(lines), "2026-12-16");
        // Neither form of 7 x 8 is sure by itself: the cell shows the worse of them.
        QCOMPARE(o.Times.At(7, 8), TFactState::Unsure);
        QCOMPARE(o.Times.FactsAt(7, 8).MedianSeconds, 2.0);
        const std::vector<TRecordLine> fluent{
            Move('r', "7 x 8 = ", 301, "2026-12-14", 1, 2.0),
            Move('r', "7 x 8 = ", 301, "2026-12-14", 2, 3.0),
            Move('r', "7 x 8 = ", 301, "2026-12-15", 3, 2.0),
        };
        QCOMPARE(SummarisePlayer(Record(fluent), "2026-12-16").Times.At(7, 8), TFactState::Fluent);
        QCOMPARE(o.Times.At(3, 3), TFactState::Sure);
        QCOMPARE(o.Times.At(6, 6), TFactState::Open);
        QCOMPARE(o.Times.FactsAt(6, 6).MedianSeconds, 9.0);
        // 6 x 6 open, 3 x 3 due since the 14th, 7 x 8 (301) since the 15th, 7 x ? = 56 today; 4 x 4 tomorrow.
        QCOMPARE(o.DueToday, 4);
        QCOMPARE(SummarisePlayer(Record(lines), "2026-12-14").DueToday, 1);
    }

    // A class written by the real writer, with a damaged line, a folder of junk and a link out of the folder:
    // one table line per player, kind and fact, the columns in order, bad lines counted, --since honoured.
    void classFolderFromTheWriterAsATable() {
        QTemporaryDir dir;
        TRecordPlace place;
        place.Folder = dir.path().toStdString();
        std::time_t now = 1797426309;
        TRecordWriter writer(place, "pc12", 4711, [&now] { return now; });
        TRecordLine line = Move('f', "7 x 8 = ", 301, "2026-12-01", 0);
        QCOMPARE(writer.Write(line), std::string());
        line = Move('r', "7 x 8 = ", 301, "2026-12-15", 0);
        QCOMPARE(writer.Write(line), std::string());
        line = Move('r', "12 + 5 = ", 101, "2026-12-15", 1, 2.0, "20");
        line.Player = "Ben";
        QCOMPARE(writer.Write(line), std::string());
        QFile file(QString::fromStdString(writer.FileOf("Ben")));
        QVERIFY(file.open(QIODevice::Append));
        file.write("kaputt\tzeile\n");
        file.close();
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Leer")));
        QVERIFY(QFile::link(QStringLiteral("/etc"), dir.path() + QStringLiteral("/Link")));

        TClassOverview all;
        QVERIFY(SummariseRecordFolder(place.Folder, "", "2026-12-16", all));
        // A folder without a record file is no child; the link is named, not followed.
        QCOMPARE(all.Players.size(), std::size_t(2));
        QCOMPARE(all.Skipped, std::size_t(1));
        QStringList problems;
        for (const TRecordProblem& problem : all.Problems) {
            problems << QString::fromStdString(RecordProblemText(problem));
        }
        QCOMPARE(problems, (QStringList{QString::fromStdString("Ben/" + RecordFileName(now, "pc12", 4711) +
                                                               ": 1 Zeile übersprungen"),
                                        QStringLiteral("Link: symbolische Verknüpfung, nicht gelesen")}));
        QCOMPARE(FactTableTsv(all.Players),
                 std::string(FactTableHeader) +
                     "\n"
                     "Ben\t101\t12 + 5\t1\t1\t2026-12-15T10:00:01+01:00\tunsicher\t2.0\t2026-12-16\n"
                     "Lena\t301\t7 x 8\t2\t1\t2026-12-15T10:00:00+01:00\toffen\t2.0\t2026-12-01\n");

        TClassOverview since;
        QVERIFY(SummariseRecordFolder(place.Folder, "2026-12-15", "2026-12-16", since));
        QCOMPARE(since.Players[1].All.Moves, 1);
        QCOMPARE(since.Players[1].Times.At(7, 8), TFactState::Unsure);

        TClassOverview missing;
        QVERIFY(!SummariseRecordFolder(place.Folder + "/nicht-da", "", "2026-12-16", missing));
    }

    // Folders of the old rule where two names met are split by the names in their lines, and each name's lines
    // from its folder of the new rule join them: nothing recorded before is lost or credited to another child.
    // The children come in German order; a child's own folder read directly is that child.
    void childrenAreTheNamesInTheLinesWhateverTheirFolders() {
        QTemporaryDir dir;
        const std::string root = dir.path().toStdString();
        const std::string header = std::string(RecordHeader) + "\n";
        const auto file = [&](const std::string& folder, const std::string& name, const std::string& bytes) {
            QVERIFY(QDir().mkpath(QString::fromStdString(root + "/" + folder)));
            QFile out(QString::fromStdString(root + "/" + folder + "/" + name));
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(bytes.data(), static_cast<qint64>(bytes.size()));
        };
        const auto move = [](const std::string& player, const std::string& task, int second, int game) {
            TRecordLine line = Move('r', task, 301, "2026-12-15", second);
            line.Player = player;
            line.Game = game;
            line.Mode = "normal";
            return FormatRecordLine(line);
        };
        // The old rule: "Lea.M" and "Lea_M" both wrote into "Lea_M", "Дима" and "Миша" into "____".
        file("Lea_M", "1.tsv", header + move("Lea.M", "1 x 1 = ", 0, 1) + move("Lea_M", "2 x 2 = ", 1, 1));
        file("____", "1.tsv", header + move("Дима", "3 x 3 = ", 0, 1) + move("Миша", "4 x 4 = ", 1, 1));
        // The new rule since.
        file(PlayerFolderName("Lea.M"), "2.tsv", header + move("Lea.M", "1 x 1 = ", 10, 1));
        file(PlayerFolderName("Lea_M"), "2.tsv", header + move("Lea_M", "2 x 2 = ", 10, 1));
        file(PlayerFolderName("Дима"), "2.tsv", header + move("Дима", "3 x 3 = ", 10, 1));
        file("anna", "1.tsv", header + move("anna", "5 x 5 = ", 0, 1));
        file("Ömer", "1.tsv", header + move("Ömer", "6 x 6 = ", 0, 1));
        file("Export", "notiz.tsv", "Name;Punkte\nMia;3\n");

        TClassOverview all;
        QVERIFY(SummariseRecordFolder(root, "", "2026-12-16", all));
        QStringList seen;
        for (const TPlayerOverview& player : all.Players) {
            seen << QString::fromStdString(player.Name) + " " + QString::number(player.All.Moves) + "/" +
                        QString::number(player.All.Games);
        }
        QCOMPARE(seen, (QStringList{"anna 1/1", "Lea.M 2/2", "Lea_M 2/2", "Ömer 1/1", "Дима 2/2", "Миша 1/1"}));
        QCOMPARE(all.Players[1].Times.At(1, 1), TFactState::Unsure);
        QCOMPARE(all.Players[1].Times.At(2, 2), TFactState::Never);
        QCOMPARE(all.Skipped, std::size_t(2));
        QCOMPARE(all.Problems.size(), std::size_t(1));
        QCOMPARE(RecordProblemText(all.Problems[0]),
                 std::string("Export/notiz.tsv: unbekanntes Format, 2 Zeilen übersprungen"));

        // A parent points at one child's folder: that child, even from an old folder two names shared.
        TClassOverview one;
        QVERIFY(SummariseRecordFolder(root + "/____", "", "2026-12-16", one));
        QVERIFY(one.PlayerFolder);
        QCOMPARE(one.Players.size(), std::size_t(2));
        QCOMPARE(one.Players[0].Name, std::string("Дима"));
        QCOMPARE(one.Players[1].Name, std::string("Миша"));
    }

    void recordDates_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("a day") << "2026-12-16" << true;
        QTest::newRow("a leap day") << "2028-02-29" << true;
        QTest::newRow("no leap day") << "2026-02-29" << false;
        QTest::newRow("month 13") << "2026-13-01" << false;
        QTest::newRow("with a time") << "2026-12-16T10:00" << false;
        QTest::newRow("short") << "2026-1-16" << false;
        QTest::newRow("signs") << "+026-12-16" << false;
        QTest::newRow("empty") << "" << false;
    }
    void recordDates() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(IsRecordDate(text.toStdString()), valid);
    }
};

QTEST_GUILESS_MAIN(OverviewTest)
#include "OverviewTest.moc"
