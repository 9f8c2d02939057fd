// INI files: a tolerant parser, an order-keeping document and a store that
// keeps one file parsed in memory so that open-read-close costs next to
// nothing, and writes it back atomically when a writing access closes.
//
// Written form: "[Section]" lines, then key="value" lines. Every value is
// written in double quotes; numbers are written in the shortest form that
// reads back to exactly the same double (12.345 stays "12.345").
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace bh {

// Where store diagnostics go (one line each, no trailing newline). An empty
// sink sends them to stderr, which is also the default.
using IniDiagnosticSink = std::function<void(const std::string& line)>;
void setIniDiagnosticSink(IniDiagnosticSink sink);
void reportIniDiagnostic(const std::string& line);

// Shortest decimal text that reads back as exactly `value`. Non-finite
// values are written as "0" so that no file ever holds "nan" or "inf".
std::string formatIniNumber(double value);
// Reads a decimal number (surrounding blanks and a leading '+' allowed).
// Returns false for anything else, including "nan" and "inf".
bool parseIniNumber(std::string_view text, double& value);

// Writes `bytes` to `path` so that a crash leaves the old file or the new one,
// never a torn one: temporary file in the same folder, fsync, rename. A new
// file gets mode 0666 less the umask; an existing file keeps its mode.
// Returns false with a reason in `error`.
bool writeFileAtomically(const std::string& path, std::string_view bytes, std::string* error);

struct IniParseError {
    int line = 0;         // 1-based line of the first bad line, 0 for the whole file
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
    static bool parse(std::string_view text, IniDocument& out, IniParseError* error = nullptr);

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
    struct Entry {
        std::string key;
        std::string value;
    };
    struct Section {
        std::string name;
        std::vector<Entry> entries;
        std::unordered_map<std::string, size_t, NameHash, std::equal_to<>> index;
    };

    const Section* findSection(std::string_view name) const;
    Section& sectionFor(std::string_view name);

    std::vector<Section> sections_;
};

// One INI file on disk, kept parsed in memory between accesses. Use it as
// open(), a few reads and writes, close(). Reads and writes also work
// without open(); open() is what notices that the file changed on disk.
class IniStore {
public:
    // A stat costs more than a microsecond on some systems, and menus open
    // the file every frame, so open() looks at the disk at most this often.
    static constexpr std::chrono::milliseconds kDefaultRecheck{100};

    explicit IniStore(std::string path, std::chrono::nanoseconds recheck = kDefaultRecheck);
    IniStore(const IniStore&) = delete;
    IniStore& operator=(const IniStore&) = delete;

    // The store for `path`, shared by everyone who asks for the same path.
    static IniStore& forPath(const std::string& path);

    // Re-reads the file when its size, times or inode changed since the last
    // look (one stat, skipped when the last look is more recent than the
    // recheck interval). A file that cannot be read or parsed reads as empty,
    // with one diagnostic per version of the file.
    void open();
    double readReal(std::string_view section, std::string_view key, double def);
    std::string readString(std::string_view section, std::string_view key, std::string_view def);
    void write(std::string_view section, std::string_view key, double value);
    void write(std::string_view section, std::string_view key, std::string_view value);
    // Writes the document back when something was written since the last
    // successful write-back; creates the folder if needed. Before writing over
    // a file that could not be parsed, keeps it as "<file>.bad" (the newest
    // bad file wins). Returns false (with a diagnostic) when writing failed;
    // the writes stay in memory and the next close tries again.
    bool close();

    bool exists() const;   // the file is on disk now
    bool corrupt() const { return unparsed_; }  // the file on disk could not be used
    const std::string& path() const { return path_; }
    const IniDocument& document() const { return doc_; }

private:
    struct FileStamp {
        bool present = false;
        std::int64_t size = 0, mtimeNs = 0, ctimeNs = 0;
        std::uint64_t inode = 0, device = 0;
        bool operator==(const FileStamp&) const = default;
    };
    static FileStamp stampOf(const std::string& path);
    void ensureLoaded();
    void reload(const FileStamp& stamp);
    bool keepBadCopy();

    std::string path_;
    std::chrono::nanoseconds recheck_;
    std::chrono::steady_clock::time_point lastLook_;
    IniDocument doc_;
    FileStamp stamp_;       // the file as last read or written
    bool loaded_ = false;   // stamp_ and doc_ describe a look at the disk
    bool dirty_ = false;    // writes not yet on disk
    bool unparsed_ = false; // the file on disk is not what doc_ holds
    bool writeFailing_ = false;  // last write-back failed (report once)
};

}  // namespace bh
