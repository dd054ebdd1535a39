/*
 * Splits a raw input into arguments, gives that same list both to a parser of the program and to
 * an independent reading in detail, and returns the first difference found as text. An empty
 * string means that both agree, and FuzzTarget.cpp aborts on anything else. The Expected functions
 * model the grammar and set accepted to false on a breach; the Check functions look at that flag
 * first and compare field by field when the model accepts. For tafolo-tasks, help is settled
 * first, then ModeOf picks the plan, report or task grammar. For tafolo, the first argument
 * decides which of the arguments count as options at all.
 */
#pragma once
// The checks of the command lines: tafolo-tasks' and tafolo's whole command lines, and the exercise options
// that tafolo reads after its first argument. Each is compared with the rules as the help text states them,
// read here from scratch: an accepted command line must be valid and give the options it names, a refused one
// must get exit code 2 and one German sentence.

#include "cli/GameCommandLine.h"
#include "cli/TasksCommandLine.h"
#include "tasks/ExerciseOptions.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fuzzcheck {

namespace detail {

// The arguments, each ended by a NUL (the last one also by the input's end); an argument can hold no NUL.
inline std::vector<std::string> Arguments(std::string_view input) {
    std::vector<std::string> args;
    std::size_t start = 0;
    // A NUL at the very end adds no empty argument, but two in a row do: "a", NUL, "b" gives [a]
    // [b] with or without a closing NUL, while "a", NUL, NUL gives [a] and an empty one. Empty
    // input gives no arguments.
    while (start < input.size()) {
        // Without a further NUL, find returns npos; min cuts that to the input's size, so that
        // start ends up past the end and the loop stops.
        const std::size_t end = std::min(input.find('\0', start), input.size());
        args.emplace_back(input.substr(start, end - start));
        start = end + 1;
    }
    return args;
}

// Reads a plain decimal number, or gives nullopt for empty text, a sign, a space or any other
// character, and for values beyond 64 bits. Leading zeros are allowed, so "0101" reads as 101 and
// is a listed kind.
inline std::optional<uint64_t> Digits(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    uint64_t value = 0;
    for (const char c : text) {
        // The limit is tested before multiplying, because the unsigned product would wrap
        // silently. For 18446744073709551615 the last step has value 1844674407370955161 and digit
        // 5, which just equals the limit; with a last digit 6 the limit is one lower and the text
        // is refused.
        if (c < '0' || c > '9' || value > (UINT64_MAX - static_cast<uint64_t>(c - '0')) / 10) {
            return std::nullopt;
        }
        value = value * 10 + static_cast<uint64_t>(c - '0');
    }
    return value;
}

// The kind codes of the help text.
inline bool IsListedKind(uint64_t code) {
    static constexpr uint64_t Codes[] = {101, 102, 103, 201, 202, 203, 301, 302, 303, 311, 312, 321, 322,
                                         401, 402, 403, 411, 412, 501, 502, 504, 505, 511, 512, 513};
    return std::find(std::begin(Codes), std::end(Codes), code) != std::end(Codes);
}

// What a command line should yield; the defaults are the answer when an option is missing. Zero in
// count, boards, cards and tables means "not given", which works because the reader refuses 0 for
// each of them. The other fields mean nothing once accepted is false, since a refusal can come
// halfway through the arguments.
struct TExpected {
    bool accepted = true;
    uint64_t kind = 101;
    bool kindGiven = false;
    uint64_t max = 100;
    bool tens = false;
    bool carry = true;
    std::optional<uint64_t> seed;
    uint64_t count = 0;
    uint64_t boards = 0;
    uint64_t cards = 0;
    std::optional<std::string> pdf;
    uint16_t tables = 0; // bit n - 1 for table n
    bool practice = false;
    std::optional<std::string> player; // the game's --player: who practises, the last one given
};

// "2,5,10": tables 1 to 10, each once, split at the commas; nullopt for anything else.
inline std::optional<uint16_t> TableList(const std::string& text) {
    uint16_t tables = 0;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        // An empty piece fails in Digits, so "", "2," and "2,,5" are all refused.
        const std::optional<uint64_t> table =
            Digits(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        // The range test has to come before the shift: it keeps the shift between 0 and 9, and a 0
        // would otherwise wrap to a huge one. The last test refuses a table named twice, as in
        // "2,2" or "2,02".
        if (!table || *table < 1 || *table > 10 || (tables & (1U << (*table - 1))) != 0) {
            return std::nullopt;
        }
        // "2,5,10" sets bits 1, 4 and 9, that is 2 + 16 + 512 = 530. A list that is accepted is
        // therefore never 0.
        tables = static_cast<uint16_t>(tables | (1U << (*table - 1)));
        if (comma == std::string::npos) {
            return tables;
        }
        start = comma + 1;
    }
}

// The options as the help text describes them; withOwn adds tafolo-tasks' --seed, --count, --boards, --cards
// and --pdf, withPractice the game's --practice.
inline TExpected ExpectedOptions(const std::vector<std::string>& args, bool withOwn, bool withPractice = false) {
    TExpected e;
    // Marks the result as refused and returns a copy of it, so that each breach can be answered
    // with a single return.
    const auto refuse = [&e] {
        e.accepted = false;
        return e;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> joined;
        // Splits at the first equals sign, so "--pdf=a=b" names the file "a=b". An argument
        // without leading dashes stays whole.
        if (name.rfind("--", 0) == 0 && name.find('=') != std::string::npos) {
            joined = name.substr(name.find('=') + 1);
            name = name.substr(0, name.find('='));
        }
        const bool own = withOwn && (name == "--seed" || name == "--count" || name == "--boards" || name == "--cards" ||
                                     name == "--pdf");
        if (name == "--tens" || name == "--no-carry" || (withPractice && name == "--practice")) {
            // These switches take no value, not even an empty one: "--tens=" is refused just like
            // "--tens=1".
            if (joined) {
                return refuse();
            }
            if (name == "--practice") {
                e.practice = true;
            } else if (name == "--tens") {
                e.tens = true;
            } else {
                e.carry = false;
            }
            continue;
        }
        const bool player = withPractice && name == "--player";
        if (name != "--kind" && name != "--max" && name != "--tables" && !own && !player) {
            return refuse();
        }
        std::string value;
        if (joined) {
            value = *joined;
        } else if (i + 1 < args.size()) {
            // The next argument is the value whatever it looks like: in "--pdf --seed" the file is
            // called "--seed". Moving i on keeps it from being read as an option as well.
            value = args[++i];
        } else {
            return refuse();
        }
        // File and player names are free text, so they are dealt with before the digits are
        // demanded below; only an empty name is refused.
        if (name == "--pdf" || player) {
            if (value.empty()) {
                return refuse();
            }
            (player ? e.player : e.pdf) = value;
            continue;
        }
        if (name == "--tables") {
            const std::optional<uint16_t> tables = TableList(value);
            if (!tables) {
                return refuse();
            }
            // A later list replaces an earlier one instead of adding to it. The other valued
            // options behave the same way: the last one given counts.
            e.tables = *tables;
            continue;
        }
        // All options still left at this point take a number.
        const std::optional<uint64_t> number = Digits(value);
        if (!number) {
            return refuse();
        }
        if (name == "--kind") {
            if (!IsListedKind(*number)) {
                return refuse();
            }
            e.kind = *number;
            e.kindGiven = true;
        } else if (name == "--max") {
            if (*number != 10 && *number != 20 && *number != 100 && *number != 1000) {
                return refuse();
            }
            e.max = *number;
        } else if (name == "--seed") {
            e.seed = *number;
        } else if (name == "--cards") {
            if (*number < 1 || *number > 200) {
                return refuse();
            }
            // What remains here is --count or --boards, which share the range 1 to 1000000.
            e.cards = *number;
        } else if (*number < 1 || *number > 1000000) {
            return refuse();
        } else {
            (name == "--count" ? e.count : e.boards) = *number;
        }
    }
    // Rules that join several options wait until all arguments are read, so their order does not
    // matter: "--tens --max 20" and "--max 20 --tens" are both refused, while "--max 20 --max 100
    // --tens" passes because the last --max counts.
    if (e.tens && e.max != 100) {
        return refuse();
    }
    // Chosen tables are kind 301 (results) or 302 (gaps), and name kind 301 on their own.
    if (e.tables != 0) {
        if (e.kindGiven && e.kind != 301 && e.kind != 302) {
            return refuse();
        }
        // Setting kindGiven too matters to the callers: "--tables 2" alone then counts as naming
        // an exercise, where "--max 20" alone does not.
        if (!e.kindGiven) {
            e.kind = 301;
            e.kindGiven = true;
        }
        // Practice and chosen tables exclude each other, even when the kind is 301 or 302.
        if (e.practice) {
            return refuse();
        }
    }
    // Who practises is said only for practice.
    if (e.player && !e.practice) {
        return refuse();
    }
    // Adds the three conditions as 0 or 1, so exactly one of --count, --boards and --cards must be
    // given; none at all is refused as well.
    if (withOwn && (e.count > 0) + (e.boards > 0) + (e.cards > 0) != 1) {
        return refuse();
    }
    // A pdf goes with cards alone. Without withOwn the option has already been refused in the
    // loop, so this test cannot apply to the game.
    if (e.pdf && e.cards == 0) {
        return refuse();
    }
    return e;
}

// Expects accepted options: --tens has then been checked to go with 100 alone, which is why the
// default branch is the one place that looks at it.
inline TNumberRange ExpectedRange(const TExpected& e) {
    switch (e.max) {
    case 10:
        return TNumberRange::UpTo10;
    case 20:
        return TNumberRange::UpTo20;
    case 1000:
        return TNumberRange::UpTo1000;
    default:
        return e.tens ? TNumberRange::WholeTens : TNumberRange::UpTo100;
    }
}

// Compares the exercise part shared by both programs and returns the first difference, or an empty
// string. Call it with an accepted expectation only, as the fields of a refused one may be half
// read.
inline std::string ExerciseDiffers(const TExerciseOptions& got, const TExpected& e) {
    // KindGiven is compared as well, so that a kind taken by default is told apart from the same
    // kind named outright. If the message shows the same code twice, it is this flag that differs.
    if (static_cast<uint64_t>(got.Kind) != e.kind || got.KindGiven != e.kindGiven) {
        return "the kind is " + std::to_string(got.Kind) + ", not " + std::to_string(e.kind);
    }
    if (got.Range != ExpectedRange(e)) {
        return "the number range differs from --max " + std::to_string(e.max) + (e.tens ? " --tens" : "");
    }
    if (got.Tables != e.tables) {
        return "the chosen tables differ";
    }
    if (got.CarryAllowed != e.carry) {
        return "carrying is " + std::string(got.CarryAllowed ? "allowed" : "off") + " against --no-carry";
    }
    if (ExerciseCaption(got).empty()) {
        return "an accepted kind has no caption";
    }
    return {};
}

// A refusal's message: one German sentence, on one line unless an argument it quotes holds a line break.
inline std::string MessageFault(const std::string& message, const std::vector<std::string>& args) {
    // Must come first, because back() on an empty string is undefined.
    if (message.empty()) {
        return "a refusal without a message";
    }
    if (message.back() != '.') {
        return "the message is no sentence: " + message;
    }
    // A message may quote an argument, and that argument may itself hold a line break; the
    // one-line rule is dropped for such command lines.
    const bool argumentBreaks = std::any_of(args.begin(), args.end(), [](const std::string& arg) {
        return arg.find('\n') != std::string::npos || arg.find('\r') != std::string::npos;
    });
    if (!argumentBreaks && message.find('\n') != std::string::npos) {
        return "the message runs over more than one line: " + message;
    }
    return {};
}

// Brackets around each argument keep empty ones and those with spaces readable in the report:
// "--pdf" and "a b" become " [--pdf] [a b]".
inline std::string Shown(const std::vector<std::string>& args) {
    std::string shown;
    for (const std::string& arg : args) {
        shown += " [" + arg + "]";
    }
    return shown;
}

// Which of the modes --report and --plan the command line asks for: the first that stands in it as an option,
// not as the value of the option before it; empty for tasks.
inline std::string ModeOf(const std::vector<std::string>& args) {
    static const std::vector<std::string> valued = {"--kind",   "--max",    "--tables", "--seed",  "--count",
                                                    "--boards", "--cards",  "--pdf",    "--since", "--report",
                                                    "--plan",   "--player", "--games",  "--until"};
    for (std::size_t i = 0; i < args.size(); ++i) {
        // With no equals sign to split at, equals is npos and substr below returns the whole
        // argument.
        const std::size_t equals = args[i].rfind("--", 0) == 0 ? args[i].find('=') : std::string::npos;
        const std::string name = args[i].substr(0, equals);
        if (name == "--report" || name == "--plan") {
            return name;
        }
        // Skips the value that follows an option, so "--pdf --plan" asks for no plan, but "--pdf=x
        // --plan f" does. An option missing from the list skips nothing, and the argument after it
        // is looked at as an option.
        if (equals == std::string::npos && std::find(valued.begin(), valued.end(), name) != valued.end()) {
            ++i;
        }
    }
    return {};
}

// YYYY-MM-DD of the Gregorian calendar, four digits for the year.
inline bool IsDate(const std::string& text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
        return false;
    }
    // All eight places are known to be digits before std::stoi runs, so it cannot throw, and signs
    // or spaces that it would take are kept out.
    for (const std::size_t at : {0, 1, 2, 3, 5, 6, 8, 9}) {
        if (text[at] < '0' || text[at] > '9') {
            return false;
        }
    }
    const int year = std::stoi(text.substr(0, 4));
    const int month = std::stoi(text.substr(5, 2));
    const int day = std::stoi(text.substr(8, 2));
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    static constexpr int Days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month is tested before it indexes Days, and the order of the conditions guarantees that.
    // 2024-02-29 passes with 28 + 1 days; 2023-02-29 and 1900-02-29 do not.
    return month >= 1 && month <= 12 && day >= 1 && day <= Days[month - 1] + (month == 2 && leap ? 1 : 0);
}

