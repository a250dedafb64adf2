/*
 * Steps the engine frame by frame and checks when the contact pass reports enter and exit, and
 * with which point and normal. Board and Ball are components that note what their callbacks
 * receive, and the tests read those notes between steps. Engine::Step runs the contact pass before
 * Update, so a move made in Update is seen one frame later, while a move made between steps is
 * seen in the very next one.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace {

using engine::Vector3;

class Board : public engine::Behaviour, public engine::ICollisionHandler
{
public:
    void OnCollisionEnter(const engine::Collision& collision) override
    {
        m_enterFrame = engine::Time::FrameCount();
        m_contact = collision.GetContact(0);
        m_other = collision.m_collider;
    }
    void OnCollisionExit(const engine::Collision&) override { ++m_exits; }

    // Empty until the first enter, so a test can tell "no contact yet" from any frame number.
    std::optional<int> m_enterFrame;
    engine::ContactPoint m_contact;
    engine::Collider* m_other = nullptr;
    int m_exits = 0;
};

class Ball : public engine::Behaviour, public engine::ICollisionHandler
{
public:
    void Update() override
    {
        // With the path used up the ball stays where it is, so a position set by the test is not
        // overwritten.
        if (m_path.empty())
            return;
        GetTransform()->SetPosition(m_path.front());
        m_path.erase(m_path.begin());
        m_movedFrame = engine::Time::FrameCount();
    }
    void OnCollisionEnter(const engine::Collision& collision) override { m_normal = collision.GetContact(0).m_normal; }

    std::vector<Vector3> m_path;
    int m_movedFrame = -1;
    std::optional<Vector3> m_normal;
};

struct ContactCase
{
    const char* m_name;
    Vector3 m_touching;
    Vector3 m_point;
    Vector3 m_normalIntoBoard;
};

class ContactPassTest : public ::testing::TestWithParam<ContactCase>
{
protected:
    ContactPassTest()
    {
        auto* board = engine::SceneObject::Create("Backboard");
        board->AddComponent<engine::BoxCollider>()->SetSize({1.8f, 1.05f, 0.05f});
        m_board = board->AddComponent<Board>();
        auto* ball = engine::SceneObject::Create("Ball");
        ball->GetTransform()->SetPosition({0, 0, -3});
        ball->AddComponent<engine::SphereCollider>()->SetRadius(0.121f);
        ball->AddComponent<engine::Rigidbody>();
        m_ball = ball->AddComponent<Ball>();
    }

    // Constructed before the constructor body, which needs a running engine to create objects. The
    // objects belong to the engine, so the two pointers below are borrowed.
    engine::Engine m_engine;
    Board* m_board = nullptr;
    Ball* m_ball = nullptr;
};

TEST_P(ContactPassTest, ABallMovedInUpdateMeetsTheBoardNextFrameWithPointAndNormal)
{
    // Frame 1's Update moves the ball to z -1, still clear of the board, and frame 2's moves it to
    // the touching position. The pass of frame 2 has already run by then, so the enter arrives in
    // frame 3.
    m_ball->m_path = {{0, 0, -1}, GetParam().m_touching};
    m_engine.Step(1.0f / 60);
    m_engine.Step(1.0f / 60);
    EXPECT_FALSE(m_board->m_enterFrame) << "the pass ran before this frame's Update moved the ball";
    const int moved = m_ball->m_movedFrame;
    m_engine.Step(1.0f / 60);
    ASSERT_TRUE(m_board->m_enterFrame);
    EXPECT_EQ(*m_board->m_enterFrame, moved + 1);
    EXPECT_EQ(m_board->m_other, m_ball->GetComponent<engine::SphereCollider>());
    EXPECT_NEAR((m_board->m_contact.m_point - GetParam().m_point).Magnitude(), 0.0f, 1e-4f) << GetParam().m_name;
    EXPECT_NEAR((m_board->m_contact.m_normal - GetParam().m_normalIntoBoard).Magnitude(), 0.0f, 1e-3f);
    ASSERT_TRUE(m_ball->m_normal);
    EXPECT_NEAR((*m_ball->m_normal + GetParam().m_normalIntoBoard).Magnitude(), 0.0f, 1e-3f) << "the ball sees it mirrored";

    m_engine.Step(1.0f / 60);
    EXPECT_EQ(m_board->m_exits, 0) << "a lasting contact enters once";
    m_ball->GetTransform()->SetPosition({0, 0, -3});
    m_engine.Step(1.0f / 60);
    EXPECT_EQ(m_board->m_exits, 1);
}

// Half the board's size puts its front face at z -0.025 and its side at x 0.9. Head-on, the centre
// is 0.075 from the face, inside the radius 0.121. Glancing, the nearest point is the edge (0.9,
// 0, -0.025), about 0.056 from the centre, and the normal runs from the centre to that edge.
INSTANTIATE_TEST_SUITE_P(Contacts, ContactPassTest,
                         ::testing::Values(ContactCase{"head-on", {0, 0.2f, -0.1f}, {0, 0.2f, -0.025f}, {0, 0, 1}},
                                           ContactCase{"glancing", {0.95f, 0, -0.05f}, {0.9f, 0, -0.025f},
                                                       Vector3{-0.05f, 0, 0.025f}.Normalized()}));

TEST(ContactPairTest, StaticPairsTriggersAndDisabledCollidersFollowTheirRules)
{
    engine::Engine engine;
    auto* a = engine::SceneObject::Create("A");
    a->AddComponent<engine::SphereCollider>();
    auto* board = engine::SceneObject::Create("B")->AddComponent<Board>();
    board->GetSceneObject()->AddComponent<engine::BoxCollider>();
    engine.Step(1.0f / 60);
    EXPECT_FALSE(board->m_enterFrame) << "two static colliders never touch";

    // The Rigidbody ends the static pairing, so in the next step only the disabled collider can
    // hold the contact back.
    a->AddComponent<engine::Rigidbody>();
    a->GetComponent<engine::SphereCollider>()->SetEnabled(false);
    engine.Step(1.0f / 60);
    EXPECT_FALSE(board->m_enterFrame);
    a->GetComponent<engine::SphereCollider>()->SetEnabled(true);
    engine.Step(1.0f / 60);
    EXPECT_TRUE(board->m_enterFrame);
    a->GetComponent<engine::SphereCollider>()->SetEnabled(false);
    engine.Step(1.0f / 60);
    EXPECT_EQ(board->m_exits, 0) << "a collider that stops taking part ends its contacts silently";
}

}  // namespace
