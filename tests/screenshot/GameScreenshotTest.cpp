#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// From the menu, the way a player goes: a new free-ride farm, or level 1,
// both with the steering wheel.
const std::string kNewFreeRide =
    "click Canvas/MainMenu/StartButton\nclick Canvas/ChooseSteering/Card/Wheel\n"
    "click Canvas/ChooseGameMode/Card/FreeRide\nclick Canvas/NewGameOrLoad/Card/NewGame\n";
const std::string kLevelOne =
    "click Canvas/MainMenu/StartButton\nclick Canvas/ChooseSteering/Card/Wheel\n"
    "click Canvas/ChooseGameMode/Card/Missions\nclick Canvas/Levels/Card/Grid/Level1\n";

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;

    // Average colour of a box given in fractions of the picture (y from the top).
    std::array<float, 3> Average(float x0, float y0, float x1, float y1) const {
        std::array<double, 3> sum{};
        int n = 0;
        for (int y = static_cast<int>(y0 * height); y < static_cast<int>(y1 * height); ++y)
            for (int x = static_cast<int>(x0 * width); x < static_cast<int>(x1 * width); ++x, ++n)
                for (int c = 0; c < 3; ++c)
                    sum[c] += rgba[(static_cast<std::size_t>(y) * width + x) * 4 + c];
        return {static_cast<float>(sum[0] / n / 255), static_cast<float>(sum[1] / n / 255),
                static_cast<float>(sum[2] / n / 255)};
    }
    // The share of the pixels of a box (as for Average) that a test picks.
    template <class Pick> float Share(float x0, float y0, float x1, float y1, Pick pick) const {
        int hits = 0, n = 0;
        for (int y = static_cast<int>(y0 * height); y < static_cast<int>(y1 * height); ++y)
            for (int x = static_cast<int>(x0 * width); x < static_cast<int>(x1 * width); ++x, ++n) {
                const unsigned char* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
                if (pick(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f)) ++hits;
            }
        return n ? static_cast<float>(hits) / static_cast<float>(n) : 0;
    }
    // How many distinct colours a coarse sample holds: a blank frame has one.
    int Variety() const {
        std::vector<unsigned> seen;
        for (int y = 0; y < height; y += 16)
            for (int x = 0; x < width; x += 16) {
                const unsigned char* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
                unsigned key = (p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4);
                if (std::find(seen.begin(), seen.end(), key) == seen.end()) seen.push_back(key);
            }
        return static_cast<int>(seen.size());
    }
};

