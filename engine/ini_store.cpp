#include "engine/ini_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/diagnostics.h"

namespace bh {

// ---------------------------------------------------------------- text helpers

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Strips blanks and tabs only; the result is a view into the caller's text and may be empty.
std::string_view trim(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

// Tab counts as text. The parameter is unsigned so that bytes from 0x80 up, which belong to UTF-8
// sequences, do not compare as negative numbers below 0x20.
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
    // 0xc0 and 0xc1 are left out because they could only start overlong forms of ASCII.
    if (c >= 0xc2 && c <= 0xdf) {
        length = 2;
    } else if (c >= 0xe0 && c <= 0xef) {
        length = 3;
        // After 0xe0 a second byte below 0xa0 would encode something under U+0800, which fits in
        // two bytes; after 0xed one above 0x9f would give a surrogate, from U+D800 on.
        if (c == 0xe0) low = 0xa0;
        if (c == 0xed) high = 0x9f;
    } else if (c >= 0xf0 && c <= 0xf4) {
        length = 4;
        // The same for four bytes: 0xf0 needs at least 0x90 to reach U+10000, and 0xf4 may go no
        // further than 0x8f, which ends at U+10FFFF.
        if (c == 0xf0) low = 0x90;
        if (c == 0xf4) high = 0x8f;
    } else {
        return 0;
    }
    // Must come before the second byte is read: a sequence cut off by the end of the text is
    // invalid, not read past.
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
        // A carriage return at the very end passes too, since a file may be cut between the two
        // bytes of a CRLF. In "a\rb" it falls through to isControl() and the line is reported.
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
            // Skips a single byte, so that valid text right after a broken sequence survives: 0xc3
            // followed by 'x' becomes "?x".
            out += '?';
            ++i;
        } else if (length == 1 && isControl(static_cast<unsigned char>(s[i]))) {
            // A line feed in a value would otherwise start a new line in the file: "a\nb" is
            // stored as "a b".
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

// Removes one pair of quotes and nothing inside it. Since toText() adds exactly one pair, a value
// that itself has quotes or outer blanks comes back unchanged. A lone '"' is too short to be a
// pair and stays.
std::string_view unquote(std::string_view value) {
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        return value.substr(1, value.size() - 2);
    return value;
}

std::string errnoText() { return std::strerror(errno); }

}  // namespace

// ---------------------------------------------------------------- numbers

std::string formatIniNumber(double value) {
    // Infinity and NaN have no form that parseIniNumber() accepts, so they become "0".
    if (!std::isfinite(value)) return "0";
    char buffer[64];
    // Without a precision to_chars gives the shortest text that reads back as the same double,
    // such as "0.1" or "3", whatever the locale. It adds no terminator, hence the length taken
    // from result.ptr.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Accepts a text only if all of it, apart from outer blanks, is one finite number; "12abc" fails.
// On failure `value` is untouched, so callers can preset a default.
bool parseIniNumber(std::string_view text, double& value) {
    text = trim(text);
    // from_chars takes no leading plus, so "+5" is cut to "5". The check on the next character
    // keeps "+-5" from turning into a valid -5.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    if (text.empty()) return false;
    double parsed = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return false;
    if (!std::isfinite(parsed)) return false;
    value = parsed;
    return true;
}

// ---------------------------------------------------------------- whole files

namespace {

// What stands at a path, for diagnostics.
std::string kindOfNode(mode_t mode) {
    switch (mode & S_IFMT) {
        case S_IFREG: return "a file";
        case S_IFDIR: return "a folder";
        case S_IFIFO: return "a FIFO";
        case S_IFSOCK: return "a socket";
        case S_IFCHR:
        case S_IFBLK: return "a device";
        default: return "not a file";
    }
}

// A name in `path`'s folder that no other writer uses: our process id and
// a counter, and O_EXCL on top, so that two programs (or two threads)
// writing the same file never share a temporary file.
int createUniqueTemp(const std::string& path, std::string& temp) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // Only a name that already exists is worth another try, for instance one left by an
        // earlier process with the same id. Other errors return at once with errno set for the
        // caller's message.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// A bare file name such as "save.ini" has an empty parent, which stands for the current folder.
std::string parentFolder(const std::string& path) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    return folder.empty() ? "." : folder;
}

// Makes a rename in `folder` survive a power cut. Best effort: some file
// systems cannot sync a folder, and the data itself is already synced.
void syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

// Reads at most maxBytes from a regular file. `error` may be null. `out` is cleared only once the
// file has passed the checks, and a failure during reading leaves part of the content in it, so
// callers must go by the result.
bool readRegularFile(const std::string& path, std::string& out, std::string* error, std::size_t maxBytes) {
    const auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    // O_NONBLOCK: opening a FIFO must not wait for a writer that never comes.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return fail(errnoText());
    struct stat st {};
    // The open descriptor is examined, not the path, so the checks hold for the very file that is
    // read below.
    if (::fstat(fd, &st) != 0) {
        // The text is taken before close(), which may change errno.
        const std::string why = errnoText();
        ::close(fd);
        return fail(why);
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail("it is " + kindOfNode(st.st_mode));
    }
    // Comes before the reserve below, so an oversized file costs no memory.
    if (static_cast<std::uint64_t>(st.st_size) > maxBytes) {
        ::close(fd);
        return fail("it is larger than " + std::to_string(maxBytes) + " bytes");
    }
    out.clear();
    out.reserve(static_cast<size_t>(st.st_size));
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A signal interrupted the read before any data came; nothing is lost by asking again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const std::string why = errnoText();
            ::close(fd);
            return fail(why);
        }
        if (n == 0) break;
        if (out.size() + static_cast<size_t>(n) > maxBytes) {  // it grew while we read
            ::close(fd);
            return fail("it is larger than " + std::to_string(maxBytes) + " bytes");
        }
        out.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return true;
}

// Finds the path a rename has to replace: renaming onto a symlink would replace the link and leave
// the file it points to as it was. A target that does not exist yet is returned as well, so a
// dangling link gets its file created.
std::string followSymlinks(const std::string& path) {
    constexpr int kMaxHops = 40;  // as the kernel's own limit
    std::string at = path;
    for (int hop = 0; hop < kMaxHops; ++hop) {
        struct stat st {};
        if (::lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return at;
        // One byte more than the link is said to hold, so a result that fills the buffer shows
        // that it may be cut. Where the size is given as 0, 255 is assumed.
        std::string target(static_cast<size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
        const ssize_t n = ::readlink(at.c_str(), target.data(), target.size());
        if (n <= 0 || static_cast<size_t>(n) >= target.size()) return at;
        target.resize(static_cast<size_t>(n));
        // A relative target counts from the folder of the link, not from the current one:
        // "cfg/a.ini" pointing to "real/a.ini" leads to "cfg/real/a.ini".
        at = target.front() == '/' ? target : (std::filesystem::path(parentFolder(at)) / target).string();
    }
    return at;
}

void failWritesPastTheSizeLimit() {
    static const bool done = [] {
        ::signal(SIGXFSZ, SIG_IGN);
        return true;
    }();
    (void)done;
}

bool writeFileAtomically(const std::string& path, std::string_view bytes, std::string* error, int mode) {
    failWritesPastTheSizeLimit();
    const auto fail = [&](const std::string& what) {
        if (error) *error = what;
        return false;
    };
    const std::string target = followSymlinks(path);
    struct stat old {};
    const bool present = ::stat(target.c_str(), &old) == 0;
    if (present && !S_ISREG(old.st_mode))
        return fail(target + " is " + kindOfNode(old.st_mode) + ", not a file; it is left as it is");

    std::string temp;
    const int fd = createUniqueTemp(target, temp);
    if (fd < 0) return fail("cannot create a temporary file beside " + target + ": " + errnoText());
    const auto abandon = [&](const std::string& what) {
        ::close(fd);
        ::unlink(temp.c_str());
        return fail(what);
    };
    if ((mode >= 0 || present) && ::fchmod(fd, mode >= 0 ? (mode_t)mode : old.st_mode & 07777) != 0)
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
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        const std::string why = errnoText();
        ::unlink(temp.c_str());
        return fail("cannot replace " + target + ": " + why);
    }
    syncFolder(parentFolder(target));
    return true;
}

// ---------------------------------------------------------------- document

namespace {

// A last line without its line end that no writer would have left: the
// file was cut in the middle of it.
bool isCutLine(std::string_view line) {
    if (line.front() == '[') return line.find(']') == std::string_view::npos;
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) return true;
    const std::string_view value = trim(line.substr(equals + 1));
    return !value.empty() && value.front() == '"' && (value.size() == 1 || value.back() != '"');
}

}  // namespace

// Fills `out` afresh; after a failure it is empty, never half read. `error` and `cutLine` may be
// null. A cut last line is not a failure: the result is true and `cutLine` holds its number, which
// is 0 otherwise.
bool IniDocument::parse(std::string_view text, IniDocument& out, IniParseError* error, int* cutLine) {
    out = IniDocument();
    if (cutLine) *cutLine = 0;
    const auto fail = [&](int line, std::string reason) {
        out = IniDocument();
        if (error) *error = {line, std::move(reason)};
        return false;
    };
    // Some editors put a UTF-8 byte order mark first; left in place it would become part of the
    // first key or section line.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    if (const int bad = firstBadByteLine(text)) return fail(bad, "holds bytes that are not text");

    // Stays empty until the first header, so keys above it go into the section with the empty
    // name.
    std::string section;
    int lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        const size_t end = text.find('\n');
        const bool lastWithoutEnd = end == std::string_view::npos;
        std::string_view line = text.substr(0, end);
        text.remove_prefix(lastWithoutEnd ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        line = trim(line);

        if (line.empty() || isCommentStart(line)) continue;
        // (A file that is nothing but such a line is not a cut save file.)
        if (lastWithoutEnd && !out.empty() && isCutLine(line)) {
            if (cutLine) *cutLine = lineNumber;
            break;
        }
        if (line.front() == '[') {
            const size_t close = line.find(']');
            if (close == std::string_view::npos) return fail(lineNumber, "section name without ']'");
            const std::string_view name = trim(line.substr(1, close - 1));
            const std::string_view rest = trim(line.substr(close + 1));
            if (name.empty()) return fail(lineNumber, "empty section name");
            if (!rest.empty() && !isCommentStart(rest))
                return fail(lineNumber, "text after the section name");
            section = name;
            // Creates the section even if no key follows, so an empty one survives a round trip. A
            // header that appears twice continues the section already there.
            out.sectionFor(section);
            continue;
        }
        // The first '=' divides the line, so `k=a=b` gives the value "a=b". A ';' after the value
        // starts no comment; it is part of the value.
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos) return fail(lineNumber, "not a section, key=value or comment");
        const std::string_view key = trim(line.substr(0, equals));
        if (key.empty()) return fail(lineNumber, "key=value without a key");
        // Trimming comes before unquoting, so blanks inside the quotes are kept. If a key is
        // repeated the last value wins, at the place of the first.
        out.set(section, key, unquote(trim(line.substr(equals + 1))));
    }
    return true;
}

