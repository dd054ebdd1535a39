#pragma once
// The game settings shared by the shell (which writes them), the generator and the game (which read them).
// They live for one run only; nothing is saved.

#include <cstdint>
#include <string>

extern int32_t MaxNumber;       // 10, 20, 100 or 1000
extern int32_t NumberStep;      // 1, or 10 for whole tens
extern bool CarryAllowed;       // tasks may carry or borrow across a tens boundary
extern int32_t TaskKind;        // exercise kind of the running game, 0 before the first
extern int32_t ThinkTime;       // seconds per move; 0 or less: no limit
extern int32_t CursorStep;      // pixels per step of the computer's pointer glide
extern std::string PlayerName1; // UTF-8; "PC" is the computer, "Mensch" a human not yet named
extern std::string PlayerName2;

// The first command-line argument as given ("-bkg": background mode; "test": quick test games).
extern std::string FirstArgument;

// Stored texts keep at most this many characters.
constexpr std::size_t MaxTextLength = 80;

// The first `count` characters of a UTF-8 text (never cuts inside a character).
std::string FirstChars(const std::string& text, std::size_t count = MaxTextLength);
