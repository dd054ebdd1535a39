#pragma once
// Runs a program to its end, as from a terminal, and keeps what it said and how it ended.

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

struct TRun {
    int exitCode = -1; // stays -1 when the program hung or crashed
    QString out;
    QString err;
};

// withoutDisplay: as from a terminal without a display, where a PDF must still be written.
inline TRun RunProgram(const QString& program, const QStringList& arguments, bool withoutDisplay = false) {
    QProcess process;
    if (withoutDisplay) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
            environment.remove(name);
        }
        process.setProcessEnvironment(environment);
    }
    process.start(program, arguments);
    // Generous: a busy machine may take long for 200 cards.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}
