#pragma once
// A fresh ad simulation and an engine whose first scene holds the facade object with both
// network controllers, stepped the way the host steps them: the simulation's frame start, the
// game's frame unless a full-screen ad covers it, the simulation's frame end.

#include "ads/AdManager.h"
#include "ads/GoogleAdMobController.h"
#include "ads/PalloAds.h"
#include "platform/adsdk/AdSimulation.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace ads_test {

using eng::adsdk::AdNetwork;
using eng::adsdk::AdSimulation;

/// How the scene sets up the facade object.
struct AdsSetup {
    bool debug = true;
    bool test = true;
    bool useAppOpenAd = false;
    std::string rewardedInterstitialId = "scene/rewarded-interstitial";
    std::function<void(GoogleAdMobController&, PalloAds&)> more;
};

/// One written log line and the thread that wrote it.
struct WrittenLine {
    std::string text;
    bool onMainThread = true;
};

class AdsFixture : public ::testing::Test {
  protected:
    static constexpr double kFrameSeconds = 0.1;

    AdsFixture() {
        sim().setSeed(7);
        sim().setPauseHandler([this](bool paused) { engine.notifyAppPause(paused); });
        sink_ = eng::Log::addSink([this](eng::LogLevel level, const std::string& line) {
            if (level != eng::LogLevel::Info) return;
            std::lock_guard lock(mutex_);
            written_.push_back({line, std::this_thread::get_id() == mainThread_});
        });
    }
    ~AdsFixture() override {
        eng::Log::removeSink(sink_);
        sim().setPauseHandler({});
    }

    AdSimulation& sim() { return AdSimulation::of(engine); }

    /// Builds a scene named `sceneName` holding the facade object named `objectName`.
    void addAdsScene(const std::string& sceneName, const AdsSetup& setup,
                     const std::string& objectName = "Ads") {
        engine.scenes().addScene(sceneName, [setup, objectName](eng::Scene& scene) {
            eng::GameObject& ads = scene.createObject(objectName);
            ads.addComponent<AdManager>();
            auto& primary = ads.addComponent<GoogleAdMobController>();
            primary.debug = setup.debug;
            primary.test = setup.test;
            primary.useAppOpenAd = setup.useAppOpenAd;
            primary.bannerId = "scene/banner";
            primary.interstitialId = "scene/interstitial";
            primary.rewardedId = "scene/rewarded";
            primary.rewardedInterstitialId = setup.rewardedInterstitialId;
            primary.appOpenId = "scene/app-open";
            auto& second = ads.addComponent<PalloAds>();
            second.debug = setup.debug;
            second.testMode = true;
            second.gameId = "4711";
            if (setup.more) setup.more(primary, second);
        });
    }

    /// Loads a one-scene game with the facade object and lets the first frame start it.
    void start(const AdsSetup& setup = {}) {
        addAdsScene("Ads", setup);
        engine.scenes().load("Ads");
        engine.flush();
        run(kFrameSeconds);
    }

    /// Host frames for `seconds` of host time.
    void run(double seconds) {
        const long frames = std::lround(seconds / kFrameSeconds);
        for (long i = 0; i < frames; ++i) {
            const double t = static_cast<double>(frame_++) * kFrameSeconds;
            sim().beginFrame(t);
            if (!sim().suspendsGame()) engine.frame(static_cast<float>(kFrameSeconds));
            sim().endFrame(t);
        }
    }

    AdManager& facade() { return static_cast<AdManager&>(*AdFacade::instance); }
    GoogleAdMobController& primary() { return *GoogleAdMobController::Instance; }
    PalloAds& second() { return *PalloAds::Instance; }

    /// Texts of the informational lines written since the last clearLines().
    std::vector<std::string> lines() {
        std::lock_guard lock(mutex_);
        std::vector<std::string> out;
        for (auto& l : written_)
            out.push_back(l.text);
        return out;
    }
    std::vector<WrittenLine> writtenLines() {
        std::lock_guard lock(mutex_);
        return written_;
    }
    void clearLines() {
        std::lock_guard lock(mutex_);
        written_.clear();
    }

    /// Records of `event` for `format` since the last clearRecords().
    int countRecords(std::string_view format, std::string_view event) {
        auto records = sim().records();
        return static_cast<int>(std::count_if(records.begin(), records.end(), [&](auto& r) {
            return r.format == format && r.event == event;
        }));
    }
    /// Units of the requests for `format`.
    std::vector<std::string> requestedUnits(std::string_view format) {
        std::vector<std::string> out;
        for (auto& r : sim().records())
            if (r.format == format && r.event == eng::adsdk::kEventRequest) out.push_back(r.unit);
        return out;
    }
    /// Format of the full-screen ad on screen, empty when none.
    std::string cardFormat() {
        auto card = sim().fullScreenAd();
        return card ? card->format : std::string();
    }

    eng::Engine engine;

  private:
    std::thread::id mainThread_ = std::this_thread::get_id();
    std::mutex mutex_;
    std::vector<WrittenLine> written_;
    int sink_ = -1;
    long frame_ = 0;
};

} // namespace ads_test
