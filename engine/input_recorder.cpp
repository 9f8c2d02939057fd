#include "engine/input_recorder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/game.h"
#include "engine/diagnostics.h"
#include "engine/ini_store.h"
#include "engine/input_script.h"

namespace bh {

std::unique_ptr<InputRecorder> InputRecorder::open(Game& game, const std::string& file, std::string& error) {
    failWritesPastTheSizeLimit();
    std::unique_ptr<InputRecorder> r(new InputRecorder(game));
    r->file_ = file;
    // Non-blocking, so a FIFO without a reader is refused instead of waited on.
    r->fd_ = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666);
    if (r->fd_ < 0) {
        error = "cannot write " + file + ": " + std::strerror(errno);
        return nullptr;
    }
    struct stat st {};
    if (::fstat(r->fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = "cannot write " + file + ": it is not a regular file";
        return nullptr;
    }
    ::fcntl(r->fd_, F_SETFL, ::fcntl(r->fd_, F_GETFL) & ~O_NONBLOCK);
    std::string head = "# recorded from room " + game.room().name;
    if (game.options().seeded) head += " with seed " + std::to_string(game.options().seed);
    r->put(head + "\n");  // a full disk shows here already: reported, and the run ends with it
    return r;
}

InputRecorder::~InputRecorder() {
    if (fd_ >= 0) ::close(fd_);
}

InputRecorder* InputRecorder::of(Game& game) { return dynamic_cast<InputRecorder*>(game.input.currentListener()); }

// Lines go out at once, so a run that ends abruptly keeps what was played;
// the first that cannot be written is reported, and the run ends with it.
void InputRecorder::put(const std::string& text) {
    if (!ok()) return;
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd_, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error_ = "writing " + file_ + " failed (" + std::string(n < 0 ? std::strerror(errno) : "nothing written") +
                     "); the recording is incomplete";
            reportf(DiagLevel::Error, "runner", "brinkhop: --record: %s\n", error_.c_str());
            return;
        }
        done += (size_t)n;
    }
}

// Events between frames are seen by the frame about to run.
void InputRecorder::line(const std::string& event) { put(std::to_string(game_.frameNumber()) + ' ' + event + '\n'); }

void InputLog::line(const std::string& event) { add(game_.frameNumber() - first_, event); }

void InputLog::add(long long frame, const std::string& event) {
    std::string l = std::to_string(frame) + ' ' + event + '\n';
    if (overflowed_ || text_.size() + l.size() > max_) {
        overflowed_ = true;
        return;
    }
    text_ += l;
}

void InputLineListener::key(int code, bool down) {
    const std::string name = keyNameOf(code);
    if (name.empty()) return;  // a key scripts cannot name; the game reads none of those
    line((down ? "press " : "release ") + name);
}

void InputLineListener::mouseButton(MouseButton b, bool down) {
    // Scripts give the pointer in room coordinates; a device gives it on the
    // screen, so it is turned into the room as the next frame will see it.
    double x = game_.input.mouseX(), y = game_.input.mouseY();
    if (!game_.input.roomPositionKnown())
        game_.screenToRoom(game_.input.mouseScreenX(), game_.input.mouseScreenY(), x, y);
    char where[64];
    std::snprintf(where, sizeof where, "mouse %.10g %.10g", x, y);
    line(where);
    line(std::string(down ? "mousepress " : "mouserelease ") + (b == MouseButton::Left ? "left" : "right"));
}

void InputLineListener::padConnected(int pad, bool connected) {
    line("pad " + std::to_string(pad) + (connected ? " connect" : " disconnect"));
}

void InputLineListener::padButton(int pad, PadButton b, bool down) {
    line("pad " + std::to_string(pad) + (down ? " press " : " release ") + padButtonNameOf(b));
}

void InputLineListener::typed(const std::string& utf8) {
    // A script line holds one line of text.
    std::string text;
    for (char c : utf8)
        if (c != '\n' && c != '\r') text += c;
    if (!text.empty()) line("type " + text);
}

}  // namespace bh
