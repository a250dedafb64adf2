#include "core/singletons/BaseSingleton.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/async/Application.h"
#include "core/singletons/SimpleSingleton.h"
#include "core/util/Exceptions.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/testing/ConsoleCapture.h"

namespace singleton_test {

using Tarnby::Core::Application;
using Tarnby::Core::BaseSingleton;
using Tarnby::Core::SceneSingleton;
using Tarnby::Core::Singleton;
using Tarnby::Core::SingletonBehaviour;

std::vector<std::string>* s_awakeOrder = nullptr;

class LocalisationManager : public Singleton<LocalisationManager>
{
};

class ObjectPoolManager : public SceneSingleton<ObjectPoolManager>
{
};

class NetworkState : public SingletonBehaviour<NetworkState>
{
protected:
    void Awake() override
    {
        SingletonBehaviour<NetworkState>::Awake();
        if (s_awakeOrder)
            s_awakeOrder->push_back("NetworkState");
    }
};

class Unflagged : public BaseSingleton<Unflagged>
{
};

class Ordinary : public engine::Behaviour
{
protected:
    void Awake() override
    {
        if (s_awakeOrder)
            s_awakeOrder->push_back("Ordinary");
    }
};

class Settings : public Tarnby::Core::SimpleSingleton<Settings>
{
public:
    int* m_disposed = nullptr;
    void Dispose() override
    {
        if (m_disposed)
            ++*m_disposed;
    }
};

// The text of what `read` throws, or "" when it throws nothing.
template <class F>
std::string ErrorOf(F&& read)
{
    try {
        read();
    } catch (const std::exception& e) {
        return e.what();
    }
    return {};
}

class BaseSingletonTest : public ::testing::Test
{
protected:
    BaseSingletonTest() { engine::Time::SetFixedDeltaTime(1000.0f); }

    void Step() { engine.Step(1.0f / 60.0f); }

    void LoadScene(const std::string& name, engine::SceneManager::Builder builder)
    {
        engine::SceneManager::RegisterScene(name, std::move(builder));
        engine::SceneManager::LoadScene(name);
        Step();
    }

