/*
 * Collects the frame's overlay draws, each stamped with the tint and depth in force when it is
 * recorded, and hands them out sorted back to front.
 */
#include "OverlayList.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <memory>

namespace eng {

OverlayList& OverlayList::install(Engine& engine) {
    if (OverlayList* existing = find(engine)) return *existing;
    return engine.addService(std::make_unique<OverlayList>());
}

OverlayList* OverlayList::find(const Engine& engine) {
    return engine.service<OverlayList>();
}

void OverlayList::draw(const Rect& rect, TexturePtr texture) {
    draw(rect, std::move(texture), color_);
}

void OverlayList::draw(const Rect& rect, TexturePtr texture, const Vec4& tint) {
    if (!texture) {
        if (!warnedMissing_)
            Log::warning("Overlay draw without a texture skipped (further ones are not logged)");
        warnedMissing_ = true;
        return;
    }
    entries_.push_back({std::move(texture), rect, tint, depth_});
}

std::vector<OverlayEntry> OverlayList::inDrawOrder() const {
    // Sorting a copy keeps entries() in recording order.
    std::vector<OverlayEntry> out = entries_;
    std::stable_sort(out.begin(), out.end(), [](const OverlayEntry& a, const OverlayEntry& b) {
        // The strict comparison with a stable sort leaves equal depths as recorded: depths 0, 5, 0
        // come out as 5, then both zeros in order.
        return a.depth > b.depth;
    });
    return out;
}

// The missing-texture flag is kept, so the warning does not return every frame.
void OverlayList::clear() {
    entries_.clear();
    color_ = Vec4(1.0f);
    depth_ = 0;
}

} // namespace eng