// Each line written ends in a line feed and each value stands in quotes; isCutLine() relies on
// this to recognise a file cut short. Comments and the original spacing are not kept in the
// document and so do not come back.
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
    const auto it = sectionIndex_.find(name);
    // The index holds positions, not pointers, because sections_ moves its elements when it grows.
    return it == sectionIndex_.end() ? nullptr : &sections_[it->second];
}

// Looks for the name as given first, which saves building a string in the common case, then for
// its cleaned form. The reference is good until another section is added.
IniDocument::Section& IniDocument::sectionFor(std::string_view name) {
    if (const auto it = sectionIndex_.find(name); it != sectionIndex_.end()) return sections_[it->second];
    std::string cleaned = oneLineText(name);
    if (const auto it = sectionIndex_.find(cleaned); it != sectionIndex_.end()) return sections_[it->second];
    sectionIndex_.emplace(cleaned, sections_.size());
    Section& added = sections_.emplace_back();
    added.name = std::move(cleaned);
    return added;
}

// The pointer leads into the document and is good only until the next change to it. Null means
// that the section or the key is missing; an empty value gives a pointer to an empty string.
const std::string* IniDocument::find(std::string_view section, std::string_view key) const {
    const Section* found = findSection(section);
    if (!found) return nullptr;
    const auto it = found->index.find(key);
    return it == found->index.end() ? nullptr : &found->entries[it->second].value;
}

