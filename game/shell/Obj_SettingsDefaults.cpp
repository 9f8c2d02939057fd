#include "game/shell/Obj_SettingsDefaults.h"

#include "game/base/player_settings.h"
#include "game/shell/Obj_SettingsKey.h"

namespace bh {

BH_ROOT_KIND(Obj_SettingsDefaults, "Spr_Button_Defaults", -20, false);

void Obj_SettingsDefaults::onClick() {
    PlayerSettings& s = playerSettings(game());
    s.keys = PlayerSettings::defaultKeys();
    s.pad = PlayerSettings::defaultPad();
    for (Obj_SettingsKey* k : game().all<Obj_SettingsKey>()) k->waiting = false;
    applyKeyMap(game());
    savePlayerSettings(game());
}

}  // namespace bh
