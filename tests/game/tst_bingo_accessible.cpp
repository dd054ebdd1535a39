// What a screen reader finds of the game window: each board a grid of 5 x 5 cells named by their answers
// and described as free or marked with their place, the keyboard cursor's cell focused, the new task and
// whose turn it is announced, marks and the seconds left spoken as notifications, and the clock's seconds.

#include "tst_bingo_support.h"

#include "game/BoardAccessible.h"
#include "game/BoardKeys.h"
#include "tasks/SpokenTask.h"

#include <QAccessible>
#include <QLabel>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>
#include <memory>
#include <vector>

namespace {

struct Heard {
    QAccessible::Event Type;
    QObject* Object;
    QString Name;
    QString Description;
    QVariant Value;
    QAccessible::Role Role;
    QAccessibleInterface* Interface;
};

std::vector<Heard>& Events() {
    static std::vector<Heard> events;
    return events;
}

void Listen(QAccessibleEvent* event) {
    QAccessibleInterface* iface = event->accessibleInterface();
    QVariant value;
    if (event->type() == QAccessible::ValueChanged) {
        value = static_cast<QAccessibleValueChangeEvent*>(event)->value();
    }
    Events().push_back(Heard{event->type(), event->object(), iface ? iface->text(QAccessible::Name) : QString(),
                             iface ? iface->text(QAccessible::Description) : QString(), value,
                             iface ? iface->role() : QAccessible::NoRole, iface});
}

// As while a screen reader listens: events reach the handler instead of a bridge.
void StartListening() {
    QAccessible::installUpdateHandler(Listen);
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
}

void StopListening() {
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(false);
    QAccessible::installUpdateHandler(nullptr);
}

} // namespace

class TestBingoAccessible : public QObject, protected TGameFixture {
    Q_OBJECT

private:
    QAccessibleInterface* Boards() const { return QAccessible::queryAccessibleInterface(form->PaintBox1); }
    QAccessibleInterface* CellOf(int board, int column, int row) const {
        return Boards()->child(board)->tableInterface()->cellAt(row - 1, column - 1);
    }
    void Key(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }

    // The cells that say they are focused, as "board column row".
    QStringList FocusedCells() const {
        QStringList focused;
        for (int b = 0; b < 2; ++b) {
            for (int c = 1; c <= 5; ++c) {
                for (int r = 1; r <= 5; ++r) {
                    if (CellOf(b, c, r)->state().focused) {
                        focused << QStringLiteral("%1 %2 %3").arg(b).arg(c).arg(r);
                    }
                }
            }
        }
        return focused;
    }

    std::vector<Heard> HeardOf(QAccessible::Event type) const {
        std::vector<Heard> found;
        for (const Heard& heard : Events()) {
            if (heard.Type == type) {
                found.push_back(heard);
            }
        }
        return found;
    }

    // What the game said by itself: the texts of the notifications it showed, in order.
    static QStringList Notified() {
        QStringList said;
        for (const Heard& heard : Events()) {
            if (heard.Type == QAccessible::ObjectShow && heard.Role == QAccessible::Notification) {
                said << heard.Name;
            }
        }
        return said;
    }

private slots:
    void init() {
        SetUpGame();
        Events().clear();
    }

    void cleanup() {
        StopListening();
        TearDownGame();
        QVERIFY(NoWindowLeft());
    }

