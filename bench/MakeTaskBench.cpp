// How long the generator takes: one task per kind, and the pair of boards a new game fills (50 tasks),
// per kind and for every setting the kind reads. "draws" counts the random draws per task or pair, which
// shows how often a kind rejects its numbers or repeats a try for an answer already on the board.

#include "tasks/BoardFill.h"
#include "tasks/MakeTask.h"
#include "tools/MyTools.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>

namespace {

struct TSetting {
    const char* name;
    int32_t max;
    int32_t step;
    bool carry;
};

constexpr TSetting Standard{"bis100", 100, 1, true};
constexpr TSetting Settings[] = {
    {"bis10", 10, 1, true},
    {"bis10-ohne", 10, 1, false},
    {"bis20", 20, 1, true},
    {"bis20-ohne", 20, 1, false},
    Standard,
    {"bis100-ohne", 100, 1, false},
    {"bis1000", 1000, 1, true},
    {"bis1000-ohne", 1000, 1, false},
    {"zehner", 100, 10, true},
    {"zehner-ohne", 100, 10, false},
};

TExercise Exercise(int32_t kind, const TSetting& setting) {
    TExercise exercise;
    exercise.TaskKind = kind;
    exercise.MaxNumber = setting.max;
    exercise.NumberStep = setting.step;
    exercise.CarryAllowed = setting.carry;
    return exercise;
}

// Counts draws while making them from a generator of its own.
class TCountingDraws : public TRandomScript {
public:
    int32_t Below(int32_t n) override {
        ++count;
        return n <= 1 ? 0 : static_cast<int32_t>(generator() % static_cast<uint64_t>(n));
    }
    double Fraction() override {
        ++count;
        return static_cast<double>(generator() >> 11) * 0x1.0p-53;
    }
    std::mt19937_64 generator{12345};
    int64_t count = 0;
};

// The average number of draws of a job, measured apart from the timed runs.
template <typename Job> double DrawsPer(Job job) {
    constexpr int runs = 200;
    TCountingDraws counter;
    TRandom counted;
    counted.SetScript(&counter);
    for (int i = 0; i < runs; ++i) {
        job(counted);
    }
    return static_cast<double>(counter.count) / runs;
}

void BM_MakeTask(benchmark::State& state, int32_t kind) {
    const TExercise exercise = Exercise(kind, Standard);
    TRandom random(1);
    TBingoBoard board;
    ClearAnswers(board);
    std::string answer;
    std::string task;
    state.counters["draws"] = DrawsPer([&](TRandom& counted) { MakeTask(exercise, counted, board, answer, task); });
    for (auto _ : state) {
        MakeTask(exercise, random, board, answer, task);
        benchmark::DoNotOptimize(answer.data());
        benchmark::DoNotOptimize(task.data());
    }
}

void BM_FillPair(benchmark::State& state, int32_t kind, TSetting setting) {
    const TExercise exercise = Exercise(kind, setting);
    TBingoBoard board1;
    TBingoBoard board2;
    state.counters["draws"] = DrawsPer([&](TRandom& counted) { FillBoards(exercise, counted, board1, board2); });
    TRandom random(1);
    for (auto _ : state) {
        FillBoards(exercise, random, board1, board2);
        benchmark::ClobberMemory();
    }
}

const bool Registered = [] {
    for (const TTaskKind& entry : TaskKinds()) {
        const int32_t kind = entry.Code;
        benchmark::RegisterBenchmark(("MakeTask/" + std::to_string(kind)).c_str(), BM_MakeTask, kind);
    }
    for (const TTaskKind& entry : TaskKinds()) {
        const int32_t kind = entry.Code;
        if (entry.UsesNumberRange) {
            for (const TSetting& setting : Settings) {
                benchmark::RegisterBenchmark(("FillPair/" + std::to_string(kind) + "/" + setting.name).c_str(),
                                             BM_FillPair, kind, setting)
                    ->Unit(benchmark::kMicrosecond);
            }
        } else {
            benchmark::RegisterBenchmark(("FillPair/" + std::to_string(kind)).c_str(), BM_FillPair, kind, Standard)
                ->Unit(benchmark::kMicrosecond);
        }
    }
    return true;
}();

} // namespace

BENCHMARK_MAIN();
