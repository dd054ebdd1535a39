// Which facts a player practises, and the practice set of a series of games.
#include "record/Practice.h"

#include "record/RecordReader.h"
#include "tasks/BoardFill.h"
#include "tasks/MakeTask.h"
#include "tasks/TaskKinds.h"

#include <algorithm>
#include <cstdlib>
#include <thread>

namespace {

// The run compared with this starts again at 0 on a wrong answer: right, right, wrong, right gives
// a run of 1, so two more right answers are needed.
constexpr int RightInARowToLeave = 3;
// A decided move and its line on disk carry the same moment, give or take the writer's clock.
constexpr int64_t SameMoveSeconds = 5;

// A line without its time, to find a decided move among the lines on disk.
std::string WithoutTime(TRecordLine line) {
    // Both sides of a comparison get this same moment, so two lines that differ only in their time
    // format to the same text. The parameter is a copy, so the caller's line keeps its real time.
    line.Time = "2000-01-01T00:00:00+00:00";
    return FormatRecordLine(line);
}

} // namespace

// A fact adds to one counter only, tested in the order open, due, unsure: an unsure fact that is
// also due counts under Due. The map gives the result its order by kind code.
std::vector<TPracticeKind> PracticeKinds(std::span<const TRecordLine> lines, int32_t today) {
    std::map<int32_t, TPracticeKind> kinds;
    for (const TFactSummary& fact : SummariseFacts(lines)) {
        const TFactState state = fact.State();
        const bool due = fact.IsDue(today);
        // This must come before the lookup in the map, which creates a missing entry: otherwise a
        // kind with nothing to practise would be listed with three zeros.
        if (state != TFactState::Open && state != TFactState::Unsure && !due) {
            continue;
        }
        TPracticeKind& kind = kinds[fact.Kind];
        kind.Kind = fact.Kind;
        if (state == TFactState::Open) {
            ++kind.Open;
        } else if (due) {
            ++kind.Due;
        } else {
            ++kind.Unsure;
        }
    }
    std::vector<TPracticeKind> result;
    for (const auto& [code, kind] : kinds) {
        result.push_back(kind);
    }
    return result;
}

// The groups are filled in the same order of precedence as in PracticeKinds, so for the same lines
// and day the open and due groups match the counts given there.
std::vector<TPracticeCandidate> PracticeCandidates(std::span<const TRecordLine> lines, int32_t kind, int32_t today,
                                                   bool unsure) {
    std::vector<TFactSummary> open;
    std::vector<TFactSummary> due;
    std::vector<TFactSummary> unsureFacts;
    for (TFactSummary& fact : SummariseFacts(lines)) {
        if (fact.Kind != kind) {
            continue;
        }
        const TFactState state = fact.State();
        if (state == TFactState::Open) {
            open.push_back(std::move(fact));
        } else if (fact.IsDue(today)) {
            due.push_back(std::move(fact));
        } else if (state == TFactState::Unsure) {
            unsureFacts.push_back(std::move(fact));
        }
    }
    // A higher LastMissOrder comes first. The sort is stable, so facts that compare equal keep the
    // order in which SummariseFacts gave them, here and for the due facts below.
    std::stable_sort(open.begin(), open.end(),
                     [](const TFactSummary& a, const TFactSummary& b) { return a.LastMissOrder > b.LastMissOrder; });
    std::stable_sort(due.begin(), due.end(),
                     [](const TFactSummary& a, const TFactSummary& b) { return a.DueDay() < b.DueDay(); });
    std::vector<TPracticeCandidate> candidates;
    const auto add = [&candidates](const std::vector<TFactSummary>& facts, TPracticeReason reason) {
        for (const TFactSummary& fact : facts) {
            candidates.push_back({{fact.Task, fact.Solution}, fact.Key, reason});
        }
    };
    add(open, TPracticeReason::Open);
    add(due, TPracticeReason::Due);
    // Works only after the open and due facts have been added, since an empty list is the sign
    // that there were none.
    if (unsure && candidates.empty()) {
        add(unsureFacts, TPracticeReason::Unsure);
    }
    return candidates;
}

