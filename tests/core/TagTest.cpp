/*
 * Checks that tags made from equal names are equal, and that objects can be compared by tag or by
 * text.
 */
#include "engine/core/Tag.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

namespace furrow::testing {
namespace {

TEST(Tag, OneNumberANameForGoodAndObjectsCompareByEither) {
    // One name is put together at run time, so that equality cannot rest on a shared literal.
    const Tag player("Player"), again(std::string("Play") + "er"), hay("hay");
    EXPECT_EQ(player, again);
    EXPECT_FALSE(player == hay);
    EXPECT_EQ(player.name(), "Player");
    EXPECT_EQ(Tag().name(), "Untagged");
    EXPECT_EQ(Tag("Untagged"), Tag());
    // Names made later do not move the earlier ones.
    for (int i = 0; i < 200; ++i)
        Tag("tag" + std::to_string(i));
    EXPECT_EQ(player.name(), "Player");
    EXPECT_EQ(Tag("tag7").name(), "tag7");

    World world;
    GameObject& go = world.CreateObject("Tractor");
    // A new object starts out untagged.
    EXPECT_TRUE(go.CompareTag(Tag()));
    go.SetTag("Player");
    EXPECT_EQ(go.tag(), "Player");
    EXPECT_TRUE(go.CompareTag(player));
    EXPECT_TRUE(go.CompareTag("Player"));
    EXPECT_FALSE(go.CompareTag(hay));
    // Comparing by text respects upper and lower case.
    EXPECT_FALSE(go.CompareTag("player"));
}

} // namespace
} // namespace furrow::testing
