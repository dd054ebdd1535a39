#pragma once
// Files the overview is saved to (a PDF, a table): they hold children's records, so no one but the user and the
// user's group may read them, whatever the umask. Standard library and POSIX only.

#include <string>

// Makes the file ready to be written by name: created empty with mode 0600 when it is missing, and an existing
// regular file has its mode cut to at most 0640 before anything is written into it. Returns a German message
// when the file cannot be made or is no regular file; else the empty text. `created` says whether the file was
// made here (to be removed again when writing it fails).
std::string PrepareExportFile(const std::string& path, bool* created = nullptr);
