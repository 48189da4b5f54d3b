#include "PopupClose.h"

#include "levelplay/ScreenSteps.h"
#include "platform/core/GameObject.h"

namespace menus {

void PopupClose::bindMethods(eng::MethodBinder<PopupClose>& m) {
    m.bind("Open", &PopupClose::Open);
    m.bind("Close", &PopupClose::Close);
}

void PopupClose::Open() {
    screens::click(clickSound);
    gameObject().setActive(true);
}

void PopupClose::Close() {
    screens::click(clickSound);
    gameObject().setActive(false);
}

} // namespace menus
