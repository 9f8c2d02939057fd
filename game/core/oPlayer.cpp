#include "game/core/oPlayer.h"

#include "engine/diagnostics.h"
#include "game/core/death.h"
#include "game/core/gamepad.h"
#include "game/core/oCamera.h"

namespace bh {

BH_KIND(oPlayer, PlayerBody, "sPlayerIdle_Tobo", 0, false);

namespace {

void followWithCamera(PlayerBody& p) {
    if (oCamera* camera = p.game().first<oCamera>()) camera->follow(p);
}

}  // namespace

const PlayerProfile& levelPlayerProfile() {
    static const PlayerProfile level = [] {
        PlayerProfile p;
        p.contacts = {
            {Touchable::Solid, Contact::CrushDeath},  // only when a block moves into the player
            {Touchable::Spikes, Contact::CrushDeath},
            {Touchable::Saw, Contact::CrushDeath},
            {Touchable::EmergingSpikes, Contact::CrushDeath},
            {Touchable::TurretBullet, Contact::CrushDeath},
            {Touchable::Lava, Contact::BurnDeath},
            {Touchable::Flame, Contact::BurnDeath},
            {Touchable::LaserTip, Contact::BurnDeath},
            {Touchable::BossLaser, Contact::BurnDeath},
            {Touchable::Teleporter, Contact::BreakScarf},
        };
        p.restartKey = key::R;
        p.chooseImages = Scr_PlayerInitalizeSprites;
        p.placed = [](PlayerBody& b) { placeCameraForPlayer(b); };
        p.moved = followWithCamera;
        p.die = LevelDeath;
        return p;
    }();
    return level;
}

oPlayer::oPlayer() : PlayerBody(levelPlayerProfile()) {}

// Everything that looks for the level player expects one: the camera, the
// respawn and the suspension around the view. A room that places more than
// one keeps the first; the others end as they are made, and the first says
// so once.
bool oPlayer::refuseSecondPlayer() {
    if (kind != kindOf<oPlayer>()) return false;
    auto* first = dynamic_cast<oPlayer*>(game().first(kind));
    if (!first || first == this) return false;
    if (!first->reportedExtraPlayers) {
        first->reportedExtraPlayers = true;
        reportf(DiagLevel::Warning, "core",
                "room %s: more than one oPlayer placed; only the first plays, the others are removed\n",
                game().room().name.c_str());
    }
    return true;
}

void oPlayer::onCreate() {
    if (refuseSecondPlayer()) {
        destroy();
        return;
    }
    // A pad direction held through a death must not stay held in this life.
    Scr_GamePad_Initalize(game());
    startBody();
}

}  // namespace bh
