// Input state as the game reads it: keyboard with edges, simulated presses,
// typed text, mouse, touch, game pads and on-screen virtual keys. Backends and
// input scripts feed events in between frames; the engine closes each frame.
#pragma once

#include <array>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace bh {

// Key codes of the keyboard (the usual virtual-key numbers).
namespace key {
inline constexpr int Backspace = 8, Tab = 9, Enter = 13, Shift = 16, Ctrl = 17, Escape = 27, Space = 32,
                     End = 35, Home = 36, Left = 37, Up = 38, Right = 39, Down = 40, Delete = 46, F12 = 123;
inline constexpr int A = 65, D = 68, R = 82;
inline constexpr int Count = 256;
inline constexpr int None = -1;  // in a key map: the key gives no key at all
}  // namespace key

// Which key the game sees for each keyboard key, by code. Where the player
// has bound keys of their own, a device's key press is handed to the game as
// the key its map names (or as nothing); the input listener still hears the
// key itself, so a recording replays the same way under the same map.
using KeyMap = std::array<int, key::Count>;
// Every key gives itself.
KeyMap identityKeyMap();

enum class PadButton { A, B, X, Y, DpLeft, DpRight, DpUp, DpDown, Start, Count };
enum class MouseButton { Left, Right, Count };

// Told of every input event a device or a script feeds in (not of the
// presses that on-screen keys or game code derive from them), as it
// arrives, before the frame that sees it. The input recorder is one.
class InputListener {
public:
    virtual ~InputListener() = default;
    virtual void key(int code, bool down) = 0;
    virtual void mouseButton(MouseButton b, bool down) = 0;
    virtual void padConnected(int pad, bool connected) = 0;
    virtual void padButton(int pad, PadButton b, bool down) = 0;
    virtual void typed(const std::string& utf8) = 0;
};

struct VirtualKey {
    double x, y, w, h;  // overlay space
    int keyCode;
};

class Input {
public:
    // Events from a device or a script, between frames.
    void keyDown(int code);
    void keyUp(int code);
    void typed(const std::string& utf8);
    void mouseButton(MouseButton b, bool down);
    // Overlay (screen) coordinates; the engine derives room coordinates.
    void mouseScreen(double x, double y) {
        screenX = x;
        screenY = y;
        screenKnown = true;
    }
    void mouseRoom(double x, double y) {
        roomX = x;
        roomY = y;
        roomKnown = true;
    }
    void padConnected(int pad, bool connected);
    void padButton(int pad, PadButton b, bool down);
    // The mouse wheel turned by `steps` notches (positive: away from the
    // player, to scroll up); the steps of one frame add up.
    void mouseWheel(int steps) { wheelSteps += steps; }

    // What handlers read.
    bool held(int code) const { return valid(code) && keys[code]; }
    bool pressed(int code) const { return valid(code) && pressedNow[code]; }
    bool released(int code) const { return valid(code) && releasedNow[code]; }
    int lastKey() const { return last; }
    std::string& typedText() { return typedBuffer; }
    bool mouseHeld(MouseButton b) const { return mouse[(int)b]; }
    bool mousePressed(MouseButton b) const { return mousePressedNow[(int)b]; }
    bool mouseReleased(MouseButton b) const { return mouseReleasedNow[(int)b]; }
    // The wheel's notches this frame (positive: away from the player).
    int mouseWheelSteps() const { return wheelSteps; }
    double mouseX() const { return roomX; }
    double mouseY() const { return roomY; }
    double mouseScreenX() const { return screenX; }
    double mouseScreenY() const { return screenY; }
    bool padIsConnected(int pad) const { return pad >= 0 && pad < 4 && pads[pad].connected; }
    bool padHeld(int pad, PadButton b) const;
    bool padPressed(int pad, PadButton b) const;
    bool padReleased(int pad, PadButton b) const;

    // Simulated presses change the held state and give their edge at once,
    // so handlers later in the same frame see them as they see a keyboard
    // press; the edge ends with the frame, so one simulated press gives
    // exactly one press.
    void simulatePress(int code);
    void simulateRelease(int code);

    // From now on device keys reach the game through `map` (identity: as
    // they are). Keys the devices hold at the change are let go without a
    // release, so none stays held under a name it no longer has.
    void setKeyMap(const KeyMap& map);
    bool keyMapped() const { return mapped; }
    // A device key pressed this frame, as the device gave it, before the map
    // (for a screen that asks the player for a key).
    bool devicePressed(int code) const { return valid(code) && devicePressedNow[code]; }

    // The listener of every device event from now on (null: none); owned
    // here, so it lives as long as the input.
    void setListener(std::unique_ptr<InputListener> l) { listener = std::move(l); }
    InputListener* currentListener() const { return listener.get(); }
    // More listeners, not owned: each is told after the owned one, until
    // it is removed.
    void addObserver(InputListener* l) { observers.push_back(l); }
    void removeObserver(InputListener* l) { std::erase(observers, l); }
    // A key as the devices hold it, before the key map.
    bool deviceHeld(int code) const { return valid(code) && (mapped ? deviceKeys[code] : keys[code]); }

    // On-screen keys: registered once, held while a touch or the left
    // button is down inside them. Returns the key's handle.
    int addVirtualKey(double x, double y, double w, double h, int keyCode);
    bool virtualKeyExists(int handle) const { return handle >= 0 && handle < (int)virtualKeys.size(); }
    size_t virtualKeyCount() const { return virtualKeys.size(); }

    // Engine side: start of a frame (apply queued edges, virtual keys) and end.
    void beginFrame();
    void endFrame();
    bool roomPositionKnown() const { return roomKnown; }
    bool screenPositionKnown() const { return screenKnown; }
    void clearPositionFlags() { roomKnown = screenKnown = false; }

private:
    static bool valid(int code) { return code >= 0 && code < key::Count; }
    void setKey(int code, bool down);
    void applyVirtualKeys();
    int gameKeyOf(int code) const { return mapped ? keyMap[code] : code; }
    bool deviceHoldsGameKey(int gameKey) const;
    std::array<bool, key::Count> keys{}, pressedNow{}, releasedNow{};
    int wheelSteps = 0;
    std::array<bool, key::Count> heldByVirtual{};
    std::array<bool, key::Count> deviceKeys{}, devicePressedNow{};
    KeyMap keyMap = identityKeyMap();
    bool mapped = false;
    int last = 0;
    std::string typedBuffer;
    std::array<bool, (int)MouseButton::Count> mouse{}, mousePressedNow{}, mouseReleasedNow{};
    double roomX = 0, roomY = 0, screenX = 0, screenY = 0;
    bool roomKnown = false, screenKnown = false;
    struct Pad {
        bool connected = false;
        std::array<bool, (int)PadButton::Count> held{}, pressed{}, released{};
    };
    std::array<Pad, 4> pads{};
    std::vector<VirtualKey> virtualKeys;
    std::unique_ptr<InputListener> listener;
    std::vector<InputListener*> observers;
    template <class F> void tell(F&& f) {
        if (listener) f(*listener);
        for (InputListener* o : std::vector<InputListener*>(observers)) f(*o);
    }
};

}  // namespace bh
