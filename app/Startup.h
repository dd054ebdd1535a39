#pragma once

class QApplication;

// The same look on every desktop (Fusion, a fixed light palette, the default sans-serif) and Qt's own texts
// in German.
void SetUpLookAndLanguage(QApplication& app);
