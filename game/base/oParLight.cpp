#include "game/base/oParLight.h"

namespace bh {

BH_ROOT_KIND(oParLight, "", 0, false);

void oParLight::fields(FieldList& f) {
    tracedColor = light_color.r + light_color.g * 256 + light_color.b * 65536;
    f.add("light_type", light_type);
    f.add("light_color", tracedColor);
    f.add("light_radius", light_radius);
    f.add("light_sprite", light_sprite);
    f.add("light_sprite_index", light_sprite_index);
    f.add("light_rotation", light_rotation);
    f.add("light_height", light_height);
    f.add("r", r);
}

void Scr_QOV_LightEngine_light_init_point(oParLight& self, double radius, Color colour) {
    self.light_type = oParLight::kPointLight;
    self.light_color = colour;
    self.light_radius = radius;
    self.light_sprite = kNoSprite;
    self.light_rotation = 0;
    self.light_sprite_index = 0;
    self.light_height = oParLight::kDefaultHeight;
}

void Scr_QOV_LightEngine_light_init_sprite(oParLight& self, SpriteId sprite, double frame) {
    const Assets& assets = self.game().assets;
    const bool known = sprite >= 0 && (size_t)sprite < assets.spriteCount();
    self.light_type = oParLight::kSpriteLight;
    self.light_color = kWhite;
    self.light_radius = known ? assets.info(sprite).width : 0;
    self.light_sprite = known ? sprite : kNoSprite;
    self.light_sprite_index = frame;
    self.light_rotation = 0;
    self.light_height = oParLight::kDefaultHeight;
}

void Scr_QOV_LightEngine_light_set_radius(oParLight& self, double radius) { self.light_radius = radius; }
void Scr_QOV_LightEngine_light_set_color(oParLight& self, Color colour) { self.light_color = colour; }
void Scr_QOV_LightEngine_light_set_type(oParLight& self, int type) { self.light_type = type; }
void Scr_QOV_LightEngine_light_set_sprite(oParLight& self, SpriteId sprite) { self.light_sprite = sprite; }
void Scr_QOV_LightEngine_light_set_rotation(oParLight& self, double degrees) {
    self.light_rotation = degrees;
}
void Scr_QOV_LightEngine_light_set_sprite_index(oParLight& self, double frame) {
    self.light_sprite_index = frame;
}
void Scr_QOV_LightEngine_light_set_height(oParLight& self, double height) {
    self.light_height = height == 0 ? oParLight::kLowestHeight : height;
}

void LightTurnStep(oParLight& self) {
    self.r += 1;
    Scr_QOV_LightEngine_light_set_rotation(self, self.r);
}

}  // namespace bh
