// The exercise options of both command lines: what is accepted and what it sets, the German message for the
// first fault, options of the calling program handed over in order, and the game window's caption for a kind
// and range.

#include "tasks/ExerciseOptions.h"
#include "tasks/TaskKinds.h"
#include "tools/MyTools.h"

#include <QtTest>

#include <string>
#include <vector>

namespace {

// Runs argument lists through ParseExerciseOptions() and compares either the exact error text or
// the exercise that ApplyExerciseOptions() makes of the result. The parser takes string views, so
// this helper owns the strings behind them and has to stay alive as long as the views are in use.
// A second group of checks hands the parser options of the calling program together with a
// callback that records what reaches it. The last tests need no parsing: they compare window
// captions and take the printed list of kinds apart again.
struct TArgs {
    std::vector<std::string> text;
    // These point into the strings above, so a copied TArgs would still refer to the strings of
    // the one it was copied from.
    std::vector<std::string_view> views;
    explicit TArgs(const QStringList& list) {
        for (const QString& arg : list) {
            text.push_back(arg.toStdString());
        }
        // Taken only once the list is complete: a push_back that grows the vector moves the
        // strings, and views made earlier would dangle.
        views.assign(text.begin(), text.end());
    }
};

} // namespace

// Lets the range be a column of test data and be read back with QFETCH.
Q_DECLARE_METATYPE(TNumberRange)

