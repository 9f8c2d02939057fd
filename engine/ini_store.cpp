#include "engine/ini_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace bh {

// ---------------------------------------------------------------- diagnostics

namespace {

IniDiagnosticSink& diagnosticSink() {
    static IniDiagnosticSink sink;
    return sink;
}

}  // namespace

void setIniDiagnosticSink(IniDiagnosticSink sink) { diagnosticSink() = std::move(sink); }

void reportIniDiagnostic(const std::string& line) {
    if (diagnosticSink())
        diagnosticSink()(line);
    else
        std::fprintf(stderr, "%s\n", line.c_str());
}

// ---------------------------------------------------------------- text helpers

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trim(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

bool isControl(unsigned char c) { return (c < 0x20 && c != '\t') || c == 0x7f; }

bool isContinuation(unsigned char c) { return (c & 0xc0) == 0x80; }

// Length of the valid UTF-8 sequence starting at `i`, 0 when it is not one.
// Rejects overlong forms, surrogates and code points above U+10FFFF.
size_t utf8Length(std::string_view s, size_t i) {
    const auto at = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = at(i);
    if (c < 0x80) return 1;
    size_t length = 0;
    unsigned char low = 0x80, high = 0xbf;  // range of the second byte
    if (c >= 0xc2 && c <= 0xdf) {
        length = 2;
    } else if (c >= 0xe0 && c <= 0xef) {
        length = 3;
        if (c == 0xe0) low = 0xa0;
        if (c == 0xed) high = 0x9f;
    } else if (c >= 0xf0 && c <= 0xf4) {
        length = 4;
        if (c == 0xf0) low = 0x90;
        if (c == 0xf4) high = 0x8f;
    } else {
        return 0;
    }
    if (i + length > s.size()) return 0;
    if (at(i + 1) < low || at(i + 1) > high) return 0;
    for (size_t k = 2; k < length; ++k)
        if (!isContinuation(at(i + k))) return 0;
    return length;
}

// 1-based line of the first byte that no text INI file holds, 0 if none.
// A carriage return is fine only as part of a CRLF line end.
int firstBadByteLine(std::string_view text) {
    int line = 1;
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            ++line;
            ++i;
            continue;
        }
        if (c == '\r' && (i + 1 == text.size() || text[i + 1] == '\n')) {
            ++i;
            continue;
        }
        if (isControl(c)) return line;
        const size_t length = utf8Length(text, i);
        if (length == 0) return line;
        i += length;
    }
    return 0;
}

// Text that fits on one INI line: control characters become blanks and
// bytes that are not UTF-8 become '?', so our own parser reads it back.
std::string oneLineText(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const size_t length = utf8Length(s, i);
        if (length == 0) {
            out += '?';
            ++i;
        } else if (length == 1 && isControl(static_cast<unsigned char>(s[i]))) {
            out += ' ';
            ++i;
        } else {
            out.append(s.substr(i, length));
            i += length;
        }
    }
    return out;
}

bool isCommentStart(std::string_view s) { return !s.empty() && (s.front() == ';' || s.front() == '#'); }

std::string_view unquote(std::string_view value) {
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        return value.substr(1, value.size() - 2);
    return value;
}

std::string errnoText() { return std::strerror(errno); }

}  // namespace

// ---------------------------------------------------------------- numbers

std::string formatIniNumber(double value) {
    if (!std::isfinite(value)) return "0";
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

bool parseIniNumber(std::string_view text, double& value) {
    text = trim(text);
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    if (text.empty()) return false;
    double parsed = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return false;
    if (!std::isfinite(parsed)) return false;
    value = parsed;
    return true;
}

// ---------------------------------------------------------------- atomic write

bool writeFileAtomically(const std::string& path, std::string_view bytes, std::string* error) {
    const auto fail = [&](const std::string& what) {
        if (error) *error = what;
        return false;
    };
    const std::string temp = path + ".tmp";
    struct stat old {};
    const bool keepMode = ::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode);

    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return fail("cannot create " + temp + ": " + errnoText());
    const auto abandon = [&](const std::string& what) {
        ::close(fd);
        ::unlink(temp.c_str());
        return fail(what);
    };
    if (keepMode && ::fchmod(fd, old.st_mode & 07777) != 0)
        return abandon("cannot set the mode of " + temp + ": " + errnoText());
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return abandon("cannot write " + temp + ": " + errnoText());
        done += static_cast<size_t>(n);
    }
    // The data must be on disk before the rename makes it the file.
    if (::fsync(fd) != 0) return abandon("cannot sync " + temp + ": " + errnoText());
    if (::close(fd) != 0) {
        ::unlink(temp.c_str());
        return fail("cannot close " + temp + ": " + errnoText());
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const std::string why = errnoText();
        ::unlink(temp.c_str());
        return fail("cannot replace " + path + ": " + why);
    }
    return true;
}

