/*
 * Turns one player's record lines into an overview, a whole record folder into a list of
 * overviews, and such a list into a table. SummarisePlayer passes over the lines once, oldest
 * first, to fill totals, games, grids and misses together, then adds medians, trends and fact
 * states that need all lines. SummariseRecordFolder does this for each player in the callback of
 * ReadRecordFolder, on up to four threads, and collects the results under one lock. Names are made
 * distinct and sorted after the read, and FactTableTsv puts them in front of the rows from
 * FactRows.
 */
#include "record/Overview.h"

#include "record/Plans.h"
#include "record/RecordNames.h"
#include "tasks/TaskKinds.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <utility>

namespace {

// Reads the first ten characters, so a full record time works as well as a bare date. Days missing
// from the calendar, such as 2026-02-30, give nullopt.
std::optional<std::chrono::sys_days> DayOf(std::string_view text) {
    if (text.size() < 10 || text[4] != '-' || text[7] != '-') {
        return std::nullopt;
    }
    int y = 0;
    unsigned m = 0;
    unsigned d = 0;
    const auto number = [&text](std::size_t at, std::size_t length, auto& value) {
        const char* first = text.data() + at;
        // Digits only: from_chars would take "-001" for a year.
        if (!std::all_of(first, first + length, [](char c) { return c >= '0' && c <= '9'; })) {
            return false;
        }
        const auto [end, error] = std::from_chars(first, first + length, value);
        return error == std::errc{} && end == first + length;
    };
    if (!number(0, 4, y) || !number(5, 2, m) || !number(8, 2, d)) {
        return std::nullopt;
    }
    const std::chrono::year_month_day day{std::chrono::year{y}, std::chrono::month{m}, std::chrono::day{d}};
    if (!day.ok()) {
        return std::nullopt;
    }
    return std::chrono::sys_days{day};
}

// Year first and padded with zeros, so two such texts compare in date order. SummarisePlayer
// relies on this when it compares dates as text.
std::string DateText(std::chrono::sys_days day) {
    const std::chrono::year_month_day ymd{day};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                  static_cast<unsigned>(ymd.day()));
    return text;
}

// The date `days` before the day the text begins with, or "" when it is no date.
std::string DaysBefore(std::string_view text, int days) {
    const auto day = DayOf(text);
    return day ? DateText(*day - std::chrono::days{days}) : std::string();
}

bool IsRight(TRecordResult result) {
    return !IsMiss(result);
}

// Whole numbers of a fact key split by single blanks; "?" gives -1 for the gap.
std::optional<int> Operand(std::string_view text) {
    if (text == "?") {
        return -1;
    }
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < 0) {
        return std::nullopt;
    }
    return value;
}

std::vector<std::string_view> Words(std::string_view key) {
    std::vector<std::string_view> words;
    while (!key.empty()) {
        const std::size_t blank = key.find(' ');
        words.push_back(key.substr(0, blank));
        key = blank == std::string_view::npos ? std::string_view() : key.substr(blank + 1);
    }
    return words;
}

// The cell of the times table a fact of kinds 301 and 302 belongs to: "a x b", "a x ? = c" and "? x b = c".
std::optional<std::pair<int, int>> TimesCell(std::string_view key) {
    const auto words = Words(key);
    if ((words.size() != 3 && words.size() != 5) || words[1] != "x") {
        return std::nullopt;
    }
    const auto a = Operand(words[0]);
    const auto b = Operand(words[2]);
    if (!a || !b) {
        return std::nullopt;
    }
    int row = *a;
    int column = *b;
    if (words.size() == 5) {
        const auto c = Operand(words[4]);
        // Exactly one of the two factors must be the gap, and the result must be given: "7 x 8 =
        // ?" names no cell. For "7 x ? = 56" the row is 7 and the column -1; the known factor is
        // 7, so the column becomes 56 / 7 = 8.
        if (words[3] != "=" || !c || *c < 0 || (row < 0) == (column < 0)) {
            return std::nullopt;
        }
        // A gap beside a 0 has no single answer; it names no cell.
        const int known = row < 0 ? column : row;
        if (known == 0 || *c % known != 0) {
            return std::nullopt;
        }
        (row < 0 ? row : column) = *c / known;
    } else if (row < 0 || column < 0) {
        return std::nullopt;
    }
    // Checked after the gap is solved, since "2 x ? = 40" shows only then that its column is 20
    // and outside the grid.
    if (row > 10 || column > 10) {
        return std::nullopt;
    }
    return std::pair{row, column};
}

