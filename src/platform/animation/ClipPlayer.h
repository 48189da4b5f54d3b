#pragma once
// The clip animation player: named clips (timelines with a wrap mode) played, stopped and
// cross-faded on their object. While clips fade, the tracks they share are blended by weight;
// the object's rest pose fills what the weights leave. Clips play on the scaled clock, after the
// frame hooks.
//
// Once clips stop at their end and rewind (normalised time reads 0 again); Hold clips keep
// playing at their last frame (normalised time 1); Loop clips report the current pass.

#include "BoundTimeline.h"
#include "TimelineCursor.h"
#include "platform/core/Component.h"

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class ClipPlayer : public Component {
    ENG_COMPONENT(ClipPlayer, Component)
  public:
    /// Cross-fade length when none is given, in seconds.
    static constexpr float kDefaultFadeSeconds = 0.3f;

    /// Adds a clip (or replaces the one of that name, stopped).
    void addClip(std::string name, Timeline timeline);
    /// Adds a clip that shares its timeline with other players.
    void addClip(std::string name, std::shared_ptr<const Timeline> timeline);
    /// True when a clip of that name was added.
    bool hasClip(std::string_view name) const;
    /// Chooses the clip that play() plays and that starts on the first step; unknown names log.
    void setDefaultClip(std::string_view name);
    /// Name of the default clip; empty when none.
    const std::string& defaultClip() const { return default_; }
    /// Whether the default clip starts on the first step (default: yes).
    void setPlayAutomatically(bool on) { playAutomatically_ = on; }

    /// Plays the default clip; false when there is none.
    bool play();
    /// Plays a clip at full weight and stops all others; a clip already playing keeps its time.
    bool play(std::string_view name);
    /// Fades a clip in over `fadeSeconds` and every other clip out, stopping them at the end.
    bool crossFade(std::string_view name, float fadeSeconds = kDefaultFadeSeconds);
    /// Stops one clip and rewinds it.
    void stop(std::string_view name);
    /// Stops and rewinds every clip.
    void stop();

    bool isPlaying(std::string_view name) const;
    /// True while any clip plays.
    bool isPlaying() const;
    /// Position in a clip, 0 to 1; 0 for a stopped clip.
    float normalizedTime(std::string_view name) const;
    /// Blend weight of a clip, 0 to 1.
    float weight(std::string_view name) const;

    /// Keeps animating while the object is off screen (default: only while on screen).
    void setAnimateOffscreen(bool on) { animateOffscreen_ = on; }
    bool animateOffscreen() const { return animateOffscreen_; }

    void onStart() override;
    void onLateUpdate() override;

  private:
    struct Clip {
        std::string name;
        std::shared_ptr<const Timeline> timeline;
        TimelineCursor cursor;
        BoundTimeline bound;
        bool playing = false;
        float weight = 0.0f;
        float target = 0.0f;
        float fadeSpeed = 0.0f; // weight per second
        unsigned epoch = 0;     // changes when the clip is restarted or stopped
    };
    struct Rest {
        Handle<GameObject> object;
        Vec3 position{0.0f};
        Quat rotation = kQuatIdentity;
    };

    Clip* find(std::string_view name) const;
    Clip* findOrWarn(std::string_view name) const;
    void start(Clip& c);
    void halt(Clip& c);
    bool advance(Clip& c, float seconds);
    void bind(Clip& c);
    const Rest* rest(const GameObject& object) const;
    void blendAndApply();
    bool visible() const;

    std::vector<std::unique_ptr<Clip>> clips_; // pointers: events may add clips mid-frame
    std::vector<Rest> rests_;
    std::string default_;
    bool playAutomatically_ = true;
    bool animateOffscreen_ = false;
    mutable std::set<std::string, std::less<>> warned_;
};

} // namespace eng
