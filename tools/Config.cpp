#include "tools/Config.h"

#include "tools/Descriptor.h"
#include "tools/MyTools.h"
#include "tools/Utf8.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

// A text is read in two passes over its blocks: the first finds where the text ends (the first NUL), the second
// splits it into lines, decides each line's encoding and hands it to a reader. The same passes run over bytes
// in memory and over a file, whose blocks come through a fixed buffer: memory stays at the buffer plus the
// longest line, whatever the size of the file.

namespace {

// A file that exists but cannot be read is tried this often, at once and without a pause, before the reader
// gives up and goes on with no lines.
constexpr int MaxLoadAttempts = 20000;
constexpr std::size_t ChunkSize = 64 * 1024;
// The login name is read into a buffer of 1024 characters, the terminating zero included.
constexpr std::size_t MaxEnvChars = 1023;

bool IsContinuationByte(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return AsciiUpper(x) == AsciiUpper(y); });
}

// Windows-1252 0x80..0x9F; the five unassigned codes map to the C1 controls, as Windows itself does.
constexpr std::array<char16_t, 32> Cp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

void AppendWindows1252(std::string& out, const unsigned char* p, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
            continue;
        }
        AppendUtf8(out, c < 0xA0 ? Cp1252High[c - 0x80] : c);
    }
}

// Text from outside (a file, the environment) as UTF-8: kept when it is valid UTF-8, else read as
// Windows-1252, the code page files written on Windows use.
std::string DecodeExternalText(std::string_view raw) {
    if (IsValidUtf8(raw)) {
        return std::string(raw);
    }
    std::string out;
    out.reserve(raw.size() + raw.size() / 2);
    AppendWindows1252(out, reinterpret_cast<const unsigned char*>(raw.data()), raw.size());
    return out;
}

// The end of the first and the start of the last character of a non-empty line. A character is one code point;
// the bounds keep a broken sequence from running past the line.
std::size_t FirstCharEnd(std::string_view line) {
    std::size_t i = 1;
    while (i < line.size() && i < 4 && IsContinuationByte(static_cast<unsigned char>(line[i]))) {
        ++i;
    }
    return i;
}

std::size_t LastCharStart(std::string_view line) {
    std::size_t i = line.size() - 1;
    while (i > 0 && line.size() - i < 4 && IsContinuationByte(static_cast<unsigned char>(line[i]))) {
        --i;
    }
    return i;
}

std::array<bool, 256> CharTable(const std::set<char>& chars) {
    std::array<bool, 256> table{};
    for (char c : chars) {
        table[static_cast<unsigned char>(c)] = true;
    }
    return table;
}

void CleanNumberTextInPlace(std::string& text) {
    std::erase_if(text, [](char c) { return c == ' ' || c == '(' || c == ')'; });
    if (text.empty()) {
        return;
    }
    std::size_t lead = 0;
    while (text.size() - lead >= 2 && text[lead] == '0' && text[lead + 1] != ',') {
        ++lead;
    }
    text.erase(0, lead);
    if (text.find(',') != std::string::npos) {
        while (text.back() == '0') {
            text.pop_back();
        }
    }
    if (text.back() == ',') {
        text.pop_back();
    }
}