    engine::Engine engine;
};

TEST_F(BaseSingletonTest, ApplicationIsCreatedOnANamedObjectThatSurvivesASceneLoad)
{
    EXPECT_FALSE(Application::Exists());
    Application* application = Application::Instance();
    ASSERT_NE(application, nullptr);
    EXPECT_EQ(application->GetSceneObject()->Name(), "Application");
    EXPECT_EQ(Application::Instance(), application);
    EXPECT_TRUE(Application::Exists());

    LoadScene("Next", [](engine::Scene) {});
    EXPECT_EQ(Application::Instance(), application);
    EXPECT_EQ(application->GetSceneObject()->GetScene().Name(), "DontDestroyOnLoad");
}

TEST_F(BaseSingletonTest, SingletonsRunAheadOfOrdinaryComponents)
{
    EXPECT_EQ(engine::TypeOf<Application>().ExecutionOrder(), -31998);
    std::vector<std::string> order;
    s_awakeOrder = &order;
    LoadScene("Level", [](engine::Scene) {
        engine::SceneObject* object = engine::SceneObject::Create("Both");
        object->AddComponent<Ordinary>();
        object->AddComponent<NetworkState>();
    });
    s_awakeOrder = nullptr;
    EXPECT_EQ(order, (std::vector<std::string>{"NetworkState", "Ordinary"}));
}

TEST_F(BaseSingletonTest, AFindableSingletonPlacedInTheSceneIsTheInstance)
{
    LocalisationManager* placed = nullptr;
    LoadScene("Level", [&](engine::Scene) { placed = engine::SceneObject::Create("Strings")->AddComponent<LocalisationManager>(); });
    EXPECT_EQ(LocalisationManager::Instance(), placed);
    EXPECT_EQ(engine::SceneObject::Find("LocalisationManager"), nullptr) << "nothing was created";
}

TEST_F(BaseSingletonTest, TwoFindableInstancesRaiseTheMultipleInstancesErrorNamingBoth)
{
    engine::testing::ConsoleCapture console;  // the second one's Awake then reports the duplicate
    std::string error;
    // Inside a builder neither has run its Awake yet, so nothing is stored and both are found.
    LoadScene("Level", [&](engine::Scene) {
        engine::SceneObject::Create("First")->AddComponent<LocalisationManager>();
        engine::SceneObject::Create("Second")->AddComponent<LocalisationManager>();
        error = ErrorOf([] { LocalisationManager::Instance(); });
    });
    EXPECT_EQ(error, "Multiple instances of LocalisationManager attached to First, Second objects: ");
}

TEST_F(BaseSingletonTest, ASceneSingletonThatIsNotInTheSceneIsAnError)
{
    EXPECT_EQ(ErrorOf([] { ObjectPoolManager::Instance(); }),
              "Creating Singleton: ObjectPoolManager these should be instantiated in the scene not at runtime");
    EXPECT_EQ(engine::SceneObject::Find("ObjectPoolManager"), nullptr);

    ObjectPoolManager* placed = nullptr;
    LoadScene("Match", [&](engine::Scene) { placed = engine::SceneObject::Create("Pools")->AddComponent<ObjectPoolManager>(); });
    EXPECT_EQ(ObjectPoolManager::Instance(), placed);

    LoadScene("Menu", [](engine::Scene) {});
    EXPECT_FALSE(ObjectPoolManager::Exists()) << "it dies with its scene";
    EXPECT_THROW(ObjectPoolManager::Instance(), std::runtime_error);
}

TEST_F(BaseSingletonTest, ASecondComponentIsDestroyedAloneAndRaisesTheDuplicateError)
{
    NetworkState* first = NetworkState::Instance();
    engine::testing::ConsoleCapture console;
    engine::SceneObject* extra = engine::SceneObject::Create("Extra");
    const engine::Ref<NetworkState> second(extra->AddComponent<NetworkState>());
    EXPECT_TRUE(console.Contains(engine::LogSeverity::Error,
                                 "Multiple instances of singleton (type:NetworkState) detected! Very strange!"));
    Step();
    EXPECT_FALSE(second);
    EXPECT_EQ(engine::SceneObject::Find("Extra"), extra) << "its scene object stays";
    EXPECT_TRUE(NetworkState::Exists()) << "destroying the duplicate leaves the stored instance in place";
    EXPECT_EQ(NetworkState::Instance(), first);
}

TEST_F(BaseSingletonTest, ASceneLoadBringingAnotherInstanceDestroysOnlyTheNewComponent)
{
    Application* application = Application::Instance();
    engine::testing::ConsoleCapture console;
    LoadScene("Level", [](engine::Scene) {
        engine::SceneObject* holder = engine::SceneObject::Create("Holder");
        holder->AddComponent<Ordinary>();
        holder->AddComponent<Application>();
    });
    EXPECT_TRUE(console.Contains(engine::LogSeverity::Error,
                                 "Multiple instances of singleton (type:Application) detected! Very strange!"));
    engine::SceneObject* holder = engine::SceneObject::Find("Holder");
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->GetComponent<Application>(), nullptr);
    EXPECT_NE(holder->GetComponent<Ordinary>(), nullptr);
    EXPECT_EQ(Application::Instance(), application);
}

TEST_F(BaseSingletonTest, ExistsIsFalseOnceDestroyedAndTheNextReadMakesAFreshOne)
{
    const engine::Ref<NetworkState> first(NetworkState::Instance());
    engine::Object::DestroyImmediate(first->GetSceneObject());
    EXPECT_FALSE(NetworkState::Exists());
    EXPECT_EQ(engine::SceneObject::Find("NetworkState"), nullptr) << "Exists creates nothing";
    NetworkState* fresh = NetworkState::Instance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(first);
    EXPECT_TRUE(NetworkState::Exists());
}

TEST_F(BaseSingletonTest, AClassWithoutAFlagsDeclarationIsAnError)
{
    EXPECT_EQ(ErrorOf([] { Unflagged::Instance(); }), "Creating Singleton: Unflagged. Singleton is missing SingletonFlagsAttribute!");
}

TEST(BaseSingletonWithoutEngineTest, InstanceIsNoneOutsideARunningGame)
{
    EXPECT_EQ(Application::Instance(), nullptr);
    EXPECT_EQ(NetworkState::Instance(), nullptr);
    EXPECT_FALSE(Application::Exists());
}

TEST(SimpleSingletonTest, OneInstanceUntilDestroyedAndNoManualSecond)
{
    int disposed = 0;
    EXPECT_FALSE(Settings::Exists());
    Settings* settings = Settings::Instance();
    settings->m_disposed = &disposed;
    EXPECT_EQ(Settings::Instance(), settings);
    EXPECT_TRUE(Settings::Exists());

    try {
        Settings manual;
        FAIL() << "a second instance was made";
    } catch (const InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Singleton singleton_test::Settings already exist! Are you trying to instantiate it manually?");
    }

    Settings::Destroy();
    EXPECT_EQ(disposed, 1);
    EXPECT_FALSE(Settings::Exists());
    Settings::Destroy();
    EXPECT_EQ(disposed, 1);
    EXPECT_NE(Settings::Instance(), nullptr);
    Settings::Destroy();
}

}  // namespace singleton_test
