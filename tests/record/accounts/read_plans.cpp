// Reads the plans of a class folder as a child's title window does, under whatever account runs it: one line
// "plan <id> <player>" per plan that counts, "refused <file>: <why>" per file left out; with PLAYER then the
// player's progress on the first plan that counts for them, read from their own record: "stand <text>".
//   read_plans FOLDER [PLAYER]

#include "record/Plans.h"
#include "record/RecordReader.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: read_plans FOLDER [PLAYER]\n");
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
    if (argc == 3) {
        const std::vector<TPlan> plans = PlansFor(read.Plans, argv[2], "2000-01-01");
        if (!plans.empty()) {
            const TPlayerRecord record = ReadNamedPlayer(argv[1], argv[2]);
            std::printf("stand %s\n",
                        PlanProgressText(plans.front(), PlanProgressOf(plans.front(), record.Lines)).c_str());
        }
    }
    return 0;
}
