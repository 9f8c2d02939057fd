// Collision tests, all<T>() and first<T>() treat every member of a kind's
// family as the family's class, so a kind must be an instance of the class of
// each of its ancestors: the kind tree and the class tree are one.
#include <gtest/gtest.h>

#include <string>

#include "engine/entity.h"
#include "engine/kinds.h"

namespace bh {
namespace {

TEST(KindTree, EveryKindIsAnInstanceOfEachAncestorsClass) {
    Kinds& kinds = Kinds::registry();
    kinds.resolve();
    ASSERT_GT(kinds.size(), 100u) << "the game's kinds registered";
    for (KindId k = 0; k < static_cast<KindId>(kinds.size()); ++k) {
        const KindInfo& kind = kinds.info(k);
        std::unique_ptr<Entity> made = kind.make();
        ASSERT_TRUE(made) << kind.name;
        for (KindId a = k; a != kNoKind; a = kinds.info(a).parent)  // no cycles: a class is no base of itself
            EXPECT_TRUE(kinds.info(a).isInstance(*made))
                << kind.name << " descends from the kind " << kinds.info(a).name
                << " but is no instance of its class";
    }
}

// The parents the rooms, the contact tables and the tests rely on.
TEST(KindTree, TheGamesFamiliesHaveTheirParents) {
    struct Case {
        const char* kind;
        const char* parent;
    };
    const Case cases[] = {
        {"oBlock", "oParSolid"},
        {"oBlockTransparent", "oParSolid"},
        {"oBlockNoDeactivation", "oBlock"},
        {"oPushBlock", "oParSolid"},
        {"oFadeBlock", "oParSolid"},
        {"Obj_Enemy0", "Obj_EnemyParent"},
        {"Obj_Enemy3", "Obj_EnemyParent"},
        {"Obj_Pausa_Resume", "Obj_ParentPauseMenu"},
        {"Obj_Pausa_Settings", "Obj_ParentPauseMenu"},
        {"Obj_Pausa_LevelSelector", "Obj_ParentPauseMenu"},
        {"Obj_Pausa_SkipLvl", "Obj_ParentPauseMenu"},
        {"Obj_Pausa_ExitGame", "Obj_ParentPauseMenu"},
        {"Obj_Shop_DrawChar", "Obj_Parent_ShopChars"},
        {"Obj_Shop_CharacterButton", "Obj_Parent_ShopChars"},
        {"Obj_Shop_NextLeft", "Obj_Parent_ShopChars"},
        {"Obj_Shop_NextRight", "Obj_Parent_ShopChars"},
        {"Obj_Shop_YouTube", "Obj_Parent_ShopChars"},
    };
    Kinds& kinds = Kinds::registry();
    kinds.resolve();
    for (const Case& c : cases) {
        KindId kind = kinds.find(c.kind);
        ASSERT_NE(kind, kNoKind) << c.kind;
        KindId parent = kinds.info(kind).parent;
        ASSERT_NE(parent, kNoKind) << c.kind << " has no parent";
        EXPECT_EQ(kinds.info(parent).name, c.parent) << c.kind;
    }
}

}  // namespace
}  // namespace bh
