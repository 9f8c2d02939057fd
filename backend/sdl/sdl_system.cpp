#include "backend/sdl/sdl_system.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <algorithm>

#include "backend/sdl/sdl_diag.h"

namespace bh {

// "é" is the bytes C3 A9: the loop removes A9, the last line C3. A plain ASCII letter skips the
// loop, and empty text stays empty.
void eraseLastCharacter(std::string& text) {
    // Drop continuation bytes (10xxxxxx), then the lead byte.
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
    if (!text.empty()) text.pop_back();
}

SdlSystem::SdlSystem(SDL_Window* window, SdlDraw& draw, PadSlots& pads)
    : window(window), draw(draw), pads(pads) {}

void SdlSystem::messageBox(const std::string& text) {
    // SDL returns 0 on success, so the log gets the text both without a window and when the box
    // could not be shown.
    if (window && SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, SDL_GetWindowTitle(window),
                                           text.c_str(), window) == 0)
        return;
    sdlDiagnostic("message: " + text);
}

// ---- the text prompt

struct SdlSystem::Prompt {
    std::string caption, value;
    bool done = false, accepted = false;
    std::set<SDL_Scancode> pressedHere;
};

// False means only that the renderer lost the picture kept behind the prompt; dropped events also
// return true.
bool SdlSystem::promptEvent(const SDL_Event& e, Prompt& p, std::vector<SDL_Event>& laterEvents) {
    switch (e.type) {
        // Typed text arrives here already composed as UTF-8, so the key cases below handle editing
        // keys alone.
        case SDL_TEXTINPUT: p.value += e.text.text; return true;
        case SDL_KEYDOWN: {
            // Recorded before the key acts, so the Enter or Escape that ends the prompt is in the
            // set too.
            p.pressedHere.insert(e.key.keysym.scancode);
            const SDL_Keycode k = e.key.keysym.sym;
            if (k == SDLK_RETURN || k == SDLK_KP_ENTER) p.done = p.accepted = true;
            else if (k == SDLK_ESCAPE) p.done = true;
            else if (k == SDLK_BACKSPACE) eraseLastCharacter(p.value);
            else if (k == SDLK_v && (e.key.keysym.mod & KMOD_CTRL)) p.value += clipboard();
            return true;
        }
        case SDL_KEYUP:
            // A key held since before the prompt: the game sees its release later.
            if (!p.pressedHere.erase(e.key.keysym.scancode)) laterEvents.push_back(e);
            return true;
        // Closes the prompt as a cancel, and still lets the game see the request to quit.
        case SDL_QUIT:
            p.done = true;
            laterEvents.push_back(e);
            return true;
        case SDL_RENDER_TARGETS_RESET: draw.targetsLost(); return false;
        case SDL_RENDER_DEVICE_RESET: draw.deviceLost(); return false;
        case SDL_MOUSEBUTTONUP:
        case SDL_FINGERUP:
        case SDL_CONTROLLERBUTTONUP:
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_WINDOWEVENT:
            laterEvents.push_back(e);  // releases and device changes still count
            return true;
        // Other events, such as mouse presses, are dropped so that the game does not act on them
        // afterwards.
        default: return true;
    }
}

void SdlSystem::drawPrompt(const Prompt& p, int background) {
    const double w = draw.screenWidth(), h = draw.screenHeight();
    static const FontInfo font{"prompt", kFallbackFontFile, 28};
    static const FontInfo small{"prompt hint", kFallbackFontFile, 18};
    const Color panel{40, 40, 48}, field{10, 10, 14}, grey{150, 150, 160};

    draw.beginFrame(kBlack);
    DrawSpace screen;
    screen.world = false;
    screen.overlayW = w;
    screen.overlayH = h;
    draw.setSpace(screen);
    // After a renderer reset background is -1, and the prompt stands on plain black.
    if (draw.targetExists(background)) draw.drawTarget(background, 0, 0, 1, 1, kWhite, 1);
    draw.rect(0, 0, w, h, kBlack, 0.6, false);

    const double left = w / 2 - 400, top = h / 2 - 100, right = w / 2 + 400, bottom = h / 2 + 100;
    draw.rect(left, top, right, bottom, panel, 1, false);
    draw.rect(left, top, right, bottom, kWhite, 1, true);
    draw.text(&font, p.caption, left + 20, top + 20, HAlign::Left, VAlign::Top, kWhite, 1, 1, 1, 0);

    const double fieldLeft = left + 20, fieldRight = right - 20, fieldTop = top + 100,
                 fieldBottom = top + 150;
    draw.rect(fieldLeft, fieldTop, fieldRight, fieldBottom, field, 1, false);
    draw.rect(fieldLeft, fieldTop, fieldRight, fieldBottom, grey, 1, true);
    // "#" in the answer is text, not a line break.
    std::string shown;
    for (char c : p.value) shown += c == '#' ? std::string("\\#") : std::string(1, c);
    // The field is 760 wide, which leaves 736 between paddings of 12. An answer 800 wide starts 64
    // further left; one 700 wide stays at the padding.
    const double room = fieldRight - fieldLeft - 24;
    const double textW = draw.textWidth(&font, shown);
    // A long answer shows its end, where the caret is.
    const double textX = fieldLeft + 12 + std::min(0.0, room - textW);
    const SDL_Rect clip{int(fieldLeft + 2), int(fieldTop + 2), int(fieldRight - fieldLeft - 4),
                        int(fieldBottom - fieldTop - 4)};
    // Keeps a shifted answer inside the field's border; the clip is lifted again before the hint,
    // which lies outside the field.
    draw.clip(&clip);
    draw.text(&font, shown, textX, (fieldTop + fieldBottom) / 2, HAlign::Left, VAlign::Middle, kWhite, 1, 1,
              1, 0);
    // The caret shows for ticks 0 to 499, hides for 500 to 999, and so on.
    if ((SDL_GetTicks() / 500) % 2 == 0)
        draw.line(textX + textW + 2, fieldTop + 10, textX + textW + 2, fieldBottom - 10, 2, kWhite, 1);
    draw.clip(nullptr);
    draw.text(&small, "Enter: OK    Escape: cancel", right - 20, bottom - 16, HAlign::Right, VAlign::Bottom,
              grey, 1, 1, 1, 0);
    draw.endFrame();
}

