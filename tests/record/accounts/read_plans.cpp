// Reads the plans of a class folder as a child's title window does, under whatever account runs it: one line
// "plan <id> <player>" per plan that counts, "refused <file>: <why>" per file left out.
//   read_plans FOLDER

#include "record/Plans.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: read_plans FOLDER\n");
        return 2;
    }
    // A class folder: configured, never the family's own.
    const TPlansRead read = ReadPlans(argv[1], PlanReaderOfProcess(false));
    for (const TPlan& plan : read.Plans) {
        std::printf("plan %s %s\n", plan.Id.c_str(), plan.Player.empty() ? "Klasse" : plan.Player.c_str());
    }
    for (const std::string& why : read.Refused) {
        std::printf("refused %s\n", why.c_str());
    }
    return 0;
}
