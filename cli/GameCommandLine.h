#pragma once
// The game's command line. "test" or "-bkg" as the first argument keep their meaning and may be followed by an
// exercise to open at once: --kind K with the number-range options that tafolo-tasks reads alike. --help and
// --version answer on standard output. A first argument that is neither of these nor an option ("--...")
// means normal mode, and nothing after it is looked at.

#include "tasks/ExerciseOptions.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

enum class TGameStart { Play, Help, Version, Error };

struct TGameCommandLine {
    TGameStart Start = TGameStart::Play;
    // The exercise to open once the title window is shown, when --kind was given.
    std::optional<TExerciseOptions> Exercise;
    // --practice: practice of that kind instead, by the player named with --player (empty: the human player).
    bool Practice = false;
    std::string PracticePlayer;
    // The help or version text, or the German message of an error (one line, no program name in front).
    std::string Text;
};

// Reads the arguments after the program name.
TGameCommandLine ReadGameCommandLine(std::span<const std::string_view> args);
