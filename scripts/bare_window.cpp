// The yardsticks for the program's start-up, which scripts/measure_startup.sh starts in turn with it:
//   bare_window             an empty Qt Widgets window of the title window's size, and nothing else;
//   bare_window --menu-bar  the least a window with text needs: a menu bar with the title window's seven
//                           titles above a one-word label, with the font configuration loaded on a thread
//                           meanwhile, as the program does.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QWidget>

#include <fontconfig/fontconfig.h>

#include <cstring>
#include <thread>

namespace {

int BareWindow() {
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.resize(406, 340);
    window.show();
    return QApplication::exec();
}

int MenuBarWindow() {
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Menu bar window"));
    for (const char* title : {"&Plus", "&Minus", "M&al", "&Geteilt", "&Spezial", "&Info"}) {
        window.menuBar()->addMenu(QString::fromLatin1(title));
    }
    window.menuBar()->addAction(QStringLiteral("&Ende"));
    window.setCentralWidget(new QLabel(QStringLiteral("Tafolo")));
    window.resize(406, 340);
    window.show();
    return QApplication::exec();
}

} // namespace

int main(int argc, char* argv[]) {
    const bool menuBar = argc > 1 && std::strcmp(argv[1], "--menu-bar") == 0;
    std::jthread fontConfig;
    if (menuBar) {
        fontConfig = std::jthread([] { FcInit(); });
    }
    QApplication app(argc, argv);
    if (!menuBar) {
        return BareWindow();
    }
    fontConfig.join();
    return MenuBarWindow();
}
