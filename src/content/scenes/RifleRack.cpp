#include "RifleRack.h"

#include "PlayerRig.h"
#include "RifleTable.h"
#include "content/assets/RifleClips.h"
#include "content/assets/RifleModels.h"
#include "content/assets/Sounds.h"
#include "content/assets/Textures.h"
#include "content/effects/MuzzleBurst.h"
#include "content/templates/ShotTemplates.h"
#include "platform/animation/ClipPlayer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "weapon/Gun.h"

#include <string>

namespace content {
namespace {

// Where the rifle rests in front of the eyes, head units.
constexpr eng::Vec3 kRestPosition{0.28f, -0.34f, 1.0f};
constexpr float kBulletSeconds = 3.0f;

Gun& addRifle(eng::GameObject& head, int index, const RifleStats& def) {
    eng::GameObject& o = head.createChild("Rifle" + std::to_string(index));
    o.transform().setLocalPosition(kRestPosition);
    const RifleBuild parts = models::rifle(o, index);
    o.setLayerRecursively(kLayerFirstPerson);
    addRifleClips(o.addComponent<eng::ClipPlayer>(), index);
    o.addComponent<eng::AudioSource>().setPlayOnAwake(false);

    const Sounds& sounds = Sounds::get();
    const Textures& textures = Textures::get();
    Gun& gun = o.addComponent<Gun>();
    gun.SemiAuto = rifleLook(index).semiAuto;
    gun.FireRate = def.fireRate;
    gun.KickPower = def.kickPower;
    gun.CooldownTime = def.cooldownTime;
    gun.Clip = gun.ClipSize = def.clipSize;
    gun.Spread = def.spread;
    gun.ZoomFOVLists = def.zoomLevels;
    gun.Bullets = templates::bullet(def.damage);
    gun.LifeTimeBullet = kBulletSeconds;
    if (parts.muzzle) parts.muzzle->addComponent<MuzzleBurst>().rifle = &gun;
    gun.Shell = templates::shellCase();
    gun.ShellSpawn = parts.shellPort;
    gun.CrosshairImg = textures.crosshair;
    gun.CrosshairZoom = textures.scopeOverlay;
    gun.SoundGunFire =
        sounds.rifleShots[static_cast<std::size_t>(index) % sounds.rifleShots.size()];
    gun.SoundBoltStart = sounds.boltStart;
    gun.SoundBoltEnd = sounds.boltEnd;
    gun.SoundReloadStart = sounds.reloadStart;
    gun.SoundReloadEnd = sounds.reloadEnd;
    return gun;
}

} // namespace

void addRifles(eng::GameObject& head) {
    // Counts along with the table, so an entry's position picks its model, clips and shot sound;
    // reordering the table changes these too.
    int index = 0;
    for (const RifleStats& def : rifleTable())
        addRifle(head, index++, def);
}

} // namespace content
