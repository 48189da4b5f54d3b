#pragma once
// The star of the level's three stars, painted white so that an image's colour tints it: a
// filled one for a star earned and an outline for one still to earn.

#include "platform/ui/Texture.h"

namespace content {

class StarIcons {
  public:
    /// The filled star.
    static eng::TexturePtr filled();
    /// The outline of the same star.
    static eng::TexturePtr outline();
};

} // namespace content
