// INI files: a tolerant parser, an order-keeping document and a store that
// keeps one file parsed in memory so that open-read-close costs next to
// nothing, and writes it back atomically when a writing access closes.
//
// Written form: "[Section]" lines, then key="value" lines. Every value is
// written in double quotes; numbers are written in the shortest form that
// reads back to exactly the same double (12.345 stays "12.345").
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace bh {

// Shortest decimal text that reads back as exactly `value`. Non-finite
// values are written as "0" so that no file ever holds "nan" or "inf".
std::string formatIniNumber(double value);
// Reads a decimal number (surrounding blanks and a leading '+' allowed).
// Returns false for anything else, including "nan" and "inf".
bool parseIniNumber(std::string_view text, double& value);

// Files larger than this are not read: no INI file the game writes comes
// near it, and it bounds what an odd file can make us allocate.
inline constexpr std::size_t kMaxIniFileBytes = 64u << 20;

// Reads a whole regular file (following symlinks). A folder, a FIFO or a
// device is refused at once (never waited on), as is a file larger than
// `maxBytes`. Returns false with a reason in `error`.
bool readRegularFile(const std::string& path, std::string& out, std::string* error,
                     std::size_t maxBytes = kMaxIniFileBytes);

// Writes `bytes` to `path` so that a crash or a kill leaves the old file or
// the new one, never a torn or empty one, even with several processes
// writing at once: a temporary file of a name of its own in the same folder,
// fsync, rename, fsync of the folder. A symlink at `path` is written through
// (its target is replaced). Something at `path` that is not a regular file
// (a folder, a FIFO) is never replaced. A new file gets mode 0666 less the
// umask; an existing file keeps its mode; `mode`, when given (not -1), is
// the mode of the file written whatever was there. Returns false with a
// reason.
bool writeFileAtomically(const std::string& path, std::string_view bytes, std::string* error, int mode = -1);

// A write past the file size limit (ulimit -f) fails like a full disk
// instead of ending the program with SIGXFSZ. Every writer of files calls it
// (once is enough; more calls do nothing).
void failWritesPastTheSizeLimit();

// The path a symlink chain at `path` ends at (`path` itself when it is not
// a symlink). The last target need not exist.
std::string followSymlinks(const std::string& path);

struct IniParseError {
    int line = 0;  // 1-based line of the first bad line, 0 for the whole file
    std::string reason;
};

// Sections and keys in the order they were first seen or written.
class IniDocument {
public:
    // Parses what INI writers produce: UTF-8 BOM, CRLF, blank lines, ';' and
    // '#' comment lines, blanks around names and '=', values in double quotes.
    // Keys before any section belong to section "". A repeated key keeps its
    // first place and its last value. Anything else (a stray line, control
    // bytes, invalid UTF-8) fails: `out` is left empty and `error` filled.
    // One exception: a last line without its line end that is not whole (no
    // '=' or ']', or a value whose closing quote is missing), after lines
    // that are, is the mark of a file cut short; it is dropped, the lines
    // before it are kept and its number goes to `cutLine` (0 when the file
    // ends cleanly).
    // Takes time linear in the size of the text.
    static bool parse(std::string_view text, IniDocument& out, IniParseError* error = nullptr,
                      int* cutLine = nullptr);

    std::string toText() const;

    // The value of a key, or nullptr when the section or the key is absent.
    const std::string* find(std::string_view section, std::string_view key) const;
    // Replaces the value in place, or appends the key (and the section).
    // Line breaks and other control characters in names or values become
    // blanks, since a value cannot span lines.
    void set(std::string_view section, std::string_view key, std::string_view value);

    std::vector<std::string> sectionNames() const;
    std::vector<std::string> keys(std::string_view section) const;
    bool empty() const { return sections_.empty(); }

private:
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using NameIndex = std::unordered_map<std::string, size_t, NameHash, std::equal_to<>>;
    struct Entry {
        std::string key;
        std::string value;
    };
    struct Section {
        std::string name;
        std::vector<Entry> entries;
        NameIndex index;  // key -> place in entries
    };

    const Section* findSection(std::string_view name) const;
    Section& sectionFor(std::string_view name);

    std::vector<Section> sections_;
    NameIndex sectionIndex_;  // name -> place in sections_
};

// One INI file on disk, kept parsed in memory between accesses. Use it as
// open(), a few reads and writes, close(). Reads and writes also work
// without open(); open() is what notices that the file changed on disk.
//
// Writes never wait for the disk. Readers see a written value at once; the
// close() after a write hands the complete new contents to the store's own
// writer thread, which writes them atomically (writeFileAtomically) as soon
// as it can. Contents handed over while it writes are coalesced: only the
// latest is written next. So a crash or a kill loses at most the write in
// flight, a few milliseconds of play, and never tears or empties the file.
// flush() waits until everything handed over is on disk; a store flushes
// when it is destroyed, and flushAll() flushes every store (the engine calls
// it on room changes and at the end of the game).
//
// Two programs on one file: the first store to load a file takes an
// exclusive lock on "<file>.lock" for as long as it lives. A store in
// another process that finds the lock taken is read-only: it reads the file
// (and notices changes the other program writes, until it is written to),
// keeps its own writes in memory and never writes the file. Stores for one
// path in one process share the process's lock.
class IniStore {
public:
    // A stat costs more than a microsecond on some systems, and menus open
    // the file every frame, so open() looks at the disk at most this often.
    static constexpr std::chrono::milliseconds kDefaultRecheck{100};
    // How long a room change waits for the writer at most.
    static constexpr std::chrono::milliseconds kRoomChangeWait{1000};
    // How often close() tries again after a failed write with nothing new.
    static constexpr std::chrono::milliseconds kRetryEvery{1000};

    explicit IniStore(std::string path, std::chrono::nanoseconds recheck = kDefaultRecheck);
    ~IniStore();
    IniStore(const IniStore&) = delete;
    IniStore& operator=(const IniStore&) = delete;

    // The store for `path`, shared by everyone who asks for the same path.
    static IniStore& forPath(const std::string& path);
    // flush() on every store that exists, each waiting at most `wait`.
    static void flushAll(std::chrono::milliseconds wait = std::chrono::milliseconds::max());

    // Re-reads the file when its size, times or inode changed since the last
    // look (one stat, skipped when the last look is more recent than the
    // recheck interval), unless this store holds writes that are not on
    // disk yet. A file that cannot be read or parsed reads as empty, with one
    // diagnostic per version of the file.
    void open();
    // A stored text that is not a number reads as `def`; "nan", "inf" and
    // numbers out of range are reported (once per key and version of the
    // file) as well.
    double readReal(std::string_view section, std::string_view key, double def);
    std::string readString(std::string_view section, std::string_view key, std::string_view def);
    // A number that is not finite is refused with a diagnostic; the key
    // keeps its value.
    void write(std::string_view section, std::string_view key, double value);
    void write(std::string_view section, std::string_view key, std::string_view value);
    // Hands the contents to the writer when something was written since the
    // last hand-over (or, after a failed write, to try again). Before the
    // writer writes over a file that could not be parsed, it keeps it as
    // "<file>.bad" (the newest bad file wins). Returns false when a write is
    // known to have failed or the store is read-only (with one diagnostic);
    // the writes stay in memory and a later close tries again.
    bool close();
    // Hands over what is left and waits, at most `wait`, until the writer is
    // done. True when everything written to this store is on disk.
    bool flush(std::chrono::milliseconds wait = std::chrono::milliseconds::max());
    // Waits for the writer, then makes the next open() read the file again
    // whatever the recheck interval (for tools that change the file under
    // a store, as the save-file fuzzer does).
    void lookAgain();

    bool exists() const;                         // the file is on disk, or written and on its way
    bool corrupt() const { return unparsed_; }   // the file on disk could not be used
    bool readOnly() const { return readOnly_; }  // another program holds the file
    bool notAFile() const { return notAFile_; }  // a folder, a FIFO... stands at the path
    int cutLine() const { return cutLine_; }     // the file ended in a cut line (0: no)
    // The latest write failed (known at the last close or flush), and why.
    bool writeFailing() const { return writeFailing_; }
    const std::string& writeError() const { return writeError_; }
    // What is kept of an unreadable file's bytes in "<file>.bad" (by
    // default all of them); the copy is written with mode 0600.
    using BadCopyFilter = std::function<std::string(const std::string&)>;
    void filterBadCopies(BadCopyFilter filter) { badCopyFilter_ = std::move(filter); }
    const std::string& path() const { return path_; }
    const IniDocument& document() const { return doc_; }

private:
    class Writer;
    struct FileStamp {
        bool present = false;
        unsigned type = 0;  // the S_IFMT bits: a file, a folder, a FIFO...
        std::int64_t size = 0, mtimeNs = 0, ctimeNs = 0;
        std::uint64_t inode = 0, device = 0;
        bool operator==(const FileStamp&) const = default;
    };
    static FileStamp stampOf(const std::string& path);
    void ensureLoaded();
    void reload(const FileStamp& stamp);
    void takeLock();
    void retakeLock();
    void handOver();
    void learnFromWriter();
    bool unsaved() const { return dirty_ || handedOver_ != confirmed_; }

    std::string path_;
    std::chrono::nanoseconds recheck_;
    std::chrono::steady_clock::time_point lastLook_, nextRetry_;
    IniDocument doc_;
    FileStamp stamp_;        // the file as last read or written
    bool loaded_ = false;    // stamp_ and doc_ describe a look at the disk
    bool dirty_ = false;     // writes not yet handed to the writer
    bool unparsed_ = false;  // the file on disk is not what doc_ holds
    bool notAFile_ = false;  // something other than a file is at the path
    int cutLine_ = 0;
    bool writeFailing_ = false;  // the latest write failed (reported once)
    std::string writeError_;
    BadCopyFilter badCopyFilter_;
    bool readOnly_ = false;
    bool tempsSwept_ = false;  // leftovers of killed writers removed
    enum class Lock { NotTried, Held, Unavailable } lock_ = Lock::NotTried;
    std::uint64_t handedOver_ = 0;                     // versions handed to the writer
    std::uint64_t confirmed_ = 0;                      // the newest of them known to be on disk
    std::unordered_set<std::string> reportedNumbers_;  // non-finite values already reported
    std::unique_ptr<Writer> writer_;
};

}  // namespace bh