    // Grids, not tables, to a screen reader, which would read a table's whole row on Up and Down.
    void boardsAreGridsOfNamedCells() {
        Start("Lena", "Bert");
        QAccessibleInterface* boards = Boards();
        QVERIFY(boards != nullptr);
        QCOMPARE(boards->childCount(), 2);
        const QStringList names{QStringLiteral("Brett von Lena"), QStringLiteral("Brett von Bert")};
        for (int b = 0; b < 2; ++b) {
            QAccessibleInterface* table = boards->child(b);
            QCOMPARE(table->role(), QAccessible::Grouping);
            QCOMPARE(table->text(QAccessible::Name), names[b]);
            QCOMPARE(table->parent(), boards);
            QCOMPARE(boards->indexOfChild(table), b);
            QAccessibleTableInterface* grid = table->tableInterface();
            QVERIFY(grid != nullptr);
            QCOMPARE(grid->rowCount(), 5);
            QCOMPARE(grid->columnCount(), 5);
            QCOMPARE(table->childCount(), 25);
            const TBingoBoard& board = b == 0 ? form->Model().Board1() : form->Model().Board2();
            for (int r = 1; r <= 5; ++r) {
                for (int c = 1; c <= 5; ++c) {
                    QAccessibleInterface* cell = grid->cellAt(r - 1, c - 1);
                    const int index = (r - 1) * 5 + (c - 1);
                    QCOMPARE(cell, table->child(index));
                    QCOMPARE(table->indexOfChild(cell), index);
                    QCOMPARE(cell->parent(), table);
                    QCOMPARE(cell->role(), QAccessible::Cell);
                    QCOMPARE(cell->text(QAccessible::Name), QString::fromStdString(board(c, r).AnswerText));
                    QCOMPARE(cell->text(QAccessible::Description),
                             QStringLiteral("frei, Zeile %1, Spalte %2").arg(r).arg(c));
                    QCOMPARE(cell->tableCellInterface()->rowIndex(), r - 1);
                    QCOMPARE(cell->tableCellInterface()->columnIndex(), c - 1);
                    // Where the cell is drawn on the screen, so a magnifier or a touch can find it.
                    const QRect onScreen(form->PaintBox1->mapToGlobal(QPoint(board(c, r).X, board(c, r).Y)),
                                         QSize(board(c, r).Width + 2, board(c, r).Height + 2));
                    QCOMPARE(cell->rect(), onScreen);
                    QCOMPARE(boards->childAt(onScreen.center().x(), onScreen.center().y()), cell);
                }
            }
        }
        // A mark is read out as such.
        int column = 0;
        int row = 0;
        const TFieldButton* right = FreeCellWith(form->Model().Board1(), form->Model().CurrentResult(), &column, &row);
        QVERIFY(right != nullptr);
        ClickCell(*form, *right);
        QCOMPARE(CellOf(0, column, row)->text(QAccessible::Description),
                 QStringLiteral("markiert, Zeile %1, Spalte %2").arg(row).arg(column));
    }

    // The window opens with the focus on the mover's first cell, so a screen reader speaks it at once and the
    // first arrow already moves.
    void focusedCellIsTheKeyboardCursorsOnTheMoversBoard() {
        StartListening();
        Start("Lena", "Bert");
        QCOMPARE(FocusedCells(), QStringList{QStringLiteral("0 1 1")});
        QCOMPARE(Boards()->focusChild(), CellOf(0, 1, 1));
        Key(Qt::Key_Down);
        Key(Qt::Key_Right);
        QCOMPARE(FocusedCells(), QStringList{QStringLiteral("0 2 2")});
        QCOMPARE(Boards()->focusChild(), CellOf(0, 2, 2));
        QCOMPARE(Boards()->child(0)->focusChild(), CellOf(0, 2, 2));
        // The turn passes: the same cell of the other board is focused.
        ClickPass(*form);
        QVERIFY(!form->Model().PlayerOneToMove());
        QCOMPARE(FocusedCells(), QStringList{QStringLiteral("1 2 2")});
    }

