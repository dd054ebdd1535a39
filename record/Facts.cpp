// Summaries of the facts in a player's record: attempts, right answers, speed, the state and the due day of
// each fact, and the fluency time they are judged by.
#include "record/Facts.h"

#include "tasks/TaskKinds.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <set>
#include <utility>

namespace {

constexpr int RightInARowToClose = 3;
constexpr int FluentDays = 2;

// The words are views into the key's text, which must outlive them. Two blanks in a row give an
// empty word, which Number refuses.
std::vector<std::string_view> Words(std::string_view key) {
    std::vector<std::string_view> words;
    while (!key.empty()) {
        const std::size_t blank = key.find(' ');
        words.push_back(key.substr(0, blank));
        key = blank == std::string_view::npos ? std::string_view() : key.substr(blank + 1);
    }
    return words;
}

// A whole number, or -1 for the gap "?".
std::optional<int64_t> Number(std::string_view word) {
    if (word == "?") {
        return -1;
    }
    int64_t value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The upper limit keeps a product of two numbers at 10^18 or less, which fits int64_t.
    // Negative input is refused because -1 stands for the gap and -2 for a missing result.
    if (error != std::errc{} || end != word.data() + word.size() || value < 0 || value > 1'000'000'000) {
        return std::nullopt;
    }
    return value;
}

// "a op b" or "a op b = c" with at most one gap, the gap filled in: a, b and the result.
struct TOneOperation {
    char Sign = 0;
    int64_t A = 0, B = 0, C = 0;
};

// Reads the key and solves its gap, so that callers can judge a gap task by its numbers. "7 x ? =
// 56" gives a = 7, b = -1 and c = 56; the known number is 7, so the gap is 56 / 7 = 8 and the task
// becomes A 7, B 8, C 56. Keys of any other shape, such as those with two operations, give
// nullopt.
std::optional<TOneOperation> OneOperation(std::string_view key) {
    const auto words = Words(key);
    if ((words.size() != 3 && words.size() != 5) || words[1].size() != 1 ||
        std::string_view("x:+-").find(words[1][0]) == std::string_view::npos) {
        return std::nullopt;
    }
    TOneOperation task{words[1][0]};
    const auto a = Number(words[0]);
    const auto b = Number(words[2]);
    std::optional<int64_t> c = -2; // no result given
    if (words.size() == 5) {
        c = words[3] == "=" ? Number(words[4]) : std::nullopt;
    }
    // At most one gap is allowed, and a gap in a or b needs a result to be solved from: "? x 8"
    // alone is refused.
    if (!a || !b || !c || (*a < 0) + (*b < 0) + (*c == -1) > 1 || (*c == -2 && (*a < 0 || *b < 0))) {
        return std::nullopt;
    }
    task.A = *a;
    task.B = *b;
    const auto apply = [&task]() -> std::optional<int64_t> {
        switch (task.Sign) {
        case 'x':
            return task.A * task.B;
        case '+':
            return task.A + task.B;
        case '-':
            return task.A - task.B;
        default:
            // Whole-number division: "17 : 5" gives 3. Dividing by 0 has no result, and the task
            // is refused.
            return task.B == 0 ? std::nullopt : std::optional<int64_t>(task.A / task.B);
        }
    };
    // With both operands known the result is computed, whether the key leaves it out, asks for it
    // with "?" or states it.
    if (*c < 0 || (*a >= 0 && *b >= 0)) {
        const auto result = apply();
        if (!result) {
            return std::nullopt;
        }
        task.C = *result;
        return task;
    }
    // The gap is a or b: find it from the result.
    task.C = *c;
    const bool gapFirst = *a < 0;
    const int64_t known = gapFirst ? task.B : task.A;
    int64_t gap = 0;
    switch (task.Sign) {
    case 'x':
        // "0 x ? = 0" has no single answer and "3 x ? = 10" no whole one.
        if (known == 0 || task.C % known != 0) {
            return std::nullopt;
        }
        gap = task.C / known;
        break;
    case '+':
        gap = task.C - known;
        break;
    case '-':
        // "? - 3 = 5" gives 5 + 3 = 8, "8 - ? = 5" gives 8 - 5 = 3.
        gap = gapFirst ? task.C + known : known - task.C;
        break;
    default:
        // "? : 4 = 3" gives 3 * 4 = 12, "12 : ? = 3" gives 12 / 3 = 4. A quotient of 0 cannot be
        // divided by; the -1 makes the check below refuse it.
        gap = gapFirst ? task.C * known : (task.C == 0 ? -1 : known / task.C);
        break;
    }
    // Catches sums such as "9 + ? = 4", where the gap would be -5.
    if (gap < 0) {
        return std::nullopt;
    }
    (gapFirst ? task.A : task.B) = gap;
    return task;
}

bool IsOneOf(int64_t value, std::initializer_list<int64_t> values) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

} // namespace

