#include "engine/input_script.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "engine/headless.h"

namespace bh {

namespace {

// Names must be upper case here: keyCodeByName raises its input before it compares, so an entry
// with a lower case letter would never match.
const std::pair<const char*, int> kNamedKeys[] = {
    {"SPACE", key::Space}, {"ESCAPE", key::Escape}, {"BACKSPACE", key::Backspace},
    {"ENTER", key::Enter}, {"LEFT", key::Left},     {"RIGHT", key::Right},
    {"UP", key::Up},       {"DOWN", key::Down},     {"SHIFT", key::Shift},
    {"CTRL", key::Ctrl},   {"DELETE", key::Delete}, {"HOME", key::Home},
    {"END", key::End},
};

// Unlike key names these are compared exactly as written, so "dpup" is found and "DPUP" is not.
const std::pair<const char*, PadButton> kPadButtons[] = {
    {"a", PadButton::A},       {"b", PadButton::B},           {"x", PadButton::X},
    {"y", PadButton::Y},       {"dpleft", PadButton::DpLeft}, {"dpright", PadButton::DpRight},
    {"dpup", PadButton::DpUp}, {"dpdown", PadButton::DpDown}, {"start", PadButton::Start},
};

}  // namespace

int keyCodeByName(const std::string& raw) {
    std::string name = raw;
    for (char& c : name) c = (char)std::toupper((unsigned char)c);
    // Letters and digits are their own key codes, so "w" is raised to 'W' and returns 87 without a
    // table entry.
    if (name.size() == 1 && ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= '0' && name[0] <= '9')))
        return name[0];
    for (auto& [n, code] : kNamedKeys)
        if (name == n) return code;
    return -1;
}

std::string keyNameOf(int code) {
    // The reverse of the single-character case in keyCodeByName; both must accept the same ranges
    // for names to survive a round trip.
    if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9')) return std::string(1, char(code));
    for (auto& [n, c] : kNamedKeys)
        if (c == code) return n;
    return "";
}

std::string padButtonNameOf(PadButton b) {
    for (auto& [n, pb] : kPadButtons)
        if (pb == b) return n;
    return "";
}

bool padButtonByName(const std::string& n, PadButton& out) {
    for (auto& [name, b] : kPadButtons)
        if (n == name) return out = b, true;
    return false;
}

