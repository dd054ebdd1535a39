#include "record/RecordQueue.h"

#include "tools/Clock.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

namespace {
// The wait of a queue that is destroyed without being finished.
constexpr std::chrono::milliseconds DestroyWait{3000};
} // namespace

struct TRecordQueue::TState {
    std::unique_ptr<TRecordWriter> Writer; // kept here, so a write still held after the end has its writer
    TWrite Write;
    std::size_t Capacity = DefaultCapacity;

    std::mutex Mutex;
    std::condition_variable Wake;    // a line to write, or the end
    std::condition_variable Written; // a line done
    // Waiting lines by their number in the run; the first one is being written while the thread is busy with it.
    std::deque<std::pair<uint64_t, TRecordLine>> Lines;
    std::vector<std::pair<uint64_t, TRecordLine>> TurnedAway; // the first NamedUnkept of them
    std::size_t TurnedAwayCount = 0;
    uint64_t Handed = 0;
    bool Stop = false;
    bool Finished = false;
    std::string Message;
    std::thread Thread;
};

TRecordQueue::TRecordQueue(std::unique_ptr<TRecordWriter> writer, std::size_t capacity)
    : TRecordQueue(TWrite{}, capacity) {
    State->Writer = std::move(writer);
    TRecordWriter* raw = State->Writer.get();
    State->Write = [raw](const TRecordLine& line) { return raw->Write(line); };
}

TRecordQueue::TRecordQueue(TWrite write, std::size_t capacity) : State(std::make_shared<TState>()) {
    State->Write = std::move(write);
    State->Capacity = capacity;
    State->Thread = std::thread(&TRecordQueue::WriteInOrder, State);
}

TRecordQueue::~TRecordQueue() {
    Finish(DestroyWait);
}

void TRecordQueue::WriteInOrder(const std::shared_ptr<TState>& state) {
    std::unique_lock lock(state->Mutex);
    for (;;) {
        state->Wake.wait(lock, [&] { return state->Stop || !state->Lines.empty(); });
        if (state->Stop) {
            return;
        }
        // The line stays first in the queue while it is written, so it counts as waiting until it is done. Only
        // this thread takes lines out, so the reference stays valid while the lock is open.
        const TRecordLine& line = state->Lines.front().second;
        lock.unlock();
        std::string message;
        try {
            message = state->Write(line);
        } catch (...) {
            message = "Der Lernstand kann nicht gespeichert werden: zu wenig Arbeitsspeicher.";
        }
        lock.lock();
        state->Lines.pop_front();
        // A note (the player's folder was not the child's own) must not hide a later failure: both are kept, each
        // once.
        if (!message.empty() && state->Message.find(message) == std::string::npos) {
            state->Message += (state->Message.empty() ? "" : "\n") + message;
        }
        state->Written.notify_all();
    }
}

bool TRecordQueue::Hand(TRecordLine line) noexcept {
    try {
        if (line.Time.empty()) {
            line.Time = RecordTime(TheClock().CalendarTime());
        }
        const std::lock_guard lock(State->Mutex);
        const uint64_t number = ++State->Handed;
        if (State->Finished || State->Lines.size() >= State->Capacity) {
            if (State->TurnedAway.size() < NamedUnkept) {
                State->TurnedAway.emplace_back(number, std::move(line));
            }
            ++State->TurnedAwayCount;
            return false;
        }
        State->Lines.emplace_back(number, std::move(line));
        State->Wake.notify_one();
        return true;
    } catch (...) {
        // Out of memory: this line is lost, the game goes on.
        return false;
    }
}

std::string TRecordQueue::TakeMessage() {
    const std::lock_guard lock(State->Mutex);
    return std::exchange(State->Message, std::string());
}

bool TRecordQueue::WaitWritten(std::chrono::milliseconds wait) {
    std::unique_lock lock(State->Mutex);
    return State->Written.wait_for(lock, wait, [&] { return State->Lines.empty(); });
}

std::vector<TRecordLine> TRecordQueue::Pending() const {
    const std::lock_guard lock(State->Mutex);
    std::vector<TRecordLine> lines;
    lines.reserve(State->Lines.size());
    for (const auto& [number, line] : State->Lines) {
        lines.push_back(line);
    }
    return lines;
}

TRecordQueue::TUnkept TRecordQueue::Finish(std::chrono::milliseconds wait) {
    std::unique_lock lock(State->Mutex);
    if (State->Finished) {
        return {};
    }
    State->Written.wait_for(lock, wait, [&] { return State->Lines.empty(); });
    State->Finished = true;
    State->Stop = true;
    State->Wake.notify_all();

    // The lines not kept, in the order they were handed over: those still waiting and those turned away.
    TUnkept unkept;
    unkept.Count = State->Lines.size() + State->TurnedAwayCount;
    auto waiting = State->Lines.begin();
    auto away = State->TurnedAway.begin();
    while (unkept.First.size() < NamedUnkept && (waiting != State->Lines.end() || away != State->TurnedAway.end())) {
        const bool takeWaiting =
            away == State->TurnedAway.end() || (waiting != State->Lines.end() && waiting->first < away->first);
        unkept.First.push_back(takeWaiting ? (waiting++)->second : (away++)->second);
    }
    const bool busy = !State->Lines.empty();
    lock.unlock();
    // A thread held by the file system is left behind with the shared state; it ends after that write.
    if (busy) {
        State->Thread.detach();
    } else {
        State->Thread.join();
    }
    return unkept;
}
