/*
 * Turns the arguments of the task generator into one filled options structure or a single German
 * message. ParseTasksCommandLine() answers a call for help first, lets ModeOf() find out whether a
 * plan, an overview or generated tasks are wanted, and hands the arguments to the reader for that
 * mode. The readers share one convention: the error text starts empty, stays empty while all is
 * well, and the first fault stops further checks. A reader then returns either complete options or
 * nothing, never half-read ones.
 */
#include "cli/TasksCommandLine.h"

#include "record/Overview.h"
#include "tasks/BingoCards.h"
#include "tasks/TaskKinds.h"
#include "tasks/TimesTables.h"
#include "tools/IntParse.h"
#include "tools/MyTools.h"

#include <algorithm>

namespace {

constexpr uint64_t MaxCount = 1000000;

// Serves two readers: Parse() hands it to the shared option parser, and ModeOf() uses it to step
// over the values of these options.
constexpr TExtraOption OwnOptions[]{
    {"--seed", true}, {"--count", true}, {"--boards", true}, {"--cards", true}, {"--pdf", true}};

// Stores the number only when it is accepted and then returns an empty text. Zero has to be
// refused because Parse() takes a count of 0 to mean that the option was not given.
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
        if (option == "--cards") {
            const auto cards = PlainUnsigned(value);
            if (!cards || *cards < MinBingoCards || *cards > MaxBingoCards) {
                return "--cards braucht eine ganze Zahl von " + std::to_string(MinBingoCards) + " bis " +
                       std::to_string(MaxBingoCards) + ", nicht " + GermanQuoted(value) + ".";
            }
            // The range check comes before the cast, so a huge number is refused rather than cut
            // down to a small one.
            options.cards = static_cast<int32_t>(*cards);
            return {};
        }
        if (option == "--pdf") {
            if (value.empty()) {
                return "Zu --pdf fehlt der Dateiname.";
            }
            options.pdf = std::string(value);
            return {};
        }
        // The names left over are --count and --boards; both follow the same rule and differ only
        // in where the number goes.
        return CountValue(option, value, option == "--count" ? options.count : options.boards);
    };
    const TParsedExerciseOptions parsed = ParseExerciseOptions(args, "tafolo-tasks", OwnOptions, takeOwn);
    error = parsed.Error;
    // Each comparison adds 0 or 1, so the sum is the number of outputs asked for: --count 5 with
    // --cards 30 gives 1 + 0 + 1 = 2 and is refused.
    if (error.empty() && (options.count > 0) + (options.boards > 0) + (options.cards > 0) > 1) {
        error = "--count, --boards und --cards gehen nicht zusammen; bitte nur eines angeben.";
    }
    // Past this check exactly one of the three is above zero, which main() relies on when it takes
    // boards as the remaining case.
    if (error.empty() && options.count == 0 && options.boards == 0 && options.cards == 0) {
        error = "Bitte --count N (Aufgaben), --boards N (Spielfelder) oder --cards N (Bingokarten) angeben; Hilfe "
                "mit tafolo-tasks --help.";
    }
    if (error.empty() && options.pdf && options.cards == 0) {
        error = "--pdf gibt es nur zusammen mit --cards.";
    }
    if (!error.empty()) {
        return std::nullopt;
    }
    options.exercise = parsed.Options;
    return options;
}

// The value of the option at args[i], given as "--x=v" or as the next argument (i moves on to it); `option` is
// left as the option's name. Nullopt with the German message for an option not `known` to `mode` or a missing
// value.
std::optional<std::string_view> OptionValue(std::span<const std::string_view> args, std::size_t& i,
                                            std::span<const std::string_view> known, std::string_view mode,
                                            std::string_view& option, std::string& error) {
    option = args[i];
    std::optional<std::string_view> value;
    if (const std::size_t equals = option.find('='); option.starts_with("--") && equals != option.npos) {
        // Split at the first equals sign: "--pdf=a=b.pdf" gives the option "--pdf" and the value
        // "a=b.pdf". The value has to be cut out before option is shortened. "--pdf=" gives an
        // empty value, not a missing one; the callers judge it.
        value = option.substr(equals + 1);
        option = option.substr(0, equals);
    }
    // The name is checked before a value is fetched, so an unknown option at the end is reported
    // as such and not as lacking its value.
    if (std::find(known.begin(), known.end(), option) == known.end()) {
        error = option.starts_with("-")
                    ? "Die Option " + GermanQuoted(option) + " geht nicht zusammen mit " + std::string(mode) + "."
                    : "Unerwartetes Argument " + GermanQuoted(option) + ".";
        return std::nullopt;
    }
    if (!value) {
        if (i + 1 == args.size()) {
            error = "Zu " + std::string(option) + " fehlt der Wert.";
            return std::nullopt;
        }
        // The next argument is taken as it stands, even if it looks like an option; moving i keeps
        // the caller's loop from reading it again.
        value = args[++i];
    }
    return value;
}

// The overview takes its own few options; the generator's make no sense with it.
std::optional<TTasksOptions> ParseReport(std::span<const std::string_view> args, std::string& error) {
    TTasksOptions options;
    // An option given twice keeps its last value. A value found faulty may still be stored, but
    // the error ends the loop and the result is nullopt.
    for (std::size_t i = 0; i < args.size() && error.empty(); ++i) {
        std::string_view option = args[i];
        constexpr std::string_view Known[] = {"--report", "--since", "--pdf"};
        const std::optional<std::string_view> value = OptionValue(args, i, Known, "--report", option, error);
        if (!value) {
            break;
        }
        if (option == "--report") {
            if (value->empty()) {
                error = "Zu --report fehlt der Ordner.";
            }
            options.report = std::string(*value);
        } else if (option == "--since") {
            if (!IsRecordDate(*value)) {
                error =
                    "--since braucht ein Datum wie 2026-09-14 (Jahr-Monat-Tag), nicht " + GermanQuoted(*value) + ".";
            }
            options.since = std::string(*value);
        } else {
            if (value->empty()) {
                error = "Zu --pdf fehlt der Dateiname.";
            }
            options.pdf = std::string(*value);
        }
    }
    if (!error.empty()) {
        return std::nullopt;
    }
    return options;
}

