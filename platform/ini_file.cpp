#include "platform/ini_file.h"

#include "platform/error.h"
#include "platform/file_write.h"
#include "platform/utf8.h"

#include <cerrno>
#include <algorithm>
#include <climits>
#include <cstring>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <pwd.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>

namespace okv {

namespace {

// A settings file is small; a larger file is not taken for one (and never
// read whole into memory): it reads as empty and is never rewritten.
constexpr off_t maxFileSize = 64 * 1024 * 1024;

// ---------------------------------------------------------------- text rules

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trim(std::string_view s)
{
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lowerAscii(a[i]) != lowerAscii(b[i]))
            return false;
    return true;
}

struct NameHash {
    std::size_t operator()(std::string_view s) const
    {
        std::size_t h = 1469598103934665603ull; // FNV-1a over the lowered bytes
        for (char c : s)
            h = (h ^ static_cast<unsigned char>(lowerAscii(c))) * 1099511628211ull;
        return h;
    }
};
struct NameEqual {
    bool operator()(std::string_view a, std::string_view b) const { return sameName(a, b); }
};

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

// One line of the text: [begin, end) is its content, `next` where the
// following line starts (after its line end, if any).
struct Line {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::size_t next = 0;
};

enum class LineKind { Header, Key, Other };

struct ParsedLine {
    LineKind kind = LineKind::Other;
    std::string_view name;    // section name or key, trimmed
    std::string_view value;   // trimmed value of a key
    std::size_t valueBegin = 0; // offset of the value's first character in the text
};

// Walks the lines of a text, skipping a leading byte-order mark. Line ends
// are found with memchr, keeping the next LF and the next CR apart, so the
// walk is one fast pass whichever line end the file uses.
class LineWalker {
public:
    explicit LineWalker(std::string_view text)
        : text_(text), pos_(text.starts_with(byteOrderMark) ? byteOrderMark.size() : 0)
    {
    }

    bool next(Line& line)
    {
        if (pos_ >= text_.size())
            return false;
        line.begin = pos_;
        std::size_t e = std::min(nextOf('\n', nextLf_), nextOf('\r', nextCr_));
        if (e == text_.size()) {
            line.end = line.next = text_.size();
        } else {
            line.end = e;
            line.next = e + 1;
            if (text_[e] == '\r' && line.next < text_.size() && text_[line.next] == '\n')
                ++line.next;
        }
        pos_ = line.next;
        return true;
    }

private:
    // The first `c` at or after the walk's position (the text's size when none).
    std::size_t nextOf(char c, std::size_t& cached) const
    {
        if (cached < pos_ || cached == npos) {
            const void* hit = std::memchr(text_.data() + pos_, c, text_.size() - pos_);
            cached = hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - text_.data()) : text_.size();
        }
        return cached;
    }

    static constexpr std::size_t npos = std::string_view::npos;
    std::string_view text_;
    std::size_t pos_;
    std::size_t nextLf_ = npos;
    std::size_t nextCr_ = npos;
};

ParsedLine parseLine(std::string_view text, const Line& line)
{
    ParsedLine p;
    std::string_view content = text.substr(line.begin, line.end - line.begin);
    std::string_view t = trim(content);
    if (t.empty() || t.front() == ';')
        return p;
    if (t.front() == '[') {
        std::size_t close = t.find(']');
        if (close != std::string_view::npos) {
            p.kind = LineKind::Header;
            p.name = trim(t.substr(1, close - 1));
        }
        return p;
    }
    std::size_t eq = content.find('=');
    if (eq == std::string_view::npos)
        return p;
    p.name = trim(content.substr(0, eq));
    if (p.name.empty())
        return p;
    p.kind = LineKind::Key;
    std::size_t v = eq + 1;
    while (v < content.size() && isBlank(content[v]))
        ++v;
    p.valueBegin = line.begin + v;
    p.value = trim(content.substr(v));
    return p;
}

// The line end the file already uses (that of its first line), LF when none.
std::string_view lineEndOf(std::string_view text)
{
    std::size_t e = text.find_first_of("\r\n");
    if (e == std::string_view::npos || text[e] == '\n')
        return "\n";
    return (e + 1 < text.size() && text[e + 1] == '\n') ? std::string_view("\r\n") : std::string_view("\r");
}

bool endsWithLineEnd(std::string_view text)
{
    return !text.empty() && (text.back() == '\n' || text.back() == '\r');
}

// Where the first section of a name lies.
struct SectionSpan {
    bool found = false;
    std::size_t insertAt = 0; // after the section's last non-blank line
    bool insertNeedsLineEnd = false; // that line is the last of the file and has no line end
};

