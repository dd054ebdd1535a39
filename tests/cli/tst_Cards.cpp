// tafolo-tasks --cards: a set of different bingo cards whose caller's list holds every answer on them once with
// a task that gives it, and whose winners' check names the call that completes each card's first line; the
// same set as an A4 PDF whose text a reader can search, written completely or not at all.

#include "tests/support/RunProgram.h"

#include <QDir>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <optional>

namespace {

// A PDF needs no display: the program runs as from a terminal without one.
TRun Tasks(const QStringList& arguments) {
    return RunProgram(TAFOLO_TASKS_BIN, arguments, true);
}

// A set read back from the lines of tafolo-tasks.
struct TSet {
    // QMap keeps the card numbers sorted, so its first and last key are the lowest and the highest
    // card.
    QMap<int, QVector<QVector<QString>>> cards; // card -> [column][row], 0-based
    // callTasks and callAnswers run in step: index k of both belongs to call k + 1.
    QStringList callTasks;
    QStringList callAnswers;
    // Card number -> number of the call that completes its first line, as the program claims it.
    QMap<int, int> bingo;
};

// Splits each line at its tabs: "card, number, column, row, answer", "call, number, task, answer"
// or "bingo, card, call". The first line that breaks a rule ends the reading with nullopt and is
// named in problem; on success problem stays as it was.
std::optional<TSet> ReadSet(const QString& out, QString& problem) {
    TSet set;
    int stage = 0; // card lines, then calls, then bingo lines
    for (const QString& line : out.split('\n', Qt::SkipEmptyParts)) {
        const QStringList f = line.split('\t');
        // An unknown first word becomes -1, which is below every stage, so the order check below
        // refuses it too.
        const int s = f[0] == "card" ? 0 : f[0] == "call" ? 1 : f[0] == "bingo" ? 2 : -1;
        // The stage may stay or rise but not fall: after a call line it is 1, and a further card
        // line with 0 is refused.
        if (s < stage || (f[0] == "card" && f.size() != 5) || (f[0] == "call" && f.size() != 4) ||
            (f[0] == "bingo" && f.size() != 3)) {
            problem = "unexpected line: " + line;
            return std::nullopt;
        }
        stage = s;
        if (s == 0) {
            // The first line of a card creates it, with 25 null strings for "not given yet"; for
            // the later lines the resize changes nothing. A card left with gaps passes here, and
            // the caller has to look for null cells.
            auto& card = set.cards[f[1].toInt()];
            card.resize(5, QVector<QString>(5));
            // The lines count from 1 and the vectors from 0: column 2, row 5 lands in [1][4].
            QString& cell = card[f[2].toInt() - 1][f[3].toInt() - 1];
            // An empty answer has to be refused as well, because an empty cell stands for one that
            // was not given.
            if (!cell.isEmpty() || f[4].isEmpty()) {
                problem = "cell given twice or empty: " + line;
                return std::nullopt;
            }
            cell = f[4];
        } else if (s == 1) {
            // With this check the position in the lists is enough to know the call number, which
            // therefore is not stored.
            if (f[1].toInt() != set.callTasks.size() + 1) {
                problem = "calls not numbered 1, 2, 3 ...: " + line;
                return std::nullopt;
            }
            set.callTasks << f[2];
            set.callAnswers << f[3];
        } else {
            set.bingo[f[1].toInt()] = f[2].toInt();
        }
    }
    return set;
}

// Evaluates a task text: "+ - x :" with brackets and the usual precedence, numbers possibly in digit groups.
// A gap "??" is filled with the answer; then both sides of "=" must agree, and a bare term must equal the answer.
class TEvaluator {
public:
    static bool Gives(const QString& task, const QString& answer) {
        QString text = task;
        // Removing the spaces also joins digit groups, so "1 200 : 40" is read as 1200:40.
        text.replace("??", answer).remove(' ');
        const QStringList sides = text.split('=');
        bool ok = true;
        // The evaluator keeps a reference to ok, so an error in the middle of the text shows up
        // here after Sum has returned.
        TEvaluator left(sides[0], ok);
        const qint64 value = left.Sum();
        // Sum stops at the first character it cannot use. Without this check "3+4)5" would count
        // as 7.
        ok = ok && left.AtEnd();
        if (sides.size() == 1 || sides[1].isEmpty()) {
            return ok && value == answer.toLongLong() && !task.contains("??");
        }
        TEvaluator right(sides[1], ok);
        const qint64 result = right.Sum();
        // The size check refuses a second "=", as in "2+2=4=4", of which only the first two sides
        // were evaluated.
        return ok && right.AtEnd() && value == result && sides.size() == 2;
    }

private:
    TEvaluator(const QString& text, bool& ok) : text_(text), ok_(ok) {}
    bool AtEnd() const { return pos_ == text_.size(); }
    // Past the end this gives a null character, which is neither digit, operator nor bracket, so
    // all loops stop there without a bounds check of their own.
    QChar Peek() const { return pos_ < text_.size() ? text_[pos_] : QChar(); }

