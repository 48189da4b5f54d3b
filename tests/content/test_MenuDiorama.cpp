// The menus' live diorama over minutes: the truck keeps driving its circuit, the helicopter
// keeps dropping paratroopers, the number of live objects stays level, and nothing the enemies
// do reaches the player's store.

#include "ContentFixture.h"
#include "enemies/Move_Heli.h"
#include "enemies/Movement_11.h"
#include "enemies/Paratroper_Rotation.h"
#include "platform/core/Handle.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace contenttest {
namespace {

// Lets a menu scene run for 18000 frames and judges it by figures gathered on the way. soak()
// steps the engine one frame at a time and fills a Soak with peaks, counts and nearest distances.
// The test holds those figures against its limits once the run is over, and compares the
// preferences with a copy taken before it.
constexpr int kFramesPerSecond = 60;
constexpr int kFiveMinutes = 5 * 60 * kFramesPerSecond;
// One run of the helicopter takes a little over a minute: the first window holds a whole run,
// and the last one comes after three more.
constexpr int kEarlyFrom = 60 * kFramesPerSecond;
// The early window is frames 3600 to 8999 and the late one 12600 to 17999, so both peaks are taken
// over 90 seconds.
constexpr int kEarlyTo = 150 * kFramesPerSecond;
constexpr int kLateFrom = 210 * kFramesPerSecond;

struct Soak {
    std::size_t earlyPeak = 0;
    std::size_t latePeak = 0;
    std::size_t mostTroopers = 0;
    int drops = 0;
    int circuits = 0;
    std::array<float, 4> closest{1e9f, 1e9f, 1e9f, 1e9f};
};

class MenuDiorama : public ContentFixture, public ::testing::WithParamInterface<const char*> {
  protected:
    Movement_11* truck() const {
        eng::GameObject* o = object("Truck");
        return o ? o->getComponent<Movement_11>() : nullptr;
    }
    Move_Heli* helicopter() const {
        eng::GameObject* o = object("Helicopter");
        return o ? o->getComponent<Move_Heli>() : nullptr;
    }

    Soak soak(int frames) {
        Soak s;
        Movement_11* unit = truck();
        Move_Heli* heli = helicopter();
        EXPECT_NE(unit, nullptr);
        EXPECT_NE(heli, nullptr);
        // ASSERT macros need a void function, so the checks above are EXPECTs and this return
        // keeps a null pointer from being used further down.
        if (!unit || !heli) return s;
        eng::Handle<eng::GameObject> lastDrop;
        // Seeded from the current state, so a truck that starts with pA set earns no circuit until
        // the flag has dropped and risen again.
        bool wasHeadingForA = unit->pA;
        for (int f = 0; f < frames; ++f) {
            run(1);
            const std::size_t live = eng::ObjectRegistry::liveCount();
            if (f >= kEarlyFrom && f < kEarlyTo) s.earlyPeak = std::max(s.earlyPeak, live);
            if (f >= kLateFrom) s.latePeak = std::max(s.latePeak, live);
            s.mostTroopers =
                std::max(s.mostTroopers, engine.findAllWithTag(Paratroper_Rotation::kTag).size());
            // Counted only when the handle differs from the last one counted, so one trooper seen
            // over many frames is one drop.
            if (heli->trooper && !(heli->trooper == lastDrop)) {
                ++s.drops;
                lastDrop = heli->trooper;
            }
            if (unit->pA && !wasHeadingForA) ++s.circuits;
            wasHeadingForA = unit->pA;
            const eng::Vec3 at = unit->transform().position();
            const eng::Handle<eng::GameObject>* points[] = {&unit->pointa, &unit->pointb,
                                                            &unit->pointc, &unit->pointd};
            for (std::size_t i = 0; i < 4; ++i) {
                const eng::Vec3 p = (*points[i])->transform().position();
                // The larger of the x and z gaps, with height ignored: gaps of 0.5 and 2 count as
                // 2, so both must be small in the same frame.
                s.closest[i] =
                    std::min(s.closest[i], std::max(std::abs(at.x - p.x), std::abs(at.z - p.z)));
            }
        }
        return s;
    }
};

TEST_P(MenuDiorama, StaysAliveForFiveMinutesWithoutGrowingOrHurtingAnyone) {
    engine.prefs().setInt("cash", 140);
    eng::LogCapture log;
    enter(GetParam());
    run(1);
    // Taken after the first frame, so what the scene writes while starting belongs to the baseline
    // and only later changes fail.
    const auto storeBefore = engine.prefs().entries();

    const Soak s = soak(kFiveMinutes);

    for (const auto& line : log.lines())
        EXPECT_EQ(line.level, eng::LogLevel::Info) << line.text;
    EXPECT_GE(s.circuits, 3) << "the truck keeps circling";
    for (float reach : s.closest)
        EXPECT_LE(reach, Movement_11::kArrivalReach)
            << "every waypoint of the circuit is driven to";
    EXPECT_GE(s.drops, 30) << "the helicopter flies its run again and again";
    EXPECT_GT(s.mostTroopers, 0u);
    EXPECT_LE(s.mostTroopers, 10u) << "landed troopers are taken away";
    ASSERT_GT(s.earlyPeak, 0u);
    EXPECT_LE(s.latePeak, s.earlyPeak) << "live objects after five minutes, against the second";
    EXPECT_EQ(engine.prefs().entries(), storeBefore) << "enemy fire changed the store";
}

INSTANTIATE_TEST_SUITE_P(Menus, MenuDiorama, ::testing::Values("1.MainMenu", "2.LevelSelection"),
                         [](const auto& info) {
                             std::string name = info.param;
                             // Test names may hold only letters, digits and underscores, so the
                             // part up to the dot goes: "1.MainMenu" becomes "MainMenu".
                             return name.substr(name.find('.') + 1);
                         });

} // namespace
} // namespace contenttest
