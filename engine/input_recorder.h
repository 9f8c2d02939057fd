// Writes the input a player gives, frame by frame, as an input script (the
// --input format), so a good run can be kept and replayed headless.
#pragma once

#include <fstream>
#include <string>

#include "engine/input.h"

namespace bh {

class Game;

class InputRecorder : public InputListener {
public:
    // Opens (truncates) `file`; false with a message when it cannot.
    static std::unique_ptr<InputRecorder> open(Game& game, const std::string& file, std::string& error);

    void key(int code, bool down) override;
    void mouseButton(MouseButton b, bool down) override;
    void padConnected(int pad, bool connected) override;
    void padButton(int pad, PadButton b, bool down) override;
    void typed(const std::string& utf8) override;

private:
    InputRecorder(Game& game) : game_(game) {}
    // One script line for the frame that will see the event.
    void line(const std::string& event);
    Game& game_;
    std::ofstream out_;
};

}  // namespace bh