    // Takes the terms from left to right: "10-3-2" is 7 - 2 = 5. Each term is a whole Product, so
    // in "100-20:4" the division is done first and the result is 95.
    qint64 Sum() {
        qint64 value = Product();
        while (Peek() == '+' || Peek() == '-') {
            const QChar op = text_[pos_++];
            const qint64 next = Product();
            value = op == '+' ? value + next : value - next;
        }
        return value;
    }
    // "x" and ":" have the same rank and also go from left to right: "12:2x3" is 6 x 3 = 18.
    qint64 Product() {
        qint64 value = Factor();
        while (Peek() == 'x' || Peek() == ':') {
            const QChar op = text_[pos_++];
            const qint64 next = Factor();
            if (op == 'x') {
                value *= next;
            } else if (next == 0 || value % next != 0) {
                ok_ = false;
            } else {
                value /= next;
            }
        }
        return value;
    }
    // A bracket or a run of digits. There is no sign in front of a number, so "-3" fails for want
    // of a digit.
    qint64 Factor() {
        if (Peek() == '(') {
            ++pos_;
            const qint64 value = Sum();
            // The old value of ok_ is kept in the condition, or a closing bracket would wipe out
            // an error found inside the brackets.
            ok_ = ok_ && Peek() == ')';
            ++pos_;
            return value;
        }
        const qsizetype start = pos_;
        while (Peek().isDigit()) {
            ++pos_;
        }
        // At least one digit is needed; an empty run would otherwise pass as the number 0.
        ok_ = ok_ && pos_ > start;
        return text_.mid(start, pos_ - start).toLongLong();
    }

    QString text_;
    // Belongs to the caller and must outlive the evaluator. Once false it stays false, because
    // each step either clears it or combines it with its old value.
    bool& ok_;
    qsizetype pos_ = 0;
};

// The first call after which a card has a full line, from the call numbers of its cells: a line is full at the
// latest call among its cells, and the card at the earliest of its twelve lines.
int FirstLine(const QVector<QVector<QString>>& card, const QMap<QString, int>& callOf) {
    // An answer that is never called gets a number far above any call, so a line with such a cell
    // cannot be the earliest while another line is complete.
    const auto at = [&](int c, int r) { return callOf.value(card[c][r], 1 << 30); };
    int best = 1 << 30;
    // One pass handles column i and row i together: at(i, j) walks down the column, at(j, i) along
    // the row. Cells called at 3, 17, 8, 20 and 5 make a line that is full at 20; a line full at
    // 14 beats it.
    for (int i = 0; i < 5; ++i) {
        int column = 0;
        int row = 0;
        for (int j = 0; j < 5; ++j) {
            column = std::max(column, at(i, j));
            row = std::max(row, at(j, i));
        }
        best = std::min({best, column, row});
    }
    // The two diagonals: down starts at the top left, up at the top right, with the column falling
    // from 4 to 0 as the row rises.
    int down = 0;
    int up = 0;
    for (int i = 0; i < 5; ++i) {
        down = std::max(down, at(i, i));
        up = std::max(up, at(4 - i, i));
    }
    return std::min({best, down, up});
}

// Trims the ends and turns each run of white space into one space, including the line breaks and
// form feeds that pdftotext puts between texts.
QString Simplified(const QString& text) {
    return text.simplified();
}

} // namespace

