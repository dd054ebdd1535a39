// The table of exercise kinds: menu place, texts, access keys, shortcuts and captions.
#include "tasks/TaskKinds.h"

#include "tools/MyTools.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

using enum TKindMenu;

// clang-format off
constexpr TTaskKind Table[]{
    {101, Plus, "einfachePlusAufgaben", "&einfache Plus-Aufgaben", 'P', "",
     "einfache Plus-Aufgaben  bis {N}", true, "einfache Plus-Aufgaben"},
    {102, Plus, "PlusMitLuecke", "&Plus-Aufgaben mit Lücke", 0, "",
     "Plus-Aufgaben bis {N} mit Lücke", true, "Plus-Aufgaben mit Lücke"},
    {103, Plus, "PlusGemischt", "&gemischte Plus-Aufgaben", 0, "",
     "Plusaufgaben mit und ohne Lücke bis {N}", true, "gemischte Plus-Aufgaben"},
    {201, Minus, "MinusEinfach", "&einfache Minus-Aufgaben", 'M', "",
     "einfache Minus-Aufgaben bis {N}", true, "einfache Minus-Aufgaben"},
    {202, Minus, "MinusMitLuecke", "&Minus-Aufgaben mit Lücke", 0, "",
     "Minus-Aufgaben bis {N} mit Lücke", true, "Minus-Aufgaben mit Lücke"},
    {203, Minus, "MinusGemischt", "&gemischte Minus-Aufgaben", 0, "",
     "Minus-Aufgaben mit und ohne Lücke bis {N}", true, "gemischte Minus-Aufgaben"},
    {301, Mal, "kleines1x11", "&kleines 1 x 1", 'K', "",
     "Kleines 1 x 1", false, "kleines 1 x 1"},
    {302, Mal, "Kleines1x1mitLcken1", "kleines 1 x 1 &mit Lücken", 0, "",
     "Kleines 1 x 1 mit Lücken", false, "kleines 1 x 1 mit Lücken"},
    {303, Mal, "MalGemischt", "&gemischte Mal-Aufgaben", 0, "",
     "Kleines 1 x 1 mit und ohne Lücken", false, "gemischte Mal-Aufgaben"},
    {311, Mal, "N1x1bis201", "1 x 1 &bis 20", 0, "N1",
     "1 x 1 bis 20", false, "1 x 1 bis 20"},
    {312, Mal, "Bis20Luecke", "1 x 1 bis &20 mit Lücken", 0, "",
     "1 x 1 bis 20 mit Lücken", false, "1 x 1 bis 20 mit Lücken"},
    {321, Mal, "N1x1bis1001", "1 x 1 b&is 100", 0, "N4",
     "1 x 1 bis 100", false, "1 x 1 bis 100"},
    {322, Mal, "GrossesMal", "&Malnehmen mit großen Zahlen ", 0, "",
     "Malnehmen mit großen Zahlen", false, "Malnehmen mit großen Zahlen"},
    {401, Geteilt, "einfacheAufgaben1", "&einfache Geteilt-Aufgaben", 'G', "",
     "einfache Division", false, "einfache Geteilt-Aufgaben"},
    {402, Geteilt, "AufgabenmitLcke1", "Ge&teilt-Aufgaben mit Lücke", 0, "",
     "Divisionsaufgaben mit Lücke", false, "Geteilt-Aufgaben mit Lücke"},
    {403, Geteilt, "gemischteAufgaben1", "&gemischte Geteilt-Aufgaben", 0, "",
     "Divisionsaufgaben mit und ohne Lücke", false, "gemischte Geteilt-Aufgaben"},
    {411, Geteilt, "GrZaTeilen", "G&roße Zahlen teilen", 0, "N5",
     "Große Zahlen teilen", false, "Große Zahlen teilen"},
    {412, Geteilt, "GrTeiler", "Große &Teiler", 0, "",
     "Große Teiler", false, "Große Teiler"},
    // The mixed kinds draw Plus and Minus tasks too, so they follow the number range.
    {501, Spezial, "SpezialMix", "&gemischte Aufgaben", 0, "",
     "gemischte Aufgaben", true, "gemischte Aufgaben"},
    {502, Spezial, "SezialMixLuecke", "gemischte Aufgaben mit &Lücke", 0, "",
     "gemischte Aufgaben", true, "gemischte Aufgaben mit Lücke"},
    {511, AddiereGeschickt, "AGleicht", "&leicht", 0, "",
     "Addiere geschickt - leichte Aufgaben", false, "Addiere geschickt - leicht"},
    {512, AddiereGeschickt, "AGmittel", "&mittel", 0, "",
     "Addiere geschickt - mittlere Aufgaben", false, "Addiere geschickt - mittel"},
    {513, AddiereGeschickt, "AGschwer", "&fortgeschritten", 0, "",
     "Addiere geschickt - Aufgaben für Fortgeschrittene", false, "Addiere geschickt - fortgeschritten"},
    {504, Spezial, "PvorS", "&Punkt- vor Strichrechnung", 0, "N7",
     "Punkt- vor Strichrechnung", false, "Punkt- vor Strichrechnung"},
    {505, Spezial, "RechMitKlammer", "&Rechnen mit Klammermn", 0, "",
     "Rechnen mit Klammern", false, "Rechnen mit Klammern"},
};
// clang-format on

