/*
 * Chases a randomly redrawn ground point: each update requests the run clip, counts down or draws
 * a target, then turns and steps towards it.
 */
#include "Enemy.h"

#include "platform/animation/ClipPlayer.h"
#include "platform/core/Engine.h"

void Enemy::onStart() {
    run();
}

void Enemy::onUpdate() {
    run();
    eng::Random& random = engine().random();
    // A draw of 100 lets 100 updates count down to 0, and the update after them draws again; the
    // initial 0 forces a draw on the first update.
    if (timethink <= 0) {
        const float x = static_cast<float>(random.range(-kTargetRange, kTargetRange));
        const float z = static_cast<float>(random.range(-kTargetRange, kTargetRange));
        targetPosition = {x, 0.0f, z};
        timethink = random.range(kThinkMin, kThinkMax);
    } else {
        timethink -= 1;
    }
    eng::Transform& t = transform();
    const eng::Vec3 position = t.position();
    // Taking the object's own height keeps the step and the facing level.
    targetPosition.y = position.y;
    const float dt = engine().time().deltaTime;
    const eng::Quat facing = eng::math::lookRotation(targetPosition - position, eng::kVecUp);
    t.setRotation(eng::math::nlerp(t.rotation(), facing, kTurnRate * dt));
    t.setPosition(eng::math::moveTowards(position, targetPosition, Speed * dt));
}

void Enemy::run() const {
    if (eng::GameObject* body = Myself.get())
        if (auto* player = body->getComponent<eng::ClipPlayer>())
            player->crossFade(kRunClip, kRunFadeSeconds);
}
