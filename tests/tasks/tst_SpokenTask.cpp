// The spoken form of a task holds words and digits only, and says the whole task: read back word by word it
// gives the shown task again, for every kind at every number range.

#include "TaskDraws.h"
#include "tasks/MakeTask.h"
#include "tasks/SpokenTask.h"
#include "tasks/TaskKinds.h"
#include "tasks/TimesTables.h"

#include <QtTest>

#include <string>

namespace {

// The task as a string of its symbols without blanks, one "?" for a gap and no closing "=".
std::string Symbols(const std::string& task) {
    std::string symbols;
    for (std::size_t i = 0; i < task.size(); ++i) {
        if (task[i] == ' ') {
            continue;
        }
        if (task.compare(i, 2, "??") == 0) {
            ++i;
        }
        symbols += task[i];
    }
    // The spoken form leaves out an equals sign that ends the task, so "17 + 23 = " must come down
    // to "17+23". In a gap task the result follows the sign, so it stays.
    while (!symbols.empty() && symbols.back() == '=') {
        symbols.pop_back();
    }
    return symbols;
}

// The spoken words turned back into symbols; a word that is neither a number nor one of the task words
// gives "#", so it cannot match.
std::string ReadBack(const std::string& spoken) {
    // Empty parts are kept on purpose: a doubled blank, or a blank at an end, yields an empty
    // word, which falls through to "#" below.
    QStringList words = QString::fromStdString(spoken).split(QLatin1Char(' '));
    std::string symbols;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString& word = words[i];
        // Division and brackets are spoken as two words, so the loop looks one word ahead. After
        // the last word this is empty, and a lone "geteilt" or "Klammer" ends up as "#".
        const QString next = i + 1 < words.size() ? words[i + 1] : QString();
        bool number = false;
        word.toInt(&number);
        // toInt() also accepts a leading sign, so "-5" would pass as a number although the minus
        // was never put into words. Digit groups need the fixed rows of readsTaskForms: "210 000"
        // and "210000" both read back as 210000 here.
        if (number && !word.startsWith(QLatin1Char('+')) && !word.startsWith(QLatin1Char('-'))) {
            symbols += word.toStdString();
        } else if (word == u"plus") {
            symbols += '+';
        } else if (word == u"minus") {
            symbols += '-';
        } else if (word == u"mal") {
            symbols += 'x';
        } else if (word == u"geteilt" && next == u"durch") {
            symbols += ':';
            ++i;
        } else if (word == u"gleich") {
            symbols += '=';
        } else if (word == u"Lücke") {
            symbols += '?';
        } else if (word == u"Klammer" && (next == u"auf" || next == u"zu")) {
            symbols += next == u"auf" ? '(' : ')';
            ++i;
        } else {
            symbols += '#';
        }
    }
    return symbols;
}

// The first symbol a screen reader would speak by its punctuation setting, or none.
std::optional<std::string> SymbolIn(const std::string& spoken) {
    // Symbols are tried in the order of this list, not by their place in the text. The plain
    // letter x counts as a symbol, so a spoken word that contains it is reported too. The last
    // entry finds doubled blanks.
    for (const char* symbol : {"x", ":", "-", "+", "=", "?", "(", ")", "\u00d7", "\u2009", "  "}) {
        if (spoken.find(symbol) != std::string::npos) {
            return symbol;
        }
    }
    if (!spoken.empty() && (spoken.front() == ' ' || spoken.back() == ' ')) {
        return "blank at an end";
    }
    return std::nullopt;
}

} // namespace

// Fixed pairs pin the exact wording, and a sweep over the task kinds checks that nothing is lost:
// ReadBack() of the spoken text must equal Symbols() of the written task. Captions go through
// SpokenText() instead of SpokenTask() and have no way back, so they are checked by pairs and for
// leftover symbols.
class TestSpokenTask : public QObject {
    Q_OBJECT
private slots:
    void readsTaskForms_data();
    void readsTaskForms();
    void everyKindAndRangeReadsBackInWords_data();
    void everyKindAndRangeReadsBackInWords();
    void captionsAreWords_data();
    void captionsAreWords();
    void everyCaptionIsSaidWithoutSymbols();
};

