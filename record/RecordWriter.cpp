#include "record/RecordWriter.h"

#include "record/RecordNames.h"
#include "tools/Clock.h"
#include "tools/Descriptor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <utility>

namespace {

// Suffixes tried when a file's name is taken (another writer in the same second, host and process).
constexpr int MaxNameTries = 1000;

std::string ReasonFor(int error) {
    switch (error) {
    case ENOSPC:
        return "Der Datenträger ist voll.";
    case EDQUOT:
        return "Der erlaubte Speicherplatz ist aufgebraucht.";
    case EROFS:
        return "Das Laufwerk ist schreibgeschützt.";
    case EACCES:
    case EPERM:
        return "Keine Berechtigung zum Schreiben.";
    case ENOTDIR:
        return "Ein Teil des Pfades ist kein Ordner.";
    case ENOENT:
        return "Der Ordner fehlt.";
    case ELOOP:
        return "Der Ordner ist eine symbolische Verknüpfung.";
    case EIO:
        return "Fehler beim Schreiben auf den Datenträger.";
    case ENAMETOOLONG:
        return "Der Pfad ist zu lang.";
    default:
        return std::strerror(error);
    }
}

std::string FailureText(const std::string& path, int error) {
    return "Der Lernstand kann nicht gespeichert werden: " + path + ": " + ReasonFor(error);
}

// The mode is set outright on what this writer created, so neither a strict umask (077 would hide the record
// from the teachers) nor a loose one (000) decides who reads it. A folder keeps its set-group-ID bit, which
// hands the class folder's group on.
bool SetMode(int fd, mode_t mode) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        return false;
    }
    const mode_t wanted = mode | (S_ISDIR(st.st_mode) ? (st.st_mode & S_ISGID) : 0);
    return (st.st_mode & 07777) == wanted || ::fchmod(fd, wanted) == 0;
}

// Makes the folder and its missing parents with the mode; 0 or the errno of the failure.
int MakeFolders(const std::string& folder, mode_t mode) {
    std::size_t next = 1;
    for (;;) {
        const std::size_t slash = folder.find('/', next);
        const std::string part = folder.substr(0, slash);
        if (!part.empty() && !part.ends_with('/')) {
            if (::mkdir(part.c_str(), mode) == 0) {
                const TDescriptor fd(::open(part.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW));
                if (fd.get() < 0 || !SetMode(fd.get(), mode)) {
                    return errno;
                }
            } else if (errno != EEXIST) {
                return errno;
            } else {
                struct stat st {};
                if (::stat(part.c_str(), &st) != 0) {
                    return errno;
                }
                if (!S_ISDIR(st.st_mode)) {
                    return ENOTDIR;
                }
            }
        }
        if (slash == std::string::npos) {
            return 0;
        }
        next = slash + 1;
    }
}

// Writes the bytes with one call (a second only after a signal interrupted the first before it wrote anything);
// the number written, -1 on an error.
ssize_t WriteOnce(int fd, const std::string& bytes) {
    for (;;) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written >= 0 || errno != EINTR) {
            return written;
        }
    }
}

int Flush(int fd) {
    while (::fdatasync(fd) != 0) {
        if (errno != EINTR) {
            return errno;
        }
    }
    return 0;
}

std::string ThisHostName() {
    char name[HOST_NAME_MAX + 1] = {};
    if (::gethostname(name, sizeof name - 1) != 0) {
        return "host";
    }
    return name;
}

} // namespace

TRecordWriter::TRecordWriter()
    : hostName_(ThisHostName()), pid_(static_cast<long>(::getpid())), clock_([] { return TheClock().CalendarTime(); }) {
}

TRecordWriter::TRecordWriter(TRecordPlace place) : TRecordWriter() {
    place_ = std::move(place);
}

TRecordWriter::TRecordWriter(TRecordPlace place, std::string hostName, long pid, TClock clock)
    : place_(std::move(place)), hostName_(std::move(hostName)), pid_(pid), clock_(std::move(clock)) {}

TRecordWriter::~TRecordWriter() {
    for (auto& [player, file] : files_) {
        if (file.Fd >= 0) {
            ::close(file.Fd);
        }
    }
}

std::string TRecordWriter::FileOf(const std::string& player) const {
    const auto found = files_.find(player);
    return found == files_.end() || found->second.Fd < 0 ? std::string() : found->second.Path;
}

std::string TRecordWriter::Write(const TRecordLine& line) noexcept {
    try {
        return Record(line);
    } catch (...) {
        // Out of memory while making a line: the game goes on without it.
        try {
            return Fail("Der Lernstand kann nicht gespeichert werden: zu wenig Arbeitsspeicher.");
        } catch (...) {
            return {};
        }
    }
}