// An empty since means that no date was given; IsDate never lets an empty value through.
struct TExpectedReport {
    bool accepted = true;
    std::string folder;
    std::string since;
    std::optional<std::string> pdf;
};

// --report FOLDER [--since YYYY-MM-DD] [--pdf FILE] as the help text describes them; nothing else goes with them.
inline TExpectedReport ExpectedReport(const std::vector<std::string>& args) {
    TExpectedReport e;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::size_t equals = args[i].rfind("--", 0) == 0 ? args[i].find('=') : std::string::npos;
        const std::string name = args[i].substr(0, equals);
        std::string value;
        if (equals != std::string::npos) {
            value = args[i].substr(equals + 1);
        } else if (i + 1 < args.size()) {
            value = args[++i];
        } else {
            e.accepted = false;
            return e;
        }
        // An unknown name, an empty value and a bad date all fall through to the refusal in the
        // last branch. An option given twice keeps its last value.
        if (name == "--report" && !value.empty()) {
            e.folder = value;
        } else if (name == "--since" && IsDate(value)) {
            e.since = value;
        } else if (name == "--pdf" && !value.empty()) {
            e.pdf = value;
        } else {
            e.accepted = false;
            return e;
        }
    }
    return e;
}

// An empty player means that none was named, and 0 tables that none were chosen; neither can come
// from an accepted option.
struct TExpectedPlan {
    bool accepted = true;
    std::string folder;
    std::string player;
    uint64_t kind = 0;
    uint16_t tables = 0;
    uint64_t games = 0;
    bool untilSure = false;
    std::string end;
};

