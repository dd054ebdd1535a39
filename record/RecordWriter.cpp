#include "record/RecordWriter.h"

#include "record/RecordNames.h"
#include "tools/Clock.h"
#include "tools/Descriptor.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <iterator>
#include <random>
#include <utility>

namespace {

// Suffixes tried when a file's name is taken (another writer in the same second, host and process).
constexpr int MaxNameTries = 1000;

// What the writer was doing when the system said no: a refusal means something else for each.
enum class TStep { Enter, MakeFolder, MakeFile, Write };

std::string ReasonFor(int error, TStep step) {
    switch (error) {
    case ENOSPC:
        return "Der Datenträger ist voll.";
    case EDQUOT:
        return "Der erlaubte Speicherplatz ist aufgebraucht.";
    case EROFS:
        return "Das Laufwerk ist schreibgeschützt.";
    case EACCES:
    case EPERM:
        switch (step) {
        case TStep::Enter:
            return "Dieses Konto (" + AccountName(::geteuid()) + ") darf den Ordner nicht öffnen.";
        case TStep::MakeFolder:
            return "Dieses Konto (" + AccountName(::geteuid()) + ") darf darin keinen Ordner anlegen.";
        case TStep::MakeFile:
            return "Dieses Konto (" + AccountName(::geteuid()) + ") darf darin keine Datei anlegen.";
        case TStep::Write:
            break;
        }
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
    case EEXIST:
        return "Alle Namen, die dafür in Frage kommen, sind schon vergeben.";
    default:
        return std::strerror(error);
    }
}

constexpr std::string_view FailureStart = "Der Lernstand kann nicht gespeichert werden: ";

std::string FailureText(const std::string& path, int error, TStep step = TStep::Write) {
    return std::string(FailureStart) + path + ": " + ReasonFor(error, step);
}

std::string Quoted(const std::string& name) {
    return "\u201E" + name + "\u201C";
}

std::string Join(const std::string& folder, const std::string& name) {
    return folder + (folder.ends_with('/') ? "" : "/") + name;
}

// Files and folders are created with exactly the writer's modes, so neither a strict umask (077 would hide the
// record from the teachers) nor a loose one (000) decides who reads it. A folder's mode cannot be set afterwards:
// chmod by a child who is not in the class folder's group drops the set-group-ID bit the kernel gave the folder,
// and with it the group its files get. The umask is the process's, so the creating thread takes a file system
// context of its own once and clears its umask only there while it creates.
class TExactModes {
public:
    // modes: every permission bit the writer gives (0750 or 0700).
    explicit TExactModes(mode_t modes) {
        thread_local const bool ownContext = ::unshare(CLONE_FS) == 0;
        // Where a sandbox forbids a context of its own, the process's umask is opened for that moment only for
        // the writer's own bits (after a moment of the strictest one): what another thread creates meanwhile is
        // never opened to anyone outside the group.
        old_ = ::umask(ownContext ? 0 : 077);
        if (!ownContext) {
            ::umask(old_ & ~modes);
        }
    }
    ~TExactModes() { ::umask(old_); }
    TExactModes(const TExactModes&) = delete;
    TExactModes& operator=(const TExactModes&) = delete;

private:
    mode_t old_ = 0;
};

// A file's mode set outright where the umask could not be kept out.
bool SetFileMode(int fd, mode_t mode) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        return false;
    }
    return (st.st_mode & 07777) == mode || ::fchmod(fd, mode) == 0;
}

