#pragma once
// The scene that the loading screen goes on to. Level play writes it before it loads the
// loading screen; the loading screen's class derives from this holder, so that `Loading::Scene`
// and `LoadingSlot::Scene` are one and the same string and level play needs no menu header.

#include <string>

struct LoadingSlot {
    /// Name of the scene to load after the loading screen; empty until first set.
    static inline std::string Scene;
};
