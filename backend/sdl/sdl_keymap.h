// Keyboard keys and pad buttons of SDL in the engine's terms.
#pragma once

#include <SDL.h>

#include <optional>

#include "engine/input.h"

namespace bh {

// The engine's key code of a key (letters 65..90, digits 48..57, the usual
// virtual-key numbers for the rest), or 0 for a key the game does not know.
// Letters follow the keyboard layout; on layouts without Latin letters the
// key's position decides.
int engineKeyCode(SDL_Keycode sym, SDL_Scancode scancode);

std::optional<PadButton> padButtonOf(Uint8 sdlButton);

}  // namespace bh
