// A diagnostic of workshop publishing with fixed values. Made, it asks Steam
// for a new community item (its answer sets `Publish_ID`). Released over, it
// updates that item: title "My workshop item!", description
// "testing workshop...", public, tags "Test" and "New", preview "Promo.jpg"
// and content folder "WorkshopContent" (both in the save folder), change note
// "Version 1.2"; then it shows the update's progress in five lines at the
// top left and opens the item's page 30 frames later. T released
// unsubscribes the item the setting workshop_upload_tester_item names.
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "game/ui/menu_button.h"

namespace bh {

class Obj_SteamUploadTry : public MenuButton {
public:
    static constexpr int kPageDelay = 30;
    static constexpr double kLinesX = 32, kLineStep = 15;

    std::uint64_t CreateRequest = 0, UpdateHandle = 0;
    bool ShowProgress = false;

    void onCreate() override;
    void onAsync(const AsyncEvent& e) override;
    void onTimer(int slot) override;
    void onKeyReleased(int code) override;
    void onDraw(Draw& d) override;
    void fields(FieldList& f) override;

protected:
    void onClick() override;

private:
    nlohmann::json progress_ = nlohmann::json::object();
};

}  // namespace bh