void IniDocument::set(std::string_view section, std::string_view key, std::string_view value) {
    Section& target = sectionFor(section);
    // Cleaned before the lookup, so a key that needs cleaning finds the entry an earlier set()
    // stored instead of adding a second one.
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

// ---------------------------------------------------------------- the writer thread

// Writes the contents handed to it, one at a time, newest first: contents
// handed over while it writes replace each other, so a burst of writes costs
// one write after the one in flight.
class IniStore::Writer {
public:
    struct Report {
        std::uint64_t written = 0;  // newest version on disk
        std::uint64_t failed = 0;   // newest version that could not be written
        std::string error;          // why it could not
        FileStamp stamp;            // the file as the newest write left it
    };

    Writer(std::string path, BadCopyFilter filter)
        : path_(std::move(path)), filter_(std::move(filter)), thread_([this] { run(); }) {}

    // Finishes what was handed over, then stops.
    ~Writer() {
        {
            std::lock_guard lock(mutex_);
            // Set under the mutex so that the thread cannot miss it between testing its condition
            // and going to sleep.
            stopping_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }

    // `keepBad`: keep the file on disk as "<file>.bad" before writing over
    // it. `sweep`: remove temporary files that killed writers left behind.
    void handOver(std::string text, std::uint64_t version, bool keepBad, bool sweep) {
        {
            std::lock_guard lock(mutex_);
            // Replaces a job that has not been started. This loses nothing, because each job
            // carries the whole document.
            next_ = Job{std::move(text), version};
            // The flags are joined, not replaced: if a job that asked for the .bad copy is
            // superseded, the next one still has to make it.
            keepBad_ = keepBad_ || keepBad;
            sweep_ = sweep_ || sweep;
        }
        wake_.notify_one();
    }

    Report report() {
        std::lock_guard lock(mutex_);
        return report_;
    }

    // False when the deadline passed first.
    bool waitUntilIdle(std::optional<std::chrono::steady_clock::time_point> deadline) {
        std::unique_lock lock(mutex_);
        // Both are needed: next_ is empty while its job is being written, and only busy_ shows
        // that work then.
        const auto idle = [&] { return !next_ && !busy_; };
        if (!deadline) {
            idle_.wait(lock, idle);
            return true;
        }
        return idle_.wait_until(lock, *deadline, idle);
    }

private:
    struct Job {
        std::string text;
        std::uint64_t version = 0;
    };

    // The mutex is held except during the disk work, so callers handing over text do not wait for
    // the disk. A waiting job is taken even when stopping, and the thread ends only once none is
    // left.
    void run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return next_ || stopping_; });
            if (!next_) return;  // stopping, nothing left
            Job job = std::move(*next_);
            next_.reset();
            // Set before the mutex is released, so waitUntilIdle() never finds the job gone and
            // the thread not yet busy.
            busy_ = true;
            const bool keepBad = keepBad_, sweep = sweep_;
            sweep_ = false;
            lock.unlock();

            std::string why;
            const bool ok = write(job.text, keepBad, sweep, why);
            // Taken on this thread straight after the write, so the store can recognise its own
            // file and need not load it again.
            const FileStamp stamp = ok ? stampOf(path_) : FileStamp{};

            lock.lock();
            busy_ = false;
            if (ok) {
                report_.written = job.version;
                report_.stamp = stamp;
                // Cleared on success only; after a failed write the next attempt still has to save
                // the bad file.
                keepBad_ = false;
            } else {
                report_.failed = job.version;
                report_.error = why;
            }
            if (!next_) idle_.notify_all();
        }
    }

    // Runs without the mutex. Sweeping comes first, before this write creates a temporary file of
    // its own with a matching name.
    bool write(const std::string& text, bool keepBad, bool sweep, std::string& why) {
        const std::string target = followSymlinks(path_);
        std::error_code ec;
        std::filesystem::create_directories(parentFolder(target), ec);
        if (sweep) sweepTemporaryFiles(target);
        struct stat st {};
        // If the bad file cannot be preserved the write is given up: overwriting it would destroy
        // the only copy of what the user had. With no regular file at the target there is nothing
        // to keep.
        if (keepBad && ::stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode) && !keepBadCopy(target)) {
            why = "the unreadable file could not be kept as " + path_ + ".bad";
            return false;
        }
        return writeFileAtomically(path_, text, &why);
    }

    // The copy is readable by its owner only and holds what the filter
    // keeps of the bytes (a credential in it is taken out). A file we may not
    // read is kept by a hard link, which keeps the very bytes; renaming over
    // an older .bad makes the newest bad file win.
    bool keepBadCopy(const std::string& target) {
        const std::string bad = path_ + ".bad";
        {
            std::string bytes, why;
            if (readRegularFile(target, bytes, &why))
                return writeFileAtomically(bad, filter_ ? filter_(bytes) : bytes, &why, 0600);
        }
        std::string temp;
        const int fd = createUniqueTemp(bad, temp);
        if (fd >= 0) {
            ::close(fd);
            ::unlink(temp.c_str());
            if (::link(target.c_str(), temp.c_str()) == 0) {
                if (::rename(temp.c_str(), bad.c_str()) == 0) return true;
                ::unlink(temp.c_str());
            }
        }
        return false;
    }

    // Only the holder of the lock sweeps, so no live writer loses its file.
    static void sweepTemporaryFiles(const std::string& target) {
        const std::filesystem::path file(target);
        const std::string prefix = file.filename().string() + ".tmp";
        std::error_code ec;
        for (std::filesystem::directory_iterator it(parentFolder(target), ec), end; !ec && it != end;
             it.increment(ec)) {
            const std::string name = it->path().filename().string();
            // For "save.ini" this matches "save.ini.tmp" and "save.ini.tmp-812-0", but leaves
            // "save.ini.tmpl" alone.
            if (name == prefix || name.rfind(prefix + "-", 0) == 0) ::unlink(it->path().c_str());
        }
    }

    const std::string path_;
    const BadCopyFilter filter_;
    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::optional<Job> next_;
    bool busy_ = false, stopping_ = false;
    bool keepBad_ = false, sweep_ = false;
    Report report_;
    std::thread thread_;  // last: starts once everything above exists
};

