// Makes a class's record folder for measuring and trying the overview: per child a number of program runs
// written through the real record writer, spread over a school year up to an end date, each run a few games of
// the small times table (plain and with gaps) and plus and minus up to 20. Children differ in skill; the hard
// facts (6 to 9 times 6 to 9, carrying over 10) are missed more often, with the answers children really give
// (a neighbour of the table, a slip by one), some passes and time-outs. The same seed gives the same folder.
//   make_class_folder FOLDER [players 30] [moves per player 8000] [files 1000] [seed 1] [end YYYY-MM-DD, today]
//                     [TRUTH]
// With TRUTH it also writes what it knows of the class it made, for a test of the overview to compare with: per
// grid cell ("x 7 8", "+ 12 5", "- 9 3") the children who were asked it and those who have it open (one of its
// forms missed and not right three times in a row since), counted here from the moves as they are made.

#include "record/RecordWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

const char* const Names[]{"Lena",  "Ben",   "Mia",   "Paul", "Emma",   "Jonas", "Hanna", "Leon",  "Sofia", "Finn",
                          "Lea",   "Elias", "Marie", "Noah", "Emilia", "Luis",  "Lina",  "Felix", "Ella",  "Henry",
                          "Clara", "Anton", "Ida",   "Theo", "Frieda", "Emil",  "Mila",  "Oskar", "Jana",  "Matteo"};

struct TChild {
    std::string Name;
    double Skill; // chance of a right answer on an easy fact
};

std::time_t EndOf(const char* date) {
    std::tm day{};
    if (date != nullptr && std::sscanf(date, "%d-%d-%d", &day.tm_year, &day.tm_mon, &day.tm_mday) == 3) {
        day.tm_year -= 1900;
        day.tm_mon -= 1;
    } else {
        const std::time_t now = std::time(nullptr);
        localtime_r(&now, &day);
    }
    day.tm_hour = 12;
    day.tm_min = 0;
    day.tm_sec = 0;
    day.tm_isdst = -1;
    return std::mktime(&day);
}

struct TTask {
    int32_t Kind;
    std::string Range;
    std::string Text;
    int Solution;
    bool Hard;
    int Slip;         // a typical wrong answer
    std::string Cell; // the grid cell it counts for: "x 7 8", "+ 12 5", "- 9 3"
    std::string Form; // which form of the cell's fact: the plain task or a gap
};

// One form of a fact as the overview is to judge it.
struct TFormTruth {
    bool Missed = false;
    int RightSinceMiss = 0;
    bool Open() const { return Missed && RightSinceMiss < 3; }
};

