// Writes the input a player gives, frame by frame, as an input script (the
// --input format), so a good run can be kept and replayed headless.
#pragma once

#include <memory>
#include <string>

#include "engine/input.h"

namespace bh {

class Game;

class InputRecorder : public InputListener {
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

    void key(int code, bool down) override;
    void mouseButton(MouseButton b, bool down) override;
    void padConnected(int pad, bool connected) override;
    void padButton(int pad, PadButton b, bool down) override;
    void typed(const std::string& utf8) override;

private:
    InputRecorder(Game& game) : game_(game) {}
    // One script line for the frame that will see the event.
    void line(const std::string& event);
    void put(const std::string& text);
    Game& game_;
    int fd_ = -1;
    std::string file_, error_;
};

}  // namespace bh
