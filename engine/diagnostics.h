// The one place every diagnostic goes: the engine, the backend and the game
// report a line with its level and its source, and the sink decides where it
// lands. By default that is standard error, one line each, the text as given.
// Tests put a sink of their own in place and read what was reported.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace bh {

enum class DiagLevel { Info, Warning, Error };

struct DiagLine {
    DiagLevel level = DiagLevel::Warning;
    std::string source;  // the part that reports: "assets", "room", "sdl", ...
    std::string text;    // the line as players and scripts read it, without the newline
};

using DiagSink = std::function<void(const DiagLine&)>;

// Puts `sink` in place of the current one; a null sink restores standard error.
void setDiagSink(DiagSink sink);
// Reports one line. Safe from any thread: lines never interleave.
void report(DiagLevel level, const char* source, const std::string& text);
// The same with printf formatting.
void reportf(DiagLevel level, const char* source, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

// Text from outside (a kind or field name from a room file) made safe to
// print in a line: NUL and other control bytes become \xNN, and the
// characters that reorder or hide text on a terminal (the bidirectional
// controls) become \u{XXXX}, so a name is shown whole and as it is.
std::string printable(std::string_view text);

// Collects every line reported while it lives, in place of standard error.
class DiagCapture {
public:
    DiagCapture();
    ~DiagCapture();
    DiagCapture(const DiagCapture&) = delete;
    DiagCapture& operator=(const DiagCapture&) = delete;
    std::vector<DiagLine> lines() const;
    // The lines' texts alone, in order.
    std::vector<std::string> texts() const;
    // Every line's text followed by a newline, as standard error shows them.
    std::string log() const;
    // True when a reported line contains `part`.
    bool saw(const std::string& part) const;
    // Forgets the lines collected so far.
    void clear();

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
};

}  // namespace bh
