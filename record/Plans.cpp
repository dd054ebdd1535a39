/*
 * Reads, checks, writes and evaluates the small text files that set a child or a whole class a
 * practice goal: one task kind, perhaps certain tables, a goal and a last day. ReadPlans lists the
 * plan folder, drops files the player could have altered or that do not parse, and keeps a reason
 * for each refusal. PlansFor then picks and orders the plans of one player. WritePlan goes the
 * other way, passing its text through the same parser before touching the disk. Progress is
 * derived from the record lines on each call and is not stored in the plan; games count towards a
 * plan through the mode text of PlanMode.
 */
#include "record/Plans.h"

#include "record/Facts.h"
#include "record/RecordLine.h"
#include "tasks/TaskKinds.h"
#include "tasks/TimesTables.h"
#include "tools/Descriptor.h"
#include "tools/Utf8.h"

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <map>

namespace {

// A plan is a few lines; anything larger is no plan.
constexpr off_t MaxPlanBytes = 4096;
// Listing stops once more names than this are held. That happens before sorting, so in an overfull
// folder the order of readdir decides which plans are seen.
constexpr std::size_t MaxPlanFiles = 200;
constexpr int MaxPlanGames = 100;

// A day must survive the round trip through its day number, so 2027-02-30 fails because no day
// number is written that way. PlansFor compares End as text and PlanUntilText cuts it at fixed
// places; both rely on this form.
bool IsDay(std::string_view text) {
    return text.size() == 10 && RecordDay(text).has_value() && RecordDayText(*RecordDay(text)) == text;
}

// The limit counts bytes, not letters. The cast matters where char is signed: the bytes of "ü"
// would be negative there and count as control characters.
bool PlainName(std::string_view name) {
    return !name.empty() && name.size() <= 200 && IsValidUtf8(name) &&
           std::none_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

bool InGroups(gid_t group, const std::vector<gid_t>& groups) {
    return std::find(groups.begin(), groups.end(), group) != groups.end();
}

// Whether the account belongs to the group, as its main group or a member.
bool IsMember(uid_t user, gid_t group) {
    // The lookups fill these buffers, and the entries point into them, so each must outlive the
    // use of its entry. A failed lookup, also one for lack of room, answers false, which makes
    // Distrust refuse the owner.
    std::vector<char> buffer(16384);
    passwd account{};
    passwd* found = nullptr;
    if (::getpwuid_r(user, &account, buffer.data(), buffer.size(), &found) != 0 || found == nullptr) {
        return false;
    }
    // The main group is compared on its own because the group's member list usually does not name
    // the accounts that have it as their main group.
    if (account.pw_gid == group) {
        return true;
    }
    const std::string name = account.pw_name;
    std::vector<char> groupBuffer(65536);
    struct group entry {};
    struct group* hit = nullptr;
    if (::getgrgid_r(group, &entry, groupBuffer.data(), groupBuffer.size(), &hit) != 0 || hit == nullptr) {
        return false;
    }
    for (char** member = entry.gr_mem; member != nullptr && *member != nullptr; ++member) {
        if (name == *member) {
            return true;
        }
    }
    return false;
}

// Why the player could have written (or changed) a file or folder, or "" when they could not.
std::string Distrust(const struct stat& st, const TPlanReader& reader, gid_t teachers) {
    // The checks run in order and the first that applies gives the reason. This one comes before
    // the split, so it holds for a child's own folder as well.
    if ((st.st_mode & S_IWOTH) != 0) {
        return "von allen beschreibbar";
    }
    // In the player's own folder the player may own the plans; only files of another account, root
    // excepted, are refused.
    if (reader.OwnFolder) {
        return st.st_uid == reader.User || st.st_uid == 0 ? "" : "gehört einem anderen Konto";
    }
    // An owner can change the mode of a file at will, so ownership alone is enough to refuse, even
    // if the file is read-only at the moment.
    if (st.st_uid == reader.User) {
        return "gehört dem Konto, das spielt";
    }
    // Being group-writable is no reason by itself. A file with mode 0664 is refused only if its
    // group is among the player's; with 0644 the same file passes this check.
    if ((st.st_mode & S_IWGRP) != 0 && InGroups(st.st_gid, reader.Groups)) {
        return "von der Gruppe des Kontos beschreibbar, das spielt";
    }
    // Teachers are the members of the group that ReadPlans passes in, the group of the record
    // folder. Changing that folder's group therefore changes whose plans count.
    if (st.st_uid != 0 && !IsMember(st.st_uid, teachers)) {
        return "gehört keinem Konto der Lehrer";
    }
    return "";
}

// Gives the whole text or nothing: a read error or more than MaxPlanBytes yields "", which
// ParsePlan then refuses as an empty plan. The size is counted again here because the file can
// grow after fstat.
std::string ReadAll(int fd) {
    std::string text;
    char buffer[1024];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0 || text.size() + static_cast<std::size_t>(got) > static_cast<std::size_t>(MaxPlanBytes)) {
            return got == 0 ? text : std::string();
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
}

} // namespace

// The id becomes a file name and part of the recorded mode, so slashes, dots and blanks must stay
// out. The ranges are spelled out so that the locale has no say.
bool IsPlanId(std::string_view id) {
    return !id.empty() && id.size() <= 64 && std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    });
}

