#pragma once
// tafolo-tasks' command line as a function: the arguments give the help, the options to run with, or a refusal
// with one German sentence and exit code 2. The exercise options are read as the game reads them.

#include "record/Plans.h"
#include "tasks/ExerciseOptions.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

struct TTasksOptions {
    TExerciseOptions exercise;
    std::optional<uint64_t> seed;
    uint64_t count = 0;
    uint64_t boards = 0;
    int32_t cards = 0;
    std::optional<std::string> pdf;
    // --report FOLDER [--since YYYY-MM-DD] [--pdf FILE]: the overview of a record folder instead of tasks.
    std::optional<std::string> report;
    // --plan FOLDER [--player NAME] --kind K [--tables R] (--games N | --until-sure) --until YYYY-MM-DD: a
    // teacher's plan written into the record folder instead of tasks.
    std::optional<std::string> planFolder;
    TPlan plan;
    std::string since;
};

struct TTasksCommandLine {
    // --help or -h anywhere: the help, exit code 0.
    bool Help = false;
    // The options of an accepted command line.
    std::optional<TTasksOptions> Options;
    // Otherwise the German message for the first fault, and the exit code.
    std::string Error;
    int ExitCode = 0;
};

// The arguments after the program's name.
TTasksCommandLine ParseTasksCommandLine(std::span<const std::string_view> args);
