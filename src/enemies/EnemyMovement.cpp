/*
 * Looks up the object's CharacterMover once and stores its handle.
 */
#include "EnemyMovement.h"

#include "platform/physics/CharacterMover.h"

void EnemyMovement::onStart() {
    Controller = getComponent<eng::CharacterMover>();
}
