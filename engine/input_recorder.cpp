#include "engine/input_recorder.h"

#include <cstdio>

#include "engine/game.h"
#include "engine/input_script.h"

namespace bh {

std::unique_ptr<InputRecorder> InputRecorder::open(Game& game, const std::string& file, std::string& error) {
    std::unique_ptr<InputRecorder> r(new InputRecorder(game));
    r->out_.open(file, std::ios::binary | std::ios::trunc);
    if (!r->out_) {
        error = "cannot write " + file;
        return nullptr;
    }
    r->out_ << "# recorded from room " << game.room().name;
    if (game.options().seeded) r->out_ << " with seed " << game.options().seed;
    r->out_ << "\n";
    r->out_.flush();
    return r;
}

// Events between frames are seen by the frame about to run; lines go out at
// once, so a run that ends abruptly keeps what was played.
void InputRecorder::line(const std::string& event) {
    out_ << game_.frameNumber() << ' ' << event << '\n';
    out_.flush();
}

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