// --plan FOLDER [--player NAME] --kind K [--tables R] (--games N | --until-sure) --until YYYY-MM-DD as the help
// text describes them: tables only for 301 and 302, from 1 to 100 games.
inline TExpectedPlan ExpectedPlan(const std::vector<std::string>& args) {
    TExpectedPlan e;
    const auto refuse = [&e] {
        e.accepted = false;
        return e;
    };
    bool kindGiven = false;
    bool gamesGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // Compared before the split at the equals sign, so "--until-sure=1" does not match here
        // and is refused below as an unknown name.
        if (args[i] == "--until-sure") {
            e.untilSure = true;
            continue;
        }
        const std::size_t equals = args[i].rfind("--", 0) == 0 ? args[i].find('=') : std::string::npos;
        const std::string name = args[i].substr(0, equals);
        std::string value;
        if (name != "--plan" && name != "--player" && name != "--kind" && name != "--tables" && name != "--games" &&
            name != "--until") {
            return refuse();
        }
        if (equals != std::string::npos) {
            value = args[i].substr(equals + 1);
        } else if (i + 1 < args.size()) {
            value = args[++i];
        } else {
            return refuse();
        }
        // Read for every option but used for --kind and --games alone; for a folder or a name it
        // is normally nullopt, which does no harm.
        const std::optional<uint64_t> number = Digits(value);
        if (name == "--plan" && !value.empty()) {
            e.folder = value;
        } else if (name == "--player" && !value.empty()) {
            e.player = value;
        } else if (name == "--kind" && number && IsListedKind(*number)) {
            e.kind = *number;
            kindGiven = true;
        } else if (name == "--tables" && TableList(value)) {
            e.tables = *TableList(value);
        } else if (name == "--games" && number && *number >= 1 && *number <= 100) {
            e.games = *number;
            gamesGiven = true;
        } else if (name == "--until" && IsDate(value)) {
            e.end = value;
        } else {
            return refuse();
        }
    }
    // gamesGiven == e.untilSure holds when both or neither were given, so exactly one of them must
    // be there. Unlike in ExpectedOptions, tables do not bring kind 301 along: --kind is required.
    if (!kindGiven || (e.tables != 0 && e.kind != 301 && e.kind != 302) || gamesGiven == e.untilSure || e.end.empty()) {
        return refuse();
    }
    return e;
}

} // namespace detail

