#include "InvertYToggle.h"

#include "levelplay/Helper.h"

InvertYToggle::InvertYToggle() {
    Key = Helper::SettingKeys::InvertY;
    DefaultOn = false;
}
