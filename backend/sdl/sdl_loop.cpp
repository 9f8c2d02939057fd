// The desktop game loop: devices into the game's input, one step a frame.
#include <SDL.h>

#include "backend/sdl/sdl_keymap.h"
#include "backend/sdl/sdl_platform.h"
#include "engine/game.h"

namespace bh {

// Each pass feeds in the waiting events, steps the game once and then, with a window, waits for
// the frame's deadline. nextStep is that deadline in performance-counter ticks; advancing it by
// whole steps keeps small timing errors from adding up.
int SdlPlatform::run(Game& game) {
    if (window) SDL_StartTextInput();
    const double ticksPerSecond = double(SDL_GetPerformanceFrequency());
    double nextStep = double(SDL_GetPerformanceCounter());
    while (game.running()) {
        pumpEvents(game);
        // An event may just have ended the game; without this check it would get one more step.
        if (!game.running()) break;
        game.step();
        if (!window) continue;  // off-screen runs are not held to the clock

        // A fixed step: every frame runs once. When drawing falls behind by
        // more than a frame the game slows down instead of skipping frames.
        const double speed = game.room().speed > 0 ? game.room().speed : 60;
        // With a counter of 10,000,000 ticks a second and a room speed of 50, a step is 200,000
        // ticks, or 20 ms.
        const double stepTicks = ticksPerSecond / speed;
        nextStep += stepTicks;
        double now = double(SDL_GetPerformanceCounter());
        // Up to one step of lateness is made up by shorter waits; beyond that the deadline moves
        // to now, which drops the backlog.
        if (now > nextStep + stepTicks) nextStep = now;
        while (now < nextStep) {
            const double msLeft = (nextStep - now) * 1000 / ticksPerSecond;
            // SDL_Delay can oversleep, so at least a millisecond is held back: with 16.7 ms left
            // it asks for 15. The last two milliseconds pass in zero-length delays that poll the
            // clock.
            SDL_Delay(msLeft > 2 ? Uint32(msLeft - 1) : 0);
            now = double(SDL_GetPerformanceCounter());
        }
    }
    return 0;
}

void SdlPlatform::pumpEvents(Game& game) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handleEvent(e, game);
}

void SdlPlatform::handleEvent(const SDL_Event& e, Game& game) {
    Input& input = game.input;
    switch (e.type) {
        case SDL_QUIT: game.endProgram(); break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: handleKey(e.key, game); break;
        case SDL_TEXTINPUT: input.typed(e.text.text); break;
        case SDL_MOUSEMOTION:
            // Touches arrive as fingers; SDL's mouse copies of them are skipped.
            if (e.motion.which != SDL_TOUCH_MOUSEID) mouseAt(e.motion.x, e.motion.y, game);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            mouseAt(e.button.x, e.button.y, game);
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            if (e.button.button == SDL_BUTTON_LEFT) input.mouseButton(MouseButton::Left, down);
            if (e.button.button == SDL_BUTTON_RIGHT) input.mouseButton(MouseButton::Right, down);
            break;
        }
        case SDL_MOUSEWHEEL:
            if (e.wheel.which != SDL_TOUCH_MOUSEID)
                input.mouseWheel(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: handleFinger(e.tfinger, game); break;
        case SDL_CONTROLLERDEVICEADDED: {
            const int slot = pads.plugIn(e.cdevice.which);
            if (slot >= 0) input.padConnected(slot, true);
            break;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            const int slot = pads.pullOut(e.cdevice.which);
            if (slot < 0) break;
            for (int b = 0; b < int(PadButton::Count); ++b)
                if (padStates[slot].reported[b]) input.padButton(slot, PadButton(b), false);
            padStates[slot] = PadState{};
            input.padConnected(slot, false);
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const int slot = pads.slotOf(e.cbutton.which);
            const auto b = padButtonOf(e.cbutton.button);
            if (slot >= 0 && b) handlePadButton(slot, *b, e.type == SDL_CONTROLLERBUTTONDOWN, input);
            break;
        }
        case SDL_CONTROLLERAXISMOTION: {
            const int slot = pads.slotOf(e.caxis.which);
            if (slot >= 0) handleStick(slot, e.caxis, input);
            break;
        }
        case SDL_RENDER_TARGETS_RESET: drawing->targetsLost(); break;
        case SDL_RENDER_DEVICE_RESET: drawing->deviceLost(); break;
        default: break;
    }
}