// These words also go into the table that FactTableTsv builds, so changing one changes its
// content.
std::string_view FactStateWord(TFactState state) {
    switch (state) {
    case TFactState::Never:
        return "nie";
    case TFactState::Open:
        return "offen";
    case TFactState::Unsure:
        return "unsicher";
    case TFactState::Sure:
        return "sicher";
    case TFactState::Fluent:
        return "flüssig";
    }
    return "nie";
}

// Results not listed here count as right answers in TFactSummary::Add, so a new kind of miss has
// to be added to this list.
bool IsMiss(TRecordResult result) {
    return result == TRecordResult::Falsch || result == TRecordResult::FalschGepasst || result == TRecordResult::Zeit;
}

// Reads the first ten characters and ignores the rest. The calendar check refuses days such as
// 2026-02-30; "1970-01-02" gives 1.
std::optional<int32_t> RecordDay(std::string_view time) {
    if (time.size() < 10 || time[4] != '-' || time[7] != '-') {
        return std::nullopt;
    }
    int y = 0;
    unsigned m = 0;
    unsigned d = 0;
    const auto number = [&time](std::size_t at, std::size_t length, auto& value) {
        const char* first = time.data() + at;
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
    return static_cast<int32_t>(std::chrono::sys_days{day}.time_since_epoch().count());
}

std::string RecordDayText(int32_t day) {
    const std::chrono::year_month_day ymd{std::chrono::sys_days{std::chrono::days{day}}};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                  static_cast<unsigned>(ymd.day()));
    return text;
}

// Judges the task with its gap filled in: "7 x ? = 14" is easy because the gap is 2, and "30 : 3"
// because the quotient is 10.
bool IsEasyFact(std::string_view key) {
    const auto task = OneOperation(key);
    if (!task) {
        return false;
    }
    switch (task->Sign) {
    case 'x':
        return IsOneOf(task->A, {1, 2, 10}) || IsOneOf(task->B, {1, 2, 10});
    case ':':
        return IsOneOf(task->B, {1, 2, 10}) || IsOneOf(task->C, {1, 2, 10});
    case '+':
        return IsOneOf(task->A, {0, 1, 2, 10}) || IsOneOf(task->B, {0, 1, 2, 10});
    default:
        // The first number does not count for minus: "10 - 7" is not easy, while "7 - 7" is
        // because it gives 0.
        return IsOneOf(task->B, {0, 1, 2, 10}) || task->C == 0;
    }
}

double MedianOf(std::vector<double>& values) {
    if (values.empty()) {
        return 0;
    }
    const std::size_t middle = values.size() / 2;
    // Puts the upper middle value in its sorted place with no larger value before it, so the lower
    // middle one is the maximum of the front part. For 4, 1, 3, 2 the upper is 3, the lower 2 and
    // the median 2.5.
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(middle), values.end());
    const double upper = values[middle];
    if (values.size() % 2 == 1) {
        return upper;
    }
    const double lower = *std::max_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(middle));
    return (lower + upper) / 2;
}

// A kind that is not in the lines gets the default, as does one with too few easy answers.
double TFluencyTimes::For(int32_t kind) const {
    const auto at = Kinds.find(kind);
    return at == Kinds.end() ? DefaultFluencySeconds : at->second.Seconds;
}

int TFluencyTimes::EasyMoves(int32_t kind) const {
    const auto at = Kinds.find(kind);
    return at == Kinds.end() ? 0 : at->second.EasyMoves;
}