// Only a plain file counts: a folder is no file, and a device or a pipe could block or never end.
bool IsPlainFile(const std::string& path) {
    struct stat st {};
    return path.find('\0') == std::string::npos && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Reads up to n bytes; -1 on an error.
ssize_t ReadSome(int fd, unsigned char* buffer, std::size_t n) {
    for (;;) {
        const ssize_t got = ::read(fd, buffer, n);
        if (got >= 0 || errno != EINTR) {
            return got;
        }
    }
}

// Splits the text into lines at CR LF, a lone CR or a lone LF; a last line without an end counts as well.
// Lines are handed on as UTF-8.
template <typename OnLine> class LineSplitter {
public:
    explicit LineSplitter(OnLine& onLine) : onLine_(onLine) {}

    // False once the reader wants no more lines.
    bool Feed(const unsigned char* p, std::size_t n) {
        std::size_t i = 0;
        if (pendingCr_ && n > 0) {
            pendingCr_ = false;
            if (p[0] == '\n') {
                i = 1;
            }
        }
        while (i < n) {
            std::size_t j = i;
            while (j < n && p[j] != '\n' && p[j] != '\r') {
                ++j;
            }
            if (j == n) {
                line_.append(reinterpret_cast<const char*>(p + i), n - i);
                break;
            }
            bool more;
            if (line_.empty()) {
                more = Hand(std::string_view(reinterpret_cast<const char*>(p + i), j - i));
            } else {
                line_.append(reinterpret_cast<const char*>(p + i), j - i);
                more = Hand(line_);
                line_.clear();
            }
            if (!more) {
                return false;
            }
            if (p[j] == '\r') {
                if (j + 1 == n) {
                    pendingCr_ = true;
                } else if (p[j + 1] == '\n') {
                    ++j;
                }
            }
            i = j + 1;
        }
        return true;
    }

    void Finish() {
        if (!line_.empty()) {
            Hand(line_);
            line_.clear();
        }
    }

private:
    // Each line is read on its own: UTF-8 when it is valid UTF-8, else Windows-1252. A user list kept for years
    // gets lines from many editors, and one line typed on an old Windows machine must not change how the
    // others read (a child's name would no longer match the record's).
    bool Hand(std::string_view raw) {
        if (IsValidUtf8(raw)) {
            return onLine_(raw);
        }
        decoded_.clear();
        AppendWindows1252(decoded_, reinterpret_cast<const unsigned char*>(raw.data()), raw.size());
        return onLine_(std::string_view(decoded_));
    }

    OnLine& onLine_;
    std::string line_;
    std::string decoded_;
    bool pendingCr_ = false;
};

// The text's bytes, handed out block by block from the start, as often as asked: the reading rules need two
// passes, one for the encoding and one for the lines. ForEachBlock stops early when the callback says false and
// returns false only when the bytes could not be read.
class MemoryBlocks {
public:
    MemoryBlocks(std::string_view bytes, std::size_t blockSize)
        : bytes_(bytes), blockSize_(blockSize == 0 ? std::max<std::size_t>(bytes.size(), 1) : blockSize) {}

    template <typename OnBlock> bool ForEachBlock(OnBlock&& onBlock) const {
        for (std::size_t i = 0; i < bytes_.size(); i += blockSize_) {
            const std::string_view block = bytes_.substr(i, blockSize_);
            if (!onBlock(reinterpret_cast<const unsigned char*>(block.data()), block.size())) {
                break;
            }
        }
        return true;
    }

private:
    std::string_view bytes_;
    std::size_t blockSize_;
};

class FileBlocks {
public:
    FileBlocks(int fd, std::vector<unsigned char>& buffer) : fd_(fd), buffer_(buffer) {}

    template <typename OnBlock> bool ForEachBlock(OnBlock&& onBlock) const {
        if (::lseek(fd_, 0, SEEK_SET) < 0) {
            return false;
        }
        for (;;) {
            const ssize_t got = ReadSome(fd_, buffer_.data(), buffer_.size());
            if (got < 0) {
                return false;
            }
            if (got == 0 || !onBlock(buffer_.data(), static_cast<std::size_t>(got))) {
                return true;
            }
        }
    }

private:
    int fd_;
    std::vector<unsigned char>& buffer_;
};

// Hands every line of the text to onLine: the text ends at the first NUL, each line is UTF-8 when it is valid
// UTF-8 and Windows-1252 otherwise, and an editor's UTF-8 byte order mark is no part of the first line. False when the
// bytes could not be read through (a file that shrank or failed between the passes); the reader has then seen
// only part of the lines.
template <typename Blocks, typename OnLine> bool ScanLines(const Blocks& blocks, OnLine& onLine) {
    uint64_t textLength = 0;
    std::array<unsigned char, 3> head{};
    const bool measured = blocks.ForEachBlock([&](const unsigned char* p, std::size_t n) {
        const void* nul = std::memchr(p, 0, n);
        const std::size_t take = nul ? static_cast<std::size_t>(static_cast<const unsigned char*>(nul) - p) : n;
        for (std::size_t k = 0; k < take && textLength + k < head.size(); ++k) {
            head[textLength + k] = p[k];
        }
        textLength += take;
        return nul == nullptr;
    });
    if (!measured) {
        return false;
    }

    uint64_t skip = 0;
    if (textLength >= 3 && head[0] == 0xEF && head[1] == 0xBB && head[2] == 0xBF) {
        skip = 3;
    }
    uint64_t remaining = textLength - skip;
    bool stopped = false;
    LineSplitter<OnLine> splitter(onLine);
    const bool read = blocks.ForEachBlock([&](const unsigned char* p, std::size_t n) {
        const auto skipped = static_cast<std::size_t>(std::min<uint64_t>(skip, n));
        skip -= skipped;
        const auto take = static_cast<std::size_t>(std::min<uint64_t>(remaining, n - skipped));
        remaining -= take;
        if (!splitter.Feed(p + skipped, take)) {
            stopped = true;
            return false;
        }
        return remaining > 0 || skip > 0;
    });
    if (stopped) {
        return true;
    }
    if (!read || remaining > 0) {
        return false;
    }
    splitter.Finish();
    return true;
}

// Loads the file into a reader's lines. Without a file there is no attempt at all; a file that cannot be read
// is tried again at once, up to MaxLoadAttempts times, after which the reader is left with no lines.
template <typename Reader> void LoadLines(const std::string& path, Reader& reader) {
    if (!IsPlainFile(path)) {
        return;
    }
    std::vector<unsigned char> buffer(ChunkSize);
    for (int attempt = 0; attempt < MaxLoadAttempts; ++attempt) {
        reader.Reset();
        const TDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
        struct stat st {};
        // Only a plain file is read: the path may have been replaced by a pipe or a device since the test.
        if (file.get() >= 0 && ::fstat(file.get(), &st) == 0 && S_ISREG(st.st_mode) &&
            ScanLines(FileBlocks(file.get(), buffer), reader)) {
            return;
        }
    }
    reader.Reset();
}

class ConfigValueReader {
public:
    explicit ConfigValueReader(std::string_view key) : key_(key) {}

    void Reset() {
        value_.clear();
        commas_ = 0;
        settled_ = true;
    }

    bool operator()(std::string_view line) {
        if (!line.empty() && line[0] != ';') {
            // The key runs from the first character up to the first "=" after it, and never takes the line's
            // last character; the value is what follows the place where the key stopped.
            std::string_view key;
            std::string_view value;
            const std::size_t firstEnd = FirstCharEnd(line);
            const std::size_t lastStart = LastCharStart(line);
            if (lastStart < firstEnd) {
                key = line;
            } else {
                const std::size_t equals = line.substr(0, lastStart).find('=', firstEnd);
                if (equals == std::string_view::npos) {
                    key = line.substr(0, lastStart);
                } else {
                    key = line.substr(0, equals);
                    value = line.substr(equals + 1);
                }
            }
            keyBuffer_.assign(key);
            CleanNumberTextInPlace(keyBuffer_);
            if (EqualIgnoringAsciiCase(keyBuffer_, key_)) {
                value_.assign(value);
                CleanNumberTextInPlace(value_);
                commas_ = static_cast<std::size_t>(std::count(value_.begin(), value_.end(), ','));
                settled_ = false;
                return true;
            }
        }
        CleanAgain();
        return true;
    }

    std::string Take() { return std::move(value_); }

private:
    // The value is cleaned again after every line. On a value that is already clean only the end can change
    // (trailing zeros, then a comma, while more than one comma is left), so this costs only what it removes,
    // and nothing once a round has changed nothing: a long value followed by many lines stays linear.
    void CleanAgain() {
        if (settled_) {
            return;
        }
        const std::size_t before = value_.size();
        if (commas_ > 0) {
            while (!value_.empty() && value_.back() == '0') {
                value_.pop_back();
            }
        }
        if (!value_.empty() && value_.back() == ',') {
            value_.pop_back();
            --commas_;
        }
        settled_ = value_.size() == before;
    }

    std::string_view key_;
    std::string keyBuffer_;
    std::string value_;
    std::size_t commas_ = 0;
    bool settled_ = true;
};

// The readers of several keys fed the same lines: each sees the file as if it were read for its key alone.
class ConfigValuesReader {
public:
    ConfigValuesReader() {
        for (const std::string_view key : ConfigKeys) {
            readers_.emplace_back(key);
        }
    }
    void Reset() {
        for (ConfigValueReader& reader : readers_) {
            reader.Reset();
        }
    }
    bool operator()(std::string_view line) {
        for (ConfigValueReader& reader : readers_) {
            reader(line);
        }
        return true;
    }
    std::map<std::string, std::string, std::less<>> Take() {
        std::map<std::string, std::string, std::less<>> values;
        for (std::size_t i = 0; i < readers_.size(); ++i) {
            values.emplace(ConfigKeys[i], readers_[i].Take());
        }
        return values;
    }

private:
    std::vector<ConfigValueReader> readers_;
};

class UserNameReader {
public:
    explicit UserNameReader(std::string_view loginName) : loginName_(loginName) {}

    void Reset() { value_.clear(); }

    // The login name runs from the first character up to the first tab after it. A line without such a tab
    // is compared as a whole and has nothing after its name, so it never gives a player name.
    bool operator()(std::string_view line) {
        std::string_view name = line;
        std::string_view rest;
        if (!line.empty()) {
            const std::size_t tab = line.find('\t', FirstCharEnd(line));
            if (tab != std::string_view::npos) {
                name = line.substr(0, tab);
                rest = line.substr(tab + 1);
            }
        }
        if (EqualIgnoringAsciiCase(name, loginName_)) {
            value_.assign(rest);
        }
        return value_.empty();
    }

    std::string Take() {
        // Only after the search: a rest of blanks alone still ended it.
        value_.erase(value_.find_last_not_of(' ') + 1);
        return std::move(value_);
    }

private:
    std::string_view loginName_;
    std::string value_;
};

// A relative user list path is taken from the folder of the configuration file that names it. A configuration
// written on Windows may name the list with backslashes (".\\schueler.txt"): a name as written wins; only when
// there is no such file are backslashes taken as folder separators.
std::string UserFilePath(const std::string& configPath, const std::string& userFile) {
    const auto inFolder = [&](const std::string& path) { return PathFromConfigFolder(configPath, path); };
    const std::string asWritten = inFolder(userFile);
    if (IsPlainFile(asWritten) || userFile.find('\\') == std::string::npos) {
        return asWritten;
    }
    std::string separated = userFile;
    std::replace(separated.begin(), separated.end(), '\\', '/');
    return inFolder(separated);
}

} // namespace

