#pragma once
// The notice strip, built once for the whole run.

#include "menus/NoticeCard.h"

namespace eng {
class Engine;
}

namespace content {

/// Builds the card once for the whole run and returns it; later calls return the same one.
menus::NoticeCard& installNoticeCard(eng::Engine& engine);

} // namespace content