// ---------------------------------------------------------------- locks between programs

namespace {

// flock() locks belong to an open file, so two stores of one process on one
// path must share the process's one lock instead of refusing each other.
struct HeldLock {
    int fd = -1;
    // The descriptor is closed when this count of stores falls to 0.
    int users = 0;
};

std::unordered_map<std::string, HeldLock>& heldLocks() {
    static auto* held = new std::unordered_map<std::string, HeldLock>;  // outlives every store
    return *held;
}

enum class LockResult { Held, TakenByOther, Unavailable };

// Takes the lock without waiting, or joins the one this process already holds. Entries that end
// without a lock are erased again, so the map contains held locks only.
LockResult lockFile(const std::string& lockPath, std::string& why) {
    HeldLock& held = heldLocks()[lockPath];
    if (held.users > 0) {
        ++held.users;
        return LockResult::Held;
    }
    // What counts is the lock, not that the file exists: the system drops the lock when a process
    // ends, so a file left by a crash blocks nobody.
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
        why = errnoText();
        heldLocks().erase(lockPath);
        return LockResult::Unavailable;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        held = {fd, 1};
        return LockResult::Held;
    }
    // errno has to be read here, before close() can change it; it tells a lock held elsewhere from
    // a file system that has none.
    const bool taken = errno == EWOULDBLOCK;
    why = errnoText();
    ::close(fd);
    heldLocks().erase(lockPath);
    return taken ? LockResult::TakenByOther : LockResult::Unavailable;
}

