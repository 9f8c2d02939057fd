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

std::string printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    char buf[16];
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = (unsigned char)text[i];
        if (c < 0x20 || c == 0x7f) {
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
            continue;
        }
        // U+061C, U+200E, U+200F, U+202A..U+202E, U+2066..U+2069 in UTF-8.
        unsigned code = 0;
        size_t len = 0;
        if (c == 0xD8 && i + 1 < text.size() && (unsigned char)text[i + 1] == 0x9C) code = 0x061C, len = 2;
        if (c == 0xE2 && i + 2 < text.size()) {
            const unsigned char b = (unsigned char)text[i + 1], d = (unsigned char)text[i + 2];
            if (b == 0x80 && (d == 0x8E || d == 0x8F || (d >= 0xAA && d <= 0xAE))) code = 0x2000 + (d - 0x80), len = 3;
            if (b == 0x81 && d >= 0xA6 && d <= 0xA9) code = 0x2040 + (d - 0x80), len = 3;
        }
        if (len) {
            std::snprintf(buf, sizeof buf, "\\u{%04X}", code);
            out += buf;
            i += len - 1;
            continue;
        }
        out += (char)c;
    }
    return out;
}

}  // namespace bh
