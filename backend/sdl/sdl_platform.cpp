#include "backend/sdl/sdl_platform.h"

#include <SDL_image.h>

#include <cstdlib>

#include "backend/sdl/sdl_diag.h"
#include "backend/sdl/sdl_renderer_choice.h"

namespace bh {

namespace {

std::string sdlError(const std::string& what) { return what + ": " + SDL_GetError(); }

// The surface and renderer come first, so they outlive the drawing's textures.
struct SoftwareOutput {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    SoftwareOutput(int w, int h) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (surface) renderer = SDL_CreateSoftwareRenderer(surface);
    }
    ~SoftwareOutput() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    SoftwareOutput(const SoftwareOutput&) = delete;
    SoftwareOutput& operator=(const SoftwareOutput&) = delete;
};

// Bases are constructed in the order listed, so the renderer exists before SdlDraw receives it;
// swapping them would pass on an unset pointer. The name is qualified because SdlDraw has a
// renderer member too.
class OffscreenDraw : private SoftwareOutput, public SdlDraw {
public:
    OffscreenDraw(int w, int h) : SoftwareOutput(w, h), SdlDraw(SoftwareOutput::renderer, w, h, false) {}
    // The constructor cannot return a failure, so the caller must check this before drawing. A
    // failed surface also leaves the renderer null, so one test covers both.
    bool ready() const { return SoftwareOutput::renderer != nullptr; }
};

// What OpenGL the system offers, learnt from a hidden window of its own (so
// the game's window is not turned into an OpenGL window when it is not used).
RendererOffer probeOpenGL() {
    RendererOffer offer;
    SDL_Window* probe = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    if (!probe) return offer;
    if (SDL_Renderer* r = SDL_CreateRenderer(probe, -1, SDL_RENDERER_ACCELERATED)) {
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(r, &info);
        const std::string name = info.name ? info.name : "";
        offer.openGL = true;
        if (name.rfind("opengl", 0) == 0) {
            using GetString = const unsigned char* (*)(unsigned);
            constexpr unsigned kGlRenderer = 0x1F01;
            auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
            const unsigned char* gl = getString ? getString(kGlRenderer) : nullptr;
            offer.openGLInSoftware = gl && isSoftwareRasteriser(reinterpret_cast<const char*>(gl));
        }
        SDL_DestroyRenderer(r);
    }
    SDL_DestroyWindow(probe);
    return offer;
}

}  // namespace

std::unique_ptr<SdlDraw> makeOffscreenDraw(int w, int h, std::string& error) {
    // SDL reads this hint as each texture is created, so it is set before any drawing exists.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    if (w <= 0 || h <= 0) {
        error = "the off-screen size must be positive";
        return nullptr;
    }
    auto draw = std::make_unique<OffscreenDraw>(w, h);
    if (!draw->ready()) {
        error = sdlError("cannot draw off-screen");
        return nullptr;
    }
    return draw;
}

std::unique_ptr<SdlPlatform> SdlPlatform::openWindow(const std::string& title, bool fullScreen,
                                                     std::string& error, const std::string& rendererSetting) {
    // Nearest-neighbour everywhere: the pixel art stays sharp when scaled.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    std::unique_ptr<SdlPlatform> p(new SdlPlatform());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = sdlError("cannot start the video system");
        return nullptr;
    }
    p->initialised = SDL_INIT_VIDEO | SDL_INIT_EVENTS;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) p->initialised |= SDL_INIT_GAMECONTROLLER;
    else sdlDiagnostic(sdlError("pads: game pads are not available"));

    const Uint32 flags =
        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    p->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kScreenW,
                                 kScreenH, flags);
    if (!p->window) {
        error = sdlError("cannot open the window");
        return nullptr;
    }
    SDL_SetWindowMinimumSize(p->window, kScreenW / 4, kScreenH / 4);
    // SDL_RENDER_DRIVER alone leaves the choice to SDL, as before.
    const char* wanted = std::getenv("BRINKHOP_RENDERER");
    const bool sdlChooses = !wanted && std::getenv("SDL_RENDER_DRIVER");
    bool software = false;
    if (!sdlChooses) {
        const std::string env = wanted ? wanted : "";
        const bool needProbe = chooseRenderer(env, rendererSetting, RendererOffer{true, false}).kind !=
                               RendererKind::Software;
        const RendererPick pick = chooseRenderer(env, rendererSetting, needProbe ? probeOpenGL() : RendererOffer{});
        software = pick.kind == RendererKind::Software;
        report(DiagLevel::Info, "sdl", "brinkhop: window: drawing with " + pick.why);
    }
    if (software) {
        // The window's own pixels, not a texture of another renderer.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        p->renderer = SDL_CreateRenderer(p->window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    } else {
        p->renderer = SDL_CreateRenderer(
            p->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    }
    if (!p->renderer) {
        sdlDiagnostic(sdlError("no accelerated drawing; drawing in software"));
        p->renderer = SDL_CreateRenderer(p->window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (!p->renderer) {
        error = sdlError("cannot draw in the window");
        return nullptr;
    }
    p->drawing = std::make_unique<SdlDraw>(p->renderer, kScreenW, kScreenH, true);
    p->finishOpening(true);
    return p;
}

std::unique_ptr<SdlPlatform> SdlPlatform::openOffscreen(int w, int h, std::string& error, bool withSound) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    if (w <= 0 || h <= 0) {
        error = "the off-screen size must be positive";
        return nullptr;
    }
    std::unique_ptr<SdlPlatform> p(new SdlPlatform());
    // Events only, so the loop can run; no video driver is needed.
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) == 0) p->initialised = SDL_INIT_EVENTS;
    p->surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!p->surface) {
        error = sdlError("cannot make the off-screen surface");
        return nullptr;
    }
    p->renderer = SDL_CreateSoftwareRenderer(p->surface);
    if (!p->renderer) {
        error = sdlError("cannot draw off-screen");
        return nullptr;
    }
    p->drawing = std::make_unique<SdlDraw>(p->renderer, w, h, false);
    p->finishOpening(withSound);
    return p;
}

// Needs drawing to be set already, since the services take a reference to it; the window they get
// is null off-screen. Missing PNG support is reported but does not stop the opening.
void SdlPlatform::finishOpening(bool withSound) {
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
        sdlDiagnostic(std::string("draw: PNG loading is not available: ") + IMG_GetError());
    sound = std::make_unique<SdlAudio>(withSound);
    services = std::make_unique<SdlSystem>(window, *drawing, pads);
}

// Takes things down in reverse order of dependence: the services, which were given the drawing and
// pads, then the drawing before its renderer, and the renderer before its window or surface. The
// pads are closed explicitly because members are destroyed only after this body, when the SDL
// subsystems have already been shut down.
SdlPlatform::~SdlPlatform() {
    services.reset();
    sound.reset();
    drawing.reset();
    pads.closeAll();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    if (surface) SDL_FreeSurface(surface);
    if (initialised) SDL_QuitSubSystem(initialised);
}

}  // namespace bh
