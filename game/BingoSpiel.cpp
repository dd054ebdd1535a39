#include "game/BingoSpiel.h"

#include <QTimer>

TBingoForm* BingoForm = nullptr;

TBingoForm::TBingoForm(QWidget* parent) : QDialog(parent) {
    BingoForm = this;
    setWindowTitle(QStringLiteral("Tafolo"));
    Timer1 = new QTimer(this);
    Timer1->setInterval(100);
}

TBingoForm::~TBingoForm() {
    if (BingoForm == this) {
        BingoForm = nullptr;
    }
}

void TBingoForm::Init() {}
