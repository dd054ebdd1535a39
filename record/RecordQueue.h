#pragma once
// The learning record's own thread. The game's thread hands each line over and goes on at once; the record's
// thread writes the lines through TRecordWriter in the order they were handed over, one write and flush each. A
// folder on a school's server that takes hundreds of milliseconds per flush, or stops answering for a while,
// never holds up a child's turn: the lines wait in memory until it answers again.
//
// The lines waiting are bounded (Capacity, 4096 by default: hours of play). A line handed over while the queue is
// full is not kept; it is counted and named at the end of the run with the lines still waiting then. At the end
// (Finish) the game's thread waits a bounded time for the lines still waiting, then gives up on them: a write
// the file system still holds is left to the record's thread, which writes nothing after it.

#include "record/RecordLine.h"
#include "record/RecordWriter.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TRecordQueue {
public:
    // Writes one line and flushes it; returns the message for the user on the first failure of the run, else the
    // empty text (as TRecordWriter::Write).
    using TWrite = std::function<std::string(const TRecordLine&)>;

    static constexpr std::size_t DefaultCapacity = 4096;
    // How many of the lines not kept are named one by one at the end.
    static constexpr std::size_t NamedUnkept = 10;

    // The lines not known to be on the disk when the run ended.
    struct TUnkept {
        std::size_t Count = 0;
        std::vector<TRecordLine> First; // the first NamedUnkept of them, in the order they were handed over
    };

    explicit TRecordQueue(std::unique_ptr<TRecordWriter> writer, std::size_t capacity = DefaultCapacity);
    // For tests: a write of their own in place of the file's.
    explicit TRecordQueue(TWrite write, std::size_t capacity = DefaultCapacity);
    // Finishes with the bounded wait unless Finish ran already.
    ~TRecordQueue();
    TRecordQueue(const TRecordQueue&) = delete;
    TRecordQueue& operator=(const TRecordQueue&) = delete;

    // Hands a move's line over without waiting for the disk; an empty Time is the clock's time now. False when
    // the line is not kept: the queue is full, or finished.
    bool Hand(TRecordLine line) noexcept;
    // Why the record cannot be kept, once per run (from the record's thread): the text is handed out once.
    std::string TakeMessage();
    // Waits up to `wait` until every line handed over is written (or failed to be); true when none waits.
    bool WaitWritten(std::chrono::milliseconds wait);
    // The lines handed over and not yet written, in order: with what is on the disk, what was decided.
    std::vector<TRecordLine> Pending() const;
    // The end of the run: waits up to `wait` for the lines still waiting, then takes no more and says which lines
    // are not known to be kept (those still waiting, and those the bound turned away). Once; later calls find
    // nothing.
    TUnkept Finish(std::chrono::milliseconds wait);

private:
    struct TState;
    static void WriteInOrder(const std::shared_ptr<TState>& state);

    // Shared with the record's thread, which may outlive the queue when the file system holds its last write.
    std::shared_ptr<TState> State;
};
