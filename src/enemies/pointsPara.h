#pragma once
// Landing points kept with a scene for its setup; nothing reads them. Inventory: no scene places
// it; each paratrooper holds its own landing point.

#include "platform/core/Component.h"

#include <vector>

class pointsPara : public eng::Component {
    ENG_COMPONENT(pointsPara, eng::Component)
  public:
    std::vector<eng::Handle<eng::GameObject>> points;
};
