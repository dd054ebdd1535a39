#include "app/Einstellungen.h"
#include "app/Main.h"
#include "app/NichtDoppelt.h"
#include "app/ShowModal.h"
#include "app/Startup.h"
#include "app/bkg.h"
#include "game/BingoSpiel.h"
#include "platform/Platform.h"
#include "tools/Settings.h"

#include <QApplication>

#include <memory>

int main(int argc, char* argv[]) {
    // Only the first argument counts, taken as given before Qt removes the options it knows.
    FirstArgument = argc > 1 ? argv[1] : "";
    const bool background = FirstArgument == "-bkg";

    ThinkTime = 30;
    CursorStep = 1;

    QApplication app(argc, argv);
    SetUpLookAndLanguage(app);

    TInstanceGuard guard;
    if (guard.Acquire(QCoreApplication::applicationFilePath()) == TInstanceGuard::Outcome::AlreadyRunning) {
        ThePlatform().ShowMessage(QStringLiteral("Das Programm läuft bereits!"));
        return 0;
    }

    QApplication::setApplicationName(QStringLiteral("Tafolo"));
    // The main window decides when the program ends, not the last visible window.
    QApplication::setQuitOnLastWindowClosed(false);

    std::unique_ptr<TBackGr> backGr;
    if (background) {
        backGr = std::make_unique<TBackGr>();
    }
    TTitelBild titelBild;
    TBingoForm bingoForm;
    TEinstell einstell;

    if (background) {
        WhenClosed(backGr.get(), [] { QCoreApplication::quit(); });
        backGr->show();
    } else {
        WhenClosed(&titelBild, [] { QCoreApplication::quit(); });
        titelBild.show();
    }
    return QApplication::exec();
}
