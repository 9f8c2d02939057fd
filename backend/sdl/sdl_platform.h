// The desktop platform on SDL2: a window (or an off-screen surface), its
// drawing, sound and system services, and the loop that feeds the devices
// into the game and steps it at the room's frame rate.
#pragma once

#include <SDL.h>

#include <array>
#include <memory>
#include <set>
#include <string>

#include "backend/sdl/sdl_audio.h"
#include "backend/sdl/sdl_draw.h"
#include "backend/sdl/sdl_pads.h"
#include "backend/sdl/sdl_system.h"
#include "engine/input.h"
#include "engine/types.h"

namespace bh {

class Game;

// Drawing alone into a w x h off-screen surface with the software renderer
// (for pictures of headless runs). It owns its surface and renderer.
std::unique_ptr<SdlDraw> makeOffscreenDraw(int w, int h, std::string& error);

class SdlPlatform {
public:
    static constexpr int kScreenW = kScreenWidth, kScreenH = kScreenHeight;

    // A window with the title the game gives, showing the screen, scaled pixel-sharp to fit,
    // with bars where the window's shape differs. Null with a message.
    // `rendererSetting` is the player's `[Window] renderer=` (see
    // sdl_renderer_choice.h).
    static std::unique_ptr<SdlPlatform> openWindow(const std::string& title, bool fullScreen,
                                                   std::string& error, const std::string& rendererSetting = "");
    // No display: the software renderer draws into a w x h surface, which is
    // then the whole screen. Needs no video driver. Silent unless `withSound`
    // (headless runs should not play through a person's speakers). Null with
    // a message.
    static std::unique_ptr<SdlPlatform> openOffscreen(int w, int h, std::string& error,
                                                      bool withSound = false);
    ~SdlPlatform();

    SdlDraw& draw() { return *drawing; }
    SdlAudio& audio() { return *sound; }
    SdlSystem& system() { return *services; }
    bool hasWindow() const { return window != nullptr; }
    SDL_Window* nativeWindow() const { return window; }  // null off-screen

    // Runs the game until it ends or the window is closed: devices feed
    // game.input between frames, one game.step() per frame at the room's
    // speed (off-screen: as fast as it goes). Returns the exit status.
    int run(Game& game);
    // Feeds the waiting device events into the game (the loop does this
    // before every frame).
    void pumpEvents(Game& game);

private:
    SdlPlatform() = default;
    void finishOpening(bool withSound);
    void handleEvent(const SDL_Event& e, Game& game);
    void handleKey(const SDL_KeyboardEvent& e, Game& game);
    void handlePadButton(int slot, PadButton b, bool down, Input& input);
    void handleStick(int slot, const SDL_ControllerAxisEvent& e, Input& input);
    void handleFinger(const SDL_TouchFingerEvent& e, Game& game);
    void mouseAt(double windowX, double windowY, Game& game);
    void toggleFullScreen();

    Uint32 initialised = 0;  // SDL subsystems this platform started
    SDL_Window* window = nullptr;
    SDL_Surface* surface = nullptr;  // off-screen only
    SDL_Renderer* renderer = nullptr;
    PadSlots pads;
    std::unique_ptr<SdlDraw> drawing;
    std::unique_ptr<SdlAudio> sound;
    std::unique_ptr<SdlSystem> services;

    // Pad directions come from the D-pad and the left stick together.
    struct PadState {
        std::array<bool, int(PadButton::Count)> buttons{}, stick{}, reported{};
    };
    std::array<PadState, PadSlots::kSlots> padStates{};
    std::set<SDL_FingerID> fingers;
    std::set<SDL_Scancode> swallowedKeys;  // keys the backend took (Alt+Enter, F11)
};

}  // namespace bh
