// Reading the exercise options (--kind, --max, --tens, --no-carry) and applying them to the settings.
#include "tasks/ExerciseOptions.h"

#include "tasks/TaskKinds.h"
#include "tasks/TimesTables.h"
#include "tools/IntParse.h"
#include "tools/MyTools.h"

#include <algorithm>
#include <charconv>

namespace {

std::string HelpHint(std::string_view program) {
    return "Hilfe mit " + std::string(program) + " --help.";
}

} // namespace

// MaxNumber counts steps, not units: for WholeTens, Addition draws for example 34 and 25,
// multiplies both by 10 and gives 340 + 250, with sums up to 100 * 10 = 1000.
TRangeSetting RangeSetting(TNumberRange range) {
    switch (range) {
    case TNumberRange::UpTo10:
        return {10, 1};
    case TNumberRange::UpTo20:
        return {20, 1};
    case TNumberRange::UpTo1000:
        return {1000, 1};
    case TNumberRange::WholeTens:
        return {100, 10};
    case TNumberRange::UpTo100:
        break;
    }
    return {100, 1};
}

// Reads every argument first and checks combinations afterwards, so the order of the options does
// not matter; of a repeated --kind, --max or --tables the last one counts. After a fault, Options
// holds only what was read so far and Range is still the default, so callers must look at Error
// first.
TParsedExerciseOptions ParseExerciseOptions(std::span<const std::string_view> args, std::string_view program,
                                            std::span<const TExtraOption> extras, const TTakeExtraOption& takeExtra) {
    TParsedExerciseOptions result;
    TExerciseOptions& options = result.Options;
    int32_t maxNumber = 100;
    bool tens = false;
    const auto fail = [&result](std::string message) {
        result.Error = std::move(message);
        return result;
    };

    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        std::optional<std::string_view> inlineValue;
        if (arg.starts_with("--")) {
            // Splits at the first "=", so a value may contain further ones. "--max=" gives an
            // empty value rather than a missing one, and the next argument is not taken in its
            // place.
            if (const auto eq = arg.find('='); eq != std::string_view::npos) {
                inlineValue = arg.substr(eq + 1);
                arg = arg.substr(0, eq);
            }
        }
        const auto extra =
            std::find_if(extras.begin(), extras.end(), [arg](const TExtraOption& e) { return e.Name == arg; });
        const bool isExtra = extra != extras.end();
        const bool isFlag = arg == "--tens" || arg == "--no-carry" || (isExtra && !extra->TakesValue);
        const bool takesValue =
            arg == "--kind" || arg == "--max" || arg == "--tables" || (isExtra && extra->TakesValue);
        std::string_view value;
        if (takesValue) {
            if (inlineValue) {
                value = *inlineValue;
            } else if (i + 1 < args.size()) {
                // The next argument is taken whatever it looks like: in "--max --tens" the word
                // "--tens" becomes the value of --max and is not read as a flag.
                value = args[++i];
            } else {
                return fail("Zu " + std::string(arg) + " fehlt der Wert.");
            }
        } else if (inlineValue && isFlag) {
            return fail(std::string(arg) + " hat keinen Wert.");
        }

        if (arg == "--kind") {
            const auto kind = PlainUnsigned(value);
            // The bound has to be tested before the cast, which could otherwise turn a too large
            // number into an existing kind.
            if (!kind || *kind > INT32_MAX || FindTaskKind(static_cast<int32_t>(*kind)) == nullptr) {
                return fail("Unbekannte Aufgabenart " + GermanQuoted(value) + "; die Aufgabenarten stehen in " +
                            std::string(program) + " --help.");
            }
            options.Kind = static_cast<int32_t>(*kind);
            options.KindGiven = true;
        } else if (arg == "--max") {
            const auto max = PlainUnsigned(value);
            if (!max || (*max != 10 && *max != 20 && *max != 100 && *max != 1000)) {
                return fail("Der Zahlenraum (--max) muss 10, 20, 100 oder 1000 sein, nicht " + GermanQuoted(value) +
                            ".");
            }
            maxNumber = static_cast<int32_t>(*max);
        } else if (arg == "--tables") {
            std::string error;
            const auto tables = ParseTables(value, error);
            if (!tables) {
                return fail(std::move(error));
            }
            options.Tables = *tables;
        } else if (arg == "--tens") {
            tens = true;
        } else if (arg == "--no-carry") {
            options.CarryAllowed = false;
        } else if (isExtra) {
            // Called while reading is still going on, so what the program did with its own options
            // stands even if a later argument fails. Without a callback the option is accepted
            // silently. Built-in names are matched first, so an extra of the same name never gets
            // here.
            if (std::string error = takeExtra ? takeExtra(arg, value) : std::string(); !error.empty()) {
                return fail(std::move(error));
            }
        } else if (arg.starts_with("-")) {
            // Quotes args[i] and not arg, so the message shows the option with any "=value" that
            // was cut off above.
            return fail("Unbekannte Option " + GermanQuoted(args[i]) + "; " + HelpHint(program));
        } else {
            return fail("Unerwartetes Argument " + GermanQuoted(arg) + "; " + HelpHint(program));
        }
    }
    // Whole tens are a choice of the range 100; naming another range beside them is a contradiction.
    if (tens && maxNumber != 100) {
        return fail("Ganze Zehner (--tens) gibt es nur im Zahlenraum 100, nicht mit --max " +
                    std::to_string(maxNumber) + ".");
    }
    if (options.Tables != 0) {
        // KindGiven tells the default 101 from a typed one: "--tables 2,5" alone becomes kind 301
        // below, but "--kind 101 --tables 2,5" is refused.
        if (options.KindGiven && !KindTakesTables(options.Kind)) {
            return fail("Gewählte Reihen (--tables) gibt es nur beim kleinen 1 x 1 (--kind 301) und mit Lücken "
                        "(--kind 302), nicht bei --kind " +
                        std::to_string(options.Kind) + ".");
        }
        // The tables name the exercise: results unless --kind 302 asks for gaps.
        if (!options.KindGiven) {
            options.Kind = 301;
            options.KindGiven = true;
        }
    }
    switch (maxNumber) {
    case 10:
        options.Range = TNumberRange::UpTo10;
        break;
    case 20:
        options.Range = TNumberRange::UpTo20;
        break;
    case 1000:
        options.Range = TNumberRange::UpTo1000;
        break;
    default:
        // Only 100 arrives here, since --max admits just the four values and --tens beside another
        // range has already failed.
        options.Range = tens ? TNumberRange::WholeTens : TNumberRange::UpTo100;
        break;
    }
    return result;
}

