#pragma once
// Listener interface for the engine's own rooms (input, physics, animation, audio, overlay):
// each is told about the frame's phases in the order of one frame.

namespace eng {

class Engine;
class Scene;

class EngineSystem {
  public:
    virtual ~EngineSystem() = default;
    /// Start of a frame, before any hook: input sources fill this frame's values.
    virtual void beginFrame(Engine&) {}
    /// After the physics hooks of one step; advances the world by `dt` scaled seconds.
    virtual void physicsStep(Engine&, float /*dt*/) {}
    /// After every frame and late hook of this frame.
    virtual void afterUpdate(Engine&) {}
    /// Before the overlay pass: the frame's overlay list is cleared here.
    virtual void beginOverlay(Engine&) {}
    /// End of the frame, after destructions and a scene switch.
    virtual void endFrame(Engine&) {}
    /// A scene is about to be unloaded.
    virtual void sceneUnloading(Engine&, Scene&) {}
    /// One component has written a batch of moves (an animator its frame's pose); told only
    /// to the systems that asked (Engine::listenForPoses), while those moves are in cache.
    virtual void posesWritten(Engine&) {}
};

} // namespace eng