std::string TRecordWriter::Record(const TRecordLine& line) {
    if (line.Player == ComputerPlayerName) {
        return {};
    }
    if (!place_) {
        place_ = RecordPlaceFromConfig();
    }
    if (place_->Off) {
        return {};
    }
    if (place_->Folder.empty()) {
        return Fail("Der Lernstand kann nicht gespeichert werden: Es gibt keinen Ordner dafür (HOME ist nicht "
                    "gesetzt).");
    }
    TPlayerFile& file = files_[line.Player];
    if (file.Fd < 0) {
        std::string failure = Open(file, line.Player);
        if (!failure.empty()) {
            return Fail(std::move(failure));
        }
    }

    std::string text;
    if (file.NeedsLineEnd) {
        text.push_back('\n');
    }
    if (line.Time.empty()) {
        TRecordLine timed = line;
        timed.Time = RecordTime(clock_());
        text += FormatRecordLine(timed);
    } else {
        text += FormatRecordLine(line);
    }
    const ssize_t written = WriteOnce(file.Fd, text);
    if (written != static_cast<ssize_t>(text.size())) {
        // A short write leaves a torn line in the middle of the file: cut it off, or at least end it, so that
        // the next line stands on its own.
        const int error = written < 0 ? errno : ENOSPC;
        if (written > 0 && ::ftruncate(file.Fd, static_cast<off_t>(file.Size)) != 0) {
            file.Size += written;
            file.NeedsLineEnd = true;
        }
        return Fail(FailureText(file.Path, error));
    }
    file.Size += written;
    file.NeedsLineEnd = false;
    if (const int error = Flush(file.Fd); error != 0) {
        return Fail(FailureText(file.Path, error));
    }
    failed_ = false;
    return {};
}

std::string TRecordWriter::Open(TPlayerFile& file, const std::string& player) {
    // In the user's own folder nobody else reads the record; in a configured (class) folder the group does.
    const mode_t folderMode = place_->Configured ? 0750 : 0700;
    const mode_t fileMode = place_->Configured ? 0640 : 0600;
    const std::string& root = place_->Folder;
    if (const int error = MakeFolders(root, folderMode); error != 0) {
        return FailureText(root, error);
    }
    const TDescriptor rootFd(::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (rootFd.get() < 0) {
        return FailureText(root, errno);
    }
    const std::string folderName = PlayerFolderName(player);
    const std::string folder = root + (root.ends_with('/') ? "" : "/") + folderName;
    const bool created = ::mkdirat(rootFd.get(), folderName.c_str(), folderMode) == 0;
    if (!created && errno != EEXIST) {
        return FailureText(folder, errno);
    }
    // A player's folder that is a symbolic link is not followed: it could lead out of the record folder.
    const TDescriptor folderFd(
        ::openat(rootFd.get(), folderName.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW));
    if (folderFd.get() < 0) {
        return FailureText(folder, errno);
    }
    if (created && !SetMode(folderFd.get(), folderMode)) {
        return FailureText(folder, errno);
    }

    const std::time_t now = clock_();
    for (int suffix = 1; suffix <= MaxNameTries; ++suffix) {
        const std::string name = RecordFileName(now, hostName_, pid_, suffix);
        const std::string path = folder + '/' + name;
        TDescriptor fd(::openat(folderFd.get(), name.c_str(),
                                O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC | O_NOFOLLOW, fileMode));
        if (fd.get() < 0) {
            if (errno == EEXIST) {
                continue;
            }
            return FailureText(path, errno);
        }
        const std::string header = std::string(RecordHeader) + '\n';
        int error = SetMode(fd.get(), fileMode) ? 0 : errno;
        if (error == 0) {
            const ssize_t written = WriteOnce(fd.get(), header);
            error = written == static_cast<ssize_t>(header.size()) ? 0 : (written < 0 ? errno : ENOSPC);
        }
        if (error == 0) {
            error = Flush(fd.get());
        }
        if (error != 0) {
            // A file without its whole header holds nothing: the next move starts afresh.
            ::unlinkat(folderFd.get(), name.c_str(), 0);
            return FailureText(path, error);
        }
        file.Fd = fd.release();
        file.Path = path;
        file.Size = static_cast<long long>(header.size());
        file.NeedsLineEnd = false;
        return {};
    }
    return FailureText(folder, EEXIST);
}

std::string TRecordWriter::Fail(std::string message) {
    failed_ = true;
    lastError_ = std::move(message);
    if (reported_) {
        return {};
    }
    reported_ = true;
    return lastError_;
}
