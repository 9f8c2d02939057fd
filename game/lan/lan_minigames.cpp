#include "game/lan/lan_minigames.h"

#include <variant>

#include "game/lan/lan_names.h"
#include "game/lan/lan_players.h"

namespace bh::lan {

Entity* joinerEntity(Game& g) {
    static const KindId joiner = kindByName("Obj_Multiplayer_LAN_Client");
    return joiner == kNoKind ? nullptr : g.first(joiner);
}

namespace {
const FieldList::Ref* findNamedField(FieldList& list, const std::string& name) {
    for (const FieldList::Item& i : list.items)
        if (name == i.name) return &i.ref;
    return nullptr;
}
}  // namespace

double numberField(Entity& e, const std::string& name, double fallback) {
    FieldList list;
    e.fields(list);
    const FieldList::Ref* r = findNamedField(list, name);
    if (!r) return fallback;
    if (auto* d = std::get_if<double*>(r)) return **d;
    if (auto* i = std::get_if<int*>(r)) return **i;
    if (auto* b = std::get_if<bool*>(r)) return **b ? 1 : 0;
    return fallback;
}

std::string textField(Entity& e, const std::string& name) {
    FieldList list;
    e.fields(list);
    const FieldList::Ref* r = findNamedField(list, name);
    if (auto* s = r ? std::get_if<std::string*>(r) : nullptr) return **s;
    return "";
}

bool setNumberField(Entity& e, const std::string& name, double value) {
    FieldList list;
    e.fields(list);
    const FieldList::Ref* r = findNamedField(list, name);
    if (!r) return false;
    if (auto* d = std::get_if<double*>(r)) **d = value;
    else if (auto* i = std::get_if<int*>(r)) **i = static_cast<int>(value);
    else return false;
    return true;
}

std::string playerTag(int k) { return "Player" + std::to_string(k); }

int playerOfTag(const std::string& tag) {
    for (int k = 1; k <= 4; ++k)
        if (tag == playerTag(k)) return k;
    return 0;
}

Entity* hostPlayerEntity(Game& g, int k) {
    const KindId kind = k == 1 ? ownKindOf(1) : puppetKindOf(k);
    return kind == kNoKind ? nullptr : g.first(kind);
}

}  // namespace bh::lan
