/*
 * Checks that the rating prompt keeps at most one dialog in the persistent scene, counts each
 * request, opens the store page on request and recovers when its dialog is destroyed from outside.
 */
#include "engine/services/RatingPrompt.h"

#include "FakeOpener.h"
#include "engine/core/World.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

namespace furrow::testing {
namespace {

// False when nothing is at the path. An object found there must have a Button, as the result of
// GetComponent is used unchecked.
bool Click(World& world, const std::string& path) {
    GameObject* go = world.Find(path);
    return go && go->GetComponent<Button>()->Click();
}

TEST(RatingPrompt, OpensOneDialogAndCountsEveryRequest) {
    World world;
    RatingPrompt& prompt = world.Get<RatingPrompt>();
    EXPECT_EQ(world.Find("RatingPrompt"), nullptr);
    prompt.Show();
    prompt.Show();
    EXPECT_TRUE(prompt.IsOpen());
    EXPECT_EQ(prompt.requestCount(), 2);
    EXPECT_EQ(world.persistentScene().Find("RatingPrompt"), world.Find("RatingPrompt"));

    EXPECT_TRUE(Click(world, "RatingPrompt/Box/LaterButton"));
    EXPECT_FALSE(prompt.IsOpen());
    EXPECT_EQ(world.Find("RatingPrompt"), nullptr);
    prompt.Show();
    EXPECT_TRUE(prompt.IsOpen());
    EXPECT_NE(world.Find("RatingPrompt/Box/RateButton"), nullptr);
}

TEST(RatingPrompt, RateOpensThisGamesStorePage) {
    FakeOpener opener;
    World world;
    RatingPrompt& prompt = world.Get<RatingPrompt>();
    prompt.Show();
    EXPECT_TRUE(Click(world, "RatingPrompt/Box/RateButton"));
    EXPECT_FALSE(prompt.IsOpen());
    // The opener writes its argument count first, so the leading 1 shows that the address arrived
    // as a single argument.
    EXPECT_EQ(opener.Opened(), "1\nmarket://details?id=" + Services::applicationIdentifier() + "\n");
}

TEST(RatingPrompt, ReopensWhenItsDialogWasDestroyed) {
    World world;
    RatingPrompt& prompt = world.Get<RatingPrompt>();
    prompt.Show();
    // Bypasses the dialog's own buttons, so the prompt has to notice by itself that its dialog is
    // gone.
    world.Destroy(world.Find("RatingPrompt"));
    world.Frame(0.1);
    prompt.Show();
    EXPECT_NE(world.Find("RatingPrompt"), nullptr);
}

} // namespace
} // namespace furrow::testing
