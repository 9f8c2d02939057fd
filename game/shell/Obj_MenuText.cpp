#include "game/shell/Obj_MenuText.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "engine/diagnostics.h"

namespace bh {

BH_ROOT_KIND(Obj_MenuText, "", -10, false);

namespace {
constexpr Color kShadow{27, 20, 36};

HAlign alignmentOf(const std::string& align) {
    if (align == "left") return HAlign::Left;
    if (align == "right") return HAlign::Right;
    return HAlign::Center;
}
}  // namespace

bool parseHexColor(const std::string& text, Color& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    for (size_t i = 1; i < text.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    const size_t rgb = text.size() - 6;  // skips Tiled's alpha pair
    auto channel = [&](size_t at) {
        return static_cast<uint8_t>(std::stoi(text.substr(rgb + at, 2), nullptr, 16));
    };
    out = Color{channel(0), channel(2), channel(4)};
    return true;
}

void Obj_MenuText::onDraw(Draw& d) {
    Color colour = kWhite;
    if (!parseHexColor(color, colour)) {
        reportf(DiagLevel::Warning, "shell", "Obj_MenuText %d: colour '%s' is not #rrggbb; drawn white\n", id,
                color.c_str());
        color = "#ffffff";
    }
    d.setFont(font);
    d.setAlpha(imageAlpha);
    d.setAlign(alignmentOf(align), VAlign::Top);
    if (shadow) {
        const double offset = std::max(1.0, std::round(scale));  // one letter pixel, down and right
        d.setColor(kShadow);
        d.textTransformed(x + offset, y + offset, text, scale, scale, 0);
    }
    d.setColor(colour);
    d.textTransformed(x, y, text, scale, scale, 0);
}

void Obj_MenuText::fields(FieldList& f) {
    f.add("text", text);
    f.add("font", font);
    f.add("scale", scale);
    f.add("color", color);
    f.add("align", align);
    f.add("shadow", shadow);
}

}  // namespace bh