// "a + b" or "a - b" with both numbers up to 20.
std::optional<std::pair<int, int>> PlusMinusCell(std::string_view key, std::string_view sign) {
    const auto words = Words(key);
    // A gap form has five words and is left out here, unlike in the times table.
    if (words.size() != 3 || words[1] != sign) {
        return std::nullopt;
    }
    const auto a = Operand(words[0]);
    const auto b = Operand(words[2]);
    if (!a || !b || *a < 0 || *b < 0 || *a > 20 || *b > 20) {
        return std::nullopt;
    }
    return std::pair{*a, *b};
}

// Plus and minus up to 10 or 20, whatever else the range says ("20 ohne Übergang").
bool UpToTwenty(std::string_view range) {
    // "20 ohne Übergang" is cut to "20"; a range without a blank is compared whole, so "100" does
    // not pass.
    const std::string_view number = range.substr(0, range.find(' '));
    return number == "10" || number == "20";
}

// The cells asked so far, each form of a cell summed up as a fact of its own; the many never asked cost nothing.
struct TGridCells {
    // One written form of a cell. "7 x 8", "7 x ? = 56" and "? x 8 = 56" share cell (7, 8), but
    // each keeps its own run of right answers, so success with one does not close a miss on
    // another.
    struct TForm {
        std::string Key;
        TFactSummary Summary;
    };
    int Size;
    std::vector<int32_t> Index; // into Asked, -1 for a cell never asked
    std::vector<std::vector<TForm>> Asked;

    explicit TGridCells(int size) : Size(size), Index(static_cast<std::size_t>(size * size), -1) {}

    void Add(std::optional<std::pair<int, int>> cell, const std::string& key, const TRecordLine& line, int64_t order) {
        // Keys that name no cell are dropped here, so callers can pass on what the cell functions
        // return.
        if (!cell) {
            return;
        }
        int32_t& at = Index[static_cast<std::size_t>(cell->first * Size + cell->second)];
        if (at < 0) {
            // The size before the new entry is added is that entry's position. The reference
            // writes it straight into Index.
            at = static_cast<int32_t>(Asked.size());
            Asked.emplace_back();
        }
        std::vector<TForm>& forms = Asked[static_cast<std::size_t>(at)];
        auto form = std::find_if(forms.begin(), forms.end(), [&key](const TForm& f) { return f.Key == key; });
        if (form == forms.end()) {
            // The insert may move the forms in memory, so the iterator has to be taken from its
            // result.
            form = forms.insert(forms.end(), TForm{key, {}});
            form->Summary.Kind = line.Kind;
        }
        form->Summary.Add(line, order);
    }

    // Each cell judged by the fluency time of the kind it was last asked in.
    // `fluency`: each kind's fluency time; a kind not in it has the default.
    TFactGrid States(const std::map<int32_t, double>& fluency) {
        TFactGrid grid;
        grid.Size = Size;
        grid.Cells.assign(Index.size(), TFactState::Never);
        grid.Tries.assign(Index.size(), 0);
        grid.Right.assign(Index.size(), 0);
        grid.OpenForms.resize(Index.size());
        grid.Facts.resize(Index.size());
        std::vector<double> seconds;
        for (std::size_t cell = 0; cell < Index.size(); ++cell) {
            if (Index[cell] < 0) {
                continue;
            }
            // The buffer is reused from cell to cell and must be emptied, or the medians would mix
            // cells.
            seconds.clear();
            std::optional<int32_t> due;
            for (TForm& form : Asked[static_cast<std::size_t>(Index[cell])]) {
                const auto time = fluency.find(form.Summary.Kind);
                // Set before State is called, which compares the answers with this time.
                form.Summary.FluencySeconds = time == fluency.end() ? DefaultFluencySeconds : time->second;
                const TFactState state = form.Summary.State();
                // The cell shows its worst form: with "7 x 8" sure and "7 x ? = 56" open, it is
                // open, and the gap form is listed in OpenForms.
                grid.Cells[cell] = WorseFactState(grid.Cells[cell], state);
                grid.Tries[cell] += form.Summary.Attempts;
                grid.Right[cell] += form.Summary.Right;
                if (state == TFactState::Open) {
                    grid.OpenForms[cell].push_back(form.Key);
                }
                seconds.insert(seconds.end(), form.Summary.Seconds.begin(), form.Summary.Seconds.end());
                // The cell is due as soon as the first of its forms is.
                if (const auto day = form.Summary.DueDay(); day && (!due || *day < *due)) {
                    due = day;
                }
            }
            // One median over the moves of all forms, not a median of their medians.
            grid.Facts[cell] = {MedianOf(seconds), due.value_or(0)};
        }
        return grid;
    }
};

