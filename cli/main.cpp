// tafolo-tasks: the game's task generator on the command line, for worksheets, paper bingo and for
// checking the generator from outside. Bad arguments get one German line on stderr and exit code 2.

#include "cli/TasksCommandLine.h"
#include "print/BingoSheets.h"
#include "print/OverviewPages.h"
#include "record/ExportFile.h"
#include "record/Overview.h"
#include "tasks/BingoCards.h"
#include "tasks/BoardFill.h"
#include "tasks/ExerciseOptions.h"
#include "tasks/MakeTask.h"
#include "tools/MyTools.h"

#include <QGuiApplication>

#include <unistd.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Stops at the heading for the task kinds; main() appends the list when it prints the help.
const std::string Usage =
    R"(Aufruf: tafolo-tasks [--kind K] [--max 10|20|100|1000] [--tens] [--no-carry] [--tables R] [--seed S]
                    (--count N | --boards N | --cards N [--pdf DATEI])

Erzeugt Rechenaufgaben wie das Bingo-Spiel Tafolo, zum Beispiel für Arbeitsblätter
oder Bingo auf Papier.

  --kind K     Aufgabenart, siehe unten (Vorgabe: 101)
  --max M      Zahlenraum bis 10, 20, 100 oder 1000 (Vorgabe: 100)
  --tens       ganze Zehner (Zahlenraum 100)
  --no-carry   Aufgaben ohne Zehnerübergang
  --tables R   nur diese Einmaleins-Reihen von 1 bis 10, durch Kommas getrennt, z. B. 2,5,10:
               Ergebnisse wie bei 301, Lücken mit --kind 302
  --seed S     Startwert des Zufalls, 0 bis 18446744073709551615 (Vorgabe: die Uhrzeit);
               derselbe Startwert gibt dieselbe Ausgabe
  --count N    N Aufgaben, eine je Zeile: Aufgabe, Tabulator, Ergebnis
  --boards N   die Spielfelder von N Spielen, so wie ein neues Spiel sie füllt; eine Zeile
               je Feld: Spiel, Spielfeld (1 oder 2), Spalte, Zeile, Aufgabe, Ergebnis,
               getrennt durch Tabulatoren
  --cards N    N verschiedene Bingokarten (1 bis 200) für eine Klasse, als Zeilen getrennt durch
               Tabulatoren: je Feld „card“, Karte, Spalte, Zeile, Ergebnis; dann die Aufrufliste,
               je Aufruf „call“, Nummer, Aufgabe, Ergebnis; dann je Karte „bingo“, Karte und die
               Nummer des Aufrufs, nach dem sie zuerst fünf in einer Reihe hat
  --pdf DATEI  die Bingokarten mit Aufrufliste und Gewinnkontrolle als PDF (A4) in DATEI
  --help       diese Hilfe

       tafolo-tasks --report ORDNER [--since JJJJ-MM-TT] [--pdf DATEI]

       tafolo-tasks --plan ORDNER [--player NAME] --kind K [--tables R]
                    (--games N | --until-sure) --until JJJJ-MM-TT

Schreibt einen Wochenplan in den Lernstand-Ordner (Unterordner Wochenplan.d): für die ganze
Klasse oder mit --player für ein Kind, die Aufgabenart, wahlweise die Einmaleins-Reihen, als
Ziel N Spiele oder „bis alles sicher“, bis zu diesem Tag. Das Titelfenster des Kindes zeigt ihn.

Der Lernstand aus dem Ordner mit den Aufzeichnungen (ein Unterordner je Kind): eine Zeile je
Kind, Aufgabenart und Aufgabe, getrennt durch Tabulatoren (spieler, art, fakt, versuche,
richtig, zuletzt, zustand), oder mit --pdf eine A4-Seite je Kind; ORDNER darf auch der Ordner
eines Kindes sein. --since nimmt nur Züge von diesem Tag an. Der Ordner wird nur gelesen; was
sich darin nicht lesen ließ, steht mit dem Grund auf stderr (Exit-Code 1).

Zahlenraum, ganze Zehner und Zehnerübergang gelten für Plus und Minus (101 bis 203) und die
gemischten Aufgaben 501 und 502.

Aufgabenarten:
)";

// A failed write is not reported here: it leaves the stream's error flag set, which main() tests
// with ferror() after the tasks or the table are out.
void Write(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
}

