// tafolo-tasks: the game's task generator on the command line, for worksheets, paper bingo and for
// checking the generator from outside. Bad arguments get one German line on stderr and exit code 2.

#include "print/BingoSheets.h"
#include "tasks/BingoCards.h"
#include "tasks/BoardFill.h"
#include "tasks/MakeTask.h"
#include "tools/MyTools.h"
#include "tools/Settings.h"

#include <QGuiApplication>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr const char* Usage = R"(Aufruf: tafolo-tasks [--kind K] [--max 10|20|100|1000] [--tens] [--no-carry] [--seed S]
                    (--count N | --boards N | --cards N [--pdf DATEI])

Erzeugt Rechenaufgaben wie das Bingo-Spiel Tafolo, zum Beispiel für Arbeitsblätter
oder Bingo auf Papier.

  --kind K     Aufgabenart, siehe unten (Vorgabe: 101)
  --max M      Zahlenraum bis 10, 20, 100 oder 1000 (Vorgabe: 100)
  --tens       ganze Zehner (Zahlenraum 100)
  --no-carry   Aufgaben ohne Zehnerübergang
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

Zahlenraum, ganze Zehner und Zehnerübergang gelten für Plus und Minus (101 bis 203) und die
gemischten Aufgaben 501 und 502.

Aufgabenarten:
  101  einfache Plus-Aufgaben            401  einfache Geteilt-Aufgaben
  102  Plus-Aufgaben mit Lücke           402  Geteilt-Aufgaben mit Lücke
  103  gemischte Plus-Aufgaben           403  gemischte Geteilt-Aufgaben
  201  einfache Minus-Aufgaben           411  Große Zahlen teilen
  202  Minus-Aufgaben mit Lücke          412  Große Teiler
  203  gemischte Minus-Aufgaben          501  gemischte Aufgaben
  301  kleines 1 x 1                     502  gemischte Aufgaben mit Lücke
  302  kleines 1 x 1 mit Lücken          504  Punkt- vor Strichrechnung
  303  gemischte Mal-Aufgaben            505  Rechnen mit Klammern
  311  1 x 1 bis 20                      511  Addiere geschickt - leicht
  312  1 x 1 bis 20 mit Lücken           512  Addiere geschickt - mittel
  321  1 x 1 bis 100                     513  Addiere geschickt - fortgeschritten
  322  Malnehmen mit großen Zahlen
)";

constexpr uint64_t MaxCount = 1000000;

struct TOptions {
    int32_t kind = 101;
    int32_t maxNumber = 100;
    bool maxGiven = false;
    bool tens = false;
    bool carry = true;
    std::optional<uint64_t> seed;
    uint64_t count = 0;
    uint64_t boards = 0;
    int32_t cards = 0;
    std::optional<std::string> pdf;
};

struct TUsageError {
    std::string message;
};

std::string Quoted(std::string_view text) {
    return "„" + std::string(text) + "“";
}

// Plain decimal digits only: no sign, no blanks, nothing after the number.
std::optional<uint64_t> Unsigned(std::string_view text) {
    uint64_t value = 0;
    const auto* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc{} || ptr != end) {
        return std::nullopt;
    }
    return value;
}

uint64_t CountValue(std::string_view option, std::string_view text) {
    const auto value = Unsigned(text);
    if (!value || *value < 1 || *value > MaxCount) {
        throw TUsageError{std::string(option) + " braucht eine positive ganze Zahl bis " + std::to_string(MaxCount) +
                          ", nicht " + Quoted(text) + "."};
    }
    return *value;
}

