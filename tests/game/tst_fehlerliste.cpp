// "Das üben wir noch": each task a child missed, once per player, with its solution and what was given, read
// by a screen reader item by item, in a font as big as the window allows; OK and Esc close it.

#include "game/FehlerListe.h"

#include <QAccessible>
#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <vector>

// Builds the window straight from hand-made TMistake values and compares what it shows, so no game
// has to be played first. Rows are checked through their display text, their accessible text and
// the names in the accessibility tree. Data-driven tests take their columns from the matching
// _data slot, and the metatype declared here lets a whole vector of mistakes travel in such a
// column. Each window lives on its test's stack, so it is gone before cleanup looks for leftovers.
Q_DECLARE_METATYPE(std::vector<TMistake>)

namespace {

// The braces fill TMistake by position: player, task, solution, kind, given answer. Only a wrong
// answer has something in the last place; the two helpers below leave it empty.
TMistake Wrong(const char* player, const char* task, const char* solution, const char* answer) {
    return {player, task, solution, TMistakeKind::WrongAnswer, answer};
}
TMistake Passed(const char* player, const char* task, const char* solution) {
    return {player, task, solution, TMistakeKind::WrongPass, {}};
}
TMistake TimedOut(const char* player, const char* task, const char* solution) {
    return {player, task, solution, TMistakeKind::TimeOut, {}};
}

// Keeps the order of the rows and includes the headings, so index 0 is the first player's name and
// not a task.
QStringList Texts(const QListWidget& list, int role) {
    QStringList texts;
    for (int row = 0; row < list.count(); ++row) {
        texts << list.item(row)->data(role).toString();
    }
    return texts;
}

// Hidden top-level widgets count too, so a window that was closed but never destroyed is still
// found.
bool NoWindowLeft() {
    return QApplication::topLevelWidgets().isEmpty();
}

} // namespace

class FehlerListeTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this after each test function and after each data row, also when a check in it
    // failed.
    void cleanup() { QVERIFY(NoWindowLeft()); }

    void listsEachTaskOncePerPlayerWithSolutionAndWhatWasGiven_data();
    void listsEachTaskOncePerPlayerWithSolutionAndWhatWasGiven();
    void screenReaderReadsTheListAndEachItemWithItsPlayer();
    void factsThatBecameFluentAreGoodNewsBesideTheMistakes();
    void okAndEscClose_data();
    void okAndEscClose();
    void fontIsAsBigAsTheWindowAllowsAndEveryLineFits();
};

void FehlerListeTest::listsEachTaskOncePerPlayerWithSolutionAndWhatWasGiven_data() {
    QTest::addColumn<std::vector<TMistake>>("mistakes");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("each kind of mistake")
        << std::vector<TMistake>{Wrong("Anna", "7 · 8", "56", "54"), Passed("Anna", "6 · 9", "54"),
                                 TimedOut("Anna", "3 · 4", "12")}
        << QStringList{"Anna:", "    7 · 8: richtig ist 56, du hattest 54", "    6 · 9: die 54 war auf deinem Brett",
                       "    3 · 4: richtig ist 12, die Zeit war um"};
    QTest::newRow("the game's own texts, as asked: no \"=\" before the empty answer, the gap kept")
        << std::vector<TMistake>{Wrong("Lena", "14 + 4 = ", "18", "65"), Passed("Lena", "7 x  ??  = 56", "8"),
                                 TimedOut("Lena", " ??  : 8 = 7", "56")}
        << QStringList{"Lena:", "    14 + 4: richtig ist 18, du hattest 65",
                       "    7 x ?? = 56: die 8 war auf deinem Brett",
                       "    ?? : 8 = 7: richtig ist 56, die Zeit war um"};
    // Kind and given answer play no part in what counts as a repeat: the time-out and the later 58
    // both vanish, and the first answer, 54, stays.
    QTest::newRow("a task missed again is shown once, as first missed")
        << std::vector<TMistake>{Wrong("Anna", "7 · 8", "56", "54"), TimedOut("Anna", "7 · 8", "56"),
                                 Wrong("Anna", "7 · 8", "56", "58")}
        << QStringList{"Anna:", "    7 · 8: richtig ist 56, du hattest 54"};
    // A repeat is judged by player and task together, so "12 + 9" appears for both. Jürgen's
    // second mistake joins his group although Anna's came in between, and her later 22 is dropped
    // because she had already passed on that task.
    QTest::newRow("two players, each with their own tasks, in the order of their first mistake")
        << std::vector<TMistake>{Wrong("Jürgen", "12 + 9", "21", "20"), Passed("Anna", "12 + 9", "21"),
                                 Wrong("Jürgen", "15 - 7", "8", "9"), Wrong("Anna", "12 + 9", "21", "22")}
        << QStringList{"Jürgen:", "    12 + 9: richtig ist 21, du hattest 20",
                       "    15 - 7: richtig ist 8, du hattest 9", "Anna:", "    12 + 9: die 21 war auf deinem Brett"};
}

void FehlerListeTest::listsEachTaskOncePerPlayerWithSolutionAndWhatWasGiven() {
    QFETCH(std::vector<TMistake>, mistakes);
    QFETCH(QStringList, lines);
    // The window is never shown here: rows, title and current row must be ready once it is
    // constructed.
    TFehlerListe window(mistakes);
    QCOMPARE(window.windowTitle(), QStringLiteral("Das üben wir noch"));
    QCOMPARE(Texts(*window.List(), Qt::DisplayRole), lines);
    // The first task, not the heading, is where reading starts.
    QCOMPARE(window.List()->currentRow(), 1);
}

