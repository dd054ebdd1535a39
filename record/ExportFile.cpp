/*
 * Opens or creates the target by name, checks and narrows it through that one descriptor, and
 * closes it without writing a byte.
 */
#include "record/ExportFile.h"

#include "tools/Descriptor.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace {

std::string Why(int error) {
    switch (error) {
    case EACCES:
    case EPERM:
        return "keine Berechtigung";
    case ENOENT:
    case ENOTDIR:
        return "der Ordner fehlt";
    case EISDIR:
        return "das ist ein Ordner";
    case EROFS:
        return "nur lesbar eingehängt";
    case ENOSPC:
        return "kein Platz mehr";
    default:
        return std::strerror(error);
    }
}

} // namespace

std::string PrepareExportFile(const std::string& path, bool* created) {
    // O_NONBLOCK keeps the open from waiting for a reader on a named pipe. There is no O_TRUNC, so
    // an existing file keeps its content here.
    constexpr int Flags = O_WRONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
    TDescriptor fd(::open(path.c_str(), Flags | O_CREAT | O_EXCL, 0600));
    const bool made = fd.get() >= 0;
    if (!made && errno == EEXIST) {
        fd = TDescriptor(::open(path.c_str(), Flags));
    }
    if (created != nullptr) {
        *created = made;
    }
    if (fd.get() < 0) {
        return "Die Datei „" + path + "“ lässt sich nicht anlegen (" + Why(errno) + ").";
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        return "„" + path + "“ ist keine gewöhnliche Datei.";
    }
    // Mode 0644 has the bit 0004 outside 0640 and is cut to 0640; 0600 has none and stays as it
    // is.
    if ((st.st_mode & 07777 & ~mode_t{0640}) != 0 && ::fchmod(fd.get(), st.st_mode & 0640) != 0) {
        return "Die Datei „" + path + "“ lässt sich nicht vor anderen schützen (" + Why(errno) + ").";
    }
    return {};
}