// The tasks are made against a board that is never filled, so no earlier answer is held against a
// new one and the same task may come twice.
void PrintTasks(const TExercise& exercise, TRandom& random, const TTasksOptions& options) {
    const TBingoBoard empty;
    std::string answer;
    std::string task;
    for (uint64_t i = 0; i < options.count; ++i) {
        MakeTask(exercise, random, empty, answer, task);
        Write(task + '\t' + answer + '\n');
    }
}

// Exactly as a new game fills its boards.
void PrintBoards(const TExercise& exercise, TRandom& random, const TTasksOptions& options) {
    // The random stream runs on from game to game, so with one seed the first games are the same
    // however many are asked for.
    TBingoBoard boards[2];
    for (uint64_t game = 1; game <= options.boards; ++game) {
        FillBoards(exercise, random, boards[0], boards[1]);
        std::string lines;
        for (int row = 1; row <= 5; ++row) {
            for (int column = 1; column <= 5; ++column) {
                // The board is the innermost loop, so the two boards' lines for a square stand
                // next to each other. Columns and rows count from 1 on the board itself, while b
                // is an index and is printed one higher. A game gives 5 * 5 * 2 = 50 lines.
                for (int b = 0; b < 2; ++b) {
                    const auto& cell = boards[b](column, row);
                    lines += std::to_string(game) + '\t' + std::to_string(b + 1) + '\t' + std::to_string(column) +
                             '\t' + std::to_string(row) + '\t' + cell.TaskText + '\t' + cell.AnswerText + '\n';
                }
            }
        }
        Write(lines);
    }
}

// The cards as lines on stdout, or as a PDF; a PDF needs Qt's font machinery but no display.
int PrintCards(const TExercise& exercise, TRandom& random, const TTasksOptions& options, int& argc, char* argv[]) {
    TBingoCardSet set;
    // MakeBingoCards() reports failure by exception; that ends with 2 like a refused command line,
    // while a PDF that cannot be written ends with 1.
    try {
        set = MakeBingoCards(exercise, random, options.cards);
    } catch (const TBingoCardsError& error) {
        std::fprintf(stderr, "tafolo-tasks: %s\n", error.what());
        return 2;
    }
    // Without --pdf no Qt application is created at all.
    if (!options.pdf) {
        Write(BingoCardsTsv(set));
        return 0;
    }
    // The program opens no window, so it needs no display, whatever platform the desktop asks for.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt's own notes (no runtime folder, fonts) are noise here; this program reports its own errors.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    // The platform has to be chosen before this line, because Qt loads its platform plugin here.
    // Qt keeps a reference to argc, which is why it is passed down from main() as int& and not as
    // a copy.
    QGuiApplication app(argc, argv);
    const QString error = WriteBingoPdf(QString::fromStdString(*options.pdf), set, BingoSheetTitle(exercise));
    if (!error.isEmpty()) {
        std::fprintf(stderr, "tafolo-tasks: %s\n", error.toUtf8().constData());
        return 1;
    }
    return 0;
}

// Local date as YYYY-MM-DD; the ten characters and the terminator fit into the 16 bytes.
std::string Today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

