// What the menu and level-select scenarios share: the game's own menu rooms,
// a save file with chosen progress, clicks on buttons, and the texts and
// pictures of the last frame drawn.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "game/base/save_file.h"
#include "scenario.h"

namespace bh {

// The menus' fixture: the draw backend keeps what the last frame drew.
class MenuTest : public ScenarioTest {
protected:
    void SetUp() override {
        ScenarioTest::SetUp();
        Scr_Saving_ResetAll(saves, OsKind::Desktop);
        draw.recording = true;
        makeGame();
    }

    // Marks levels completed in the save file.
    void complete(std::initializer_list<const char*> keys) {
        SaveAccess save(saves);
        for (const char* key : keys) save.write("Completed", key, 1);
    }
    void record(const char* key, double time, double deaths, const char* medal) {
        SaveAccess save(saves);
        save.write("Completed", key, 1);
        save.write("Best_Time", key, time);
        save.write("Best_Deaths", key, deaths);
        save.write("Medals", key, std::string_view(medal));
    }

    // Enters a room of the game and lets its buttons set themselves up.
    void open(const std::string& roomName) {
        enter(roomName);
        step(2);
    }
    // Presses and releases the left button at (x, y), then lets the room change.
    void clickAt(double x, double y) {
        game->input.mouseRoom(x, y);
        game->input.mouseButton(MouseButton::Left, true);
        step();
        game->input.mouseButton(MouseButton::Left, false);
        step();
    }
    Entity* only(const char* kind) {
        std::vector<Entity*> found = game->all(kindNamed(kind));
        EXPECT_EQ(found.size(), 1u) << kind << " in " << game->room().name;
        return found.empty() ? nullptr : found[0];
    }
    void clickOn(const char* kind) {
        if (Entity* e = only(kind)) clickAt(e->x, e->y);
    }
    // A room the game has no file for yet, to be reached.
    void addEmptyRoom(const std::string& name) { game->addRoom(openRoom(name, kScreenWidth, kScreenHeight)); }
};

}  // namespace bh