namespace {

bool readWholeFile(const std::string& path, std::string& out, std::string* error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (error) *error = errnoText();
        return false;
    }
    out.clear();
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            if (error) *error = errnoText();
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        out.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return true;
}

}  // namespace

// ---------------------------------------------------------------- document

bool IniDocument::parse(std::string_view text, IniDocument& out, IniParseError* error) {
    out = IniDocument();
    const auto fail = [&](int line, std::string reason) {
        out = IniDocument();
        if (error) *error = {line, std::move(reason)};
        return false;
    };
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    if (const int bad = firstBadByteLine(text))
        return fail(bad, "holds bytes that are not text");

    std::string section;
    int lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        line = trim(line);

        if (line.empty() || isCommentStart(line)) continue;
        if (line.front() == '[') {
            const size_t close = line.find(']');
            if (close == std::string_view::npos) return fail(lineNumber, "section name without ']'");
            const std::string_view name = trim(line.substr(1, close - 1));
            const std::string_view rest = trim(line.substr(close + 1));
            if (name.empty()) return fail(lineNumber, "empty section name");
            if (!rest.empty() && !isCommentStart(rest)) return fail(lineNumber, "text after the section name");
            section = name;
            out.sectionFor(section);
            continue;
        }
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            return fail(lineNumber, "not a section, key=value or comment");
        const std::string_view key = trim(line.substr(0, equals));
        if (key.empty()) return fail(lineNumber, "key=value without a key");
        out.set(section, key, unquote(trim(line.substr(equals + 1))));
    }
    return true;
}

std::string IniDocument::toText() const {
    std::string text;
    const auto writeEntries = [&](const Section& section) {
        for (const Entry& entry : section.entries) {
            text += entry.key;
            text += "=\"";
            text += entry.value;
            text += "\"\n";
        }
    };
    // Keys without a section can only stand before the first header.
    if (const Section* loose = findSection("")) writeEntries(*loose);
    for (const Section& section : sections_) {
        if (section.name.empty()) continue;
        if (!text.empty()) text += '\n';
        text += '[';
        text += section.name;
        text += "]\n";
        writeEntries(section);
    }
    return text;
}

const IniDocument::Section* IniDocument::findSection(std::string_view name) const {
    for (const Section& section : sections_)
        if (section.name == name) return &section;
    return nullptr;
}

IniDocument::Section& IniDocument::sectionFor(std::string_view name) {
    for (Section& section : sections_)
        if (section.name == name) return section;
    Section& added = sections_.emplace_back();
    added.name = oneLineText(name);
    return added;
}

const std::string* IniDocument::find(std::string_view section, std::string_view key) const {
    const Section* found = findSection(section);
    if (!found) return nullptr;
    const auto it = found->index.find(key);
    return it == found->index.end() ? nullptr : &found->entries[it->second].value;
}

void IniDocument::set(std::string_view section, std::string_view key, std::string_view value) {
    Section& target = sectionFor(section);
    std::string name = oneLineText(key);
    if (const auto it = target.index.find(name); it != target.index.end()) {
        target.entries[it->second].value = oneLineText(value);
        return;
    }
    target.index.emplace(name, target.entries.size());
    target.entries.push_back({std::move(name), oneLineText(value)});
}

std::vector<std::string> IniDocument::sectionNames() const {
    std::vector<std::string> names;
    for (const Section& section : sections_) names.push_back(section.name);
    return names;
}

std::vector<std::string> IniDocument::keys(std::string_view section) const {
    std::vector<std::string> names;
    if (const Section* found = findSection(section))
        for (const Entry& entry : found->entries) names.push_back(entry.key);
    return names;
}

// ---------------------------------------------------------------- store

IniStore::IniStore(std::string path, std::chrono::nanoseconds recheck)
    : path_(std::move(path)), recheck_(recheck) {}

