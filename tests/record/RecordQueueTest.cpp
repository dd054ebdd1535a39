// The record's own thread: lines reach the disk in the order they were handed over, each once, while the game's
// thread never waits for a disk that is slow or stops answering; the lines waiting are bounded, the end of the
// run waits a bounded time and names what was not kept, and a record that cannot be kept is said once.

#include "record/RecordQueue.h"
#include "record/RecordNames.h"
#include "tools/Clock.h"

#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

#include <climits>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// A disk the test holds: a write waits while it is held, then notes the line's task.
class TDisk {
public:
    std::string Write(const TRecordLine& line) {
        std::unique_lock lock(Mutex);
        ++Started;
        Changed.notify_all();
        Changed.wait(lock, [&] { return !Held; });
        Tasks.push_back(line.Task);
        return {};
    }
    void Hold(bool held) {
        const std::lock_guard lock(Mutex);
        Held = held;
        Changed.notify_all();
    }
    // Until `count` writes have begun (the thread is inside the disk).
    bool WaitStarted(int count) {
        std::unique_lock lock(Mutex);
        return Changed.wait_for(lock, std::chrono::seconds(20), [&] { return Started >= count; });
    }
    std::vector<std::string> Written() {
        const std::lock_guard lock(Mutex);
        return Tasks;
    }

private:
    std::mutex Mutex;
    std::condition_variable Changed;
    bool Held = false;
    int Started = 0;
    std::vector<std::string> Tasks;
};

// `alive` is held by the write for as long as the record's thread has it.
TRecordQueue::TWrite WriteTo(const std::shared_ptr<TDisk>& disk, std::shared_ptr<int> alive = {}) {
    return [disk, alive](const TRecordLine& line) { return disk->Write(line); };
}

// A clock that stands still, read from the record's thread too.
class TFixedClock : public TClock {
public:
    int64_t Milliseconds() override { return 0; }
    std::time_t CalendarTime() override { return 1797426309; } // 2026-12-16 13:05:09 UTC
};

TRecordLine Move(int number) {
    TRecordLine line;
    line.Time = "2026-12-16T14:05:09+01:00";
    line.Player = "Anna";
    line.Kind = 101;
    line.NumberRange = "20";
    line.Task = std::to_string(number) + " + 1 =";
    line.Solution = std::to_string(number + 1);
    line.Answer = line.Solution;
    return line;
}

std::vector<std::string> Tasks(int from, int to) {
    std::vector<std::string> tasks;
    for (int i = from; i <= to; ++i) {
        tasks.push_back(Move(i).Task);
    }
    return tasks;
}

std::vector<std::string> TasksOf(const std::vector<TRecordLine>& lines) {
    std::vector<std::string> tasks;
    for (const TRecordLine& line : lines) {
        tasks.push_back(line.Task);
    }
    return tasks;
}

constexpr std::chrono::seconds Long{20};

std::string ThisHost() {
    char name[HOST_NAME_MAX + 1] = {};
    return ::gethostname(name, sizeof name - 1) == 0 ? name : "host";
}

} // namespace

class RecordQueueTest : public QObject {
    Q_OBJECT

private slots:
    // While the disk holds the first write, the game hands over a whole game's moves: each hand-over returns, the
    // moves wait in order, and once the disk answers they are written in that order, each once.
    void linesWaitWhileTheDiskHoldsAndReachItInOrder() {
        auto disk = std::make_shared<TDisk>();
        disk->Hold(true);
        TRecordQueue queue(WriteTo(disk));
        for (int i = 1; i <= 200; ++i) {
            QVERIFY(queue.Hand(Move(i)));
        }
        QVERIFY(disk->WaitStarted(1));
        QCOMPARE(TasksOf(queue.Pending()), Tasks(1, 200));
        QVERIFY(disk->Written().empty());

        disk->Hold(false);
        QVERIFY(queue.WaitWritten(Long));
        QCOMPARE(disk->Written(), Tasks(1, 200));
        QVERIFY(queue.Pending().empty());
        QCOMPARE(queue.Finish(Long).Count, std::size_t(0));
    }

    // At most Capacity lines wait; the ones beyond are turned away, and the end of the run names every line not
    // known to be kept in the order it was handed over: the turned-away ones, the one the disk holds, the ones
    // behind it. Nothing is written after the write the disk held.
    void theBoundTurnsLinesAwayAndTheEndNamesThemInOrder() {
        auto disk = std::make_shared<TDisk>();
        auto alive = std::make_shared<int>();
        const std::weak_ptr<int> threadHolds = alive;
        TRecordQueue::TUnkept unkept;
        {
            disk->Hold(true);
            TRecordQueue queue(WriteTo(disk, std::move(alive)), 3);
            for (int i = 1; i <= 5; ++i) {
                QCOMPARE(queue.Hand(Move(i)), i <= 3);
            }
            disk->Hold(false);
            QVERIFY(queue.WaitWritten(Long));
            QCOMPARE(disk->Written(), Tasks(1, 3));

            disk->Hold(true);
            QVERIFY(queue.Hand(Move(6)));
            QVERIFY(disk->WaitStarted(4));
            QVERIFY(queue.Hand(Move(7)));
            unkept = queue.Finish(std::chrono::milliseconds(50));
            QVERIFY(!queue.Hand(Move(8)));
            QCOMPARE(queue.Finish(Long).Count, std::size_t(0)); // said once
        }
        QCOMPARE(unkept.Count, std::size_t(4));
        QCOMPARE(TasksOf(unkept.First),
                 (std::vector<std::string>{Move(4).Task, Move(5).Task, Move(6).Task, Move(7).Task}));
        // The queue is gone while its thread is still in the disk. Once the disk answers, the thread finishes the
        // held line, writes nothing more and ends, dropping the write.
        disk->Hold(false);
        QVERIFY(QTest::qWaitFor([&] { return threadHolds.expired(); }, 20000));
        QCOMPARE(disk->Written(), (std::vector<std::string>{Move(1).Task, Move(2).Task, Move(3).Task, Move(6).Task}));
    }

