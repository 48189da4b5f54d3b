#pragma once
// A panel: an image that groups widgets and, by default, keeps pointer hits from reaching
// the controls drawn under it (a pause panel over the play controls).

#include "Image.h"

namespace eng {

class Panel : public Image {
    ENG_COMPONENT(Panel, Image)
  public:
    Panel() { blocksPointer = true; }
};

} // namespace eng
