#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace furrow {

// The reward an advertising account grants for a watched rewarded advert.
struct AdReward {
    std::string label = "coins";
    int amount = 50;

    template <class V> void Fields(V& v) {
        v("label", label);
        v("amount", amount);
    }
};

// Advertising settings, read from assets/settings/ads.json: the account's
// SDK key and ad-unit ids, the debug placeholder switch, and how the local
// stand-in for the advert network behaves. Kept out of the code so that the
// account can change without a rebuild.
struct AdSettings {
    struct Network {
        double fillRate = 1;         // share of loads that get an advert
        double failureRate = 0;      // share of requests lost to a network error
        double latencySeconds = 0.5; // real seconds before a request answers
        std::uint32_t seed = 1;

        template <class V> void Fields(V& v) {
            v("fillRate", fillRate);
            v("failureRate", failureRate);
            v("latencySeconds", latencySeconds);
            v("seed", seed);
        }
    };
    struct Screen {
        double interstitialSeconds = 3; // before the close button works
        double rewardedSeconds = 5;     // to watch for the reward

        template <class V> void Fields(V& v) {
            v("interstitialSeconds", interstitialSeconds);
            v("rewardedSeconds", rewardedSeconds);
        }
    };

    std::string sdkKey;
    std::string interstitialId;
    std::string rewardedId;
    std::string bannerId;
    bool debugAds = false;
    Network network;
    Screen screen;
    AdReward reward;

    template <class V> void Fields(V& v) {
        v("sdkKey", sdkKey);
        v("interstitialId", interstitialId);
        v("rewardedId", rewardedId);
        v("bannerId", bannerId);
        v("debugAds", debugAds);
        v("network", network);
        v("screen", screen);
        v("reward", reward);
    }

    static std::filesystem::path DefaultPath();
    // The file's values over the defaults. A missing or bad file, or a value
    // out of range, is logged with the file's name; what could be read is
    // kept and rates and times are brought into range.
    static AdSettings Load(const std::filesystem::path& file);
    // What the game would bring into range or refuse, one line each.
    std::vector<std::string> Problems() const;
    // DefaultPath, read once per run; Override replaces it (tests, tools).
    static const AdSettings& Current();
    static void Override(const AdSettings& settings);
    // Forgets the loaded values, so the next Current reads the file again.
    static void ResetClassState();

    // What the mediation account accepts as a key: 86 letters, digits, "-" or "_".
    static bool IsValidSdkKey(const std::string& key);
};

} // namespace furrow
