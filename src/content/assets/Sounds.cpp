#include "Sounds.h"

#include "Dsp.h"
#include "SoundRecipes.h"
#include "platform/core/Threads.h"

#include <future>
#include <string>

namespace content {
namespace {

// From the light hunting rifle to the heavy one: deeper thump and longer tail as they grow.
constexpr recipes::ShotVoice kShotVoices[Sounds::kRifleVoices] = {
    {62.0f, 0.07f, 0.005f, 1500.0f, 0.16f, 0.30f, 0.7f, 0x5a01u},
    {76.0f, 0.05f, 0.004f, 2000.0f, 0.12f, 0.25f, 0.6f, 0x5a02u},
    {57.0f, 0.08f, 0.006f, 1300.0f, 0.20f, 0.32f, 0.8f, 0x5a03u},
    {84.0f, 0.045f, 0.0035f, 2400.0f, 0.11f, 0.22f, 0.55f, 0x5a04u},
    {44.0f, 0.12f, 0.008f, 900.0f, 0.30f, 0.40f, 1.1f, 0x5a05u},
};

eng::AudioClipPtr clip(std::string name, std::vector<float> samples) {
    return eng::AudioClip::fromSamples(std::move(name), dsp::kSampleRate, 1, std::move(samples));
}

} // namespace

const Sounds& Sounds::get() {
    static const Sounds sounds = build();
    return sounds;
}

Sounds Sounds::build() {
    // The minute of music is most of the work: it renders beside the rest (or, when no thread
    // can be had, when it is needed).
    auto music = std::async(eng::kHasThreads ? std::launch::async | std::launch::deferred
                                             : std::launch::deferred,
                            recipes::musicLoop);
    Sounds s;
    for (int i = 0; i < kRifleVoices; ++i)
        s.rifleShots[static_cast<std::size_t>(i)] =
            clip("RifleShot" + std::to_string(i), recipes::rifleShot(kShotVoices[i]));
    s.boltStart = clip("BoltStart", recipes::boltStart());
    s.boltEnd = clip("BoltEnd", recipes::boltEnd());
    s.reloadStart = clip("ReloadStart", recipes::reloadStart());
    s.reloadEnd = clip("ReloadEnd", recipes::reloadEnd());
    s.enemyShot = clip("EnemyShot", recipes::enemyShot());
    for (int i = 0; i < 2; ++i)
        s.bodyHits[static_cast<std::size_t>(i)] =
            clip("BodyHit" + std::to_string(i), recipes::bodyHit(i));
    for (int i = 0; i < 3; ++i)
        s.impactHits[static_cast<std::size_t>(i)] =
            clip("Impact" + std::to_string(i), recipes::impact(i));
    s.buttonClick = clip("ButtonClick", recipes::buttonClick());
    s.heartbeat = clip("Heartbeat", recipes::heartbeat());
    s.rotorLoop = clip("RotorLoop", recipes::rotorLoop());
    s.truckLoop = clip("TruckLoop", recipes::truckLoop());
    s.windLoop = clip("WindLoop", recipes::windLoop());
    s.music = clip("Music", music.get());
    return s;
}

std::vector<eng::AudioClipPtr> Sounds::all() const {
    std::vector<eng::AudioClipPtr> out(rifleShots.begin(), rifleShots.end());
    out.insert(out.end(), {boltStart, boltEnd, reloadStart, reloadEnd, enemyShot});
    out.insert(out.end(), bodyHits.begin(), bodyHits.end());
    out.insert(out.end(), impactHits.begin(), impactHits.end());
    out.push_back(buttonClick);
    out.push_back(heartbeat);
    for (auto& l : loops())
        out.push_back(l);
    return out;
}

std::vector<eng::AudioClipPtr> Sounds::loops() const {
    return {rotorLoop, truckLoop, windLoop, music};
}

} // namespace content