// `what` (0 to 99) picks the game's kind: 60 % plain times table, 15 % with gaps, 15 % plus, 10 % minus.
TTask DrawTask(std::mt19937_64& random, int what) {
    std::uniform_int_distribution<int> factor(0, 10);
    const int a = factor(random);
    const int b = factor(random);
    if (what < 60) {
        return {301,
                "100",
                std::to_string(a) + " x " + std::to_string(b) + " = ",
                a * b,
                a >= 6 && b >= 6,
                a * (b + (random() % 2 == 0 ? 1 : -1)),
                "x " + std::to_string(a) + " " + std::to_string(b),
                "plain"};
    }
    if (what < 75) {
        const int first = std::max(a, 1);
        return {302,
                "100",
                std::to_string(first) + " x ?? = " + std::to_string(first * b),
                b,
                first >= 6 && b >= 6,
                b + 1,
                "x " + std::to_string(first) + " " + std::to_string(b),
                "gap"};
    }
    std::uniform_int_distribution<int> upTo20(0, 20);
    const int x = upTo20(random);
    if (what < 90) {
        const int y = std::uniform_int_distribution<int>(0, 20 - x)(random);
        return {101,
                "20",
                std::to_string(x) + " + " + std::to_string(y) + " = ",
                x + y,
                x % 10 + y % 10 >= 10,
                x + y + (random() % 2 == 0 ? 1 : -1),
                "+ " + std::to_string(x) + " " + std::to_string(y),
                "plain"};
    }
    const int y = std::uniform_int_distribution<int>(0, x)(random);
    return {201,
            "20",
            std::to_string(x) + " - " + std::to_string(y) + " = ",
            x - y,
            x % 10 < y % 10,
            x - y + (random() % 2 == 0 ? 1 : 10),
            "- " + std::to_string(x) + " " + std::to_string(y),
            "plain"};
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: make_class_folder FOLDER [players] [moves] [files] [seed] [end YYYY-MM-DD] [TRUTH]\n");
        return 2;
    }
    const int players = argc > 2 ? std::atoi(argv[2]) : 30;
    const int moves = argc > 3 ? std::atoi(argv[3]) : 8000;
    const int files = argc > 4 ? std::atoi(argv[4]) : 1000;
    const unsigned long long seed = argc > 5 ? std::strtoull(argv[5], nullptr, 10) : 1;
    const std::time_t end = EndOf(argc > 6 ? argv[6] : nullptr);
    const char* truthFile = argc > 7 ? argv[7] : nullptr;
    // Per cell: children asked, children with it open.
    std::map<std::string, std::pair<int, int>> truth;
    if (players < 1 || moves < 1 || files < players) {
        std::fprintf(stderr, "make_class_folder: need players >= 1, moves >= 1 and files >= players\n");
        return 2;
    }
    std::mt19937_64 random(seed);
    // A class folder, as the school's is: readable by its group. The writer never makes a class folder, so a
    // new one is made here; an existing one (the school's, with its owner and modes) is used as it is.
    TRecordPlace place{false, true, argv[1]};
    std::error_code error;
    if (!std::filesystem::is_directory(place.Folder, error)) {
        std::filesystem::create_directories(place.Folder, error);
        if (error) {
            std::fprintf(stderr, "make_class_folder: %s: %s\n", place.Folder.c_str(), error.message().c_str());
            return 1;
        }
    }

    constexpr std::time_t Day = 24 * 60 * 60;
    constexpr int SchoolYearDays = 280;
    long pid = 1000;
    for (int p = 0; p < players; ++p) {
        const int count = static_cast<int>(std::size(Names));
        const TChild child{p < count ? Names[p] : std::string(Names[p % count]) + " " + std::to_string(p / count + 1),
                           std::uniform_real_distribution<double>(0.7, 0.97)(random)};
        const int runs = files / players + (p < files % players ? 1 : 0);
        std::map<std::string, std::map<std::string, TFormTruth>> cells;
        // Runs spread evenly over the year, the last one in the last days before the end.
        for (int r = 0; r < runs; ++r) {
            const int movesInRun = moves / runs + (r < moves % runs ? 1 : 0);
            const int daysBefore = runs == 1 ? 0 : (SchoolYearDays - 1) * (runs - 1 - r) / (runs - 1);
            std::time_t when = end - static_cast<std::time_t>(daysBefore) * Day - 2 * 60 * 60 +
                               static_cast<std::time_t>(random() % 3600);
            TRecordWriter writer(place, "pc" + std::to_string(1 + p % 12), ++pid, [&when] { return when; });
            // A later run knows more: skill grows over the year.
            const double skill = std::min(0.99, child.Skill + 0.1 * r / runs);
            int inGame = 0;
            int32_t game = 1;
            int what = static_cast<int>(random() % 100);
            TTask task = DrawTask(random, what);
            for (int m = 0; m < movesInRun; ++m) {
                if (inGame++ == 25) {
                    inGame = 0;
                    ++game;
                    what = static_cast<int>(random() % 100);
                    when += 90; // between two games
                }
                if (m % 3 == 0 || random() % 4 == 0) {
                    task = DrawTask(random, what);
                }
                const double right = task.Hard ? skill - 0.25 : skill;
                const double draw = std::uniform_real_distribution<double>(0, 1)(random);
                TRecordLine line;
                line.Time = RecordTime(when);
                line.Player = child.Name;
                line.Kind = task.Kind;
                line.NumberRange = task.Range;
                line.Task = task.Text;
                line.Solution = std::to_string(task.Solution);
                line.Game = game;
                line.Mode = NormalMode;
                line.Seconds =
                    std::round(std::gamma_distribution<double>(2.0, task.Hard ? 3.0 : 1.8)(random) * 10) / 10;
                if (draw < right) {
                    line.Result = TRecordResult::Richtig;
                    line.Answer = line.Solution;
                } else if (draw < right + 0.03) {
                    line.Result = TRecordResult::Zeit;
                    line.Seconds = 30;
                } else if (draw < right + 0.05) {
                    line.Result = TRecordResult::FalschGepasst;
                } else {
                    line.Result = TRecordResult::Falsch;
                    line.Answer = std::to_string(std::max(0, task.Slip));
                }
                TFormTruth& form = cells[task.Cell][task.Form];
                if (line.Result == TRecordResult::Richtig) {
                    ++form.RightSinceMiss;
                } else {
                    form.Missed = true;
                    form.RightSinceMiss = 0;
                }
                if (const std::string error = writer.Write(line); !error.empty()) {
                    std::fprintf(stderr, "make_class_folder: %s\n", error.c_str());
                    return 1;
                }
                when += static_cast<std::time_t>(line.Seconds) + 2;
            }
        }
        for (const auto& [cell, forms] : cells) {
            auto& [asked, open] = truth[cell];
            ++asked;
            open += std::any_of(forms.begin(), forms.end(), [](const auto& form) { return form.second.Open(); });
        }
    }
    if (truthFile != nullptr) {
        std::ofstream out(truthFile);
        for (const auto& [cell, counts] : truth) {
            out << cell << '\t' << counts.first << '\t' << counts.second << '\n';
        }
        if (!out.flush()) {
            std::fprintf(stderr, "make_class_folder: %s cannot be written\n", truthFile);
            return 1;
        }
    }
    return 0;
}
