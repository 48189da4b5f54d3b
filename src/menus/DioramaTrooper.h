#pragma once
// Takes a menu paratrooper away again: a while after he touches down (or long after the drop,
// should he never land) he stops, sinks into the ground and is removed. The menu's endless air
// drop so keeps only a handful of troopers at a time.

#include "platform/core/Component.h"

namespace menus {

class DioramaTrooper : public eng::Component {
    ENG_COMPONENT(DioramaTrooper, eng::Component)
  public:
    /// Seconds he stays on his landing point before he goes.
    float groundSeconds = 16.0f;
    /// Seconds after the drop at which he goes, landed or not.
    float maxSeconds = 75.0f;
    /// How deep he sinks before he is removed, units, and how fast, units per second.
    float sinkDepth = 2.4f;
    float sinkSpeed = 1.2f;

    void onUpdate() override;

  private:
    bool landed() const;
    void startSinking();

    float age_ = 0.0f;
    float grounded_ = 0.0f;
    float sunk_ = 0.0f;
    bool sinking_ = false;
};

} // namespace menus
