// One frame of a level-sized scene at 1280 x 720 under whatever GL the machine has (the test
// machine's software renderer): about 3000 shapes of houses, trees, cover, trucks and
// soldiers, a sky and fog. Needs a display (a virtual one will do).

#include "platform/core/Camera.h"
#include "platform/core/Color.h"
#include "platform/core/Engine.h"
#include "platform/core/Environment.h"
#include "platform/core/MeshBuilder.h"
#include "platform/core/MeshRenderer.h"
#include "render/GlWindow.h"
#include "render/RenderTarget.h"
#include "render/Renderer.h"
#include "support/BenchSummary.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <random>

namespace {

using namespace eng;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kShapes = 3000;

class Diorama {
  public:
    explicit Diorama(Engine& engine) : engine_(engine) {}

    /// Fills the scene with about `shapes` shapes in front of a camera at the firing spot.
    int build(int shapes) {
        engine_.createObject("environment").addComponent<Environment>();
        auto& cam = engine_.createObject("camera");
        cam.setTag("MainCamera");
        cam.transform().setPosition({0.0f, 6.0f, -10.0f});
        cam.transform().setEulerAngles({6.0f, 0.0f, 0.0f});
        cam.addComponent<Camera>().fieldOfView = 55.0f;
        put(PrimitiveShape::Plane, {0, 0, 300}, {1200, 1, 1200}, 0xd8c39a);
        for (int i = 0; i < 14; ++i)
            put(PrimitiveShape::Box, {-420.0f + i * 65.0f, 8.0f, 520.0f + u() * 60.0f},
                {90.0f, 30.0f + u() * 50.0f, 60.0f}, 0x8d8275, u() * 40.0f - 20.0f);
        MeshPtr truck = truckMesh();
        while (count_ < shapes) {
            Vec3 at{(u() - 0.5f) * 300.0f, 0.0f, 30.0f + u() * 380.0f};
            float k = u();
            if (k < 0.12f)
                house(at);
            else if (k < 0.3f)
                tree(at);
            else if (k < 0.45f)
                sandbags(at);
            else if (k < 0.6f)
                cover(at);
            else if (k < 0.64f)
                parked(truck, at);
            else if (k < 0.8f)
                soldier(at);
            else
                rock(at);
        }
        return count_;
    }

  private:
    float u() { return dist_(rng_); }

    GameObject& put(PrimitiveShape s, Vec3 p, Vec3 scale, std::uint32_t hex, float yaw = 0.0f,
                    GameObject* parent = nullptr) {
        auto& o = engine_.createObject("shape", parent);
        o.transform().setLocalPosition(p);
        o.transform().setLocalScale(scale);
        o.transform().setLocalEulerAngles({0.0f, yaw, 0.0f});
        o.addComponent<MeshRenderer>(s, colorFromHex(hex));
        ++count_;
        return o;
    }

    static MeshPtr truckMesh() {
        MeshBuilder b;
        b.addBox({0, 1.0f, 0}, {2.4f, 1.0f, 6.0f}, colorFromHex(0x5a6236));
        b.addBox({0, 2.2f, 2.0f}, {2.3f, 1.4f, 1.8f}, colorFromHex(0x5a6236));
        for (int w = 0; w < 3; ++w)
            for (int side = -1; side <= 1; side += 2)
                b.addShape(PrimitiveShape::Cylinder,
                           glm::translate(Mat4(1), Vec3(side * 1.25f, 0.5f, -2.0f + w * 2.0f)) *
                               glm::rotate(Mat4(1), 1.5708f, Vec3(0, 0, 1)) *
                               glm::scale(Mat4(1), Vec3(1.0f, 0.4f, 1.0f)),
                           colorFromHex(0x2a2a2a));
        return b.build("truck");
    }