void TFluencyCounter::Add(const TRecordLine& line) {
    TWork& work = Kinds[line.Kind];
    const std::string key = FactKey(line.Task);
    const bool parsed = OneOperation(key).has_value();
    // Noted before the result is looked at: a single task of one operation, even a missed one,
    // means the kind has easy facts of its own to be judged by.
    work.AnyParsed = work.AnyParsed || parsed;
    // Only answers on the board: a right pass took the time of searching the whole board.
    if (line.Result != TRecordResult::Richtig) {
        return;
    }
    if (!parsed) {
        work.Unparsed.push_back(line.Seconds);
    } else if (IsEasyFact(key)) {
        work.Easy.push_back(line.Seconds);
    }
}

TFluencyTimes TFluencyCounter::Times() const {
    TFluencyTimes times;
    for (const auto& [kind, work] : Kinds) {
        // A copy, because MedianOf reorders its input and the counter may go on taking lines after
        // this call.
        std::vector<double> easy = work.Easy;
        if (!work.AnyParsed) {
            std::vector<double> fastest = work.Unparsed;
            std::sort(fastest.begin(), fastest.end());
            // 40 right answers give the fastest 10, just enough for MinEasyMoves; 39 give 9, and
            // the default stays.
            easy.assign(fastest.begin(), fastest.begin() + static_cast<std::ptrdiff_t>(fastest.size() / 4));
        }
        TFluencyTimes::TKindTime& time = times.Kinds[kind];
        time.EasyMoves = static_cast<int>(easy.size());
        if (time.EasyMoves >= MinEasyMoves) {
            // A median of 2.5 seconds gives 5.5; one of 6 would give 9 and is held at 8.
            time.Seconds = std::min(MaxFluencySeconds, FluencyMarginSeconds + MedianOf(easy));
        }
    }
    return times;
}

TFluencyTimes FluencyTimes(std::span<const TRecordLine> lines) {
    TFluencyCounter counter;
    for (const TRecordLine& line : lines) {
        counter.Add(line);
    }
    return counter.Times();
}

// The checks run from worst to best and each relies on the ones before it. Two right answers after
// a miss are still Open, while the same two without a miss are Unsure.
TFactState TFactSummary::State() const {
    if (Attempts == 0) {
        return TFactState::Never;
    }
    if (RightSinceMiss < RightInARowToClose) {
        return Missed ? TFactState::Open : TFactState::Unsure;
    }
    // The last answer was right (a sure fact ends on one): it must have been fast too.
    if (RightMoves.empty() || RightMoves.back().Seconds > FluencySeconds) {
        return TFactState::Sure;
    }
    // A set, so several fast answers on one day count as one day. With a limit of 6 seconds, right
    // answers of 4, 9 and 4 seconds on days 10, 10 and 11 give two fast days and Fluent; all three
    // on day 10 would give Sure.
    std::set<int32_t> fastDays;
    for (const TRightMove& move : RightMoves) {
        if (move.Seconds <= FluencySeconds) {
            fastDays.insert(move.Day);
        }
    }
    return static_cast<int>(fastDays.size()) >= FluentDays ? TFactState::Fluent : TFactState::Sure;
}

std::optional<int32_t> TFactSummary::DueDay() const {
    if (Attempts == 0) {
        return std::nullopt;
    }
    if (State() == TFactState::Open || RightMoves.empty()) {
        return LastMissDay;
    }
    // Each day with a right answer since the last miss moves the next one further out.
    int days = 0;
    int32_t last = 0;
    // Compares neighbouring moves only, so it needs them in order of time, as Add receives them.
    for (const TRightMove& move : RightMoves) {
        if (days == 0 || move.Day != last) {
            ++days;
            last = move.Day;
        }
    }
    // Right answers on days 100, 100 and 103 make two days, so the step is 1, the wait 3 days and
    // the due day 106. From the fifth day on, the step stays at the last entry.
    const int step = std::min<int>(days, static_cast<int>(std::size(DueAfterDays))) - 1;
    return last + DueAfterDays[step];
}

bool TFactSummary::IsDue(int32_t today) const {
    const auto due = DueDay();
    return due && *due <= today;
}