// With an empty root nothing is read, and With then returns just the player's decided lines.
TPracticeLines::TPracticeLines(const std::string& root, const std::string& playerName) : Player(playerName) {
    if (root.empty()) {
        return;
    }
    // The name's folders by the new and the old rule; under the old one two names can share a folder ("Lea.M"
    // and "Lea_M"), and each practises their own lines.
    Disk = ReadNamedPlayer(root, playerName).Lines;
    // DiskInstants runs parallel to Disk, one entry per line with the same index; a time that
    // gives no instant counts as 0. DiskMoves keeps indexes rather than pointers, so they still
    // fit after the object is moved.
    DiskInstants.reserve(Disk.size());
    for (std::size_t i = 0; i < Disk.size(); ++i) {
        DiskInstants.push_back(RecordInstant(Disk[i].Time).value_or(0));
        DiskMoves.emplace(WithoutTime(Disk[i]), i);
    }
}

std::vector<TRecordLine> TPracticeLines::With(std::span<const TRecordLine> decided) const {
    // A decided move found on disk is taken as decided, so a caller can tell it by its own copy.
    std::vector<bool> matched(Disk.size(), false);
    // Points into the caller's span instead of copying lines; the pointers are used only within
    // this call.
    std::vector<std::pair<int64_t, const TRecordLine*>> own;
    for (const TRecordLine& line : decided) {
        if (line.Player != Player) {
            continue;
        }
        const int64_t instant = RecordInstant(line.Time).value_or(0);
        const auto [first, last] = DiskMoves.equal_range(WithoutTime(line));
        for (auto at = first; at != last; ++at) {
            // Each disk line can be claimed once, so the same move made twice needs two lines on
            // disk to be matched twice. With a decided move at second 100, an equal disk line at
            // 103 is its copy and is dropped below; one at 106 is a separate move and both stay.
            if (!matched[at->second] && std::llabs(DiskInstants[at->second] - instant) <= SameMoveSeconds) {
                matched[at->second] = true;
                break;
            }
        }
        own.emplace_back(instant, &line);
    }
    std::stable_sort(own.begin(), own.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Both are in time order already: merged, the disk's line first at the same moment.
    std::vector<TRecordLine> lines;
    lines.reserve(Disk.size() + own.size());
    std::size_t next = 0;
    for (std::size_t i = 0; i < Disk.size(); ++i) {
        // Skipped before the decided lines are looked at: those still waiting go in ahead of a
        // later unmatched disk line or in the loop after this one.
        if (matched[i]) {
            continue;
        }
        while (next < own.size() && own[next].first < DiskInstants[i]) {
            lines.push_back(*own[next++].second);
        }
        lines.push_back(Disk[i]);
    }
    for (; next < own.size(); ++next) {
        lines.push_back(*own[next].second);
    }
    return lines;
}

TLinesInBackground::TLinesInBackground(const std::string& root, const std::string& playerName)
    : Shared(std::make_shared<TShared>()) {
    // Detached: a stalled server may keep the thread for as long as it stalls; it owns all it touches.
    std::thread([shared = Shared, root, playerName] {
        // The slow reading is done before the lock is taken, so Ready waits at most for the short
        // move into the shared state, not for the file server.
        TPracticeLines lines(root, playerName);
        const std::lock_guard lock(shared->Lock);
        shared->Lines = std::move(lines);
        shared->Done = true;
    }).detach();
}

// The pointer may be used after the lock is released because the thread writes Lines once, before
// it sets Done under the same lock. It stays valid as long as this object holds the shared state.
const TPracticeLines* TLinesInBackground::Ready() const {
    const std::lock_guard lock(Shared->Lock);
    return Shared->Done ? &Shared->Lines : nullptr;
}

std::vector<std::string> NewlyFluentFacts(std::span<const TRecordLine> before, std::span<const TRecordLine> game) {
    std::set<std::pair<int32_t, std::string>> asked;
    for (const TRecordLine& line : game) {
        asked.insert({line.Kind, FactKey(line.Task)});
    }
    // Only the game's facts are judged, each by its kind's fluency time before and after the game.
    TFluencyCounter counter;
    std::vector<TRecordLine> lines;
    for (const TRecordLine& line : before) {
        // Compares the kind alone: the counter needs the moves on all facts of an asked kind for
        // its times, while only lines of the asked facts are kept for judging.
        if (std::any_of(asked.begin(), asked.end(), [&line](const auto& fact) { return fact.first == line.Kind; })) {
            counter.Add(line);
            if (asked.contains({line.Kind, FactKey(line.Task)})) {
                lines.push_back(line);
            }
        }
    }
    std::set<std::pair<int32_t, std::string>> fluent;
    // The state before the game has to be taken here, because the loop below adds the game's moves
    // to the same counter and the same lines.
    for (const TFactSummary& fact : SummariseFacts(lines, counter.Times())) {
        if (fact.State() == TFactState::Fluent) {
            fluent.insert({fact.Kind, fact.Key});
        }
    }
    for (const TRecordLine& line : game) {
        counter.Add(line);
        lines.push_back(line);
    }
    std::vector<std::string> newly;
    for (const TFactSummary& fact : SummariseFacts(lines, counter.Times())) {
        if (fact.State() == TFactState::Fluent && !fluent.contains({fact.Kind, fact.Key})) {
            newly.push_back(fact.Key);
        }
    }
    return newly;
}

// Builds an order of preference from three sources, then fills the set from its front. Where
// answers must be unique, 3 times 4 and 2 times 6 both give 12: the first is dealt and the second
// waits; in the next game the waiting one comes first, and the other waits in turn.
std::vector<TPracticeFact> TPracticeSet::Deal(const TExercise& exercise,
                                              std::span<const TPracticeCandidate> candidates) {
    std::vector<TPracticeCandidate> order;
    const auto listed = [&order](const std::string& key) {
        return std::any_of(order.begin(), order.end(), [&key](const TPracticeCandidate& c) { return c.Key == key; });
    };
    const auto take = [&](const TPracticeCandidate& candidate) {
        // The passes below can offer the same fact up to three times; this keeps its first place.
        // Facts in Left are not dealt again by this set, even if the record still lists them.
        if (!Left.contains(candidate.Key) && !listed(candidate.Key)) {
            order.push_back(candidate);
        }
    };
    const auto candidate = [&candidates](const std::string& key) {
        return std::find_if(candidates.begin(), candidates.end(),
                            [&key](const TPracticeCandidate& c) { return c.Key == key; });
    };
    for (const std::string& key : Waiting) {
        if (const auto at = candidate(key); at != candidates.end()) {
            take(*at);
        }
    }
    // A fact stays while it is still to practise: a due fact answered right is fresh again and makes room.
    for (const TPracticeCandidate& active : Active) {
        if (candidate(active.Key) != candidates.end()) {
            // The copy from the last deal goes in, so the fact keeps its task text and reason
            // while it stays in the set.
            take(active);
        }
    }
    for (const TPracticeCandidate& candidate : candidates) {
        take(candidate);
    }
    const bool unique = AnswersStayUnique(exercise);
    std::vector<TPracticeCandidate> chosen;
    std::vector<std::string> waiting;
    for (const TPracticeCandidate& candidate : order) {
        // Facts after this point are not marked as waiting, even if they share an answer with a
        // chosen one.
        if (chosen.size() == MaxPracticeFacts) {
            break;
        }
        const TPracticeFact one[]{candidate.Fact};
        // Tried alone, so one fact that cannot be placed is passed over without using up a place
        // or being put among the waiting.
        if (ChoosePracticeFacts(exercise, one).empty()) {
            continue; // nothing a board can hold
        }
        const bool answerTaken = std::any_of(chosen.begin(), chosen.end(), [&candidate](const TPracticeCandidate& c) {
            return c.Fact.AnswerText == candidate.Fact.AnswerText;
        });
        if (unique && answerTaken) {
            waiting.push_back(candidate.Key);
            continue;
        }
        chosen.push_back(candidate);
    }
    // Replaced only now, as the passes above still read the previous set and waiting list.
    Active = std::move(chosen);
    Waiting = std::move(waiting);
    std::vector<TPracticeFact> facts;
    for (const TPracticeCandidate& candidate : Active) {
        facts.push_back(candidate.Fact);
    }
    return facts;
}

// Deal does not clear the runs, so they carry over: two right in one game and one in the next take
// a fact out. Active stays as it is until the next Deal, so a fact that has just left is still
// among Keys for the current game.
void TPracticeSet::Observe(const std::string& task, bool right) {
    const std::string key = FactKey(task);
    // Moves on facts outside the dealt set neither start nor break a run.
    if (std::none_of(Active.begin(), Active.end(), [&key](const TPracticeCandidate& c) { return c.Key == key; })) {
        return;
    }
    int& inARow = RightInARow[key];
    inARow = right ? inARow + 1 : 0;
    if (inARow >= RightInARowToLeave) {
        Left.insert(key);
    }
}

// In the order dealt, and empty before the first Deal.
std::vector<std::string> TPracticeSet::Keys() const {
    std::vector<std::string> keys;
    for (const TPracticeCandidate& candidate : Active) {
        keys.push_back(candidate.Key);
    }
    return keys;
}
