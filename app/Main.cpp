#include "app/Main.h"

TTitelBild* TitelBild = nullptr;

TTitelBild::TTitelBild(QWidget* parent) : QMainWindow(parent) {
    TitelBild = this;
    setWindowTitle(QStringLiteral("Tafolo v1.0"));
    resize(406, 340);
}

TTitelBild::~TTitelBild() {
    if (TitelBild == this) {
        TitelBild = nullptr;
    }
}

void TTitelBild::StartIt(const QString&, int) {}
