#include "game/enemies/Obj_Boss1_Controller.h"

#include <algorithm>
#include <cmath>

#include "game/enemies/Obj_Boss1_Body.h"

namespace bh {

BH_ROOT_KIND(Obj_Boss1_Controller, "", -100, false);

namespace {
constexpr Color kEmpty{255, 0, 0}, kFull{0, 128, 0}, kBarBack{128, 128, 128}, kBorder{0, 0, 0};
constexpr Color kShadow{27, 20, 36};
constexpr double kShadowOffset = 1;

unsigned char mix(unsigned char a, unsigned char b, double t) {
    return static_cast<unsigned char>(std::lround(a + (b - a) * t));
}
}  // namespace

Color Obj_Boss1_Controller::fillColour(double percent) {
    double t = std::clamp(percent / 100.0, 0.0, 1.0);
    return Color{mix(kEmpty.r, kFull.r, t), mix(kEmpty.g, kFull.g, t), mix(kEmpty.b, kFull.b, t)};
}

std::string Obj_Boss1_Controller::energyText(int lives) {
    return "ENERGY: " + std::to_string(lives) + " / " + std::to_string(Obj_Boss1_Body::kMaxLives);
}

void Obj_Boss1_Controller::onUpdate() {
    if (!Boss1BodyExists(game())) destroy();
}

void Obj_Boss1_Controller::onDraw(Draw& d) {
    Game& g = game();
    const auto* body = g.first<Obj_Boss1_Body>();
    if (!body) return;
    double middle = g.room().width / 2.0;
    double left = middle - kBarHalfWidth, right = middle + kBarHalfWidth;
    double energy = std::clamp(energyOf(body->Lives), 0.0, 100.0);
    d.setAlpha(1);
    d.setColor(kBarBack);
    d.rect(left, kBarTop, right, kBarBottom);
    if (energy > 0) {
        d.setColor(fillColour(energy));
        d.rect(left, kBarTop, left + (right - left) * energy / 100.0, kBarBottom);
    }
    d.setColor(kBorder);
    d.rect(left, kBarTop, right, kBarBottom, true);
    d.setFont("Font_Default");
    d.setAlign(HAlign::Center, VAlign::Middle);
    // A dark shadow keeps the white name readable on the snow.
    for (Color c : {kShadow, kWhite}) {
        double off = c == kShadow ? kShadowOffset : 0;
        d.setColor(c);
        d.text(middle + off, kNameY + off, "ZORAZADID");
        d.text(middle + off, kEnergyY + off, energyText(body->Lives));
    }
}

}  // namespace bh