void SdlPlatform::handleKey(const SDL_KeyboardEvent& e, Game& game) {
    const SDL_Scancode sc = e.keysym.scancode;
    if (e.type == SDL_KEYDOWN) {
        if (e.repeat) return;  // held is held; repeats are not new presses
        const bool altEnter = e.keysym.sym == SDLK_RETURN && (e.keysym.mod & KMOD_ALT);
        if ((altEnter || e.keysym.sym == SDLK_F11) && window && !game.isAndroid()) {
            toggleFullScreen();
            // The game never saw this press, so its release must not reach it either. Matching by
            // scancode works even when Alt is let go before Enter.
            swallowedKeys.insert(sc);
            return;
        }
    } else if (swallowedKeys.erase(sc) || services->swallowKeyUp(sc)) {
        return;
    }
    const int code = engineKeyCode(e.keysym.sym, sc);
    if (code == 0) return;
    if (e.type == SDL_KEYDOWN) game.input.keyDown(code);
    else game.input.keyUp(code);
}

// A button counts as held while either the pad button or the stick holds it, and only changes of
// that combined state reach the game. With D-pad left and the stick both held left, letting go of
// one sends nothing; letting go of the other sends the release.
void SdlPlatform::handlePadButton(int slot, PadButton b, bool down, Input& input) {
    PadState& s = padStates[slot];
    s.buttons[int(b)] = down;
    const bool now = s.buttons[int(b)] || s.stick[int(b)];
    if (now == s.reported[int(b)]) return;
    s.reported[int(b)] = now;
    input.padButton(slot, b, now);
}

void SdlPlatform::handleStick(int slot, const SDL_ControllerAxisEvent& e, Input& input) {
    // The left stick also steers, past half way.
    constexpr int kHalfWay = 16384;
    PadState& s = padStates[slot];
    auto set = [&](PadButton b, bool on) {
        s.stick[int(b)] = on;
        // Passing the button's stored state back leaves it unchanged and makes handlePadButton
        // recompute the combined state with the new stick value.
        handlePadButton(slot, b, s.buttons[int(b)], input);
    };
    // Both directions of an axis are set on each event, so a jump from -20000 to 20000 releases
    // left as well as pressing right.
    if (e.axis == SDL_CONTROLLER_AXIS_LEFTX) {
        set(PadButton::DpLeft, e.value < -kHalfWay);
        set(PadButton::DpRight, e.value > kHalfWay);
    } else if (e.axis == SDL_CONTROLLER_AXIS_LEFTY) {
        set(PadButton::DpUp, e.value < -kHalfWay);
        set(PadButton::DpDown, e.value > kHalfWay);
    }
}

// Takes window units, the same ones SDL_GetWindowSize reports, and undoes the letterbox to get
// screen pixels. Without a window the position is taken as screen pixels already.
void SdlPlatform::mouseAt(double windowX, double windowY, Game& game) {
    const double screenW = drawing->screenWidth(), screenH = drawing->screenHeight();
    Point p{windowX, windowY};
    if (window) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        p = Letterbox::fit(screenW, screenH, w, h).toScreen(windowX, windowY, screenW, screenH);
    }
    // The game reads the pointer in overlay units.
    const Room& room = game.room();
    game.input.mouseScreen(p.x * room.overlayW / screenW, p.y * room.overlayH / screenH);
}

void SdlPlatform::handleFinger(const SDL_TouchFingerEvent& e, Game& game) {
    // Finger positions are fractions of the window.
    int w = drawing->screenWidth(), h = drawing->screenHeight();
    if (window) SDL_GetWindowSize(window, &w, &h);
    mouseAt(e.x * w, e.y * h, game);
    if (e.type == SDL_FINGERDOWN) {
        // All fingers together act as one left button: the first one down presses it and the last
        // one up releases it. The test must precede the insert, or the set would never be empty
        // here.
        if (fingers.empty()) game.input.mouseButton(MouseButton::Left, true);
        fingers.insert(e.fingerId);
    } else if (e.type == SDL_FINGERUP) {
        fingers.erase(e.fingerId);
        if (fingers.empty()) game.input.mouseButton(MouseButton::Left, false);
    }
}

void SdlPlatform::toggleFullScreen() { services->setFullScreen(!services->fullScreen()); }

}  // namespace bh
