// What the menu and level-select scenarios share: the game's own menu rooms,
// a save file with chosen progress, clicks on buttons, and a draw backend
// that remembers the texts and pictures of the last frame.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "game/shell/save_file.h"
#include "scenario.h"

namespace bh {

// Keeps what the last frame drew: texts with their font and colour, and
// pictures with their frame.
class MenuDraw : public RecordingDraw {
public:
    struct Text {
        std::string text, font;
        double x, y;
        Color color;
    };
    struct Picture {
        std::string name;
        int frame;
        double x, y;
    };
    void beginFrame(Color c) override {
        RecordingDraw::beginFrame(c);
        texts.clear();
        pictures.clear();
    }
    void text(const FontInfo* font, const std::string& s, double x, double y, HAlign, VAlign, Color color,
              double, double, double, double) override {
        texts.push_back({s, font ? font->name : "", x, y, color});
    }
    void sprite(const SpriteInfo& img, int frame, double x, double y, double, double, double, Color,
                double) override {
        pictures.push_back({img.name, frame, x, y});
    }
    std::vector<Text> texts;
    std::vector<Picture> pictures;
};

class MenuTest : public BasicScenarioTest<MenuDraw> {
protected:
    void SetUp() override {
        BasicScenarioTest<MenuDraw>::SetUp();
        Scr_Saving_ResetAll(OsKind::Desktop);
        makeGame();
    }

    // Marks levels completed in the save file.
    void complete(std::initializer_list<const char*> keys) {
        SaveAccess save;
        for (const char* key : keys) save.write("Completed", key, 1);
    }
    void record(const char* key, double time, double deaths, const char* medal) {
        SaveAccess save;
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
    void addEmptyRoom(const std::string& name) { game->addRoom(openRoom(name, 1280, 720)); }
};

}  // namespace bh