// Qt Test runs each private slot as a test. A slot with the same name plus "_data" supplies its
// rows, so both names must be changed together.
class TestCards : public QObject {
    Q_OBJECT

private slots:
    void badCardArgumentsExitWith2_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        // 0 and 201 lie directly outside the allowed range, so a limit moved by one is noticed.
        QTest::newRow("no cards") << QStringList{"--cards", "0"} << "--cards braucht eine ganze Zahl von 1 bis 200";
        QTest::newRow("201 cards") << QStringList{"--cards", "201"} << "nicht „201“";
        QTest::newRow("cards as a word") << QStringList{"--cards", "dreißig"} << "nicht „dreißig“";
        QTest::newRow("cards with count") << QStringList{"--cards", "3", "--count", "3"} << "gehen nicht zusammen";
        QTest::newRow("pdf without cards")
            << QStringList{"--count", "3", "--pdf", "x.pdf"} << "nur zusammen mit --cards";
        // "--pdf=" passes an empty value, which is a different case from an option whose value is
        // missing.
        QTest::newRow("pdf without a name") << QStringList{"--cards", "3", "--pdf="} << "--pdf";
        QTest::newRow("unknown kind") << QStringList{"--kind", "300", "--cards", "3"} << "Unbekannte Aufgabenart";
    }
    void badCardArgumentsExitWith2() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const TRun run = Tasks(arguments);
        QCOMPARE(run.exitCode, 2);
        QVERIFY(run.out.isEmpty());
        QVERIFY2(run.err.startsWith("tafolo-tasks: ") && run.err.contains(message), qPrintable(run.err));
        // One row names x.pdf in the working directory; refused arguments must not create it.
        QVERIFY(!QFile::exists("x.pdf"));
    }

    void cardSetHoldsItsPromises_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("count");
        // False only means that repeats are allowed on a card, not that they are required.
        QTest::addColumn<bool>("unique"); // 25 different answers on every card
        QTest::newRow("small table") << QStringList{"--kind", "301"} << 40 << true;
        QTest::newRow("small table with gaps, eleven answers") << QStringList{"--kind", "302"} << 40 << false;
        QTest::newRow("large divisors") << QStringList{"--kind", "412"} << 40 << false;
        QTest::newRow("brackets") << QStringList{"--kind", "505"} << 40 << true;
        // Whole sums from 0 to 10 give at most eleven different answers, too few for 25 cells.
        QTest::newRow("plus up to 10, answers repeat") << QStringList{"--kind", "101", "--max", "10"} << 30 << false;
        QTest::newRow("minus in whole tens without carry")
            << QStringList{"--kind", "201", "--tens", "--no-carry"} << 30 << true;
        QTest::newRow("mixed with gaps up to 1000") << QStringList{"--kind", "502", "--max", "1000"} << 30 << true;
        QTest::newRow("clever adding, advanced") << QStringList{"--kind", "513"} << 20 << true;
        // 200 is the largest number of cards the program accepts.
        QTest::newRow("200 cards of large products") << QStringList{"--kind", "322"} << 200 << true;
    }
    void cardSetHoldsItsPromises() {
        QFETCH(QStringList, options);
        QFETCH(int, count);
        QFETCH(bool, unique);
        const TRun run = Tasks(options + QStringList{"--cards", QString::number(count), "--seed", "2024"});
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
        QString problem;
        const auto set = ReadSet(run.out, problem);
        QVERIFY2(set, qPrintable(problem));

        // The keys are distinct, so with the first 1, the last 40 and 40 of them, no card number
        // can be missing.
        QCOMPARE(set->cards.keys().first(), 1);
        QCOMPARE(set->cards.keys().last(), count);
        QCOMPARE(set->cards.size(), count);
        QSet<QString> faces;
        QSet<QString> cardAnswers;
        for (const auto& card : set->cards) {
            // The answers stay in cell order, so two cards with the same answers in other places
            // count as different.
            QStringList face;
            for (const auto& column : card) {
                face += column;
            }
            // An empty string here is a cell for which ReadSet saw no line.
            QVERIFY2(!face.contains(QString()), "a card misses a cell");
            QVERIFY2(!faces.contains(face.join(',')), "two cards are the same");
            faces.insert(face.join(','));
            if (unique) {
                QCOMPARE(QSet<QString>(face.begin(), face.end()).size(), 25);
            }
            cardAnswers.unite(QSet<QString>(face.begin(), face.end()));
        }

        // Equal sizes mean that no answer is called twice. The next comparison works both ways: no
        // cell waits for a call that never comes, and no call is for an answer that no card has.
        QCOMPARE(QSet<QString>(set->callAnswers.begin(), set->callAnswers.end()).size(), set->callAnswers.size());
        QCOMPARE(QSet<QString>(set->callAnswers.begin(), set->callAnswers.end()), cardAnswers);
        QMap<QString, int> callOf;
        for (int k = 0; k < set->callAnswers.size(); ++k) {
            QVERIFY2(TEvaluator::Gives(set->callTasks[k], set->callAnswers[k]),
                     qPrintable(set->callTasks[k] + " -> " + set->callAnswers[k]));
            // Calls count from 1, as in the bingo lines that are compared with FirstLine below.
            callOf[set->callAnswers[k]] = k + 1;
        }

        QCOMPARE(set->bingo.size(), count);
        for (auto card = set->cards.cbegin(); card != set->cards.cend(); ++card) {
            // The winners' check is worked out anew from cells and calls. A card without a bingo
            // line yields 0 here, which FirstLine cannot return.
            QCOMPARE(set->bingo.value(card.key()), FirstLine(card.value(), callOf));
        }
    }

    void sameSeedGivesSameSet() {
        const QStringList options{"--kind", "303", "--cards", "12"};
        const TRun first = Tasks(options + QStringList{"--seed", "77"});
        const TRun again = Tasks(options + QStringList{"--seed", "77"});
        // A second seed is needed, as a program that ignored the seed would pass the first
        // comparison.
        const TRun other = Tasks(options + QStringList{"--seed", "78"});
        QCOMPARE(first.exitCode, 0);
        QCOMPARE(again.out, first.out);
        QVERIFY(other.out != first.out);
    }

    void pdfHoldsCardsCallsAndChecks() {
        QTemporaryDir dir;
        const QString pdf = dir.filePath("bingo.pdf");
        const QStringList options{"--kind", "412", "--cards", "5", "--seed", "31"};
        // The same options and seed run twice, once as lines and once as PDF, so the lines tell
        // what the PDF must contain.
        const TRun lines = Tasks(options);
        const TRun written = Tasks(options + QStringList{"--pdf", pdf});
        QCOMPARE(written.exitCode, 0);
        QVERIFY2(written.err.isEmpty(), qPrintable(written.err));
        QVERIFY(written.out.isEmpty());
        // The PDF must be the only file, with no temporary file left beside it.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"bingo.pdf"});
        QString problem;
        const auto set = ReadSet(lines.out, problem);
        QVERIFY2(set, qPrintable(problem));

        const TRun info = RunProgram("pdfinfo", {pdf});
        QCOMPARE(info.exitCode, 0);
        QVERIFY2(info.out.contains(QRegularExpression("Page size: +595 x 842 pts \\(A4\\)")), qPrintable(info.out));
        const int pages = QRegularExpression("Pages: +(\\d+)").match(info.out).captured(1).toInt();
        QVERIFY2(pages >= 5, qPrintable(info.out)); // three pages of cards, then at least the two lists
        const TRun fonts = RunProgram("pdffonts", {pdf});
        QCOMPARE(fonts.exitCode, 0);
        // The first two lines of pdffonts are the column heads and the rule below them.
        const QStringList fontLines = fonts.out.split('\n', Qt::SkipEmptyParts).mid(2);
        QVERIFY(!fontLines.isEmpty());
        for (const QString& font : fontLines) {
            QVERIFY2(font.contains(QRegularExpression(" yes +(yes|no) +yes ")), qPrintable(font)); // embedded, unicode
        }

        // Two cards a page, each with its 25 answers in reading order.
        for (int page = 1; page <= 3; ++page) {
            const TRun text =
                RunProgram("pdftotext", {"-f", QString::number(page), "-l", QString::number(page), pdf, "-"});
            QCOMPARE(text.exitCode, 0);
            // Each card begins with this heading, so a split gives one block per card; the empty
            // part before the first heading is dropped.
            const QStringList blocks = text.out.split("Tafolo-Bingo", Qt::SkipEmptyParts);
            QCOMPARE(blocks.size(), page < 3 ? 2 : 1);
            for (int i = 0; i < blocks.size(); ++i) {
                // Page 2 begins with card 2 * 2 - 1 = 3, and its second block is card 4.
                const int n = 2 * page - 1 + i;
                QVERIFY2(blocks[i].contains(QString("Karte %1").arg(n)), qPrintable(blocks[i]));
                QStringList expected;
                // The page is read row by row while the cards are stored by column, so the row has
                // to be the outer loop.
                for (int row = 0; row < 5; ++row) {
                    for (int column = 0; column < 5; ++column) {
                        expected << set->cards[n][column][row];
                    }
                }
                // The cut line's scissors stand between the cards.
                QCOMPARE(Simplified(blocks[i].section("Name:", 1).remove(QChar(0x2702))).split(' '), expected);
            }
        }

        // Without -l the text runs from page 4 to the end, and -layout keeps the entries of a
        // table row on one line.
        const TRun lists = RunProgram("pdftotext", {"-layout", "-f", "4", pdf, "-"});
        QCOMPARE(lists.exitCode, 0);
        QVERIFY(lists.out.contains("Aufrufliste"));
        QVERIFY(lists.out.contains("Gewinnkontrolle"));
        for (int k = 0; k < set->callTasks.size(); ++k) {
            // Escape first, then loosen the spaces: the other way round the "\s+" would be escaped
            // too. The loose spaces allow for the wider gaps of the layout.
            QString task = QRegularExpression::escape(Simplified(set->callTasks[k]));
            task.replace("\\ ", "\\s+");
            // The borders keep call 1 from being found inside 11. Task and answer are put in by
            // one arg call, so nothing in the task can be taken for a place marker.
            const QRegularExpression row(
                QString("(^|\\s)%1\\s+%2\\s+%3(\\s|$)").arg(k + 1).arg(task, set->callAnswers[k]));
            QVERIFY2(lists.out.contains(row), qPrintable(row.pattern()));
        }
        for (auto check = set->bingo.cbegin(); check != set->bingo.cend(); ++check) {
            QVERIFY(lists.out.contains(
                QRegularExpression(QString("(^|\\s)%1\\s+%2(\\s|$)").arg(check.key()).arg(check.value()))));
        }
    }

    void unwritablePdfLeavesNothingAndExitsWith1_data() {
        QTest::addColumn<QString>("target");
        QTest::newRow("missing folder") << "missing/bingo.pdf";
        // The target exists but is a directory, so it cannot be opened as a file to write.
        QTest::newRow("a folder's name") << "folder";
    }
    void unwritablePdfLeavesNothingAndExitsWith1() {
        QFETCH(QString, target);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("folder"));
        const TRun run = Tasks({"--kind", "301", "--cards", "4", "--seed", "1", "--pdf", dir.filePath(target)});
        // A file that cannot be written gives 1, unlike the 2 for bad arguments.
        QCOMPARE(run.exitCode, 1);
        QVERIFY(run.out.isEmpty());
        QVERIFY2(run.err.startsWith("tafolo-tasks: Die Datei") && run.err.count('\n') == 1, qPrintable(run.err));
        // The folder made above must be all there is, so a half-written or temporary file fails
        // the test, as does one inside the folder.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"folder"});
        QVERIFY(QDir(dir.filePath("folder")).isEmpty());
    }
};

// Starts the tests with a QCoreApplication, so the test program needs no display either.
QTEST_GUILESS_MAIN(TestCards)
#include "tst_Cards.moc"
