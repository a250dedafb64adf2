/*
 * Checks the exact text the account views put on their labels. Each test builds scene objects,
 * hands over widgets or data, then steps the rig one frame so that Start runs before the text is
 * read. The user comes from the rig's backend, and the stored id from KeyValueStorage.
 */
#include "services/AccountViews.h"

#include <gtest/gtest.h>

#include "backend/ConnectionConfig.h"
#include "backend/User.h"
#include "backend/UserService.h"
#include "engine/SceneObject.h"
#include "engine/ui/Text.h"
#include "platform/device/Parameters.h"
#include "services/testing/ServerManagerRig.h"
#include "store/KeyValueStorage.h"

namespace {

using services::testing::ServerManagerRig;
using Tarnby::Orvane::User;
using Tarnby::Orvane::Services::UserService;

class AccountViewsTest : public ::testing::Test
{
protected:
    std::string ShowUser(std::shared_ptr<User> user)
    {
        m_rig.Backend().Manager().GetService<UserService>()->SetCurrentUser(std::move(user));
        auto* object = engine::SceneObject::Create("UserData");
        auto* text = object->AddComponent<engine::ui::Text>();
        auto* view = object->AddComponent<ShowUserServiceData>();
        // This frame lets Start cache the label; without it ShowUserData would find no text widget
        // and return early. It has zero length, so no game time passes.
        m_rig.Frame(0.0f);
        view->ShowUserData();
        return text->GetText();
    }

    ServerManagerRig m_rig;
};

TEST_F(AccountViewsTest, TheUserPanelShowsTheAccountButNoCredentials)
{
    auto user = std::make_shared<User>("guid", "device-7", "secret-token");
    user->SetAlias("Rookie");
    user->SetOrvaneID(4321);
    const std::string text = ShowUser(user);

    // The anonymous and authenticated lines are independent: a "guid" user without a session is
    // True for the first and False for the second.
    EXPECT_EQ(text, "Alias: Rookie\nOrvane ID: 4321\nUDID: " + Parameters::UDID() +
                        "\nIs Anonymous: True \nIs Authenticated: False \nCurrent Sync State: LocalOnly \n"
                        "Primary Auth Service: ID: device-7 Type: guid \n");
    EXPECT_EQ(text.find("secret-token"), std::string::npos);
}

TEST_F(AccountViewsTest, AUserWithoutAPrimaryServiceShowsAnEmptyLastLineAndNoUserShowsNothing)
{
    auto user = std::make_shared<User>();
    user->SetSessionID("session-secret");
    const std::string text = ShowUser(user);
    EXPECT_NE(text.find("Is Authenticated: True \n"), std::string::npos);
    EXPECT_EQ(text.find("session-secret"), std::string::npos);
    // The sync state line ends in a space and a newline, and the missing service adds a bare
    // newline, which gives these three characters.
    EXPECT_EQ(text.substr(text.size() - 3), " \n\n");

    // ShowUser makes a new label each time, so the empty text cannot be left over from the user
    // above.
    EXPECT_EQ(ShowUser(nullptr), "");
}

TEST_F(AccountViewsTest, TheIdLabelShowsTheStoredIdOrNothing)
{
    // OrvaneGetUserID fills its label once, in Start, so seeing a changed id takes a new object.
    auto show = [&] {
        auto* object = engine::SceneObject::Create("Id");
        auto* text = object->AddComponent<engine::ui::Text>();
        object->AddComponent<OrvaneGetUserID>()->SetWidget(text);
        m_rig.Frame(0.0f);
        return text->GetText();
    };
    EXPECT_EQ(show(), "TarnbyPlus ID: ");
    Tarnby::Core::Storage::KeyValueStorage::SetValue(DWKServerManager::STORED_ORVANE_ID_KEY,
                                                    Tarnby::Core::Storage::Value(std::string("98765")));
    EXPECT_EQ(show(), "TarnbyPlus ID: 98765");
}

TEST_F(AccountViewsTest, TheBuildPanelNamesATestServerByItsAddress)
{
    // Both addresses contain "prod", so only the "test" part can tell them apart.
    for (const auto& [url, expected] : std::vector<std::pair<std::string, std::string>>{
             {"https://prod-test.example.invalid", "Orvane Server Test"}, {"https://prod.example.invalid", "Orvane Server Prod"}}) {
        auto config = std::make_shared<Tarnby::Orvane::ConnectionConfig>();
        config->serverURL = url;
        auto* object = engine::SceneObject::Create("Build");
        auto* build = object->AddComponent<engine::ui::Text>();
        auto* server = engine::SceneObject::Create("Server")->AddComponent<engine::ui::Text>();
        auto* populator = object->AddComponent<BuildInfoPopulator>();
        populator->SetWidgets(build, server);
        populator->SetConnectionConfig(config);
        // Widgets and config are set before this frame because Start reads them just once.
        m_rig.Frame(0.0f);
        EXPECT_EQ(build->GetText(), "Build Number " + Parameters::BuildNumber());
        EXPECT_EQ(server->GetText(), expected);
    }
}

}  // namespace