// Visits the keys of the first section named `section` in file order; the
// visitor returns false to stop early (the span is then incomplete).
template <class Visit>
SectionSpan scanSection(std::string_view text, std::string_view section, Visit&& visit)
{
    SectionSpan span;
    LineWalker walker(text);
    Line line;
    bool inside = false;
    while (walker.next(line)) {
        ParsedLine p = parseLine(text, line);
        if (p.kind == LineKind::Header) {
            if (inside)
                break;
            if (sameName(p.name, section)) {
                inside = span.found = true;
                span.insertAt = line.next;
                span.insertNeedsLineEnd = line.next == line.end;
            }
            continue;
        }
        if (!inside)
            continue;
        if (!trim(text.substr(line.begin, line.end - line.begin)).empty()) {
            span.insertAt = line.next;
            span.insertNeedsLineEnd = line.next == line.end;
        }
        if (p.kind == LineKind::Key && !visit(p))
            break;
    }
    return span;
}

// Cuts a value to the longest length a read returns, never inside a UTF-8 sequence.
std::string_view cutValue(std::string_view value) { return utf8::truncate(value, IniFile::maxValueLength); }

std::optional<int> parseInteger(std::string_view s)
{
    const bool hex = s.starts_with("0x") || s.starts_with("0X") || s.starts_with("$");
    if (hex) {
        std::string_view digits = s.substr(s.front() == '$' ? 1 : 2);
        if (digits.empty())
            return std::nullopt;
        std::uint64_t v = 0;
        for (char c : digits) {
            int d;
            if (c >= '0' && c <= '9')
                d = c - '0';
            else if (c >= 'a' && c <= 'f')
                d = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                d = c - 'A' + 10;
            else
                return std::nullopt;
            v = v * 16 + static_cast<std::uint64_t>(d);
            if (v > 0xFFFFFFFFull)
                return std::nullopt;
        }
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
    }
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty())
        return std::nullopt;
    std::int64_t v = 0;
    for (char c : s) {
        if (c < '0' || c > '9')
            return std::nullopt;
        v = v * 10 + (c - '0');
        if (v > std::int64_t(INT_MAX) + 1)
            return std::nullopt;
    }
    if (negative)
        v = -v;
    if (v > INT_MAX || v < INT_MIN)
        return std::nullopt;
    return static_cast<int>(v);
}

// ------------------------------------------------------------------- the file

using FileState = IniFile::FileState;

struct FileText {
    FileState state = FileState::Unusable;
    std::string text;
    mode_t mode = 0;
};

FileText readWhole(const std::string& path)
{
    FileText f;
    // O_NONBLOCK: a FIFO in the file's place must not hang the program.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT)
            f.state = FileState::Missing;
        return f;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > maxFileSize) {
        if (S_ISREG(st.st_mode) && st.st_size > maxFileSize)
            f.state = FileState::TooLarge;
        ::close(fd);
        return f;
    }
    f.text.resize(static_cast<std::size_t>(st.st_size) + 1);
    std::size_t got = 0;
    for (;;) {
        if (got == f.text.size()) {
            if (got > static_cast<std::size_t>(maxFileSize)) { // it grew past the limit meanwhile
                ::close(fd);
                FileText large;
                large.state = FileState::TooLarge;
                return large;
            }
            f.text.resize(got * 2);
        }
        ssize_t n = ::read(fd, f.text.data() + got, f.text.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            ::close(fd);
            return FileText{};
        }
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    f.text.resize(got);
    f.state = FileState::Present;
    f.mode = st.st_mode;
    return f;
}

