// Chosen times tables: every task belongs to a chosen table and every chosen table comes up, answers stay
// unique on a board while the tables give enough different results, and small selections still fill boards and
// cards.
#include "TaskTexts.h"

#include "tasks/BingoCards.h"
#include "tasks/BoardFill.h"
#include "tasks/MakeTask.h"
#include "tasks/TimesTables.h"

#include <QTest>

#include <set>

namespace {

// Joins the bits of the given tables into one set; an empty list gives 0.
uint16_t TablesOf(std::initializer_list<int> tables) {
    uint16_t set = 0;
    for (const int table : tables) {
        set |= TableBit(table);
    }
    return set;
}

TExercise TablesExercise(int kind, uint16_t tables) {
    TExercise exercise;
    exercise.TaskKind = kind;
    exercise.Tables = tables;
    return exercise;
}

// The table a task belongs to: the factor in sight that is a chosen table (a gap hides the other factor).
bool BelongsToTables(const TSimpleTask& task, uint16_t tables) {
    // One chosen factor is enough: for table 7 both 7 x 3 and 3 x 7 belong.
    return HasTable(tables, task.a) || HasTable(tables, task.b);
}

} // namespace

// The functions share no state: those that draw tasks seed a generator of their own with a fixed
// number, so they can run alone or in any order.
class TestTimesTables : public QObject {
    Q_OBJECT
private slots:
    void tasksComeFromTheChosenTablesOnly_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("tables");
        QTest::newRow("core tables, results") << 301 << int(TablesOf({1, 2, 5, 10}));
        QTest::newRow("3, 6, 9, results") << 301 << int(TablesOf({3, 6, 9}));
        QTest::newRow("7 alone, results") << 301 << int(TablesOf({7}));
        QTest::newRow("all, results") << 301 << int(AllTables);
        QTest::newRow("2, 4, 8, gaps") << 302 << int(TablesOf({2, 4, 8}));
        QTest::newRow("1 alone, gaps") << 302 << int(TablesOf({1}));
    }
    // A task of table n is n x b or b x n, b from 0 to 10 (gaps: 1 to 10, and the gap hides b).
    void tasksComeFromTheChosenTablesOnly() {
        QFETCH(int, kind);
        QFETCH(int, tables);
        const auto set = static_cast<uint16_t>(tables);
        const TExercise exercise = TablesExercise(kind, set);
        TRandom random;
        random.Seed(20);
        // No drawn task is ever entered here, so each draw sees the same board without earlier
        // answers.
        const TBingoBoard empty;
        std::set<int> seen;
        std::string answer;
        std::string text;
        for (int i = 0; i < 10000; ++i) {
            MakeTask(exercise, random, empty, answer, text);
            const auto task = ParseSimple(QString::fromStdString(text));
            VERIFY_TASK(task && task->op == 'x', qPrintable(QString::fromStdString(text)));
            if (kind == 301) {
                VERIFY_TASK(task->form == TSimpleTask::Plain && task->a * task->b == std::stoi(answer) &&
                                task->a <= 10 && task->b <= 10 && BelongsToTables(*task, set),
                            qPrintable(QString::fromStdString(text + answer)));
                // Both factors are looked at, so with the tables 3, 6 and 9 the task 3 x 6 counts
                // for 3 and for 6.
                for (const int factor : {task->a, task->b}) {
                    if (HasTable(set, factor)) {
                        seen.insert(factor);
                    }
                }
            } else {
                VERIFY_TASK(task->form != TSimpleTask::Plain, qPrintable(QString::fromStdString(text)));
                // The factor in sight has to be the table itself and the answer the other factor:
                // with 2, 4 and 8 chosen, "4 x _ = 28" shows 4 and hides 7.
                const int shown = task->form == TSimpleTask::GapSecond ? task->a : task->b;
                const int hidden = std::stoi(answer);
                VERIFY_TASK(HasTable(set, shown) && hidden >= 1 && hidden <= 10 && shown * hidden == task->result,
                            qPrintable(QString::fromStdString(text + " " + answer)));
                seen.insert(shown);
            }
        }
        // Every chosen table must have come up at least once in the 10000 tasks.
        for (int table = 1; table <= 10; ++table) {
            QCOMPARE(seen.count(table) == 1, HasTable(set, table));
        }
    }

    void uniqueAnswersFollowTheNumberOfResults_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("tables");
        QTest::addColumn<int>("results");
        QTest::addColumn<bool>("unique");
        // Table 3 gives 0 and ten more results, table 6 adds 36, 42, 48, 54 and 60, and table 9
        // adds 45, 63, 72, 81 and 90, together 21. That is too few for answers without repeats.
        QTest::newRow("3, 6, 9 give 21") << 301 << int(TablesOf({3, 6, 9})) << 21 << false;
        // Table 1 gives 0 to 10, table 2 adds five results, table 5 seven and table 10 five,
        // together 28, which is enough.
        QTest::newRow("core tables give 28") << 301 << int(TablesOf({1, 2, 5, 10})) << 28 << true;
        QTest::newRow("2, 4, 8 give 21") << 301 << int(TablesOf({2, 4, 8})) << 21 << false;
        QTest::newRow("all give 43") << 301 << int(AllTables) << 43 << true;
        // The answer to a gap task is a factor from 1 to 10, so answers repeat however many
        // results the tables have.
        QTest::newRow("gaps repeat as in 302") << 302 << int(AllTables) << 43 << false;
    }
    void uniqueAnswersFollowTheNumberOfResults() {
        QFETCH(int, kind);
        QFETCH(int, tables);
        QFETCH(int, results);
        QFETCH(bool, unique);
        const TExercise exercise = TablesExercise(kind, static_cast<uint16_t>(tables));
        // The number of results depends on the tables alone; the kind only matters for whether the
        // answers stay unique.
        QCOMPARE(DistinctTableResults(exercise.Tables), results);
        QCOMPARE(AnswersStayUnique(exercise), unique);
        TRandom random;
        random.Seed(3);
        // Boards are filled only for rows that promise unique answers; for the others the loop
        // ends at once.
        for (int game = 0; game < 200 && unique; ++game) {
            TBingoBoard left;
            TBingoBoard right;
            FillBoards(exercise, random, left, right);
            for (const TBingoBoard* board : {&left, &right}) {
                // A new set for each board: an answer may stand on both boards, but not twice on
                // one.
                std::set<std::string> answers;
                for (const auto& column : board->Cells) {
                    for (const TFieldButton& cell : column) {
                        QVERIFY(answers.insert(cell.AnswerText).second);
                    }
                }
            }
        }
    }

    // Every selection of one table or more: boards and a full class set of cards, without hanging.
    void everySmallSelectionFillsBoardsAndCards() {
        TRandom random;
        random.Seed(5);
        for (const int kind : {301, 302}) {
            for (int table = 1; table <= 10; ++table) {
                // Each table is tried alone and together with table 1. Joining two uint16_t values
                // gives an int, so the cast is needed for both list entries to have the same type.
                for (const uint16_t set : {TableBit(table), static_cast<uint16_t>(TableBit(table) | TableBit(1))}) {
                    const TExercise exercise = TablesExercise(kind, set);
                    TBingoBoard left;
                    TBingoBoard right;
                    FillBoards(exercise, random, left, right);
                    // One field of each board is looked at; it must hold an answer and not "#".
                    QVERIFY(left(5, 5).AnswerText != "#" && right(5, 5).AnswerText != "#");
                    const TBingoCardSet cards = MakeBingoCards(exercise, random, MaxBingoCards);
                    QCOMPARE(cards.Cards.size(), std::size_t(MaxBingoCards));
                    // The calls that go with the cards must keep to the chosen tables as well.
                    for (const TBingoCall& call : cards.Calls) {
                        const auto task = ParseSimple(QString::fromStdString(call.TaskText));
                        QVERIFY(task && BelongsToTables(*task, set));
                    }
                }
            }
        }
    }

    void captionNamesTheTables_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("tables");
        QTest::addColumn<QString>("caption");
        // The tables are listed in rising order, with commas and "und" before the last one. The
        // kind with gaps changes only the words before the colon.
        QTest::newRow("three") << 301 << int(TablesOf({2, 5, 10})) << "Einmaleins: 2er, 5er und 10er";
        QTest::newRow("one") << 301 << int(TablesOf({7})) << "Einmaleins: 7er";
        QTest::newRow("gaps") << 302 << int(TablesOf({3, 6, 9})) << "Einmaleins mit Lücken: 3er, 6er und 9er";
    }
    void captionNamesTheTables() {
        QFETCH(int, kind);
        QFETCH(int, tables);
        QFETCH(QString, caption);
        QCOMPARE(QString::fromStdString(TablesCaption(TablesExercise(kind, static_cast<uint16_t>(tables)))), caption);
    }
};

QTEST_GUILESS_MAIN(TestTimesTables)
#include "tst_TimesTables.moc"
