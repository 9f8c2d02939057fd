#include "game/editor/Obj_LevelEditor_SearchNew_Controller.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/diagnostics.h"
#include "game/base/steam_client.h"
#include "game/editor/Obj_LevelEditor_SearchNew_Base.h"
#include "game/editor/workshop.h"

namespace bh {

BH_ROOT_KIND(Obj_LevelEditor_SearchNew_Controller, "", -100, false);

void Obj_LevelEditor_SearchNew_Controller::onCreate() {
    listenKeys();
    ask();
}

void Obj_LevelEditor_SearchNew_Controller::ask() {
    SteamClient& steam = steamClient(game());
    QueryRequest = std::uint64_t(steam.sendQuery(steam.createQueryAllItems(workshop::kRankByTrend, workshop::kMatchItems, workshop::kFirstPage)));
}

void Obj_LevelEditor_SearchNew_Controller::onKeyReleased(int code) {
    if (code == kQueryKey) ask();
}

void Obj_LevelEditor_SearchNew_Controller::onBeginUpdate() {
    Game& g = game();
    View& view = g.room().view;
    double dy = -g.input.mouseWheelSteps() * kWheelStep;
    if (g.input.held(key::Up)) dy -= kArrowStep;
    if (g.input.held(key::Down)) dy += kArrowStep;
    view.y = std::clamp(view.y + dy, 0.0, std::max(0.0, double(g.room().height) - view.h));
}

void Obj_LevelEditor_SearchNew_Controller::onAsync(const AsyncEvent& e) {
    if (e.type != AsyncEvent::Type::Steam || !e.payload) return;
    const nlohmann::json& answer = e.data();
    if (QueryRequest == 0 || steamAnswerId(answer) != QueryRequest || steamEventType(answer) != "ugc_query") return;
    QueryRequest = 0;
    listed(answer);
}

void Obj_LevelEditor_SearchNew_Controller::listed(const nlohmann::json& answer) {
    // A new answer replaces the entries of the last (each frees its preview).
    for (Entity* entry : game().all(kindOf<Obj_LevelEditor_SearchNew_Base>())) game().destroy(entry);
    if (steamResult(answer) != workshop::kResultOk)
        reportf(DiagLevel::Warning, "editor", "workshop browser: the query failed (result %d)\n", steamResult(answer));
    const auto list = answer.find("results_list");
    if (list == answer.end() || !list->is_array()) {
        if (steamResult(answer) == workshop::kResultOk)
            reportf(DiagLevel::Warning, "editor", "workshop browser: the answer has no list of results\n");
        return;
    }
    if (list->size() > size_t(kMostEntries))
        reportf(DiagLevel::Warning, "editor", "workshop browser: %zu results; the first %d are shown\n", list->size(),
                kMostEntries);
    const int shown = std::min<int>(int(list->size()), kMostEntries);
    for (int i = 0; i < shown; ++i) {
        auto* entry = create<Obj_LevelEditor_SearchNew_Base>(kEntryX, kFirstEntryY + kEntryStep * i);
        entry->fill((*list)[size_t(i)]);
    }
    // The room holds the whole column, so the view can scroll to its end.
    Room& room = game().room();
    room.height = std::max(room.height, int(kFirstEntryY + kEntryStep * shown));
}

void Obj_LevelEditor_SearchNew_Controller::fields(FieldList& f) { f.add("QueryRequest", QueryRequest); }

}  // namespace bh
