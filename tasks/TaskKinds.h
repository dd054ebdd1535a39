#pragma once
// The exercise kinds, listed once: code, place and text in the title window's menu, the game window's
// caption and the short name of the help texts. The menu, MakeTask and both programs' command lines read
// this table.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// The title window's menu that holds a kind; "Addiere geschickt" is a submenu of "Spezial".
enum class TKindMenu { Plus, Minus, Mal, Geteilt, Spezial, AddiereGeschickt };

struct TTaskKind {
    int32_t Code;
    TKindMenu Menu;
    // The menu item's name, the object name of its action.
    std::string_view ItemName;
    // The item's text with "&" before its access key.
    std::string_view MenuText;
    // The letter of its Ctrl shortcut, or 0.
    char ShortcutKey;
    // The name of the separator above the item in its menu, empty for none.
    std::string_view SeparatorBefore;
    // The game window's caption; "{N}" stands for MaxNumber.
    std::string_view Caption;
    // Whether the generator reads MaxNumber, NumberStep and CarryAllowed for this kind.
    bool UsesNumberRange;
    // The short name in help texts.
    std::string_view HelpName;
};

// Every kind, in the order of the menu.
std::span<const TTaskKind> TaskKinds();
// The kind with this code, or nullptr.
const TTaskKind* FindTaskKind(int32_t code);
// The game window's caption for the kind at the given MaxNumber.
std::string KindCaption(const TTaskKind& kind, int32_t maxNumber);
// The fact a task asks, whatever kind dressed it: the task's text with its blanks made single, without the
// closing " =" of a plain task and with "?" for a gap ("7 x 8", "8 x 7", "7 x ? = 56", "56 : 8"). Every kind's
// text names all the numbers of its fact (a gap task names its result), so the text alone keys it; the
// solution is not needed, and records written long ago key the same way.
std::string FactKey(std::string_view task);

// The kinds by code in two columns, one line each ("  101  einfache Plus-Aufgaben ... 401  ..."), for help texts.
std::string TaskKindHelpList();