class TestExerciseOptions : public QObject {
    Q_OBJECT

private slots:
    void acceptedLinesSetKindRangeAndCarry_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("kindGiven");
        QTest::addColumn<int>("maxNumber");
        QTest::addColumn<int>("numberStep");
        QTest::addColumn<bool>("carry");
        // Kind 101 with kindGiven false: the flag is what tells the default from a 101 that was
        // asked for.
        QTest::newRow("nothing: the defaults") << QStringList{} << 101 << false << 100 << 1 << true;
        QTest::newRow("kind") << QStringList{"--kind", "301"} << 301 << true << 100 << 1 << true;
        QTest::newRow("values joined with =")
            << QStringList{"--kind=512", "--max=10"} << 512 << true << 10 << 1 << true;
        QTest::newRow("20 without carry")
            << QStringList{"--max", "20", "--no-carry"} << 101 << false << 20 << 1 << false;
        QTest::newRow("whole tens") << QStringList{"--tens"} << 101 << false << 100 << 10 << true;
        // Naming 100 after --tens must not put the step back to 1; with 20 the same pair is
        // refused, see the messages below.
        QTest::newRow("whole tens in the range 100, either order")
            << QStringList{"--tens", "--kind", "203", "--max", "100"} << 203 << true << 100 << 10 << true;
        QTest::newRow("the last range counts")
            << QStringList{"--max", "20", "--max", "1000"} << 101 << false << 1000 << 1 << true;
        // Kinds that ignore the range still accept it, as in the menu where the panel stays set.
        QTest::newRow("range beside a times kind")
            << QStringList{"--kind", "311", "--max", "10", "--no-carry"} << 311 << true << 10 << 1 << false;
    }
    void acceptedLinesSetKindRangeAndCarry() {
        QFETCH(QStringList, args);
        QFETCH(int, kind);
        QFETCH(bool, kindGiven);
        QFETCH(int, maxNumber);
        QFETCH(int, numberStep);
        QFETCH(bool, carry);
        const TArgs a(args);
        const TParsedExerciseOptions parsed = ParseExerciseOptions(a.views, "tafolo");
        // Checked first, because a failed QCOMPARE leaves the test: the options are looked at only
        // when parsing succeeded, and a failure prints the message itself.
        QCOMPARE(QString::fromStdString(parsed.Error), QString());
        QCOMPARE(parsed.Options.KindGiven, kindGiven);
        // Starts from a default exercise, so the expected values hold for settings that no
        // argument mentions as well.
        TExercise exercise;
        ApplyExerciseOptions(exercise, parsed.Options);
        QCOMPARE(exercise.TaskKind, kind);
        QCOMPARE(exercise.MaxNumber, maxNumber);
        QCOMPARE(exercise.NumberStep, numberStep);
        QCOMPARE(exercise.CarryAllowed, carry);
    }

    void refusedLinesGetTheirGermanMessage_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        // The program name inside the expected texts is the one passed to the parser.
        QTest::newRow("unknown kind") << QStringList{"--kind", "999"}
                                      << "Unbekannte Aufgabenart „999“; die Aufgabenarten stehen in tafolo --help.";
        // A lenient number parser would read this as 101, a kind that exists, so the sign has to
        // be refused.
        QTest::newRow("kind with sign") << QStringList{"--kind", "+101"}
                                        << "Unbekannte Aufgabenart „+101“; die Aufgabenarten stehen in tafolo --help.";
        // 2^32 + 101: must not wrap round to a kind that exists.
        QTest::newRow("kind beyond 32 bits")
            << QStringList{"--kind", "4294967397"}
            << "Unbekannte Aufgabenart „4294967397“; die Aufgabenarten stehen in tafolo --help.";
        // The option is the last argument, so nothing is left to be its value.
        QTest::newRow("kind without value") << QStringList{"--kind"} << "Zu --kind fehlt der Wert.";
        QTest::newRow("range 7") << QStringList{"--max", "7"}
                                 << "Der Zahlenraum (--max) muss 10, 20, 100 oder 1000 sein, nicht „7“.";
        // A value that is present but empty: it is refused as a wrong range and quoted as „“, not
        // reported as missing.
        QTest::newRow("empty range") << QStringList{"--max="}
                                     << "Der Zahlenraum (--max) muss 10, 20, 100 oder 1000 sein, nicht „“.";
        // Each option is fine alone; only the pair is refused.
        QTest::newRow("whole tens in range 20") << QStringList{"--tens", "--max", "20"}
                                                << "Ganze Zehner (--tens) gibt es nur im Zahlenraum 100, nicht mit "
                                                   "--max 20.";
        QTest::newRow("flag with a value") << QStringList{"--tens=1"} << "--tens hat keinen Wert.";
        // The value stands in an argument of its own, so the message quotes just the name. In the
        // next row it is joined with = and quoted as part of the argument.
        QTest::newRow("another program's option")
            << QStringList{"--seed", "1"} << "Unbekannte Option „--seed“; Hilfe mit tafolo --help.";
        QTest::newRow("unknown option with value")
            << QStringList{"--fast=1"} << "Unbekannte Option „--fast=1“; Hilfe mit tafolo --help.";
        QTest::newRow("stray word") << QStringList{"--kind", "101", "test"}
                                    << "Unerwartetes Argument „test“; Hilfe mit tafolo --help.";
        QTest::newRow("tables with another kind")
            << QStringList{"--kind", "101", "--tables", "2,5"}
            << "Gewählte Reihen (--tables) gibt es nur beim kleinen 1 x 1 (--kind 301) und mit Lücken (--kind 302), "
               "nicht bei --kind 101.";
        // The tables come before the kind here, so they can be judged only once the whole line has
        // been read.
        QTest::newRow("kind after the tables") << QStringList{"--tables", "2", "--kind", "303"}
                                               << "Gewählte Reihen (--tables) gibt es nur beim kleinen 1 x 1 (--kind "
                                                  "301) und mit Lücken (--kind 302), nicht bei --kind 303.";
        // Only the entry at fault is named, not the list; 2 is a valid table.
        QTest::newRow("table 11") << QStringList{"--tables", "2,11"}
                                  << "Die Reihe „11“ gibt es nicht; --tables nimmt die Reihen 1 bis 10.";
        QTest::newRow("table 0") << QStringList{"--tables=0"}
                                 << "Die Reihe „0“ gibt es nicht; --tables nimmt die Reihen 1 bis 10.";
        // The two 3s are not neighbours, so comparing each entry with the one before it would miss
        // the repeat.
        QTest::newRow("repeated table") << QStringList{"--tables", "3,6,3"} << "Die Reihe 3 steht zweimal in --tables.";
        // An empty list after = and a missing value, as in the next row, have different messages.
        QTest::newRow("empty list") << QStringList{"--tables="}
                                    << "Zu --tables fehlen die Reihen, zum Beispiel --tables 2,5,10.";
        QTest::newRow("tables without value") << QStringList{"--tables"} << "Zu --tables fehlt der Wert.";
        // Unlike a table out of range, a list that cannot be read is quoted whole. "2 5" is one
        // argument with a blank inside it, and "+2" fails on its sign as "+101" does for the kind.
        for (const char* list : {"2,,5", "2,", ",2", "2;5", "2 5", "+2", "x"}) {
            QTest::newRow(qPrintable(QStringLiteral("malformed list %1").arg(list)))
                << QStringList{"--tables", list}
                << QStringLiteral("Die Reihen (--tables) sind Zahlen von 1 bis 10, durch Kommas getrennt wie in "
                                  "2,5,10, nicht „%1“.")
                       .arg(list);
        }
        // Both options are wrong; the one further left is reported.
        QTest::newRow("the first fault counts") << QStringList{"--max", "7", "--kind", "999"}
                                                << "Der Zahlenraum (--max) muss 10, 20, 100 oder 1000 sein, nicht „7“.";
    }
    void refusedLinesGetTheirGermanMessage() {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        const TArgs a(args);
        QCOMPARE(QString::fromStdString(ParseExerciseOptions(a.views, "tafolo").Error), message);
    }

    void ownOptionsAreHandedOverInOrder() {
        // The flag says whether the option takes a value: --cards without one and --quiet with one
        // are both faults, checked at the end of this test.
        const TExtraOption own[]{{"--cards", true}, {"--quiet", false}};
        QStringList seen;
        // Stands in for the calling program: an empty return accepts the option, any other text
        // becomes the parser's error.
        const auto take = [&seen](std::string_view name, std::string_view value) -> std::string {
            seen << QString::fromStdString(std::string(name) + "=" + std::string(value));
            return value == "0" ? "--cards braucht mindestens 1." : "";
        };

        // The program's own options are mixed with the shared ones, and --cards is joined with its
        // value, which must arrive split into name and value.
        const TArgs good(QStringList{"--quiet", "--kind", "302", "--cards=30", "--max", "10"});
        const TParsedExerciseOptions parsed = ParseExerciseOptions(good.views, "tafolo-tasks", own, take);
        QCOMPARE(QString::fromStdString(parsed.Error), QString());
        // --kind and --max do not show up here, and a flag arrives with an empty value.
        QCOMPARE(seen, QStringList({"--quiet=", "--cards=30"}));
        QCOMPARE(parsed.Options.Kind, 302);
        QCOMPARE(parsed.Options.Range, TNumberRange::UpTo10);

        // Otherwise the two entries from the good line would still be in the list compared below.
        seen.clear();
        // Two faults, the first found by the callback: its text must win over the unknown kind
        // that follows.
        const TArgs bad(QStringList{"--cards", "0", "--kind", "999"});
        QCOMPARE(QString::fromStdString(ParseExerciseOptions(bad.views, "tafolo-tasks", own, take).Error),
                 QString("--cards braucht mindestens 1."));
        QCOMPARE(seen, QStringList({"--cards=0"}));

        // The callback refuses nothing but "0", so this message and the next can only come from
        // the parser.
        const TArgs flagWithValue(QStringList{"--quiet=ja"});
        QCOMPARE(QString::fromStdString(ParseExerciseOptions(flagWithValue.views, "tafolo-tasks", own, take).Error),
                 QString("--quiet hat keinen Wert."));
        const TArgs missing(QStringList{"--cards"});
        QCOMPARE(QString::fromStdString(ParseExerciseOptions(missing.views, "tafolo-tasks", own, take).Error),
                 QString("Zu --cards fehlt der Wert."));
    }

    void captionFollowsKindAndRange_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<TNumberRange>("range");
        QTest::addColumn<QString>("caption");
        // The two blanks before "bis" belong to the expected caption; the row for 201 has one.
        QTest::newRow("101 up to 10") << 101 << TNumberRange::UpTo10 << "einfache Plus-Aufgaben  bis 10";
        // Whole tens are captioned like the plain range up to 100.
        QTest::newRow("101 whole tens") << 101 << TNumberRange::WholeTens << "einfache Plus-Aufgaben  bis 100";
        // The range goes in front of "mit Lücke", so it cannot simply be appended to a fixed text.
        QTest::newRow("102 up to 1000") << 102 << TNumberRange::UpTo1000 << "Plus-Aufgaben bis 1000 mit Lücke";
        QTest::newRow("103 up to 20") << 103 << TNumberRange::UpTo20 << "Plusaufgaben mit und ohne Lücke bis 20";
        QTest::newRow("201 up to 100") << 201 << TNumberRange::UpTo100 << "einfache Minus-Aufgaben bis 100";
        QTest::newRow("202 up to 10") << 202 << TNumberRange::UpTo10 << "Minus-Aufgaben bis 10 mit Lücke";
        QTest::newRow("203 whole tens") << 203 << TNumberRange::WholeTens
                                        << "Minus-Aufgaben mit und ohne Lücke bis 100";
        QTest::newRow("301 ignores the range") << 301 << TNumberRange::UpTo10 << "Kleines 1 x 1";
        QTest::newRow("322 without the menu's blank") << 322 << TNumberRange::UpTo20 << "Malnehmen mit großen Zahlen";
        QTest::newRow("501 follows the range but does not show it")
            << 501 << TNumberRange::UpTo10 << "gemischte Aufgaben";
        QTest::newRow("502 shares 501's caption") << 502 << TNumberRange::UpTo1000 << "gemischte Aufgaben";
        QTest::newRow("513") << 513 << TNumberRange::UpTo100 << "Addiere geschickt - Aufgaben für Fortgeschrittene";
        // A code that is not in the list gives an empty caption rather than an error.
        QTest::newRow("unknown kind") << 999 << TNumberRange::UpTo100 << "";
    }
    void captionFollowsKindAndRange() {
        QFETCH(int, kind);
        QFETCH(TNumberRange, range);
        QFETCH(QString, caption);
        // Kind and range vary by row; the other two members stay true, so these rows say nothing
        // about their effect.
        QCOMPARE(QString::fromStdString(ExerciseCaption({kind, true, range, true})), caption);
    }

    // Read down the first column, then the second: every kind once, by code. Umlauts must not shift the
    // second column, which is counted in characters, not bytes.
    void helpListShowsEveryKindInAlignedColumns() {
        // Decoded to QString first, so that the positions below count an umlaut as one character
        // instead of two bytes.
        const QStringList lines = QString::fromStdString(TaskKindHelpList()).split('\n', Qt::SkipEmptyParts);
        // A code counts as an entry only with two blanks on either side, which keeps numbers
        // within the descriptions from matching.
        static const QRegularExpression secondEntry(R"(  ([1-5][0-9][0-9])  )");
        QSet<qsizetype> secondColumn;
        for (const QString& line : lines) {
            // A line begins with two blanks and a code, which would match as well. Starting at
            // offset 3 leaves those blanks behind, so only an entry further right is found.
            if (const auto m = secondEntry.match(line, 3); m.hasMatch()) {
                secondColumn << m.capturedStart(1);
            }
        }
        // One position means that all second entries line up. It also rules out an empty set,
        // which the next line could not read from.
        QCOMPARE(secondColumn.size(), 1);
        const qsizetype at = *secondColumn.begin();
        QList<int> columnwise;
        for (const QString& line : lines) {
            // The two leading blanks make fields 0 and 1 empty, so "  101  ..." has its code in
            // field 2.
            columnwise << line.left(at).section(' ', 2, 2).toInt();
        }
        for (const QString& line : lines) {
            // A line may have no second entry, as the last one does when the number of kinds is
            // odd.
            if (line.size() > at) {
                // The cut falls on the first digit of the code, so here it is field 0.
                columnwise << line.mid(at).section(' ', 0, 0).toInt();
            }
        }
        QList<int> codes;
        for (const TTaskKind& kind : TaskKinds()) {
            codes << kind.Code;
        }
        // Sorted so that the order of TaskKinds() does not matter. The comparison then fails on a
        // missing, doubled or misplaced kind, and on a code that could not be read, since toInt()
        // gives 0 for it.
        std::sort(codes.begin(), codes.end());
        QCOMPARE(columnwise, codes);
    }
};

QTEST_GUILESS_MAIN(TestExerciseOptions)
#include "tst_ExerciseOptions.moc"
