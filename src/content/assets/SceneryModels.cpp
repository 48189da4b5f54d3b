#include "SceneryModels.h"

#include "ModelPieces.h"
#include "levelplay/Palette.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <mutex>
#include <string>

namespace content::models {
namespace {

using eng::PrimitiveShape;
using eng::Vec3;
using eng::Vec4;
using pieces::shape;

// Pieces come in a few sizes used many times over: each size is built once and shared.
eng::MeshPtr cached(const std::string& key, const std::function<eng::MeshPtr()>& make) {
    // The lock is held while `make` runs, so threads asking for the same size build it once. The
    // mutex isn't recursive: a builder that calls `cached` itself would hang.
    static std::mutex lock;
    static std::map<std::string, eng::MeshPtr> meshes;
    std::lock_guard<std::mutex> guard(lock);
    // Makes an empty slot for a new key. If `make` throws, the slot stays empty and the next call
    // tries again. Entries are not dropped, so a mesh outlives the objects that used it.
    eng::MeshPtr& slot = meshes[key];
    if (!slot) slot = make();
    return slot;
}

// Sizes are rounded to hundredths: a wall 3 long and 2.5 high gives wall:300:250. Sizes that round
// alike share the mesh that was built first, so heights 2.501 and 2.504 look the same.
std::string keyOf(const char* kind, std::initializer_list<float> values) {
    std::string key = kind;
    for (float v : values)
        key += ":" + std::to_string(std::lround(v * 100.0f));
    return key;
}

// A shade of `c` for one face, the same on every run: flat faces read better when each one
// differs a little.
Vec4 shade(const Vec4& c, unsigned seed) {
    // Unsigned overflow wraps, which the hash relies on; the shift then mixes high bits into the
    // low ones that the remainder uses. `k` runs from 0.92 to just under 1.08: seed 0 gives
    // remainder 951, so k is about 1.072.
    seed = seed * 2654435761u + 0x9e3779b9u;
    seed ^= seed >> 15;
    const float k = 0.92f + 0.16f * static_cast<float>(seed % 1000u) / 1000.0f;
    return {glm::min(Vec3(c) * k, Vec3(1.0f)), c.w};
}

Bounds finish(eng::GameObject& root, eng::MeshPtr mesh) {
    // Read before the mesh is moved away on the next line. The bounds are in the mesh's own space,
    // without the root's scale.
    const Vec3 lo = mesh->boundsMin(), hi = mesh->boundsMax();
    root.addComponent<eng::MeshRenderer>(std::move(mesh));
    return {(lo + hi) * 0.5f, hi - lo};
}

eng::MeshPtr buildingMesh(const Vec3& size, bool flatRoof) {
    eng::MeshBuilder b;
    const float w = size.x, h = size.y, d = size.z;
    const Vec4 wallColor = flatRoof ? Palette::kConcrete : Palette::kSand;
    b.addBox({0.0f, h * 0.5f, 0.0f}, size, wallColor);
    b.addBox({0.0f, 0.15f, 0.0f}, {w + 0.12f, 0.3f, d + 0.12f}, Palette::kRock);
    // Windows: a row per storey on every side; a door in the middle of the front.
    const int storeys = std::max(1, static_cast<int>(std::lround(h / 3.0f)));
    // Whole storeys fill the height exactly: 7 high rounds to 2 storeys of 3.5. A very low
    // building still gets one.
    const float storey = h / static_cast<float>(storeys);
    auto row = [&](float along, float y, bool front, float sign) {
        const int n = std::max(1, static_cast<int>(along / 2.4f));
        for (int i = 0; i < n; ++i) {
            // Centres the windows in equal shares of the wall: 10 along gives n = 4 and u of
            // -0.375, -0.125, 0.125 and 0.375, so they sit from -3.75 to 3.75.
            const float u = (static_cast<float>(i) + 0.5f) / static_cast<float>(n) - 0.5f;
            if (front)
                b.addBox({u * along, y, sign * (d * 0.5f + 0.02f)}, {0.8f, 1.0f, 0.06f},
                         Palette::kWindow);
            else
                b.addBox({sign * (w * 0.5f + 0.02f), y, u * along}, {0.06f, 1.0f, 0.8f},
                         Palette::kWindow);
        }
    };
    for (int s = 0; s < storeys; ++s) {
        const float y = storey * (static_cast<float>(s) + 0.6f);
        for (float sign : {-1.0f, 1.0f}) {
            // Skips the ground-floor row on the +z side, where the door goes.
            if (s > 0 || sign < 0.0f) row(w, y, true, sign);
            row(d, y, false, sign);
        }
    }
    b.addBox({0.0f, 1.05f, d * 0.5f + 0.03f}, {1.1f, 2.1f, 0.06f}, Palette::kTimber);
    if (flatRoof) {
        b.addBox({0.0f, h + 0.1f, 0.0f}, {w + 0.2f, 0.2f, d + 0.2f}, Palette::kRock);
        for (float sign : {-1.0f, 1.0f}) {
            // The parapet goes from h + 0.2, the slab's top, to h + 0.8, so a flat-roofed building
            // is 0.8 taller than the size asked for.
            b.addBox({0.0f, h + 0.5f, sign * (d * 0.5f)}, {w + 0.2f, 0.6f, 0.2f},
                     Palette::kConcrete);
            b.addBox({sign * (w * 0.5f), h + 0.5f, 0.0f}, {0.2f, 0.6f, d + 0.2f},
                     Palette::kConcrete);
        }
        return b.build("Building");
    }
    // Pitched roof along x with eaves, and the gables filled in.
    const float rise = std::min(w, d) * 0.35f, eave = 0.35f;
    const float x0 = -w * 0.5f - eave, x1 = w * 0.5f + eave, z = d * 0.5f + eave;
    // Carries the slope on past the wall, so the roof still passes through the wall's top edge at
    // height h. With d = 6 and rise 2.1 the eave is 0.35 * 2.1 / 3 = 0.245 below h.
    const float yEave = h - eave * rise / (d * 0.5f);
    const Vec3 ridgeA{x0, h + rise, 0.0f}, ridgeB{x1, h + rise, 0.0f};
    for (float sign : {-1.0f, 1.0f}) {
        const Vec3 e0{x0, yEave, sign * z}, e1{x1, yEave, sign * z};
        if (sign > 0.0f) {
            // Each slope is two quads with opposite corner order, one facing up and a darker one
            // facing down, so the eaves show from below too. The other slope swaps the ends to
            // keep its upper face outward.
            b.addQuad(e0, e1, ridgeB, ridgeA, Palette::kRoofRed);
            b.addQuad(e0, ridgeA, ridgeB, e1, Palette::kRoofRed * Vec4(0.6f, 0.6f, 0.6f, 1.0f));
        } else {
            b.addQuad(e1, e0, ridgeA, ridgeB, shade(Palette::kRoofRed, 3));
            b.addQuad(e1, ridgeB, ridgeA, e0, Palette::kRoofRed * Vec4(0.6f, 0.6f, 0.6f, 1.0f));
        }
        const float gx = sign * w * 0.5f;
        // The gable's tip is lower than the ridge, so the triangle stays under the roof: rise 2.1
        // and d = 6 give 2.1 * 3 / 3.35 = 1.88 above h.
        const Vec3 g0{gx, h, -d * 0.5f}, g1{gx, h, d * 0.5f},
            top{gx, h + rise * (d * 0.5f) / z, 0.0f};
        if (sign > 0.0f)
            b.addTriangle(g0, top, g1, wallColor);
        else
            b.addTriangle(g1, top, g0, wallColor);
    }
    return b.build("House");
}

eng::MeshPtr wallMesh(float length, float height) {
    eng::MeshBuilder b;
    b.addBox({0.0f, height * 0.5f, 0.0f}, {length, height, 0.3f}, Palette::kConcrete);
    b.addBox({0.0f, height + 0.06f, 0.0f}, {length + 0.1f, 0.12f, 0.4f}, Palette::kRock);
    // At least two, since the spacing divides by posts - 1. A wall 9 long gets 4 posts, at -4.5,
    // -1.5, 1.5 and 4.5.
    const int posts = std::max(2, static_cast<int>(length / 3.0f) + 1);
    for (int i = 0; i < posts; ++i) {
        const float x =
            -length * 0.5f + length * static_cast<float>(i) / static_cast<float>(posts - 1);
        b.addBox({x, (height + 0.15f) * 0.5f, 0.0f}, {0.45f, height + 0.15f, 0.45f},
                 shade(Palette::kConcrete, 7));
    }
    return b.build("Wall");
}

eng::MeshPtr sandbagMesh(float length) {
    eng::MeshBuilder b;
    b.keepCoarserLevels();
    b.setRoundDetail(6, 4);
    constexpr float kBag = 0.6f;
    const int perCourse = std::max(1, static_cast<int>(std::ceil(length / kBag)));
    const float step = length / static_cast<float>(perCourse);
    unsigned n = 0;
    for (int course = 0; course < 3; ++course) {
        const float offset = course % 2 == 1 ? step * 0.5f : 0.0f;
        const int count = course % 2 == 1 ? perCourse - 1 : perCourse;
        for (int i = 0; i < count; ++i) {
            const float x = -length * 0.5f + step * (static_cast<float>(i) + 0.5f) + offset;
            const Vec4 c = shade(
                n % 3 == 0 ? Palette::kCanvas : Palette::kSand * Vec4(0.85f, 0.85f, 0.8f, 1.0f), n);
            shape(b, PrimitiveShape::Capsule, {x, 0.15f + 0.28f * static_cast<float>(course), 0.0f},
                  {0.3f, step * 0.53f, 0.42f}, c, {0.0f, 0.0f, 90.0f});
            ++n;
        }
    }
    return b.build("Sandbags");
}

eng::MeshPtr crateMesh(float s) {
    eng::MeshBuilder b;
    // Puts the frame's outer faces a little beyond the planks: for s = 1, e is 0.455, so the bars
    // end at 0.505 while the planks end at 0.49. Faces in the same plane would flicker.
    const float h = s * 0.5f, bar = s * 0.1f, e = h - bar * 0.5f + 0.005f * s;
    b.addBox({0.0f, h, 0.0f}, Vec3(s * 0.98f), Palette::kTimber);
    const Vec4 frame = Palette::kDarkWood;
    for (float a : {-e, e})
        for (float c : {-e, e}) {
            b.addBox({0.0f, h + a, c}, {s, bar, bar}, frame);
            b.addBox({a, h, c}, {bar, s, bar}, frame);
            b.addBox({a, h + c, 0.0f}, {bar, bar, s}, frame);
        }
    // A brace across the front and back.
    for (float z : {-h, h})
        b.addBox({0.0f, h, z}, {s * 1.2f, bar * 0.8f, bar * 0.5f}, frame,
                 eng::math::euler(0.0f, 0.0f, 45.0f));
    return b.build("Crate");
}

eng::MeshPtr barrelMesh(int variant) {
    eng::MeshBuilder b;
    b.keepCoarserLevels();
    const Vec4 body = variant == 1 ? Palette::kRust : Palette::kOliveDrab;
    shape(b, PrimitiveShape::Cylinder, {0.0f, 0.45f, 0.0f}, {0.6f, 0.9f, 0.6f}, body);
    for (float y : {0.22f, 0.68f})
        shape(b, PrimitiveShape::Cylinder, {0.0f, y, 0.0f}, {0.63f, 0.05f, 0.63f},
              body * Vec4(0.7f, 0.7f, 0.7f, 1.0f));
    shape(b, PrimitiveShape::Cylinder, {0.12f, 0.905f, 0.1f}, {0.08f, 0.02f, 0.08f},
          Palette::kDarkMetal);
    return b.build("Barrel");
}

eng::MeshPtr treeMesh(float height, int variant) {
    eng::MeshBuilder b;
    b.keepCoarserLevels();
    const float k = height / 6.0f;
    if (variant == 0) {
        shape(b, PrimitiveShape::Cylinder, {0.0f, 1.0f * k, 0.0f}, {0.3f * k, 2.0f * k, 0.3f * k},
              Palette::kTimber);
        const std::array<std::array<float, 3>, 3> tiers{
            {{1.4f, 2.2f, 2.6f}, {2.8f, 1.8f, 2.0f}, {4.1f, 1.3f, 1.8f}}};
        unsigned n = 0;
        for (const auto& [y, r, hgt] : tiers)
            shape(b, PrimitiveShape::Cone, {0.0f, (y + hgt * 0.5f) * k, 0.0f},
                  {r * 2.0f * k, hgt * k, r * 2.0f * k}, shade(Palette::kFoliage, n++));
    } else if (variant == 1) {
        shape(b, PrimitiveShape::Cylinder, {0.0f, 1.5f * k, 0.0f}, {0.35f * k, 3.0f * k, 0.35f * k},
              Palette::kTimber);
        const std::array<Vec4, 4> blobs{{{0.0f, 4.0f, 0.0f, 2.0f},
                                         {0.9f, 3.4f, 0.4f, 1.4f},
                                         {-0.8f, 3.5f, -0.5f, 1.5f},
                                         {0.2f, 4.8f, -0.3f, 1.3f}}};
        unsigned n = 0;
        for (const Vec4& s : blobs)
            shape(b, PrimitiveShape::Sphere, Vec3(s) * k, Vec3(s.w * 2.0f * k),
                  shade(Palette::kOlive, n++));
    } else {
        shape(b, PrimitiveShape::Cone, {0.0f, 2.2f * k, 0.0f}, {0.4f * k, 4.4f * k, 0.4f * k},
              Palette::kTimber);
        // Branches grow out and up from the trunk, each turned a different way round it.
        const std::array<std::pair<float, float>, 4> branches{
            {{0.0f, 50.0f}, {110.0f, 40.0f}, {200.0f, 55.0f}, {290.0f, 35.0f}}};
        float y = 1.8f;
        for (const auto& [yaw, tilt] : branches) {
            const eng::Quat turn = eng::math::euler(0.0f, yaw, tilt);
            const float length = 1.8f - 0.25f * (y - 1.8f);
            const Vec3 start(0.0f, y * k, 0.0f);
            b.addBox(start + turn * Vec3(0.0f, length * 0.5f * k, 0.0f),
                     {0.1f * k, length * k, 0.1f * k}, Palette::kDarkWood, turn);
            y += 0.6f;
        }
    }
    return b.build("Tree");
}

// A boulder: an icosahedron split once, its corners pushed in and out by a hash of where they
// are (so faces that share a corner still meet), squat, sunk a little into the ground.
eng::MeshPtr rockMesh(float size, int variant) {
    const float t = (1.0f + std::sqrt(5.0f)) * 0.5f;
    std::vector<Vec3> v = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0},
                           {0, -1, t}, {0, 1, t}, {0, -1, -t}, {0, 1, -t},
                           {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
    const int faces[20][3] = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                              {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                              {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                              {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
    // Normalising first puts the midpoints of split edges on the sphere along with the corners;
    // without it they would lie closer in than the corners do.
    auto bump = [&](Vec3 p) {
        p = glm::normalize(p);
        const float h = std::sin(p.x * 7.1f + static_cast<float>(variant) * 1.7f) *
                        std::cos(p.z * 6.3f - static_cast<float>(variant)) *
                        std::sin(p.y * 5.2f + 0.5f);
        const float r = 0.5f * size * (1.0f + 0.22f * h);
        // Flattens to 0.65 and lifts by 0.22, so where the hash is zero a rock of size 2 reaches
        // 0.21 below the ground.
        return Vec3(p.x * r, p.y * r * 0.65f + 0.22f * size,
                    p.z * r * (variant == 2 ? 1.3f : 1.0f));
    };
    eng::MeshBuilder b;
    unsigned n = 0;
    for (const auto& f : faces) {
        const Vec3 a = v[static_cast<std::size_t>(f[0])], c = v[static_cast<std::size_t>(f[1])],
                   d = v[static_cast<std::size_t>(f[2])];
        const Vec3 ac = (a + c) * 0.5f, cd = (c + d) * 0.5f, da = (d + a) * 0.5f;
        for (const auto& tri :
             {std::array<Vec3, 3>{a, ac, da}, {ac, c, cd}, {da, cd, d}, {ac, cd, da}})
            b.addTriangle(bump(tri[0]), bump(tri[1]), bump(tri[2]), shade(Palette::kRock, n++));
    }
    return b.build("Rock");
}

eng::MeshPtr ridgeMesh(float length, float height, float depth, unsigned seed) {
    const int nx = std::max(8, static_cast<int>(length / 4.0f));
    constexpr int kNz = 6;
    auto heightAt = [&](int ix, int iz) {
        const float u = static_cast<float>(ix) / static_cast<float>(nx); // 0..1 along
        const float w =
            static_cast<float>(iz) / static_cast<float>(kNz) * 2.0f - 1.0f; // -1..1 across
        // The rim is held at zero so the ridge meets flat ground on all four sides.
        if (iz == 0 || iz == kNz || ix == 0 || ix == nx) return 0.0f;
        // Rises from 0 to 1 over the first and last fifth, and is smoothed in the return: u = 0.1
        // gives 0.5 both before and after.
        const float ends = std::min(1.0f, std::min(u, 1.0f - u) * 5.0f);
        const float across = std::pow(1.0f - w * w, 1.2f);
        const float s = static_cast<float>(seed);
        // Stays between 0.5 and 1, so the crest varies along the ridge but never tops `height`.
        const float wobble =
            0.75f + 0.25f * std::sin(u * 17.0f + s) * std::cos(u * 7.0f - s * 0.7f);
        return height * across * (ends * ends * (3.0f - 2.0f * ends)) * wobble;
    };
    auto point = [&](int ix, int iz) {
        return Vec3(-length * 0.5f + length * static_cast<float>(ix) / static_cast<float>(nx),
                    heightAt(ix, iz),
                    -depth * 0.5f + depth * static_cast<float>(iz) / static_cast<float>(kNz));
    };
    eng::MeshBuilder b;
    unsigned n = 0;
    auto face = [&](const Vec3& a, const Vec3& c, const Vec3& d) {
        // Colour follows steepness: below about 32 degrees is grass, up to about 49 olive, and
        // steeper is rock. Corners must come in the order that gives an upward normal, or the
        // faces would all turn out rock.
        const Vec3 normal = glm::normalize(glm::cross(c - a, d - a));
        const Vec4 base = normal.y > 0.85f ? Palette::kDryGrass
                                           : (normal.y > 0.65f ? Palette::kOlive : Palette::kRock);
        b.addTriangle(a, c, d, shade(base, n++ + seed));
    };
    for (int ix = 0; ix < nx; ++ix)
        for (int iz = 0; iz < kNz; ++iz) {
            const Vec3 p00 = point(ix, iz), p10 = point(ix + 1, iz), p01 = point(ix, iz + 1),
                       p11 = point(ix + 1, iz + 1);
            face(p00, p01, p11);
            face(p00, p11, p10);
        }
    return b.build("Ridge");
}

eng::MeshPtr towerMesh(float height) {
    eng::MeshBuilder b;
    const float half = 1.1f;
    for (float x : {-half, half})
        for (float z : {-half, half}) {
            b.addBox({x * 1.08f, height * 0.5f, z * 1.08f}, {0.2f, height, 0.2f}, Palette::kTimber,
                     eng::math::euler(z * 2.0f, 0.0f, -x * 2.0f));
            b.addBox({x, height + 1.05f, z}, {0.12f, 2.1f, 0.12f}, Palette::kTimber);
        }
    // Cross braces on each side, two storeys of them.
    for (int side = 0; side < 4; ++side) {
        const float yaw = 90.0f * static_cast<float>(side);
        // Turns one side's middle point round the tower, so the same braces, rail and canvas serve
        // all four sides.
        const Vec3 out = eng::math::euler(0.0f, yaw, 0.0f) * Vec3(0.0f, 0.0f, half * 1.1f);
        for (float y : {height * 0.3f, height * 0.72f})
            for (float lean : {-38.0f, 38.0f})
                b.addBox({out.x, y, out.z}, {2.6f, 0.1f, 0.08f}, Palette::kDarkWood,
                         eng::math::euler(0.0f, yaw, lean));
        const Vec3 rail = eng::math::euler(0.0f, yaw, 0.0f) * Vec3(0.0f, 0.0f, 1.35f);
        b.addBox({rail.x, height + 0.95f, rail.z}, {2.8f, 0.1f, 0.1f}, Palette::kTimber,
                 eng::math::euler(0.0f, yaw, 0.0f));
        b.addBox({rail.x, height + 0.45f, rail.z}, {2.8f, 0.5f, 0.06f}, Palette::kCanvas,
                 eng::math::euler(0.0f, yaw, 0.0f));
    }
    // Its top is at height + 0.075, just under the Platform pivot that `tower` sets at height +
    // 0.08; keep the two in step.
    b.addBox({0.0f, height, 0.0f}, {2.9f, 0.15f, 2.9f}, Palette::kDarkWood);
    // Pyramid roof.
    const float r = 1.8f, y0 = height + 2.1f, y1 = height + 3.0f;
    const Vec3 apex{0.0f, y1, 0.0f};
    const Vec3 corners[4] = {{-r, y0, -r}, {r, y0, -r}, {r, y0, r}, {-r, y0, r}};
    for (int i = 0; i < 4; ++i) {
        const Vec3 a = corners[i], c = corners[(i + 1) % 4];
        b.addTriangle(a, apex, c, shade(Palette::kRoofRed, static_cast<unsigned>(i)));
        b.addTriangle(a, c, apex, Palette::kRoofRed * Vec4(0.6f, 0.6f, 0.6f, 1.0f));
    }
    return b.build("Tower");
}

} // namespace

Bounds building(eng::GameObject& root, const Vec3& size, bool flatRoof) {
    const Vec3 s = glm::max(size, Vec3(1.0f));
    // Capturing by reference works because `cached` runs the builder before it returns and doesn't
    // keep it.
    return finish(root, cached(keyOf(flatRoof ? "flat" : "house", {s.x, s.y, s.z}),
                               [&] { return buildingMesh(s, flatRoof); }));
}

Bounds wall(eng::GameObject& root, float length, float height) {
    length = std::max(length, 0.5f);
    height = std::max(height, 0.3f);
    return finish(
        root, cached(keyOf("wall", {length, height}), [&] { return wallMesh(length, height); }));
}

Bounds sandbags(eng::GameObject& root, float length) {
    length = std::max(length, 0.6f);
    return finish(root, cached(keyOf("sandbags", {length}), [&] { return sandbagMesh(length); }));
}

Bounds crate(eng::GameObject& root, float size) {
    size = std::max(size, 0.2f);
    return finish(root, cached(keyOf("crate", {size}), [&] { return crateMesh(size); }));
}

Bounds barrel(eng::GameObject& root, int variant) {
    variant = variant == 1 ? 1 : 0;
    return finish(root, cached(keyOf("barrel", {static_cast<float>(variant)}),
                               [&] { return barrelMesh(variant); }));
}

Bounds tree(eng::GameObject& root, float height, int variant) {
    height = std::max(height, 1.0f);
    // Out-of-range numbers go to the nearest kind: 7 gives 2, the bare tree.
    variant = std::clamp(variant, 0, 2);
    return finish(root, cached(keyOf("tree", {height, static_cast<float>(variant)}),
                               [&] { return treeMesh(height, variant); }));
}

Bounds rock(eng::GameObject& root, float size, int variant) {
    size = std::max(size, 0.2f);
    variant = std::clamp(variant, 0, 2);
    return finish(root, cached(keyOf("rock", {size, static_cast<float>(variant)}),
                               [&] { return rockMesh(size, variant); }));
}

Bounds ridge(eng::GameObject& root, float length, float height, float depth, unsigned seed) {
    length = std::max(length, 4.0f);
    height = std::max(height, 0.5f);
    depth = std::max(depth, 2.0f);
    // The seed is part of the key because it changes the shape; otherwise ridges of equal size
    // would all get the first one's mesh.
    return finish(root, cached(keyOf("ridge", {length, height, depth, static_cast<float>(seed)}),
                               [&] { return ridgeMesh(length, height, depth, seed); }));
}

Bounds tower(eng::GameObject& root, float height) {
    height = std::max(height, 2.0f);
    pieces::pivot(root, "Platform", {0.0f, height + 0.08f, 0.0f});
    return finish(root, cached(keyOf("tower", {height}), [&] { return towerMesh(height); }));
}

} // namespace content::models
