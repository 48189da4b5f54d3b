#include "Sounds.h"

#include "Dsp.h"
#include "SoundRecipes.h"
#include "platform/core/Threads.h"

#include <future>
#include <iterator>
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

// The effects one clip a step, in the order of the fields; the music after them.
using Step = void (*)(Sounds&);
template <int I> void rifleShot(Sounds& s) {
    s.rifleShots[I] = clip("RifleShot" + std::to_string(I), recipes::rifleShot(kShotVoices[I]));
}
template <int I> void bodyHit(Sounds& s) {
    s.bodyHits[I] = clip("BodyHit" + std::to_string(I), recipes::bodyHit(I));
}
template <int I> void impact(Sounds& s) {
    s.impactHits[I] = clip("Impact" + std::to_string(I), recipes::impact(I));
}
constexpr Step kEffects[] = {
    rifleShot<0>,
    rifleShot<1>,
    rifleShot<2>,
    rifleShot<3>,
    rifleShot<4>,
    [](Sounds& s) { s.boltStart = clip("BoltStart", recipes::boltStart()); },
    [](Sounds& s) { s.boltEnd = clip("BoltEnd", recipes::boltEnd()); },
    [](Sounds& s) { s.reloadStart = clip("ReloadStart", recipes::reloadStart()); },
    [](Sounds& s) { s.reloadEnd = clip("ReloadEnd", recipes::reloadEnd()); },
    [](Sounds& s) { s.enemyShot = clip("EnemyShot", recipes::enemyShot()); },
    bodyHit<0>,
    bodyHit<1>,
    impact<0>,
    impact<1>,
    impact<2>,
    [](Sounds& s) { s.buttonClick = clip("ButtonClick", recipes::buttonClick()); },
    [](Sounds& s) { s.heartbeat = clip("Heartbeat", recipes::heartbeat()); },
    [](Sounds& s) { s.rotorLoop = clip("RotorLoop", recipes::rotorLoop()); },
    [](Sounds& s) { s.truckLoop = clip("TruckLoop", recipes::truckLoop()); },
    [](Sounds& s) { s.windLoop = clip("WindLoop", recipes::windLoop()); },
};
static_assert(std::size(kEffects) == Sounds::kRifleVoices + 15, "a step for every effect");

// The set made a step at a time, for a build without threads.
struct Pending {
    Sounds made;
    std::size_t effects = 0;
    recipes::MusicRender music;
    bool taken = false;

    bool step() {
        if (effects < std::size(kEffects)) {
            kEffects[effects++](made);
            return false;
        }
        if (!music.done()) {
            music.step();
            return false;
        }
        if (!made.music) made.music = clip("Music", music.take());
        return true;
    }
};

Pending& pending() {
    static Pending p;
    return p;
}

} // namespace

const Sounds& Sounds::get() {
    static const Sounds sounds = [] {
        if (eng::kHasThreads) return build();
        Pending& p = pending();
        while (!p.step()) {
        }
        p.taken = true;
        return std::move(p.made);
    }();
    return sounds;
}

bool Sounds::makeSome() {
    if (eng::kHasThreads) return true;
    Pending& p = pending();
    return p.taken || p.step();
}

bool Sounds::ready() {
    // Taken, the pending set is moved out: its music is gone but get() has it.
    return eng::kHasThreads || pending().taken || pending().made.music != nullptr;
}

Sounds Sounds::build() {
    // The minute of music is most of the work: it renders beside the rest (or, when no thread
    // can be had, when it is needed).
    auto music = std::async(eng::kHasThreads ? std::launch::async | std::launch::deferred
                                             : std::launch::deferred,
                            recipes::musicLoop);
    Sounds s;
    for (Step effect : kEffects)
        effect(s);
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