std::string ReadConfigValueFrom(std::string_view bytes, const std::string& key, std::size_t blockSize) {
    ConfigValueReader reader(key);
    ScanLines(MemoryBlocks(bytes, blockSize), reader);
    return reader.Take();
}

std::string ReadUserNameFrom(std::string_view bytes, const std::string& loginName, std::size_t blockSize) {
    UserNameReader reader(loginName);
    ScanLines(MemoryBlocks(bytes, blockSize), reader);
    return reader.Take();
}

std::string ReadConfigValue(const std::string& path, const std::string& key) {
    ConfigValueReader reader(key);
    LoadLines(path, reader);
    return reader.Take();
}

std::string PathFromConfigFolder(const std::string& configPath, const std::string& path) {
    if (path.starts_with('/')) {
        return path;
    }
    const std::size_t slash = configPath.rfind('/');
    return (slash == std::string::npos ? std::string() : configPath.substr(0, slash + 1)) + path;
}

namespace {

std::string ReadUserName(const std::string& configPath, const std::string& userFile, const std::string& loginName) {
    if (userFile.empty()) {
        return {};
    }
    UserNameReader reader(loginName);
    LoadLines(UserFilePath(configPath, userFile), reader);
    return reader.Take();
}

} // namespace

std::string ReadUserConfigValue(const std::string& configPath, const std::string& loginName) {
    return ReadUserName(configPath, ReadConfigValue(configPath, "UserFile"), loginName);
}