void TestSpokenTask::readsTaskForms_data() {
    QTest::addColumn<QString>("task");
    QTest::addColumn<QString>("spoken");
    QTest::newRow("plus") << "17 + 23 = "
                          << "17 plus 23";
    QTest::newRow("minus") << "22 - 6 = "
                           << "22 minus 6";
    QTest::newRow("times") << "10 x 5 = "
                           << "10 mal 5";
    QTest::newRow("divided") << "36 : 6 = "
                             << "36 geteilt durch 6";
    QTest::newRow("gap first") << " ??  x 5 = 40"
                               << "Lücke mal 5 gleich 40";
    QTest::newRow("gap second") << "7 x  ??  = 56"
                                << "7 mal Lücke gleich 56";
    QTest::newRow("gap of a fact key") << "56 : ? = 8"
                                       << "56 geteilt durch Lücke gleich 8";
    QTest::newRow("fact key of a plain task") << "7 x 8"
                                              << "7 mal 8";
    QTest::newRow("solved") << "4 x 6 = 24"
                            << "4 mal 6 gleich 24";
    QTest::newRow("grouped numbers are one") << "210 000 : 700 = "
                                             << "210000 geteilt durch 700";
    QTest::newRow("a million") << "1 000 000 : 1 000 = "
                               << "1000000 geteilt durch 1000";
    QTest::newRow("thin space") << "12\u2009000 : 40 = "
                                << "12000 geteilt durch 40";
    QTest::newRow("the typeset times") << "7 \u00d7 8"
                                       << "7 mal 8";
    QTest::newRow("brackets") << "(12 + 5) x 3 - 4 = "
                              << "Klammer auf 12 plus 5 Klammer zu mal 3 minus 4";
    QTest::newRow("bracket last") << "40 - 2 x (9 - 4) = "
                                  << "40 minus 2 mal Klammer auf 9 minus 4 Klammer zu";
    // Joining digit groups has to stop at an operator: "1 200" is one number, while the 200 after
    // the minus is another.
    QTest::newRow("grouped number in brackets") << "(1 200 - 200) : 10 = "
                                                << "Klammer auf 1200 minus 200 Klammer zu geteilt durch 10";
    QTest::newRow("points before lines") << "3 + 4 x 5 - 6 : 2 = "
                                         << "3 plus 4 mal 5 minus 6 geteilt durch 2";
    QTest::newRow("clever adding") << "37 + 63 + 12 + 88 = "
                                   << "37 plus 63 plus 12 plus 88";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("words stay") << "Aufgabe 3"
                                << "Aufgabe 3";
}

void TestSpokenTask::readsTaskForms() {
    QFETCH(QString, task);
    QFETCH(QString, spoken);
    QCOMPARE(QString::fromStdString(SpokenTask(task.toStdString())), spoken);
}

void TestSpokenTask::everyKindAndRangeReadsBackInWords_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("step");
    QTest::addColumn<bool>("carry");
    QTest::addColumn<int>("tables");
    for (const TTaskKind& kind : TaskKinds()) {
        // A kind that ignores the number range gets a single row, since further ranges would only
        // repeat it. The others get 4 maxima x 2 steps x 2 carry settings, which is 16 rows.
        if (!kind.UsesNumberRange) {
            QTest::addRow("%d", kind.Code) << int(kind.Code) << 100 << 1 << true << 0;
            continue;
        }
        for (const int max : {10, 20, 100, 1000}) {
            for (const int step : {1, 10}) {
                for (const bool carry : {true, false}) {
                    QTest::addRow("%d up to %d step %d%s", kind.Code, max, step, carry ? "" : " without carry")
                        << int(kind.Code) << max << step << carry << 0;
                }
            }
        }
    }
    // The rows above pass 0 for the tables; these two kinds are run again with chosen tables,
    // whose bits are combined with "or" into one number.
    for (const int kind : {301, 302}) {
        QTest::addRow("%d tables 7", kind) << kind << 100 << 1 << true << int(TableBit(7));
        QTest::addRow("%d tables 2 5 10", kind)
            << kind << 100 << 1 << true << int(TableBit(2) | TableBit(5) | TableBit(10));
    }
}