    // A reader's own navigation reaches any cell: pressing it answers with it, as Enter on it would.
    void pressingACellAnswersWithIt() {
        Start("Lena", "Bert");
        int column = 0;
        int row = 0;
        const TFieldButton* right = FreeCellWith(form->Model().Board1(), form->Model().CurrentResult(), &column, &row);
        QVERIFY(right != nullptr);
        QAccessibleInterface* cell = CellOf(0, column, row);
        QCOMPARE(cell->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
        QVERIFY(CellOf(1, column, row)->actionInterface()->actionNames().isEmpty());
        cell->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(QTest::qWaitFor([&] { return !form->Model().PlayerOneToMove(); }, 5000));
        QVERIFY(!right->Raised);
        QVERIFY(cell->text(QAccessible::Description).startsWith(QStringLiteral("markiert, ")));
        QVERIFY(form->Keys->CursorCell() == (TCellRef{1, column, row}));
        // Bert's board is now the one to press; Lena's cells wait.
        QVERIFY(cell->actionInterface()->actionNames().isEmpty());
        cell->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTest::qWait(0);
        QVERIFY(!form->Model().PlayerOneToMove());
    }

    void newTaskAndTurnAreAnnounced() {
        Start("Lena", "Bert");
        StartListening();
        Key(Qt::Key_Right); // the board has the keyboard focus from now on
        Events().clear();

        ClickPass(*form);
        QVERIFY(!form->Model().PlayerOneToMove());
        const QString task = QString::fromStdString(form->Model().CurrentTask());
        QAccessibleInterface* label = QAccessible::queryAccessibleInterface(form->Label1);
        QCOMPARE(label->text(QAccessible::Name), QString::fromStdString(::SpokenTask(task.toStdString())));
        QCOMPARE(form->Label1->text(), task);
        QCOMPARE(label->text(QAccessible::Description), QStringLiteral("Bert ist dran"));
        bool taskHeard = false;
        for (const Heard& heard : HeardOf(QAccessible::NameChanged)) {
            taskHeard = taskHeard || (heard.Object == form->Label1 && heard.Name == label->text(QAccessible::Name));
        }
        QVERIFY2(taskHeard, "no name change of the task label with the new task");
        bool turnHeard = false;
        for (const Heard& heard : HeardOf(QAccessible::DescriptionChanged)) {
            turnHeard = turnHeard || (heard.Object == form->Label1 && heard.Description == "Bert ist dran");
        }
        QVERIFY2(turnHeard, "whose turn it is was not announced");
        // The cursor went to Bert's board: its cell is the new focus.
        const std::vector<Heard> focus = HeardOf(QAccessible::Focus);
        QVERIFY(!focus.empty());
        QCOMPARE(focus.back().Name, CellOf(1, 2, 1)->text(QAccessible::Name));

        // Bert marks a cell: its description changes to "markiert", and a notification says who marked what.
        Events().clear();
        // The game's first seed gives Bert a task whose answer stands on his board.
        int column = 0;
        int row = 0;
        const TFieldButton* right = FreeCellWith(form->Model().Board2(), form->Model().CurrentResult(), &column, &row);
        QVERIFY(right != nullptr);
        ClickCell(*form, *right);
        const QString answer = QString::fromStdString(right->AnswerText);
        bool markHeard = false;
        for (const Heard& heard : HeardOf(QAccessible::DescriptionChanged)) {
            markHeard = markHeard || (heard.Name == answer && heard.Description.startsWith(QStringLiteral("markiert")));
        }
        QVERIFY2(markHeard, "a marked cell did not say so");
        const QString said = QStringLiteral("Bert markiert %1, Zeile %2, Spalte %3").arg(answer).arg(row).arg(column);
        QVERIFY2(QTest::qWaitFor([&] { return Notified().join(QLatin1Char('|')).contains(said); }, 5000),
                 qPrintable(Notified().join(QLatin1Char('|'))));
    }

    // The task as spoken: in words, without the "=" before the empty answer.
    QString SpokenTask() const { return QString::fromStdString(::SpokenTask(form->Model().CurrentTask())); }
    QString TurnNews() const {
        return QString::fromStdString(form->Model().MoversName()) + QStringLiteral(" ist dran. ") + SpokenTask();
    }
    // Waits until the game has said something new since `before` notifications; all of it, joined.
    static QString SaidSince(qsizetype before) {
        if (!QTest::qWaitFor([&] { return Notified().size() > before; }, 5000)) {
            return QStringLiteral("(nothing)");
        }
        return Notified().mid(before).join(QLatin1Char('|'));
    }

    // The window opens with the exercise and the players, then every turn says whose it is and the task, and
    // what ended the last one: a pass, a wrong pass with the solution's number and place, the time running out.
    void turnsAndHowMovesEndAreAnnounced() {
        Settings.ThinkTime = 30;
        StartListening();
        form->setWindowTitle(QStringLiteral("einfache Plus-Aufgaben"));
        Start("Lena", "Bert");
        QCOMPARE(QAccessible::queryAccessibleInterface(form.get())->role(), QAccessible::Window);
        QVERIFY(!SpokenTask().isEmpty() && !SpokenTask().contains(QLatin1Char('=')) &&
                !SpokenTask().contains(QLatin1Char('+')));
        QCOMPARE(SaidSince(0), QStringLiteral("einfache Plus Aufgaben. Lena gegen Bert. ") + TurnNews());

        // An answer on no cell of Lena's board: her pass is right.
        TBingoModelTesting::SetTask(form->Model(), "1 + 1 =", "999");
        QCoreApplication::sendPostedEvents();
        qsizetype before = Notified().size();
        ClickPass(*form);
        QVERIFY(!form->Model().PlayerOneToMove());
        QCOMPARE(SaidSince(before), QStringLiteral("Lena passt. ") + TurnNews());

        // Bert passes although his board has the answer: the red cell is seen, its number and place heard.
        int column = 0;
        int row = 0;
        const TBingoBoard& board = form->Model().Board2();
        const TFieldButton* solution = FreeCellWith(board, board(5, 5).AnswerText, &column, &row);
        QVERIFY(solution != nullptr);
        TBingoModelTesting::SetTask(form->Model(), solution->TaskText, solution->AnswerText);
        QCoreApplication::sendPostedEvents();
        before = Notified().size();
        ClickPass(*form);
        QVERIFY(form->Model().PlayerOneToMove());
        QCOMPARE(platform->Boxes.back().text, QStringLiteral("Das ist die Lösung!"));
        const QString wrongPass = QStringLiteral("Bert passt. Die Lösung ist %1, Zeile %2, Spalte %3")
                                      .arg(QString::fromStdString(solution->AnswerText))
                                      .arg(row)
                                      .arg(column);
        QVERIFY2(SaidSince(before).contains(wrongPass), qPrintable(Notified().join(QLatin1Char('|'))));

        // Lena's time runs out.
        QTest::qWait(0);
        before = Notified().size();
        TBingoModelTesting::SetClockAngle(form->Model(), 359.9L);
        for (int tick = 0; tick < 20 && form->Model().PlayerOneToMove(); ++tick) {
            form->Timer1Timer();
        }
        QVERIFY(!form->Model().PlayerOneToMove());
        QCOMPARE(SaidSince(before), QStringLiteral("Die Zeit ist um. ") + TurnNews());

        // Bert answers with a wrong cell: the box says so, the ear hears the solution in words too.
        const std::string asked = form->Model().CurrentResult();
        const TFieldButton* wrong = nullptr;
        for (int c = 1; c <= 5 && wrong == nullptr; ++c) {
            for (int r = 1; r <= 5 && wrong == nullptr; ++r) {
                const TFieldButton& field = form->Model().Board2()(c, r);
                if (field.Raised && field.AnswerText != asked) {
                    wrong = &field;
                }
            }
        }
        QVERIFY(wrong != nullptr);
        before = Notified().size();
        ClickCell(*form, *wrong);
        QVERIFY2(SaidSince(before).startsWith(QStringLiteral("Die Lösung ist %1").arg(QString::fromStdString(asked))),
                 qPrintable(Notified().join(QLatin1Char('|'))));
    }

    // The computer's move is heard as it is seen: the cell it marked with its place, or that it passed.
    void computersMoveIsAnnounced() {
        Start("Lena", "PC");
        StartListening();
        bool marked = false;
        bool passed = false;
        for (int turn = 0; turn < 60 && !(marked && passed) && !form->Model().GameOver(); ++turn) {
            std::optional<TMoveOutcome> computers;
            const QMetaObject::Connection watch =
                connect(&form->Model(), &TBingoModel::MoveDecided, this, [&](const TMoveOutcome& outcome) {
                    if (outcome.PlayerName == "PC") {
                        computers = outcome;
                    }
                });
            TBingoModelTesting::SetTask(form->Model(), "1 + 1 =", "999");
            QCoreApplication::sendPostedEvents();
            const qsizetype before = Notified().size();
            ClickPass(*form);
            disconnect(watch);
            QVERIFY(computers.has_value());
            const QString said = SaidSince(before);
            if (computers->Result == TMoveResult::Right) {
                marked = true;
                const QString expected = QStringLiteral("PC markiert %1, Zeile %2, Spalte %3")
                                             .arg(QString::fromStdString(computers->Answer))
                                             .arg(computers->Cell->Row)
                                             .arg(computers->Cell->Column);
                QVERIFY2(said.contains(expected), qPrintable(said));
            } else {
                QCOMPARE(computers->Result, TMoveResult::RightPass);
                passed = true;
                QVERIFY2(said.contains(QStringLiteral("PC passt")), qPrintable(said));
            }
            QTest::qWait(0);
        }
        QVERIFY(marked);
        QVERIFY(passed);
    }

    // Orca reads a message's words a moment after it was shown: a message that follows at once must not change
    // the words of the one before. Both hang from a status line of the application, not of the window.
    void messagesInQuickSuccessionKeepTheirWords() {
        Start("Lena", "Bert");
        StartListening();
        Announce(form.get(), QStringLiteral("erste"));
        QCoreApplication::sendPostedEvents();
        Announce(form.get(), QStringLiteral("zweite"));
        QCoreApplication::sendPostedEvents();
        std::vector<QAccessibleInterface*> shown;
        for (const Heard& heard : HeardOf(QAccessible::ObjectShow)) {
            if (heard.Role == QAccessible::Notification) {
                shown.push_back(heard.Interface);
            }
        }
        QCOMPARE(shown.size(), std::size_t{2});
        QCOMPARE(shown[0]->text(QAccessible::Name), QStringLiteral("erste"));
        QCOMPARE(shown[1]->text(QAccessible::Name), QStringLiteral("zweite"));
        QAccessibleInterface* bar = shown[1]->parent();
        QCOMPARE(bar->role(), QAccessible::StatusBar);
        QCOMPARE(shown[0]->parent(), bar);
        QCOMPARE(bar->indexOfChild(shown[1]), bar->childCount() - 1);
        QCOMPARE(bar->parent(), QAccessible::queryAccessibleInterface(qApp));
    }

    // Never every second and never as a percentage: the seconds are said at 20, 10 and 5 seconds left.
    void clockSaysTheSecondsLeftAtACalmPace() {
        Settings.ThinkTime = 30;
        Start("Lena", "Bert");
        StartListening();
        QAccessibleInterface* clock = QAccessible::queryAccessibleInterface(form->Keys->ClockWidget());
        QCOMPARE(clock->role(), QAccessible::StaticText);
        QCOMPARE(clock->text(QAccessible::Name), QStringLiteral("Bedenkzeit"));
        QVERIFY(clock->valueInterface() == nullptr);
        // Ten ticks of 1.2 degrees use one of the 30 seconds; 26 seconds pass.
        for (int tick = 0; tick < 260; ++tick) {
            form->Timer1Timer();
            QCoreApplication::sendPostedEvents();
        }
        QCOMPARE(clock->text(QAccessible::Description), QStringLiteral("noch 4 Sekunden"));
        QVERIFY(HeardOf(QAccessible::ValueChanged).empty());
        QCOMPARE(Notified(), (QStringList{QStringLiteral("noch 20 Sekunden"), QStringLiteral("noch 10 Sekunden"),
                                          QStringLiteral("noch 5 Sekunden")}));
    }

    void clockWithoutALimitSaysSo() {
        Settings.ThinkTime = 0;
        Start("Lena", "Bert");
        QAccessibleInterface* clock = QAccessible::queryAccessibleInterface(form->Keys->ClockWidget());
        QVERIFY(clock->valueInterface() == nullptr);
        QCOMPARE(clock->text(QAccessible::Description), QStringLiteral("ohne Zeitlimit"));
    }
};

QTEST_MAIN(TestBingoAccessible)
#include "tst_bingo_accessible.moc"