class GameScreenshot : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display; the tests run under xvfb-run";
        // Two builds' suites may run at once: each run has its own folder.
        dir_ = fs::temp_directory_path() / ("furrow-shots-" + std::to_string(getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Runs the windowed game on a script ending in a screenshot and loads it;
    // window is WxH, the game's default when empty.
    Picture Play(const std::string& script, const std::string& window = "") {
        fs::path shot = dir_ / "shot.png";
        Run(script + "screenshot " + shot.string() + "\nframes 1\n", window);
        return Load(shot);
    }
    // A script taking its own screenshots: "SHOT name" in it becomes a
    // screenshot into the test's folder, loaded by Shot(name) afterwards.
    void PlayShots(std::string script) {
        for (std::size_t at = script.find("SHOT "); at != std::string::npos; at = script.find("SHOT ", at))
            script.replace(at, 5, "screenshot " + dir_.string() + "/");
        Run(script + "frames 1\n");
    }
    Picture Shot(const std::string& name) { return Load(dir_ / name); }

    void Run(const std::string& script, const std::string& window = "") {
        fs::path scriptFile = dir_ / "script.txt";
        std::ofstream(scriptFile) << script;
        std::string data = (dir_ / "data").string();
        std::vector<std::string> args = {FURROW_BINARY, "--script", scriptFile.string(), "--data-dir", data};
        if (!window.empty()) args.insert(args.end(), {"--window", window});
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t pid = 0;
        EXPECT_EQ(posix_spawn(&pid, FURROW_BINARY, nullptr, nullptr, argv.data(), environ), 0);
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the game failed on its script";
    }
    Picture Load(const fs::path& shot) {
        Picture p;
        int n = 0;
        unsigned char* px = stbi_load(shot.string().c_str(), &p.width, &p.height, &n, 4);
        if (!px) {
            ADD_FAILURE() << "no screenshot at " << shot;
            return p;
        }
        p.rgba.assign(px, px + static_cast<std::size_t>(p.width) * p.height * 4);
        stbi_image_free(px);
        return p;
    }
    fs::path dir_;
};

TEST_F(GameScreenshot, MenuShowsItsPanelsOverTheSky) {
    Picture p = Play("scene menu\nframes 20\n");
    ASSERT_GT(p.width, 0);
    EXPECT_GT(p.Variety(), 6);
    auto sky = p.Average(0.0f, 0.0f, 1.0f, 0.08f);
    EXPECT_GT(sky[2], sky[0]) << "the top of the menu is sky";
    // The start button sits in the middle of the screen and is not sky.
    auto middle = p.Average(0.45f, 0.47f, 0.55f, 0.57f);
    EXPECT_GT(std::abs(middle[2] - sky[2]) + std::abs(middle[1] - sky[1]), 0.15f);
}

// Free ride: the big field ripe, the combine has cut three swaths through its
// middle with the reel on and stands at the field's west edge; seen from
// high behind it, the standing wheat, the bare cut strip and the piles of cut
// grass on it are all there. The drive outlasts the first morning: the clock
// is set back to midday for the picture.
TEST_F(GameScreenshot, HalfHarvestedFieldShowsWheatStubbleAndPiles) {
    Picture p = Play(
        "scene menu\ncall @PlayerData PlayerData.TutorialCompleted\n" + kNewFreeRide +
        "seconds 11\ncall Canvas GameManager.ChooseCar 1\n"
        "teleport Vehicles/PlayerHarvester 96 6.5 61 270\nseconds 1\n"
        "click Canvas/HarvesterGUI/ReelToWorkStateButton\ndrive 44 61 12\n"
        "teleport Vehicles/PlayerHarvester 44 6.5 55 90\nseconds 1\ndrive 96 55 12\n"
        "teleport Vehicles/PlayerHarvester 96 6.5 49 270\nseconds 1\ndrive 44 49 12\n"
        "click Canvas/HarvesterGUI/ReelToWorkStateButton\n"
        "expect state fields.0.cutCells == 180\nexpect state piles == 18\n"
        "teleport Vehicles/PlayerHarvester 62 5.6 60 90\nseconds 2\n"
        "set MainCamera ChaseCamera.height 45\nset MainCamera ChaseCamera.distance 8\nseconds 1\n"
        "wait 600 state advert.canClose == true\nclick AdScreen/CloseButton\n"
        "expect state advert == null\nset World/Sun DayNightController.currentCycleTime 40\nframes 60\n");
    ASSERT_GT(p.width, 0);
    // East is up: the field's north part is on the left, the cut strip in the
    // middle; a box clear of the buttons.
    const float box[4] = {0.25f, 0.12f, 0.56f, 0.5f};
    auto wheat = [](float r, float g, float b) {
        return g > 0.85f * r && g < r && b < 0.62f * g && r < 0.65f;
    };
    auto soil = [](float r, float g, float b) {
        return g < 0.8f * r && g > 0.6f * r && r > 0.35f && r < 0.65f && b < g;
    };
    auto pile = [](float r, float g, float b) { return r > 0.85f && g > 0.74f && b > 0.3f && b < 0.6f; };
    EXPECT_GT(p.Share(box[0], box[1], box[2], box[3], wheat), 0.1f) << "no standing wheat";
    EXPECT_GT(p.Share(box[0], box[1], box[2], box[3], soil), 0.1f) << "no cut strip";
    EXPECT_GT(p.Share(box[0], box[1], box[2], box[3], pile), 0.002f) << "no piles of cut grass";
}

TEST_F(GameScreenshot, FarmHasSkyAboveAndGroundBelow) {
    Picture p = Play("scene menu\nscene game\nframes 60\n");
    ASSERT_GT(p.width, 0);
    EXPECT_GT(p.Variety(), 10);
    // Between the top bar and the horizon.
    auto sky = p.Average(0.42f, 0.105f, 0.55f, 0.15f);
    auto ground = p.Average(0.3f, 0.85f, 0.7f, 0.95f);
    EXPECT_GT(sky[2], sky[0]) << "blue above";
    EXPECT_GT(ground[1], ground[2]) << "green or earth below";
}

// Level 1 won at its finish by the big field, the advert loaded in the menu
// first. The level's start shows it and it is still up at the win: closed
// with its button once its countdown allows.
TEST_F(GameScreenshot, WinPanelOverTheFarm) {
    Picture p =
        Play("scene menu\nwait 300 @TarvAdsManager TarvAdsManager.IsAvailableInterstitialAds == true\n"
             "call @PlayerData PlayerData.TutorialCompleted\n" +
             kLevelOne +
             "frames 4\nclick Canvas/CareerTextPanel/Card/OkButton\nseconds 2\n"
             "teleport Vehicles/PlayerTracktor 70 6.5 20 0\nseconds 1\ndrive 70 34 10\n"
             "expect state panels contains \"Canvas/WinMenu\"\n"
             "wait 600 state advert.canClose == true\nclick AdScreen/CloseButton\n"
             "expect state advert == null\nframes 30\n");
    ASSERT_GT(p.width, 0);
    // The card in the middle, cream where nothing is written on it.
    auto card = p.Average(0.29f, 0.36f, 0.33f, 0.6f);
    EXPECT_GT(card[0], 0.85f);
    EXPECT_GT(card[1], 0.82f);
    EXPECT_GT(card[2], 0.72f);
    // The farm around it is dimmed behind the panel.
    auto farm = p.Average(0.02f, 0.3f, 0.2f, 0.9f);
    EXPECT_LT(farm[0] + farm[1] + farm[2], card[0] + card[1] + card[2] - 1.0f);
    // A green title and a dark line of text on the card.
    auto title = p.Average(0.42f, 0.26f, 0.58f, 0.31f);
    EXPECT_GT(title[1] - title[0], card[1] - card[0] + 0.03f) << "no green title";
    auto message = p.Average(0.38f, 0.43f, 0.62f, 0.5f);
    EXPECT_LT(message[0], card[0] - 0.04f) << "nothing written under the title";
    // Menu, restart and next level: blue, orange and green buttons in a row.
    auto menu = p.Average(0.33f, 0.67f, 0.38f, 0.72f);
    auto restart = p.Average(0.475f, 0.67f, 0.525f, 0.72f);
    auto next = p.Average(0.62f, 0.67f, 0.67f, 0.72f);
    EXPECT_GT(menu[2], menu[0] + 0.2f);
    EXPECT_GT(restart[0], restart[2] + 0.3f);
    EXPECT_GT(next[1], next[0] + 0.1f);
    EXPECT_GT(next[1], next[2] + 0.1f);
}

// Each shop panel over the dimmed farm, opened by its service button in free
// ride as a service area offers it: the cream card in the middle with the
// money bar, the green buy button and the blue advert and orange home buttons.
TEST_F(GameScreenshot, ShopDealerAndWaterShopPanels) {
    for (const char* shop : {"Shop", "Dealer", "WaterShop"}) {
        SCOPED_TRACE(shop);
        fs::remove_all(dir_ / "data"); // each from the first start
        Picture p = Play(std::string("scene menu\ncall @PlayerData PlayerData.TutorialCompleted\n"
                                     "click Canvas/MainMenu/StartButton\n"
                                     "click Canvas/ChooseSteering/Card/Wheel\n"
                                     "click Canvas/ChooseGameMode/Card/FreeRide\n"
                                     "click Canvas/NewGameOrLoad/Card/NewGame\nseconds 2\n"
                                     "call Canvas GameManager.Set") +
                         shop + " true\nclick Canvas/CarGUI/" + shop +
                         "\nwait 600 state advert.canClose == true\nclick AdScreen/CloseButton\n"
                         "expect state advert == null\nframes 10\n");
        ASSERT_GT(p.width, 0);
        auto card = p.Average(0.29f, 0.2f, 0.33f, 0.4f);
        EXPECT_GT(card[0], 0.85f);
        EXPECT_GT(card[1], 0.82f);
        EXPECT_GT(card[2], 0.72f);
        auto farm = p.Average(0.02f, 0.3f, 0.2f, 0.9f);
        EXPECT_LT(farm[0] + farm[1] + farm[2], card[0] + card[1] + card[2] - 1.0f)
            << "the farm is not dimmed";
        auto money = p.Average(0.45f, 0.31f, 0.55f, 0.35f);
        EXPECT_LT(money[0], card[0] - 0.05f) << "no money bar";
        auto buy = p.Average(0.4f, 0.57f, 0.6f, 0.64f);
        EXPECT_GT(buy[1], buy[0] + 0.1f) << "no green buy button";
        auto earn = p.Average(0.3f, 0.71f, 0.36f, 0.77f);
        EXPECT_GT(earn[2], earn[0] + 0.2f) << "no blue advert button";
        auto home = p.Average(0.64f, 0.71f, 0.7f, 0.77f);
        EXPECT_GT(home[0], home[2] + 0.3f) << "no orange home button";
    }
}

// The paddock seen from its gate, where the pig trailer unloads: eight pigs
// the trailer brought walk inside the fence, pink against the grass and
// the brown of the fence and the shelter.
TEST_F(GameScreenshot, PaddockShowsItsPigs) {
    Picture p = Play("scene menu\ncall @PlayerData PlayerData.TutorialCompleted\n" + kNewFreeRide +
                     "seconds 2\ncall Implements/PigTrailer PigsPricep.SetPigsCount 4\n"
                     "call Implements/PigTrailer PigsPricep.UnloadPigs\n"
                     "call Implements/PigTrailer PigsPricep.SetPigsCount 4\n"
                     "call Implements/PigTrailer PigsPricep.UnloadPigs\n"
                     "teleport Vehicles/PlayerTracktor 32 4.5 -18 180\nseconds 4\n"
                     "wait 600 state advert.canClose == true\nclick AdScreen/CloseButton\n"
                     "expect state advert == null\nexpect state paddock.inside == 8\nframes 60\n");
    ASSERT_GT(p.width, 0);
    auto pig = [](float r, float g, float b) {
        return r > 0.55f && r - g > 0.12f && g - b < 0.08f && g > 0.3f;
    };
    // Beyond the tractor's cab, between the gate posts and the fence's far side.
    EXPECT_GT(p.Share(0.38f, 0.35f, 0.58f, 0.47f, pig), 0.01f) << "no pigs in the paddock";
    // Nothing pink on the grass in front of the paddock.
    EXPECT_LT(p.Share(0.05f, 0.55f, 0.35f, 0.75f, pig), 0.001f);
}

// The menu's garage: the tractor's display model, filmed by the garage
// camera, fills the view between the arrows with its grey floor under it;
// the green GO button and the figures below; the same in the game. The
// trailer garage on a mixer for sale: the blue mixer in the view and the
// green buy button with its price. Then the upgrade panel: the three
// vehicles in its view and a cream card for each ladder.
TEST_F(GameScreenshot, GaragesShowTheirDisplayModelsAndTheUpgradePanelItsLadders) {
    const std::string start =
        "scene menu\nclick Canvas/MainMenu/StartButton\nclick Canvas/ChooseSteering/Card/Wheel\n"
        "click Canvas/ChooseGameMode/Card/FreeRide\n";
    Picture garage = Play(start + "click Canvas/NewGameOrLoad/Card/GarageButton\nframes 5\n");
    ASSERT_GT(garage.width, 0);
    // The view spans x 0.24..0.76, y 0.19..0.7 of a 16:9 screen.
    auto backdrop = garage.Average(0.26f, 0.2f, 0.32f, 0.27f);
    EXPECT_GT(backdrop[2], 0.7f) << "no light backdrop behind the model";
    auto tractor = [](float r, float g, float b) { return r > 0.5f && g < 0.35f && b < 0.35f; };
    EXPECT_GT(garage.Share(0.35f, 0.25f, 0.65f, 0.55f, tractor), 0.03f) << "no red tractor in the view";
    auto floor = garage.Average(0.56f, 0.55f, 0.62f, 0.58f);
    EXPECT_LT(floor[2], backdrop[2] - 0.1f) << "no floor under the model";
    auto go = garage.Average(0.4f, 0.83f, 0.45f, 0.9f);
    EXPECT_GT(go[1], go[0] + 0.1f) << "no green GO button";

    // The in-game garage from the pause menu on a 20:9 phone: the view
    // (x 0.27..0.73, y 0.15..0.73) clear of the green top bar, the driven
    // tractor in it and the GO button below.
    fs::remove_all(dir_ / "data");
    Picture inGame =
        Play(start + "click Canvas/NewGameOrLoad/Card/NewGame\nseconds 2\nclick Canvas/TopBar/Pause\n"
                     "click Canvas/PauseMenu/Card/Garage\nframes 5\n",
             "1200x540");
    ASSERT_GT(inGame.width, 0);
    auto bar = inGame.Average(0.3f, 0.02f, 0.6f, 0.1f);
    EXPECT_GT(bar[1], bar[0] + 0.1f) << "no green top bar";
    auto gap = inGame.Average(0.3f, 0.133f, 0.7f, 0.145f);
    EXPECT_LT(gap[0] + gap[1] + gap[2], 0.6f) << "the view runs into the top bar";
    EXPECT_GT(inGame.Average(0.29f, 0.16f, 0.35f, 0.22f)[2], 0.7f) << "no light backdrop behind the model";
    EXPECT_GT(inGame.Share(0.4f, 0.27f, 0.6f, 0.5f, tractor), 0.03f) << "no red tractor in the view";
    auto inGameGo = inGame.Average(0.42f, 0.88f, 0.58f, 0.95f);
    EXPECT_GT(inGameGo[1], inGameGo[0] + 0.1f) << "no green GO button";

    fs::remove_all(dir_ / "data");
    Picture trailers =
        Play(start + "set @PlayerData PlayerData.playerTrailers [{\"type\": 0, \"bought\": true}, "
                     "{\"type\": 1, \"price\": 800}, {\"type\": 2, \"bought\": true}, "
                     "{\"type\": 3, \"bought\": true}]\n"
                     "click Canvas/NewGameOrLoad/Card/GarageButton\nclick Canvas/Garage/Switch\n"
                     "click Canvas/GarageTrailers/Right\nexpect Canvas/GarageTrailers/buy/Label Text.text == "
                     "\"800\"\nframes 5\n");
    ASSERT_GT(trailers.width, 0);
    auto mixer = [](float r, float g, float b) { return b > 0.5f && b > r + 0.25f && b > g + 0.1f; };
    EXPECT_GT(trailers.Share(0.42f, 0.3f, 0.58f, 0.45f, mixer), 0.1f) << "no blue mixer in the view";
    EXPECT_GT(trailers.Average(0.26f, 0.2f, 0.32f, 0.27f)[2], 0.7f) << "no light backdrop behind the mixer";
    auto buy = trailers.Average(0.4f, 0.83f, 0.45f, 0.9f);
    EXPECT_GT(buy[1], buy[0] + 0.1f) << "no green buy button";

    fs::remove_all(dir_ / "data");
    Picture upgrades = Play(start + "click Canvas/NewGameOrLoad/Card/UpgradesButton\nframes 5\n");
    ASSERT_GT(upgrades.width, 0);
    for (float y : {0.27f, 0.45f, 0.63f}) {
        auto card = upgrades.Average(0.53f, y, 0.6f, y + 0.03f);
        EXPECT_GT(card[0], 0.85f) << "no ladder card at " << y;
        auto button = upgrades.Average(0.76f, y + 0.0f, 0.86f, y + 0.04f);
        EXPECT_GT(button[1], button[0] + 0.1f) << "no green upgrade button at " << y;
    }
    auto lineup = [](float r, float g, float b) { return g > r + 0.15f && g > b + 0.15f; };
    EXPECT_GT(upgrades.Share(0.08f, 0.22f, 0.47f, 0.75f, lineup), 0.02f) << "no green combine in the view";
}

// A first start of level 1 on a 20:9 phone and a 4:3 tablet: the tutorial's
// cream window over the farm, one tap in, its yellow arrow pointing down at
// the steering wheel in the lower left corner.
TEST_F(GameScreenshot, TutorialPanelOverTheFarmOnPhoneAndTablet) {
    for (const char* window : {"1200x540", "960x720"}) {
        SCOPED_TRACE(window);
        fs::remove_all(dir_ / "data");
        Picture p =
            Play("scene menu\nclick Canvas/MainMenu/StartButton\nclick Canvas/ChooseSteering/Card/Wheel\n"
                 "click Canvas/ChooseGameMode/Card/Missions\nclick Canvas/Levels/Card/Grid/Level1\n"
                 "seconds 2\nclick Canvas/Tutorial\n"
                 "expect Canvas/Tutorial/Window/Message Text.text contains \"steering wheel\"\nframes 10\n",
                 window);
        ASSERT_GT(p.width, 0);
        EXPECT_EQ(std::string(window), std::to_string(p.width) + "x" + std::to_string(p.height));
        auto card = p.Average(0.3f, 0.36f, 0.33f, 0.4f);
        EXPECT_GT(card[0], 0.85f);
        EXPECT_GT(card[1], 0.82f);
        EXPECT_GT(card[2], 0.72f);
        auto message = p.Average(0.36f, 0.4f, 0.64f, 0.46f);
        EXPECT_LT(message[0], card[0] - 0.04f) << "nothing written on the window";
        auto yellow = [](float r, float g, float b) { return r > 0.85f && g > 0.6f && g < 0.8f && b < 0.3f; };
        EXPECT_GT(p.Share(0.15f, 0.35f, 0.4f, 0.7f, yellow), 0.01f) << "no arrow above the wheel";
        EXPECT_GT(p.Variety(), 10) << "the farm is not in sight around the window";
    }
}

// Free ride from low behind the tractor, the clock set to each quarter of
// the day in turn: a warm grey dawn and dusk, a blue day, a dark night.
TEST_F(GameScreenshot, DawnDayDuskAndNightOverTheFarm) {
    std::string script =
        "scene menu\ncall @PlayerData PlayerData.TutorialCompleted\n" + kNewFreeRide +
        "seconds 2\nset MainCamera ChaseCamera.height 3\nset MainCamera ChaseCamera.distance 24\n";
    // Just before each phase begins, in the phase before it.
    const struct {
        const char* name;
        int time, before;
    } phases[] = {{"dawn", 15, 0}, {"day", 45, 1}, {"dusk", 75, 2}, {"night", 100, 3}};
    for (const auto& ph : phases)
        script += "set World/Sun DayNightController.currentCycleTime " + std::to_string(ph.time) +
                  "\nset World/Sun DayNightController.currentPhase " + std::to_string(ph.before) +
                  "\nframes 20\nexpect World/Sun DayNightController.currentPhase == " +
                  std::to_string((ph.before + 1) % 4) + "\nSHOT " + ph.name + ".png\n";
    PlayShots(script);
    auto sum = [](std::array<float, 3> c) { return c[0] + c[1] + c[2]; };
    std::array<float, 3> sky[4], ground[4];
    for (int i = 0; i < 4; ++i) {
        Picture p = Shot(std::string(phases[i].name) + ".png");
        ASSERT_GT(p.width, 0) << phases[i].name;
        // Above the barn and below the top bar; the yard before the tractor.
        sky[i] = p.Average(0.3f, 0.12f, 0.55f, 0.25f);
        ground[i] = p.Average(0.3f, 0.6f, 0.7f, 0.7f);
    }
    enum { Dawn, Day, Dusk, Night };
    EXPECT_GT(sky[Day][2], sky[Day][0] + 0.2f) << "a blue sky by day";
    for (int warm : {Dawn, Dusk}) {
        EXPECT_GE(sky[warm][0], sky[warm][2]) << "a warm sky at dawn and dusk";
        EXPECT_LT(sum(sky[warm]), sum(sky[Day]) - 0.5f);
        EXPECT_GT(sum(sky[warm]), sum(sky[Night]) + 0.4f);
        EXPECT_LT(sum(ground[warm]), sum(ground[Day]) - 0.6f);
        EXPECT_GT(sum(ground[warm]), sum(ground[Night]) + 0.3f);
    }
    EXPECT_LT(sum(sky[Night]), 0.25f) << "a dark sky at night";
    EXPECT_LT(sum(ground[Night]), 0.45f);
}

// The camera button and the views it cycles to: the cockpit, looking over
// the tractor's red bonnet at the sky, and the view from high above it.
TEST_F(GameScreenshot, CockpitAndViewFromAbove) {
    PlayShots("scene menu\ncall @PlayerData PlayerData.TutorialCompleted\n" + kNewFreeRide +
              "seconds 2\nclick CameraControls/CameraButton\nclick CameraControls/CameraButton\nframes 5\n"
              "expect @CameraViewManager CameraViewManager.cameraChangeCount == 2\nSHOT cockpit.png\n"
              "set @CameraViewManager CameraViewManager.cameraChangeCount 7\n"
              "click CameraControls/CameraButton\nframes 5\n"
              "expect @CameraViewManager CameraViewManager.cameraChangeCount == 8\nSHOT above.png\n");
    Picture cockpit = Shot("cockpit.png"), above = Shot("above.png");
    ASSERT_GT(cockpit.width, 0);
    ASSERT_GT(above.width, 0);
    auto bonnet = cockpit.Average(0.45f, 0.8f, 0.55f, 0.95f);
    // Red, lit or in the cab's shadow.
    EXPECT_GT(bonnet[0], 0.25f);
    EXPECT_GT(bonnet[0], 2.5f * (bonnet[1] + bonnet[2]) / 2) << "the red bonnet below the cockpit";
    auto sky = cockpit.Average(0.3f, 0.15f, 0.55f, 0.28f);
    EXPECT_GT(sky[2], sky[0]) << "the sky ahead";
    // From above: no sky, the tractor's white cab roof in the middle.
    auto top = above.Average(0.3f, 0.15f, 0.55f, 0.28f);
    EXPECT_LT(top[2], top[0]) << "the yard fills the view";
    auto roof = above.Average(0.48f, 0.5f, 0.52f, 0.58f);
    EXPECT_GT(roof[0] + roof[1] + roof[2], 2.6f) << "the cab roof straight below";
}

// Free ride: the tractor's task giver south of the yard gate, seen over the
// fence, has his yellow marker above him; driven into, he tells the task on
// the text panel beside his portrait.
TEST_F(GameScreenshot, TaskGiverWithMarkerAndPortrait) {
    PlayShots(
        "scene menu\nwait 300 @TarvAdsManager TarvAdsManager.IsAvailableInterstitialAds == true\n"
        "call @PlayerData PlayerData.TutorialCompleted\n" +
        kNewFreeRide +
        "frames 2\n"
        "wait 600 state advert.canClose == true\nclick AdScreen/CloseButton\n"
        "set World/Sun DayNightController.currentCycleTime 40\n"
        "teleport Vehicles/PlayerTracktor -12 3.9 -24 180\nseconds 2\nframes 30\nSHOT giver.png\n"
        "drive -12 -30 4\nexpect state freeRide.task.reward == 300\n"
        "wait 600 state advert.canClose == true\nclick AdScreen/CloseButton\nframes 5\nSHOT text.png\n");
    Picture giver = Shot("giver.png"), text = Shot("text.png");
    ASSERT_GT(giver.width, 0);
    ASSERT_GT(text.width, 0);
    auto marker = [](float r, float g, float b) { return r > 0.35f && r > 0.9f * g && b < 0.5f * g; };
    // Above the tractor's cab, below the buttons; none of it on the grass beside the road.
    EXPECT_GT(giver.Share(0.47f, 0.24f, 0.53f, 0.37f, marker), 0.1f) << "no marker over the giver";
    EXPECT_LT(giver.Share(0.05f, 0.25f, 0.3f, 0.45f, marker), 0.002f);
    // The portrait at the card's top-left corner: the face's skin tone in its round frame.
    auto skin = [](float r, float g, float b) { return r > 0.5f && g > 0.35f && b < 0.75f * r && r > g; };
    EXPECT_GT(text.Share(0.15f, 0.15f, 0.23f, 0.3f, skin), 0.3f) << "no portrait";
    auto card = text.Average(0.3f, 0.6f, 0.38f, 0.64f);
    EXPECT_GT(card[0], 0.85f) << "no text card";
}

// The pause menu's settings in level 1 on a 20:9 phone and a 4:3 tablet,
// tilt chosen: the cream card under its green header over the dimmed farm,
// the yellow mark under the tilt button and under the far view.
TEST_F(GameScreenshot, SettingsPanelFromThePauseMenuOnPhoneAndTablet) {
    for (const char* window : {"1200x540", "960x720"}) {
        SCOPED_TRACE(window);
        fs::remove_all(dir_ / "data");
        Picture p = Play("scene menu\ncall @PlayerData PlayerData.TutorialCompleted\n" + kLevelOne +
                             "frames 4\nclick Canvas/CareerTextPanel/Card/OkButton\nseconds 1\n"
                             "click Canvas/TopBar/Pause\nclick Canvas/PauseMenu/Card/Settings\n"
                             "click Canvas/SettingsPanel/Card/Tilt\nframes 5\n",
                         window);
        ASSERT_GT(p.width, 0);
        // Both sizes show the card over the middle, cream beside the
        // shadows switch, under its header.
        auto card = p.Average(0.56f, 0.53f, 0.76f, 0.57f);
        EXPECT_GT(card[0], 0.85f);
        EXPECT_GT(card[2], 0.72f);
        auto header = p.Average(0.3f, 0.16f, 0.4f, 0.175f);
        EXPECT_GT(header[1], header[0] + 0.1f) << "no green header";
        EXPECT_LT(header[1], 0.5f);
        auto yellow = [](float r, float g, float b) { return r > 0.85f && g > 0.6f && g < 0.8f && b < 0.3f; };
        // Tilt is the middle button of the top row; the wheel's beside it has no mark.
        EXPECT_GT(p.Share(0.53f, 0.3f, 0.63f, 0.4f, yellow), 0.01f) << "no mark under tilt";
        EXPECT_LT(p.Share(0.36f, 0.3f, 0.48f, 0.4f, yellow), 0.001f) << "a mark under the wheel";
    }
}

// Free ride: the tractor is carried along the east road, round the ring road
// and back down the cross road and the southern road, stopping a moment at
// each point (held still in the air); the map button then shows the farm
// from above. What it passed is explored, the north-west with the forest is
// in full fog, and the red marker stands where the tractor is.
TEST_F(GameScreenshot, MapViewHalfExplored) {
    struct Stop {
        int x, z;
    };
    const Stop route[] = {
        {30, 0},    {60, 0},    {90, 0},     {120, 0},    {150, 2},    {180, 8},     {205, 14},  {230, 44},
        {230, 72},  {230, 100}, {230, 130},  {230, 160},  {230, 190},  {230, 230},   {200, 230}, {170, 230},
        {140, 230}, {100, 230}, {100, 190},  {100, 160},  {100, 130},  {100, 100},   {120, 100}, {120, 70},
        {120, 40},  {120, 10},  {120, -20},  {120, -50},  {120, -80},  {120, -105},  {90, -105}, {60, -105},
        {30, -105}, {0, -105},  {-30, -105}, {-60, -105}, {-90, -105}, {-130, -105}, {-130, -75}};
    std::string script =
        "scene menu\nclick Canvas/MainMenu/StartButton\nclick Canvas/ChooseSteering/Card/Wheel\n"
        "click Canvas/ChooseGameMode/Card/FreeRide\nclick Canvas/NewGameOrLoad/Card/NewGame\n"
        "seconds 2\nset Vehicles/PlayerTracktor Rigidbody.isKinematic true\n";
    for (const Stop& s : route)
        script += "teleport Vehicles/PlayerTracktor " + std::to_string(s.x) + " 24 " + std::to_string(s.z) +
                  " 90\nseconds 0.2\n";
    // Carried high over the hills, set down on the west road at the end.
    script += "set Vehicles/PlayerTracktor Rigidbody.isKinematic false\n"
              "teleport Vehicles/PlayerTracktor -130 12 -45 0\nseconds 3\nexpect state advert == null\n"
              "click Canvas/TopBar/Map\nframes 30\n";
    Picture p = Play(script);
    ASSERT_GT(p.width, 0);
    auto brightness = [&](float x0, float y0, float x1, float y1) {
        auto c = p.Average(x0, y0, x1, y1);
        return c[0] + c[1] + c[2];
    };
    // The map spans x 0.225..0.775 of the width and the whole height, north up.
    auto at = [](float x, float z) { return std::array<float, 2>{0.5f + x / 932, 0.5f - z / 524}; };
    auto box = [&](float x, float z, float half) {
        auto a = at(x, z);
        return brightness(a[0] - half, a[1] - half, a[0] + half, a[1] + half);
    };
    const float forest = box(-170, 160, 0.03f), ring = box(230, 150, 0.008f), cross = box(120, -40, 0.008f);
    EXPECT_LT(forest, 0.3f) << "the unexplored forest shows through the fog";
    EXPECT_GT(ring, forest + 0.3f) << "the ring road driven is not explored";
    EXPECT_GT(cross, forest + 0.3f) << "the cross road driven is not explored";
    // The marker over the tractor's last stop, red on the map.
    auto mark = at(-130, -45);
    auto red = [](float r, float g, float b) { return r > 0.6f && g < 0.35f && b < 0.3f; };
    EXPECT_GT(p.Share(mark[0] - 0.02f, mark[1] - 0.03f, mark[0] + 0.02f, mark[1] + 0.03f, red), 0.02f)
        << "no marker where the tractor is";
}

// Level 1's tractor left on foot, on a 20:9 phone and a 4:3 tablet: the
// character in its red shirt in the middle, the camera behind it, the
// steering wheel gone from the lower left and the green GET IN button up
// on the right.
TEST_F(GameScreenshot, CharacterOnFootOnPhoneAndTablet) {
    for (const char* window : {"1200x540", "960x720"}) {
        SCOPED_TRACE(window);
        fs::remove_all(dir_ / "data");
        Picture p = Play("scene menu\ncall @PlayerData PlayerData.TutorialCompleted\n" + kLevelOne +
                             "frames 4\nclick Canvas/CareerTextPanel/Card/OkButton\nseconds 1\n"
                             "click Canvas/OnFootButton\nkey a down\nseconds 0.6\nkey a up\n"
                             "key w down\nseconds 1.5\nkey w up\nexpect state onFoot == true\nframes 30\n",
                         window);
        ASSERT_GT(p.width, 0);
        auto shirt = [](float r, float g, float b) { return r > 0.5f && g < 0.35f && b < 0.32f; };
        EXPECT_GT(p.Share(0.47f, 0.5f, 0.53f, 0.6f, shirt), 0.5f) << "no character in the middle";
        auto wheel = [](float r, float g, float b) {
            return r > 0.75f && g > 0.75f && b > 0.75f && std::abs(r - b) < 0.06f;
        };
        EXPECT_LT(p.Share(0.03f, 0.6f, 0.22f, 0.9f, wheel), 0.01f) << "the steering wheel still shows";
        auto button = p.Average(0.91f, 0.255f, 0.97f, 0.268f);
        EXPECT_GT(button[1], button[0] + 0.1f) << "no green GET IN button";
    }
}

// Free ride, the tow job: the broken car hitched to the tow truck follows
// it up to the yard gate; seen from high behind, the olive car hangs right
// behind the yellow truck, and the tow panel offers to let it go.
TEST_F(GameScreenshot, TowedCarOnTheHitch) {
    Picture p = Play(
        "scene menu\nwait 300 @TarvAdsManager TarvAdsManager.IsAvailableInterstitialAds == true\n"
        "call @PlayerData PlayerData.TutorialCompleted\n" +
        kNewFreeRide +
        "frames 2\n"
        "wait 600 state advert.canClose == true\nclick AdScreen/CloseButton\n"
        "wait 600 @TarvAdsManager TarvAdsManager.IsAvailableInterstitialAds == true\n"
        "set World/Sun DayNightController.currentCycleTime 40\ncall Canvas GameManager.ChooseCar 4\n"
        "drive 16 -44 8\nwait 600 state advert.canClose == true\nclick AdScreen/CloseButton\n"
        "click Canvas/TextPanel/Card/OkButton\nteleport Vehicles/PlayerTowTruck -6 3.75 -30.6 0\nseconds 2\n"
        "key S down\nwait 600 Canvas/TowGUI/Attach Button.interactable == true\nkey S up\n"
        "click Canvas/TowGUI/Attach\nframes 2\nexpect Vehicles/PlayerTowTruck TowController.Coupled == true\n"
        "drive 0 -27 6\ndrive 0 -19 6\nexpect Vehicles/PlayerTowTruck TowController.Coupled == true\n"
        "set MainCamera ChaseCamera.distance 26\nset MainCamera ChaseCamera.height 11\nframes 40\n");
    ASSERT_GT(p.width, 0);
    auto olive = [](float r, float g, float b) {
        return r > 0.2f && r < 0.5f && g > r && g < 1.35f * r && b < 0.8f * g;
    };
    auto yellow = [](float r, float g, float b) { return r > 0.75f && g > 0.5f && b < 0.35f; };
    // The car just below the truck in the middle of the picture.
    EXPECT_GT(p.Share(0.46f, 0.58f, 0.52f, 0.68f, olive), 0.3f) << "no car on the hitch";
    EXPECT_GT(p.Share(0.48f, 0.47f, 0.52f, 0.55f, yellow), 0.2f) << "no tow truck";
    auto detach = p.Average(0.42f, 0.88f, 0.48f, 0.92f);
    EXPECT_GT(detach[0], detach[2] + 0.3f) << "no attach button";
}

// The developer's F9 in the farm: each press writes the next numbered
// picture of the screen into the data folder.
TEST_F(GameScreenshot, F9WritesNumberedPicturesIntoTheDataFolder) {
#ifndef FURROW_DEV
    GTEST_SKIP() << "a release build has no screenshot key";
#endif
    Picture p = Play("scene menu\ncall @PlayerData PlayerData.TutorialCompleted\nscene game\nframes 30\n"
                     "tap F9\nframes 3\ntap F9\nframes 3\n");
    ASSERT_GT(p.width, 0);
    for (const char* name : {"screenshot1.png", "screenshot2.png"}) {
        SCOPED_TRACE(name);
        const std::string file = (dir_ / "data" / name).string();
        int w = 0, h = 0, n = 0;
        ASSERT_TRUE(stbi_info(file.c_str(), &w, &h, &n)) << "no picture at " << file;
        EXPECT_EQ(w, p.width);
        EXPECT_EQ(h, p.height);
    }
    EXPECT_FALSE(fs::exists(dir_ / "data" / "screenshot3.png"));
}

// Free ride, the timber job: the logging truck on the south road with its
// five logs on the bed between the stakes, seen from high behind: the
// brown of the bark fills the bed.
TEST_F(GameScreenshot, LoadedLoggingTruck) {
    Picture p =
        Play("scene menu\nwait 300 @TarvAdsManager TarvAdsManager.IsAvailableInterstitialAds == true\n"
             "call @PlayerData PlayerData.TutorialCompleted\n" +
             kNewFreeRide +
             "frames 2\n"
             "wait 600 state advert.canClose == true\nclick AdScreen/CloseButton\n"
             "wait 600 @TarvAdsManager TarvAdsManager.IsAvailableInterstitialAds == true\n"
             "set World/Sun DayNightController.currentCycleTime 40\ncall Canvas GameManager.ChooseCar 5\n"
             "drive -6 -44 8\nwait 600 state advert.canClose == true\nclick AdScreen/CloseButton\n"
             "click Canvas/TextPanel/Card/OkButton\ndrive 0 -50 20\ndrive 18 -72 25\n"
             "expect Vehicles/PlayerLoggingTruck LoggingTruckSpawnLogs.LogsOnBed == 5\n"
             "set MainCamera ChaseCamera.distance 16\nset MainCamera ChaseCamera.height 9\nframes 40\n");
    ASSERT_GT(p.width, 0);
    auto bark = [](float r, float g, float b) {
        return r > 0.3f && r < 0.85f && r > 1.2f * g && g > 1.15f * b;
    };
    EXPECT_GT(p.Share(0.47f, 0.5f, 0.53f, 0.6f, bark), 0.4f) << "no logs on the bed";
    // Grass and road beside the truck are no log.
    EXPECT_LT(p.Share(0.2f, 0.5f, 0.35f, 0.6f, bark), 0.01f);
}

// Level 8: the tractor tows the feed mixer out of the row and turns past a
// camera standing in the yard: its front wheels steered, its spoked wheels
// and the mixer's turned by the way they rolled, and the horn button on the
// driving controls above the pedals.
TEST_F(GameScreenshot, TractorTurningWithTheMixerInTowAndTheHornButton) {
    PlayShots("scene menu\ncall @PlayerData PlayerData.TutorialCompleted\n"
              "click Canvas/MainMenu/StartButton\nclick Canvas/ChooseSteering/Card/Wheel\n"
              "click Canvas/ChooseGameMode/Card/Missions\ncall @MenuController MenuController.LoadLevel 8\n"
              "call @MenuController MenuController.StartGame\nframes 4\n"
              "click Canvas/CareerTextPanel/Card/OkButton\n"
              "teleport Vehicles/PlayerTracktor -4 4.5 12.7 180\nseconds 1\n"
              "click Implements/HitchControls/PlugUnplugButton\nseconds 1\n"
              "drive -3 8 4\ndrive 2 5.5 4\ndrive 6 5.5 3\n"
              "set MainCamera ChaseCamera.target null\nteleport MainCamera 3 5.6 -5 0\n"
              "key D down\nkey W down\nseconds 0.8\nkey W up\nseconds 0.3\nSHOT side.png\n"
              "teleport MainCamera 1.2 4.4 1.5 20\nframes 2\nSHOT wheels.png\n");
    Picture p = Shot("side.png"), close = Shot("wheels.png");
    ASSERT_GT(p.width, 0);
    ASSERT_GT(close.width, 0);
    // The horn: a slate button with its white label, right of the gas pedal's top.
    auto slate = [](float r, float g, float b) { return r < 0.3f && g < 0.33f && b < 0.38f && b > r; };
    auto white = [](float r, float g, float b) { return r > 0.85f && g > 0.85f && b > 0.85f; };
    EXPECT_GT(p.Share(0.89f, 0.545f, 0.955f, 0.645f, slate), 0.6f) << "no horn button";
    EXPECT_GT(p.Share(0.89f, 0.57f, 0.955f, 0.615f, white), 0.05f) << "no label on the horn";
    // The tractor's yellow rims in the middle of the yard.
    auto rim = [](float r, float g, float b) { return r > 0.7f && g > 0.55f && b < 0.3f; };
    EXPECT_GT(p.Share(0.42f, 0.52f, 0.66f, 0.72f, rim), 0.01f) << "no wheels";
    // Close by: the mixer's grey rims with their spokes at the left, the
    // tractor's big yellow rear wheel beside them.
    auto grey = [](float r, float g, float b) {
        return r > 0.65f && std::fabs(r - b) < 0.08f && std::fabs(r - g) < 0.08f;
    };
    EXPECT_GT(close.Share(0.005f, 0.5f, 0.06f, 0.6f, grey), 0.15f) << "no rim on the mixer's wheel";
    EXPECT_GT(close.Share(0.4f, 0.3f, 0.58f, 0.6f, rim), 0.3f) << "no rear wheel";
}

// Level 19 counts hits: the panel under the clock reads 2/3 after the tractor
// ran into the yard fence, and the segment it hit is bent and shaded while
// the next one stands as it was; rammed from behind, the car parked at the
// water shop shows its crumpled tail. Each pair of pictures is taken from
// the same place at the same hour, before and after the hit.
TEST_F(GameScreenshot, ADentedFenceBesideAnUndentedOneAndADentedCar) {
    const std::string sameHour = "set World/Sun DayNightController.currentCycleTime 40\n";
    const std::string fenceView = sameHour + "teleport @VehicleController 11.5 3.8 -19.3 245\nseconds 6\n";
    const std::string carView = sameHour + "teleport @VehicleController 162.4 9.2 11 330\nseconds 6\n";
    const std::string hit =
        "seconds 1\nkey W down\nwait 900 Canvas/Damage/Value Text.text == \"%\"\nkey W up\n"
        "key Space down\nseconds 2\nkey Space up\n";
    auto hitTo = [&](const char* left) {
        std::string s = hit;
        s.replace(s.find('%'), 1, left);
        return s;
    };
    PlayShots("scene menu\nwait 300 @TarvAdsManager TarvAdsManager.IsAvailableInterstitialAds == true\n"
              "click Canvas/MainMenu/StartButton\nclick Canvas/ChooseSteering/Card/Wheel\n"
              "click Canvas/ChooseGameMode/Card/Missions\ncall @MenuController MenuController.LoadLevel 19\n"
              "call @MenuController MenuController.StartGame\nframes 2\n"
              "wait 900 state advert.canClose == true\nclick AdScreen/CloseButton\n"
              "click Canvas/CareerTextPanel/Card/OkButton\n" +
              fenceView + "SHOT fence_before.png\nteleport @VehicleController 15.5 3.8 -8 180\n" +
              hitTo("2/3") + fenceView + "SHOT fence_after.png\n" + carView + "SHOT car_before.png\n" +
              "teleport @VehicleController 167 10 -1 0\n" + hitTo("1/3") + carView + "SHOT car_after.png\n");
    Picture fenceBefore = Shot("fence_before.png"), fenceAfter = Shot("fence_after.png");
    Picture carBefore = Shot("car_before.png"), carAfter = Shot("car_after.png");
    ASSERT_GT(fenceAfter.width, 0);
    ASSERT_GT(carAfter.width, 0);
    // The share of a box's pixels that changed between two pictures.
    auto changed = [](const Picture& a, const Picture& b, float x0, float y0, float x1, float y1) {
        int hits = 0, n = 0;
        for (int y = static_cast<int>(y0 * a.height); y < static_cast<int>(y1 * a.height); ++y)
            for (int x = static_cast<int>(x0 * a.width); x < static_cast<int>(x1 * a.width); ++x, ++n) {
                std::size_t i = (static_cast<std::size_t>(y) * a.width + x) * 4;
                int d = std::abs(a.rgba[i] - b.rgba[i]) + std::abs(a.rgba[i + 1] - b.rgba[i + 1]) +
                        std::abs(a.rgba[i + 2] - b.rgba[i + 2]);
                hits += d > 60;
            }
        return n ? static_cast<float>(hits) / static_cast<float>(n) : 0.0f;
    };
    // The hit segment, low on the left, and the next one up the fence.
    const float dented = changed(fenceBefore, fenceAfter, 0.2f, 0.68f, 0.33f, 0.85f);
    const float next = changed(fenceBefore, fenceAfter, 0.34f, 0.58f, 0.41f, 0.68f);
    EXPECT_GT(dented, 0.12f) << "the hit segment looks as before";
    EXPECT_GT(dented, 2.5f * next) << "the segment beside it changed as much";
    // The car's tail against the water shop's wall above it.
    EXPECT_GT(changed(carBefore, carAfter, 0.68f, 0.56f, 0.78f, 0.76f), 0.1f)
        << "the car's tail looks as before";
    EXPECT_LT(changed(carBefore, carAfter, 0.5f, 0.34f, 0.68f, 0.45f), 0.03f);
    // The hits panel under the clock, its white count on the dark bar.
    auto white = [](float r, float g, float b) { return r > 0.85f && g > 0.85f && b > 0.85f; };
    EXPECT_GT(carAfter.Share(0.23f, 0.11f, 0.28f, 0.17f, white), 0.05f) << "no count on the hits panel";
}

} // namespace

