/*
 * Record folders are read back into players with their lines in order of time. ReadRecordFolder
 * lists the root, tells a single player's folder from a folder of folders, joins related folders
 * with GroupFolders and lets workers run a TGroupReader over whole groups. There a file passes in
 * blocks through TLineParser, its lines are dealt out to players, and the players are sorted and
 * handed to `take`. What cannot be read does not stop the rest; it ends up in counts and problems.
 * With several workers `take` is called from several threads at once and must allow for that.
 */
#include "record/RecordReader.h"

#include "record/RecordNames.h"
#include "tools/Descriptor.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <map>
#include <mutex>
#include <numeric>
#include <optional>
#include <thread>
#include <tuple>
#include <utility>

namespace {

constexpr std::size_t ReadBlockBytes = std::size_t{1} << 20;

// Splits bytes that come in blocks into lines and takes those of the record; keeps at most one unfinished line,
// and of that no more than MaxRecordLineBytes.
class TLineParser {
public:
    // The parser appends to the caller's vector and draws on the caller's budget, so both must
    // outlive it; a null budget means no limit.
    TLineParser(std::vector<TRecordLine>& lines, TRecordSince since, std::size_t* budget)
        : lines_(lines), since_(since), budget_(budget) {}

    // A line that lies whole in one block is parsed where it is, without a copy; only a line split
    // between blocks goes through pending_. The blocks "ab" and "c\nd" give the line "abc" and
    // leave "d" held.
    void Feed(std::string_view bytes) {
        while (!bytes.empty()) {
            const void* found = std::memchr(bytes.data(), '\n', bytes.size());
            if (found == nullptr) {
                Hold(bytes);
                return;
            }
            const auto length = static_cast<std::size_t>(static_cast<const char*>(found) - bytes.data());
            if (pending_.empty() && !overlong_) {
                Line(bytes.substr(0, length), false);
            } else {
                Hold(bytes.substr(0, length));
                Line(pending_, overlong_);
                pending_.clear();
                overlong_ = false;
            }
            bytes.remove_prefix(length + 1);
        }
    }

    // To be called once, after the last block. Text without a closing newline is a line whose
    // writing may have broken off, so it is counted as skipped and not parsed, even if it looks
    // complete. A file that ends in a newline leaves nothing here.
    TRecordFileStats Finish() {
        if (!pending_.empty() || overlong_) {
            stats_.Torn = true;
            ++stats_.Skipped;
            pending_.clear();
            overlong_ = false;
        }
        return stats_;
    }

private:
    void Hold(std::string_view part) {
        if (overlong_) {
            return;
        }
        // From here on the line is only waited out: its text is dropped, the swap gives the memory
        // back (clear would keep it), and the flag stays set until Feed meets the newline or
        // Finish is called.
        if (pending_.size() + part.size() > MaxRecordLineBytes) {
            overlong_ = true;
            std::string().swap(pending_);
            return;
        }
        pending_.append(part);
    }

    void Line(std::string_view text, bool overlong) {
        // The first line names the format and is never a move. Without a format it understands,
        // the parser cannot read the lines below, so the header and all lines after it count as
        // skipped.
        if (first_) {
            first_ = false;
            // A byte order mark, as some editors put before UTF-8 text, would otherwise keep the
            // format line from being recognised.
            if (text.starts_with("\xEF\xBB\xBF")) {
                text.remove_prefix(3);
            }
            format_ = overlong ? std::nullopt : RecordFormatOf(text);
            if (!format_) {
                stats_.UnknownFormat = true;
                ++stats_.Skipped;
            }
            return;
        }
        // The length is checked here too, because a line parsed straight from its block never went
        // through Hold.
        if (!format_ || overlong || text.size() > MaxRecordLineBytes) {
            ++stats_.Skipped;
            return;
        }
        // Once the budget is used up, lines are counted without the cost of parsing them.
        if (budget_ != nullptr && *budget_ == 0) {
            ++stats_.Skipped;
            ++stats_.OverLimit;
            return;
        }
        std::optional<TRecordLine> line = ParseRecordLine(text, *format_);
        if (!line) {
            ++stats_.Skipped;
            return;
        }
        // The first ten characters are compared as text, and a line equal to since_ is kept. A
        // line that is too old was left out on request: it counts neither as skipped nor against
        // the budget.
        if (!since_.empty() && std::string_view(line->Time).substr(0, 10) < since_) {
            return;
        }
        // What a line costs in memory: its bytes and the record itself.
        const std::size_t cost = text.size() + sizeof(TRecordLine);
        if (budget_ != nullptr) {
            // The first line that does not fit sets the budget to zero, so a shorter one later
            // cannot slip in and leave a gap. With 300 bytes left, a line costing 350 is refused,
            // and so is the next one costing 200.
            if (*budget_ < cost) {
                *budget_ = 0;
                ++stats_.Skipped;
                ++stats_.OverLimit;
                return;
            }
            *budget_ -= cost;
        }
        lines_.push_back(std::move(*line));
        ++stats_.Lines;
    }

