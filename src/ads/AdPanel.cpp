/*
 * Points the static handle at the panel created most recently.
 */
#include "AdPanel.h"

void AdPanel::onCreate() {
    instance = this;
}
