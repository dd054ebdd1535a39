// Every input that once made a fuzz target find a fault is kept in fuzz/regressions/<target>/ and runs here
// through the same check as in the fuzzer, so the fault stays mended without running the fuzzer. A few tricky
// inputs run through every check as well, so each check is exercised while no input has been kept yet.

#include "fuzz/CommandLineChecks.h"
#include "fuzz/ReaderChecks.h"
#include "fuzz/RecordChecks.h"
#include "fuzz/SearchChecks.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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
        {"RecordFileFuzz", fuzzcheck::CheckRecordFile},
        {"RecordFieldsFuzz", fuzzcheck::CheckRecordFields},
        {"RecordOverviewFuzz", fuzzcheck::CheckRecordOverview},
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

namespace {

// Inputs every check must handle before the fuzzer has found anything, shaped for one target or another: each
// check gets them all, as any check gets any bytes from its fuzzer.
const std::vector<std::pair<const char*, std::string>>& TrickyInputs() {
    using namespace std::string_literals;
    static const std::vector<std::pair<const char*, std::string>> inputs = {
        {"empty", ""s},
        {"one NUL", "\0"s},
        {"configuration file in blocks of 3", "\x03"
                                              "bingozeit\n\xEF\xBB\xBF; x\r\nBingoZeit = j a\r\nBINGOZEIT=JA\r"s},
        {"Windows-1252 user list with a NUL", "\x01J\xDCRGEN\nj\xFCrgen\t\xC4rger\r\n\0anna\tAnna"s},
        {"int below the range", "-2147483649"s},
        {"int at the range's low end", "-2147483648"s},
        {"int with a plus sign", "+7"s},
        {"tasks command line at its limits", "--kind\0"
                                             "412\0--cards\0"
                                             "200\0--pdf=\0--seed\0"
                                             "18446744073709551616"s},
        {"game command line in test mode", "test\0--kind\0-0\0--max\0"
                                           "1000\0--tens"s},
        {"configuration folders with relative parts and runs of slashes", "//x///\0\0::relative:/etc//xdg/:"s},
        {"record file with a torn last line",
         "zeit\tspieler\tart\tzahlenraum\taufgabe\tloesung\tantwort\tergebnis\tsekunden\n"
         "2026-12-16T14:05:09+01:00\tAnna\t101\t20\t7 + 8\t15\t14\tfalsch\t1.5\n2026-12-16T14:05"s},
        {"record fields with tabs and line ends", "../An\tna\0"
                                                  "20\n\0 7\r+ 8 \0"
                                                  "15\0\xff\0\x03"s},
    };
    return inputs;
}

} // namespace

void FuzzRegressionTest::inputPassesItsCheck_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<QByteArray>("input");

    const QDir root(TAFOLO_FUZZ_REGRESSIONS);
    for (const QString& target : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QDir folder(root.filePath(target));
        for (const QString& name : folder.entryList(QDir::Files, QDir::Name)) {
            QFile file(folder.filePath(name));
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
            QTest::addRow("%s/%s", qPrintable(target), qPrintable(name)) << target << file.readAll();
        }
    }
    for (const auto& check : Checks()) {
        for (const auto& [what, input] : TrickyInputs()) {
            QTest::addRow("%s: %s", qPrintable(check.first), what)
                << check.first << QByteArray(input.data(), static_cast<qsizetype>(input.size()));
        }
    }
}

void FuzzRegressionTest::inputPassesItsCheck() {
    QFETCH(QString, target);
    QFETCH(QByteArray, input);
    const auto check = Checks().find(target);
    QVERIFY(check != Checks().end());

    const std::string fault =
        check->second(std::string_view(input.constData(), static_cast<std::size_t>(input.size())));
    QVERIFY2(fault.empty(), fault.c_str());
}

QTEST_GUILESS_MAIN(FuzzRegressionTest)
#include "FuzzRegressionTest.moc"