    std::vector<TRecordLine>& lines_;
    TRecordSince since_;
    // Shared by the files of one group, so the limit holds for them together and not for a single
    // file.
    std::size_t* budget_;
    TRecordFileStats stats_;
    std::string pending_;
    bool overlong_ = false;
    bool first_ = true;
    // Empty until the first line is read, and afterwards when that line named no known format.
    std::optional<TRecordFormat> format_;
};

std::string ErrorText(int error) {
    switch (error) {
    case EACCES:
    case EPERM:
        return "Keine Berechtigung";
    case ENOENT:
        return "verschwunden";
    case EIO:
        return "Ein-/Ausgabefehler";
    default:
        return std::strerror(error);
    }
}

// The entries of an open folder but those starting with a dot, sorted; the descriptor stays the caller's.
// False when the folder cannot be listed.
bool FolderEntries(int folderFd, std::vector<std::string>& names, int& error) {
    names.clear();
    // closedir closes the descriptor it was given, so the listing works on a duplicate and the
    // caller's stays open.
    const int own = ::dup(folderFd);
    if (own < 0) {
        error = errno;
        return false;
    }
    DIR* dir = ::fdopendir(own);
    if (dir == nullptr) {
        error = errno;
        ::close(own);
        return false;
    }
    // A duplicate shares the position in the folder with the original: start from the beginning.
    ::rewinddir(dir);
    // readdir returns null both at the end and on an error; only errno tells them apart. It is
    // therefore cleared before each call, as storing a name in between may change it.
    errno = 0;
    while (const dirent* entry = ::readdir(dir)) {
        if (entry->d_name[0] != '.') {
            names.emplace_back(entry->d_name);
        }
        errno = 0;
    }
    error = errno;
    ::closedir(dir);
    // GroupFolders searches the folder names by halves and relies on this order.
    std::sort(names.begin(), names.end());
    return error == 0;
}

bool IsRecordFileName(const std::string& name) {
    return name.size() > 4 && name.ends_with(".tsv");
}

std::string AccountName(uid_t uid) {
    // Readers of many folders at once share what they learnt.
    static std::mutex guard;
    static std::map<uid_t, std::string> known;
    const std::lock_guard lock(guard);
    // An account is looked up once, and a number without a name is remembered too, as "#1001". The
    // lock is held during the lookup, so other readers wait for its result instead of asking
    // again.
    if (const auto it = known.find(uid); it != known.end()) {
        return it->second;
    }
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    std::string name = ::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr
                           ? std::string(found->pw_name)
                           : "#" + std::to_string(uid);
    return known.emplace(uid, std::move(name)).first->second;
}

// Whether the folder is one the player's name gives: by the new rule, by the old one, or a folder of the
// child's own beside a taken one.
bool FolderOfName(const std::string& folder, const std::string& player) {
    const std::string own = PlayerFolderName(player);
    // With "Lena" as the player's folder, "Lena~max" belongs to it; "Lenamax" does not, nor does
    // "Lena~" with nothing after the sign.
    return folder == own || folder == OldPlayerFolderName(player) ||
           (folder.size() > own.size() + 1 && folder.starts_with(own) && folder[own.size()] == '~');
}

struct TFolder {
    std::string Name;  // below the root; empty for the root itself
    std::string Shown; // in messages and as the record's folder
};

// Reads one group of folders (those of one child), parses their files and hands the players found to `take`.
class TGroupReader {
public:
    TGroupReader(int rootFd, TRecordSince since, bool classFolder, TRecordFolderRead& result)
        : rootFd_(rootFd), since_(since), classFolder_(classFolder), result_(result) {}

