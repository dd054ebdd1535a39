// Chosen times tables: their results, their names and how the command line writes them.
#include "tasks/TimesTables.h"

#include "tools/IntParse.h"
#include "tools/MyTools.h"

#include <bitset>
#include <vector>

// Keeps a choice of times tables as a bit mask and derives its result count, German names and
// caption from it; also reads such a mask from a comma-separated list. HasTable guards the loops
// and the parser's duplicate check, so bits above table 10 are ignored. The names come out in
// ascending order, whatever order the list was typed in.
bool KindTakesTables(int32_t kind) {
    return kind == 301 || kind == 302;
}

int32_t DistinctTableResults(uint16_t tables) {
    // The products serve as indexes, so equal ones such as 2 x 5 and 5 x 2 fall on one bit; the
    // extra place is for 10 x 10 = 100. Tables 2, 5 and 10 give 11 + 8 + 5 = 24 results, one short
    // of a full board.
    std::bitset<LargestTable * 10 + 1> results;
    for (int32_t table = SmallestTable; table <= LargestTable; ++table) {
        if (HasTable(tables, table)) {
            for (int32_t factor = 0; factor <= 10; ++factor) {
                results.set(static_cast<std::size_t>(table * factor));
            }
        }
    }
    return static_cast<int32_t>(results.count());
}

bool TableAnswersStayUnique(const TExercise& exercise) {
    return exercise.TaskKind == 301 && DistinctTableResults(exercise.Tables) >= 25;
}

std::string TablesText(uint16_t tables) {
    std::vector<std::string> names;
    for (int32_t table = SmallestTable; table <= LargestTable; ++table) {
        if (HasTable(tables, table)) {
            names.push_back(std::to_string(table) + "er");
        }
    }
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) {
            text += i + 1 == names.size() ? " und " : ", ";
        }
        text += names[i];
    }
    return text;
}

std::string TablesCaption(const TExercise& exercise) {
    return (exercise.TaskKind == 302 ? "Einmaleins mit Lücken: " : "Einmaleins: ") + TablesText(exercise.Tables);
}

std::optional<uint16_t> ParseTables(std::string_view text, std::string& error) {
    if (text.empty()) {
        error = "Zu --tables fehlen die Reihen, zum Beispiel --tables 2,5,10.";
        return std::nullopt;
    }
    uint16_t tables = 0;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        // The last item has no comma after it and takes the rest of the text.
        const std::string_view item = text.substr(start, comma == std::string_view::npos ? text.npos : comma - start);
        const auto table = PlainUnsigned(item);
        if (!table) {
            error = "Die Reihen (--tables) sind Zahlen von 1 bis 10, durch Kommas getrennt wie in 2,5,10, nicht " +
                    GermanQuoted(text) + ".";
            return std::nullopt;
        }
        // This range check must come before TableBit, where table 0 would shift by -1.
        if (*table < SmallestTable || *table > LargestTable) {
            error = "Die Reihe " + GermanQuoted(item) + " gibt es nicht; --tables nimmt die Reihen 1 bis 10.";
            return std::nullopt;
        }
        const auto n = static_cast<int32_t>(*table);
        if (HasTable(tables, n)) {
            error = "Die Reihe " + std::to_string(n) + " steht zweimal in --tables.";
            return std::nullopt;
        }
        tables |= TableBit(n);
        if (comma == std::string_view::npos) {
            return tables;
        }
        start = comma + 1;
    }
}
