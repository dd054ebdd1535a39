// The game settings shared by the shell, the generator and the game, with their start values.
#include "tools/Settings.h"

int32_t MaxNumber = 100;
int32_t NumberStep = 1;
bool CarryAllowed = true;
int32_t TaskKind = 0;
int32_t ThinkTime = 30;
int32_t CursorStep = 1;
std::string PlayerName1;
std::string PlayerName2 = "PC";
std::string FirstArgument;

std::string FirstChars(const std::string& text, std::size_t count) {
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A byte that does not continue a UTF-8 sequence starts a character.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            if (chars == count) {
                return text.substr(0, i);
            }
            ++chars;
        }
    }
    return text;
}
