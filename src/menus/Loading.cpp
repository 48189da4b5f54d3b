#include "Loading.h"

#include "ScreenSteps.h"
#include "platform/core/Engine.h"

void Loading::bindMethods(eng::MethodBinder<Loading>& m) {
    m.bind("ActivateScene", &Loading::ActivateScene);
}

void Loading::onStart() {
    menus::setActive(fromBlack, true);
    operation = menus::loadHeld(engine(), Scene);
}

void Loading::ActivateScene() {
    menus::openGate(operation);
}
