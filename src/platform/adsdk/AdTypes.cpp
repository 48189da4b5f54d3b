/*
 * Gives the ad value types their host-facing form: record names, error text and a banner's pixel
 * corner.
 */
#include "AdTypes.h"

namespace eng::adsdk {

std::string_view networkName(AdNetwork network) {
    return network == AdNetwork::Primary ? kPrimaryNetwork : kSecondNetwork;
}

std::string AdError::toString() const {
    return "Code " + std::to_string(static_cast<int>(code)) + ": " + message;
}

Vec2 BannerState::origin(Vec2 screenSize) const {
    // Space left around the banner: a 320 x 50 banner on 800 x 600 leaves (480, 550), so Bottom
    // gives (240, 550).
    const Vec2 free =
        screenSize - Vec2(static_cast<float>(size.width), static_cast<float>(size.height));
    const float centreX = free.x * 0.5f;
    switch (position) {
    case AdPosition::Top:
        return {centreX, 0.0f};
    case AdPosition::Bottom:
        return {centreX, free.y};
    case AdPosition::TopLeft:
        return {0.0f, 0.0f};
    case AdPosition::TopRight:
        return {free.x, 0.0f};
    case AdPosition::BottomLeft:
        return {0.0f, free.y};
    case AdPosition::BottomRight:
        return {free.x, free.y};
    case AdPosition::Center:
        return free * 0.5f;
    }
    // Reached only for a value outside the enumerators; falls back to Top.
    return {centreX, 0.0f};
}

} // namespace eng::adsdk