TOptions Parse(const std::vector<std::string_view>& args) {
    TOptions options;
    std::string kindText;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        std::optional<std::string_view> inlineValue;
        if (arg.starts_with("--")) {
            if (const auto eq = arg.find('='); eq != std::string_view::npos) {
                inlineValue = arg.substr(eq + 1);
                arg = arg.substr(0, eq);
            }
        }
        const bool takesValue = arg == "--kind" || arg == "--max" || arg == "--seed" || arg == "--count" ||
                                arg == "--boards" || arg == "--cards" || arg == "--pdf";
        std::string_view value;
        if (takesValue) {
            if (inlineValue) {
                value = *inlineValue;
            } else if (i + 1 < args.size()) {
                value = args[++i];
            } else {
                throw TUsageError{"Zu " + std::string(arg) + " fehlt der Wert."};
            }
        } else if (inlineValue && (arg == "--tens" || arg == "--no-carry")) {
            throw TUsageError{std::string(arg) + " hat keinen Wert."};
        }

        if (arg == "--kind") {
            const auto kind = Unsigned(value);
            if (!kind || *kind > INT32_MAX || !IsTaskKind(static_cast<int32_t>(*kind))) {
                throw TUsageError{"Unbekannte Aufgabenart " + Quoted(value) +
                                  "; die Aufgabenarten stehen in tafolo-tasks --help."};
            }
            options.kind = static_cast<int32_t>(*kind);
        } else if (arg == "--max") {
            const auto max = Unsigned(value);
            if (!max || (*max != 10 && *max != 20 && *max != 100 && *max != 1000)) {
                throw TUsageError{"Der Zahlenraum (--max) muss 10, 20, 100 oder 1000 sein, nicht " + Quoted(value) +
                                  "."};
            }
            options.maxNumber = static_cast<int32_t>(*max);
            options.maxGiven = true;
        } else if (arg == "--tens") {
            options.tens = true;
        } else if (arg == "--no-carry") {
            options.carry = false;
        } else if (arg == "--seed") {
            const auto seed = Unsigned(value);
            if (!seed) {
                throw TUsageError{"Der Startwert (--seed) muss eine ganze Zahl von 0 bis 18446744073709551615 sein, "
                                  "nicht " +
                                  Quoted(value) + "."};
            }
            options.seed = *seed;
        } else if (arg == "--count") {
            options.count = CountValue(arg, value);
        } else if (arg == "--boards") {
            options.boards = CountValue(arg, value);
        } else if (arg == "--cards") {
            const auto cards = Unsigned(value);
            if (!cards || *cards < MinBingoCards || *cards > MaxBingoCards) {
                throw TUsageError{"--cards braucht eine ganze Zahl von " + std::to_string(MinBingoCards) + " bis " +
                                  std::to_string(MaxBingoCards) + ", nicht " + Quoted(value) + "."};
            }
            options.cards = static_cast<int32_t>(*cards);
        } else if (arg == "--pdf") {
            if (value.empty()) {
                throw TUsageError{"Zu --pdf fehlt der Dateiname."};
            }
            options.pdf = std::string(value);
        } else if (arg.starts_with("-")) {
            throw TUsageError{"Unbekannte Option " + Quoted(args[i]) + "; Hilfe mit tafolo-tasks --help."};
        } else {
            throw TUsageError{"Unerwartetes Argument " + Quoted(arg) + "; Hilfe mit tafolo-tasks --help."};
        }
    }
    if (options.tens && options.maxGiven && options.maxNumber != 100) {
        throw TUsageError{"Ganze Zehner (--tens) gibt es nur im Zahlenraum 100, nicht mit --max " +
                          std::to_string(options.maxNumber) + "."};
    }
    if ((options.count > 0) + (options.boards > 0) + (options.cards > 0) > 1) {
        throw TUsageError{"--count, --boards und --cards gehen nicht zusammen; bitte nur eines angeben."};
    }
    if (options.count == 0 && options.boards == 0 && options.cards == 0) {
        throw TUsageError{"Bitte --count N (Aufgaben), --boards N (Spielfelder) oder --cards N (Bingokarten) "
                          "angeben; Hilfe mit tafolo-tasks --help."};
    }
    if (options.pdf && options.cards == 0) {
        throw TUsageError{"--pdf gibt es nur zusammen mit --cards."};
    }
    return options;
}

std::string ExerciseName(int32_t kind) {
    return "Aufgabenart " + std::to_string(kind);
}

void Write(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
}

void PrintTasks(const TOptions& options) {
    const TBingoBoard empty;
    std::string answer;
    std::string task;
    for (uint64_t i = 0; i < options.count; ++i) {
        MakeTask(options.kind, empty, answer, task);
        Write(task + '\t' + answer + '\n');
    }
}

// Exactly as a new game fills its boards.
void PrintBoards(const TOptions& options) {
    TBingoBoard boards[2];
    for (uint64_t game = 1; game <= options.boards; ++game) {
        FillBoards(options.kind, boards[0], boards[1]);
        std::string lines;
        for (int row = 1; row <= 5; ++row) {
            for (int column = 1; column <= 5; ++column) {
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
int PrintCards(const TOptions& options, int& argc, char* argv[]) {
    TBingoCardSet set;
    try {
        set = MakeBingoCards(options.kind, options.cards);
    } catch (const TBingoCardsError& error) {
        std::fprintf(stderr, "tafolo-tasks: %s\n", error.what());
        return 2;
    }
    if (!options.pdf) {
        Write(BingoCardsTsv(set));
        return 0;
    }
    // The program opens no window, so it needs no display, whatever platform the desktop asks for.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt's own notes (no runtime folder, fonts) are noise here; this program reports its own errors.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    QGuiApplication app(argc, argv);
    const QString error = WriteBingoPdf(
        QString::fromStdString(*options.pdf), set,
        {QString::fromStdString(ExerciseName(options.kind)), QString::fromStdString(NumberRangeText(options.kind))});
    if (!error.isEmpty()) {
        std::fprintf(stderr, "tafolo-tasks: %s\n", error.toUtf8().constData());
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    for (const auto arg : args) {
        if (arg == "--help" || arg == "-h") {
            Write(Usage);
            return std::fflush(stdout) == 0 ? 0 : 1;
        }
    }
    TOptions options;
    try {
        options = Parse(args);
    } catch (const TUsageError& error) {
        std::fprintf(stderr, "tafolo-tasks: %s\n", error.message.c_str());
        return 2;
    }

    MaxNumber = options.tens ? 100 : options.maxNumber;
    NumberStep = options.tens ? 10 : 1;
    CarryAllowed = options.carry;
    if (options.seed) {
        RandomSeed(*options.seed);
    } else {
        RandomizeFromClock();
    }
    if (options.cards > 0) {
        if (const int code = PrintCards(options, argc, argv); code != 0) {
            return code;
        }
    } else if (options.count > 0) {
        PrintTasks(options);
    } else {
        PrintBoards(options);
    }
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "tafolo-tasks: Die Ausgabe ließ sich nicht schreiben.\n");
        return 1;
    }
    return 0;
}
