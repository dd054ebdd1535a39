#pragma once
// The overview a teacher or parent reads from a folder of learning records: per player the totals, per kind the
// shares and the trend, the grids of the small times table and of plus and minus up to 20 with each fact's
// state, and the facts missed most often lately; and the same facts as a table for a spreadsheet. It only reads.
// Standard library only, so the command line and the window share it.
//
// A game is the record's own: the lines of one game number in one file. Files written before games were recorded
// have none; there a game is taken from the moves: a run of consecutive moves of one kind and number range with no
// pause longer than GamePauseSeconds between two moves.

#include "record/Facts.h"
#include "record/Progress.h"
#include "record/RecordReader.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

inline constexpr int64_t GamePauseSeconds = 10 * 60;
// "Lately" for the missed facts: the weeks up to the player's last move.
inline constexpr int LatelyDays = 28;
inline constexpr int RecentDays = 7;
inline constexpr std::size_t TrendGames = 5;
// A game of fewer moves is left out of a trend: one move would make it 0 % or 100 %.
inline constexpr int TrendMinMoves = 5;
inline constexpr std::size_t MissedFactsShown = 10;

struct TMoveTotals {
    int Games = 0;
    int Moves = 0;
    int Right = 0;            // right answers and right passes
    double MedianSeconds = 0; // thinking time; 0 without moves

    // Right answers per move, 0 to 1; 0 without moves.
    double ShareRight() const { return Moves == 0 ? 0.0 : static_cast<double>(Right) / Moves; }
};

struct TKindOverview {
    int32_t Kind = 0;
    TMoveTotals Totals;
    // Share right of each of the kind's last games, oldest first, at most TrendGames.
    std::vector<double> Trend;
};

// A square of facts, row by column: the times table's "a x b" (rows and columns 0 to 10), "a + b" and "a - b"
// up to 20 (0 to 20).
// A cell counts every form of its fact (the plain task and both gaps of the times table) and shows the worst
// state among them, so "6 x 6" is not green while "6 x ? = 36" is open.
struct TFactGrid {
    int Size = 0;
    std::vector<TFactState> Cells; // Size × Size, row by row
    std::vector<int> Tries;        // every move on the cell's forms
    std::vector<int> Right;        // right answers and right passes among them
    // The forms of the cell that are open, as keys ("7 x ? = 56"), for a cell whose forms differ.
    std::vector<std::vector<std::string>> OpenForms;
    // Of each cell asked: the median seconds of its moves and the day it is due again, the first of its forms
    // (see TFactSummary).
    struct TCellFacts {
        double MedianSeconds = 0;
        int32_t DueDay = 0;
    };
    std::vector<TCellFacts> Facts; // like Cells

    std::size_t Index(int row, int column) const { return static_cast<std::size_t>(row * Size + column); }
    TFactState At(int row, int column) const { return Cells[Index(row, column)]; }
    const TCellFacts& FactsAt(int row, int column) const { return Facts[Index(row, column)]; }
};

// The worse of two states of a fact's forms; a form never asked counts for nothing.
TFactState WorseFactState(TFactState a, TFactState b);

enum class TGridKind { Times, Plus, Minus };
// "7 x 8", "7 + 8", "7 - 8": how a cell of the grid is named.
std::string GridFactName(TGridKind grid, int row, int column);

struct TMissedFact {
    int32_t Kind = 0;
    std::string Key;
    std::string Solution;
    int Misses = 0;                   // lately
    std::vector<std::string> Answers; // what was given at those misses, newest first, each once; "" for no answer
    std::string LastMissTime;
    TFactState State = TFactState::Open; // where the fact stands now, after every move on it
};

// One game of a player, in the order played.
struct TGameOverview {
    int32_t Kind = 0;
    std::string Mode; // as recorded ("normal", "üben", "reihen 2,5,10", ...); empty for a game of an old file
    int Moves = 0;
    int Right = 0;
    std::string FirstTime;
};

struct TPlayerOverview {
    // As the record names the player; the folder's name if it holds no moves. Lines not credited to the named
    // child (another account, another folder) stand apart as "Lena (von Konto max)"; two children of one name
    // in a class folder as "Lena (Konto lena)".
    std::string Name;
    std::string Folder;   // the folder's name
    std::string Player;   // the name in the lines, without any mark
    std::string Account;  // in a class folder: the account that wrote the lines
    bool Foreign = false; // lines not in the child's own folder or not under the child's account
    std::vector<TGameOverview> Games;
    std::string FirstTime, LastTime;
    TMoveTotals All;
    TMoveTotals Recent;               // the last RecentDays days up to "today"
    std::vector<TKindOverview> Kinds; // by code
    TFactGrid Times, Plus, Minus;
    std::vector<TMissedFact> Missed;  // most misses first, then the most recent
    std::vector<TFactSummary> Facts;  // by kind, then in the order first asked
    int DueToday = 0;                 // facts due on "today" or before (open facts are due at once)
    std::vector<TWeekProgress> Weeks; // the last ProgressWeeks weeks up to "today"
    std::size_t Skipped = 0;
    std::size_t UnreadFiles = 0;
    std::vector<TRecordProblem> Problems; // files of the player's folders left out, whole or in part
    // Read for the table only (see SummariseRecordFolder): the player's lines of it, without the player's column,
    // in place of the facts and grids.
    std::string TableRows;
};

// "YYYY-MM-DD" of a real day.
bool IsRecordDate(std::string_view text);

// One player's lines (sorted by time, as the reader gives them); today is "YYYY-MM-DD".
TPlayerOverview SummarisePlayer(const TPlayerRecord& record, std::string_view today);

struct TClassOverview {
    std::vector<TPlayerOverview> Players; // in German order of their names
    std::size_t Skipped = 0;
    std::size_t UnreadFiles = 0;
    std::size_t UnreadFolders = 0;
    std::size_t RecordFiles = 0;          // files with a header of the record: none, and there is no record
    std::vector<TRecordProblem> Problems; // every file and folder left out, whole or in part, by path
    bool PlayerFolder = false;            // the folder read was one child's own
    bool ClassFolder = false;             // more than one account wrote into it
};

// Every player of a record folder (or of one child's folder), from `since` on ("" for all). Each player's lines are
// read, summarised and let go before the next, so a whole class stays small in memory. `progress`, when given, is
// called after each player with the number done and the number of players. False when the folder cannot be opened.
using TOverviewProgress = std::function<void(std::size_t done, std::size_t total)>;
// `tableOnly` keeps of each player what FactTableTsv and the totals need, so a whole school's table stays small.
bool SummariseRecordFolder(const std::string& root, std::string_view since, std::string_view today,
                           TClassOverview& overview, const TOverviewProgress& progress = {}, bool tableOnly = false);

// The table for a spreadsheet: the header, then one line per player, kind and fact asked; "sekunden" is the
// median of the fact's moves, "faellig" the day it is due again.
inline constexpr std::string_view FactTableHeader =
    "spieler\tart\tfakt\tversuche\trichtig\tzuletzt\tzustand\tsekunden\tfaellig";
std::string FactTableTsv(std::span<const TPlayerOverview> players);
