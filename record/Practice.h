#pragma once
// Practice that adapts: which facts of a kind a player practises, and how the set of practice facts changes from
// game to game. A practice set holds up to MaxPracticeFacts facts, taken from the open facts (the most recently
// missed first), then the due ones (the longest due first); unsure facts only when nothing is open or due. A fact
// answered right three times in a row in practice leaves the set, and the next open or due fact takes its place
// in the next game; a due fact that is no longer due (answered right, so fresh again) makes room too; facts that
// share an answer, where the kind keeps answers unique on a board, take turns across games. Standard library
// only: the title window and the tests drive it alike.

#include "record/Facts.h"
#include "tasks/Exercise.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <span>
#include <string>
#include <vector>

// How many facts of a kind a player could practise.
struct TPracticeKind {
    int32_t Kind = 0;
    int Open = 0;
    int Due = 0; // due and not open
    int Unsure = 0;
};

// Every kind in the lines with an open, due or unsure fact on `today` (a RecordDay), by code.
std::vector<TPracticeKind> PracticeKinds(std::span<const TRecordLine> lines, int32_t today);

// Why a fact is in practice.
enum class TPracticeReason { Open, Due, Unsure };

struct TPracticeCandidate {
    TPracticeFact Fact; // the task as last asked and its solution
    std::string Key;    // FactKey of the task
    TPracticeReason Reason = TPracticeReason::Open;
};

// The facts of the kind to practise on `today`: the open ones, the most recently missed first, then the due
// ones, the longest due first; with `unsure`, when there are none of those, the unsure ones in the order first
// asked.
std::vector<TPracticeCandidate> PracticeCandidates(std::span<const TRecordLine> lines, int32_t kind, int32_t today,
                                                   bool unsure);

// The player's lines as decided so far: the lines in the record folder `root` (read once, when practice starts)
// and the moves this run decided, which may not all have reached the disk yet; a decided move already on disk
// is counted once. Other players' lines (two names can share a folder) are left out.
class TPracticeLines {
public:
    TPracticeLines() = default;
    TPracticeLines(const std::string& root, const std::string& playerName);
    // The lines read from disk and those decided lines of the player, sorted by time.
    std::vector<TRecordLine> With(std::span<const TRecordLine> decided) const;

private:
    std::string Player;
    std::vector<TRecordLine> Disk; // by time, as the reader gives them
    std::vector<int64_t> DiskInstants;
    std::multimap<std::string, std::size_t> DiskMoves; // each line without its time, to find decided moves
};

// A player's lines on disk, read on a thread of their own when made, so that a slow or stalled file server never
// holds up a game: they are taken once they are there.
class TLinesInBackground {
public:
    TLinesInBackground(const std::string& root, const std::string& playerName);
    // The lines once read; nullptr while they are still being read.
    const TPracticeLines* Ready() const;

private:
    struct TShared {
        mutable std::mutex Lock;
        bool Done = false;
        TPracticeLines Lines;
    };
    std::shared_ptr<TShared> Shared;
};

// The facts that the lines of a game made fluent: fluent after them, not before them (the lines before the game,
// by time). Keys, in the order first asked.
std::vector<std::string> NewlyFluentFacts(std::span<const TRecordLine> before, std::span<const TRecordLine> game);

// The practice facts of a series of games ("Nochmal" included).
class TPracticeSet {
public:
    // The practice facts of the next game from the candidates as the record now gives them: a fact left out last
    // time for an answer another had first, then those still in the set, then the next candidates, at most
    // MaxPracticeFacts that can stand on one board.
    std::vector<TPracticeFact> Deal(const TExercise& exercise, std::span<const TPracticeCandidate> candidates);
    // A move of the practising player on the task: three right in a row take a fact of the set out.
    void Observe(const std::string& task, bool right);
    // The fact keys in the set dealt last.
    std::vector<std::string> Keys() const;
    // Facts that left the set, right three times in a row.
    const std::set<std::string>& Done() const { return Left; }

private:
    std::vector<TPracticeCandidate> Active;
    std::vector<std::string> Waiting; // left out last game for an answer another fact had
    std::map<std::string, int> RightInARow;
    std::set<std::string> Left;
};