// True while the lock file at the path is the very file this process holds
// locked: someone may remove the save folder or the lock file under a
// running game, and a second copy would then lock a new file of that name.
bool lockStillHeld(const std::string& lockPath) {
    const auto it = heldLocks().find(lockPath);
    if (it == heldLocks().end()) return false;
    struct stat held {}, now {};
    if (::fstat(it->second.fd, &held) != 0 || ::stat(lockPath.c_str(), &now) != 0) return false;
    return held.st_dev == now.st_dev && held.st_ino == now.st_ino;
}

// Locks the file now at the path in place of the one that went. On failure
// the old lock is let go: it no longer keeps anyone out.
LockResult relockFile(const std::string& lockPath, std::string& why) {
    HeldLock& held = heldLocks()[lockPath];
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    LockResult result = LockResult::Unavailable;
    if (fd < 0) {
        why = errnoText();
    } else if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        if (held.fd >= 0) ::close(held.fd);
        held.fd = fd;
        if (held.users == 0) held.users = 1;
        return LockResult::Held;
    } else {
        result = errno == EWOULDBLOCK ? LockResult::TakenByOther : LockResult::Unavailable;
        why = errnoText();
        ::close(fd);
    }
    if (held.fd >= 0) ::close(held.fd);
    heldLocks().erase(lockPath);
    return result;
}

