// tafolo-tasks: the game's task generator on the command line, for worksheets, paper bingo and for
// checking the generator from outside. Bad arguments get one German line on stderr and exit code 2.

#include "tasks/BoardFill.h"
#include "tasks/ExerciseOptions.h"
#include "tasks/MakeTask.h"
#include "tools/MyTools.h"
#include "tools/Settings.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

const std::string Usage = R"(Aufruf: tafolo-tasks [--kind K] [--max 10|20|100|1000] [--tens] [--no-carry] [--seed S]
                    (--count N | --boards N)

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
  --help       diese Hilfe

Zahlenraum, ganze Zehner und Zehnerübergang gelten für Plus und Minus (101 bis 203) und die
gemischten Aufgaben 501 und 502.

Aufgabenarten:
)";

constexpr uint64_t MaxCount = 1000000;

struct TOptions {
    TExerciseOptions exercise;
    std::optional<uint64_t> seed;
    uint64_t count = 0;
    uint64_t boards = 0;
};

constexpr TExtraOption OwnOptions[]{{"--seed", true}, {"--count", true}, {"--boards", true}};

std::string CountValue(std::string_view option, std::string_view text, uint64_t& count) {
    const auto value = PlainUnsigned(text);
    if (!value || *value < 1 || *value > MaxCount) {
        return std::string(option) + " braucht eine positive ganze Zahl bis " + std::to_string(MaxCount) + ", nicht " +
               GermanQuoted(text) + ".";
    }
    count = *value;
    return {};
}

// Either the options or the German message for the first fault.
std::optional<TOptions> Parse(const std::vector<std::string_view>& args, std::string& error) {
    TOptions options;
    const auto takeOwn = [&options](std::string_view option, std::string_view value) -> std::string {
        if (option == "--seed") {
            const auto seed = PlainUnsigned(value);
            if (!seed) {
                return "Der Startwert (--seed) muss eine ganze Zahl von 0 bis 18446744073709551615 sein, nicht " +
                       GermanQuoted(value) + ".";
            }
            options.seed = *seed;
            return {};
        }
        return CountValue(option, value, option == "--count" ? options.count : options.boards);
    };
    const TParsedExerciseOptions parsed = ParseExerciseOptions(args, "tafolo-tasks", OwnOptions, takeOwn);
    error = parsed.Error;
    if (error.empty() && options.count > 0 && options.boards > 0) {
        error = "--count und --boards gehen nicht zusammen; bitte nur eines angeben.";
    }
    if (error.empty() && options.count == 0 && options.boards == 0) {
        error = "Bitte --count N (Aufgaben) oder --boards N (Spielfelder) angeben; Hilfe mit tafolo-tasks --help.";
    }
    if (!error.empty()) {
        return std::nullopt;
    }
    options.exercise = parsed.Options;
    return options;
}

void Write(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
}

void PrintTasks(const TOptions& options) {
    const TBingoBoard empty;
    std::string answer;
    std::string task;
    for (uint64_t i = 0; i < options.count; ++i) {
        MakeTask(options.exercise.Kind, empty, answer, task);
        Write(task + '\t' + answer + '\n');
    }
}

// Exactly as a new game fills its boards.
void PrintBoards(const TOptions& options) {
    TBingoBoard boards[2];
    for (uint64_t game = 1; game <= options.boards; ++game) {
        FillBoards(options.exercise.Kind, boards[0], boards[1]);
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

} // namespace

int main(int argc, char* argv[]) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    for (const auto arg : args) {
        if (arg == "--help" || arg == "-h") {
            Write(Usage + TaskKindHelpList());
            return std::fflush(stdout) == 0 ? 0 : 1;
        }
    }
    std::string error;
    const std::optional<TOptions> parsed = Parse(args, error);
    if (!parsed) {
        std::fprintf(stderr, "tafolo-tasks: %s\n", error.c_str());
        return 2;
    }
    const TOptions& options = *parsed;

    ApplyExerciseOptions(options.exercise);
    if (options.seed) {
        RandomSeed(*options.seed);
    } else {
        RandomizeFromClock();
    }
    if (options.count > 0) {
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