// tafolo-tasks on any command line. Input: the arguments after the program's name, each ended by a NUL.
inline std::string CheckTasksCommandLine(std::string_view input) {
    const std::vector<std::string> args = detail::Arguments(input);
    // The views point into the strings of args, which must therefore stay alive and unchanged
    // while they are used.
    const std::vector<std::string_view> views(args.begin(), args.end());
    const TTasksCommandLine got = ParseTasksCommandLine(views);
    const std::string shown = "tafolo-tasks" + detail::Shown(args);

    // Help outranks everything else, wherever it stands: even "--pdf --help" or a line full of
    // errors must give the help.
    const bool help =
        std::any_of(args.begin(), args.end(), [](const std::string& a) { return a == "--help" || a == "-h"; });
    if (help) {
        return got.Help && got.ExitCode == 0 && !got.Options ? std::string() : shown + ": no help";
    }
    // Run when the model refuses: the parser must have returned no options, no help and exit code
    // 2, and its message must pass MessageFault.
    const auto refusal = [&]() -> std::string {
        if (got.Options || got.Help || got.ExitCode != 2) {
            return shown + ": not refused with exit code 2 (" + std::to_string(got.ExitCode) + ")";
        }
        const std::string fault = detail::MessageFault(got.Error, args);
        return fault.empty() ? std::string() : shown + ": " + fault;
    };
    // A half success does not count: options that come with an error text or another exit code are
    // reported as refused.
    const bool accepted = got.Options && !got.Help && got.ExitCode == 0 && got.Error.empty();
    const std::string mode = detail::ModeOf(args);
    if (mode == "--plan") {
        const detail::TExpectedPlan e = detail::ExpectedPlan(args);
        if (!e.accepted) {
            return refusal();
        }
        if (!accepted) {
            return shown + ": refused (" + got.Error + ")";
        }
        const TTasksOptions& o = *got.Options;
        const TPlan& plan = o.plan;
        // Also demands that no report is set, so that one run cannot be both a plan and a report.
        if (o.planFolder != e.folder || plan.Player != e.player || static_cast<uint64_t>(plan.Kind) != e.kind ||
            plan.Tables != e.tables || static_cast<uint64_t>(plan.Games) != e.games || plan.UntilSure != e.untilSure ||
            plan.End != e.end || o.report) {
            return shown + ": the plan differs from its options";
        }
        return {};
    }
    if (mode == "--report") {
        const detail::TExpectedReport e = detail::ExpectedReport(args);
        if (!e.accepted) {
            return refusal();
        }
        if (!accepted) {
            return shown + ": refused (" + got.Error + ")";
        }
        const TTasksOptions& o = *got.Options;
        // The amounts must have stayed 0, because a report makes no tasks.
        if (o.report != e.folder || o.since != e.since || o.pdf != e.pdf || o.count != 0 || o.boards != 0 ||
            o.cards != 0) {
            return shown + ": the overview's folder, date or pdf differ";
        }
        return {};
    }
    const detail::TExpected e = detail::ExpectedOptions(args, true);
    if (!e.accepted) {
        return refusal();
    }
    if (!accepted) {
        return shown + ": refused (" + got.Error + ")";
    }
    const TTasksOptions& o = *got.Options;
    // Neither mode option stood in the arguments as an option, so neither folder may be set.
    if (o.report || o.planFolder) {
        return shown + ": an overview or a plan nobody asked for";
    }
    if (const std::string fault = detail::ExerciseDiffers(o.exercise, e); !fault.empty()) {
        return shown + ": " + fault;
    }
    if (o.seed != e.seed || o.count != e.count || o.boards != e.boards || static_cast<uint64_t>(o.cards) != e.cards ||
        o.pdf != e.pdf) {
        return shown + ": seed, count, boards, cards or pdf differ";
    }
    return {};
}

