// Start-up in order: defaults, the single-instance guard, then the windows, and the message loop.
#include "app/Main.h"
#include "app/CommandLine.h"
#include "app/Einstellungen.h"
#include "app/NichtDoppelt.h"
#include "app/ShowModal.h"
#include "app/Startup.h"
#include "app/bkg.h"
#include "cli/GameCommandLine.h"
#include "game/BingoSpiel.h"
#include "game/DrawnPointer.h"
#include "platform/LatenessLog.h"
#include "platform/Platform.h"
#include "platform/Session.h"
#include "play/RecordKeeper.h"
#include "tools/Config.h"
#include "tools/MyTools.h"

#include <QApplication>

#include <cstdio>
#include <memory>
#include <string_view>
#include <vector>

int main(int argc, char* argv[]) {
    // Answered before anything else: a wrong command line opens no window and takes no single-instance lock.
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    const TGameCommandLine commandLine = ReadGameCommandLine(args);
    switch (commandLine.Start) {
    case TGameStart::Help:
    case TGameStart::Version:
        std::fputs(commandLine.Text.c_str(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    case TGameStart::Error:
        std::fprintf(stderr, "tafolo: %s\n", commandLine.Text.c_str());
        return 2;
    case TGameStart::Play:
        break;
    }

    // The desktop's clock for everyone: the model's thinking time and the record's times read the platform's.
    SetPlatform(nullptr);

    // The first argument chooses the mode, taken as given before Qt removes the options it knows.
    const std::string firstArgument = argc > 1 ? argv[1] : "";
    const bool background = firstArgument == "-bkg";

    // Without a display Qt would abort with a stack of warnings; one plain line helps more.
    const TSessionEnv session = SessionFromEnvironment();
    if (session.Display.empty() && session.WaylandDisplay.empty() && session.QtPlatform.empty()) {
        std::fputs("tafolo: kein Bildschirm gefunden (DISPLAY ist nicht gesetzt) - bitte in einer Desktop-Sitzung "
                   "starten, oder unter Xvfb: xvfb-run -a tafolo\n",
                   stderr);
        return 1;
    }

    std::jthread fontConfig = StartLoadingFontConfig();

    // The menu bar is always drawn in the window. Asking the desktop for a global menu bar would cost a
    // round trip to the session bus before the title window can appear.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    if (const std::string platform = PreferredQtPlatform(session); !platform.empty()) {
        qputenv("QT_QPA_PLATFORM", platform.c_str());
    }
    QApplication app(argc, argv);
    StartLatenessLog(&app);
    SetUpLookAndLanguage(app);
    // The configuration is looked for and read once; the windows and the record get it from here.
    const TConfig config = LoadConfig();
    const TPointerMode pointerMode = PointerModeFor(
        config.Value("Zeiger"), QGuiApplication::platformName().toStdString(), IsWaylandSession(session));

    fontConfig.join();

    TInstanceGuard guard;
    if (guard.Acquire(QCoreApplication::applicationFilePath()) == TInstanceGuard::Outcome::AlreadyRunning) {
        ThePlatform().ShowMessage(QStringLiteral("Das Programm läuft bereits!"));
        return 0;
    }

    QApplication::setApplicationName(QStringLiteral("Tafolo"));
    // Ties the windows to the installed desktop entry (its icon and name in task bars, Wayland app id).
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.tafolo.Tafolo"));
    // The main window decides when the program ends, not the last visible window.
    QApplication::setQuitOnLastWindowClosed(false);

    std::unique_ptr<TBackGr> backGr;
    if (background) {
        backGr = std::make_unique<TBackGr>();
    }
    TTitelBild titelBild(config);
    if (commandLine.Exercise) {
        StartExerciseWhenShown(titelBild, *commandLine.Exercise, commandLine.Practice, commandLine.PracticePlayer);
    }
    // The first window goes up before the game window and the settings dialog are made (in this order), so
    // it appears without waiting for them. No event is handled before all three exist: nothing the user
    // does can reach a window before the others are there.
    if (background) {
        WhenClosed(backGr.get(), [] { QCoreApplication::quit(); });
        backGr->show();
    } else {
        WhenClosed(&titelBild, [] { QCoreApplication::quit(); });
        titelBild.show();
    }
    TBingoForm bingoForm(config);
    bingoForm.TestArgument = firstArgument == "test";
    bingoForm.PointerMode = pointerMode;
    TEinstell einstell(titelBild.Exercise);
    const int result = QApplication::exec();
    // Moves the record's folder has not taken yet get a few seconds more; those it could not keep are said once.
    if (const QString unkept = bingoForm.Keeper->FinishRecord(); !unkept.isEmpty()) {
        ThePlatform().ShowMessage(unkept);
    }
    return result;
}