void unlockFile(const std::string& lockPath) {
    const auto it = heldLocks().find(lockPath);
    // The count goes down as part of the test, so two stores on one path need two calls before the
    // descriptor closes.
    if (it == heldLocks().end() || --it->second.users > 0) return;
    ::close(it->second.fd);  // closing the last descriptor releases the lock
    heldLocks().erase(it);
}

std::vector<IniStore*>& liveStores() {
    static auto* stores = new std::vector<IniStore*>;  // outlives every store
    return *stores;
}

// "inf", "nan" and numbers too large for a double: what a value that is not
// finite looks like, as opposed to a text that is simply not a number.
bool isNonFiniteNumber(std::string_view text) {
    text = trim(text);
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
    double parsed = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (result.ptr != text.data() + text.size()) return false;
    // "1e999" is consumed to its end but reported as out of range, while "inf" and "nan" parse
    // without an error.
    return result.ec == std::errc::result_out_of_range ||
           (result.ec == std::errc() && !std::isfinite(parsed));
}

}  // namespace

// ---------------------------------------------------------------- store

IniStore::IniStore(std::string path, std::chrono::nanoseconds recheck)
    : path_(std::move(path)), recheck_(recheck) {
    // The file is not touched yet; that waits for the first open(), read or write.
    liveStores().push_back(this);
}

