// A kind's parent is its class's parent class. Kinds register from static
// initialisers in whatever order the linker leaves them, so the registry links
// parents only once every kind is in, and a parent class that is no kind is
// reported instead of silently dropped.
#include <gtest/gtest.h>

#include "engine/diagnostics.h"
#include "engine/entity.h"
#include "engine/kinds.h"

using namespace bh;

namespace {

struct tSolid : Entity {};
struct tStone : tSolid {};
struct tLoose : Entity {};

// The check BH_KIND makes at compile time.
static_assert(isKindParentOf<tSolid, tStone>);
static_assert(!isKindParentOf<tStone, tStone>, "a kind is not its own parent");
static_assert(!isKindParentOf<tStone, tSolid>, "a child class is no parent");
static_assert(!isKindParentOf<tLoose, tStone>, "an unrelated class is no parent");

KindInfo kindNamed(const char* name, const char* parentName = nullptr, const KindId* parentId = nullptr) {
    KindInfo k;
    k.name = name;
    k.parentName = parentName ? parentName : "";
    k.parentId = parentId;
    return k;
}

TEST(KindsTest, AChildRegisteredBeforeItsParentStillFindsIt) {
    Kinds kinds;
    KindId solidId = kNoKind;  // what KindOf<tSolid>::id holds until tSolid registers
    KindId stone = kinds.add(kindNamed("tStone", "tSolid", &solidId));
    solidId = kinds.add(kindNamed("tSolid"));
    DiagCapture diag;
    kinds.resolve();
    EXPECT_TRUE(diag.lines().empty());
    EXPECT_EQ(kinds.info(stone).parent, solidId);
    EXPECT_TRUE(kinds.isA(stone, solidId));
    EXPECT_FALSE(kinds.isA(solidId, stone));
    EXPECT_EQ(kinds.root(stone), solidId);
    EXPECT_EQ(kinds.family(solidId), (std::vector<KindId>{stone, solidId}));  // in registration order
}

TEST(KindsTest, AParentClassThatIsNoKindIsReportedAndTheKindStandsAlone) {
    Kinds kinds;
    KindId noKind = kNoKind;  // a parent class that never registers
    KindId orphan = kinds.add(kindNamed("tOrphan", "tHelperBase", &noKind));
    DiagCapture diag;
    kinds.resolve();
    EXPECT_TRUE(diag.saw("kinds: 'tOrphan' has unknown parent 'tHelperBase'"));
    EXPECT_EQ(kinds.info(orphan).parent, kNoKind);
    EXPECT_EQ(kinds.root(orphan), orphan);
}

TEST(KindsTest, ASecondKindOfTheSameNameGetsNoIdAndTheFirstStays) {
    Kinds kinds;
    KindId first = kinds.add(kindNamed("tSolid"));
    DiagCapture diag;
    EXPECT_EQ(kinds.add(kindNamed("tSolid", "tOther")), kNoKind);
    EXPECT_TRUE(diag.saw("kinds: 'tSolid' registered twice; keeping the first"));
    EXPECT_EQ(kinds.find("tSolid"), first);
    EXPECT_EQ(kinds.size(), 1u);
}

}  // namespace
