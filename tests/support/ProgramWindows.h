#pragma once
// The program's three windows for tests that start from the title window: created in the order the program
// creates them, and deleted again with a check that nothing else was left open.

#include "app/Einstellungen.h"
#include "app/Main.h"
#include "game/BingoSpiel.h"

#include <QApplication>
#include <QTest>

inline void CreateProgramWindows() {
    auto* title = new TTitelBild;
    new TBingoForm;
    new TEinstell(title->Exercise);
}

// Deletes whichever of them the test created.
inline void DeleteProgramWindows() {
    delete Einstell;
    delete BingoForm;
    delete TitelBild;
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}
