// The single-instance lock: one holder per program file, whatever path reaches it, released with its holder.
#include "app/NichtDoppelt.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Checks the single-instance lock by letting guards compete inside one process. Each test gets
// program paths from a helper that creates empty files in a shared temporary directory, then calls
// Acquire on them and compares outcomes. A guard holds its lock as long as the object lives, so
// scope and declaration order decide who is refused.
class TestInstanceGuard : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    QString program(const QString& name) {
        const QString path = dir_.filePath(name);
        QFile f(path);
        // Creates the file only on the first call for a name, so asking twice for "tafolo" yields
        // one path to one file.
        if (!f.exists()) {
            f.open(QIODevice::WriteOnly);
        }
        return path;
    }

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        qputenv("XDG_RUNTIME_DIR", dir_.path().toUtf8());
    }

    void secondHolderOfTheSameProgramIsRefused() {
        TInstanceGuard first;
        QCOMPARE(first.Acquire(program("tafolo")), TInstanceGuard::Outcome::Acquired);
        TInstanceGuard second;
        QCOMPARE(second.Acquire(program("tafolo")), TInstanceGuard::Outcome::AlreadyRunning);
    }

    void symlinkToTheProgramIsTheSameProgram() {
        const QString target = program("real");
        const QString link = dir_.filePath("link");
        QVERIFY(QFile::link(target, link));
        TInstanceGuard first;
        QCOMPARE(first.Acquire(target), TInstanceGuard::Outcome::Acquired);
        TInstanceGuard viaLink;
        QCOMPARE(viaLink.Acquire(link), TInstanceGuard::Outcome::AlreadyRunning);
    }

    void copyAtAnotherPathRuns() {
        TInstanceGuard first;
        QCOMPARE(first.Acquire(program("one")), TInstanceGuard::Outcome::Acquired);
        TInstanceGuard other;
        QCOMPARE(other.Acquire(program("two")), TInstanceGuard::Outcome::Acquired);
        QVERIFY(TInstanceGuard::LockFilePath(program("one")) != TInstanceGuard::LockFilePath(program("two")));
    }

    void lockIsFreeAgainWhenItsHolderEnds() {
        {
            // The inner block destroys this guard before the next one tries; with both alive, the
            // second would be refused.
            TInstanceGuard first;
            QCOMPARE(first.Acquire(program("again")), TInstanceGuard::Outcome::Acquired);
        }
        TInstanceGuard next;
        QCOMPARE(next.Acquire(program("again")), TInstanceGuard::Outcome::Acquired);
    }

    void unwritableLockPlaceLetsTheProgramRunUnprotected() {
        TInstanceGuard guard;
        qputenv("XDG_RUNTIME_DIR", "/proc");
        qputenv("TMPDIR", "/proc");
        const auto outcome = guard.Acquire(program("nowhere"));
        // Restored ahead of the check, because a failing QVERIFY returns from the slot at once and
        // would leave /proc set.
        qputenv("XDG_RUNTIME_DIR", dir_.path().toUtf8());
        qunsetenv("TMPDIR");
        QVERIFY(outcome != TInstanceGuard::Outcome::AlreadyRunning);
    }
};

QTEST_GUILESS_MAIN(TestInstanceGuard)
#include "tst_instanceguard.moc"