// Splits the lines into games (see GamePauseSeconds) and adds each game's moves to the totals it belongs to.
struct TGameCounter {
    int32_t Kind = 0;
    // A view of the last line's range, so the lines must outlive the counter.
    std::string_view Range;
    int64_t LastInstant = 0;
    bool Any = false;

    // Whether the line starts a new game.
    bool Starts(const TRecordLine& line, int64_t instant) {
        // A pause of exactly GamePauseSeconds still belongs to the same game; one second more
        // starts a new one.
        const bool starts =
            !Any || line.Kind != Kind || line.NumberRange != Range || instant - LastInstant > GamePauseSeconds;
        Any = true;
        Kind = line.Kind;
        Range = line.NumberRange;
        // Kept for each line, so the pause is measured from the move before and not from the start
        // of the game.
        LastInstant = instant;
        return starts;
    }
};

} // namespace

std::string GridFactName(TGridKind grid, int row, int column) {
    const char* sign = grid == TGridKind::Times ? " x " : grid == TGridKind::Plus ? " + " : " - ";
    return std::to_string(row) + sign + std::to_string(column);
}

TFactState WorseFactState(TFactState a, TFactState b) {
    // From worst to best; a state not listed (a newer, better one) ranks above all of them.
    constexpr TFactState Order[]{TFactState::Open, TFactState::Unsure, TFactState::Sure};
    // Fluent is not in the list, so the search ends behind it with rank 3. Open has rank 0 and
    // wins over everything else that was asked.
    const auto rank = [&Order](TFactState s) {
        return static_cast<int>(std::find(std::begin(Order), std::end(Order), s) - std::begin(Order));
    };
    // Never would get rank 3 too, so it is handled first: it gives way to the other state, which
    // lets States start each cell from it.
    if (a == TFactState::Never) {
        return b;
    }
    if (b == TFactState::Never) {
        return a;
    }
    return rank(b) < rank(a) ? b : a;
}

bool IsRecordDate(std::string_view text) {
    // The length check refuses a full record time, which DayOf alone would accept for its first
    // ten characters.
    return text.size() == 10 && DayOf(text).has_value();
}