std::string ReadUserConfigValue(const TConfig& config, const std::string& loginName) {
    return ReadUserName(config.Path, config.Value("UserFile"), loginName);
}

std::string TConfig::Value(std::string_view key) const {
    const auto found = Values.find(key);
    return found != Values.end() ? found->second : ReadConfigValue(Path, std::string(key));
}

TConfig ReadConfig(const std::string& path) {
    ConfigValuesReader reader;
    LoadLines(path, reader);
    return {path, reader.Take()};
}

TConfig LoadConfig() {
    return ReadConfig(FindConfigFile());
}

std::vector<std::string> ConfigFileCandidates(std::string_view configHome, std::string_view home,
                                              std::string_view configDirs) {
    const auto join = [](std::string_view folder, std::string_view name) {
        while (folder.ends_with('/')) {
            folder.remove_suffix(1);
        }
        return std::string(folder) + '/' + std::string(name);
    };
    const std::string inFolder = std::string("tafolo/") + ConfigFileName;
    std::vector<std::string> candidates{ConfigFileName};
    if (configHome.starts_with('/')) {
        candidates.push_back(join(configHome, inFolder));
    } else if (home.starts_with('/')) {
        candidates.push_back(join(join(home, ".config"), inFolder));
    }
    if (configDirs.empty()) {
        configDirs = "/etc/xdg";
    }
    for (std::size_t start = 0; start <= configDirs.size();) {
        const std::size_t end = std::min(configDirs.find(':', start), configDirs.size());
        const std::string_view folder = configDirs.substr(start, end - start);
        if (folder.starts_with('/')) {
            candidates.push_back(join(folder, inFolder));
        }
        start = end + 1;
    }
    return candidates;
}

