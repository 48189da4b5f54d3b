#pragma once
// Every sound of the game, made by code at start-up. Sounds::get() builds them on first use
// (once per process, from any thread) and hands out the same clips afterwards:
//
//     const content::Sounds& s = content::Sounds::get();
//     gun.SoundGunFire = s.rifleShots[gunIndex];
//     bgm.setClip(s.music); bgm.setLoop(true);

#include "platform/audio/AudioClip.h"

#include <array>
#include <vector>

namespace content {

struct Sounds {
    /// One shot voice per gun, in the shop's order: from a light hunting rifle to the heavy one.
    static constexpr int kRifleVoices = 5;

    /// Per gun index: a sharp crack, a low thump and a short tail.
    std::array<eng::AudioClipPtr, kRifleVoices> rifleShots;
    /// Bolt lifted and drawn back (a click and the slide).
    eng::AudioClipPtr boltStart;
    /// Bolt run home and locked (the slide and a heavier click).
    eng::AudioClipPtr boltEnd;
    /// Magazine out.
    eng::AudioClipPtr reloadStart;
    /// Magazine in and latched.
    eng::AudioClipPtr reloadEnd;
    /// An enemy's shot from afar: thinner than the player's.
    eng::AudioClipPtr enemyShot;
    /// Bullets striking a body (a dull thud), two variants.
    std::array<eng::AudioClipPtr, 2> bodyHits;
    /// Bullets striking scenery: dirt, gravel, a hard wall.
    std::array<eng::AudioClipPtr, 3> impactHits;
    /// The soft interface click.
    eng::AudioClipPtr buttonClick;
    /// One heartbeat (lub-dub), played over and over while health is low.
    eng::AudioClipPtr heartbeat;
    /// Helicopter rotor, a seamless loop (2.4 s).
    eng::AudioClipPtr rotorLoop;
    /// Truck engine, a seamless loop (2 s).
    eng::AudioClipPtr truckLoop;
    /// Wind over open ground, a seamless loop (8 s).
    eng::AudioClipPtr windLoop;
    /// Background music, a seamless one-minute loop.
    eng::AudioClipPtr music;

    /// The game's sounds, built on the first call and shared afterwards.
    static const Sounds& get();
    /// Makes the next small part of the set get() hands out, for a build without threads
    /// (which then finds it made); true once all is made. Not alongside get() on another
    /// thread.
    static bool makeSome();
    /// True when get() returns at once: a build with threads waits for its worker, one without
    /// needs every part made.
    static bool ready();
    /// Builds a fresh set (what get() does once): about 0.1 s in a release build.
    static Sounds build();
    /// Every clip above, one-shots first, then the loops.
    std::vector<eng::AudioClipPtr> all() const;
    /// The looping clips: rotor, truck, wind and music.
    std::vector<eng::AudioClipPtr> loops() const;
};

} // namespace content
