// Input scripts for headless runs: one event per line, "#" starts a comment.
//   <frame> press|release <key>
//   <frame> mouse <x> <y>              (room coordinates)
//   <frame> mousepress|mouserelease left|right
//   <frame> pad <n> press|release a|b|x|y|dpleft|dpright|dpup|dpdown|start
//   <frame> pad <n> connect|disconnect
//   <frame> type <text>
//   <frame> answer <text>              (the next text prompt's answer)
#pragma once

#include <string>
#include <vector>

#include "engine/input.h"

namespace bh {

class HeadlessSystem;

struct ScriptEvent {
    enum class Kind { Press, Release, Mouse, MousePress, MouseRelease, PadButton, PadConnect, Type, Answer };
    long long frame = 0;
    Kind kind = Kind::Press;
    int key = 0;
    double x = 0, y = 0;
    MouseButton button = MouseButton::Left;
    int pad = 0;
    PadButton padButton = PadButton::A;
    bool down = true;
    std::string text;
    int line = 0;
};

// Key names: A..Z, 0..9, SPACE, ESCAPE, BACKSPACE, ENTER, LEFT, RIGHT, UP,
// DOWN, SHIFT, CTRL, DELETE, HOME, END. Returns -1 for an unknown name.
int keyCodeByName(const std::string& name);
// The script name of a key code ("" for keys scripts cannot name), and of a
// pad button; what the input recorder writes.
std::string keyNameOf(int code);
std::string padButtonNameOf(PadButton b);
// The pad button a script names (a, b, x, y, dpleft ... start); false when none.
bool padButtonByName(const std::string& name, PadButton& out);

// Parses a whole script; events come out sorted by frame (stable). On a bad
// line returns false with "line N: ..." in `error`.
bool parseInputScript(const std::string& text, std::vector<ScriptEvent>& out, std::string& error);

void applyScriptEvent(const ScriptEvent& e, Input& input, HeadlessSystem* system);

}  // namespace bh
