// The soldier's animator: each "enemy_state" value reaches its state, the dead stay down, and
// the firing loop calls the fire sound and shows the flash on its shot frame.

#include "AssetFixture.h"
#include "content/assets/SoldierAnimation.h"
#include "content/assets/SoldierModel.h"
#include "content/assets/SoldierRig.h"
#include "platform/animation/Animator.h"
#include "platform/core/Log.h"

#include <string>

namespace {

// Stands in for the enemy component that the firing loop calls by name.
class FireCounter : public eng::Component {
    ENG_COMPONENT(FireCounter, eng::Component)
  public:
    static void bindMethods(eng::MethodBinder<FireCounter>& b) {
        b.bind("FireSound", &FireCounter::FireSound);
    }
    void FireSound() { ++shots; }
    int shots = 0;
};

class SoldierAnimation : public assettest::AssetFixture {
  protected:
    void SetUp() override {
        AssetFixture::SetUp();
        eng::GameObject& root = make("Soldier");
        parts = content::models::soldier(root);
        counter = &root.addComponent<FireCounter>();
        anim = &root.addComponent<eng::Animator>(content::soldierController());
        engine.frame(kFrame);
    }
    void set(int value) { anim->setInteger("enemy_state", value); }

    content::SoldierParts parts;
    FireCounter* counter = nullptr;
    eng::Animator* anim = nullptr;
};

TEST_F(SoldierAnimation, EachEnemyStateReachesItsStateFromAnyLiveOne) {
    using S = content::SoldierStates;
    const std::pair<int, const char*> states[] = {
        {1, S::kWalking},  {3, S::kMoving}, {2, S::kIdle},   {7, S::kShooting}, {1, S::kWalking},
        {7, S::kShooting}, {2, S::kIdle},   {3, S::kMoving}, {7, S::kShooting}, {4, S::kDead}};
    EXPECT_EQ(anim->currentStateName(), S::kIdle);
    for (const auto& [value, state] : states) {
        set(value);
        run(0.6f); // long enough for the rifle to come up before the firing loop
        EXPECT_EQ(anim->currentStateName(), state) << "enemy_state " << value;
    }
}

TEST_F(SoldierAnimation, BindsEveryPartWithoutAWord) {
    eng::LogCapture log;
    for (int value : {1, 3, 7, 2, 4}) {
        set(value);
        run(0.5f);
    }
    EXPECT_EQ(log.countLevel(eng::LogLevel::Warning), 0);
    EXPECT_EQ(log.countLevel(eng::LogLevel::Error), 0);
}

TEST_F(SoldierAnimation, TheDeadFallAndStayDown) {
    set(4);
    run(1.5f);
    const eng::Quat lying = parts.body->transform().rotation();
    EXPECT_LT(std::abs(parts.body->transform().up().y), 0.1f); // flat on the ground
    // A paratrooper's late landing call writes 7, others may write anything: he stays down.
    for (int value : {7, 2, 1, 3}) {
        set(value);
        run(0.5f);
        EXPECT_EQ(anim->currentStateName(), content::SoldierStates::kDead);
    }
    EXPECT_LT(eng::math::angle(parts.body->transform().rotation(), lying), 0.5f);
    EXPECT_FALSE(parts.muzzleFlash->activeSelf());
}

TEST_F(SoldierAnimation, FiringLoopShootsOncePerRhythmWithAFlashOnTheShot) {
    using F = content::SoldierFiring;
    set(7);
    int flashFrames = 0, frames = 0;
    const float seconds = F::kRaiseSeconds + 2.0f * F::kLoopSeconds + 0.1f;
    while (static_cast<float>(frames) * kFrame < seconds) {
        engine.frame(kFrame);
        ++frames;
        flashFrames += parts.muzzleFlash->activeSelf() ? 1 : 0;
    }
    EXPECT_EQ(counter->shots, 2);
    // Two short flashes, a few frames each.
    EXPECT_GE(flashFrames, 2);
    EXPECT_LE(flashFrames, 2 * static_cast<int>(F::kFlashSeconds / kFrame + 2.0f));
    // The first shot comes about when the first hit on the player does.
    EXPECT_NEAR(F::kRaiseSeconds + F::kShotAt, 3.0f, 0.1f);
    // Leaving the loop puts the flash out.
    set(2);
    run(0.2f);
    EXPECT_FALSE(parts.muzzleFlash->activeSelf());
}

} // namespace

namespace {

// The ways of standing about differ in legs, arms and rifle, but the head (which carries its
// collider) stands where it does in the first, moment by moment; the rifle stays in both hands.
TEST_F(SoldierAnimation, IdleVariantsKeepTheHeadWhereItIsAndTheRifleInTheHands) {
    std::vector<content::SoldierParts> variants;
    std::vector<eng::Animator*> anims;
    for (int v = 0; v < content::kSoldierIdleVariants; ++v) {
        const std::string name = "Idler" + std::to_string(v);
        eng::GameObject& root = make(name.c_str()); // every one at the origin
        variants.push_back(content::models::soldier(root));
        anims.push_back(&root.addComponent<eng::Animator>(content::soldierController(v)));
    }
    bool differ = false;
    for (int step = 0; step < 20; ++step) {
        run(0.2f);
        const eng::Vec3 head = variants[0].head->transform().position();
        for (std::size_t v = 0; v < variants.size(); ++v) {
            SCOPED_TRACE(v);
            const content::SoldierParts& p = variants[v];
            EXPECT_LT(glm::distance(p.head->transform().position(), head), 1e-4f);
            // The hands (at the arms' reach) lie on the rifle's line, near its grip and fore-end.
            for (const eng::GameObject* arm : {p.leftArm, p.rightArm}) {
                const eng::Vec3 hand = arm->transform().localToWorld() *
                                       eng::Vec4(0.0f, -content::soldierrig::kArmReach, 0.0f, 1.0f);
                const eng::Mat4 rifle = p.rifle->transform().localToWorld();
                const eng::Vec3 local = glm::inverse(rifle) * eng::Vec4(hand, 1.0f);
                EXPECT_LT(std::hypot(local.x, local.y + 0.04f), 0.09f) << local.z;
                EXPECT_GT(local.z, -0.12f);
                EXPECT_LT(local.z, 0.5f);
            }
            if (v > 0)
                differ |= glm::distance(p.rifle->transform().position(),
                                        variants[0].rifle->transform().position()) > 0.01f;
        }
    }
    EXPECT_TRUE(differ);
}

} // namespace