// Traffic on the ring road at the dairy road's junction, seen from behind
// the tractor parked south of it: cars in their lanes on the ring and the
// dairy road; once the bots are sent back to the pool the same view holds
// only the road, grey with its centre line.
TEST_F(GameScreenshot, TrafficOnTheRingRoad) {
    PlayShots("scene menu\nwait 300 @TarvAdsManager TarvAdsManager.IsAvailableInterstitialAds == true\n"
              "call @PlayerData PlayerData.TutorialCompleted\n" +
              kNewFreeRide +
              "frames 2\n"
              "wait 600 state advert.canClose == true\nclick AdScreen/CloseButton\n"
              "set World/Sun DayNightController.currentCycleTime 40\n"
              "teleport Vehicles/PlayerTracktor 175 8 90 0\n"
              // Bots close by, to have them in the picture.
              "set Traffic BotController.min_spawn_radius 15\nset Traffic BotController.max_spawn_radius 70\n"
              "set Traffic BotController.respawn_cd 0.2\nset Traffic BotController.destroy_radius_sqr 6400\n"
              "seconds 25\nset MainCamera ChaseCamera.distance 22\nset MainCamera ChaseCamera.height 12\n"
              "frames 60\nSHOT traffic.png\n"
              "set Traffic BotController.max_objects 0\ncall Traffic BotController.Clear\nframes 30\nSHOT "
              "empty.png\n");
    Picture traffic = Shot("traffic.png"), empty = Shot("empty.png");
    ASSERT_GT(traffic.width, 0);
    ASSERT_GT(empty.width, 0);
    // The cars' paint: the vans' white, the sedans' red, the hatchbacks' yellow.
    auto paint = [](float r, float g, float b) {
        bool white = r > 0.75f && g > 0.75f && b > 0.75f;
        bool red = r > 0.45f && g < 0.25f && b < 0.25f;
        bool yellow = r > 0.6f && g > 0.5f && b < 0.35f;
        return white || red || yellow;
    };
    // The band of the ring road and the foot of the dairy road, beside the tractor.
    float cars = traffic.Share(0.1f, 0.36f, 0.85f, 0.5f, paint);
    float road = empty.Share(0.1f, 0.36f, 0.85f, 0.5f, paint);
    EXPECT_GT(cars, road + 0.02f) << "no cars on the ring road: " << cars << " against " << road;
    auto grey = [](float r, float g, float b) {
        return std::fabs(r - g) < 0.05f && std::fabs(g - b) < 0.06f && r > 0.2f && r < 0.5f;
    };
    EXPECT_GT(empty.Share(0.1f, 0.46f, 0.85f, 0.5f, grey), 0.4f) << "no road in view";
}

