/*
 * Begins the held load as soon as the screen starts, so the inherited scene name must be set
 * before then.
 */
#include "Loading.h"

#include "levelplay/ScreenSteps.h"
#include "platform/core/Engine.h"

void Loading::bindMethods(eng::MethodBinder<Loading>& m) {
    m.bind("ActivateScene", &Loading::ActivateScene);
}

void Loading::onStart() {
    screens::setActive(fromBlack, true);
    operation = screens::loadHeld(engine(), Scene);
}

void Loading::ActivateScene() {
    screens::openGate(operation);
}
