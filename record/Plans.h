#pragma once
// A teacher's plan for the week ("Wochenplan"): what a child or the whole class practises until a day, as a
// small text file in the folder Wochenplan.d of the class folder. A child's title window shows it and starts its
// games, which the record names "plan <id>". In a class folder every child can make files, so a plan counts only
// where no child who plays could have written it: neither the file nor its folder may be writable by the
// player, nor be the player's own, nor writable by others, and both must belong to root or to a member of the
// class folder's group (the teachers). In a family's own record folder (not configured) a plan the user wrote
// counts. Standard library and POSIX only.

#include "record/Facts.h"
#include "record/RecordLine.h"

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The plans' folder inside the record folder; with a "." no player's folder can have this name.
inline constexpr std::string_view PlanFolderName = "Wochenplan.d";
inline constexpr std::string_view PlanFileExtension = ".plan";
// The first line of every plan file.
inline constexpr std::string_view PlanHeader = "tafolo-wochenplan 1";

struct TPlan {
    std::string Id;     // the file's name without ".plan": letters, digits, "-" and "_"
    std::string Player; // the child's name as shown; empty for the whole class
    int32_t Kind = 301;
    uint16_t Tables = 0;    // bit n-1 for the table n (1 to 10); 0 for none chosen
    int Games = 0;          // the goal: this many games; 0 with UntilSure
    bool UntilSure = false; // the goal: every fact of the plan sure
    std::string End;        // the last day, "YYYY-MM-DD"

    bool operator==(const TPlan&) const = default;
};

// The file's text, and back; nullopt with a German message for anything else than a plan.
std::string FormatPlan(const TPlan& plan);
std::optional<TPlan> ParsePlan(std::string_view text, std::string_view id, std::string* error = nullptr);
// Whether the text can be a plan's id (and so a file name and a mode word's parameter).
bool IsPlanId(std::string_view id);
// An id for a new plan: the player's name (or "klasse") made safe, and the end day, e.g. "lena-2027-01-08".
std::string NewPlanId(const TPlan& plan);

// Who reads: the player's account and groups, and whether the record folder is the family's own.
struct TPlanReader {
    uid_t User = 0;
    std::vector<gid_t> Groups; // the effective group and the supplementary ones
    bool OwnFolder = false;    // the default record folder, not a configured class folder
};
TPlanReader PlanReaderOfProcess(bool ownFolder);
// For a teacher's overview: the plans the children see, that is those no child could have written. A record
// folder of the user's own (not writable by group or others) is a family's: there the user's plans count.
TPlanReader PlanReaderForOverview(const std::string& recordFolder);

struct TPlansRead {
    std::vector<TPlan> Plans;         // trusted and well-formed, by id
    std::vector<std::string> Refused; // file names left out, with why: "x.plan: von einem Kind beschreibbar"
};

// The plans of a record folder that count for the reader; a missing plans folder gives none. Reads no more
// than a few small files: each opened without following a link and checked on its descriptor.
TPlansRead ReadPlans(const std::string& recordFolder, const TPlanReader& reader);
// The plans for a player, their own first, then the class's, each only until its end day ("YYYY-MM-DD" today);
// the first is the one the title window offers.
std::vector<TPlan> PlansFor(std::span<const TPlan> plans, std::string_view player, std::string_view today);

// Writes the plan into the record folder's plans folder (made when missing, 0755 so children can read it), the
// file 0644, whole or not at all. "" on success, else a German message.
std::string WritePlan(const std::string& recordFolder, const TPlan& plan);

// The plan in words, for the title window: "Einmaleins 3er und 6er" or the kind's name.
std::string PlanWhatText(const TPlan& plan);

// How far a child is with a plan: games played for it (the record's mode "plan <id>"), and for "bis alles
// sicher" the plan's facts not yet sure (with tables: every fact of them, asked or not; else the kind's facts
// asked so far).
struct TPlanProgress {
    int GamesDone = 0;
    int NotSure = 0;
    bool Reached = false;
};
std::string PlanMode(const TPlan& plan);
TPlanProgress PlanProgressOf(const TPlan& plan, std::span<const TRecordLine> lines);
// The same from an overview's games' modes and facts.
TPlanProgress PlanProgressOf(const TPlan& plan, std::span<const std::string> gameModes,
                             std::span<const TFactSummary> facts);
// "noch 3 Spiele", "noch 1 Spiel", "noch 5 Aufgaben, bis alles sicher ist", "geschafft".
std::string PlanProgressText(const TPlan& plan, const TPlanProgress& progress);
// The progress as the overview's column says it: "1 von 3 Spielen", "noch 5 nicht sicher", "geschafft".
std::string PlanStandText(const TPlan& plan, const TPlanProgress& progress);
// "bis Freitag" within the week after today, else "bis 15.01.2027"; "bis heute" on the last day.
std::string PlanUntilText(const TPlan& plan, std::string_view today);
