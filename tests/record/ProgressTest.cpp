// Progress over weeks: weeks from Monday to Sunday up to today, their ISO numbers across a new year, the moves
// and right answers of each week, and the facts fluent at each week's end, a fact counted from the moves before
// the ten weeks too and dropping out again after a miss.

#include "record/Progress.h"

#include "record/ClassOverview.h"
#include "record/Facts.h"

#include <QTest>

namespace {

TRecordLine Move(const std::string& day, const std::string& task, bool right, double seconds = 1.0) {
    TRecordLine line;
    line.Time = day + "T10:00:00+01:00";
    line.Player = "Lena";
    line.Kind = 301;
    line.NumberRange = "100";
    line.Task = task;
    line.Solution = "4";
    line.Answer = right ? "4" : "5";
    line.Result = right ? TRecordResult::Richtig : TRecordResult::Falsch;
    line.Seconds = seconds;
    return line;
}

int32_t Day(const char* text) {
    return RecordDay(text).value_or(-1);
}

} // namespace

class ProgressTest : public QObject {
    Q_OBJECT

private slots:
    void weeksBeginOnMondayWithTheirIsoNumbers_data() {
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("monday");
        QTest::addColumn<int>("week");
        QTest::newRow("a Wednesday") << "2026-12-16"
                                     << "2026-12-14" << 51;
        QTest::newRow("a Monday") << "2026-12-14"
                                  << "2026-12-14" << 51;
        QTest::newRow("a Sunday") << "2026-12-20"
                                  << "2026-12-14" << 51;
        QTest::newRow("New Year's Day in the old year's 53rd week") << "2027-01-01"
                                                                    << "2026-12-28" << 53;
        QTest::newRow("the first week of 2027") << "2027-01-04"
                                                << "2027-01-04" << 1;
        QTest::newRow("before 1970") << "1969-12-31"
                                     << "1969-12-29" << 1;
    }
    void weeksBeginOnMondayWithTheirIsoNumbers() {
        QFETCH(QString, day);
        QFETCH(QString, monday);
        QFETCH(int, week);
        const int32_t first = MondayOf(Day(qPrintable(day)));
        QCOMPARE(QString::fromStdString(RecordDayText(first)), monday);
        QCOMPARE(IsoWeek(first), week);
    }

    void movesRightAndFluentFactsPerWeek() {
        const std::vector<TRecordLine> lines{
            Move("2026-09-01", "5 x 5 = ", false),                                       // before the ten weeks
            Move("2026-12-01", "2 x 2 = ", true),  Move("2026-12-02", "2 x 2 = ", true), // week 49
            Move("2026-12-03", "2 x 2 = ", true),                                        // fluent from now on
            Move("2026-12-15", "2 x 2 = ", false), Move("2026-12-15", "3 x 3 = ", true), // week 51, today's
            Move("2026-12-18", "3 x 3 = ", true),                                        // after today
        };
        const std::vector<TWeekProgress> weeks = WeeklyProgress(lines, "2026-12-16");
        QCOMPARE(weeks.size(), std::size_t(ProgressWeeks));
        QCOMPARE(RecordDayText(weeks.front().Monday), std::string("2026-10-12"));
        QCOMPARE(RecordDayText(weeks.back().Monday), std::string("2026-12-14"));
        for (std::size_t w = 0; w < weeks.size(); ++w) {
            const int moves = w == 7 ? 3 : w == 9 ? 2 : 0;
            const int right = w == 7 ? 3 : w == 9 ? 1 : 0;
            const int fluent = w == 7 || w == 8 ? 1 : 0;
            QCOMPARE(weeks[w].Moves, moves);
            QCOMPARE(weeks[w].Right, right);
            QCOMPARE(weeks[w].Fluent, fluent);
        }
        QCOMPARE(weeks[9].ShareRight(), 0.5);
        QVERIFY(WeeklyProgress(lines, "kein Tag").empty());

        // The class sums its children week by week.
        std::vector<TWeekProgress> total;
        AddWeeks(total, weeks);
        AddWeeks(total, weeks);
        QCOMPARE(total[7].Moves, 6);
        QCOMPARE(total[8].Fluent, 2);
    }
};

QTEST_GUILESS_MAIN(ProgressTest)
#include "ProgressTest.moc"