// The overview of a record folder as a table on stdout or as a PDF; the folder is only read.
int PrintReport(const TTasksOptions& options, int& argc, char* argv[]) {
#ifdef __GLIBC__
    // Each child's lines are let go before the next are read; with fixed thresholds the C library hands that
    // memory back instead of keeping the high-water mark of every reading thread (a school: 250 MB, not 180 MB).
    mallopt(M_TRIM_THRESHOLD, 1 << 20);
    // Blocks of 1 MiB (1 << 20 bytes) and more are mapped on their own and go back to the system
    // when they are freed.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
    // Taken once, so the evaluation and the PDF get the same day even if midnight passes in
    // between.
    const std::string today = Today();
    TClassOverview overview;
    // A folder that cannot be read at all ends with 2 and nothing on stdout; unread files or
    // folders inside it make the exit code 1.
    if (!SummariseRecordFolder(*options.report, options.since, today, overview, {}, !options.pdf)) {
        std::fprintf(stderr, "tafolo-tasks: Der Ordner „%s“ lässt sich nicht lesen.\n", options.report->c_str());
        return 2;
    }
    for (const TRecordProblem& problem : overview.Problems) {
        std::fprintf(stderr, "tafolo-tasks: %s\n", RecordProblemText(problem).c_str());
    }
    if (overview.Skipped > 0) {
        std::fprintf(stderr, "tafolo-tasks: %zu Zeilen übersprungen\n", overview.Skipped);
    }
    // Both must be missing: a folder with record files but no player still gets its table or PDF.
    if (overview.Players.empty() && overview.RecordFiles == 0) {
        std::fprintf(stderr, "tafolo-tasks: Keine Aufzeichnungen in „%s“.\n", options.report->c_str());
        return 1;
    }
    // Whatever could not be read makes the report incomplete; the table of the rest is still written.
    const int code = overview.UnreadFiles > 0 || overview.UnreadFolders > 0 ? 1 : 0;
    if (!options.pdf) {
        Write(FactTableTsv(overview.Players));
        return code;
    }
    // Remembers whether PrepareExportFile() made the file, so that after a failed PDF only a file
    // made by this run is removed and an older one keeps its place. The target is prepared before
    // Qt starts, so a refusal comes before any page is drawn.
    bool created = false;
    if (const std::string error = PrepareExportFile(*options.pdf, &created); !error.empty()) {
        std::fprintf(stderr, "tafolo-tasks: %s\n", error.c_str());
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    QGuiApplication app(argc, argv);
    // The plans are read from the same folder only now, as the table on stdout does not show them.
    const QString error = WriteOverviewPdf(QString::fromStdString(*options.pdf), overview.Players, options.since, today,
                                           ReadPlans(*options.report, PlanReaderForOverview(*options.report)).Plans);
    if (!error.isEmpty()) {
        if (created) {
            ::unlink(options.pdf->c_str());
        }
        std::fprintf(stderr, "tafolo-tasks: %s\n", error.toUtf8().constData());
        return 1;
    }
    return code;
}

} // namespace

int main(int argc, char* argv[]) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    const TTasksCommandLine commandLine = ParseTasksCommandLine(args);
    // Help comes without options and has to be tested first, or it would be treated as a refusal
    // with an empty message.
    if (commandLine.Help) {
        Write(Usage + TaskKindHelpList());
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    if (!commandLine.Options) {
        std::fprintf(stderr, "tafolo-tasks: %s\n", commandLine.Error.c_str());
        return commandLine.ExitCode;
    }
    const TTasksOptions& options = *commandLine.Options;
    // The parser sets at most one of planFolder and report; with neither set, tasks are generated
    // further down.
    if (options.planFolder) {
        const std::string error = WritePlan(*options.planFolder, options.plan);
        if (!error.empty()) {
            std::fprintf(stderr, "tafolo-tasks: %s\n", error.c_str());
            return 1;
        }
        Write("Plan geschrieben: " + *options.planFolder + "/" + std::string(PlanFolderName) + "/" + options.plan.Id +
              std::string(PlanFileExtension) + "\n");
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    if (options.report) {
        const int code = PrintReport(options, argc, argv);
        // Output is buffered, so a full disk may show only at the flush; ferror() also catches a
        // write that failed earlier. A code other than 0 is kept, since it already tells of a
        // failure.
        if (code == 0 && (std::fflush(stdout) != 0 || std::ferror(stdout))) {
            std::fprintf(stderr, "tafolo-tasks: Die Ausgabe ließ sich nicht schreiben.\n");
            return 1;
        }
        return code;
    }

    TExercise exercise;
    ApplyExerciseOptions(exercise, options.exercise);
    TRandom random;
    // Asks whether a seed was given, not whether it is above zero: --seed 0 is a fixed start,
    // while no seed takes the clock and so varies between runs.
    if (options.seed) {
        random.Seed(*options.seed);
    } else {
        random.SeedFromClock();
    }
    // The parser let through exactly one output, so the last branch needs no test of boards.
    if (options.cards > 0) {
        if (const int code = PrintCards(exercise, random, options, argc, argv); code != 0) {
            return code;
        }
    } else if (options.count > 0) {
        PrintTasks(exercise, random, options);
    } else {
        PrintBoards(exercise, random, options);
    }
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "tafolo-tasks: Die Ausgabe ließ sich nicht schreiben.\n");
        return 1;
    }
    return 0;
}