void TestSpokenTask::everyKindAndRangeReadsBackInWords() {
    QFETCH(int, kind);
    QFETCH(int, max);
    QFETCH(int, step);
    QFETCH(bool, carry);
    QFETCH(int, tables);
    TTaskDraws draws;
    // The seed comes from the row's own values, so a failing row draws the same tasks again when
    // it is run alone. Kind 301 up to 100, step 1, with carry and tables 0 gives 2383619 + 3100 +
    // 3 + 1 = 2386723.
    draws.Random.Seed(static_cast<uint64_t>(kind * 7919 + max * 31 + step * 3 + (carry ? 1 : 0) + tables));
    draws.Apply(max, step, carry);
    TExercise exercise = draws.Kind(kind);
    exercise.Tables = static_cast<uint16_t>(tables);
    const TBingoBoard empty;
    for (int i = 0; i < 1000; ++i) {
        std::string answer;
        std::string task;
        // The answer is passed before the task, and both are plain strings, so swapping them would
        // still compile.
        MakeTask(exercise, draws.Random, empty, answer, task);
        const std::string spoken = SpokenTask(task);
        // This check comes before the comparison because its message names the offending symbol,
        // where the read-back would just show "#". QFAIL returns, so a row stops at its first bad
        // task.
        if (const auto symbol = SymbolIn(spoken)) {
            QFAIL(qPrintable(QStringLiteral("\"%1\" is spoken \"%2\": it holds \"%3\"")
                                 .arg(QString::fromStdString(task), QString::fromStdString(spoken),
                                      QString::fromStdString(*symbol))));
        }
        if (ReadBack(spoken) != Symbols(task)) {
            QFAIL(qPrintable(QStringLiteral("\"%1\" is spoken \"%2\", which reads back as \"%3\"")
                                 .arg(QString::fromStdString(task), QString::fromStdString(spoken),
                                      QString::fromStdString(ReadBack(spoken)))));
        }
    }
}

void TestSpokenTask::captionsAreWords_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("spoken");
    QTest::newRow("times table") << "Kleines 1 x 1 mit Lücken"
                                 << "Kleines Einmaleins mit Lücken";
    QTest::newRow("hyphen in a word") << "einfache Plus-Aufgaben  bis 100"
                                      << "einfache Plus Aufgaben bis 100";
    QTest::newRow("hyphen at a word's end") << "Punkt- vor Strichrechnung"
                                            << "Punkt vor Strichrechnung";
    // A hyphen between blanks separates two parts and becomes a comma, that is, a pause; a hyphen
    // attached to a word merely disappears or leaves one blank.
    QTest::newRow("dash between parts") << "Addiere geschickt - leichte Aufgaben"
                                        << "Addiere geschickt, leichte Aufgaben";
    QTest::newRow("colon") << "Lena ist dran: los"
                           << "Lena ist dran, los";
    QTest::newRow("blanks at the ends") << " Große Teiler "
                                        << "Große Teiler";
}

void TestSpokenTask::captionsAreWords() {
    QFETCH(QString, text);
    QFETCH(QString, spoken);
    QCOMPARE(QString::fromStdString(SpokenText(text.toStdString())), spoken);
}

void TestSpokenTask::everyCaptionIsSaidWithoutSymbols() {
    for (const TTaskKind& kind : TaskKinds()) {
        // The caption depends on the maximum, so each kind is tried at the four ranges the task
        // sweep uses.
        for (const int max : {10, 20, 100, 1000}) {
            const std::string spoken = SpokenText(KindCaption(kind, max));
            const auto symbol = SymbolIn(spoken);
            QVERIFY2(!symbol, spoken.c_str());
        }
    }
}

QTEST_GUILESS_MAIN(TestSpokenTask)
#include "tst_SpokenTask.moc"