// Blocks until answered. Cancelling returns def, not the edited text, while an accepted empty
// answer is returned as empty.
std::string SdlSystem::textPrompt(const std::string& caption, const std::string& def) {
    if (!window) return def;  // nobody to answer
    Prompt p;
    p.caption = caption;
    p.value = def;
    std::vector<SDL_Event> laterEvents;
    // Must come before the first drawPrompt, which paints over the frame.
    int background = draw.copyFrameToTarget();
    SDL_StartTextInput();
    while (!p.done) {
        SDL_Event e;
        // The timeout keeps the caret blinking without input. The inner loop then drains waiting
        // events, so a burst costs one redraw, and stops at done, leaving the rest queued for the
        // game.
        if (SDL_WaitEventTimeout(&e, 16)) {
            do {
                if (!promptEvent(e, p, laterEvents)) background = -1;
            } while (!p.done && SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0);
        }
        drawPrompt(p, background);
    }
    draw.freeTarget(background);
    // SDL's end-of-poll marker, left by the waiting, would hide the events
    // handed back from the game's next poll.
    SDL_FlushEvent(SDL_POLLSENTINEL);
    // Pushed back only after the loop, which would otherwise read the same events again without
    // end.
    for (SDL_Event& e : laterEvents) SDL_PushEvent(&e);
    // Keys released during the prompt have already left pressedHere, so these are the ones whose
    // release is still to come.
    keysToSwallow.insert(p.pressedHere.begin(), p.pressedHere.end());
    return p.accepted ? p.value : def;
}

// ---- the rest

void SdlSystem::openUrl(const std::string& url) {
    if (!window) {
        sdlDiagnostic("open address (no display): " + url);
        return;
    }
    if (SDL_OpenURL(url.c_str()) != 0) sdlDiagnostic("cannot open " + url + ": " + SDL_GetError());
}

std::string SdlSystem::clipboard() {
    if (!window) return ownClipboard;
    char* text = SDL_GetClipboardText();
    // SDL hands over an allocated string, so it is copied before being freed.
    std::string result = text ? text : "";
    SDL_free(text);
    return result;
}

void SdlSystem::setClipboard(const std::string& text) {
    if (!window) {
        ownClipboard = text;
        return;
    }
    if (SDL_SetClipboardText(text.c_str()) != 0)
        sdlDiagnostic(std::string("cannot set the clipboard: ") + SDL_GetError());
}

// True when a running interface other than loopback has an IPv4 or IPv6 address; no remote host is
// contacted.
bool SdlSystem::networkConnected() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool connected = false;
    for (ifaddrs* i = list; i && !connected; i = i->ifa_next) {
        // The list has an entry per address, and ifa_addr may be null, so it is tested before the
        // family is read.
        if (!i->ifa_addr || (i->ifa_flags & IFF_LOOPBACK) || !(i->ifa_flags & IFF_UP) ||
            !(i->ifa_flags & IFF_RUNNING))
            continue;
        const int family = i->ifa_addr->sa_family;
        connected = family == AF_INET || family == AF_INET6;
    }
    freeifaddrs(list);
    return connected;
}

void SdlSystem::vibrate(int pad, double left, double right) { pads.rumble(pad, left, right); }

void SdlSystem::setFullScreen(bool on) {
    if (!window || on == fullScreen()) return;
    if (SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        sdlDiagnostic(std::string("cannot change full screen: ") + SDL_GetError());
}

bool SdlSystem::fullScreen() const {
    // The desktop flag contains the bit of SDL_WINDOW_FULLSCREEN, so either kind of full screen
    // counts.
    return window && (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

// The usable part of the window's display (without panels and docks), less
// a margin for the window's own frame.
int SdlSystem::largestWindowScale() {
    if (!window) return 1;
    SDL_Rect usable;
    const int display = SDL_GetWindowDisplayIndex(window);
    if (display < 0 || SDL_GetDisplayUsableBounds(display, &usable) != 0) return 1;
    constexpr int kFrameMargin = 48;
    const int across = usable.w / kScreenWidth, down = (usable.h - kFrameMargin) / kScreenHeight;
    return std::max(1, std::min(across, down));
}

void SdlSystem::setWindowScale(int scale) {
    if (!window || scale < 1) return;
    scale = std::min(scale, largestWindowScale());
    if (fullScreen()) return;  // a window again keeps the size it had
    SDL_SetWindowSize(window, kScreenWidth * scale, kScreenHeight * scale);
    SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

void SdlSystem::setVsync(bool on) {
    SDL_Renderer* renderer = window ? SDL_GetRenderer(window) : nullptr;
    if (!renderer) return;
    if (SDL_RenderSetVSync(renderer, on ? 1 : 0) != 0)
        sdlDiagnostic(std::string("cannot switch vsync ") + (on ? "on: " : "off: ") + SDL_GetError());
}

}  // namespace bh
