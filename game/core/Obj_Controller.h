// The level controller, one in every level room: chapter and level from the
// room name, the level's music, its deaths and play time, the HUD, the
// parallax backgrounds, the game pad and on-screen keys, and the pause key.
#pragma once

#include <string>

#include "engine/game.h"

namespace bh {

class Obj_Controller : public Entity {
public:
    std::string TheChap;  // the chapter as text, "2" in "Room_C2_Lvl4"
    std::string TheLvl;   // the level as text, "4" or "10"
    double seconds = 0;   // seconds of the running minute, with fractions
    int minutes = 0, hours = 0;

    void onCreate() override;
    void onBeginUpdate() override;
    void onUpdate() override;
    void onKeyReleased(int code) override;
    void onDraw(Draw& d) override;
    void onDrawOverlay(Draw& d) override;
    void fields(FieldList& f) override;

private:
    void advanceClock();
    void wakeKinds();
    void moveParallax();
};

// True for the keyboard keys that open and close the pause menu.
bool isPauseKey(int code);
// True when pad 0's start button was released this frame (desktop only).
bool padPauseReleased(Game& g);

// The pause menu stands above the level: it names how it opens where it
// registers (BH_PAUSE_MENU), and the controller's pause key calls that.
using PauseMenuOpener = void (*)(Game&);
struct PauseMenuRegistrar {
    explicit PauseMenuRegistrar(PauseMenuOpener open);
};

// Kinds the controller wakes every frame wherever they are (BH_WAKE_EVERY_FRAME):
// a teleporter in use must find its far partner awake.
struct WakeEveryFrameRegistrar {
    explicit WakeEveryFrameRegistrar(const KindId* kind);
};

// A number as the HUD and the pause menu write it: whole numbers without
// decimals, anything else with two.
std::string numberText(double value);

// The clock as the HUD writes it, hours:minutes:seconds with two-digit
// minutes and seconds, e.g. "0:01:05.25" or "1:00:00".
std::string hudTimeText(int hours, int minutes, double seconds);

}  // namespace bh

#define BH_PAUSE_MENU(Opener) static const ::bh::PauseMenuRegistrar bh_pause_menu_registrar(Opener)
#define BH_WAKE_EVERY_FRAME(Class) \
    static const ::bh::WakeEveryFrameRegistrar bh_wake_every_frame_##Class(&::bh::KindOf<Class>::id)
