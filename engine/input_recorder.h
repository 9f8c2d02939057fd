// Writes the input a player gives, frame by frame, as an input script (the
// --input format), so a good run can be kept and replayed headless.
#pragma once

#include <memory>
#include <string>

#include "engine/input.h"

namespace bh {

class Game;

// Turns every input event into the text of an input-script line (without
// its frame); what becomes of the line is the subclass's.
class InputLineListener : public InputListener {
public:
    void key(int code, bool down) override;
    void mouseButton(MouseButton b, bool down) override;
    void padConnected(int pad, bool connected) override;
    void padButton(int pad, PadButton b, bool down) override;
    void typed(const std::string& utf8) override;

protected:
    explicit InputLineListener(Game& game) : game_(game) {}
    // One script line for the frame that will see the event.
    virtual void line(const std::string& event) = 0;
    Game& game_;
};

class InputRecorder : public InputLineListener {
public:
    // Opens (truncates) `file`; null with a message when it cannot. Only a
    // regular file (or a new one) is written: a FIFO, a device or a folder
    // is refused at once, never waited on.
    static std::unique_ptr<InputRecorder> open(Game& game, const std::string& file, std::string& error);
    ~InputRecorder() override;

    // False once a line could not be written whole (a full disk, a file
    // size limit, a lost device); error() says why.
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    // The recorder listening to the game's input, if any.
    static InputRecorder* of(Game& game);

private:
    InputRecorder(Game& game) : InputLineListener(game) {}
    void line(const std::string& event) override;
    void put(const std::string& text);
    int fd_ = -1;
    std::string file_, error_;
};

// Keeps the input script of a stretch of play in memory, its frames counted
// from `firstFrame` (the frame that becomes frame 0). It keeps at most
// `maxBytes` of text; beyond that it stops and says it overflowed.
class InputLog : public InputLineListener {
public:
    InputLog(Game& game, long long firstFrame, std::size_t maxBytes)
        : InputLineListener(game), first_(firstFrame), max_(maxBytes) {}
    // A line of the log's own (a key held when the stretch began).
    void add(long long frame, const std::string& event);
    const std::string& text() const { return text_; }
    bool overflowed() const { return overflowed_; }

private:
    void line(const std::string& event) override;
    long long first_;
    std::size_t max_;
    std::string text_;
    bool overflowed_ = false;
};

}  // namespace bh
