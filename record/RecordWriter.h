#pragma once
// Writes the learning record of one run of the program: per human player one file of their own, created on the
// player's first move and never opened by anyone else (its name holds the time, the host and the process, and it
// is created exclusively), so many machines may write for one child into a shared folder without a lock. Each
// move is appended as one whole line with a single write and flushed to the file system before Write returns:
// a crash loses at most the line being written, and a reader skips such a torn last line.
//
// A configured folder (the class folder on a school's server) is never made: when it is missing, nothing is
// recorded. In it a child needs only the right to pass through and to make a folder; a player's folder is used
// only when it is the child's own (see PlayerFolderRefusal), else the child gets a new one beside it. What is
// created has the writer's modes exactly, whatever the umask, and keeps the class folder's group.
//
// Nothing is read, created or opened before the first move. A failure (no folder, no permission, a full disk, a
// read-only mount) never reaches the game as an exception: Write hands the German message out once per run and
// tries again quietly on later moves.

#include "record/RecordLine.h"
#include "record/RecordPlace.h"

#include <ctime>
#include <functional>
#include <map>
#include <optional>
#include <string>

// The computer player, whose moves are not recorded.
inline constexpr std::string_view ComputerPlayerName = "PC";

class TRecordWriter {
public:
    using TClock = std::function<std::time_t()>;

    // The place from the configuration and the environment, looked up on the first move.
    TRecordWriter();
    explicit TRecordWriter(TRecordPlace place);
    // For tests and measurements: the host name and process id that name the files, and the clock.
    TRecordWriter(TRecordPlace place, std::string hostName, long pid, TClock clock);
    ~TRecordWriter();
    TRecordWriter(const TRecordWriter&) = delete;
    TRecordWriter& operator=(const TRecordWriter&) = delete;

    // Records a move; an empty Time is filled with the current time. The computer's moves ("PC") and every move
    // under "Lernstand=aus" are left out. Returns the message for the user on the first failure of this run, and
    // once per player the note that the player's folder was not the child's own and the moves go to a new folder
    // of the child's beside it; else the empty text.
    std::string Write(const TRecordLine& line) noexcept;

    // Whether the last move failed to be recorded, and why (the same message, also after it was handed out).
    bool Failed() const { return failed_; }
    const std::string& LastError() const { return lastError_; }
    // The file a player's moves go to; empty before their first recorded move.
    std::string FileOf(const std::string& player) const;

private:
    struct TPlayerFile {
        int Fd = -1;
        std::string Path;
        long long Size = 0;
        // A line was left torn and could not be cut off: the next line starts on a line of its own.
        bool NeedsLineEnd = false;
        // Why the player's usual folder was left alone, for the user once.
        std::string Notice;
        bool NoticeGiven = false;
    };

    std::string Record(const TRecordLine& line);
    std::string Open(TPlayerFile& file, const std::string& player);
    std::string Fail(std::string message);

    std::optional<TRecordPlace> place_;
    std::string hostName_;
    long pid_;
    TClock clock_;
    std::map<std::string, TPlayerFile> files_;
    bool failed_ = false;
    bool reported_ = false;
    std::string lastError_;
};