// Needs the lines oldest first: the first and last times, the games, the fact states and the
// latest answers all follow from their order.
TPlayerOverview SummarisePlayer(const TPlayerRecord& record, std::string_view today) {
    TPlayerOverview overview;
    overview.Folder = record.Folder;
    overview.Player = !record.Name.empty()   ? record.Name
                      : record.Lines.empty() ? record.Folder
                                             : record.Lines.back().Player;
    overview.Name = record.Foreign ? overview.Player + " (von Konto " + record.Account + ")" : overview.Player;
    overview.Account = record.Account;
    overview.Foreign = record.Foreign;
    overview.Skipped = record.Skipped;
    overview.UnreadFiles = record.UnreadFiles;
    overview.Problems = record.Problems;
    if (record.Lines.empty()) {
        // A player without lines still gets grids of full size with all cells Never, so they can
        // be indexed like any other.
        overview.Times = TGridCells(11).States({});
        overview.Plus = TGridCells(21).States({});
        overview.Minus = TGridCells(21).States({});
        return overview;
    }
    overview.FirstTime = record.Lines.front().Time;
    overview.LastTime = record.Lines.back().Time;
    // One day less, because today is part of the window: 7 days ending on the 16th begin on the
    // 10th. When today is no date the text is empty.
    const std::string recentFrom = DaysBefore(today, RecentDays - 1);
    // Counted back from the last move and not from today, so the missed facts of a child who has
    // paused stay in view.
    const std::string latelyFrom = DaysBefore(overview.LastTime, LatelyDays - 1);

    struct TKindWork {
        TKindOverview Overview;
        std::vector<double> Seconds;
    };
    std::map<int32_t, TKindWork> kinds;
    std::vector<double> allSeconds;
    std::vector<double> recentSeconds;
    allSeconds.reserve(record.Lines.size());
    TGridCells times(11);
    TGridCells plus(21);
    TGridCells minus(21);
    // Games in the order of their first move: numbered ones by their number, those of old files by the pauses.
    std::vector<bool> recentGame;
    // Keyed by file and number together, so equal game numbers in two files stay two games.
    std::map<std::pair<uint32_t, int32_t>, std::size_t> numbered;
    TGameCounter oldGames;
    std::size_t oldGame = 0;
    std::pair<uint32_t, int32_t> lastNumber{0, 0};
    std::size_t game = 0;
    std::map<std::pair<int32_t, std::string>, TMissedFact> missed;
    std::unordered_map<std::string_view, std::string> keys;

    int64_t order = 0;
    for (const TRecordLine& line : record.Lines) {
        const int64_t instant = RecordInstant(line.Time).value_or(0);
        const bool right = IsRight(line.Result);
        const std::string_view date = std::string_view(line.Time).substr(0, 10);
        TKindWork& kind = kinds[line.Kind];
        kind.Overview.Kind = line.Kind;
        if (line.Game > 0) {
            const std::pair<uint32_t, int32_t> number{line.File, line.Game};
            // Neighbouring lines of one game skip the map. A game that comes up again after others
            // is found under its number and not counted twice.
            if (number != lastNumber || overview.Games.empty()) {
                const auto [at, added] = numbered.try_emplace(number, overview.Games.size());
                if (added) {
                    overview.Games.push_back({line.Kind, line.Mode, 0, 0, line.Time});
                    ++kind.Overview.Totals.Games;
                }
                game = at->second;
                lastNumber = number;
            }
        } else {
            // Sees unnumbered lines only, so numbered lines in between do not end an old game. Its
            // index is kept in oldGame because those lines change game.
            if (oldGames.Starts(line, instant)) {
                oldGame = overview.Games.size();
                overview.Games.push_back({line.Kind, {}, 0, 0, line.Time});
                ++kind.Overview.Totals.Games;
            }
            game = oldGame;
            // Forces the next numbered line to look its game up again. Without this, a line of
            // game 3, an unnumbered line and another line of game 3 would put the last move into
            // the old game.
            lastNumber = {0, 0};
        }
        ++overview.Games[game].Moves;
        overview.Games[game].Right += right;
        ++overview.All.Moves;
        overview.All.Right += right;
        allSeconds.push_back(line.Seconds);
        ++kind.Overview.Totals.Moves;
        kind.Overview.Totals.Right += right;
        kind.Seconds.push_back(line.Seconds);
        // An empty recentFrom sorts before every date, so without the first check all moves would
        // count as recent.
        if (!recentFrom.empty() && date >= recentFrom) {
            // New entries start as false. A game that began before the window counts as recent
            // from its first move inside it.
            recentGame.resize(overview.Games.size());
            if (!recentGame[game]) {
                recentGame[game] = true;
                ++overview.Recent.Games;
            }
            ++overview.Recent.Moves;
            overview.Recent.Right += right;
            recentSeconds.push_back(line.Seconds);
        }

        // A player is asked the same few hundred tasks again and again.
        auto known = keys.find(line.Task);
        // The map's keys are views of the record's own task texts, which stay in place during the
        // loop. References to its values stay valid when it grows.
        if (known == keys.end()) {
            known = keys.emplace(line.Task, FactKey(line.Task)).first;
        }
        const std::string& key = known->second;
        // Lines of other kinds or of larger ranges fill no grid, but they still count in the
        // totals and the facts.
        if (line.Kind == 301 || line.Kind == 302) {
            times.Add(TimesCell(key), key, line, order);
        } else if (line.Kind == 101 && UpToTwenty(line.NumberRange)) {
            plus.Add(PlusMinusCell(key, "+"), key, line, order);
        } else if (line.Kind == 201 && UpToTwenty(line.NumberRange)) {
            minus.Add(PlusMinusCell(key, "-"), key, line, order);
        }
        // An empty latelyFrom, when the last time holds no date, lets every miss through.
        if (!right && date >= latelyFrom) {
            TMissedFact& fact = missed[{line.Kind, key}];
            fact.Kind = line.Kind;
            fact.Key = key;
            fact.Solution = line.Solution;
            ++fact.Misses;
            fact.LastMissTime = line.Time;
            // Taking the answer out before putting it in front keeps the list free of repeats,
            // latest first: 54, 63 and 54 again leave 54, 63.
            std::erase(fact.Answers, line.Answer);
            fact.Answers.insert(fact.Answers.begin(), line.Answer);
        }
        // Counts all lines, whether or not they reached a grid.
        ++order;
    }

    overview.All.Games = static_cast<int>(overview.Games.size());
    overview.All.MedianSeconds = MedianOf(allSeconds);
    overview.Recent.MedianSeconds = MedianOf(recentSeconds);
    // Goes from the newest game back and inserts in front, so the trend holds the latest games
    // that are long enough, oldest first. A game with 8 of 10 right adds 0.8; shorter games than
    // TrendMinMoves are passed over.
    for (auto it = overview.Games.rbegin(); it != overview.Games.rend(); ++it) {
        std::vector<double>& trend = kinds[it->Kind].Overview.Trend;
        if (it->Moves >= TrendMinMoves && trend.size() < TrendGames) {
            trend.insert(trend.begin(), static_cast<double>(it->Right) / it->Moves);
        }
    }
    for (auto& [code, kind] : kinds) {
        kind.Overview.Totals.MedianSeconds = MedianOf(kind.Seconds);
        // Moves the overview out of the map, so the trends have to be complete by now.
        overview.Kinds.push_back(std::move(kind.Overview));
    }
    // The facts know their kinds' fluency times already: the grids take them from there.
    overview.Facts = SummariseFacts(record.Lines);
    std::map<int32_t, double> fluency;
    for (const TFactSummary& fact : overview.Facts) {
        // Facts of one kind carry the same time, so it does not matter which of them writes last.
        fluency[fact.Kind] = fact.FluencySeconds;
    }
    overview.Times = times.States(fluency);
    overview.Plus = plus.States(fluency);
    overview.Minus = minus.States(fluency);

    for (auto& [key, fact] : missed) {
        overview.Missed.push_back(std::move(fact));
    }
    // Most misses first, and among equal counts the latest miss first. A time that cannot be read
    // is an empty optional, which compares as the smallest and so comes last among equals.
    std::sort(overview.Missed.begin(), overview.Missed.end(), [](const TMissedFact& a, const TMissedFact& b) {
        if (a.Misses != b.Misses) {
            return a.Misses > b.Misses;
        }
        return RecordInstant(a.LastMissTime) > RecordInstant(b.LastMissTime);
    });
    if (overview.Missed.size() > MissedFactsShown) {
        overview.Missed.resize(MissedFactsShown);
    }

    overview.Weeks = WeeklyProgress(record.Lines, today);
    // Done after the list is cut, because each search goes through all facts. The state is today's
    // standing, so a fact missed lately may already be sure again.
    for (TMissedFact& fact : overview.Missed) {
        const auto now = std::find_if(overview.Facts.begin(), overview.Facts.end(), [&fact](const TFactSummary& f) {
            return f.Kind == fact.Kind && f.Key == fact.Key;
        });
        if (now != overview.Facts.end()) {
            fact.State = now->State();
        }
    }
    // When today is no date, nothing is counted as due.
    if (const auto day = RecordDay(today)) {
        overview.DueToday = static_cast<int>(std::count_if(overview.Facts.begin(), overview.Facts.end(),
                                                           [day](const TFactSummary& f) { return f.IsDue(*day); }));
    }
    // The stable sort keeps the facts of one kind in the order they were first asked.
    std::stable_sort(overview.Facts.begin(), overview.Facts.end(),
                     [](const TFactSummary& a, const TFactSummary& b) { return a.Kind < b.Kind; });
    return overview;
}

