#include "record/RecordReader.h"

#include "tools/Descriptor.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <utility>

namespace {

// A file larger than this is read only so far; its cut last line counts as torn. No class writes that much in
// years (a move is about 60 bytes), while a stray huge file must not take the reader's memory.
constexpr std::size_t MaxFileBytes = std::size_t{64} << 20;

// The entries of an open folder, sorted; the descriptor stays the caller's.
std::vector<std::string> FolderEntries(int folderFd) {
    std::vector<std::string> names;
    const int own = ::dup(folderFd);
    if (own < 0) {
        return names;
    }
    DIR* dir = ::fdopendir(own);
    if (dir == nullptr) {
        ::close(own);
        return names;
    }
    while (const dirent* entry = ::readdir(dir)) {
        if (entry->d_name[0] != '.') {
            names.emplace_back(entry->d_name);
        }
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

// The whole regular file into the buffer; false when it is no regular file or cannot be read. Opened without
// blocking, so a pipe or a device named *.tsv cannot stop the reader.
bool ReadWholeFile(int folderFd, const std::string& name, std::string& buffer) {
    const TDescriptor fd(::openat(folderFd, name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY));
    struct stat st {};
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        return false;
    }
    buffer.resize(std::min(static_cast<std::size_t>(std::max<off_t>(st.st_size, 0)), MaxFileBytes));
    std::size_t filled = 0;
    for (;;) {
        if (filled == buffer.size()) {
            // The file grew while being read: take what comes, up to the limit.
            if (buffer.size() >= MaxFileBytes) {
                break;
            }
            buffer.resize(std::min(std::max<std::size_t>(buffer.size() * 2, 4096), MaxFileBytes));
        }
        const ssize_t got = ::read(fd.get(), buffer.data() + filled, buffer.size() - filled);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        if (got == 0) {
            break;
        }
        filled += static_cast<std::size_t>(got);
    }
    buffer.resize(filled);
    return true;
}

TPlayerRecord ReadPlayerAt(int folderFd, std::string folderName, TRecordSince since) {
    TPlayerRecord record;
    record.Folder = std::move(folderName);
    std::vector<std::string> names = FolderEntries(folderFd);
    std::erase_if(names, [](const std::string& name) { return name.size() <= 4 || !name.ends_with(".tsv"); });
    // By name without ".tsv": a file that took a suffix because its name was taken comes after the first.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return std::string_view(a).substr(0, a.size() - 4) < std::string_view(b).substr(0, b.size() - 4);
    });
    std::string buffer;
    for (const std::string& name : names) {
        if (!ReadWholeFile(folderFd, name, buffer)) {
            ++record.UnreadFiles;
            continue;
        }
        record.Skipped += ParseRecordFile(buffer, record.Lines, since).Skipped;
    }

    // Sorted by the moment, not by the text: a change to summer time or two machines' offsets would otherwise
    // put lines out of order. Every line taken has a valid time.
    std::vector<std::pair<int64_t, std::size_t>> order;
    order.reserve(record.Lines.size());
    for (std::size_t i = 0; i < record.Lines.size(); ++i) {
        order.emplace_back(RecordInstant(record.Lines[i].Time).value_or(0), i);
    }
    if (!std::is_sorted(order.begin(), order.end())) {
        std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<TRecordLine> sorted;
        sorted.reserve(record.Lines.size());
        for (const auto& [instant, index] : order) {
            sorted.push_back(std::move(record.Lines[index]));
        }
        record.Lines = std::move(sorted);
    }
    return record;
}

} // namespace

TRecordFileStats ParseRecordFile(std::string_view bytes, std::vector<TRecordLine>& lines, TRecordSince since) {
    TRecordFileStats stats;
    // Only whole lines count: what follows the last LF is being written, or was cut by a crash.
    const std::size_t lastEnd = bytes.rfind('\n');
    if (lastEnd == std::string_view::npos) {
        return stats;
    }
    bytes = bytes.substr(0, lastEnd + 1);
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        bytes.remove_prefix(3);
    }
    // Room for every line at once, growing as a vector grows, so a player's many files do not move their
    // lines again and again.
    const auto lineCount = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
    if (lines.capacity() < lines.size() + lineCount) {
        lines.reserve(std::max(lines.size() + lineCount, 2 * lines.capacity()));
    }
    std::size_t end = bytes.find('\n');
    std::string_view header = bytes.substr(0, end);
    if (header.ends_with('\r')) {
        header.remove_suffix(1);
    }
    const std::optional<TRecordFormat> format = RecordFormatOf(header);
    const bool known = format.has_value();
    if (!known) {
        ++stats.Skipped;
    }
    for (std::size_t start = end + 1; start < bytes.size(); start = end + 1) {
        end = bytes.find('\n', start);
        const std::string_view text = bytes.substr(start, end - start);
        if (!known) {
            ++stats.Skipped;
            continue;
        }
        std::optional<TRecordLine> line = ParseRecordLine(text, *format);
        if (!line) {
            ++stats.Skipped;
            continue;
        }
        if (!since.empty() && std::string_view(line->Time).substr(0, 10) < since) {
            continue;
        }
        lines.push_back(std::move(*line));
        ++stats.Lines;
    }
    return stats;
}

TPlayerRecord ReadPlayerRecord(const std::string& folder, TRecordSince since) {
    const TDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    const std::size_t slash = folder.find_last_not_of('/');
    std::string name = folder.substr(0, slash == std::string::npos ? 0 : slash + 1);
    name = name.substr(name.rfind('/') == std::string::npos ? 0 : name.rfind('/') + 1);
    if (fd.get() < 0) {
        TPlayerRecord record;
        record.Folder = std::move(name);
        return record;
    }
    return ReadPlayerAt(fd.get(), std::move(name), since);
}

bool ForEachPlayerRecord(
    const std::string& root, TRecordSince since,
    const std::function<void(TPlayerRecord&& player, std::size_t index, std::size_t count)>& take) {
    const TDescriptor rootFd(::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (rootFd.get() < 0) {
        return false;
    }
    std::vector<std::string> names = FolderEntries(rootFd.get());
    for (std::size_t i = 0; i < names.size(); ++i) {
        // A player's folder that is a symbolic link is passed over: it may lead out of the record folder.
        const TDescriptor folderFd(
            ::openat(rootFd.get(), names[i].c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
        if (folderFd.get() >= 0) {
            take(ReadPlayerAt(folderFd.get(), std::move(names[i]), since), i, names.size());
        }
    }
    return true;
}

std::vector<TPlayerRecord> ReadRecordRoot(const std::string& root, TRecordSince since) {
    std::vector<TPlayerRecord> players;
    ForEachPlayerRecord(root, since, [&players](TPlayerRecord&& player, std::size_t, std::size_t) {
        players.push_back(std::move(player));
    });
    return players;
}
