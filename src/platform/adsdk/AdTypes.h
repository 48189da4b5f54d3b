#pragma once
// Value types shared by the two simulated ad SDKs and the host: sizes, positions, requests,
// errors, rewards, the full-screen card and the event record.

#include "platform/core/MathUtil.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng::adsdk {

/// Network names as they appear in event records.
inline constexpr std::string_view kPrimaryNetwork = "primary";
inline constexpr std::string_view kSecondNetwork = "second";

/// Ad formats as they appear in event records and on the full-screen card.
inline constexpr std::string_view kFormatBanner = "banner";
inline constexpr std::string_view kFormatInterstitial = "interstitial";
inline constexpr std::string_view kFormatRewarded = "rewarded";
inline constexpr std::string_view kFormatRewardedInterstitial = "rewarded_interstitial";
inline constexpr std::string_view kFormatAppOpen = "app_open";
inline constexpr std::string_view kFormatVideo = "video";
inline constexpr std::string_view kFormatRewardedVideo = "rewarded_video";
/// The ad inspector shares the full-screen card but is no ad, so it is never recorded.
inline constexpr std::string_view kFormatAdInspector = "ad_inspector";

/// Event names of the records.
inline constexpr std::string_view kEventRequest = "request";
inline constexpr std::string_view kEventLoaded = "loaded";
inline constexpr std::string_view kEventFailed = "failed";
inline constexpr std::string_view kEventShow = "show";
inline constexpr std::string_view kEventClosed = "closed";

enum class AdNetwork { Primary, Second };

/// The record name of a network.
std::string_view networkName(AdNetwork network);

/// Banner size in pixels.
struct AdSize {
    int width = 320;
    int height = 50;
    /// The standard 320 x 50 banner.
    static constexpr AdSize banner() { return {320, 50}; }
    bool operator==(const AdSize&) const = default;
};

/// Where a banner sits on the screen.
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

/// Whether requests are to be treated as directed at children.
enum class ChildDirectedTreatment { Unspecified, ChildDirected, NotChildDirected };

/// Settings applied to every request of the primary network.
struct RequestConfiguration {
    ChildDirectedTreatment childDirectedTreatment = ChildDirectedTreatment::Unspecified;
    std::vector<std::string> testDeviceIds;
};

/// One ad request; every load takes a fresh one.
class AdRequest {
  public:
    /// Adds a targeting keyword; returns this request for chaining.
    AdRequest& addKeyword(std::string keyword) {
        keywords_.push_back(std::move(keyword));
        return *this;
    }
    const std::vector<std::string>& keywords() const { return keywords_; }

  private:
    std::vector<std::string> keywords_;
};

/// Handed to the primary network's initialization callback.
struct InitializationStatus {
    bool ready = true;
    std::string description;
};

enum class AdErrorCode {
    NoFill = 1,
    InvalidUnit = 2,
    NotReady = 3,
    AlreadyShown = 4,
    AnotherAdShowing = 5,
};

/// Why a load, show or inspector open did not happen.
struct AdError {
    AdErrorCode code = AdErrorCode::NoFill;
    std::string message;
    /// "Code N: message", the error's text.
    std::string toString() const;
};

/// What a rewarded format grants when it was watched to the end.
struct Reward {
    std::string type;
    double amount = 0.0;
};

/// Revenue reported by a paid event.
struct AdValue {
    std::string currencyCode;
    std::int64_t valueMicros = 0;
};

/// Outcome of a second-network show, in the network's own numbering.
enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };

/// One request, load result, show or close, for host reports.
struct AdEventRecord {
    std::string network;
    std::string format;
    std::string unit;  ///< ad unit (primary) or placement (second)
    std::string event; ///< "request", "loaded", "failed", "show" or "closed"
    double hostSeconds = 0.0;
    bool operator==(const AdEventRecord&) const = default;
};

/// The full-screen ad on screen, for the host to draw.
struct FullScreenCard {
    std::string network;
    std::string format;
    std::string unit;
    double secondsLeft = 0.0;
    double durationSeconds = 0.0;
};

/// A banner on screen, for the host to draw.
struct BannerState {
    std::string unit;
    AdSize size;
    AdPosition position = AdPosition::Top;
    /// Top-left corner in pixels (y down) on a screen of `screenSize` pixels.
    Vec2 origin(Vec2 screenSize) const;
};

} // namespace eng::adsdk
