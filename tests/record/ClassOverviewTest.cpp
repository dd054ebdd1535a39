// The class at a glance against a class whose truth is known: the class folder generator counts, as it writes
// the moves, which children were asked each cell's fact and which have it open; the overview read back from the
// files must say the same for every cell of the three grids. And the class's totals and kinds from its children.

#include "record/ClassOverview.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <string>

class ClassOverviewTest : public QObject {
    Q_OBJECT

private slots:
    void classGridsCountTheChildrenTheGeneratorKnows() {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("klasse"));
        const QString truthFile = dir.filePath(QStringLiteral("truth.tsv"));
        QProcess generator;
        generator.start(QStringLiteral(MAKE_CLASS_FOLDER),
                        {folder, QStringLiteral("12"), QStringLiteral("900"), QStringLiteral("36"), QStringLiteral("5"),
                         QStringLiteral("2026-12-16"), truthFile});
        QVERIFY(generator.waitForFinished(60000));
        QCOMPARE(generator.exitCode(), 0);

        QFile file(truthFile);
        QVERIFY(file.open(QIODevice::ReadOnly));
        std::map<std::string, std::pair<int, int>> truth;
        for (const QByteArray& line : file.readAll().split('\n')) {
            const QList<QByteArray> columns = line.split('\t');
            if (columns.size() == 3) {
                truth[columns[0].toStdString()] = {columns[1].toInt(), columns[2].toInt()};
            }
        }
        QVERIFY(truth.size() > 200);

        TClassOverview overview;
        QVERIFY(SummariseRecordFolder(folder.toStdString(), "", "2026-12-16", overview));
        QCOMPARE(overview.Players.size(), std::size_t(12));
        const TClassSummary summary = SummariseClass(overview.Players);
        QCOMPARE(summary.Players, 12);
        int openCells = 0;
        for (const auto& [sign, grid] :
             {std::pair{"x", &summary.Times}, std::pair{"+", &summary.Plus}, std::pair{"-", &summary.Minus}}) {
            for (int row = 0; row < grid->Size; ++row) {
                for (int column = 0; column < grid->Size; ++column) {
                    const std::string cell =
                        std::string(sign) + " " + std::to_string(row) + " " + std::to_string(column);
                    const auto known = truth.find(cell);
                    const std::pair<int, int> expected = known == truth.end() ? std::pair{0, 0} : known->second;
                    const std::size_t at = grid->Index(row, column);
                    QVERIFY2(grid->Asked[at] == expected.first && grid->Open[at] == expected.second,
                             qPrintable(QStringLiteral("%1: asked %2, open %3; the generator says %4, %5")
                                            .arg(QString::fromStdString(cell))
                                            .arg(grid->Asked[at])
                                            .arg(grid->Open[at])
                                            .arg(expected.first)
                                            .arg(expected.second)));
                    openCells += grid->Open[at] > 0;
                }
            }
        }
        // The class has facts open for some children and not for others, so the counts say something.
        QVERIFY(openCells > 20);

        int moves = 0;
        int right = 0;
        for (const TPlayerOverview& child : overview.Players) {
            moves += child.All.Moves;
            right += child.All.Right;
        }
        QCOMPARE(summary.All.Moves, 12 * 900);
        QCOMPARE(summary.All.Moves, moves);
        QCOMPARE(summary.All.Right, right);
        int kindMoves = 0;
        for (const TKindOverview& kind : summary.Kinds) {
            kindMoves += kind.Totals.Moves;
        }
        QCOMPARE(kindMoves, moves);
    }

    // The thinking time of the class is the median of its children's medians; a child without moves counts for
    // nothing there.
    void classMedianIsTheMedianOfTheChildren() {
        std::vector<TPlayerOverview> children(4);
        const double medians[]{2.0, 9.0, 3.0, 0.0};
        for (std::size_t i = 0; i < children.size(); ++i) {
            children[i].All.Moves = i == 3 ? 0 : 10;
            children[i].All.MedianSeconds = medians[i];
        }
        QCOMPARE(SummariseClass(children).All.MedianSeconds, 3.0);
        QCOMPARE(SummariseClass({}).All.MedianSeconds, 0.0);
    }
};

QTEST_GUILESS_MAIN(ClassOverviewTest)
#include "ClassOverviewTest.moc"