namespace {
// Declared ahead because the folder's callback needs it before its definition.
std::string FactRows(const TPlayerOverview& player);
} // namespace

bool SummariseRecordFolder(const std::string& root, std::string_view since, std::string_view today,
                           TClassOverview& overview, const TOverviewProgress& progress, bool tableOnly) {
    overview = {};
    // A school's folder is read and summed up on the machine's cores, a few groups of folders at once.
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    std::mutex guard;
    std::size_t done = 0;
    TRecordFolderRead read = ReadRecordFolder(
        root, since,
        [&](TPlayerRecord&& player, std::size_t index, std::size_t count) {
            // Runs before the lock is taken, so that the threads can sum up players side by side.
            TPlayerOverview summary = SummarisePlayer(player, today);
            // Frees the lines at once; the summary no longer needs them.
            player = {};
            // A school's summaries stay in memory together: no room kept for growth, and for the table alone
            // only its lines.
            if (tableOnly) {
                // The rows must be built before Facts is emptied, since they are made from it.
                // FactTableTsv uses them later in place of the facts.
                summary.TableRows = FactRows(summary);
                summary.Facts = {};
                summary.Times = summary.Plus = summary.Minus = {};
                summary.Games = {};
            }
            for (TFactSummary& fact : summary.Facts) {
                fact.Seconds.shrink_to_fit();
                fact.RightMoves.shrink_to_fit();
            }
            const std::lock_guard lock(guard);
            // The teachers' plans live beside the children's folders.
            if (summary.Folder != PlanFolderName || summary.All.Moves > 0) {
                overview.Players.push_back(std::move(summary));
            }
            // Players may finish out of order. If index 5 is done before index 2, the count goes
            // to 6 and stays there instead of falling back to 3.
            done = std::max(done, index + 1);
            if (progress) {
                // Called under the lock, so calls do not overlap, but a slow callback holds up the
                // other threads.
                progress(std::min(done, count), count);
            }
        },
        threads);
    overview.Skipped = read.Skipped;
    overview.UnreadFiles = read.UnreadFiles;
    overview.UnreadFolders = read.UnreadFolders;
    overview.RecordFiles = read.RecordFiles;
    overview.Problems = std::move(read.Problems);
    overview.PlayerFolder = read.PlayerFolder;
    overview.ClassFolder = read.ClassFolder;
    // Two children of one name, told apart by their accounts.
    std::map<std::string, int> named;
    // Counted in a pass of its own, so that renaming one player does not hide the clash from the
    // next.
    for (const TPlayerOverview& player : overview.Players) {
        named[player.Name] += 1;
    }
    for (TPlayerOverview& player : overview.Players) {
        // Foreign players are left out because SummarisePlayer has already put their account into
        // the name.
        if (named[player.Name] > 1 && !player.Account.empty() && !player.Foreign) {
            player.Name += " (Konto " + player.Account + ")";
        }
    }
    // Sorted at the end, because the threads add players as they finish and the names may just
    // have changed.
    std::stable_sort(overview.Players.begin(), overview.Players.end(),
                     [](const TPlayerOverview& a, const TPlayerOverview& b) { return GermanNameLess(a.Name, b.Name); });
    return read.Opened;
}

