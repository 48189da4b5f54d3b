// Ray casts of the engine against raw Bullet over the same world, and one physics step.

#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/GroundCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/BenchSummary.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <vector>

namespace {

using eng::Vec3;

constexpr int kStaticBoxes = 1000;
constexpr int kBodies = 200;
constexpr int kRays = 1024;
constexpr float kRayLength = 100.0f;

// The direction must have unit length: the Bullet benchmarks multiply it by kRayLength to find the
// ray's end, so any other length would make the two sides test different stretches.
struct Ray {
    Vec3 from;
    Vec3 dir;
};

// 1,000 boxes strewn over a 200 × 40 × 200 block, and rays of 100 units through it.
class BoxField {
  public:
    // Everything is drawn from one generator with a fixed seed, so the order of the draws is part
    // of the fixture. The static boxes come first and are alike with or without bodies; the bodies
    // draw before the rays, so the rays differ between the two kinds of field.
    explicit BoxField(bool withBodies) {
        engine.scenes().addScene("bench", [](eng::Scene&) {});
        engine.scenes().load(0);
        engine.flush();
        physics = &eng::PhysicsWorld::of(engine);
        eng::Random rng(7);
        if (withBodies) engine.createObject("ground").addComponent<eng::GroundCollider>();
        for (int i = 0; i < kStaticBoxes; ++i) {
            auto& o = engine.createObject("box");
            o.transform().setPosition(
                {rng.range(-100.0f, 100.0f), rng.range(0.0f, 40.0f), rng.range(-100.0f, 100.0f)});
            o.transform().setRotation(rng.rotation());
            o.addComponent<eng::BoxCollider>().setSize(
                {rng.range(1.0f, 5.0f), rng.range(1.0f, 5.0f), rng.range(1.0f, 5.0f)});
        }
        // Bodies start above the boxes and fall among them once stepped. A box of side 5 reaches
        // at most 4.33 from its centre, so none rises past 44.33, while body centres start at 45
        // or higher. Odd bodies are boxes and even ones spheres, a hundred of each.
        for (int i = 0; withBodies && i < kBodies; ++i) {
            auto& o = engine.createObject("body");
            o.transform().setPosition(
                {rng.range(-30.0f, 30.0f), rng.range(45.0f, 60.0f), rng.range(-30.0f, 30.0f)});
            if (i % 2)
                o.addComponent<eng::BoxCollider>();
            else
                o.addComponent<eng::SphereCollider>();
            bodies.push_back(&o.addComponent<eng::Rigidbody>());
        }
        for (int i = 0; i < kRays; ++i) {
            Vec3 from(rng.range(-100.0f, 100.0f), rng.range(0.0f, 40.0f),
                      rng.range(-100.0f, 100.0f));
            // The small offset keeps a zero vector from being normalised into NaNs: (0, 0, 0)
            // becomes (0, 0, 0.001) and then (0, 0, 1).
            Vec3 dir = glm::normalize(rng.insideUnitSphere() + Vec3(0, 0, 0.001f));
            rays.push_back({from, dir});
        }
        // The ray benchmarks never step the world, so the placements made above have to be handed
        // to it here, before the first cast.
        physics->syncTransforms();
    }

    // Declared first and so destroyed last; the pointers below refer to things the engine's world
    // holds and own nothing.
    eng::Engine engine;
    eng::PhysicsWorld* physics = nullptr;
    std::vector<eng::Rigidbody*> bodies;
    std::vector<Ray> rays;
};

// Built on first use, outside the timed loops, and shared by the four ray benchmarks. They only
// query it, so engine and Bullet face the same shapes and rays whatever order they run in.
BoxField& rayField() {
    static BoxField field(false);
    return field;
}

btVector3 bt(const Vec3& v) {
    return {v.x, v.y, v.z};
}

void BM_EngineRaycastClosest(benchmark::State& state) {
    BoxField& f = rayField();
    std::size_t i = 0;
    int hits = 0;
    for (auto _ : state) {
        const Ray& r = f.rays[i++ % kRays];
        hits += f.physics->raycast(r.from, r.dir, kRayLength).has_value();
    }
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_EngineRaycastClosest);

void BM_BulletRaycastClosest(benchmark::State& state) {
    BoxField& f = rayField();
    const btCollisionWorld& world = f.physics->bulletWorld();
    std::size_t i = 0;
    int hits = 0;
    for (auto _ : state) {
        const Ray& r = f.rays[i++ % kRays];
        btVector3 from = bt(r.from);
        // Bullet wants end points, not a direction and length: from (0, 10, 0) along (0, 0, 1) the
        // ray ends at (0, 10, 100). The conversion is part of the timed work.
        btVector3 to = bt(r.from + r.dir * kRayLength);
        btCollisionWorld::ClosestRayResultCallback cb(from, to);
        world.rayTest(from, to, cb);
        hits += cb.hasHit();
    }
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_BulletRaycastClosest);

void BM_EngineRaycastAll(benchmark::State& state) {
    BoxField& f = rayField();
    // Lives outside the loop so its storage can be reused from ray to ray, whereas Bullet's
    // all-hits callback is made anew for each ray.
    std::vector<eng::RaycastHit> out;
    std::size_t i = 0;
    std::size_t hits = 0;
    for (auto _ : state) {
        const Ray& r = f.rays[i++ % kRays];
        hits += f.physics->raycastAll(r.from, r.dir, kRayLength, eng::kDefaultRaycastMask, out);
    }
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_EngineRaycastAll);

void BM_BulletRaycastAll(benchmark::State& state) {
    BoxField& f = rayField();
    const btCollisionWorld& world = f.physics->bulletWorld();
    std::size_t i = 0;
    std::size_t hits = 0;
    for (auto _ : state) {
        const Ray& r = f.rays[i++ % kRays];
        btVector3 from = bt(r.from);
        btVector3 to = bt(r.from + r.dir * kRayLength);
        btCollisionWorld::AllHitsRayResultCallback cb(from, to);
        world.rayTest(from, to, cb);
        hits += static_cast<std::size_t>(cb.m_collisionObjects.size());
    }
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_BulletRaycastAll);

// One step with 200 bodies piled among 1,000 static boxes on the ground, kept awake so that
// every step does the full work.
void BM_PhysicsStep200Bodies(benchmark::State& state) {
    // Needs a field of its own, because stepping moves the bodies. The 150 untimed steps give them
    // 3 simulated seconds to fall and pile up.
    BoxField f(true);
    for (int i = 0; i < 150; ++i)
        f.physics->physicsStep(f.engine, 0.02f);
    for (auto _ : state) {
        for (eng::Rigidbody* b : f.bodies)
            b->wakeUp();
        f.physics->physicsStep(f.engine, 0.02f);
    }
}
BENCHMARK(BM_PhysicsStep200Bodies)->Unit(benchmark::kMicrosecond);

} // namespace

LONGSHOT_BENCH_MAIN([](const bench::Results& r, bench::Figures& f) {
    // Guards the division when the Bullet run left no time, for example because a filter excluded
    // it. A ratio of 1.2 means the engine's cast takes 20% longer than Bullet's.
    if (r.ns("BM_BulletRaycastClosest") > 0)
        f.set("raycast_closest_vs_bullet",
              r.ns("BM_EngineRaycastClosest") / r.ns("BM_BulletRaycastClosest"));
    if (r.ns("BM_BulletRaycastAll") > 0)
        f.set("raycast_all_vs_bullet", r.ns("BM_EngineRaycastAll") / r.ns("BM_BulletRaycastAll"));
    f.set("physics_step_200_bodies_us", r.us("BM_PhysicsStep200Bodies"));
})