namespace {

// The rest of the line after the verb, without the one separating space.
std::string restOf(std::istringstream& in) {
    std::string rest;
    std::getline(in, rest);
    if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
    return rest;
}

// A room coordinate: a finite number. "nan" or "inf" would spread to every
// position the pointer touches.
bool readCoordinate(std::istringstream& in, const char* name, double& out, std::string& why) {
    std::string word;
    if (!(in >> word)) return why = "mouse needs x and y", false;
    char* end = nullptr;
    out = std::strtod(word.c_str(), &end);
    // The whole word has to be used up: "12px" stops at 'p' and is refused. "nan" does parse, as
    // does "1e999" (to infinity), so the finite test is needed as well.
    if (end != word.c_str() && *end == 0 && std::isfinite(out)) return true;
    why = std::string("mouse ") + name + " '" + word + "' is not a finite number";
    return false;
}

// Fills just the fields that belong to the event's kind; the others keep their defaults. After a
// false return `e` may be half filled, and the caller drops it.
bool parseLine(const std::string& line, ScriptEvent& e, std::string& why) {
    std::istringstream in(line);
    std::string verb;
    if (!(in >> e.frame) || e.frame < 0) return why = "expected a frame number", false;
    if (!(in >> verb)) return why = "expected an event after the frame", false;
    if (verb == "press" || verb == "release") {
        std::string k;
        in >> k;
        e.kind = verb == "press" ? ScriptEvent::Kind::Press : ScriptEvent::Kind::Release;
        e.key = keyCodeByName(k);
        // A missing key name lands here too: `k` stays empty, the lookup gives -1 and the message
        // shows ''.
        if (e.key < 0) return why = "unknown key '" + k + "'", false;
    } else if (verb == "mouse") {
        e.kind = ScriptEvent::Kind::Mouse;
        // The x call must stay first, since both calls take the next word from the same stream.
        if (!readCoordinate(in, "x", e.x, why) || !readCoordinate(in, "y", e.y, why)) return false;
    } else if (verb == "mousepress" || verb == "mouserelease") {
        std::string b;
        in >> b;
        e.kind = verb == "mousepress" ? ScriptEvent::Kind::MousePress : ScriptEvent::Kind::MouseRelease;
        if (b == "left") e.button = MouseButton::Left;
        else if (b == "right") e.button = MouseButton::Right;
        else return why = "unknown mouse button '" + b + "'", false;
    } else if (verb == "pad") {
        std::string action, b;
        if (!(in >> e.pad) || e.pad < 0 || e.pad > 3) return why = "pad needs a number 0..3", false;
        in >> action;
        if (action == "connect" || action == "disconnect") {
            e.kind = ScriptEvent::Kind::PadConnect;
            e.down = action == "connect";
        } else if (action == "press" || action == "release") {
            e.kind = ScriptEvent::Kind::PadButton;
            e.down = action == "press";
            in >> b;
            if (!padButtonByName(b, e.padButton)) return why = "unknown pad button '" + b + "'", false;
        } else {
            return why = "pad needs press, release, connect or disconnect", false;
        }
    } else if (verb == "type") {
        e.kind = ScriptEvent::Kind::Type;
        // Only the one separating space goes, so "10 type  hi" with two spaces types " hi".
        e.text = restOf(in);
    } else if (verb == "answer") {
        e.kind = ScriptEvent::Kind::Answer;
        e.text = restOf(in);
    } else {
        return why = "unknown event '" + verb + "'", false;
    }
    return true;
}

// Lines end with LF, CRLF or a lone CR (old Mac editors).
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c != '\n' && c != '\r') {
            line += c;
            continue;
        }
        // Steps over the LF of a CRLF pair; otherwise each such line would be followed by an empty
        // one and the line numbers in errors would double.
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        lines.push_back(std::move(line));
        // A moved-from string has no guaranteed content, so it is emptied before it collects the
        // next line.
        line.clear();
    }
    // A last line without an ending still counts, while a final line ending adds no empty line.
    if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}

}  // namespace

bool parseInputScript(const std::string& text, std::vector<ScriptEvent>& out, std::string& error) {
    out.clear();
    int number = 0;
    for (const std::string& line : splitLines(text)) {
        // Counted before blank and comment lines are skipped, so the number matches what a text
        // editor shows.
        ++number;
        // "#" starts a comment, except inside typed text and answers.
        std::string head = line.substr(0, line.find('#'));
        if (head.find_first_not_of(" \t") == std::string::npos) continue;
        // Looked for in `head`, the part before '#', so "5 press A # type b" is still cut at the
        // comment, while "5 type a#b" is parsed whole.
        bool freeText =
            head.find(" type ") != std::string::npos || head.find(" answer ") != std::string::npos;
        ScriptEvent e;
        e.line = number;
        std::string why;
        if (!parseLine(freeText ? line : head, e, why)) {
            error = "line " + std::to_string(number) + ": " + why;
            return false;
        }
        out.push_back(e);
    }
    // Stable, because order within a frame matters: a mouse move written before a click in the
    // same frame must still come first.
    std::stable_sort(out.begin(), out.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    return true;
}

void applyScriptEvent(const ScriptEvent& e, Input& input, HeadlessSystem* system) {
    using K = ScriptEvent::Kind;
    switch (e.kind) {
        case K::Press: input.keyDown(e.key); break;
        case K::Release: input.keyUp(e.key); break;
        case K::Mouse: input.mouseRoom(e.x, e.y); break;
        case K::MousePress: input.mouseButton(e.button, true); break;
        case K::MouseRelease: input.mouseButton(e.button, false); break;
        case K::PadConnect: input.padConnected(e.pad, e.down); break;
        case K::PadButton:
            // A script may use a pad without a connect line; the first button event, press or
            // release, connects it.
            if (!input.padIsConnected(e.pad)) input.padConnected(e.pad, true);
            input.padButton(e.pad, e.padButton, e.down);
            break;
        case K::Type: input.typed(e.text); break;
        case K::Answer:
            // Answers go to the headless system and not to Input; with a null `system` they are
            // dropped.
            if (system) system->answers.push_back(e.text);
            break;
    }
}

}  // namespace bh
