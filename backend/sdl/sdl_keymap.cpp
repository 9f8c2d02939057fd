/*
 * Translates SDL's keyboard and pad identifiers into the engine's through fixed mappings that keep
 * no state. For a key, the symbol of the active layout is tried first and the physical position
 * when the symbol gives nothing. Unmapped input comes back as 0 or an empty optional, which the
 * event loop drops.
 */
#include "backend/sdl/sdl_keymap.h"

namespace bh {

namespace {

int codeOfSymbol(SDL_Keycode sym) {
    if (sym >= SDLK_a && sym <= SDLK_z) return 'A' + (sym - SDLK_a);
    if (sym >= SDLK_0 && sym <= SDLK_9) return '0' + (sym - SDLK_0);
    // SDL numbers F1 to F12 without gaps, so the offset carries over: F5 gives 112 + 4 = 116.
    if (sym >= SDLK_F1 && sym <= SDLK_F12) return 112 + (sym - SDLK_F1);
    switch (sym) {
        case SDLK_BACKSPACE: return key::Backspace;
        case SDLK_TAB: return key::Tab;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return key::Enter;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT: return key::Shift;
        case SDLK_LCTRL:
        case SDLK_RCTRL: return key::Ctrl;
        case SDLK_ESCAPE: return key::Escape;
        case SDLK_SPACE: return key::Space;
        case SDLK_END: return key::End;
        case SDLK_HOME: return key::Home;
        case SDLK_LEFT: return key::Left;
        case SDLK_UP: return key::Up;
        case SDLK_RIGHT: return key::Right;
        case SDLK_DOWN: return key::Down;
        case SDLK_DELETE: return key::Delete;
        default: return 0;
    }
}

}  // namespace

int engineKeyCode(SDL_Keycode sym, SDL_Scancode scancode) {
    if (int code = codeOfSymbol(sym)) return code;
    // On a Cyrillic layout the letter on the A key yields 0 above, so its position gives 65
    // instead. The French digit row works likewise: its first key, unshifted, reports an
    // ampersand, and its position gives '1'.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) return 'A' + (scancode - SDL_SCANCODE_A);
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) return '1' + (scancode - SDL_SCANCODE_1);
    // SDL numbers the 0 key after 9, so the range above leaves it out.
    if (scancode == SDL_SCANCODE_0) return '0';
    return 0;
}

std::optional<PadButton> padButtonOf(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_CONTROLLER_BUTTON_A: return PadButton::A;
        case SDL_CONTROLLER_BUTTON_B: return PadButton::B;
        case SDL_CONTROLLER_BUTTON_X: return PadButton::X;
        case SDL_CONTROLLER_BUTTON_Y: return PadButton::Y;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::DpLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::DpRight;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::DpUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::DpDown;
        case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
        default: return std::nullopt;
    }
}

}  // namespace bh
