#include "game/story/Obj_PlayerIntroStory3.h"

#include <algorithm>

#include "game/base/scarf.h"
#include "game/core/oCamera.h"
#include "game/story/Obj_ObservadorHistoria.h"
#include "game/story/story_player.h"
#include "game/ui/Obj_SplashEffectOut.h"

namespace bh {

BH_KIND(Obj_PlayerIntroStory3, PlayerBody, "sPlayerAsomar_Tobo", 0, false);

namespace {
constexpr double kZoomStep = 0.003, kZoomedIn = 0.3;
constexpr double kFullViewW = 1280, kFullViewH = 720;
constexpr double kFallSpeed = 7, kTumblePerFrame = -10;
constexpr double kGoneBelow = 40;        // pixels below the room's bottom edge
constexpr double kViewCentreAbove = 16;  // as a player's view: a little above its origin

void leaningImages(PlayerBody& p) {
    storyImages(p);
    p.setSprite("sPlayerAsomar_Tobo");
}
}  // namespace

const PlayerProfile& storyLeanProfile() {
    static const PlayerProfile lean = [] {
        PlayerProfile p;
        p.walls = WallContact::Blocks;
        p.zones = false;
        p.suspension = Suspension::Off;
        p.fallLine = std::numeric_limits<double>::infinity();  // its fall is its own
        p.chooseImages = leaningImages;
        p.maxH = 0;
        p.countsJumps = false;
        p.light = false;
        p.placed = placeStoryCamera;
        return p;
    }();
    return lean;
}

Obj_PlayerIntroStory3::Obj_PlayerIntroStory3() : PlayerBody(storyLeanProfile()) {}

void Obj_PlayerIntroStory3::onCreate() { startBody(); }

void Obj_PlayerIntroStory3::onUpdate() {
    Game& g = game();
    if (time < 0) {
        time2 -= 1;
        if (time2 < 0) {
            if (!falling) {
                falling = true;
                setSprite("sPlayerFall_Tobo");
                animSpeed = 0;  // it turns by its drawing angle
                state = JUMP;
            }
            v = kFallSpeed;
            setVspeed(kFallSpeed);
            drawAngle += kTumblePerFrame;
        }
    }
    if (y > g.room().height + kGoneBelow && !g.exists(kindOf<Obj_SplashEffectOut>()))
        g.create<Obj_SplashEffectOut>(x, y);
}

void Obj_PlayerIntroStory3::onEndUpdate() {
    ScarfEndUpdate(*this);
    if (zooming) {
        zoomIn();
        return;
    }
    time -= 1;
    if (time < 1)
        if (auto* watcher = game().first<Obj_ObservadorHistoria>()) watcher->CanDestroy = true;
}

void Obj_PlayerIntroStory3::zoomIn() {
    zoom -= kZoomStep;
    View& view = game().room().view;
    view.w = kFullViewW * zoom;
    view.h = kFullViewH * zoom;
    centreViewOnSelf();
    if (zoom < kZoomedIn) zooming = false;
}

// The view shrinks about the character, so the zoom closes in on the
// railing; the camera stands on it too, so a view that follows the camera
// stays there.
void Obj_PlayerIntroStory3::centreViewOnSelf() {
    Game& g = game();
    View& view = g.room().view;
    double cx = x, cy = y - kViewCentreAbove;
    if (oCamera* camera = g.first<oCamera>()) {
        camera->x = cx;
        camera->y = cy;
    }
    view.x = std::clamp(cx - view.w / 2, 0.0, std::max(0.0, g.room().width - view.w));
    view.y = std::clamp(cy - view.h / 2, 0.0, std::max(0.0, g.room().height - view.h));
}

void Obj_PlayerIntroStory3::onDraw(Draw& d) {
    ScarfDraw(*this, d);
    d.sprite(sprite, frame, x, y, facing * xscale, yscale, drawAngle, kWhite, imageAlpha);
}

void Obj_PlayerIntroStory3::fields(FieldList& f) {
    PlayerBody::fields(f);
    f.add("zoom", zoom);
    f.add("zooming", zooming);
    f.add("time", time);
    f.add("time2", time2);
    f.add("drawAngle", drawAngle);
}

}  // namespace bh
