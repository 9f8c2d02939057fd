/*
 * Keeps the open pad handles in a fixed array whose index is the slot number the game sees, with
 * null marking a free slot. Pads are opened by device index but looked up and closed by joystick
 * instance id.
 */
#include "backend/sdl/sdl_pads.h"

#include <algorithm>
#include <string>

#include "backend/sdl/sdl_diag.h"

namespace bh {

int PadSlots::plugIn(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return -1;
    const SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (slotOf(instance) >= 0) return -1;  // SDL announces pads present at start-up too
    auto free = std::find(pads.begin(), pads.end(), nullptr);
    if (free == pads.end()) return -1;
    // The slot is filled only after the pad has opened, so a failure leaves it free for another.
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) {
        sdlDiagnostic(std::string("pads: cannot open a game pad: ") + SDL_GetError());
        return -1;
    }
    *free = pad;
    return int(free - pads.begin());
}

int PadSlots::slotOf(SDL_JoystickID instance) const {
    for (int i = 0; i < kSlots; ++i)
        if (pads[i] && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pads[i])) == instance) return i;
    return -1;
}

int PadSlots::pullOut(SDL_JoystickID instance) {
    const int slot = slotOf(instance);
    if (slot < 0) return -1;
    SDL_GameControllerClose(pads[slot]);
    pads[slot] = nullptr;
    return slot;
}

void PadSlots::rumble(int slot, double left, double right) {
    if (slot < 0 || slot >= kSlots || !pads[slot]) return;
    // Out-of-range strengths are clamped before the conversion, which would otherwise overflow:
    // 0.5 gives 32767 and 1.7 gives 65535.
    auto strength = [](double s) { return Uint16(std::clamp(s, 0.0, 1.0) * 0xFFFF); };
    // The game sets vibration until it sets it again; SDL wants a duration,
    // so ask for the longest one.
    constexpr Uint32 kUntilChanged = 0xFFFF;
    SDL_GameControllerRumble(pads[slot], strength(left), strength(right), kUntilChanged);
}

void PadSlots::closeAll() {
    for (SDL_GameController*& pad : pads) {
        if (pad) SDL_GameControllerClose(pad);
        // Nulling the slot makes a second call harmless: SdlPlatform's destructor calls this
        // before it shuts SDL down, and the PadSlots destructor calls it again afterwards.
        pad = nullptr;
    }
}

}  // namespace bh