    // One reader serves many groups in turn, so everything but the read block is reset first. The
    // budget is set once for the group: lines in a child's old folder and in its new one draw on
    // the same limit.
    std::vector<TPlayerRecord> ReadFolders(const std::vector<TFolder>& folders) {
        budget_ = MaxPlayerBytes;
        players_.clear();
        order_.clear();
        problems_.clear();
        fileSerial_ = 0;
        skipped_ = 0;
        unread_ = 0;
        for (const TFolder& folder : folders) {
            ReadFolder(folder);
        }
        std::vector<TPlayerRecord> records;
        // order_ keeps the players as they were first met, where the map alone would give them in
        // order of their keys.
        for (const auto& key : order_) {
            TPlayerRecord& player = players_[key];
            SortByMoment(player.Lines);
            records.push_back(std::move(player));
        }
        if (records.empty() && unread_ > 0) {
            // Files that could not be read: the folder still shows as a child, with what was left out.
            TPlayerRecord empty;
            empty.Folder = folders.front().Shown;
            // Of a cut name only the beginning can be read back, so the folder's name is shown
            // instead of half a name.
            bool cut = false;
            const std::optional<std::string> name = PlayerNameOfFolder(empty.Folder, &cut);
            empty.Name = name && !cut ? *name : empty.Folder;
            records.push_back(std::move(empty));
        }
        // What was left out belongs to the group's first player; the folder's account has them all.
        if (!records.empty()) {
            records.front().Skipped = skipped_;
            records.front().UnreadFiles = unread_;
            records.front().Problems = std::move(problems_);
        }
        return records;
    }

private:
    using TKey = std::tuple<std::string, uid_t, bool>;

    // Noted twice: in the result for the whole reading, and in the group's own list, which
    // ReadFolders gives to its first player.
    void Problem(std::string path, std::string reason, std::size_t lines, bool unread) {
        TRecordProblem problem{std::move(path), std::move(reason), lines, unread};
        result_.Problems.push_back(problem);
        problems_.push_back(std::move(problem));
    }

