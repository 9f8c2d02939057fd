// Entity kinds: names, parents, default image, depth, persistence, and how to
// make one. Kinds register themselves at start-up with BH_KIND (or
// BH_ROOT_KIND for a kind without a parent).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace bh {

class Entity;
using KindId = int;
inline constexpr KindId kNoKind = -1;
inline constexpr KindId kAnyKind = -2;  // collision tests against every entity

struct KindInfo {
    std::string name;
    std::string parentName;            // the parent's class as written; empty: no parent
    const KindId* parentId = nullptr;  // the parent class's kind id, read by resolve()
    KindId id = kNoKind;
    KindId parent = kNoKind;
    std::string sprite;  // default image name, may be empty
    double depth = 0;
    bool persistent = false;
    std::function<std::unique_ptr<Entity>()> make;
    // Whether an entity is of this kind's class (or a class derived from it).
    bool (*isInstance)(const Entity&) = nullptr;
    // How many objects of this kind one room may place (0: no limit of its
    // own); see BH_PLACED_LIMIT.
    int maxPlaced = 0;
};

class Kinds {
public:
    static Kinds& registry() {
        static Kinds instance;
        return instance;
    }
    KindId add(KindInfo info);
    KindId find(const std::string& name) const;  // kNoKind if unknown
    const KindInfo& info(KindId id) const { return kinds[static_cast<size_t>(id)]; }
    size_t size() const { return kinds.size(); }
    // True when `kind` is `ancestor` or descends from it. Needs resolve().
    bool isA(KindId kind, KindId ancestor) const {
        if (ancestor == kAnyKind) return true;
        if (kind < 0 || ancestor < 0) return false;
        return lineage[static_cast<size_t>(kind) * kinds.size() + static_cast<size_t>(ancestor)];
    }
    // The topmost ancestor of a kind (the kind itself when it has no parent).
    KindId root(KindId kind) const { return roots[static_cast<size_t>(kind)]; }
    // Kinds that count as `ancestor` (itself and all its descendants).
    const std::vector<KindId>& family(KindId ancestor) const { return families[(size_t)ancestor]; }
    // Links each kind to its parent class's kind; reports parents that are no
    // kind once. Called by the game, after every kind has registered.
    void resolve();
    // Limits placed objects of a kind (BH_PLACED_LIMIT); taken by resolve().
    void limitPlaced(const KindId* kind, int most) { pendingLimits.push_back({kind, most}); }

private:
    std::vector<KindInfo> kinds;
    std::unordered_map<std::string, KindId> byName;
    std::vector<char> lineage;
    std::vector<std::vector<KindId>> families;
    std::vector<KindId> roots;
    std::vector<std::pair<const KindId*, int>> pendingLimits;
    bool resolved = false;
};

template <class T> struct KindOf { static inline KindId id = kNoKind; };
// The kind id of an entity class, for tests and lookups: kindOf<oPlayer>().
template <class T> KindId kindOf() { return KindOf<T>::id; }

// A kind's parent is its class's parent class; it is linked through the
// parent's kind id, so the order in which kinds register does not matter.
template <class Parent, class Child>
inline constexpr bool isKindParentOf = std::is_base_of_v<Parent, Child> && !std::is_same_v<Parent, Child>;

template <class T> struct KindRegistrar {
    KindRegistrar(const char* name, const char* parentName, const KindId* parentId, const char* sprite,
                  double depth, bool persistent) {
        static_assert(std::is_base_of_v<Entity, T>, "a kind is an entity class");
        KindInfo k;
        k.name = name;
        k.parentName = parentName ? parentName : "";
        k.parentId = parentId;
        k.sprite = sprite ? sprite : "";
        k.depth = depth;
        k.persistent = persistent;
        k.make = [] { return std::unique_ptr<Entity>(new T()); };
        k.isInstance = [](const Entity& e) { return dynamic_cast<const T*>(&e) != nullptr; };
        KindOf<T>::id = Kinds::registry().add(std::move(k));
    }
};

}  // namespace bh

// Registers an entity class as a kind of the same name, the child of the kind
// of its parent class:
//   BH_KIND(oBlock, oParSolid, "Spr_Block_C1", 0, false);
#define BH_KIND(Class, Parent, Sprite, Depth, Persistent)                                               \
    static_assert(::bh::isKindParentOf<Parent, Class>, #Class " must derive from its parent " #Parent); \
    static const ::bh::KindRegistrar<Class> bh_kind_registrar_##Class(                                  \
        #Class, #Parent, &::bh::KindOf<Parent>::id, Sprite, Depth, Persistent)

// Registers an entity class as a kind without a parent:
//   BH_ROOT_KIND(oPlayer, "sPlayerIdle_Tobo", 0, false);
#define BH_ROOT_KIND(Class, Sprite, Depth, Persistent)                                                  \
    static const ::bh::KindRegistrar<Class> bh_kind_registrar_##Class(#Class, nullptr, nullptr, Sprite, \
                                                                      Depth, Persistent)

// Beside a kind's registration: a room places at most `Most` objects of the
// kind; the rest are skipped with one diagnostic. For kinds that move and
// test each other every frame, whose cost grows faster than their number
// when they are packed together:
//   BH_PLACED_LIMIT(Obj_Enemy0, 500);
namespace bh {
struct PlacedLimitRegistrar {
    PlacedLimitRegistrar(const KindId* kind, int most) { Kinds::registry().limitPlaced(kind, most); }
};
}  // namespace bh
#define BH_PLACED_LIMIT(Class, Most) \
    static const ::bh::PlacedLimitRegistrar bh_placed_limit_##Class(&::bh::KindOf<Class>::id, Most)
