// Operating-system services on SDL: message boxes, a drawn text prompt, the
// browser, the clipboard, the network test, pad vibration and full screen.
// Without a window (off-screen) nothing waits for a person: messages go to
// the log and prompts answer their default at once.
#pragma once

#include <SDL.h>

#include <set>
#include <string>
#include <vector>

#include "backend/sdl/sdl_draw.h"
#include "backend/sdl/sdl_pads.h"
#include "engine/backend.h"

namespace bh {

class SdlSystem : public SystemBackend {
public:
    // `window` is null off-screen.
    SdlSystem(SDL_Window* window, SdlDraw& draw, PadSlots& pads);

    void messageBox(const std::string& text) override;
    std::string textPrompt(const std::string& caption, const std::string& def) override;
    void openUrl(const std::string& url) override;
    std::string clipboard() override;
    void setClipboard(const std::string& text) override;
    bool networkConnected() override;
    void vibrate(int pad, double left, double right) override;
    void setFullScreen(bool on) override;
    bool fullScreen() const;
    void setWindowScale(int scale) override;
    int largestWindowScale() override;
    void setVsync(bool on) override;

    // Keys pressed during a prompt: the game must not see them released
    // afterwards. True (once) for such a key.
    bool swallowKeyUp(SDL_Scancode key) { return keysToSwallow.erase(key) > 0; }

private:
    struct Prompt;
    bool promptEvent(const SDL_Event& e, Prompt& p, std::vector<SDL_Event>& laterEvents);
    void drawPrompt(const Prompt& p, int background);

    SDL_Window* window;
    SdlDraw& draw;
    PadSlots& pads;
    std::string ownClipboard;  // off-screen: SDL's clipboard needs a display
    std::set<SDL_Scancode> keysToSwallow;
};

// Backspace for UTF-8 text: removes the last whole character.
void eraseLastCharacter(std::string& text);

}  // namespace bh
