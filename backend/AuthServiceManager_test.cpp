/*
 * Checks the lookup of handlers by type and the path of a token report from a handler to a logout.
 * Each test has its own rig, set up before any scene object is created. The invalidation fixture
 * wires two handlers to one manager, runs a frame so that they are subscribed, and records raised
 * events and login changes in two lists, which the tests compare with the user left in the user
 * service.
 */
#include "backend/AuthServiceManager.h"

#include <gtest/gtest.h>

#include "backend/UserService.h"
#include "backend/testing/BackendTestRig.h"
#include "engine/SceneObject.h"

namespace Tarnby::Orvane::AppIntegration {
namespace {

using Testing::BackendTestRig;

// Answers inside the call with whatever name and token the test has set, and calls onAuth
// unchecked, so it needs a non-empty callback.
class NamedAuthHandler : public AuthServiceHandler
{
public:
    std::string AuthServiceName() const override { return m_name; }
    void AuthenticateUser(bool, Authenticated onAuth) override { onAuth(true, m_token); }

    std::string m_name;
    std::string m_token;
};

NamedAuthHandler* AddHandler(engine::SceneObject& object, std::string name, std::string token)
{
    auto* handler = object.AddComponent<NamedAuthHandler>();
    handler->m_name = std::move(name);
    handler->m_token = std::move(token);
    return handler;
}

TEST(GUIDAuthHandlerTest, AnswersAPlaceholderInsideTheCall)
{
    BackendTestRig rig;
    auto* handler = engine::SceneObject::Create("Guest")->AddComponent<GUIDAuthHandler>();
    EXPECT_EQ(handler->AuthServiceName(), "guid");
    std::vector<std::pair<bool, std::string>> answers;
    // Capturing the local list by reference works because the answer arrives before the call
    // returns; a second answer would show up as an extra entry.
    handler->AuthenticateUser(false, [&](bool ok, const std::string& token) { answers.emplace_back(ok, token); });
    EXPECT_EQ(answers, (std::vector<std::pair<bool, std::string>>{{true, "0"}}));
}

TEST(AuthServiceManagerTest, InstanceFindsTheSceneManagerOrMakesOne)
{
    {
        BackendTestRig rig;
        auto* placed = engine::SceneObject::Create("Sign-in")->AddComponent<AuthServiceManager>();
        EXPECT_EQ(AuthServiceManager::Instance(), placed);
    }
    // The first rig has ended with its scope, so the manager placed there is gone and the next
    // call has to make one.
    BackendTestRig rig;
    AuthServiceManager* made = AuthServiceManager::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetSceneObject()->Name(), "Orvane Auth Service Manager");
    EXPECT_TRUE(made->AuthServiceHandlers().empty());
    EXPECT_EQ(AuthServiceManager::Instance(), made);
    EXPECT_EQ(made->GetAuthService("guid"), nullptr);
}

TEST(AuthServiceManagerTest, TheFirstHandlerOfANameIsUsed)
{
    BackendTestRig rig;
    engine::SceneObject* object = engine::SceneObject::Create("Sign-in");
    NamedAuthHandler* first = AddHandler(*object, "facebook", "one");
    NamedAuthHandler* second = AddHandler(*object, "facebook", "two");
    NamedAuthHandler* google = AddHandler(*object, "google", "g");
    auto* manager = object->AddComponent<AuthServiceManager>();
    manager->SetAuthServiceHandlers({first, second, google});
    EXPECT_EQ(manager->GetAuthService("facebook"), first);
    EXPECT_EQ(manager->GetAuthService("google"), google);
    EXPECT_EQ(manager->GetAuthService("Google"), nullptr);

    // The list keeps its entry for the destroyed handler, but that reference now resolves to null
    // and the lookup moves on to the second one.
    engine::Object::DestroyImmediate(first);
    EXPECT_EQ(manager->GetAuthService("facebook"), second);
}

class AuthInvalidationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_rig.Enable();
        engine::SceneObject* object = engine::SceneObject::Create("Sign-in");
        m_guest = object->AddComponent<GUIDAuthHandler>();
        m_facebook = AddHandler(*object, "facebook", "fb");
        m_manager = object->AddComponent<AuthServiceManager>();
        // Has to precede the frame below: Start walks this list once, and without the handlers in
        // it no report would reach m_raised.
        m_manager->SetAuthServiceHandlers({m_guest, m_facebook});
        m_manager->AuthTokenInvalidated.Add(
            [this](const std::string& service, const std::string& token) { m_raised.emplace_back(service, token); });
        m_rig.Frame(0.1f);  // the manager subscribes when it starts
        m_users = m_rig.Manager().GetService<Services::UserService>();
        // The type "guid" equals the name of m_guest and differs from "facebook", which decides
        // whose report logs this user out.
        m_users->SetCurrentUser(std::make_shared<User>("guid", "g1", "guest-token"));
        m_users->LoginChanged.Add([this](const std::shared_ptr<User>& user) { m_loginChanges.push_back(user); });
    }

    BackendTestRig m_rig;
    GUIDAuthHandler* m_guest = nullptr;
    NamedAuthHandler* m_facebook = nullptr;
    AuthServiceManager* m_manager = nullptr;
    Services::UserService* m_users = nullptr;
    std::vector<std::pair<std::string, std::string>> m_raised;
    std::vector<std::shared_ptr<User>> m_loginChanges;
};

TEST_F(AuthInvalidationTest, AnotherProvidersInvalidationIsRaisedButKeepsTheUser)
{
    // "fb-old" differs from the handler's own m_token, "fb", so the check proves that the reported
    // token is the one passed on.
    m_facebook->InvokeAuthInvalidated("fb-old");
    EXPECT_EQ(m_raised, (std::vector<std::pair<std::string, std::string>>{{"facebook", "fb-old"}}));
    EXPECT_NE(m_users->CurrentUser(), nullptr);
    EXPECT_TRUE(m_loginChanges.empty());
}

TEST_F(AuthInvalidationTest, ThePrimaryProvidersInvalidationLogsTheUserOut)
{
    m_guest->InvokeAuthInvalidated("guest-token");
    EXPECT_EQ(m_raised, (std::vector<std::pair<std::string, std::string>>{{"guid", "guest-token"}}));
    EXPECT_EQ(m_users->CurrentUser(), nullptr);
    // A logout is announced once, with a null user.
    EXPECT_EQ(m_loginChanges, (std::vector<std::shared_ptr<User>>{nullptr}));
}

TEST_F(AuthInvalidationTest, AUserWithoutAPrimaryServiceIsNeverLoggedOut)
{
    m_users->SetCurrentUser(std::make_shared<User>());
    m_guest->InvokeAuthInvalidated("t");
    EXPECT_NE(m_users->CurrentUser(), nullptr);
    // This also relies on SetCurrentUser raising no LoginChanged, as the user was replaced while
    // the recorder was already listening.
    EXPECT_TRUE(m_loginChanges.empty());
}

}  // namespace
}  // namespace Tarnby::Orvane::AppIntegration
