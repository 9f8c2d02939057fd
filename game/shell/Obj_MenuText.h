// A text placed in a menu room: headings, the credits, notes. Its words,
// font, size, colour and alignment are the room's creation settings ("#"
// starts a new line).
#pragma once

#include <string>

#include "engine/game.h"

namespace bh {

class Obj_MenuText : public Entity {
public:
    std::string text;
    std::string font = "Font_Default";
    double scale = 1;
    std::string color = "#f4f4f8";  // "#rrggbb", or Tiled's "#aarrggbb"
    std::string align = "center";   // "left", "center" or "right"
    bool shadow = true;             // a dark copy behind, for pictures behind it

    void onDraw(Draw& d) override;
    void fields(FieldList& f) override;
};

// "#rrggbb" or "#aarrggbb" (the alpha is ignored); false for anything else.
bool parseHexColor(const std::string& text, Color& out);

}  // namespace bh
