#pragma once
// Reads the learning record: one file's bytes, a player's folder (all of their files) or the whole record folder
// (every player). Reading never changes anything, follows no symbolic link inside the record folder, and takes
// any bytes (binary junk, other encodings, endless lines, files of blank lines) without a crash, a hang or
// memory beyond its bounds: what is not a line of the record is counted, and every file and folder left out is
// named with the reason.
//
// A player is a name in the lines, not a folder: a folder of the old naming rule may hold two names, and one
// name may have lines in the folder of each rule. In a class folder, where children's accounts write, a player
// is also the account that owns the files: a child's lines are those of files the child's account owns in the
// child's own folder; lines anywhere else are kept apart, marked with the account that wrote them. In a folder
// that one account writes for everyone (a family's), the names suffice.

#include "record/RecordLine.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Lines before this local date ("YYYY-MM-DD", compared with the first ten characters of the time) are left
// out; the empty text leaves none out.
using TRecordSince = std::string_view;

// Bytes of lines taken for one player from all of their files; what comes after is counted, not kept. A year
// of daily games is about 3 MB.
inline constexpr std::size_t MaxPlayerBytes = std::size_t{64} << 20;
// A line longer than this is no line of the record (a move is about 70 bytes).
inline constexpr std::size_t MaxRecordLineBytes = std::size_t{16} << 10;

struct TRecordFileStats {
    std::size_t Lines = 0;      // lines taken
    std::size_t Skipped = 0;    // lines left out: rejected, torn at the end, or beyond MaxPlayerBytes
    bool UnknownFormat = false; // the first line is no header of the record: every line left out
    bool Torn = false;          // the last line has no line feed (being written, or cut by a crash)
    std::size_t OverLimit = 0;  // of Skipped, lines beyond the player's bytes
};

// Appends the lines of one file's bytes to `lines`. The first line must be a header (a UTF-8 byte order mark
// before it is allowed); a file with another first line gives no lines, and each of its lines counts as
// skipped. Whatever follows the last LF is a torn line and counts as skipped. `budget`, when given, is the number
// of bytes of lines still to be taken; it is lowered by each line taken.
TRecordFileStats ParseRecordFile(std::string_view bytes, std::vector<TRecordLine>& lines, TRecordSince since = {},
                                 std::size_t* budget = nullptr);

// A file or folder that was left out, whole or in part, and why.
struct TRecordProblem {
    std::string Path;      // below the folder read: "Mia/Export.tsv", "Mia"
    std::string Reason;    // German: "unbekanntes Format", "nicht lesbar (Keine Berechtigung)"
    std::size_t Lines = 0; // lines left out
    bool Unread = false;   // a file or folder that could not be read at all
};

// "Mia/Export.tsv: unbekanntes Format, 20 Zeilen übersprungen".
std::string RecordProblemText(const TRecordProblem& problem);

struct TPlayerRecord {
    std::string Folder;   // the player's folder (the first of them, by name)
    std::string Name;     // the player's name in the lines; from the folder's name when it has none
    std::string Account;  // in a class folder: the login name of the account that wrote the lines
    bool Foreign = false; // lines not in the player's own folder or not under its account
    // Every file's lines, sorted by time; equal times keep file and line order. Each line's File tells its file
    // apart from the player's others (a game's number is unique within its file only).
    std::vector<TRecordLine> Lines;
    std::size_t Skipped = 0;     // lines left out
    std::size_t UnreadFiles = 0; // .tsv files that could not be read
    std::vector<TRecordProblem> Problems;
};

// One player's folder: every regular file named *.tsv in it, as one player (the name of its last line).
TPlayerRecord ReadPlayerRecord(const std::string& folder, TRecordSince since = {});

// The lines of one name under the record folder: from the name's folder by the new and by the old rule, only
// the lines of that name. For practice, which reads the child's own record.
TPlayerRecord ReadNamedPlayer(const std::string& root, const std::string& playerName, TRecordSince since = {});

struct TRecordFolderRead {
    bool Opened = false;         // the folder could be opened
    bool PlayerFolder = false;   // the folder held record files itself: it was read as one child's folder
    bool ClassFolder = false;    // more than one account wrote: players are told apart by account too
    std::size_t RecordFiles = 0; // files with a header of the record
    std::size_t Skipped = 0;     // lines left out, of every player
    std::size_t UnreadFiles = 0;
    std::size_t UnreadFolders = 0;
    std::vector<TRecordProblem> Problems; // by path
};

// Every player of the record folder (or, when the folder holds record files itself, of that one folder): each is
// handed to `take` with the place of its folders among all and their number, and let go before the next folders
// are read, so a whole school need not be in memory at once. Names starting with a dot are left out. With
// `threads` above 1 that many groups of folders are read at once, and `take` is called from as many threads at
// once: the caller keeps its own data safe.
TRecordFolderRead
ReadRecordFolder(const std::string& root, TRecordSince since,
                 const std::function<void(TPlayerRecord&& player, std::size_t index, std::size_t count)>& take,
                 unsigned threads = 1);

// The same without the account of what was left out; false when the folder cannot be opened as a folder.
bool ForEachPlayerRecord(const std::string& root, TRecordSince since,
                         const std::function<void(TPlayerRecord&& player, std::size_t index, std::size_t count)>& take);
// Every player at once.
std::vector<TPlayerRecord> ReadRecordRoot(const std::string& root, TRecordSince since = {});
