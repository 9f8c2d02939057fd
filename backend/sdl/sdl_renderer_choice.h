// Which of SDL's renderers draws the window. Where the only OpenGL is a
// software rasteriser (Mesa's llvmpipe or softpipe, as on machines without a
// graphics driver, or under Xvfb), SDL's own software renderer is about twice
// as fast, so that is taken; `BRINKHOP_RENDERER` (software, opengl or auto)
// and `renderer=` under `[Window]` in the player's settings.ini say otherwise,
// the variable before the setting.
#pragma once

#include <string>

namespace bh {

enum class RendererKind { Software, OpenGL };

// What the system offers: an OpenGL renderer, and whether it draws on the
// graphics card or in software.
struct RendererOffer {
    bool openGL = false;
    bool openGLInSoftware = false;
};

struct RendererPick {
    RendererKind kind = RendererKind::Software;
    std::string why;  // for the log: what decided
};

// `fromEnvironment` and `fromSettings` are the raw texts ("" when not given);
// a text that is none of software, opengl and auto is named in `why` and
// left out. Asked for OpenGL where there is none, it is software.
RendererPick chooseRenderer(const std::string& fromEnvironment, const std::string& fromSettings,
                            const RendererOffer& offer);

// Whether an OpenGL renderer name (GL_RENDERER) is a software rasteriser.
bool isSoftwareRasteriser(const std::string& glRenderer);

// `renderer=` under `[Window]` of the settings.ini in `saveFolder`; "" when
// the file or the key is missing or the file cannot be read.
std::string rendererSetting(const std::string& saveFolder);

}  // namespace bh