namespace {

// The player's lines of the table without the player's column.
std::string FactRows(const TPlayerOverview& player) {
    std::string table;
    for (const TFactSummary& fact : player.Facts) {
        // The columns must stay in the order of FactTableHeader, after the name that FactTableTsv
        // puts in front.
        table += std::to_string(fact.Kind);
        table += '\t';
        table += fact.Key;
        table += '\t';
        table += std::to_string(fact.Attempts);
        table += '\t';
        table += std::to_string(fact.Right);
        table += '\t';
        table += fact.LastTime;
        table += '\t';
        table += FactStateWord(fact.State());
        table += '\t';
        // With a point whatever the locale, as the record writes seconds.
        char seconds[400];
        const auto written =
            std::to_chars(seconds, seconds + sizeof seconds, fact.MedianSeconds(), std::chars_format::fixed, 1);
        table.append(seconds, written.ptr);
        table += '\t';
        // The fallback is for facts never asked; SummariseFacts makes a fact only from a line, so
        // those here have a due day.
        table += RecordDayText(fact.DueDay().value_or(0));
        table += '\n';
    }
    return table;
}

} // namespace

std::string FactTableTsv(std::span<const TPlayerOverview> players) {
    std::string table(FactTableHeader);
    table += '\n';
    for (const TPlayerOverview& player : players) {
        const std::string computed = player.Facts.empty() ? std::string() : FactRows(player);
        // The rows are a view, so freshly built ones need the named string above to stay alive
        // through the loop. Without facts, the rows prepared for the table alone are used.
        std::string_view rows = player.Facts.empty() ? std::string_view(player.TableRows) : std::string_view(computed);
        while (!rows.empty()) {
            const std::size_t end = rows.find('\n');
            // The name is added only here because it may gain an account after the rows were
            // built.
            table += player.Name;
            table += '\t';
            table.append(rows.substr(0, end));
            table += '\n';
            // Steps past the line break; a last line without one empties the view and ends the
            // loop.
            rows.remove_prefix(end == std::string_view::npos ? rows.size() : end + 1);
        }
    }
    return table;
}
