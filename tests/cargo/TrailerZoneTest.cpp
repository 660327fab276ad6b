/*
 * Checks the hitching zones of implements: which of them light up after an unhitch, depending on
 * the regime and mission level, and which collider counts as the tractor's front. Each implement
 * gets a trigger zone ahead of it, with a highlight and a sprite that must switch together. The
 * tests hitch and unhitch through the controller or drive bodies into a zone, then read the lights
 * or the controller's near-trailer answer.
 */
#include "tests/support/FarmScene.h"

#include "engine/render/SpriteRenderer.h"
#include "game/cargo/TrailerZoneChecker.h"
#include "game/fields/TraktorInstrument.h"

namespace furrow::testing {
namespace {

// Implements with hitching zones, each with its highlight and sprite, and a
// tractor whose front is the collider "HeadTracktor".
class TrailerZoneTest : public FarmScene {
protected:
    // Points into the current world, so a Zone must not be used after TearDown() has ended the
    // scene it was made in.
    struct Zone {
        TraktorInstrument* instrument;
        GameObject* highlight;
        SpriteRenderer* sprite;
    };
    // Adds the implement to the controller's list by hand, which makes it a candidate for
    // hitching. The zone's centre lies 3 ahead of the body: for a baler at z -6 it spans z -4 to
    // -2. The checker is handed only the marker; the highlight is tied to it by its place under
    // the zone.
    Zone MakeImplement(const std::string& name, TraktorInstrumentType type, Vector3 at) {
        GameObject& body = MakeBody(name, at);
        auto& instrument = body.AddComponent<TraktorInstrument>();
        instrument.type = type;
        controller().instrumentTransforms.emplace_back(&body.transform());
        BoxCollider& zone = MakeTool(body, "Zone", {0, 0, 3}, {3, 2, 2}, "Untagged");
        GameObject& highlight = world().CreateObject("HighlightTrailer", &zone.transform());
        GameObject& marker = world().CreateObject("Marker", &body.transform());
        auto& sprite = marker.AddComponent<SpriteRenderer>();
        zone.gameObject().AddComponent<TrailerZoneChecker>().trailerSprite = &marker;
        return {&instrument, &highlight, &sprite};
    }
    static bool Lit(const Zone& z) { return z.highlight->activeSelf() && z.sprite->enabled(); }
    // Not the opposite of Lit: a zone with only its highlight or only its sprite on is neither.
    // That is why the tests check both.
    static bool Dark(const Zone& z) { return !z.highlight->activeSelf() && !z.sprite->enabled(); }
};

TEST_F(TrailerZoneTest, UnhitchingLightsTheZonesTheMissionWants) {
    struct Case {
        GameRegime regime;
        int level;
        bool baler, mixer; // lit after an unhitch
    };
    for (const Case& c :
         {Case{GameRegime::Free, 0, true, true}, Case{GameRegime::Missions, 3, true, false},
          Case{GameRegime::Missions, 7, true, false}, Case{GameRegime::Missions, 8, false, false}}) {
        // The fixture has already set up one scene before the body runs, so each case ends the
        // scene at hand before making its own. The last one is left for the fixture to end.
        TearDown();
        SetUp();
        Play(c.regime, c.level);
        MakeField("Field 1", {0, 0, 80}, {4, 4});
        Zone baler = MakeImplement("Baler", TraktorInstrumentType::TukMaker, {0, 1, -6});
        Zone mixer = MakeImplement("Mixer", TraktorInstrumentType::Mixer, {30, 1, 0});
        GameObject& tractor = MakeBody("PlayerTracktor", {0, 1, 0});
        Begin();
        Drive(tractor, CarType::Traktor);
        controller().SetFieldRequirement(TraktorInstrumentType::TukMaker);
        Frames(2); // the zones look again two frames after they start

        // The same call hitches and unhitches. The baler is 6 away and the mixer 30, so the first
        // call takes the baler and must leave both zones dark; the second lets it go and lights
        // what the case expects.
        controller().UnplugOrPlugInstrument(); // the baler, the closest
        EXPECT_TRUE(Dark(baler));
        EXPECT_TRUE(Dark(mixer));
        controller().UnplugOrPlugInstrument();
        EXPECT_EQ(Lit(baler), c.baler) << c.level;
        EXPECT_EQ(Dark(baler), !c.baler) << c.level;
        EXPECT_EQ(Lit(mixer), c.mixer) << c.level;
        EXPECT_EQ(Dark(mixer), !c.mixer) << c.level;
    }
}

TEST_F(TrailerZoneTest, OnlyTheTractorsFrontByItsExactNameCounts) {
    Play(GameRegime::Free, 0);
    MakeImplement("Baler", TraktorInstrumentType::TukMaker, {0, 1, -6});
    GameObject& tractor = MakeBody("PlayerTracktor", {0, 1, 30});
    GameObject& copy = MakeBody("Copy", {0, 1, -30});
    MakeTool(copy, "HeadTracktor (1)", {}, {1, 1, 1}, "Untagged").SetIsTrigger(false);
    MakeTool(tractor, "HeadTracktor", {0, 0, 1.5f}, {1, 1, 1}, "Untagged").SetIsTrigger(false);
    Begin();
    Drive(tractor, CarType::Traktor);

    // The copy's collider ends up inside the zone, at z -3, so only its name can keep it from
    // counting.
    MoveBody(copy, {0, 1, -3}, 20);
    EXPECT_FALSE(controller().TraktorNearTrailer());
    // The front sits 1.5 ahead of the tractor, so stopping at -4.5 puts it at z -3 too, where the
    // copy is. The copy stays there when the tractor leaves, and still must not count.
    MoveBody(tractor, {0, 1, -4.5f}, 60);
    EXPECT_TRUE(controller().TraktorNearTrailer());
    MoveBody(tractor, {0, 1, 30}, 30);
    EXPECT_FALSE(controller().TraktorNearTrailer());
}

} // namespace
} // namespace furrow::testing
