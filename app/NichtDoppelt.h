#pragma once
// Refuses a second instance of the same program file. The lock is held by an open file descriptor for the
// life of the process, so the kernel releases it however the process ends.

#include "tools/Descriptor.h"

#include <QString>

class TInstanceGuard {
public:
    enum class Outcome { Acquired, AlreadyRunning, Unavailable };

    TInstanceGuard() = default;
    TInstanceGuard(const TInstanceGuard&) = delete;
    TInstanceGuard& operator=(const TInstanceGuard&) = delete;

    // Takes the lock named after the program file's path. Unavailable (no lock file could be made) lets the
    // program run unprotected.
    Outcome Acquire(const QString& programFilePath);

    // The lock file for a program path: per user, one per program file.
    static QString LockFilePath(const QString& programFilePath);

private:
    TDescriptor fd_;
};