// The exercise options of tafolo's command line, after its first argument. Input as for tafolo-tasks.
inline std::string CheckGameExerciseOptions(std::string_view input) {
    const std::vector<std::string> args = detail::Arguments(input);
    const std::vector<std::string_view> views(args.begin(), args.end());
    const TParsedExerciseOptions got = ParseExerciseOptions(views, "tafolo");
    const std::string shown = "tafolo" + detail::Shown(args);
    // Without own and practice options, so --seed, --pdf, --practice and --player must be refused
    // here.
    const detail::TExpected e = detail::ExpectedOptions(args, false);
    if (!e.accepted) {
        // This parser's result is judged by its error text alone: empty means accepted.
        if (got.Error.empty()) {
            return shown + ": not refused";
        }
        const std::string fault = detail::MessageFault(got.Error, args);
        return fault.empty() ? std::string() : shown + ": " + fault;
    }
    if (!got.Error.empty()) {
        return shown + ": refused (" + got.Error + ")";
    }
    const std::string fault = detail::ExerciseDiffers(got.Options, e);
    return fault.empty() ? std::string() : shown + ": " + fault;
}

// tafolo on any command line: the mode argument, --help and --version, and the exercise options after them.
// Input as for tafolo-tasks.
inline std::string CheckGameCommandLine(std::string_view input) {
    const std::vector<std::string> args = detail::Arguments(input);
    const std::vector<std::string_view> views(args.begin(), args.end());
    const TGameCommandLine got = ReadGameCommandLine(views);
    const std::string shown = "tafolo" + detail::Shown(args);

    // "test" or "-bkg" first is the mode and the options follow it; any other first argument that is no option
    // means normal mode, and nothing after it counts.
    std::vector<std::string> options;
    // With any other first argument, options stays empty, and the game must simply start without
    // an exercise, whatever follows.
    if (!args.empty() && (args.front() == "test" || args.front() == "-bkg")) {
        options.assign(args.begin() + 1, args.end());
    } else if (!args.empty() && args.front().rfind("--", 0) == 0) {
        options = args;
    }
    // Looks for the exact argument, even where it is another option's value, so "--player --help"
    // still asks for help. Help is tested before the version and wins when both are given.
    const auto given = [&options](std::string_view name) {
        return std::find(options.begin(), options.end(), name) != options.end();
    };
    if (given("--help")) {
        const bool help = got.Start == TGameStart::Help && got.Text.rfind("Aufruf: tafolo", 0) == 0;
        return help && !got.Exercise ? std::string() : shown + ": no help";
    }
    if (given("--version")) {
        const bool version = got.Start == TGameStart::Version && got.Text == "Tafolo Version 1.0\n";
        return version && !got.Exercise ? std::string() : shown + ": no version";
    }
    const detail::TExpected e = detail::ExpectedOptions(options, false, true);
    // A number range alone names no exercise to open.
    if (!e.accepted || (!options.empty() && !e.kindGiven)) {
        if (got.Start != TGameStart::Error || got.Exercise) {
            return shown + ": not refused";
        }
        // Text carries the error message here, as it does the help and version texts above.
        const std::string fault = detail::MessageFault(got.Text, args);
        return fault.empty() ? std::string() : shown + ": " + fault;
    }
    if (got.Start != TGameStart::Play) {
        return shown + ": the game does not start (" + got.Text + ")";
    }
    if (options.empty()) {
        return got.Exercise ? shown + ": opens an exercise nobody named" : std::string();
    }
    if (!got.Exercise) {
        return shown + ": the exercise named is not opened";
    }
    if (got.Practice != e.practice) {
        return shown + ": --practice is not read as given";
    }
    // Without --player the game must report an empty name.
    if (got.PracticePlayer != e.player.value_or(std::string())) {
        return shown + ": --player is not read as given";
    }
    const std::string fault = detail::ExerciseDiffers(*got.Exercise, e);
    return fault.empty() ? std::string() : shown + ": " + fault;
}

} // namespace fuzzcheck