double TFactSummary::MedianSeconds() const {
    // A copy, because Seconds has to stay in the order of the moves.
    std::vector<double> seconds = Seconds;
    return MedianOf(seconds);
}

// Has to be called with the oldest line first, since the last time, the last miss and the run of
// right answers are overwritten as lines come in. It does not set the key; that is the caller's
// part.
void TFactSummary::Add(const TRecordLine& line, int64_t order) {
    ++Attempts;
    Kind = line.Kind;
    Task = line.Task;
    Solution = line.Solution;
    LastTime = line.Time;
    Seconds.push_back(line.Seconds);
    // Moves without a readable date share day 0, so together they count as one day for fluency and
    // for the due day.
    const int32_t day = RecordDay(line.Time).value_or(0);
    if (IsMiss(line.Result)) {
        Missed = true;
        RightSinceMiss = 0;
        // A miss starts the fast days and the waiting steps afresh, while Attempts, Right and
        // Seconds go on counting.
        RightMoves.clear();
        LastMissTime = line.Time;
        LastMissAnswer = line.Answer;
        LastMiss = line.Result;
        LastMissOrder = order;
        LastMissDay = day;
    } else {
        ++Right;
        ++RightSinceMiss;
        RightMoves.push_back({day, line.Seconds});
    }
}

std::vector<TFactSummary> SummariseFacts(std::span<const TRecordLine> lines) {
    // Goes over the lines twice, first for the fluency times. A fact's state can therefore change
    // through answers on other facts of its kind.
    return SummariseFacts(lines, FluencyTimes(lines));
}

std::vector<TFactSummary> SummariseFacts(std::span<const TRecordLine> lines, const TFluencyTimes& times) {
    std::vector<TFactSummary> facts;
    std::map<std::pair<int32_t, std::string>, std::size_t> index;
    int64_t order = 0;
    for (const TRecordLine& line : lines) {
        std::string key = FactKey(line.Task);
        // The map holds positions and not pointers, because the vector may move its facts as it
        // grows. The key is copied into the map here, so it can be moved into the summary below.
        auto [at, added] = index.try_emplace({line.Kind, key}, facts.size());
        if (added) {
            facts.push_back(TFactSummary{});
            facts.back().Kind = line.Kind;
            facts.back().Key = std::move(key);
        }
        // The order counts lines of all kinds, so the last misses of two facts can be compared.
        facts[at->second].Add(line, order++);
    }
    // State reads this time, so it must be set before the facts are handed out.
    for (TFactSummary& fact : facts) {
        fact.FluencySeconds = times.For(fact.Kind);
    }
    return facts;
}

std::vector<int> FluentTables(std::span<const TFactSummary> facts) {
    std::set<std::pair<int64_t, int64_t>> fluent;
    for (const TFactSummary& fact : facts) {
        const auto task = OneOperation(fact.Key);
        // A gap task such as "3 x ? = 21" yields the same A and B as "3 x 7", so it has to be kept
        // out by its question mark.
        if (fact.Kind == 301 && task && task->Sign == 'x' && fact.Key.find('?') == std::string::npos &&
            fact.State() == TFactState::Fluent) {
            fluent.insert({task->A, task->B});
        }
    }
    std::vector<int> tables;
    for (int table = 1; table <= 10; ++table) {
        bool all = true;
        for (int b = 1; b <= 10 && all; ++b) {
            // One order is enough: a fluent "7 x 3" fills the place of "3 x 7" in the 3's table as
            // well as in the 7's. The first fact lacking in both orders ends the check of this
            // table.
            all = fluent.contains({table, b}) || fluent.contains({b, table});
        }
        if (all) {
            tables.push_back(table);
        }
    }
    return tables;
}

std::vector<TFactSummary> OpenFacts(std::span<const TRecordLine> lines, int32_t kind) {
    std::vector<TFactSummary> open;
    for (TFactSummary& fact : SummariseFacts(lines)) {
        if (fact.Kind == kind && fact.State() == TFactState::Open) {
            open.push_back(std::move(fact));
        }
    }
    std::stable_sort(open.begin(), open.end(),
                     [](const TFactSummary& a, const TFactSummary& b) { return a.LastMissOrder > b.LastMissOrder; });
    return open;
}
