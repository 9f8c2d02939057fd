/*
 * Sends every reported line to one process-wide sink, or to standard error while no sink is set.
 * Formatted reports build their text, drop one trailing newline and then take the same route as
 * plain ones. A capture installs a sink that appends to its own storage, and its readers work on
 * copies of that storage. One mutex guards the sink and stays locked while the sink runs, so a
 * sink must not itself report or replace the sink.
 */
#include "engine/diagnostics.h"

#include <cstdarg>
#include <cstdio>
#include <memory>
#include <mutex>

namespace bh {

namespace {

struct SinkSlot {
    std::mutex lock;
    DiagSink sink;
};

// Never destroyed: stores flush (and may report) while the program exits.
SinkSlot& slot() {
    static SinkSlot* s = new SinkSlot;
    return *s;
}

}  // namespace

void setDiagSink(DiagSink sink) {
    std::lock_guard<std::mutex> hold(slot().lock);
    slot().sink = std::move(sink);
}

void report(DiagLevel level, const char* source, const std::string& text) {
    SinkSlot& s = slot();
    std::lock_guard<std::mutex> hold(s.lock);
    if (s.sink) {
        s.sink(DiagLine{level, source, text});
        return;
    }
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
}

void reportf(DiagLevel level, const char* source, const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list again;
    // The measuring pass uses up args, so the writing pass needs a copy of its own.
    va_copy(again, args);
    int n = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    // The count excludes the terminator. The second pass is given one byte more, which lands on
    // the string's own terminating null. A failed or empty format leaves an empty text, which is
    // still reported.
    std::string text(n > 0 ? static_cast<size_t>(n) : 0, '\0');
    if (n > 0) std::vsnprintf(text.data(), text.size() + 1, format, again);
    va_end(again);
    // A formatted line ends with its newline, as it did on standard error.
    if (!text.empty() && text.back() == '\n') text.pop_back();
    report(level, source, text);
}

struct DiagCapture::Shared {
    std::mutex lock;
    std::vector<DiagLine> lines;
};

DiagCapture::DiagCapture() : shared_(std::make_shared<Shared>()) {
    // The sink holds the storage through its own pointer instead of through this, so the storage
    // lives as long as either of them.
    std::shared_ptr<Shared> shared = shared_;
    setDiagSink([shared](const DiagLine& line) {
        std::lock_guard<std::mutex> hold(shared->lock);
        shared->lines.push_back(line);
    });
}

// Standard error comes back here, even if another sink was in place before the capture began.
DiagCapture::~DiagCapture() { setDiagSink(nullptr); }

std::vector<DiagLine> DiagCapture::lines() const {
    std::lock_guard<std::mutex> hold(shared_->lock);
    return shared_->lines;
}

std::vector<std::string> DiagCapture::texts() const {
    std::vector<std::string> out;
    for (const DiagLine& l : lines()) out.push_back(l.text);
    return out;
}

std::string DiagCapture::log() const {
    std::string out;
    for (const DiagLine& l : lines()) out += l.text + "\n";
    return out;
}

void DiagCapture::clear() {
    std::lock_guard<std::mutex> hold(shared_->lock);
    shared_->lines.clear();
}

bool DiagCapture::saw(const std::string& part) const {
    // Searches a copy, so the storage lock is already released during the comparison.
    for (const DiagLine& l : lines())
        if (l.text.find(part) != std::string::npos) return true;
    return false;
}

}  // namespace bh
