// Task texts into words: one pass over the blank-separated pieces of the text.
#include "tasks/SpokenTask.h"

#include <vector>

namespace {

bool IsDigits(std::string_view piece) {
    if (piece.empty()) {
        return false;
    }
    for (const char c : piece) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

// The word of an operator, gap or equals sign; empty for anything else.
std::string_view WordOf(std::string_view piece) {
    if (piece == "+") {
        return "plus";
    }
    // "−" and "–" are the minus a typeset text may carry.
    if (piece == "-" || piece == "\u2212" || piece == "\u2013") {
        return "minus";
    }
    if (piece == "x" || piece == "\u00d7" || piece == "\u00b7" || piece == "*") {
        return "mal";
    }
    if (piece == ":" || piece == "\u00f7" || piece == "/") {
        return "geteilt durch";
    }
    if (piece == "=") {
        return "gleich";
    }
    if (piece == "?" || piece == "??") {
        return "Lücke";
    }
    return {};
}

// The pieces between blanks; a thin or no-break space counts as a blank too.
std::vector<std::string_view> Pieces(std::string_view text) {
    std::vector<std::string_view> pieces;
    std::size_t i = 0;
    const auto blankAt = [&](std::size_t at) -> std::size_t {
        if (text[at] == ' ' || text[at] == '\t' || text[at] == '\n') {
            return 1;
        }
        for (const std::string_view blank :
             {std::string_view("\u2009"), std::string_view("\u202f"), std::string_view("\u00a0")}) {
            if (text.substr(at, blank.size()) == blank) {
                return blank.size();
            }
        }
        return 0;
    };
    while (i < text.size()) {
        if (const std::size_t blank = blankAt(i); blank > 0) {
            i += blank;
            continue;
        }
        const std::size_t start = i;
        while (i < text.size() && blankAt(i) == 0) {
            ++i;
        }
        pieces.push_back(text.substr(start, i - start));
    }
    return pieces;
}

} // namespace

std::string SpokenTask(std::string_view task) {
    std::vector<std::string> words;
    // A number written in groups of three ("210 000") is one number: its groups follow each other without
    // anything between them.
    bool numberOpen = false;
    for (std::string_view piece : Pieces(task)) {
        int opened = 0;
        int closed = 0;
        while (!piece.empty() && piece.front() == '(') {
            piece.remove_prefix(1);
            ++opened;
        }
        while (!piece.empty() && piece.back() == ')') {
            piece.remove_suffix(1);
            ++closed;
        }
        for (int i = 0; i < opened; ++i) {
            words.emplace_back("Klammer auf");
            numberOpen = false;
        }
        if (IsDigits(piece)) {
            if (numberOpen) {
                words.back() += piece;
            } else {
                words.emplace_back(piece);
            }
            numberOpen = true;
        } else if (!piece.empty()) {
            const std::string_view word = WordOf(piece);
            words.emplace_back(word.empty() ? piece : word);
            numberOpen = false;
        }
        for (int i = 0; i < closed; ++i) {
            words.emplace_back("Klammer zu");
            numberOpen = false;
        }
    }
    // "7 x 8 =" asks for the result; the "=" before the empty answer is no word to hear.
    while (!words.empty() && words.back() == "gleich") {
        words.pop_back();
    }
    std::string spoken;
    for (const std::string& word : words) {
        if (!spoken.empty()) {
            spoken += ' ';
        }
        spoken += word;
    }
    return spoken;
}

std::string SpokenText(std::string_view text) {
    constexpr std::string_view Table = "1 x 1";
    std::string spoken;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.substr(i, Table.size()) == Table) {
            spoken += "Einmaleins";
            i += Table.size() - 1;
            continue;
        }
        const char c = text[i];
        const bool blankBefore = i == 0 || text[i - 1] == ' ';
        const bool blankAfter = i + 1 == text.size() || text[i + 1] == ' ';
        if (c == '-' && blankBefore && blankAfter) {
            // " - " between two parts: the pause a comma gives.
            while (!spoken.empty() && spoken.back() == ' ') {
                spoken.pop_back();
            }
            spoken += ',';
        } else if (c == '-') {
            // "Plus-Aufgaben", and "Punkt- vor": the word goes on after a blank.
            if (!blankAfter) {
                spoken += ' ';
            }
        } else if (c == ':') {
            spoken += ',';
        } else if (c == ' ' && (spoken.empty() || spoken.back() == ' ')) {
            continue;
        } else {
            spoken += c;
        }
    }
    while (!spoken.empty() && spoken.back() == ' ') {
        spoken.pop_back();
    }
    return spoken;
}
