#pragma once
// The program-wide look and language, set once before any window is made.

class QApplication;

// The same look on every desktop (Fusion, a fixed light palette, the default sans-serif) and Qt's own texts
// in German.
void SetUpLookAndLanguage(QApplication& app);