// "Zoë" ending on 2027-01-08 gives "zo__-2027-01-08", as each byte of the two-byte letter becomes
// one underscore. The id holds neither kind nor goal, so a second plan for the same player and
// day, written under this id, replaces the first.
std::string NewPlanId(const TPlan& plan) {
    std::string id;
    if (plan.Player.empty()) {
        id = "klasse";
    } else {
        for (const char c : plan.Player) {
            const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
            id += plain ? static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c) : '_';
            // 40 characters, the hyphen and a day of 10 make 51, which stays below the 64 that
            // IsPlanId allows.
            if (id.size() >= 40) {
                break;
            }
        }
    }
    return id + "-" + plan.End;
}

// Must stay in step with ParsePlan, which WritePlan runs over this text. The line "kind" is left
// out for a class plan and "reihen" for a plan without tables; with UntilSure set, Games is not
// written.
std::string FormatPlan(const TPlan& plan) {
    std::string text(PlanHeader);
    text += '\n';
    if (!plan.Player.empty()) {
        text += "kind: " + plan.Player + '\n';
    }
    text += "art: " + std::to_string(plan.Kind) + '\n';
    if (plan.Tables != 0) {
        std::string list;
        for (int32_t table = SmallestTable; table <= LargestTable; ++table) {
            if (HasTable(plan.Tables, table)) {
                list += (list.empty() ? "" : ",") + std::to_string(table);
            }
        }
        text += "reihen: " + list + '\n';
    }
    text += plan.UntilSure ? std::string("ziel: alles sicher\n") : "ziel: " + std::to_string(plan.Games) + " Spiele\n";
    text += "bis: " + plan.End + '\n';
    return text;
}

