#pragma once
// Reads the learning record: one file's bytes, a player's folder (all of their files) or the whole record folder
// (every player). Reading never changes anything, follows no symbolic link inside the record folder, and takes
// any bytes (binary junk, other encodings, endless lines) without a crash or a hang: what is not a line of the
// record is counted and left out.

#include "record/RecordLine.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Lines before this local date ("YYYY-MM-DD", compared with the first ten characters of the time) are left
// out; the empty text leaves none out.
using TRecordSince = std::string_view;

struct TRecordFileStats {
    std::size_t Lines = 0;   // lines taken
    std::size_t Skipped = 0; // lines rejected (a torn last line is not counted: it is being written or was cut)
};

// Appends the lines of one file's bytes to `lines`. The first line must be the header (a UTF-8 byte order mark
// before it is allowed); a file with another first line gives no lines, and each of its lines counts as
// rejected. Whatever follows the last LF is a torn line and is left out without being counted.
TRecordFileStats ParseRecordFile(std::string_view bytes, std::vector<TRecordLine>& lines, TRecordSince since = {});

struct TPlayerRecord {
    std::string Folder;             // the name of the player's folder
    std::vector<TRecordLine> Lines; // every file's lines, sorted by time; equal times keep file and line order
    std::size_t Skipped = 0;        // lines rejected
    std::size_t UnreadFiles = 0;    // .tsv files that could not be read
};

// A player's folder: every regular file named *.tsv in it.
TPlayerRecord ReadPlayerRecord(const std::string& folder, TRecordSince since = {});
// Every player folder of the record folder, sorted by folder name. Names starting with a dot are left out.
std::vector<TPlayerRecord> ReadRecordRoot(const std::string& root, TRecordSince since = {});
// The same, one player at a time: each is handed to `take` with its place and the number of players, and let
// go before the next is read, so a whole class need not be in memory at once. False when the folder cannot be
// opened as a folder.
bool ForEachPlayerRecord(const std::string& root, TRecordSince since,
                         const std::function<void(TPlayerRecord&& player, std::size_t index, std::size_t count)>& take);
