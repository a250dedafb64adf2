/*
 * Checks that instance ids are distinct and non-zero, and that handles of several static types all
 * turn empty when their object is destroyed. Both tests create an Engine first and build their
 * objects through SceneObject.
 */
#include "engine/Ref.h"

#include <set>
#include <unordered_map>

#include <gtest/gtest.h>

#include "engine/Behaviour.h"
#include "engine/Engine.h"

namespace engine {
namespace {

// Does not derive from Object, so a Ref to it has to find the object's control block by
// dynamic_cast.
class IDamageable
{
public:
    virtual ~IDamageable() = default;
    virtual int Health() const = 0;
};

class Player : public Behaviour, public IDamageable
{
public:
    int Health() const override { return 10; }
};

TEST(RefTest, InstanceIdsAreUniqueAndNeverZero)
{
    Engine engine;
    std::set<std::int32_t> ids;
    for (int i = 0; i < 50; ++i) {
        SceneObject* object = SceneObject::Create("Object");
        ids.insert(object->GetInstanceID());
        ids.insert(object->AddComponent<Player>()->GetInstanceID());
        ids.insert(object->GetTransform()->GetInstanceID());
    }
    // Each of the 50 rounds adds three ids: object, component and transform. A duplicate would
    // leave the set smaller than 150.
    EXPECT_EQ(ids.size(), 150u);
    EXPECT_EQ(ids.count(0), 0u);
}

TEST(RefTest, RefsOfBasesAndInterfacesDieWithTheObject)
{
    Engine engine;
    SceneObject* object = SceneObject::Create("Hero");
    Player* player = object->AddComponent<Player>();
    const Ref<Player> asPlayer(player);
    const Ref<Behaviour> asBehaviour = asPlayer;
    const Ref<IDamageable> asInterface(player);
    std::unordered_map<int, Ref<Object>> byId{{player->GetInstanceID(), Ref<Object>(player)}};

    EXPECT_EQ(asInterface->Health(), 10);
    EXPECT_TRUE(asBehaviour == asPlayer.Get());
    EXPECT_TRUE(asPlayer == Ref<Player>(player));
    EXPECT_FALSE(asPlayer == nullptr);

    // Destroys the scene object, not the player; the component's handles must empty along with it.
    Object::DestroyImmediate(object);
    EXPECT_FALSE(asPlayer);
    EXPECT_FALSE(asBehaviour);
    EXPECT_FALSE(asInterface);
    EXPECT_FALSE(byId.begin()->second);
    EXPECT_TRUE(asPlayer == nullptr) << "a destroyed object compares equal to none";
    EXPECT_FALSE(Ref<Player>());
}

}  // namespace
}  // namespace engine