// The traffic light where the town street meets the ring road, seen from
// beside the ring road south of it: the lamp that faces the northbound lane
// shows green while the ring road goes, and red once the town street has its
// turn.
TEST_F(GameScreenshot, TrafficLightAtTheTownStreet) {
    PlayShots("scene menu\nwait 300 @TarvAdsManager TarvAdsManager.IsAvailableInterstitialAds == true\n"
              "call @PlayerData PlayerData.TutorialCompleted\n" +
              kNewFreeRide +
              "frames 2\n"
              "wait 600 state advert.canClose == true\nclick AdScreen/CloseButton\n"
              "set World/Sun DayNightController.currentCycleTime 40\n"
              "teleport Vehicles/PlayerTracktor 94 8.5 174 0\n"
              "set Traffic BotController.min_spawn_radius 15\nset Traffic BotController.max_spawn_radius 70\n"
              "set Traffic BotController.respawn_cd 0.2\n"
              "seconds 20\nset MainCamera ChaseCamera.distance 9\nset MainCamera ChaseCamera.height 4\n"
              "set World/Waypoints/Lights/Light0 TrafficLight.clock 1\nframes 60\nSHOT green.png\n"
              "set World/Waypoints/Lights/Light0 TrafficLight.clock 25\nframes 30\nSHOT red.png\n");
    Picture green = Shot("green.png"), red = Shot("red.png");
    ASSERT_GT(green.width, 0);
    ASSERT_GT(red.width, 0);
    // The lamp's own light: brighter than any grass, paint or roof round it.
    auto lampGreen = [](float r, float g, float b) { return g > 0.7f && r < 0.4f && b < 0.5f; };
    auto lampRed = [](float r, float g, float b) { return r > 0.8f && g < 0.3f && b < 0.3f; };
    // The light's head, above the far end of the road beside the tractor.
    auto share = [](const Picture& p, auto pick) { return p.Share(0.5f, 0.3f, 0.58f, 0.42f, pick); };
    // The town street's lamp, turned away, shows its edge in the other colour.
    const float greenAtGreen = share(green, lampGreen), redAtGreen = share(green, lampRed);
    const float redAtRed = share(red, lampRed), greenAtRed = share(red, lampGreen);
    EXPECT_GT(greenAtGreen, 0.004f) << "no green lamp";
    EXPECT_GT(greenAtGreen, 2 * redAtGreen) << "the lamp is not green: " << greenAtGreen << " " << redAtGreen;
    EXPECT_GT(redAtRed, 0.004f) << "no red lamp";
    EXPECT_GT(redAtRed, 2 * greenAtRed) << "the lamp is not red: " << redAtRed << " " << greenAtRed;
}
