// Filling the two boards of a game as a new game does: every cell gets a task, answers never repeat on a
// board where the rule covers the kind, and repeat where a kind has fewer answers than a board has cells.

#include "TaskDraws.h"
#include "tasks/MakeTask.h"
#include "tools/MyTools.h"

#include <QtTest>

#include <set>

namespace {

// Lets MakeTask fill whole boards and checks that the answers on them are new, or repeat where a
// kind cannot avoid it. The range, the step, the carry rule and the random stream sit in this one
// shared object, which init() puts back to a known state before each test and each data row.
// FillGame() copies those settings through Draws.Kind() for every cell, so a test that wants
// another range must call Apply() before filling. The later tests hold a board fixed and ask for
// many further tasks against it.
TTaskDraws Draws;

void ClearBoard(TBingoBoard& board) {
    for (auto& column : board.Cells) {
        for (auto& cell : column) {
            // A mark that is no number, so a cell still holding it after a fill was never written.
            cell.AnswerText.assign(1, '#');
            cell.TaskText.clear();
        }
    }
}

// All cells "#", then row by row cell (c, r) of board 1 and of board 2, each against its own board.
void FillGame(int kind, TBingoBoard& board1, TBingoBoard& board2) {
    // The sweep reuses its boards from game to game; without clearing, the last game's answers
    // would still stand on the board handed to MakeTask.
    ClearBoard(board1);
    ClearBoard(board2);
    for (int row = 1; row <= 5; ++row) {
        for (int column = 1; column <= 5; ++column) {
            // Both boards draw from one stream in turn, so this order decides which draws each
            // board gets.
            for (TBingoBoard* board : {&board1, &board2}) {
                auto& cell = (*board)(column, row);
                // The answer lands in a cell of the same board that is passed in, so the next call
                // already sees it.
                MakeTask(Draws.Kind(kind), Draws.Random, *board, cell.AnswerText, cell.TaskText);
            }
        }
    }
}

int DistinctAnswers(const TBingoBoard& board) {
    std::set<std::string> answers;
    for (const auto& column : board.Cells) {
        for (const auto& cell : column) {
            answers.insert(cell.AnswerText);
        }
    }
    return int(answers.size());
}

TBingoBoard BoardOf(const QStringList& answers) {
    TBingoBoard board;
    ClearBoard(board);
    for (int i = 0; i < answers.size(); ++i) {
        // Fills row by row: index 6 goes to column 2, row 2. More than 25 answers would leave the
        // board; cells without an answer keep "#".
        board(i % 5 + 1, i / 5 + 1).AnswerText = answers[i].toStdString();
    }
    return board;
}

} // namespace

class TestBoardFill : public QObject {
    Q_OBJECT

private slots:
    void init() {
        Draws.Apply(100, 1, true);
        // A test without data rows has no tag and takes the fixed seed. A row takes its seed from
        // its tag, so its draws do not depend on which rows ran before it.
        Draws.Random.Seed(QTest::currentDataTag() ? qHash(QByteArray(QTest::currentDataTag())) : 815);
    }

    void boardsFillWithUniqueOrRepeatingAnswers_data();
    void boardsFillWithUniqueOrRepeatingAnswers();
    void fullBoardStillGetsANewAnswer_data();
    void fullBoardStillGetsANewAnswer();
    void mixOfSmallTablesEndsAgainstAllGapAnswers();
    void boardHolding200GetsOnlyThreeSummands();
    void sameSeedFillsSameBoards();
};

void TestBoardFill::boardsFillWithUniqueOrRepeatingAnswers_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("step");
    QTest::addColumn<bool>("carry");
    QTest::addColumn<bool>("unique");
    for (const TTaskKind& entry : TaskKinds()) {
        const int kind = entry.Code;
        // The other kinds get a single row at 100, since a second range would only repeat the same
        // test.
        const bool readsRange = kind < 300 || kind == 501 || kind == 502;
        const bool exempt = kind == 302 || kind == 312 || kind == 401 || kind == 412;
        if (!readsRange) {
            QTest::addRow("%d", kind) << kind << 100 << 1 << true << !exempt;
            continue;
        }
        for (const int max : {10, 20, 100, 1000}) {
            for (const bool carry : {true, false}) {
                // Below 100 only the kinds from 300 up are expected to stay unique: 101 up to 20
                // must repeat, 501 up to 10 must not.
                QTest::addRow("%d up to %d%s", kind, max, carry ? "" : " without carry")
                    << kind << max << 1 << carry << (max >= 100 || kind >= 300);
            }
        }
        QTest::addRow("%d whole tens", kind) << kind << 100 << 10 << true << true;
        QTest::addRow("%d whole tens without carry", kind) << kind << 100 << 10 << false << true;
    }
}