    void house(Vec3 at) {
        float w = 6 + u() * 6, h = 4 + u() * 5, yaw = u() * 90;
        put(PrimitiveShape::Box, at + Vec3(0, h / 2, 0), {w, h, w * 0.8f}, 0xb9b4aa, yaw);
        put(PrimitiveShape::Cone, at + Vec3(0, h + 1.2f, 0), {w * 1.25f, 2.4f, w * 1.05f}, 0x9c4a36,
            yaw);
    }
    void tree(Vec3 at) {
        put(PrimitiveShape::Cylinder, at + Vec3(0, 1, 0), {0.4f, 2.0f, 0.4f}, 0x7a5a3a);
        put(PrimitiveShape::Cone, at + Vec3(0, 3.5f, 0), {2.6f, 4.0f, 2.6f}, 0x6b7a3a);
    }
    void sandbags(Vec3 at) {
        for (int b = 0; b < 3; ++b)
            put(PrimitiveShape::Capsule, at + Vec3(b * 0.9f, 0.25f, 0), {0.5f, 0.45f, 0.9f},
                0xa7a35a, 90);
    }
    void cover(Vec3 at) {
        put(PrimitiveShape::Cylinder, at + Vec3(0, 0.6f, 0), {0.8f, 1.2f, 0.8f}, 0x5a6236);
        put(PrimitiveShape::Box, at + Vec3(1.2f, 0.5f, 0), {1, 1, 1}, 0x7a5a3a, u() * 90);
    }
    void parked(const MeshPtr& truck, Vec3 at) {
        auto& o = engine_.createObject("truck");
        o.transform().setPosition(at);
        o.transform().setEulerAngles({0, u() * 360, 0});
        o.addComponent<MeshRenderer>(truck);
        ++count_;
    }
    void soldier(Vec3 at) {
        auto& root = engine_.createObject("soldier");
        root.transform().setPosition(at);
        root.transform().setEulerAngles({0, 180 + (u() - 0.5f) * 60, 0});
        put(PrimitiveShape::Capsule, {0, 1.25f, 0}, {0.5f, 0.4f, 0.32f}, 0x3f4a2c, 0, &root);
        put(PrimitiveShape::Box, {0, 1.35f, 0}, {0.52f, 0.1f, 0.34f}, 0xa8402f, 0, &root);
        put(PrimitiveShape::Sphere, {0, 1.8f, 0}, {0.3f, 0.3f, 0.3f}, 0xd2a27a, 0, &root);
        put(PrimitiveShape::Sphere, {0, 1.88f, 0}, {0.34f, 0.22f, 0.34f}, 0x3f4a2c, 0, &root);
        put(PrimitiveShape::Box, {-0.12f, 0.45f, 0}, {0.16f, 0.9f, 0.2f}, 0x3f4a2c, 0, &root);
        put(PrimitiveShape::Box, {0.12f, 0.45f, 0}, {0.16f, 0.9f, 0.2f}, 0x3f4a2c, 0, &root);
        put(PrimitiveShape::Box, {0.2f, 1.3f, 0.3f}, {0.08f, 0.08f, 1.0f}, 0x2a2a2a, 0, &root);
    }
    void rock(Vec3 at) {
        float s = 0.5f + u() * 2.5f;
        put(PrimitiveShape::Sphere, at + Vec3(0, s * 0.3f, 0), {s * 1.4f, s * 0.8f, s}, 0x8d8275,
            u() * 180);
    }

    Engine& engine_;
    std::mt19937 rng_{7};
    std::uniform_real_distribution<float> dist_{0.0f, 1.0f};
    int count_ = 0;
};

void BM_RenderFrame3000Shapes(benchmark::State& state) {
    GlWindow window;
    GlWindowConfig config;
    config.hidden = true;
    config.vsync = false;
    std::string error;
    if (!window.open(config, error)) {
        state.SkipWithError(("no display: " + error).c_str());
        return;
    }
    {
        Renderer renderer;
        RenderTarget target;
        if (!renderer.init() || !target.create(kWidth, kHeight)) {
            state.SkipWithError("no OpenGL 3.3 drawing");
            return;
        }
        Engine engine;
        engine.setScreenSize({static_cast<float>(kWidth), static_cast<float>(kHeight)});
        engine.scenes().addScene("bench", [](Scene&) {});
        engine.scenes().load(0);
        engine.flush();
        int shapes = Diorama(engine).build(kShapes);
        engine.flush();
        target.bind();
        for (int warm = 0; warm < 3; ++warm)
            renderer.drawFrame(engine, kWidth, kHeight);
        glFinish();
        for (auto _ : state) {
            renderer.drawFrame(engine, kWidth, kHeight);
            glFinish(); // the software rasteriser works behind the calls
        }
        state.counters["shapes"] = shapes;
        state.counters["drawn"] = renderer.sceneStats().instances;
        state.counters["draw_calls"] = renderer.sceneStats().drawCalls;
        state.counters["triangles"] = static_cast<double>(renderer.sceneStats().triangles);
        RenderTarget::unbind();
    }
    window.close();
}
BENCHMARK(BM_RenderFrame3000Shapes)->Unit(benchmark::kMillisecond);

} // namespace

LONGSHOT_BENCH_MAIN([](const bench::Results& r, bench::Figures& f) {
    if (r.ns("BM_RenderFrame3000Shapes") > 0)
        f.set("render_frame_3000_shapes_ms", r.ns("BM_RenderFrame3000Shapes") / 1e6);
})
