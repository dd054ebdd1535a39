// The yardstick for the program's start-up: an empty Qt Widgets window of the title window's size, and
// nothing else. scripts/measure_startup.sh starts it in turn with the program.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.resize(406, 340);
    window.show();
    return QApplication::exec();
}