void FehlerListeTest::screenReaderReadsTheListAndEachItemWithItsPlayer() {
    TFehlerListe window({Wrong("Anna", "7 · 8", "56", "54"), TimedOut("Bert", "3 · 4", "12"),
                         Passed("Bert", " ??  x 6 = 24", "4"), Wrong("Bert", "(12 + 5) x 3 - 4 = ", "47", "50")});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(window.List());
    QVERIFY(list);
    QCOMPARE(list->role(), QAccessible::List);
    QCOMPARE(list->text(QAccessible::Name), QStringLiteral("Das üben wir noch"));
    QStringList names;
    for (int i = 0; i < list->childCount(); ++i) {
        names << list->child(i)->text(QAccessible::Name);
    }
    // Each task row repeats the player's name, so it makes sense when read without its heading.
    // Signs become words, the gap becomes "Lücke", and an "=" with nothing after it is not spoken.
    QCOMPARE(names,
             (QStringList{"Anna", "Anna, 7 mal 8, richtig ist 56, du hattest 54", "Bert",
                          "Bert, 3 mal 4, richtig ist 12, die Zeit war um",
                          "Bert, Lücke mal 6 gleich 24, die 4 war auf deinem Brett",
                          "Bert, Klammer auf 12 plus 5 Klammer zu mal 3 minus 4, richtig ist 47, du hattest 50"}));
    QAccessibleInterface* ok = QAccessible::queryAccessibleInterface(window.OkButton());
    QCOMPARE(ok->text(QAccessible::Name), QStringLiteral("OK"));
}

// Good news counts too: below a player's mistakes the facts the game made fluent, also for a player without a
// mistake, shown and read in words.
void FehlerListeTest::factsThatBecameFluentAreGoodNewsBesideTheMistakes() {
    // Bert stands first among the fluent facts, yet Anna leads the list because players with
    // mistakes come first. His two facts share one row.
    TFehlerListe window({Wrong("Anna", "7 · 8", "56", "54")}, nullptr,
                        {{"Bert", {"7 x 8", "6 x ? = 42"}}, {"Anna", {"3 x 4"}}});
    QStringList shown;
    QStringList read;
    for (int row = 0; row < window.List()->count(); ++row) {
        shown << window.List()->item(row)->text();
        read << window.List()->item(row)->data(Qt::AccessibleTextRole).toString();
    }
    QCOMPARE(shown, (QStringList{"Anna:", "    7 · 8: richtig ist 56, du hattest 54", "    Neu flüssig: 3 x 4",
                                 "Bert:", "    Neu flüssig: 7 x 8, 6 x ? = 42"}));
    // Skips Anna's heading and her mistake, leaving three of the five rows.
    QCOMPARE(read.mid(2),
             (QStringList{"Anna, neu flüssig, 3 mal 4", "Bert", "Bert, neu flüssig, 7 mal 8, 6 mal Lücke gleich 42"}));
}

void FehlerListeTest::okAndEscClose_data() {
    QTest::addColumn<bool>("byOk");
    QTest::newRow("OK") << true;
    QTest::newRow("Esc") << false;
}

void FehlerListeTest::okAndEscClose() {
    QFETCH(bool, byOk);
    TFehlerListe window({Wrong("Anna", "7 · 8", "56", "54")});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (byOk) {
        QTest::mouseClick(window.OkButton(), Qt::LeftButton);
    } else {
        // The key goes to the list, not to the dialog, so this also checks that the list lets Esc
        // through.
        QTest::keyClick(window.List(), Qt::Key_Escape);
    }
    // For Esc this is the telling check, because a dialog's result is already Rejected before it
    // closes.
    QVERIFY(!window.isVisible());
    QCOMPARE(window.result(), byOk ? int(QDialog::Accepted) : int(QDialog::Rejected));
}

void FehlerListeTest::fontIsAsBigAsTheWindowAllowsAndEveryLineFits() {
    TFehlerListe window(
        {Wrong("Anna", "7 · 8", "56", "54"), Passed("Anna", "6 · 9", "54"), TimedOut("Bert", "300 + 400", "700")});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Starting at 0 makes the first size count as well: pixelSize() is -1 for a font set in
    // points, which would fail.
    int previous = 0;
    for (const QSize size : {QSize(400, 300), QSize(800, 600), QSize(1600, 1000)}) {
        window.resize(size);
        // Lets pending layout and resize events run, so that the font is measured after the window
        // has adapted to the new size.
        QCoreApplication::processEvents();
        const int pixelSize = window.List()->font().pixelSize();
        QVERIFY2(pixelSize > previous, qPrintable(QString::number(pixelSize)));
        previous = pixelSize;
        const QRect room = window.List()->viewport()->rect();
        for (int row = 0; row < window.List()->count(); ++row) {
            // The rectangle is in viewport coordinates, so lying wholly inside the viewport means
            // the row is visible without scrolling.
            const QRect item = window.List()->visualItemRect(window.List()->item(row));
            QVERIFY2(room.contains(item), qPrintable(QStringLiteral("row %1 at %2").arg(row).arg(pixelSize)));
            // A row's rectangle can fit while its text is cut off, so the text is measured as
            // well, in the item's own font.
            const QFontMetrics metrics(window.List()->item(row)->font());
            QVERIFY(metrics.horizontalAdvance(window.List()->item(row)->text()) <= room.width());
        }
    }
}

// Creates the QApplication that widgets need. The moc file is included below because the Q_OBJECT
// class is defined in this source file and not in a header.
QTEST_MAIN(FehlerListeTest)
#include "tst_fehlerliste.moc"