// Both fields change together: a step of 10 left over beside a MaxNumber of 20 would let sums run
// up to 200.
void ApplyNumberRange(TExercise& exercise, TNumberRange range) {
    const TRangeSetting setting = RangeSetting(range);
    exercise.MaxNumber = setting.MaxNumber;
    exercise.NumberStep = setting.NumberStep;
}

// Tables is written even when 0, which clears a choice left in the exercise. Players, thinking
// time and practice facts stay untouched.
void ApplyExerciseOptions(TExercise& exercise, const TExerciseOptions& options) {
    ApplyNumberRange(exercise, options.Range);
    exercise.CarryAllowed = options.CarryAllowed;
    exercise.TaskKind = options.Kind;
    exercise.Tables = options.Tables;
}

std::string ExerciseCaption(const TExerciseOptions& options) {
    if (options.Tables != 0) {
        // TablesCaption reads an exercise, so a temporary one with default players carries the
        // options to it.
        TExercise exercise;
        ApplyExerciseOptions(exercise, options);
        return TablesCaption(exercise);
    }
    const TTaskKind* kind = FindTaskKind(options.Kind);
    // Only MaxNumber is passed on, so WholeTens and UpTo100 both hand over 100 and get the same
    // caption.
    return kind ? KindCaption(*kind, RangeSetting(options.Range).MaxNumber) : std::string();
}
