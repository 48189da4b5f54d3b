#pragma once
// How each of the game's sounds is made: mono samples at dsp::kSampleRate, already levelled.
// Sounds.cpp wraps them into clips; nothing else needs these.

#include <cstdint>
#include <memory>
#include <vector>

namespace content::recipes {

/// The character of one rifle's report.
struct ShotVoice {
    float thumpHz;      ///< pitch the low thump settles on
    float thumpDecay;   ///< seconds
    float crackDecay;   ///< seconds
    float crackHighHz;  ///< high-pass corner of the crack: higher is thinner
    float tailDecay;    ///< seconds
    float tailLevel;    ///< 0 to 1
    float seconds;      ///< length of the clip
    std::uint32_t seed; ///< noise seed
};

/// The player's rifle shot: a sharp crack, a low thump and a short tail.
std::vector<float> rifleShot(const ShotVoice& voice);
/// An enemy's shot heard from afar: thinner, softer, with more of the valley in it.
std::vector<float> enemyShot();
/// Bolt lifted and drawn back: a metallic click, then the slide.
std::vector<float> boltStart();
/// Bolt run home and locked: the slide, then a heavier click.
std::vector<float> boltEnd();
/// Magazine released and pulled out.
std::vector<float> reloadStart();
/// Magazine seated and latched.
std::vector<float> reloadEnd();
/// A bullet striking a body; `variant` 0 or 1.
std::vector<float> bodyHit(int variant);
/// A bullet striking the ground or a wall; `variant` 0 (dirt), 1 (gravel), 2 (hard).
std::vector<float> impact(int variant);
/// A soft interface click.
std::vector<float> buttonClick();
/// One heartbeat (lub-dub), low and soft, for low health.
std::vector<float> heartbeat();

/// Helicopter rotor and turbine, a seamless loop.
std::vector<float> rotorLoop();
/// A diesel truck engine at a steady pace, a seamless loop.
std::vector<float> truckLoop();
/// Wind over open ground with slow gusts, a seamless loop.
std::vector<float> windLoop();
/// The background music: a minute of drone, pulse, pads and a few melody notes, a seamless
/// loop.
std::vector<float> musicLoop();

/// The same music made in a few dozen steps of a few milliseconds each, for a page that makes
/// it between frames; the result is the same to the sample.
class MusicRender {
  public:
    MusicRender();
    ~MusicRender();
    MusicRender(const MusicRender&) = delete;
    MusicRender& operator=(const MusicRender&) = delete;

    /// Makes the next part; true once the loop is whole.
    bool step();
    bool done() const;
    /// The finished loop (made now if steps are left); once.
    std::vector<float> take();

  private:
    enum class Stage { Clear, Chords, Beats, Melody, Echo, Fold, Drone, Level, Done };
    struct Parts;
    void next(int steps, Stage after);

    std::unique_ptr<Parts> parts_;
    Stage stage_ = Stage::Clear;
    int index_ = 0;
};
/// Length of the music loop, in seconds.
double musicLoopSeconds();

} // namespace content::recipes
