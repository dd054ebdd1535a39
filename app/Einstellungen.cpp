#include "app/Einstellungen.h"

TEinstell* Einstell = nullptr;

TEinstell::TEinstell(QWidget* parent) : QDialog(parent) {
    Einstell = this;
    setWindowTitle(QStringLiteral("Einstellungen"));
}

TEinstell::~TEinstell() {
    if (Einstell == this) {
        Einstell = nullptr;
    }
}