std::string parentFolder(const std::string& path)
{
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string envOrEmpty(const char* name)
{
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

// A name or value that the text rules could not give back as written.
bool fitsOnOneLine(std::string_view s) { return s.find_first_of("\r\n") == std::string_view::npos; }

bool validSection(std::string_view section)
{
    return !section.empty() && fitsOnOneLine(section) && section.find(']') == std::string_view::npos;
}

bool validKey(std::string_view key)
{
    return !key.empty() && fitsOnOneLine(key) && key.find('=') == std::string_view::npos && key.front() != '['
        && key.front() != ';';
}

} // namespace

// ------------------------------------------------------------------- IniFile

IniFile::IniFile(std::string fileName)
{
    bare_ = fileName.find('/') == std::string::npos;
    path_ = bare_ ? settingsFolder() + "/" + fileName : std::move(fileName);
}

std::string IniFile::settingsFolder()
{
    std::string dir = envOrEmpty("OKV_SETTINGS_DIR");
    if (!dir.empty())
        return dir;
    std::string config = envOrEmpty("XDG_CONFIG_HOME");
    if (config.empty() || config.front() != '/') { // a relative value is ignored, as the XDG rules say
        std::string home = envOrEmpty("HOME");
        if (home.empty()) {
            const passwd* pw = ::getpwuid(::getuid());
            home = (pw && pw->pw_dir) ? pw->pw_dir : "/tmp";
        }
        config = home + "/.config";
    }
    return config + "/okv";
}

namespace {

// The value of a key as read, or nothing when the section or the key is absent.
std::optional<std::string> findValue(const std::string& path, std::string_view section, std::string_view key)
{
    section = trim(section);
    key = trim(key);
    FileText f = readWhole(path);
    std::optional<std::string> found;
    scanSection(f.text, section, [&](const ParsedLine& p) {
        if (!sameName(p.name, key))
            return true;
        found = std::string(cutValue(p.value));
        return false;
    });
    return found;
}

} // namespace

std::string IniFile::readString(std::string_view section, std::string_view key, std::string_view def) const
{
    std::optional<std::string> value = findValue(path_, section, key);
    return value ? std::move(*value) : std::string(def);
}

int IniFile::readInteger(std::string_view section, std::string_view key, int def) const
{
    std::optional<std::string> value = findValue(path_, section, key);
    return value ? parseInteger(*value).value_or(def) : def;
}

bool IniFile::readBool(std::string_view section, std::string_view key, bool def) const
{
    return readInteger(section, key, def ? 1 : 0) != 0;
}

IniSection IniFile::section(std::string_view section) const
{
    section = trim(section);
    FileText f = readWhole(path_);
    IniSection result;
    result.state_ = f.state;
    std::unordered_map<std::string_view, bool, NameHash, NameEqual> seen;
    scanSection(f.text, section, [&](const ParsedLine& p) {
        if (seen.emplace(p.name, true).second)
            result.keys_.emplace_back(std::string(p.name), std::string(cutValue(p.value)));
        return true;
    });
    return result;
}

const std::string* IniSection::find(std::string_view key) const
{
    key = trim(key);
    for (const auto& [k, v] : keys_)
        if (sameName(k, key))
            return &v;
    return nullptr;
}

std::string IniSection::readString(std::string_view key, std::string_view def) const
{
    const std::string* v = find(key);
    return v ? *v : std::string(def);
}

int IniSection::readInteger(std::string_view key, int def) const
{
    const std::string* v = find(key);
    return v ? parseInteger(*v).value_or(def) : def;
}

bool IniSection::readBool(std::string_view key, bool def) const { return readInteger(key, def ? 1 : 0) != 0; }

std::vector<std::pair<std::string, std::string>> IniFile::readSection(std::string_view name) const
{
    return section(name).keys_;
}

std::vector<std::optional<std::string>> IniFile::readStrings(std::string_view section,
                                                             const std::vector<std::string>& keys) const
{
    std::vector<std::optional<std::string>> values(keys.size());
    // Each name asked for, trimmed, with the places that asked for it.
    std::unordered_map<std::string_view, std::vector<std::size_t>, NameHash, NameEqual> wanted;
    for (std::size_t i = 0; i < keys.size(); ++i)
        wanted[trim(keys[i])].push_back(i);
    if (wanted.empty())
        return values;
    std::size_t left = wanted.size();
    const FileText f = readWhole(path_);
    scanSection(f.text, trim(section), [&](const ParsedLine& p) {
        const auto it = wanted.find(p.name);
        if (it == wanted.end() || it->second.empty())
            return true;
        const std::string value(cutValue(p.value));
        for (std::size_t i : it->second)
            values[i] = value;
        it->second.clear(); // the first of a repeated key wins
        return --left > 0;
    });
    return values;
}

void IniFile::writeString(std::string_view section, std::string_view key, std::string_view value)
{
    writeStrings(section, {{std::string(key), std::string(value)}});
}

void IniFile::writeInteger(std::string_view section, std::string_view key, int value)
{
    writeString(section, key, std::to_string(value));
}

void IniFile::writeBool(std::string_view section, std::string_view key, bool value)
{
    writeString(section, key, value ? "1" : "0");
}

namespace {

// Whether a file read may be rewritten: it must be absent or a writable
// regular file. A file with no write permission for anyone is read-only, also
// for the superuser.
bool mayRewrite(const std::string& path, const FileText& f)
{
    if (f.state == FileState::Missing)
        return true;
    return f.state == FileState::Present && ::access(path.c_str(), W_OK) == 0 && (f.mode & 0222) != 0;
}

// Where a rewrite must go: through a symbolic link to the file it names.
std::string rewriteTarget(const std::string& path)
{
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        if (char* real = ::realpath(path.c_str(), nullptr)) {
            std::string target(real);
            std::free(real);
            return target;
        }
    }
    return path;
}

} // namespace

