#include "cli/TasksCommandLine.h"

namespace {

constexpr uint64_t MaxCount = 1000000;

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
std::optional<TTasksOptions> Parse(std::span<const std::string_view> args, std::string& error) {
    TTasksOptions options;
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

} // namespace

TTasksCommandLine ParseTasksCommandLine(std::span<const std::string_view> args) {
    TTasksCommandLine result;
    for (const auto arg : args) {
        if (arg == "--help" || arg == "-h") {
            result.Help = true;
            return result;
        }
    }
    result.Options = Parse(args, result.Error);
    result.ExitCode = result.Options ? 0 : 2;
    return result;
}