    void ReadFolder(const TFolder& folder) {
        // An empty name means the root itself, which is already open. Any other folder is opened
        // relative to the root and without following a link, so an entry replaced since the
        // listing makes the open fail instead of leading elsewhere.
        const TDescriptor own(
            folder.Name.empty()
                ? ::dup(rootFd_)
                : ::openat(rootFd_, folder.Name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
        struct stat st {};
        std::vector<std::string> names;
        int error = 0;
        if (own.get() < 0 || ::fstat(own.get(), &st) != 0 || !FolderEntries(own.get(), names, error)) {
            // FolderEntries reports its own error; if opening or fstat failed, it never ran, error
            // is still 0 and errno holds the reason.
            error = own.get() < 0 || error == 0 ? errno : error;
            ++result_.UnreadFolders;
            Problem(folder.Shown, "Ordner nicht lesbar (" + ErrorText(error) + ")", 0, true);
            return;
        }
        std::erase_if(names, [](const std::string& name) { return !IsRecordFileName(name); });
        // By name without ".tsv": a file that took a suffix because its name was taken comes after the first.
        std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
            return std::string_view(a).substr(0, a.size() - 4) < std::string_view(b).substr(0, b.size() - 4);
        });
        // Only a folder no one else can write into is its owner's own.
        const bool ownFolder = (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
        for (const std::string& name : names) {
            ReadFile(own.get(), folder, name, st.st_uid, ownFolder);
        }
    }

    void ReadFile(int folderFd, const TFolder& folder, const std::string& name, uid_t folderOwner, bool ownFolder) {
        const std::string path = folder.Shown + "/" + name;
        // Opened without blocking, so a pipe or a device named *.tsv cannot stop the reader.
        const TDescriptor fd(
            ::openat(folderFd, name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY));
        struct stat st {};
        if (fd.get() < 0) {
            // Saved at once, since later calls may overwrite errno. ELOOP comes from O_NOFOLLOW at
            // a symbolic link: that is reported as a problem but not counted as an unread file.
            const int error = errno;
            if (error == ELOOP) {
                Problem(path, "symbolische Verknüpfung, nicht gelesen", 0, false);
            } else {
                ++unread_;
                ++result_.UnreadFiles;
                Problem(path, "nicht lesbar (" + ErrorText(error) + ")", 0, true);
            }
            return;
        }
        // The kind is asked of the open descriptor, so the answer holds for the very file that is
        // read below, whatever the name points to by now.
        if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
            Problem(path, "keine gewöhnliche Datei, nicht gelesen", 0, false);
            return;
        }
        std::vector<TRecordLine> lines;
        TLineParser parser(lines, since_, &budget_);
        // One block for all files, no larger than the file needs (most are a few kilobytes).
        const std::size_t want =
            std::clamp(static_cast<std::size_t>(std::max<off_t>(st.st_size, 0)) + 1, std::size_t{4096}, ReadBlockBytes);
        // The block only grows and is used again for later files, while a read asks for `want`
        // bytes at most: 4096 for a file of 100 bytes, 5001 for one of 5000, and a full block of 1
        // MiB for one of 3 MiB.
        if (block_.size() < want) {
            block_.resize(want);
        }
        // The size was only a hint for the block. Reading goes on until read returns 0, so a file
        // that has grown in the meantime is still read to its end.
        for (;;) {
            const ssize_t got = ::read(fd.get(), block_.data(), want);
            if (got < 0) {
                // A signal interrupted the call before anything was read; the same read is simply
                // tried again.
                if (errno == EINTR) {
                    continue;
                }
                const int error = errno;
                // The lines read before the error are kept and dealt out as usual. Finish counts a
                // line the error cut in two as skipped, and the file adds to UnreadFiles, not to
                // RecordFiles.
                const TRecordFileStats partial = parser.Finish();
                skipped_ += partial.Skipped;
                result_.Skipped += partial.Skipped;
                ++unread_;
                ++result_.UnreadFiles;
                Problem(path, "nicht ganz lesbar (" + ErrorText(error) + ")", partial.Skipped, true);
                Distribute(lines, folder, st.st_uid, folderOwner, ownFolder);
                return;
            }
            if (got == 0) {
                break;
            }
            parser.Feed(std::string_view(block_.data(), static_cast<std::size_t>(got)));
        }
        const TRecordFileStats stats = parser.Finish();
        skipped_ += stats.Skipped;
        result_.Skipped += stats.Skipped;
        result_.RecordFiles += stats.UnknownFormat ? 0 : 1;
        // A file gets one problem at most here, with the weightiest reason first; the number of
        // lines covers all that were skipped, whatever the cause. In the last case the reason
        // stays empty and the message gives just the number.
        if (stats.UnknownFormat) {
            Problem(path, "unbekanntes Format", stats.Skipped, false);
        } else if (stats.OverLimit > 0) {
            Problem(path, "über der Grenze von " + std::to_string(MaxPlayerBytes >> 20) + " MB je Kind", stats.Skipped,
                    false);
        } else if (stats.Skipped > 0) {
            Problem(path, {}, stats.Skipped, false);
        }
        Distribute(lines, folder, st.st_uid, folderOwner, ownFolder);
    }