// A plan takes its own options; "--until-sure" is the one without a value.
std::optional<TTasksOptions> ParsePlanOptions(std::span<const std::string_view> args, std::string& error) {
    TTasksOptions options;
    bool games = false;
    bool untilSure = false;
    bool kind = false;
    for (std::size_t i = 0; i < args.size() && error.empty(); ++i) {
        std::string_view option = args[i];
        // OptionValue() demands a value for each option it knows, so the one without a value is
        // handled before it.
        if (option == "--until-sure") {
            untilSure = true;
            continue;
        }
        constexpr std::string_view Known[] = {"--plan", "--player", "--kind", "--tables", "--games", "--until"};
        const std::optional<std::string_view> value = OptionValue(args, i, Known, "--plan", option, error);
        if (!value) {
            break;
        }
        if (option == "--plan") {
            if (value->empty()) {
                error = "Zu --plan fehlt der Ordner.";
            }
            options.planFolder = std::string(*value);
        } else if (option == "--player") {
            if (value->empty()) {
                error = "Zu --player fehlt der Name des Kindes.";
            }
            options.plan.Player = std::string(*value);
        } else if (option == "--kind") {
            const auto code = PlainUnsigned(*value);
            // The upper bound is tested before the cast: 4294967397 would otherwise wrap round to
            // 101 and pass as a real kind.
            if (!code || *code > 100000 || FindTaskKind(static_cast<int32_t>(*code)) == nullptr) {
                error = "Die Aufgabenart " + GermanQuoted(*value) + " gibt es nicht; siehe tafolo-tasks --help.";
            } else {
                options.plan.Kind = static_cast<int32_t>(*code);
                kind = true;
            }
        } else if (option == "--tables") {
            if (const auto tables = ParseTables(*value, error)) {
                options.plan.Tables = *tables;
            }
        } else if (option == "--games") {
            const auto count = PlainUnsigned(*value);
            if (!count || *count < 1 || *count > 100) {
                error = "--games braucht eine Zahl von 1 bis 100, nicht " + GermanQuoted(*value) + ".";
            } else {
                options.plan.Games = static_cast<int>(*count);
                games = true;
            }
        } else {
            if (!IsRecordDate(*value)) {
                error =
                    "--until braucht ein Datum wie 2027-01-08 (Jahr-Monat-Tag), nicht " + GermanQuoted(*value) + ".";
            }
            options.plan.End = std::string(*value);
        }
    }
    // What belongs together is checked after the loop because the options may come in any order.
    if (error.empty() && !kind) {
        error = "Zu --plan fehlt die Aufgabenart (--kind).";
    }
    if (error.empty() && options.plan.Tables != 0 && !KindTakesTables(options.plan.Kind)) {
        error = "--tables geht nur mit den Arten 301 und 302.";
    }
    // Equal flags mean that both goals were given or neither; a plan needs exactly one.
    if (error.empty() && games == untilSure) {
        error = "Zu --plan gehört ein Ziel: --games N oder --until-sure.";
    }
    if (error.empty() && options.plan.End.empty()) {
        error = "Zu --plan fehlt der letzte Tag (--until JJJJ-MM-TT).";
    }
    if (!error.empty()) {
        return std::nullopt;
    }
    options.plan.UntilSure = untilSure;
    // The id is made from the plan as a whole, so this comes after the last of the other fields is
    // set.
    options.plan.Id = NewPlanId(options.plan);
    return options;
}

// The overview or a plan is asked for where --report or --plan stands as an option, not as the value of the
// option before it ("--cards 30 --pdf --report" writes cards to a file named "--report"); the first of them counts.
std::string_view ModeOf(std::span<const std::string_view> args) {
    // Options of the three readers that take a value and are not in OwnOptions. A new one has to
    // be added here too, or its value could be mistaken for a mode.
    constexpr std::string_view Valued[] = {"--kind", "--max",    "--tables", "--since", "--report",
                                           "--plan", "--player", "--games",  "--until"};
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        for (const std::string_view mode : {"--report", "--plan"}) {
            // After the name only an equals sign may follow: "--plan=x" counts, "--planer" does
            // not.
            if (arg == mode || (arg.starts_with(mode) && arg.substr(mode.size()).starts_with('='))) {
                return mode;
            }
        }
        const bool own = std::any_of(std::begin(OwnOptions), std::end(OwnOptions), [arg](const TExtraOption& option) {
            return option.TakesValue && option.Name == arg;
        });
        // Steps over the value: after "--cards" the "30" is not looked at. "--cards=30" matches no
        // name and carries its value itself, so nothing is skipped.
        if (own || std::find(std::begin(Valued), std::end(Valued), arg) != std::end(Valued)) {
            ++i;
        }
    }
    return {};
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
    const std::string_view mode = ModeOf(args);
    result.Options = mode == "--plan"     ? ParsePlanOptions(args, result.Error)
                     : mode == "--report" ? ParseReport(args, result.Error)
                                          : Parse(args, result.Error);
    result.ExitCode = result.Options ? 0 : 2;
    return result;
}