IniStore& IniStore::forPath(const std::string& path) {
    static std::unordered_map<std::string, std::unique_ptr<IniStore>> stores;
    std::unique_ptr<IniStore>& store = stores[path];
    if (!store) store = std::make_unique<IniStore>(path);
    return *store;
}

IniStore::FileStamp IniStore::stampOf(const std::string& path) {
    struct stat st {};
    FileStamp stamp;
    if (::stat(path.c_str(), &st) != 0) return stamp;
    stamp.present = true;
    stamp.size = st.st_size;
    stamp.mtimeNs = std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    stamp.ctimeNs = std::int64_t(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    stamp.inode = st.st_ino;
    stamp.device = st.st_dev;
    return stamp;
}

void IniStore::open() {
    // Unsaved writes are newer than anything on disk: keep them.
    if (dirty_) return;
    const auto now = std::chrono::steady_clock::now();
    if (loaded_ && now - lastLook_ < recheck_) return;
    lastLook_ = now;
    const FileStamp stamp = stampOf(path_);
    if (!loaded_ || !(stamp == stamp_)) reload(stamp);
}

void IniStore::ensureLoaded() {
    if (!loaded_) open();
}

void IniStore::reload(const FileStamp& stamp) {
    loaded_ = true;
    stamp_ = stamp;
    unparsed_ = false;
    doc_ = IniDocument();
    if (!stamp.present) return;

    std::string text, why;
    if (!readWholeFile(path_, text, &why)) {
        unparsed_ = true;
        reportIniDiagnostic("ini: " + path_ + " cannot be read (" + why +
                            "); reading defaults, the file is kept as " + path_ + ".bad before it is written");
        return;
    }
    IniParseError error;
    if (!IniDocument::parse(text, doc_, &error)) {
        unparsed_ = true;
        reportIniDiagnostic("ini: " + path_ + " line " + std::to_string(error.line) + ": " + error.reason +
                            "; reading defaults, the file is kept as " + path_ + ".bad before it is written");
    }
}

double IniStore::readReal(std::string_view section, std::string_view key, double def) {
    ensureLoaded();
    const std::string* text = doc_.find(section, key);
    double value = def;
    if (text && parseIniNumber(*text, value)) return value;
    return def;
}

std::string IniStore::readString(std::string_view section, std::string_view key, std::string_view def) {
    ensureLoaded();
    const std::string* text = doc_.find(section, key);
    return text ? *text : std::string(def);
}

void IniStore::write(std::string_view section, std::string_view key, double value) {
    write(section, key, std::string_view(formatIniNumber(value)));
}

void IniStore::write(std::string_view section, std::string_view key, std::string_view value) {
    ensureLoaded();
    doc_.set(section, key, value);
    dirty_ = true;
}

bool IniStore::keepBadCopy() {
    const std::string bad = path_ + ".bad";
    const std::string temp = bad + ".tmp";
    // A hard link keeps the very bytes (even of a file we may not read);
    // renaming it over an older .bad makes the newest bad file win.
    ::unlink(temp.c_str());
    if (::link(path_.c_str(), temp.c_str()) == 0) {
        if (::rename(temp.c_str(), bad.c_str()) == 0) return true;
        ::unlink(temp.c_str());
    }
    std::string bytes, why;
    return readWholeFile(path_, bytes, &why) && writeFileAtomically(bad, bytes, &why);
}

bool IniStore::close() {
    if (!dirty_) return true;
    const auto failed = [&](const std::string& why) {
        if (!writeFailing_) reportIniDiagnostic("ini: " + path_ + " was not written: " + why);
        writeFailing_ = true;
        return false;
    };
    const std::filesystem::path folder = std::filesystem::path(path_).parent_path();
    std::error_code ec;
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);

    if (unparsed_ && stampOf(path_).present && !keepBadCopy())
        return failed("the unreadable file could not be kept as " + path_ + ".bad");
    std::string why;
    if (!writeFileAtomically(path_, doc_.toText(), &why)) return failed(why);

    dirty_ = false;
    unparsed_ = false;
    writeFailing_ = false;
    stamp_ = stampOf(path_);
    lastLook_ = std::chrono::steady_clock::now();
    return true;
}

bool IniStore::exists() const { return stampOf(path_).present; }

}  // namespace bh