// Returns the plan or, with the reason in error, nothing; error may be null. The id comes from the
// caller, as the text itself does not carry it.
std::optional<TPlan> ParsePlan(std::string_view text, std::string_view id, std::string* error) {
    std::string ignored;
    std::string& why = error != nullptr ? *error : ignored;
    const auto refuse = [&why](std::string message) {
        why = std::move(message);
        return std::nullopt;
    };
    if (!IsPlanId(id)) {
        return refuse("Der Name des Plans darf nur Buchstaben, Ziffern, - und _ haben.");
    }
    if (!IsValidUtf8(text)) {
        return refuse("Der Plan ist kein UTF-8-Text.");
    }
    TPlan plan;
    plan.Id = std::string(id);
    // The transparent comparison lets the lookup below search with a string_view without building
    // a string.
    std::map<std::string, std::string, std::less<>> values;
    bool first = true;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Files saved with Windows line ends are accepted; without this the header line would not
        // match.
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        // The header must be the very first line, so blank lines and # lines are skipped only
        // after it.
        if (first) {
            if (line != PlanHeader) {
                return refuse("Die erste Zeile eines Plans ist „" + std::string(PlanHeader) + "“.");
            }
            first = false;
            continue;
        }
        if (line.empty() || line.front() == '#') {
            continue;
        }
        // The line is split at the first ": ", so a value may contain that pair again: "kind: a:
        // b" names the player "a: b".
        const std::size_t colon = line.find(": ");
        if (colon == std::string_view::npos) {
            return refuse("Eine Zeile des Plans hat kein „: “.");
        }
        // Keys this version does not know are left for a later one.
        if (!values.emplace(std::string(line.substr(0, colon)), std::string(line.substr(colon + 2))).second) {
            return refuse("Der Plan nennt „" + std::string(line.substr(0, colon)) + "“ zweimal.");
        }
    }
    if (first) {
        return refuse("Der Plan ist leer.");
    }
    const auto value = [&values](std::string_view key) -> const std::string* {
        const auto found = values.find(key);
        return found == values.end() ? nullptr : &found->second;
    };
    // Without this line the plan is for the whole class. An empty name is refused, otherwise it
    // would turn a child's plan into a class plan unnoticed.
    if (const std::string* kind = value("kind")) {
        if (!PlainName(*kind)) {
            return refuse("Der Name des Kindes im Plan ist leer oder hat Steuerzeichen.");
        }
        plan.Player = *kind;
    }
    const std::string* kind = value("art");
    int32_t code = 0;
    // Comparing the end pointer makes sure the whole value was a number: "301x" stops before the x
    // and is refused.
    if (kind == nullptr ||
        std::from_chars(kind->data(), kind->data() + kind->size(), code).ptr != kind->data() + kind->size() ||
        FindTaskKind(code) == nullptr) {
        return refuse("Der Plan nennt keine bekannte Aufgabenart (art: 301).");
    }
    plan.Kind = code;
    if (const std::string* tables = value("reihen")) {
        std::string message;
        const auto parsed = ParseTables(*tables, message);
        if (!parsed || !KindTakesTables(code)) {
            return refuse("Die Reihen des Plans sind Zahlen von 1 bis 10 wie 3,6, nur für 301 und 302.");
        }
        plan.Tables = *parsed;
    }
    const std::string* goal = value("ziel");
    if (goal != nullptr && *goal == "alles sicher") {
        plan.UntilSure = true;
    } else {
        // The goal is split at its first blank: "5 Spiele" gives 5 and " Spiele". The plural is
        // required for 1 as well, just as FormatPlan writes it. Text without digits or a number
        // too large for int leaves games at 0, which the range check refuses.
        int games = 0;
        const std::size_t blank = goal == nullptr ? std::string::npos : goal->find(' ');
        if (blank == std::string::npos || goal->substr(blank) != " Spiele" ||
            std::from_chars(goal->data(), goal->data() + blank, games).ptr != goal->data() + blank || games < 1 ||
            games > MaxPlanGames) {
            return refuse("Das Ziel des Plans ist „N Spiele“ (1 bis 100) oder „alles sicher“.");
        }
        plan.Games = games;
    }
    const std::string* until = value("bis");
    if (until == nullptr || !IsDay(*until)) {
        return refuse("Der Plan nennt keinen letzten Tag (bis: 2027-01-08).");
    }
    plan.End = *until;
    return plan;
}