    void Distribute(std::vector<TRecordLine>& lines, const TFolder& folder, uid_t fileOwner, uid_t folderOwner,
                    bool ownFolder) {
        // Numbered from 1 within the group, so lines can still be told apart by file once those of
        // several files are mixed and sorted.
        ++fileSerial_;
        for (TRecordLine& line : lines) {
            line.File = fileSerial_;
        }
        // Almost every file holds one player's lines: those move over whole.
        std::size_t start = 0;
        // Goes by runs of lines with the same name: A A B A makes three runs, and the last finds
        // the record of A again through PlayerOf.
        while (start < lines.size()) {
            const std::string& name = lines[start].Player;
            std::size_t end = start + 1;
            while (end < lines.size() && lines[end].Player == name) {
                ++end;
            }
            TPlayerRecord& player = PlayerOf(name, folder, fileOwner, folderOwner, ownFolder);
            // Swapping is right only if the file is a single run and the player has no lines yet;
            // otherwise lines would change hands or get lost. `name` refers into `lines`, so the
            // player is looked up before anything is moved.
            if (start == 0 && end == lines.size() && player.Lines.empty()) {
                player.Lines.swap(lines);
                return;
            }
            player.Lines.insert(player.Lines.end(),
                                std::make_move_iterator(lines.begin() + static_cast<std::ptrdiff_t>(start)),
                                std::make_move_iterator(lines.begin() + static_cast<std::ptrdiff_t>(end)));
            start = end;
        }
    }

    TPlayerRecord& PlayerOf(const std::string& name, const TFolder& folder, uid_t fileOwner, uid_t folderOwner,
                            bool ownFolder) {
        // Outside a class folder the name alone decides, so all files under one name make one
        // player, whoever owns them.
        TKey key{name, 0, false};
        if (classFolder_) {
            // In a class folder the account counts as well. A file of account 1001 in its own
            // folder "Lena" goes to (Lena, 1001, false); one that account 1002 wrote there under
            // the same name goes to (Lena, 1002, true) and shows as a foreign record of its own.
            const bool credited = ownFolder && fileOwner == folderOwner && FolderOfName(folder.Shown, name);
            key = TKey{name, fileOwner, !credited};
        }
        auto [it, added] = players_.try_emplace(key);
        TPlayerRecord& player = it->second;
        // Folder and account are set from the first file met; later files of the same key leave
        // them as they are.
        if (added) {
            order_.push_back(key);
            player.Folder = folder.Shown;
            player.Name = name;
            if (classFolder_) {
                player.Account = AccountName(fileOwner);
                player.Foreign = std::get<2>(key);
            }
        }
        return player;
    }

    // Sorted by the moment, not by the text: a change to summer time or two machines' offsets would otherwise
    // put lines out of order. Every line taken has a valid time.
    static void SortByMoment(std::vector<TRecordLine>& lines) {
        // The moments are worked out once per line and sorted together with the line's index, so
        // the sort moves small pairs and not whole records.
        std::vector<std::pair<int64_t, uint32_t>> order;
        order.reserve(lines.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            order.emplace_back(RecordInstant(lines[i].Time).value_or(0), static_cast<uint32_t>(i));
        }
        // The indices rise from the start, so equal moments pass as sorted too. Usually files read
        // by name are in order already, and nothing has to be moved.
        if (std::is_sorted(order.begin(), order.end())) {
            return;
        }
        // Compares the moment only and is stable: lines of the same moment stay in the order of
        // their files and of their place in the file.
        std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<TRecordLine> sorted;
        sorted.reserve(lines.size());
        for (const auto& [instant, index] : order) {
            sorted.push_back(std::move(lines[index]));
        }
        lines = std::move(sorted);
    }

