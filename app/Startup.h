#pragma once
// The program-wide look and language, set once before any window is made.

#include <thread>

class QApplication;

// The same look on every desktop (Fusion, a fixed light palette, the default sans-serif) and Qt's own texts
// in German.
void SetUpLookAndLanguage(QApplication& app);

// Loads the desktop's font configuration (its files and font caches) on a thread of its own. Started before
// the application object, it is ready by the time the first window measures its texts instead of holding
// that window up by several milliseconds. Join it before the first window is made, so that Qt never loads
// the configuration a second time alongside.
std::jthread StartLoadingFontConfig();
