// Game pads through SDL's GameController API, in up to four numbered slots:
// a pad takes the lowest free slot when plugged in and frees it when pulled.
#pragma once

#include <SDL.h>

#include <array>

namespace bh {

class PadSlots {
public:
    static constexpr int kSlots = 4;
    PadSlots() = default;
    ~PadSlots() { closeAll(); }
    PadSlots(const PadSlots&) = delete;
    PadSlots& operator=(const PadSlots&) = delete;

    // Opens the pad of a device index; returns its slot, or -1 when it is
    // already open, cannot be opened or all slots are taken.
    int plugIn(int deviceIndex);
    // Closes the pad of a joystick instance; returns its slot or -1.
    int pullOut(SDL_JoystickID instance);
    int slotOf(SDL_JoystickID instance) const;
    // Strengths 0..1 for the low- and high-frequency motors; 0, 0 stops.
    void rumble(int slot, double left, double right);
    void closeAll();

private:
    std::array<SDL_GameController*, kSlots> pads{};
};

}  // namespace bh