void TestBoardFill::boardsFillWithUniqueOrRepeatingAnswers() {
    QFETCH(int, kind);
    QFETCH(int, max);
    QFETCH(int, step);
    QFETCH(bool, carry);
    QFETCH(bool, unique);
    Draws.Apply(max, step, carry);
    TBingoBoard board1;
    TBingoBoard board2;
    // The stream runs on between games, so one seed covers 60 different pairs of boards.
    for (int game = 0; game < 60; ++game) {
        FillGame(kind, board1, board2);
        for (const TBingoBoard* board : {&board1, &board2}) {
            for (const auto& column : board->Cells) {
                for (const auto& cell : column) {
                    QVERIFY(cell.AnswerText != "#" && !cell.AnswerText.empty() && !cell.TaskText.empty());
                    QVERIFY(cell.AnswerText.size() <= MaxTextLength && cell.TaskText.size() <= MaxTextLength);
                }
            }
            // Every exempt case has fewer possible answers than cells, so its boards always repeat.
            if (unique) {
                QCOMPARE(DistinctAnswers(*board), 25);
            } else {
                QVERIFY(DistinctAnswers(*board) < 25);
            }
        }
    }
}

void TestBoardFill::fullBoardStillGetsANewAnswer_data() {
    QTest::addColumn<int>("kind");
    for (const TTaskKind& entry : TaskKinds()) {
        const int kind = entry.Code;
        if (AnswersStayUnique(Draws.Kind(kind))) {
            QTest::addRow("%d", kind) << kind;
        }
    }
}

// The turn engine asks for a task whose answer is on no cell of a full board.
void TestBoardFill::fullBoardStillGetsANewAnswer() {
    QFETCH(int, kind);
    TBingoBoard board1;
    TBingoBoard board2;
    // Only board 1 is used below; the second is there because FillGame() fills a pair.
    FillGame(kind, board1, board2);
    std::string answer;
    std::string task;
    for (int i = 0; i < 200; ++i) {
        // The result goes into separate strings, so the board keeps the same 25 answers through
        // all 200 calls.
        MakeTask(Draws.Kind(kind), Draws.Random, board1, answer, task);
        QVERIFY(AnswerIsNew(std::stoi(answer), board1));
    }
}

// Kind 302 has eleven answers; with all of them on the board only tries of 301 can end the call.
void TestBoardFill::mixOfSmallTablesEndsAgainstAllGapAnswers() {
    const TBingoBoard board = BoardOf({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"});
    std::string answer;
    std::string task;
    for (int i = 0; i < 2000; ++i) {
        MakeTask(Draws.Kind(303), Draws.Random, board, answer, task);
        // The gap mark tells the two kinds apart: a text without it came from 301.
        QVERIFY(!QString::fromStdString(task).contains("??"));
        QVERIFY(AnswerIsNew(std::stoi(answer), board));
    }
}

void TestBoardFill::boardHolding200GetsOnlyThreeSummands() {
    const TBingoBoard board = BoardOf({"200"});
    std::string answer;
    std::string task;
    for (int i = 0; i < 2000; ++i) {
        MakeTask(Draws.Kind(511), Draws.Random, board, answer, task);
        // Two plus signs mean three summands, and the range below leaves out the 200 that is
        // already on the board.
        QCOMPARE(QString::fromStdString(task).count('+'), 2);
        QVERIFY(std::stoi(answer) >= 101 && std::stoi(answer) <= 199);
    }
}

void TestBoardFill::sameSeedFillsSameBoards() {
    auto fill = [](uint64_t seed) {
        // Seeding inside the helper makes each call start afresh, whatever the call before it
        // drew.
        Draws.Random.Seed(seed);
        TBingoBoard board1;
        TBingoBoard board2;
        FillGame(502, board1, board2);
        QStringList cells;
        for (const TBingoBoard* board : {&board1, &board2}) {
            for (const auto& column : board->Cells) {
                for (const auto& cell : column) {
                    cells << QString::fromStdString(cell.TaskText + "|" + cell.AnswerText);
                }
            }
        }
        return cells;
    };
    QCOMPARE(fill(99), fill(99));
    // Guards against a seed that is ignored, which the comparison above would not notice.
    QVERIFY(fill(99) != fill(100));
}

QTEST_GUILESS_MAIN(TestBoardFill)
#include "tst_BoardFill.moc"