    // The end of the run waits for a disk that answers within the wait, and then nothing is missing.
    void theEndWaitsForADiskThatAnswersInTime() {
        auto disk = std::make_shared<TDisk>();
        disk->Hold(true);
        TRecordQueue queue(WriteTo(disk));
        for (int i = 1; i <= 3; ++i) {
            QVERIFY(queue.Hand(Move(i)));
        }
        QVERIFY(disk->WaitStarted(1));
        std::thread answer([disk] {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            disk->Hold(false);
        });
        const TRecordQueue::TUnkept unkept = queue.Finish(Long);
        answer.join();
        QCOMPARE(unkept.Count, std::size_t(0));
        QCOMPARE(disk->Written(), Tasks(1, 3));
    }

    // More lines missing than are named: the first ones by name, all of them counted.
    void theEndNamesTheFirstAndCountsTheRest() {
        auto disk = std::make_shared<TDisk>();
        disk->Hold(true);
        TRecordQueue queue(WriteTo(disk), 50);
        for (int i = 1; i <= 80; ++i) {
            queue.Hand(Move(i));
        }
        QVERIFY(disk->WaitStarted(1));
        const TRecordQueue::TUnkept unkept = queue.Finish(std::chrono::milliseconds(0));
        disk->Hold(false);
        QCOMPARE(unkept.Count, std::size_t(80));
        QCOMPARE(TasksOf(unkept.First), Tasks(1, static_cast<int>(TRecordQueue::NamedUnkept)));
    }

    // The writer's note on the first move (a player's folder that was not the child's own) and a later failure of
    // the same run both reach the user, each once.
    void aNoteDoesNotHideALaterFailure() {
        const std::vector<std::string> said{"Notiz", "", "Fehler", "Fehler", ""};
        std::size_t next = 0;
        TRecordQueue queue([&](const TRecordLine&) { return said[next++ % said.size()]; });
        for (int i = 1; i <= 5; ++i) {
            QVERIFY(queue.Hand(Move(i)));
        }
        QVERIFY(queue.WaitWritten(Long));
        QCOMPARE(queue.TakeMessage(), std::string("Notiz\nFehler"));
        QCOMPARE(queue.TakeMessage(), std::string());
    }

    // Through the real writer: a folder that cannot be made (a file stands in its way) is said once, from the
    // record's thread, and the lines go on being tried; a good folder gets every line with the time it was
    // handed over at.
    void theWritersMessageComesOnceFromItsThread() {
        QTemporaryDir dir;
        {
            QFile blocker(dir.filePath("datei"));
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        }
        TRecordQueue broken(
            std::make_unique<TRecordWriter>(TRecordPlace{false, false, dir.filePath("datei/x").toStdString()}));
        broken.Hand(Move(1));
        QVERIFY(broken.WaitWritten(Long));
        const std::string message = broken.TakeMessage();
        QVERIFY2(message.starts_with("Der Lernstand kann nicht gespeichert werden: "), message.c_str());
        QCOMPARE(broken.TakeMessage(), std::string());
        broken.Hand(Move(2));
        QVERIFY(broken.WaitWritten(Long));
        QCOMPARE(broken.TakeMessage(), std::string());

        TFixedClock clock;
        SetClock(&clock);
        auto writer = std::make_unique<TRecordWriter>(TRecordPlace{false, false, dir.filePath("gut").toStdString()});
        TRecordWriter* raw = writer.get();
        TRecordQueue good(std::move(writer));
        TRecordLine untimed = Move(1);
        untimed.Time.clear();
        good.Hand(untimed);
        good.Hand(Move(2));
        QVERIFY(good.WaitWritten(Long));
        SetClock(nullptr);
        QCOMPARE(good.TakeMessage(), std::string());
        const QString path = QString::fromStdString(raw->FileOf("Anna"));
        QVERIFY2(path.endsWith(QString::fromStdString(RecordFileName(clock.CalendarTime(), ThisHost(), ::getpid(), 1))),
                 qPrintable(path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = file.readAll().split('\n');
        QCOMPARE(lines.size(), 4); // header, two lines, the empty rest
        QVERIFY(lines[1].startsWith(
            QByteArray::fromStdString(RecordTime(clock.CalendarTime()) + "\tAnna\t101\t20\t1 + 1 =")));
        QVERIFY(lines[2].startsWith(QByteArray::fromStdString(Move(2).Time + "\tAnna\t101\t20\t2 + 1 =")));
    }
};

QTEST_GUILESS_MAIN(RecordQueueTest)
#include "RecordQueueTest.moc"
