// World read-backs through a scaled hierarchy: a scale set and set back to one must read back
// exactly as one never set.

#include "CoreFixture.h"

#include <cstring>

namespace {

bool sameBits(const eng::Vec3& a, const eng::Vec3& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

class Transforms : public test::CoreFixture {
  protected:
    void SetUp() override {
        loadScene([](eng::Scene&) {});
    }
    // Root -> middle -> leaf, turned and moved on every level.
    eng::Transform& chain() {
        auto& root = engine.createObject("Root");
        auto& middle = root.createChild("Middle");
        auto& leaf = middle.createChild("Leaf");
        root.transform().setLocalPosition({1.0f, 2.0f, 3.0f});
        root.transform().setLocalEulerAngles({0.0f, 30.0f, 0.0f});
        middle.transform().setLocalPosition({0.5f, 0.0f, -2.0f});
        middle.transform().setLocalEulerAngles({10.0f, 0.0f, 5.0f});
        leaf.transform().setLocalPosition({0.0f, 1.5f, 0.25f});
        return leaf.transform();
    }
};

} // namespace

TEST_F(Transforms, ScalesUpTheHierarchyReadBackAndAScaleSetBackToOneReadsAsNeverSet) {
    eng::Transform& leaf = chain();
    eng::Transform& middle = *leaf.parent();
    const eng::Vec3 point{0.3f, -0.7f, 1.1f};
    const eng::Vec3 plainWorld = leaf.transformPoint(point);
    const eng::Vec3 plainBack = leaf.inverseTransformPoint(plainWorld);

    middle.setLocalScale({2.0f, 1.0f, 3.0f});
    EXPECT_EQ(leaf.lossyScale(), eng::Vec3(2.0f, 1.0f, 3.0f));
    const eng::Vec3 world = leaf.transformPoint(point);
    EXPECT_FALSE(sameBits(world, plainWorld));
    const eng::Vec3 back = leaf.inverseTransformPoint(world);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(back[i], point[i], 1e-5f);

    middle.setLocalScale(eng::Vec3(1.0f));
    EXPECT_EQ(leaf.lossyScale(), eng::Vec3(1.0f));
    EXPECT_TRUE(sameBits(leaf.transformPoint(point), plainWorld));
    EXPECT_TRUE(sameBits(leaf.inverseTransformPoint(plainWorld), plainBack));
}
