#pragma once
// The outer window as the game's layout formulas see it: a 4-pixel border and a 23-pixel caption around
// the client area, whatever the window manager really draws. The formulas stay literal, and what they
// place inside the client area lands where they mean it to.

class QWidget;

constexpr int WindowBorder = 4;
constexpr int WindowCaption = 23;

// Screen position of the outer window's top-left corner.
int WindowLeft(const QWidget* window);
int WindowTop(const QWidget* window);
// Size of the outer window.
int WindowWidth(const QWidget* window);
int WindowHeight(const QWidget* window);

// Resize the client area so that the outer window has this size.
void SetWindowSize(QWidget* window, int outerWidth, int outerHeight);
// Move the client area so that the outer window's corner lies at this screen point.
void SetWindowPos(QWidget* window, int outerLeft, int outerTop);
