#include "app/Einstellungen.h"
#include "app/Main.h"
#include "game/BingoSpiel.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tafolo"));
    TTitelBild titel;
    TBingoForm bingo;
    TEinstell einstell;
    titel.show();
    return QApplication::exec();
}
