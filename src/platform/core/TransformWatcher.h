#pragma once
// Something that follows a transform's world pose, such as a collider. It hears of a move once;
// the next move is told only after it has called Transform::rearmWatchers(), so a watcher that
// looks seldom costs nothing however often the hierarchy above it moves.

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