IniStore::~IniStore() {
    // Unsaved writes are handed over first, then the writer is joined, and the lock goes last so
    // that it still covers the final write.
    if (dirty_) handOver();
    writer_.reset();  // writes what is left, then stops
    if (lock_ == Lock::Held) unlockFile(path_ + ".lock");
    std::vector<IniStore*>& live = liveStores();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

// One store for each spelling of a path, kept until the program ends, so its callers share one
// document and see each other's unsaved writes.
IniStore& IniStore::forPath(const std::string& path) {
    static std::unordered_map<std::string, std::unique_ptr<IniStore>> stores;
    std::unique_ptr<IniStore>& store = stores[path];
    if (!store) store = std::make_unique<IniStore>(path);
    return *store;
}

void IniStore::flushAll(std::chrono::milliseconds wait) {
    // Goes through a copy, so the loop does not depend on the live list staying the same. Stores
    // are flushed one after another and each may use the full wait: three stores with 500 ms can
    // take 1.5 s.
    for (IniStore* store : std::vector<IniStore*>(liveStores())) store->flush(wait);
}

IniStore::FileStamp IniStore::stampOf(const std::string& path) {
    struct stat st {};
    FileStamp stamp;
    if (::stat(path.c_str(), &st) != 0) return stamp;
    stamp.present = true;
    stamp.type = st.st_mode & S_IFMT;
    stamp.size = st.st_size;
    stamp.mtimeNs = std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    // The change time moves even when a program sets the modification time back, and a file put in
    // place by a rename shows another inode.
    stamp.ctimeNs = std::int64_t(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    stamp.inode = st.st_ino;
    stamp.device = st.st_dev;
    return stamp;
}

void IniStore::retakeLock() {
    std::error_code ec;
    std::filesystem::create_directories(parentFolder(path_), ec);
    std::string why;
    switch (relockFile(path_ + ".lock", why)) {
        case LockResult::Held:
            report(DiagLevel::Warning, "ini",
                   "ini: " + path_ + ".lock was removed or replaced while the game ran; it is locked again");
            return;
        case LockResult::TakenByOther:
            lock_ = Lock::Unavailable;
            readOnly_ = true;
            report(DiagLevel::Warning, "ini",
                   "ini: " + path_ + ".lock was removed or replaced while the game ran, and another copy of "
                   "the game now holds it; this copy no longer writes the file");
            return;
        case LockResult::Unavailable:
            lock_ = Lock::Unavailable;
            report(DiagLevel::Warning, "ini",
                   "ini: " + path_ + ".lock was removed or replaced while the game ran and cannot be locked again (" +
                       why + "); another copy of the game could write the file at the same time");
    }
}

// Does its work once. While the folder is missing the state stays NotTried, and handOver() creates
// the folder and calls again.
void IniStore::takeLock() {
    if (lock_ != Lock::NotTried) return;
    std::error_code ec;
    if (!std::filesystem::is_directory(parentFolder(path_), ec))
        return;  // tried again before the first write
    std::string why;
    switch (lockFile(path_ + ".lock", why)) {
        case LockResult::Held: lock_ = Lock::Held; return;
        case LockResult::TakenByOther:
            lock_ = Lock::Unavailable;
            // From here on handOver() drops out early: writes stay in memory, where this program
            // can still read them, and close() returns false while there are some.
            readOnly_ = true;
            report(DiagLevel::Warning, "ini",
                   "ini: " + path_ + " is in use by another copy of the game (" + path_ +
                       ".lock is taken); this copy reads it but never writes it");
            return;
        case LockResult::Unavailable:
            // No lock (a read-only folder, a file system without locks):
            // go on as before locks existed rather than refuse to save.
            lock_ = Lock::Unavailable;
            report(DiagLevel::Warning, "ini",
                   "ini: cannot lock " + path_ + ".lock (" + why +
                       "); another copy of the game could write the file at the same time");
            return;
    }
}

void IniStore::lookAgain() {
    flush();
    lastLook_ = {};
    stamp_ = FileStamp{};
}

void IniStore::open() {
    if (!loaded_) {
        takeLock();
        lastLook_ = std::chrono::steady_clock::now();
        // The stamp is taken before the file is read. If another program changes it in between,
        // the stamp is already out of date and a later open() loads the file again.
        reload(stampOf(path_));
        return;
    }
    // Writes that are not on disk yet are newer than anything there: keep them.
    if (dirty_) return;
    const auto now = std::chrono::steady_clock::now();
    // Limits how often the disk is asked: opens within recheck_ of the last look use the document
    // as it is.
    if (now - lastLook_ < recheck_) return;
    // While an own write is under way or has failed, the file on disk is older than the document,
    // so loading it would undo changes. Once the write is confirmed, stamp_ is that of the file it
    // left.
    if (handedOver_ != confirmed_) {
        learnFromWriter();
        if (handedOver_ != confirmed_) return;
    }
    lastLook_ = now;
    const FileStamp stamp = stampOf(path_);
    if (!(stamp == stamp_)) reload(stamp);
}

void IniStore::ensureLoaded() {
    if (!loaded_) open();
}

// Starts from an empty document, so a missing or unreadable file makes each read give its default.
// Only unparsed_ asks for a .bad copy before the next write; a file cut in its last line is simply
// written over.
void IniStore::reload(const FileStamp& stamp) {
    loaded_ = true;
    stamp_ = stamp;
    unparsed_ = notAFile_ = false;
    cutLine_ = 0;
    // Warnings about bad numbers come once per key and load, so a changed file may warn again.
    reportedNumbers_.clear();
    doc_ = IniDocument();
    if (!stamp.present) return;
    if (stamp.type != S_IFREG) {
        notAFile_ = true;
        report(DiagLevel::Warning, "ini",
               "ini: " + path_ + " is " + kindOfNode(stamp.type) +
                   ", not a file; reading defaults, and nothing is written over it");
        return;
    }

    std::string text, why;
    if (!readRegularFile(path_, text, &why)) {
        unparsed_ = true;
        report(DiagLevel::Warning, "ini",
               "ini: " + path_ + " cannot be read (" + why + "); reading defaults, the file is kept as " +
                   path_ + ".bad before it is written");
        return;
    }
    IniParseError error;
    if (!IniDocument::parse(text, doc_, &error, &cutLine_)) {
        unparsed_ = true;
        report(DiagLevel::Warning, "ini",
               "ini: " + path_ + " line " + std::to_string(error.line) + ": " + error.reason +
                   "; reading defaults, the file is kept as " + path_ + ".bad before it is written");
    } else if (cutLine_ > 0) {
        report(DiagLevel::Warning, "ini",
               "ini: " + path_ + " is cut short in line " + std::to_string(cutLine_) +
                   "; that line is dropped and the lines before it are read");
    }
}

double IniStore::readReal(std::string_view section, std::string_view key, double def) {
    ensureLoaded();
    const std::string* text = doc_.find(section, key);
    if (!text) return def;
    double value = def;
    if (parseIniNumber(*text, value)) return value;
    // Ordinary text such as "abc" gives the default silently. A value that is not finite points to
    // a failed calculation, so it is worth a warning.
    if (isNonFiniteNumber(*text)) {
        std::string name = std::string(section) + "/" + std::string(key);
        if (reportedNumbers_.insert(name).second)
            report(DiagLevel::Warning, "ini",
                   "ini: " + path_ + " [" + std::string(section) + "] " + std::string(key) + " is \"" +
                       *text + "\", not a finite number; reading " + formatIniNumber(def));
    }
    return def;
}

std::string IniStore::readString(std::string_view section, std::string_view key, std::string_view def) {
    ensureLoaded();
    const std::string* text = doc_.find(section, key);
    return text ? *text : std::string(def);
}

void IniStore::write(std::string_view section, std::string_view key, double value) {
    if (!std::isfinite(value)) {
        report(DiagLevel::Warning, "ini",
               "ini: refused to write a number that is not finite to [" + std::string(section) + "] " +
                   std::string(key) + " of " + path_ + "; the key keeps its value");
        return;
    }
    write(section, key, std::string_view(formatIniNumber(value)));
}

void IniStore::write(std::string_view section, std::string_view key, std::string_view value) {
    // The file has to be loaded before the change. Otherwise a later load would wipe it out, or
    // the handed-over text would lack the keys already in the file.
    ensureLoaded();
    doc_.set(section, key, value);
    dirty_ = true;
}

void IniStore::learnFromWriter() {
    if (!writer_) return;
    const Writer::Report report = writer_->report();
    if (report.written > confirmed_) {
        confirmed_ = report.written;
        stamp_ = report.stamp;
        lastLook_ = std::chrono::steady_clock::now();
    }
    const bool failing = report.failed > report.written;
    if (failing) writeError_ = report.error;
    if (failing && !writeFailing_) {
        bh::report(DiagLevel::Warning, "ini", "ini: " + path_ + " was not written: " + report.error);
        nextRetry_ = std::chrono::steady_clock::now() + kRetryEvery;
    }
    writeFailing_ = failing;
}

void IniStore::handOver() {
    if (lock_ == Lock::NotTried) {
        // The first write of a new folder: it must exist to hold the lock.
        std::error_code ec;
        std::filesystem::create_directories(parentFolder(path_), ec);
        takeLock();
    }
    if (readOnly_) return;
    if (lock_ == Lock::Held && !lockStillHeld(path_ + ".lock")) {
        retakeLock();
        if (readOnly_) return;
    }
    if (!writer_) writer_ = std::make_unique<Writer>(path_, badCopyFilter_);
    const bool sweep = lock_ == Lock::Held && !tempsSwept_;
    writer_->handOver(doc_.toText(), ++handedOver_, unparsed_, sweep);
    tempsSwept_ = tempsSwept_ || sweep;
    unparsed_ = false;
    dirty_ = false;
    nextRetry_ = std::chrono::steady_clock::now() + kRetryEvery;
}

bool IniStore::close() {
    learnFromWriter();
    if (readOnly_) return !dirty_;
    if (dirty_ || (writeFailing_ && std::chrono::steady_clock::now() >= nextRetry_)) handOver();
    return !writeFailing_ && !readOnly_;  // it may have found its lock gone to another copy
}

bool IniStore::flush(std::chrono::milliseconds wait) {
    learnFromWriter();
    if (readOnly_) return !dirty_;
    // Unlike close(), this does not wait for nextRetry_: the caller wants the data on disk now.
    if (dirty_ || writeFailing_) handOver();
    if (writer_) {
        std::optional<std::chrono::steady_clock::time_point> deadline;
        // The maximum stands for no deadline at all; added to the current time it would overflow.
        if (wait != std::chrono::milliseconds::max()) deadline = std::chrono::steady_clock::now() + wait;
        writer_->waitUntilIdle(deadline);
    }
    // A second look, since the write waited for above has now most likely reported. After a
    // timeout it may still be outstanding.
    learnFromWriter();
    return !unsaved() && !writeFailing_;
}

// A file whose first write is still on its way counts as present, unless writing is known to fail.
bool IniStore::exists() const { return stampOf(path_).present || (handedOver_ > 0 && !writeFailing_); }

}  // namespace bh
