// A diagnostic of the workshop's item queries. Made, it lists the subscribed
// items; released over, it asks for the details (at most 30 s old), the
// install info and the update info of the item the setting
// workshop_download_tester_item names, and draws, in black, what came back:
// the subscriptions below and above itself, the item's details at x 400,
// its install info under them and its update info at x 600.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/ui/menu_button.h"

namespace bh {

class Obj_SteamDownloadTry : public MenuButton {
public:
    static constexpr int kMaxAgeSeconds = 30;
    static constexpr size_t kMostListed = 50;  // subscribed ids kept and drawn

    std::uint64_t Item = 0, DetailsRequest = 0;
    bool SubscribedOk = false, UpdateInfoOk = false;
    std::string Title, Description;
    std::uint64_t PreviewHandle = 0, OwnerID = 0, OwnerAccountID = 0, FileID = 0;
    double Score = 0;

    void onCreate() override;
    void onAsync(const AsyncEvent& e) override;
    void onDraw(Draw& d) override;
    void fields(FieldList& f) override;

protected:
    void onClick() override;

private:
    std::vector<std::uint64_t> subscribed_;
    int subscribedCount_ = 0;
    std::vector<std::string> tags_;
    nlohmann::json install_ = nlohmann::json::object(), update_ = nlohmann::json::object();
};

}  // namespace bh