    int rootFd_;
    TRecordSince since_;
    bool classFolder_;
    TRecordFolderRead& result_;
    std::size_t budget_ = MaxPlayerBytes;
    std::map<TKey, TPlayerRecord> players_;
    std::vector<TKey> order_;
    std::vector<TRecordProblem> problems_;
    uint32_t fileSerial_ = 0;
    std::vector<char> block_;
    std::size_t skipped_ = 0;
    std::size_t unread_ = 0;
};

std::string BaseName(const std::string& path) {
    // "/a/b//" gives "b", "a" gives "a", "///" gives "/", and an empty path stays empty.
    const std::size_t end = path.find_last_not_of('/');
    if (end == std::string::npos) {
        return path.empty() ? std::string() : "/";
    }
    const std::string trimmed = path.substr(0, end + 1);
    const std::size_t slash = trimmed.rfind('/');
    return slash == std::string::npos ? trimmed : trimmed.substr(slash + 1);
}

// Folders whose names may hold one child's lines are read together: the folder of a name by the new rule, that
// of the old rule and a child's own folder beside a taken one.
std::vector<std::vector<std::size_t>> GroupFolders(const std::vector<std::string>& folders) {
    // Folders are joined as sets: parent leads from a folder to another of its set, and one that
    // is its own parent stands for the whole set. Links found in any order thus end in one group.
    // `folders` must be sorted, as the searches below depend on it.
    std::vector<std::size_t> parent(folders.size());
    std::iota(parent.begin(), parent.end(), std::size_t{0});
    const auto find = [&parent](std::size_t i) {
        while (parent[i] != i) {
            // Skips a step on the way up, which keeps later searches short.
            i = parent[i] = parent[parent[i]];
        }
        return i;
    };
    const auto join = [&](std::size_t a, std::size_t b) { parent[find(a)] = find(b); };
    const auto indexOf = [&folders](std::string_view name) -> std::optional<std::size_t> {
        const auto it = std::lower_bound(folders.begin(), folders.end(), name);
        if (it == folders.end() || *it != name) {
            return std::nullopt;
        }
        return static_cast<std::size_t>(it - folders.begin());
    };
    for (std::size_t i = 0; i < folders.size(); ++i) {
        std::string_view name = folders[i];
        // "Lena~max" is joined to "Lena" if that folder exists, and is then treated as "Lena" by
        // the rules below. A name that begins with "~" has no part before the sign and stays
        // whole.
        if (const std::size_t mark = name.find('~'); mark != std::string_view::npos && mark > 0) {
            name = name.substr(0, mark);
            if (const auto base = indexOf(name)) {
                join(i, *base);
            }
        }
        bool cut = false;
        const std::optional<std::string> player = PlayerNameOfFolder(name, &cut);
        if (!player) {
            continue;
        }
        // "Lea_2e_M" reads back as "Lea.M", whose old folder is "Lea_M". "Lea_5f_M" leads to the
        // same old folder, so one group may hold several children; they are kept apart later by
        // the name in their lines.
        const std::string old = OldPlayerFolderName(*player);
        if (!cut) {
            if (const auto other = indexOf(old)) {
                join(i, *other);
            }
            continue;
        }
        // A cut name: every folder of the old rule that begins as the kept part does.
        for (auto it = std::lower_bound(folders.begin(), folders.end(), old);
             it != folders.end() && it->starts_with(old); ++it) {
            // In sorted order names with the same beginning stand side by side, so the loop can
            // stop at the first that differs.
            join(i, static_cast<std::size_t>(it - folders.begin()));
        }
    }
    std::map<std::size_t, std::vector<std::size_t>> groups;
    for (std::size_t i = 0; i < folders.size(); ++i) {
        groups[find(i)].push_back(i);
    }
    std::vector<std::vector<std::size_t>> result;
    for (auto& [root, members] : groups) {
        result.push_back(std::move(members));
    }
    // Which folder stands for a set depends on how the sets were joined. Sorted by their first
    // member, the groups follow the folder names, and so do the indices given to `take`.
    std::sort(result.begin(), result.end());
    return result;
}

} // namespace

// For a file already in memory: all of it goes through the parser as a single block, and the lines
// are added behind those `lines` already holds.
TRecordFileStats ParseRecordFile(std::string_view bytes, std::vector<TRecordLine>& lines, TRecordSince since,
                                 std::size_t* budget) {
    TLineParser parser(lines, since, budget);
    parser.Feed(bytes);
    return parser.Finish();
}

// Gives, for example, "Lena/a.tsv: unbekanntes Format, 3 Zeilen übersprungen", or without a reason
// "Lena/a.tsv: 1 Zeile übersprungen".
std::string RecordProblemText(const TRecordProblem& problem) {
    std::string text = problem.Path + ": " + problem.Reason;
    if (problem.Lines > 0) {
        if (!problem.Reason.empty()) {
            text += ", ";
        }
        text += std::to_string(problem.Lines) + (problem.Lines == 1 ? " Zeile übersprungen" : " Zeilen übersprungen");
    }
    return text;
}

