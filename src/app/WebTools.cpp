// What the page offers tools and tests between frames: the current screen's pressable widgets
// with their touch areas in CSS pixels.

#include "WebHost.h"
#include "platform/adsdk/AdSimulation.h"
#include "platform/core/Engine.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiSystem.h"
#include "render/AdCardView.h"

#include <emscripten.h>
#include <nlohmann/json.hpp>
#include <string>

namespace {

// The text handed to the page; it reads it before the next call.
std::string& reply() {
    static std::string text;
    return text;
}

} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* longshot_widgets() {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    const app::WebHost* host = app::currentWebHost();
    if (host) {
        eng::Engine& engine = host->engine();
        const eng::Vec2 screen = engine.screenSize();
        const eng::Vec2 css = host->cssSize();
        const eng::Vec2 k{screen.x > 0.0f ? css.x / screen.x : 1.0f,
                          screen.y > 0.0f ? css.y / screen.y : 1.0f};
        auto add = [&](const std::string& name, const eng::Rect& r) -> nlohmann::ordered_json& {
            list.push_back({{"name", name},
                            {"x", r.x * k.x},
                            {"y", r.y * k.y},
                            {"w", r.width * k.x},
                            {"h", r.height * k.y}});
            return list.back();
        };
        const eng::UiSystem* ui = eng::UiSystem::find(engine);
        // A full-screen ad covers everything; only its close button answers.
        if (eng::adsdk::AdSimulation::of(engine).fullScreenAd()) {
            add("AdClose", eng::AdCardView::closeButtonRect(screen, ui));
        } else if (ui) {
            for (const eng::Control* c : ui->reachableControls()) {
                nlohmann::ordered_json& entry = add(c->gameObject().name(), c->touchRect());
                if (const auto* slider = dynamic_cast<const eng::Slider*>(c)) {
                    const eng::Rect thumb = slider->handleRect();
                    entry["thumb"] = {{"w", thumb.width * k.x}, {"h", thumb.height * k.y}};
                }
            }
        }
    }
    reply() = list.dump();
    return reply().c_str();
}