constexpr std::string_view RangeMark = "{N}";

} // namespace

// The span points at the constant table itself, so it stays valid for the whole run and can be
// kept. Its order is that of the menu, not of the codes: 504 and 505 come after 513.
std::span<const TTaskKind> TaskKinds() {
    return Table;
}

// Searches from front to back because the table is not sorted by code, which rules out a binary
// search. The pointer leads into the constant table, so callers don't own it and may hold on to
// it. Check it for nullptr when the code comes from input.
const TTaskKind* FindTaskKind(int32_t code) {
    const auto* found =
        std::find_if(std::begin(Table), std::end(Table), [code](const TTaskKind& k) { return k.Code == code; });
    return found == std::end(Table) ? nullptr : found;
}

// Puts the number in place of the first "{N}" only, so a caption must not hold a second one. Kind
// 102 with 20 gives "Plus-Aufgaben bis 20 mit Lücke". A caption without the mark comes back
// unchanged, which also holds for 501 and 502 although they use the number range.
std::string KindCaption(const TTaskKind& kind, int32_t maxNumber) {
    std::string caption(kind.Caption);
    if (const auto at = caption.find(RangeMark); at != std::string::npos) {
        caption.replace(at, RangeMark.size(), std::to_string(maxNumber));
    }
    return caption;
}

std::string FactKey(std::string_view task) {
    std::string key;
    key.reserve(task.size());
    bool blank = false;
    for (std::size_t i = 0; i < task.size(); ++i) {
        const char c = task[i];
        if (c == ' ' || c == '\t') {
            // A blank is only remembered here and written before the next visible character. That
            // makes runs single and drops blanks at both ends, since nothing is remembered while
            // the key is empty.
            blank = !key.empty();
            continue;
        }
        if (blank) {
            key += ' ';
            blank = false;
        }
        // A gap is written " ?? ": one "?" stands for it.
        if (c == '?' && i + 1 < task.size() && task[i + 1] == '?') {
            ++i;
        }
        key += c;
    }
    // Trailing blanks are already gone, so a plain task ends exactly in " =". The "=" of a gap
    // task has its result behind it and stays.
    if (key.size() >= 2 && key.ends_with(" =")) {
        key.resize(key.size() - 2);
    } else if (key == "=") {
        // With nothing before it, the "=" got no blank in front, so the test above misses it.
        key.clear();
    }
    return key;
}

std::string TaskKindHelpList() {
    constexpr std::size_t LeftWidth = 34;
    std::vector<const TTaskKind*> byCode;
    for (const TTaskKind& kind : Table) {
        byCode.push_back(&kind);
    }
    // Sorts pointers, as the table is constant and has to keep its menu order.
    std::sort(byCode.begin(), byCode.end(), [](const auto* a, const auto* b) { return a->Code < b->Code; });
    const auto entry = [](const TTaskKind& kind) {
        return std::to_string(kind.Code) + "  " + std::string(kind.HelpName);
    };

    // Rounded up so that the left column takes the odd entry: 25 kinds give 13 rows, with 101 to
    // 322 on the left and 401 to 513 on the right. Row r pairs entry r with entry rows + r.
    const std::size_t rows = (byCode.size() + 1) / 2;
    std::string list;
    for (std::size_t row = 0; row < rows; ++row) {
        list += "  " + entry(*byCode[row]);
        // With an odd number of kinds the last row has no right-hand partner, and reading one
        // would run past the vector.
        if (rows + row < byCode.size()) {
            // Measured with Utf8Length because size() counts bytes, and "ü" or "ß" takes two of
            // them, which would shift the right column. Only the name is measured, so the columns
            // line up as long as all codes have three digits. "einfache Plus-Aufgaben" has 22
            // characters and gets 12 blanks.
            const std::size_t width = Utf8Length(byCode[row]->HelpName);
            list += std::string(width < LeftWidth ? LeftWidth - width : 2, ' ') + entry(*byCode[rows + row]);
        }
        list += '\n';
    }
    return list;
}
