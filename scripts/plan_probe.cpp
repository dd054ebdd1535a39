// Times reading the plans of a record folder as a child's title window and the overview read them: every plan
// file opened, checked and parsed, then the plan that counts for each child picked. Prints the median and the
// slowest of the rounds in milliseconds.
//   plan_probe FOLDER [rounds 51]

#include "record/Plans.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: plan_probe FOLDER [rounds]\n");
        return 2;
    }
    const std::string folder = argv[1];
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 51;
    std::vector<double> times;
    std::size_t plans = 0;
    std::size_t picked = 0;
    for (int round = 0; round < rounds; ++round) {
        const auto start = std::chrono::steady_clock::now();
        const TPlansRead read = ReadPlans(folder, PlanReaderForOverview(folder));
        picked = 0;
        for (int child = 0; child < 30; ++child) {
            picked += !PlansFor(read.Plans, "Kind " + std::to_string(child), "2000-01-01").empty();
        }
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        plans = read.Plans.size();
    }
    std::sort(times.begin(), times.end());
    std::printf("%zu plans read, a plan for %zu of 30 children: median %.2f ms, slowest %.2f ms of %d rounds\n", plans,
                picked, times[times.size() / 2], times.back(), rounds);
    return 0;
}
