#pragma once
// Base of the fixtures whose tests go through the screens. The singletons' slots are weak
// handles that empty with their engine, but the static string that names the loading screen's
// next scene outlives every engine: each test starts and ends with it empty.

#include "levelplay/LoadingSlot.h"

#include <gtest/gtest.h>

namespace test {

class SlotsFixture : public ::testing::Test {
  protected:
    SlotsFixture() { LoadingSlot::Scene.clear(); }
    ~SlotsFixture() override { LoadingSlot::Scene.clear(); }
};

} // namespace test