std::string FindConfigFile() {
    // Paths are bytes to the system: the values are taken as they are, without the decoding of texts.
    const auto env = [](const char* name) {
        const char* value = std::getenv(name);
        return std::string_view(value ? value : "");
    };
    for (const std::string& candidate :
         ConfigFileCandidates(env("XDG_CONFIG_HOME"), env("HOME"), env("XDG_CONFIG_DIRS"))) {
        if (IsPlainFile(candidate)) {
            return candidate;
        }
    }
    return ConfigFileName;
}

std::string LoginName() {
    return GetEnvValue("LOGINNAME");
}

// A value longer than the buffer's 1023 characters counts as not set: a cut login name would be another
// user's name, and nothing is better than a wrong one.
std::string GetEnvValue(const std::string& name) {
    if (name.empty() || name.find('\0') != std::string::npos) {
        return {};
    }
    const char* raw = std::getenv(name.c_str());
    if (raw == nullptr) {
        return {};
    }
    std::string value = DecodeExternalText(raw);
    if (Utf8Length(value) > MaxEnvChars) {
        return {};
    }
    return value;
}

std::string CleanNumberText(const std::string& text) {
    std::string result = text;
    CleanNumberTextInPlace(result);
    return result;
}

std::string DeleteChars(const std::string& text, const std::set<char>& chars) {
    const std::array<bool, 256> drop = CharTable(chars);
    std::string result;
    result.reserve(text.size());
    for (char c : text) {
        if (!drop[static_cast<unsigned char>(c)]) {
            result.push_back(c);
        }
    }
    return result;
}
