// The parent of every entity that gives light to a lit room: the level
// player, lamps, lava glows and the laser's burning tip. It has no behaviour;
// it carries the light's values, which the lightmap (game/fx) reads every
// frame, and the routines a light calls on itself to set them.
#pragma once

#include "engine/game.h"

namespace bh {

class oParLight : public Entity {
public:
    static constexpr int kPointLight = 0, kSpriteLight = 1;
    static constexpr double kDefaultHeight = 8;
    static constexpr double kLowestHeight = 0.01;  // a height of 0 is kept as this

    int light_type = kPointLight;
    Color light_color = kWhite;
    // Radius in pixels (a sprite light: its image's width). A light that
    // never started (radius 0) gives no light.
    double light_radius = 0;
    int light_sprite = kNoSprite;  // a sprite light's image
    double light_sprite_index = 0;
    double light_rotation = 0;  // degrees; only sprite lights show it
    double light_height = kDefaultHeight;
    double r = 0;  // the light's own counter, raised by one a frame and passed to its rotation

    void fields(FieldList& f) override;

private:
    int tracedColor = 0;  // light_color as one number (red + green * 256 + blue * 65536)
};

// The light routines, each on the light that calls it.
// A point light: a gradient of `colour` to black over `radius`.
void Scr_QOV_LightEngine_light_init_point(oParLight& self, double radius, Color colour);
// A sprite light: the image's frame, white, as wide as the image.
void Scr_QOV_LightEngine_light_init_sprite(oParLight& self, SpriteId sprite, double frame);
void Scr_QOV_LightEngine_light_set_radius(oParLight& self, double radius);
void Scr_QOV_LightEngine_light_set_color(oParLight& self, Color colour);
void Scr_QOV_LightEngine_light_set_type(oParLight& self, int type);
void Scr_QOV_LightEngine_light_set_sprite(oParLight& self, SpriteId sprite);
void Scr_QOV_LightEngine_light_set_rotation(oParLight& self, double degrees);
void Scr_QOV_LightEngine_light_set_sprite_index(oParLight& self, double frame);
// 0 is kept as 0.01: shadow lengths divide by the height.
void Scr_QOV_LightEngine_light_set_height(oParLight& self, double height);

// Raises the light's counter by one and turns it by that much: every light
// kind does so once a frame.
void LightTurnStep(oParLight& self);

}  // namespace bh