// Uses the effective ids, since those decide what the process may write. The effective group is
// added by hand because getgroups need not include it; a duplicate does no harm, as the list is
// only searched.
TPlanReader PlanReaderOfProcess(bool ownFolder) {
    TPlanReader reader;
    reader.User = ::geteuid();
    reader.OwnFolder = ownFolder;
    reader.Groups.push_back(::getegid());
    const int count = ::getgroups(0, nullptr);
    if (count > 0) {
        std::vector<gid_t> groups(static_cast<std::size_t>(count));
        const int got = ::getgroups(count, groups.data());
        if (got > 0) {
            reader.Groups.insert(reader.Groups.end(), groups.begin(), groups.begin() + got);
        }
    }
    return reader;
}

// Plans that pass go to Plans, the others to Refused with a reason. A record folder that cannot be
// opened or a plan folder that does not exist gives an empty result, not a refusal.
TPlansRead ReadPlans(const std::string& recordFolder, const TPlanReader& reader) {
    TPlansRead result;
    // A child may pass through a class folder but not list it: a path descriptor is all it takes.
    const TDescriptor root(::open(recordFolder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    struct stat rootStat {};
    if (root.get() < 0 || ::fstat(root.get(), &rootStat) != 0) {
        return result;
    }
    TDescriptor folder(::openat(root.get(), std::string(PlanFolderName).c_str(),
                                O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    struct stat folderStat {};
    if (folder.get() < 0 || ::fstat(folder.get(), &folderStat) != 0) {
        // Looks at the entry itself without following it, so that a link is reported while a
        // missing folder stays silent.
        struct stat link {};
        if (folder.get() < 0 &&
            ::fstatat(root.get(), std::string(PlanFolderName).c_str(), &link, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISLNK(link.st_mode)) {
            result.Refused.push_back(std::string(PlanFolderName) + ": eine Verknüpfung");
        }
        return result;
    }
    // Whoever can write to the folder can swap the files in it, so the folder is checked before
    // any file is opened.
    if (const std::string why = Distrust(folderStat, reader, rootStat.st_gid); !why.empty()) {
        result.Refused.push_back(std::string(PlanFolderName) + ": " + why);
        return result;
    }
    // fdopendir takes over its descriptor and closedir closes it. The copy keeps folder open for
    // the openat calls below.
    const int listed = ::dup(folder.get());
    DIR* dir = listed < 0 ? nullptr : ::fdopendir(listed);
    if (dir == nullptr) {
        if (listed >= 0) {
            ::close(listed);
        }
        return result;
    }
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        // Hidden names are skipped, and a file named just like the extension has no id. The
        // temporary files of WritePlan begin with a dot and do not show up here.
        if (name.size() > PlanFileExtension.size() && name.ends_with(PlanFileExtension) && name.front() != '.') {
            names.emplace_back(name);
        }
        if (names.size() > MaxPlanFiles) {
            break;
        }
    }
    ::closedir(dir);
    // readdir promises no order. Sorting makes the result repeatable and, through the stable sorts
    // in PlansFor, settles which of two plans with the same last day comes first.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        const std::string_view id = std::string_view(name).substr(0, name.size() - PlanFileExtension.size());
        // O_NONBLOCK keeps the open from hanging on a pipe that has no writer. All checks below
        // use this descriptor, so they concern the same file that is read afterwards, even if the
        // name is replaced meanwhile.
        const TDescriptor file(
            ::openat(folder.get(), name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY));
        struct stat st {};
        if (file.get() < 0 || ::fstat(file.get(), &st) != 0) {
            result.Refused.push_back(name + (errno == ELOOP ? ": eine Verknüpfung" : ": nicht lesbar"));
            continue;
        }
        if (!S_ISREG(st.st_mode) || st.st_size > MaxPlanBytes) {
            result.Refused.push_back(name + ": keine kleine Textdatei");
            continue;
        }
        if (const std::string why = Distrust(st, reader, rootStat.st_gid); !why.empty()) {
            result.Refused.push_back(name + ": " + why);
            continue;
        }
        std::string error;
        if (auto plan = ParsePlan(ReadAll(file.get()), id, &error)) {
            result.Plans.push_back(std::move(*plan));
        } else {
            result.Refused.push_back(name + ": " + error);
        }
    }
    return result;
}

// The player's own plans come before those of the class, even if a class plan ends sooner. A plan
// still counts on its last day; text comparison is enough because year, month and day stand in
// that order.
std::vector<TPlan> PlansFor(std::span<const TPlan> plans, std::string_view player, std::string_view today) {
    std::vector<TPlan> own;
    std::vector<TPlan> classes;
    for (const TPlan& plan : plans) {
        if (plan.End < today) {
            continue;
        }
        if (plan.Player.empty()) {
            classes.push_back(plan);
        } else if (plan.Player == player) {
            own.push_back(plan);
        }
    }
    // The one ending first comes first: that is this week's.
    const auto byEnd = [](const TPlan& a, const TPlan& b) { return a.End < b.End; };
    std::stable_sort(own.begin(), own.end(), byEnd);
    std::stable_sort(classes.begin(), classes.end(), byEnd);
    own.insert(own.end(), classes.begin(), classes.end());
    return own;
}

// Returns "" on success, otherwise a message to show.
std::string WritePlan(const std::string& recordFolder, const TPlan& plan) {
    if (!IsPlanId(plan.Id)) {
        return "Der Name des Plans darf nur Buchstaben, Ziffern, - und _ haben.";
    }
    std::string error;
    const std::string text = FormatPlan(plan);
    // Refuses what ReadPlans could not read back, such as 0 games or tables for a kind that takes
    // none, before anything is created.
    if (!ParsePlan(text, plan.Id, &error)) {
        return error;
    }
    const TDescriptor root(::open(recordFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (root.get() < 0) {
        return "Der Ordner „" + recordFolder + "“ lässt sich nicht öffnen (" + std::strerror(errno) + ").";
    }
    const std::string folderName(PlanFolderName);
    // Only a folder made here gets its mode set; one that exists already keeps the mode and group
    // it was given.
    if (::mkdirat(root.get(), folderName.c_str(), 0755) == 0) {
        // Whatever the umask: the children read the plans, nobody else writes them.
        const TDescriptor made(
            ::openat(root.get(), folderName.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW));
        if (made.get() >= 0) {
            ::fchmod(made.get(), 0755);
        }
    } else if (errno != EEXIST) {
        return "Der Ordner " + folderName + " für die Pläne lässt sich nicht anlegen (" +
               std::string(std::strerror(errno)) +
               "). In einem Klassenordner legt ihn einmal der Administrator an, beschreibbar für die Gruppe der "
               "Lehrer.";
    }
    const TDescriptor folder(::openat(root.get(), folderName.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW));
    if (folder.get() < 0) {
        return "Der Ordner für die Pläne lässt sich nicht öffnen (" + std::string(std::strerror(errno)) + ").";
    }
    const std::string name = plan.Id + std::string(PlanFileExtension);
    // The text goes to a temporary file in the same folder and is then renamed, so a reader finds
    // the old plan or the new one, but no half-written one. The process number keeps two writers
    // apart.
    const std::string temporary = "." + name + "." + std::to_string(::getpid());
    {
        const TDescriptor file(
            ::openat(folder.get(), temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644));
        if (file.get() < 0) {
            return "Der Plan lässt sich nicht schreiben (" + std::string(std::strerror(errno)) + ").";
        }
        // fchmod undoes what the umask took from 0644. A short write counts as a failure, and
        // fsync comes before the rename so that the final name does not appear on disk ahead of
        // its content.
        const bool written = ::fchmod(file.get(), 0644) == 0 &&
                             ::write(file.get(), text.data(), text.size()) == static_cast<ssize_t>(text.size()) &&
                             ::fsync(file.get()) == 0;
        if (!written) {
            // Saved first, because unlinkat may change errno.
            const int code = errno;
            ::unlinkat(folder.get(), temporary.c_str(), 0);
            return "Der Plan lässt sich nicht schreiben (" + std::string(std::strerror(code)) + ").";
        }
    }
    if (::renameat(folder.get(), temporary.c_str(), folder.get(), name.c_str()) != 0) {
        const int code = errno;
        ::unlinkat(folder.get(), temporary.c_str(), 0);
        return "Der Plan lässt sich nicht schreiben (" + std::string(std::strerror(code)) + ").";
    }
    return "";
}

std::string PlanWhatText(const TPlan& plan) {
    if (plan.Tables != 0 && KindTakesTables(plan.Kind)) {
        return (plan.Kind == 302 ? "Einmaleins mit Lücken " : "Einmaleins ") + TablesText(plan.Tables);
    }
    const TTaskKind* kind = FindTaskKind(plan.Kind);
    return kind == nullptr ? "Art " + std::to_string(plan.Kind) : std::string(kind->HelpName);
}

// This text links games to their plan: PlanProgressOf counts the games whose recorded mode equals
// it exactly. If its form changes, games already recorded no longer count.
std::string PlanMode(const TPlan& plan) {
    return std::string(PlanModeWord) + ' ' + plan.Id;
}

namespace {

// The facts a plan of tables asks, as FactKey writes them.
std::vector<std::string> PlanFactKeys(const TPlan& plan) {
    // For table 3, kind 302 gives 20 keys, such as "3 x ? = 12" and "? x 3 = 12". Otherwise there
    // are 22 with the factors 0 to 10, of which "3 x 3" appears twice, leaving 21.
    std::vector<std::string> keys;
    for (int32_t table = SmallestTable; table <= LargestTable; ++table) {
        if (!HasTable(plan.Tables, table)) {
            continue;
        }
        const std::string n = std::to_string(table);
        if (plan.Kind == 302) {
            for (int b = 1; b <= 10; ++b) {
                keys.push_back(n + " x ? = " + std::to_string(table * b));
                keys.push_back("? x " + n + " = " + std::to_string(table * b));
            }
        } else {
            for (int b = 0; b <= 10; ++b) {
                keys.push_back(n + " x " + std::to_string(b));
                keys.push_back(std::to_string(b) + " x " + n);
            }
        }
    }
    // Tables 3 and 6 together also produce "3 x 6" and "6 x 3" twice. Without removing duplicates,
    // such a fact would be counted twice in NotSure.
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    return keys;
}

bool IsSure(TFactState state) {
    return state == TFactState::Sure || state == TFactState::Fluent;
}

} // namespace

// Expects one mode per game, not per move. GamesDone is filled for both sorts of goal, NotSure
// only when the goal is to be sure of everything.
TPlanProgress PlanProgressOf(const TPlan& plan, std::span<const std::string> gameModes,
                             std::span<const TFactSummary> facts) {
    TPlanProgress progress;
    const std::string mode = PlanMode(plan);
    progress.GamesDone = static_cast<int>(std::count(gameModes.begin(), gameModes.end(), mode));
    if (!plan.UntilSure) {
        progress.Reached = progress.GamesDone >= plan.Games;
        return progress;
    }
    // With tables the full set of facts is known, so a fact never asked counts as not sure.
    // Without them only the facts asked so far can be judged.
    if (plan.Tables != 0) {
        for (const std::string& key : PlanFactKeys(plan)) {
            const auto fact = std::find_if(facts.begin(), facts.end(),
                                           [&](const TFactSummary& f) { return f.Kind == plan.Kind && f.Key == key; });
            progress.NotSure += fact == facts.end() || !IsSure(fact->State());
        }
    } else {
        bool asked = false;
        for (const TFactSummary& fact : facts) {
            if (fact.Kind == plan.Kind) {
                asked = true;
                progress.NotSure += !IsSure(fact.State());
            }
        }
        // Nothing asked yet is nothing sure yet.
        progress.NotSure += asked ? 0 : 1;
    }
    progress.Reached = progress.NotSure == 0;
    return progress;
}

TPlanProgress PlanProgressOf(const TPlan& plan, std::span<const TRecordLine> lines) {
    // One mode per game: a game is a run's number, or for old lines nothing at all.
    std::vector<std::string> modes;
    // Game numbers are unique only within one file, hence the pair. The mode is taken from the
    // first line of each game.
    std::vector<std::pair<uint32_t, int32_t>> seen;
    for (const TRecordLine& line : lines) {
        if (line.Game <= 0) {
            continue;
        }
        const std::pair<uint32_t, int32_t> number{line.File, line.Game};
        if (std::find(seen.begin(), seen.end(), number) == seen.end()) {
            seen.push_back(number);
            modes.push_back(line.Mode);
        }
    }
    // The facts come from all lines, including games played outside the plan, so other practice
    // also brings an "alles sicher" plan closer.
    return PlanProgressOf(plan, modes, SummariseFacts(lines));
}

// Tells what is left, where PlanStandText tells what is done. Reached is tested first, so with a
// progress from PlanProgressOf at least one game or task remains below.
std::string PlanProgressText(const TPlan& plan, const TPlanProgress& progress) {
    if (progress.Reached) {
        return "geschafft";
    }
    if (!plan.UntilSure) {
        const int left = plan.Games - progress.GamesDone;
        return left == 1 ? "noch 1 Spiel" : "noch " + std::to_string(left) + " Spiele";
    }
    return progress.NotSure == 1 ? "noch 1 Aufgabe, bis alles sicher ist"
                                 : "noch " + std::to_string(progress.NotSure) + " Aufgaben, bis alles sicher ist";
}

// Within the next seven days, today included, a weekday name is unambiguous; for later or past
// days the date is written out, as in "bis 08.01.2027".
std::string PlanUntilText(const TPlan& plan, std::string_view today) {
    const auto end = RecordDay(plan.End);
    const auto now = RecordDay(today);
    if (end && now && *end >= *now && *end - *now < 7) {
        if (*end == *now) {
            return "bis heute";
        }
        // 1970-01-01 was a Thursday.
        static const char* const Weekdays[]{"Donnerstag", "Freitag",  "Samstag", "Sonntag",
                                            "Montag",     "Dienstag", "Mittwoch"};
        // 2027-01-08 is day 20826, which leaves 1 when divided by 7: Freitag. Adding 7 and taking
        // the remainder again keeps the index from 0 to 6 for days before 1970 too.
        return std::string("bis ") + Weekdays[((*end % 7) + 7) % 7];
    }
    return "bis " + plan.End.substr(8, 2) + "." + plan.End.substr(5, 2) + "." + plan.End.substr(0, 4);
}

// A folder that belongs to the caller and that neither group nor others can write to is read as
// the caller's own.
TPlanReader PlanReaderForOverview(const std::string& recordFolder) {
    struct stat st {};
    if (::stat(recordFolder.c_str(), &st) == 0 && st.st_uid == ::geteuid() && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0) {
        return PlanReaderOfProcess(true);
    }
    TPlanReader nobody;
    // No account has this number, so the checks against the playing account match nobody, and a
    // teacher looking at a class folder does not have their own plans refused as the player's.
    nobody.User = static_cast<uid_t>(-1);
    return nobody;
}

std::string PlanStandText(const TPlan& plan, const TPlanProgress& progress) {
    if (progress.Reached) {
        return "geschafft";
    }
    if (!plan.UntilSure) {
        return std::to_string(progress.GamesDone) + " von " + std::to_string(plan.Games) +
               (plan.Games == 1 ? " Spiel" : " Spielen");
    }
    return "noch " + std::to_string(progress.NotSure) + " nicht sicher";
}
