#pragma once
// The spoken form of a task: what a screen reader or a speech voice says of it. Screen readers speak symbols
// by their punctuation setting ("22 Strich 6", "zehn iks fünf", a silent "??"), so only words are reliable:
// "22 minus 6", "10 mal 5", "Lücke mal 5 gleich 40", "36 geteilt durch 6", "Klammer auf 12 plus 5 Klammer
// zu mal 3". Numbers stay digits, without the blanks that group them, which every voice reads as one number.
// The shown texts are not changed by this.

#include <string>
#include <string_view>

// Reads any task text of the generator (also its fact key, "7 x ? = 56", and a solved form, "7 x 8 = 56");
// a trailing "=" with nothing after it is left unsaid. Words it does not know are kept as they stand.
std::string SpokenTask(std::string_view task);

// A caption or other short text of the game in words: "1 x 1" is "Einmaleins", a dash between words a
// pause, a hyphen inside a word a blank ("Plus-Aufgaben": "Plus Aufgaben"), a colon a pause.
std::string SpokenText(std::string_view text);
