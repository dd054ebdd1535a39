#pragma once
// The exercise on the command line: --kind K, --max 10|20|100|1000, --tens, --no-carry and --tables, read alike by
// tafolo-tasks and by the game, each with options of its own beside them, and applied to the settings as
// the title window's number-range panel applies its choices.

#include "tasks/Exercise.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// The choices of the number-range panel, in the panel's order.
enum class TNumberRange { UpTo10, UpTo20, UpTo100, UpTo1000, WholeTens };

struct TExerciseOptions {
    int32_t Kind = 101;
    bool KindGiven = false;
    TNumberRange Range = TNumberRange::UpTo100;
    bool CarryAllowed = true;
    // --tables 2,5,10: only these times tables (see TExercise::Tables); it names kind 301 unless --kind 302 does.
    uint16_t Tables = 0;
};

// An option of the calling program's own, such as "--seed" (takes a value) or a flag.
struct TExtraOption {
    std::string_view Name;
    bool TakesValue = false;
};

// Takes one of the program's own options in the order given (value empty for a flag); returns a German error
// text, or an empty one when the option is accepted.
using TTakeExtraOption = std::function<std::string(std::string_view name, std::string_view value)>;

struct TParsedExerciseOptions {
    TExerciseOptions Options;
    // One German sentence without the program's name in front; empty when the command line is fine.
    std::string Error;
};

// Reads the arguments after the program name (and after "test" or "-bkg" for the game). Values follow their
// option or are joined to it with "=" ("--max 20", "--max=20"). The first fault ends the reading; `program`
// names the command whose --help the messages point to.
TParsedExerciseOptions ParseExerciseOptions(std::span<const std::string_view> args, std::string_view program,
                                            std::span<const TExtraOption> extras = {},
                                            const TTakeExtraOption& takeExtra = {});

struct TRangeSetting {
    int32_t MaxNumber;
    int32_t NumberStep;
};
// MaxNumber and NumberStep of a number range.
TRangeSetting RangeSetting(TNumberRange range);
// Sets the exercise's MaxNumber and NumberStep to the range's, as the panel's "&Ok" does.
void ApplyNumberRange(TExercise& exercise, TNumberRange range);
// The number range, carrying and TaskKind, as if chosen in the title window.
void ApplyExerciseOptions(TExercise& exercise, const TExerciseOptions& options);
// The game window's caption for the options' kind and range, as the menu gives it; empty for a kind that
// does not exist.
std::string ExerciseCaption(const TExerciseOptions& options);
