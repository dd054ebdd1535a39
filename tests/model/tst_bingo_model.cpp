// The game without a window: the searches for the answer, the choice of a turn's task and the solution of a
// wrong pass, driven on boards dealt from fixed seeds. This program links no Qt Gui or Widgets.

#include "game/BingoModel.h"
#include "tasks/MakeTask.h"
#include "tools/Settings.h"

#include <QSignalSpy>
#include <QtTest>
#include <map>
#include <vector>

class TestBingoModel : public QObject {
    Q_OBJECT

private slots:
    void init() {
        MaxNumber = 100;
        NumberStep = 1;
        CarryAllowed = true;
        PlayerName1 = "Anna";
        PlayerName2 = "PC";
    }

    // Up to 10 an addition board holds answers more than once. The computer takes the first free copy
    // column by column, the solution of a wrong pass is the first row by row, and a marked copy is passed
    // over.
    void searchesFindTheFirstFreeCopyInTheirOrder() {
        MaxNumber = 10;
        TBingoModel model;
        bool tried = false;
        for (uint64_t seed = 1; seed <= 50 && !tried; ++seed) {
            model.SetSeed(seed);
            model.PrepareGame(101);
            std::map<std::string, std::vector<TCell>> copies;
            for (int c = 1; c <= 5; ++c) {
                for (int r = 1; r <= 5; ++r) {
                    copies[model.Board1()(c, r).AnswerText].push_back(TCell{1, c, r});
                }
            }
            for (const auto& [answer, cells] : copies) {
                // cells run column by column; the first row by row has the smallest row, then column.
                const TCell byColumn = cells.front();
                TCell byRow = cells.front();
                for (const TCell& cell : cells) {
                    if (cell.Row < byRow.Row || (cell.Row == byRow.Row && cell.Column < byRow.Column)) {
                        byRow = cell;
                    }
                }
                if (byColumn == byRow || tried) {
                    continue;
                }
                tried = true;
                model.SetTask("", answer);
                const TSearch computer = model.FindFreeCellWithAnswer(TSearchOrder::ColumnByColumn);
                QVERIFY(computer.Cell == byColumn);
                QCOMPARE(computer.Examined, (byColumn.Column - 1) * 5 + byColumn.Row);
                const TSearch solution = model.FindFreeCellWithAnswer(TSearchOrder::RowByRow);
                QVERIFY(solution.Cell == byRow);
                QCOMPARE(solution.Examined, (byRow.Row - 1) * 5 + byRow.Column);

                model.Mark(byColumn);
                QVERIFY(model.FindFreeCellWithAnswer(TSearchOrder::ColumnByColumn).Cell == cells[1]);
            }
        }
        QVERIFY2(tried, "no seed dealt a board with two copies in different search orders");

        model.SetTask("", "kein Feld");
        const TSearch none = model.FindFreeCellWithAnswer(TSearchOrder::ColumnByColumn);
        QVERIFY(!none.Cell);
        QCOMPARE(none.Examined, 25);
    }

    void chooseTaskReplacesTheTaskNowAndThen_data() {
        QTest::addColumn<bool>("computer");
        QTest::addColumn<double>("fresh");
        QTest::newRow("human") << false << 0.1;
        QTest::newRow("computer") << true << 0.18;
    }

    // A turn's task comes from a free cell of the mover's board, or now and then is a fresh task whose
    // answer is on no cell of that board, so that passing is right.
    void chooseTaskReplacesTheTaskNowAndThen() {
        QFETCH(bool, computer);
        QFETCH(double, fresh);
        TBingoModel model;
        model.SetSeed(7);
        model.PrepareGame(101);
        if (computer) {
            model.ChangeMover(); // player 2, "PC"
        }
        const int mover = model.Mover();
        // One free cell left.
        for (int c = 1; c <= 5; ++c) {
            for (int r = 1; r <= 5; ++r) {
                if (c != 3 || r != 4) {
                    model.Mark(TCell{mover, c, r});
                }
            }
        }
        const TFieldButton& free = model.Board(mover)(3, 4);
        const int turns = 4000;
        int replaced = 0;
        for (int turn = 0; turn < turns; ++turn) {
            QVERIFY(model.ChooseTask(101));
            if (model.CurrentResult() == free.AnswerText) {
                QCOMPARE(model.CurrentTask(), free.TaskText);
                continue;
            }
            ++replaced;
            for (const auto& column : model.MoversBoard().Cells) {
                for (const TFieldButton& cell : column) {
                    QVERIFY(cell.AnswerText != model.CurrentResult());
                }
            }
        }
        QCOMPARE(model.TurnCount(), uint64_t(turns));
        const double share = double(replaced) / turns;
        QVERIFY2(std::abs(share - fresh) < 0.025, qPrintable(QString::number(share)));
    }

    void chooseTaskOnAFullBoardChangesNothing() {
        TBingoModel model;
        model.SetSeed(3);
        model.PrepareGame(101);
        for (int c = 1; c <= 5; ++c) {
            for (int r = 1; r <= 5; ++r) {
                model.Mark(TCell{1, c, r});
            }
        }
        model.SetTask("1 + 1 = ", "2");
        QVERIFY(!model.ChooseTask(101));
        QCOMPARE(model.CurrentResult(), std::string("2"));
        QCOMPARE(model.TurnCount(), uint64_t(0));
    }

    // The solution is shown as a sunken cell with a red disc and the answer, then the cell is free again
    // with its own colour; every change is announced so the window repaints it.
    void solutionIsShownAndTakenBack() {
        TBingoModel model;
        model.SetSeed(5);
        model.PrepareGame(101);
        QSignalSpy changes(&model, &TBingoModel::CellChanged);
        const TCell where{2, 4, 2};
        const TSolutionShown shown = model.ShowSolution(where);
        QVERIFY(!model.At(where).Raised);
        QCOMPARE(model.At(where).Color, clRed);
        QCOMPARE(model.At(where).Style, 4);
        model.HideSolution(shown);
        QVERIFY(model.At(where).Raised);
        QCOMPARE(model.At(where).Color, clLime);
        QCOMPARE(model.At(where).Style, 1);
        QCOMPARE(changes.size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestBingoModel)
#include "tst_bingo_model.moc"
