#pragma once
// Something that follows a transform's world pose, such as a collider. It hears of a move once;
// the next move is told only after it has called Transform::rearmWatchers(), so a watcher that
// looks seldom costs nothing however often the hierarchy above it moves.
//
// The rules of the callbacks: a watcher told of a move or a layer change notes it and returns.
// While it is being told it may not add or remove watchers, rearm, move, scale or reparent any
// transform of its engine, nor change a layer: the lists being walked would change under the
// walk. It reads its pose and rearms later (a collider at the world's next sync). Debug builds
// stop on a breach. A watcher is removed before it is destroyed.

namespace eng {

class Transform;

class TransformWatcher {
  public:
    /// The watched transform or one above it moved, turned, scaled or was reparented.
    virtual void transformMoved() = 0;
    /// The watched object's layer changed; told whether or not a move is being told.
    virtual void layerChanged() { transformMoved(); }

  protected:
    TransformWatcher() = default;
    ~TransformWatcher() = default;
    TransformWatcher(const TransformWatcher&) = delete;
    TransformWatcher& operator=(const TransformWatcher&) = delete;

  private:
    friend class Transform;
    TransformWatcher* nextWatcher_ = nullptr; // the transform's list
};

} // namespace eng
