#pragma once
// What both ad controllers share: their switchable log lines and the facade's shown flag.

#include "levelplay/AdFacade.h"
#include "platform/core/Log.h"

#include <string_view>

/// Writes `line` to the debug log when `debug` is set.
inline void adLog(bool debug, std::string_view line) {
    if (debug) eng::Log::info(line);
}

/// Marks on the facade, if there is one, that one of the game's own full-screen ads is shown.
inline void markAdShown() {
    if (AdFacade* facade = AdFacade::instance.get()) facade->isAdShow = true;
}