TRecordFolderRead
ReadRecordFolder(const std::string& root, TRecordSince since,
                 const std::function<void(TPlayerRecord&& player, std::size_t index, std::size_t count)>& take,
                 unsigned threads) {
    TRecordFolderRead result;
    // The root may itself be a symbolic link, as whoever named it chose it; links found below it
    // are not followed.
    const TDescriptor rootFd(::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    std::vector<std::string> names;
    int error = 0;
    if (rootFd.get() < 0 || !FolderEntries(rootFd.get(), names, error)) {
        return result;
    }
    result.Opened = true;

    std::vector<std::string> folders;
    std::vector<uid_t> owners;
    for (const std::string& name : names) {
        struct stat st {};
        // An entry that cannot be looked at, perhaps gone since the listing, is passed over
        // without a message.
        if (::fstatat(rootFd.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            continue;
        }
        if (S_ISREG(st.st_mode) && IsRecordFileName(name)) {
            result.PlayerFolder = true;
        } else if (S_ISDIR(st.st_mode)) {
            folders.push_back(name);
            owners.push_back(st.st_uid);
        } else if (S_ISLNK(st.st_mode)) {
            // It may lead out of the record folder.
            result.Problems.push_back({name, "symbolische Verknüpfung, nicht gelesen", 0, false});
        }
    }

    // One record file directly in the root is enough: the root is then read as one player's folder
    // and its subfolders are not. The links noted so far are dropped because ReadFile reports
    // those named *.tsv itself, and they would appear twice.
    if (result.PlayerFolder) {
        // A child's own folder, as a parent may point at it.
        result.Problems.clear();
        TGroupReader reader(rootFd.get(), since, false, result);
        for (TPlayerRecord& player : reader.ReadFolders({TFolder{{}, BaseName(root)}})) {
            take(std::move(player), 0, 1);
        }
        return result;
    }

    std::sort(owners.begin(), owners.end());
    // More than one owner among the subfolders makes it a class folder: owners 1001, 1001 and 1002
    // leave two after unique. The value is settled before the workers start, and they only read
    // it.
    result.ClassFolder = std::unique(owners.begin(), owners.end()) - owners.begin() > 1;
    const std::vector<std::vector<std::size_t>> groups = GroupFolders(folders);
    // Each worker reads whole groups, one after another, and keeps its own account of what it left out.
    std::atomic<std::size_t> next{0};
    const auto work = [&](TRecordFolderRead& part) {
        TGroupReader reader(rootFd.get(), since, result.ClassFolder, part);
        // The counter gives out every index once, so no two workers read the same group and a slow
        // one does not hold up the others. All else a worker changes is in its own reader and
        // `part`, which is why no lock is needed here.
        for (std::size_t g = next++; g < groups.size(); g = next++) {
            std::vector<TFolder> members;
            for (const std::size_t i : groups[g]) {
                members.push_back({folders[i], folders[i]});
            }
            for (TPlayerRecord& player : reader.ReadFolders(members)) {
                // Players of one group come with the same index, and groups may arrive in any
                // order when several workers run.
                take(std::move(player), g, groups.size());
            }
        }
    };
    // At least one worker, even for 0 threads or no groups, and never more than there are groups.
    const std::size_t workers = std::clamp<std::size_t>(threads, 1, std::max<std::size_t>(groups.size(), 1));
    std::vector<TRecordFolderRead> parts(workers);
    {
        // The calling thread does the first share itself, so one thread fewer is started. Leaving
        // this block joins the others; only then may the parts be added up.
        std::vector<std::jthread> running;
        for (std::size_t w = 1; w < workers; ++w) {
            running.emplace_back([&work, &part = parts[w]] { work(part); });
        }
        work(parts[0]);
    }
    for (TRecordFolderRead& part : parts) {
        result.RecordFiles += part.RecordFiles;
        result.Skipped += part.Skipped;
        result.UnreadFiles += part.UnreadFiles;
        result.UnreadFolders += part.UnreadFolders;
        std::move(part.Problems.begin(), part.Problems.end(), std::back_inserter(result.Problems));
    }
    // Which worker read which group changes from run to run; sorted by path, the messages do not
    // depend on it.
    std::stable_sort(result.Problems.begin(), result.Problems.end(),
                     [](const TRecordProblem& a, const TRecordProblem& b) { return a.Path < b.Path; });
    return result;
}

bool ForEachPlayerRecord(
    const std::string& root, TRecordSince since,
    const std::function<void(TPlayerRecord&& player, std::size_t index, std::size_t count)>& take) {
    return ReadRecordFolder(root, since, take).Opened;
}

std::vector<TPlayerRecord> ReadRecordRoot(const std::string& root, TRecordSince since) {
    std::vector<TPlayerRecord> players;
    ForEachPlayerRecord(root, since, [&players](TPlayerRecord&& player, std::size_t, std::size_t) {
        players.push_back(std::move(player));
    });
    return players;
}

// Everything in the folder becomes one record, even if its lines carry several names, and accounts
// play no part. A folder that cannot be opened gives a record with just the folder's name.
TPlayerRecord ReadPlayerRecord(const std::string& folder, TRecordSince since) {
    TRecordFolderRead result;
    TPlayerRecord record;
    record.Folder = BaseName(folder);
    const TDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() < 0) {
        return record;
    }
    TGroupReader reader(fd.get(), since, false, result);
    for (TPlayerRecord& player : reader.ReadFolders({TFolder{{}, record.Folder}})) {
        record.Lines.insert(record.Lines.end(), std::make_move_iterator(player.Lines.begin()),
                            std::make_move_iterator(player.Lines.end()));
        // The reader puts its counts on the first player alone, so the sum counts nothing twice.
        record.Skipped += player.Skipped;
        record.UnreadFiles += player.UnreadFiles;
        for (TRecordProblem& problem : player.Problems) {
            record.Problems.push_back(std::move(problem));
        }
    }
    // The players were sorted one by one and then strung together, so the whole must be sorted
    // again. The last line is then the latest, and its name becomes the record's name below.
    std::stable_sort(record.Lines.begin(), record.Lines.end(), [](const TRecordLine& a, const TRecordLine& b) {
        return RecordInstant(a.Time).value_or(0) < RecordInstant(b.Time).value_or(0);
    });
    if (!record.Lines.empty()) {
        record.Name = record.Lines.back().Player;
    }
    return record;
}

TPlayerRecord ReadNamedPlayer(const std::string& root, const std::string& playerName, TRecordSince since) {
    TRecordFolderRead result;
    TPlayerRecord record;
    record.Name = playerName;
    record.Folder = PlayerFolderName(playerName);
    // A child may pass through a class folder to its own folder but not list it.
    const TDescriptor rootFd(::open(root.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (rootFd.get() < 0) {
        return record;
    }
    std::vector<TFolder> folders;
    // The new folder comes first, then the old one. For a name like "Lena" both rules give the
    // same folder, which must not be read twice.
    for (const std::string& name : {record.Folder, OldPlayerFolderName(playerName)}) {
        struct stat st {};
        if ((folders.empty() || folders.front().Name != name) &&
            ::fstatat(rootFd.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode)) {
            folders.push_back({name, name});
        }
    }
    if (folders.empty()) {
        return record;
    }
    TGroupReader reader(rootFd.get(), since, false, result);
    for (TPlayerRecord& player : reader.ReadFolders(folders)) {
        // Under the old rule "Lea.M" and "Lea_M" shared a folder, so lines of another child may
        // turn up here; only the exact name counts.
        if (player.Name == playerName) {
            record.Lines = std::move(player.Lines);
        }
    }
    // Taken from the result and not from the player: what was skipped or unread in these folders
    // is reported even if no line of this name was found.
    record.Skipped = result.Skipped;
    record.UnreadFiles = result.UnreadFiles;
    record.Problems = std::move(result.Problems);
    return record;
}
