// Every input that once made a fuzz target find a fault is kept in fuzz/regressions/<target>/ and runs here
// through the same check as in the fuzzer, so the fault stays mended without running the fuzzer.

#include "fuzz/CommandLineChecks.h"
#include "fuzz/ReaderChecks.h"
#include "fuzz/SearchChecks.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace {

using TCheck = std::function<std::string(std::string_view)>;

const std::map<QString, TCheck>& Checks() {
    static const std::map<QString, TCheck> checks = {
        {"ConfigValueFuzz", fuzzcheck::CheckConfigValue},
        {"UserListFuzz", fuzzcheck::CheckUserList},
        {"IntParseFuzz", fuzzcheck::CheckIntParse},
        {"ConfigSearchFuzz", fuzzcheck::CheckConfigSearch},
        {"TasksCommandLineFuzz", fuzzcheck::CheckTasksCommandLine},
        {"GameOptionsFuzz", fuzzcheck::CheckGameExerciseOptions},
        {"GameCommandLineFuzz", fuzzcheck::CheckGameCommandLine},
    };
    return checks;
}

} // namespace

class FuzzRegressionTest : public QObject {
    Q_OBJECT

private slots:
    void everyFolderNamesATarget();
    void inputPassesItsCheck_data();
    void inputPassesItsCheck();
};

void FuzzRegressionTest::everyFolderNamesATarget() {
    for (const QString& folder : QDir(TAFOLO_FUZZ_REGRESSIONS).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QVERIFY2(Checks().contains(folder), qPrintable("no fuzz target named " + folder));
    }
}

void FuzzRegressionTest::inputPassesItsCheck_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("path");

    const QDir root(TAFOLO_FUZZ_REGRESSIONS);
    bool any = false;
    for (const QString& target : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QDir folder(root.filePath(target));
        for (const QString& name : folder.entryList(QDir::Files, QDir::Name)) {
            QTest::addRow("%s/%s", qPrintable(target), qPrintable(name)) << target << folder.filePath(name);
            any = true;
        }
    }
    if (!any) {
        QTest::newRow("no inputs kept") << QString() << QString();
    }
}

void FuzzRegressionTest::inputPassesItsCheck() {
    QFETCH(QString, target);
    QFETCH(QString, path);
    if (target.isEmpty()) {
        QSKIP("no input has found a fault yet");
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray input = file.readAll();
    const auto check = Checks().find(target);
    QVERIFY(check != Checks().end());

    const std::string fault =
        check->second(std::string_view(input.constData(), static_cast<std::size_t>(input.size())));
    QVERIFY2(fault.empty(), fault.c_str());
}

QTEST_GUILESS_MAIN(FuzzRegressionTest)
#include "FuzzRegressionTest.moc"
