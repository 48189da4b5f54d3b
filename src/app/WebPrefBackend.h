#pragma once
// The web build's store: one entry in the page's IndexedDB, kept by the page (web/store.js).
// The page reads the entry before the game starts; a save hands the bytes to the page, which
// writes them in a transaction of its own (with a deadline) and tells of a failed one later,
// through lostSaves, so that the store keeps them in memory and tries again.

#include "platform/store/PrefBackend.h"

namespace app {

class WebPrefBackend final : public eng::PrefBackend {
  public:
    Loaded load(const WholeCheck& whole) override;
    eng::SaveFailure save(std::string_view bytes) override;
    std::vector<eng::SaveFailure> lostSaves() override;
    bool storesLater() const override { return true; }
    bool storedSince() override;
    SetAside setAside() override;
    std::string describe() const override;
};

} // namespace app