void IniFile::writeStrings(std::string_view section,
                           const std::vector<std::pair<std::string, std::string>>& keysValues)
{
    const auto fail = [this]() { throw Error("Unable to write to " + path_); };
    section = trim(section);
    if (!validSection(section))
        fail();
    // The keys to write, each once, with its last value.
    std::vector<std::pair<std::string_view, std::string_view>> pending;
    std::unordered_map<std::string_view, std::size_t, NameHash, NameEqual> index;
    pending.reserve(keysValues.size());
    for (const auto& [k, v] : keysValues) {
        std::string_view key = trim(k);
        if (!validKey(key) || !fitsOnOneLine(v))
            fail();
        auto [it, added] = index.emplace(key, pending.size());
        if (added)
            pending.emplace_back(key, v);
        else
            pending[it->second].second = v;
    }
    if (pending.empty())
        return;

    const std::string target = rewriteTarget(path_);
    const FileText f = readWhole(target);
    if (!mayRewrite(target, f))
        fail();
    const std::string_view text = f.text;
    const std::string_view eol = lineEndOf(text);

    // Keys already in the section: their value is replaced where it stands.
    struct Replacement {
        std::size_t from, to, key;
    };
    std::vector<Replacement> replacements;
    std::vector<bool> done(pending.size(), false);
    SectionSpan span = scanSection(text, section, [&](const ParsedLine& p) {
        auto it = index.find(p.name);
        if (it != index.end() && !done[it->second]) {
            done[it->second] = true;
            replacements.push_back({p.valueBegin, p.valueBegin + p.value.size(), it->second});
        }
        return true;
    });

    std::string added;
    for (std::size_t i = 0; i < pending.size(); ++i) {
        if (done[i])
            continue;
        added.append(pending[i].first).append("=").append(pending[i].second).append(eol);
    }

    std::string out;
    std::size_t newBytes = added.size() + section.size() + 8;
    for (const auto& r : replacements)
        newBytes += pending[r.key].second.size();
    out.reserve(text.size() + newBytes);
    std::size_t pos = 0;
    auto insertAdded = [&](std::size_t at, bool needsLineEnd) {
        out.append(text.substr(pos, at - pos));
        pos = at;
        if (needsLineEnd)
            out.append(eol);
        out.append(added);
    };
    for (const auto& r : replacements) {
        out.append(text.substr(pos, r.from - pos));
        out.append(pending[r.key].second);
        pos = r.to;
    }
    if (span.found) {
        if (!added.empty())
            insertAdded(span.insertAt, span.insertNeedsLineEnd);
        out.append(text.substr(pos));
    } else {
        out.append(text.substr(pos));
        pos = text.size();
        if (!text.empty() && !endsWithLineEnd(text) && !(text == byteOrderMark))
            out.append(eol);
        out.append("[").append(section).append("]").append(eol).append(added);
    }

    if (bare_) {
        std::error_code ec;
        std::filesystem::create_directories(parentFolder(target), ec);
        if (ec)
            fail();
    }
    if (replaceFile(target, out, f.state == FileState::Present ? std::optional<mode_t>(f.mode) : std::nullopt) != 0)
        fail();
}

void IniFile::eraseSection(std::string_view section)
{
    section = trim(section);
    const std::string target = rewriteTarget(path_);
    FileText f = readWhole(target);
    const std::string_view text = f.text;
    std::string out;
    out.reserve(text.size());
    LineWalker walker(text);
    Line line;
    bool dropping = false;
    bool anyDropped = false;
    std::size_t keptFrom = 0; // start of the run of lines being kept
    while (walker.next(line)) {
        ParsedLine p = parseLine(text, line);
        if (p.kind == LineKind::Header) {
            bool match = sameName(p.name, section);
            if (match && !dropping)
                out.append(text.substr(keptFrom, line.begin - keptFrom));
            if (!match && dropping)
                keptFrom = line.begin;
            dropping = match;
            anyDropped = anyDropped || match;
        }
    }
    if (!anyDropped)
        return;
    if (!dropping)
        out.append(text.substr(keptFrom));
    if (!mayRewrite(target, f) || replaceFile(target, out, f.mode) != 0)
        throw Error("Unable to write to " + path_);
}

} // namespace okv
