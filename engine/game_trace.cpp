// The trace: one JSON line per frame with the room, the game's globals, the sounds
// started and the traced entities.
#include "engine/game.h"

#include <algorithm>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace bh {

void Game::writeTrace() {
    if (!trace.out) return;
    using nlohmann::ordered_json;
    ordered_json j;
    j["frame"] = frameNo;
    j["room"] = current_.name;
    const View& view = current_.view;
    j["view"] = {view.x, view.y, view.w, view.h};
    ordered_json globals = ordered_json::object();
    if (traceGlobals) traceGlobals(*this, globals);
    j["globals"] = std::move(globals);
    j["sounds"] = soundsStarted;
    std::vector<KindId> kinds;
    for (const std::string& name : trace.kinds) kinds.push_back(Kinds::registry().find(name));
    std::vector<Entity*> list;
    for (auto& e : entities) {
        if (e->dead) continue;
        bool wanted = kinds.empty() && !e->traceOnlyWhenAsked;
        for (KindId k : kinds) wanted = wanted || e->isA(k);
        if (wanted) list.push_back(e.get());
    }
    std::sort(list.begin(), list.end(), idOrder);
    ordered_json ents = ordered_json::array();
    for (Entity* e : list) {
        ordered_json o;
        o["id"] = e->id;
        o["kind"] = e->kindName();
        o["x"] = e->x.get();
        o["y"] = e->y.get();
        const Box& b = e->bbox();
        o["bbox"] = {b.left, b.top, b.right, b.bottom};
        o["sprite"] =
            e->sprite == kNoSprite ? ordered_json(nullptr) : ordered_json(assets.info(e->sprite).name);
        o["frame"] = e->frame;
        o["angle"] = e->imageAngle.get();
        o["xscale"] = e->imageXscale.get();
        o["yscale"] = e->imageYscale.get();
        o["alpha"] = e->imageAlpha;
        o["speed"] = e->spd;
        o["direction"] = e->direction();
        o["hspeed"] = e->hs;
        o["vspeed"] = e->vs;
        o["depth"] = e->depth;
        o["suspended"] = e->suspended();
        ordered_json timers = ordered_json::object();
        for (int s = 0; s < Entity::kTimerSlots; ++s)
            if (e->timers[(size_t)s] > 0) timers[std::to_string(s)] = e->timers[(size_t)s];
        o["timers"] = timers;
        FieldList f;
        e->fields(f);
        ordered_json fields = ordered_json::object();
        for (auto& item : f.items)
            std::visit(
                [&](auto* p) {
                    if constexpr (std::is_same_v<decltype(p), std::uint64_t*>) fields[item.name] = std::to_string(*p);
                    else fields[item.name] = *p;
                },
                item.ref);
        o["fields"] = fields;
        ents.push_back(std::move(o));
    }
    j["entities"] = std::move(ents);
    if (trace.texts) {
        ordered_json texts = ordered_json::array();
        for (const DrawnText& t : drawer_.drawnTexts())
            texts.push_back({{"text", t.text}, {"x", t.x}, {"y", t.y}, {"overlay", t.overlay}});
        j["texts"] = std::move(texts);
    }
    *trace.out << j.dump() << '\n';
}

}  // namespace bh
