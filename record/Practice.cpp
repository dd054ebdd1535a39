// Which facts a player practises, and the practice set of a series of games.
#include "record/Practice.h"

#include "record/RecordReader.h"
#include "tasks/BoardFill.h"
#include "tasks/MakeTask.h"
#include "tasks/TaskKinds.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int RightInARowToLeave = 3;
// A decided move and its line on disk carry the same moment, give or take the writer's clock.
constexpr int64_t SameMoveSeconds = 5;

// A line without its time, to find a decided move among the lines on disk.
std::string WithoutTime(TRecordLine line) {
    line.Time = "2000-01-01T00:00:00+00:00";
    return FormatRecordLine(line);
}

} // namespace

std::vector<TPracticeKind> PracticeKinds(std::span<const TRecordLine> lines, int32_t today) {
    std::map<int32_t, TPracticeKind> kinds;
    for (const TFactSummary& fact : SummariseFacts(lines)) {
        const TFactState state = fact.State();
        const bool due = fact.IsDue(today);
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
    if (unsure && candidates.empty()) {
        add(unsureFacts, TPracticeReason::Unsure);
    }
    return candidates;
}

TPracticeLines::TPracticeLines(const std::string& root, const std::string& playerName) : Player(playerName) {
    if (root.empty()) {
        return;
    }
    // The name's folders by the new and the old rule; under the old one two names can share a folder ("Lea.M"
    // and "Lea_M"), and each practises their own lines.
    Disk = ReadNamedPlayer(root, playerName).Lines;
}

std::vector<TRecordLine> TPracticeLines::With(std::span<const TRecordLine> decided) const {
    std::vector<TRecordLine> lines = Disk;
    std::multimap<std::string, std::size_t> onDisk;
    for (std::size_t i = 0; i < Disk.size(); ++i) {
        onDisk.emplace(WithoutTime(Disk[i]), i);
    }
    std::vector<bool> matched(Disk.size(), false);
    for (const TRecordLine& line : decided) {
        if (line.Player != Player) {
            continue;
        }
        const int64_t instant = RecordInstant(line.Time).value_or(0);
        bool found = false;
        const auto [first, last] = onDisk.equal_range(WithoutTime(line));
        for (auto at = first; at != last && !found; ++at) {
            if (!matched[at->second] &&
                std::llabs(RecordInstant(Disk[at->second].Time).value_or(0) - instant) <= SameMoveSeconds) {
                matched[at->second] = true;
                found = true;
            }
        }
        if (!found) {
            lines.push_back(line);
        }
    }
    std::stable_sort(lines.begin(), lines.end(), [](const TRecordLine& a, const TRecordLine& b) {
        return RecordInstant(a.Time).value_or(0) < RecordInstant(b.Time).value_or(0);
    });
    return lines;
}

std::vector<TPracticeFact> TPracticeSet::Deal(const TExercise& exercise,
                                              std::span<const TPracticeCandidate> candidates) {
    std::vector<TPracticeCandidate> order;
    const auto listed = [&order](const std::string& key) {
        return std::any_of(order.begin(), order.end(), [&key](const TPracticeCandidate& c) { return c.Key == key; });
    };
    const auto take = [&](const TPracticeCandidate& candidate) {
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
        if (chosen.size() == MaxPracticeFacts) {
            break;
        }
        const TPracticeFact one[]{candidate.Fact};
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
    Active = std::move(chosen);
    Waiting = std::move(waiting);
    std::vector<TPracticeFact> facts;
    for (const TPracticeCandidate& candidate : Active) {
        facts.push_back(candidate.Fact);
    }
    return facts;
}

void TPracticeSet::Observe(const std::string& task, bool right) {
    const std::string key = FactKey(task);
    if (std::none_of(Active.begin(), Active.end(), [&key](const TPracticeCandidate& c) { return c.Key == key; })) {
        return;
    }
    int& inARow = RightInARow[key];
    inARow = right ? inARow + 1 : 0;
    if (inARow >= RightInARowToLeave) {
        Left.insert(key);
    }
}

std::vector<std::string> TPracticeSet::Keys() const {
    std::vector<std::string> keys;
    for (const TPracticeCandidate& candidate : Active) {
        keys.push_back(candidate.Key);
    }
    return keys;
}