// Makes the folder and its missing parents with the mode; 0 or the errno of the failure.
int MakeFolders(const std::string& folder, mode_t mode) {
    std::size_t next = 1;
    for (;;) {
        const std::size_t slash = folder.find('/', next);
        const std::string part = folder.substr(0, slash);
        if (!part.empty() && !part.ends_with('/')) {
            if (::mkdir(part.c_str(), mode) != 0) {
                if (errno != EEXIST) {
                    return errno;
                }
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

// Six letters no one can guess ahead, for a folder of the child's own when even its usual other name is taken.
std::string RandomLetters() {
    static constexpr std::string_view Letters = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device device;
    std::string letters;
    for (int i = 0; i < 6; ++i) {
        letters.push_back(Letters[device() % Letters.size()]);
    }
    return letters;
}

// Whether the folder lies on an SMB share, which may show for everything the owner and modes its mount options
// fix instead of the real ones.
bool OnSmbShare(int fd) {
    constexpr unsigned long SmbMagics[] = {0xFF534D42UL, 0xFE534D42UL, 0x517BUL};
    struct statfs fs {};
    if (::fstatfs(fd, &fs) != 0) {
        return false;
    }
    const auto type = static_cast<unsigned long>(fs.f_type) & 0xFFFFFFFFUL;
    return std::find(std::begin(SmbMagics), std::end(SmbMagics), type) != std::end(SmbMagics);
}

// The player's folder the writer may use, opened for the file's creation only (O_PATH); or why there is none.
struct TPlayerFolder {
    int Fd = -1; // the caller's to close
    std::string Name;
    std::string Failure;
    // Why the usual folder was left alone; empty when it is used.
    std::string Refusal;
};

// Tries to give each random name this often before the writer gives up.
constexpr int MaxRandomTries = 100;

TPlayerFolder ChoosePlayerFolder(int rootFd, const std::string& root, const std::string& usual, mode_t mode) {
    TPlayerFolder chosen;
    struct stat rootStat {};
    if (::fstat(rootFd, &rootStat) != 0) {
        chosen.Failure = FailureText(root, errno, TStep::Enter);
        return chosen;
    }
    const uid_t account = ::geteuid();
    const bool smb = OnSmbShare(rootFd);
    // The account's name is looked up only when needed: on a school's network that may ask a directory server.
    std::string own;
    for (int attempt = 0; attempt < 2 + MaxRandomTries; ++attempt) {
        if (attempt == 1) {
            own = OwnPlayerFolderName(usual, AccountName(account));
        }
        const std::string name = attempt == 0 ? usual : attempt == 1 ? own : own + "-" + RandomLetters();
        const bool created = ::mkdirat(rootFd, name.c_str(), mode) == 0;
        if (!created && errno != EEXIST) {
            chosen.Failure = FailureText(attempt == 0 ? root : Join(root, name), errno, TStep::MakeFolder);
            return chosen;
        }
        if (!created && attempt >= 2) {
            continue;
        }
        // A link is opened as itself and then refused: nothing outside the record folder is ever followed.
        TDescriptor fd(::openat(rootFd, name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        if (fd.get() < 0) {
            chosen.Failure = FailureText(Join(root, name), errno, TStep::Enter);
            return chosen;
        }
        struct stat st {};
        if (::fstat(fd.get(), &st) != 0) {
            chosen.Failure = FailureText(Join(root, name), errno, TStep::Enter);
            return chosen;
        }
        std::string refusal = PlayerFolderRefusal(st, rootStat, account);
        // On an SMB share a folder that shows just the class folder's owner and mode shows the mount's fixed
        // values, not anyone's: there the server alone decides who may write where. Where the share shows the
        // real owners, a folder another child made shows that child.
        if (smb && S_ISDIR(st.st_mode) && st.st_uid == rootStat.st_uid && st.st_mode == rootStat.st_mode) {
            refusal.clear();
        }
        // A folder made this moment is the account's even where the file system shows fixed owners and modes
        // (a share mounted with them): in a class folder with the sticky bit nobody else can put another in
        // its place.
        if (refusal.empty() || (created && S_ISDIR(st.st_mode))) {
            chosen.Fd = fd.release();
            chosen.Name = name;
            return chosen;
        }
        if (attempt == 0) {
            chosen.Refusal = std::move(refusal);
        }
    }
    chosen.Failure = FailureText(Join(root, own), EEXIST, TStep::MakeFolder);
    return chosen;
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
    std::string notice;
    if (!file.NoticeGiven && !file.Notice.empty()) {
        file.NoticeGiven = true;
        notice = std::move(file.Notice);
    }
    const auto withNotice = [&notice](std::string message) {
        return notice.empty() ? message : message.empty() ? notice : notice + "\n" + message;
    };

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
        return withNotice(Fail(FailureText(file.Path, error)));
    }
    file.Size += written;
    file.NeedsLineEnd = false;
    if (const int error = Flush(file.Fd); error != 0) {
        return withNotice(Fail(FailureText(file.Path, error)));
    }
    failed_ = false;
    return notice;
}

std::string TRecordWriter::Open(TPlayerFile& file, const std::string& player) {
    // In the user's own folder nobody else reads the record; in a configured (class) folder the group does.
    const bool classFolder = place_->Configured;
    const mode_t folderMode = classFolder ? 0750 : 0700;
    const mode_t fileMode = classFolder ? 0640 : 0600;
    const std::string& root = place_->Folder;
    const TExactModes exactModes(folderMode);
    // A configured folder is the school's: when it is missing (a share not mounted) nothing is made in its place,
    // where no teacher would ever look. The user's own folder is made as needed.
    if (!classFolder) {
        if (const int error = MakeFolders(root, folderMode); error != 0) {
            return FailureText(root, error, TStep::MakeFolder);
        }
    }
    // Passing through is all a child may do in a class folder: it may make folders there, but not list them.
    const TDescriptor rootFd(::open(root.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (rootFd.get() < 0) {
        if (classFolder && errno == ENOENT) {
            return std::string(FailureStart) + "Den Klassenordner " + root +
                   " gibt es nicht. Ist das Laufwerk des Schulservers nicht verbunden?";
        }
        return FailureText(root, errno, TStep::Enter);
    }
    const std::string usual = PlayerFolderName(player);
    TPlayerFolder folder = ChoosePlayerFolder(rootFd.get(), root, usual, folderMode);
    const TDescriptor folderFd(folder.Fd);
    if (!folder.Failure.empty()) {
        return folder.Failure;
    }
    const std::string folderPath = Join(root, folder.Name);
    if (!folder.Refusal.empty()) {
        file.Notice = "Der Lernstand von " + player + " wird im neuen Ordner " + folderPath +
                      " gespeichert: Der Ordner " + Quoted(usual) + " " + folder.Refusal + ". Er bleibt, wie er ist.";
    }

    const std::time_t now = clock_();
    for (int suffix = 1; suffix <= MaxNameTries; ++suffix) {
        const std::string name = RecordFileName(now, hostName_, pid_, suffix);
        const std::string path = folderPath + '/' + name;
        TDescriptor fd(::openat(folderFd.get(), name.c_str(),
                                O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC | O_NOFOLLOW, fileMode));
        if (fd.get() < 0) {
            if (errno == EEXIST) {
                continue;
            }
            return FailureText(folderPath, errno, TStep::MakeFile);
        }
        const std::string header = std::string(RecordHeader) + '\n';
        int error = SetFileMode(fd.get(), fileMode) ? 0 : errno;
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
    return FailureText(folderPath, EEXIST, TStep::MakeFile);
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
