// Times the overview's summaries of a class folder in one process, without the table or the PDF around them.
// Prints the figures; checks nothing.
//   overview_probe FOLDER [runs, default 3]

#include "record/Overview.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: overview_probe FOLDER [runs]\n");
        return 2;
    }
    const int runs = argc > 2 ? std::atoi(argv[2]) : 3;
    double best = 1e9;
    TClassOverview overview;
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        if (!SummariseRecordFolder(argv[1], "", "2026-12-16", overview)) {
            std::fprintf(stderr, "overview_probe: cannot read %s\n", argv[1]);
            return 1;
        }
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        best = ms < best ? ms : best;
    }
    std::size_t moves = 0;
    for (const TPlayerOverview& player : overview.Players) {
        moves += static_cast<std::size_t>(player.All.Moves);
    }
    std::printf("summaries of %zu players, %zu moves: best of %d %.0f ms\n", overview.Players.size(), moves, runs,
                best);
    return 0;
}
