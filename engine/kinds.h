// Entity kinds: names, parents, default image, depth, persistence, and how to
// make one. Kinds register themselves at start-up with BH_KIND.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace bh {

class Entity;
using KindId = int;
inline constexpr KindId kNoKind = -1;
inline constexpr KindId kAnyKind = -2;  // collision tests against every entity

struct KindInfo {
    std::string name;
    std::string parentName;   // empty: no parent
    KindId id = kNoKind;
    KindId parent = kNoKind;
    std::string sprite;       // default image name, may be empty
    double depth = 0;
    bool persistent = false;
    std::function<std::unique_ptr<Entity>()> make;
};

class Kinds {
public:
    static Kinds& registry() {
        static Kinds instance;
        return instance;
    }
    KindId add(KindInfo info);
    KindId find(const std::string& name) const;   // kNoKind if unknown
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
    // Links parents by name; reports unknown parents once. Called by the game.
    void resolve();

private:
    std::vector<KindInfo> kinds;
    std::unordered_map<std::string, KindId> byName;
    std::vector<char> lineage;
    std::vector<std::vector<KindId>> families;
    std::vector<KindId> roots;
    bool resolved = false;
};

template <class T> struct KindOf {
    static inline KindId id = kNoKind;
};
// The kind id of an entity class, for tests and lookups: kindOf<oPlayer>().
template <class T> KindId kindOf() { return KindOf<T>::id; }

template <class T> struct KindRegistrar {
    KindRegistrar(const char* name, const char* parent, const char* sprite, double depth,
                  bool persistent) {
        KindInfo k;
        k.name = name;
        k.parentName = parent ? parent : "";
        k.sprite = sprite ? sprite : "";
        k.depth = depth;
        k.persistent = persistent;
        k.make = [] { return std::unique_ptr<Entity>(new T()); };
        KindOf<T>::id = Kinds::registry().add(std::move(k));
    }
};

}  // namespace bh

// Registers an entity class as a kind of the same name:
//   BH_KIND(oBlock, "oParSolid", "Spr_Block_C1", 0, false);
#define BH_KIND(Class, Parent, Sprite, Depth, Persistent)                                  \
    static const ::bh::KindRegistrar<Class> bh_kind_registrar_##Class(#Class, Parent, Sprite, \
                                                                       Depth, Persistent)
