#pragma once
// The drawn cell record and the board: plain values free of any GUI type, so that the task
// generator can read a board's answers and the game can copy boards whole.

#include <array>
#include <cstdint>
#include <string>

// A colour as 0xRRGGBB. The desktop's system colours are fixed values, so the game looks the same everywhere.
using TColor = uint32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0xFF0000;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0xFFFF00;
constexpr TColor clBlue = 0x0000FF;
constexpr TColor clBtnFace = 0xF0F0F0;
constexpr TColor cl3DLight = 0xE3E3E3;
constexpr TColor cl3DDkShadow = 0x696969;
constexpr TColor clGrayText = 0x6D6D6D;
constexpr TColor clInactiveCaptionText = 0x000000;
constexpr TColor clDesktop = 0x000000;
constexpr TColor clWindow = 0xFFFFFF;

// One drawn button or bingo cell.
struct TFieldButton {
    int32_t X = 0;
    int32_t Y = 0;
    int32_t Width = 0;
    int32_t Height = 0;
    int32_t Style = 0;  // below 2 text only; 2 and 3 a disc; 4 and above a disc with the text on it
    bool Raised = true; // a free cell is raised, a marked one sunken
    TColor Color = clBtnFace;
    std::string TaskText;   // UTF-8, at most 80 characters
    std::string AnswerText; // the text drawn on the cell
};

// 5 x 5 cells, indexed column first, then row, both 1..5 (column 1 leftmost, row 1 at the top).
struct TBingoBoard {
    std::array<std::array<TFieldButton, 5>, 5> Cells;

    TFieldButton& operator()(int column, int row) { return Cells.at(column - 1).at(row - 1); }
    const TFieldButton& operator()(int column, int row) const { return Cells.at(column - 1).at(row - 1); }
};

// Lays a cell out: stores the seven values and leaves its texts as they are.
void InitFieldButton(TFieldButton& button, int32_t x, int32_t y, int32_t width, int32_t height, int32_t style,
                     bool raised, TColor color);

// Five marked (sunken) cells in one row, column or diagonal.
bool FiveInALine(const TBingoBoard& board);
