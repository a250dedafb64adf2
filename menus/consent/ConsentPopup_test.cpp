/*
 * Runs the real popup against a real consent manager, with the backend and the game replaced by
 * fakes. Open takes the manager to the point where it asks, loads the popup's scene and hands back
 * its component; the tests then call the button handlers directly. What counts is the update that
 * reaches the backend or the address that reaches the game, so the shared context between popup
 * and manager is covered as well.
 */
#include "menus/consent/ConsentPopup.h"

#include <gtest/gtest.h>

#include "backend/ConnectionConfig.h"
#include "engine/App.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/testing/ConsoleCapture.h"
#include "engine/ui/Text.h"
#include "menus/testing/ConsentFakes.h"
#include "platform/device/ConfigManager.h"

namespace {

using menus::testing::FakeConsentBackend;
using menus::testing::FakeConsentGame;
using menus::testing::Record;
using Tarnby::Orvane::Services::Consent;
using Tarnby::Orvane::Services::ConsentAction;
using Tarnby::Orvane::Services::UserConsentActionType;

/// A consent manager prompting over the main menu, with the popup's scene opened when it asks.
class ConsentPopupTest : public ::testing::Test
{
protected:
    // The scene must be registered before Open loads it. The screen is set to the main menu at
    // once, because the manager does not prompt anywhere else.
    ConsentPopupTest()
    {
        engine::Preferences::SetFilePath({});
        engine::Preferences::DeleteAll();
        engine::App::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        ConsentPopup::Register();
        m_manager = engine::SceneObject::Create("Consent")->AddComponent<ConsentManager>();
        m_manager->SetBackend(m_backend);
        m_manager->SetGame(m_game);
        m_game->m_screen = "MainMenu";
    }
    // The configuration list is shared too: the staging test adds an entry that would otherwise
    // change the links in later tests.
    ~ConsentPopupTest() override
    {
        engine::Preferences::DeleteAll();
        ConfigManager::Instance()->Clear();
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            m_engine.Step(0.02f);
    }

    /// Runs the flow until the popup is open and started.
    ConsentPopup* Open(Consent record)
    {
        m_backend->m_current = std::move(record);
        m_manager->StartCoroutine(m_manager->DoConsentRoutine());
        // Two frames bring the routine to its check, which is then answered with success; three
        // more let it ask for the popup.
        Frames(2);
        *m_backend->m_check = true;
        Frames(3);
        EXPECT_EQ(m_game->m_popups, std::vector<std::string>{"ConsentPopup"});
        // The fake game only notes the popup's name, so the test loads the scene itself. Additive
        // loading keeps what is already loaded, and the frames after it let the popup's Start pick
        // up the context.
        engine::SceneManager::LoadScene(ConsentPopup::SCENE_NAME, engine::LoadSceneMode::Additive);
        Frames(2);
        // Null if no popup was created, which is why the callers assert on the result before using
        // it.
        return engine::Object::FindObjectOfType<ConsentPopup>();
    }

    /// Presses a button of an open popup with a message and checks that the answer is sent.
    void AnswerWith(void (ConsentPopup::*press)(), ConsentAction sent)
    {
        Consent record = Record(UserConsentActionType::UserMustOptIn, ConsentAction::None);
        record.SetKeyedMessage("CONSENT_MESSAGE_DEFAULT", "We use data.");
        ConsentPopup* popup = Open(record);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->m_consentText->GetText(), "We use data.\n");
        // Index 0 relies on the scene builder putting one object into each group. No system prompt
        // was asked for, so only the in-place group is active.
        EXPECT_TRUE(popup->m_objectsForInPlaceConsent[0]->ActiveSelf());
        EXPECT_FALSE(popup->m_objectsForSystemBasedConsent[0]->ActiveSelf());

        (popup->*press)();
        // Checked before any frame passes: the press itself closes the popup, while the manager
        // needs the following frame to read the answer and send it.
        EXPECT_TRUE(m_game->m_popups.empty()) << "closed through the back action";
        Frames(1);
        EXPECT_EQ(m_backend->m_updates, std::vector<ConsentAction>{sent});
    }

    engine::testing::ConsoleCapture m_console;
    std::shared_ptr<FakeConsentBackend> m_backend = std::make_shared<FakeConsentBackend>();
    std::shared_ptr<FakeConsentGame> m_game = std::make_shared<FakeConsentGame>();
    engine::Engine m_engine;
    ConsentManager* m_manager = nullptr;
};

TEST_F(ConsentPopupTest, AcceptSendsOptInAndCloses) { AnswerWith(&ConsentPopup::OnConsentAccepted, ConsentAction::OptIn); }

TEST_F(ConsentPopupTest, DismissSendsRejectedAndCloses)
{
    AnswerWith(&ConsentPopup::OnConsentDismissed, ConsentAction::Rejected);
}

// The text is still set when the record has no message, so the line break stands alone.
TEST_F(ConsentPopupTest, ARecordWithoutAMessageShowsOnlyTheLineBreak)
{
    ConsentPopup* popup = Open(Record(UserConsentActionType::UserMustOptIn, ConsentAction::None));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->m_consentText->GetText(), "\n");
}

TEST_F(ConsentPopupTest, TheLinksOpenTheStagingSupportHostAndThePrivacyPolicy)
{
    // An entry with a staging API host makes the manage link go to the staging support host. It
    // has to be in the list before the button is pressed.
    auto config = std::make_shared<Tarnby::Orvane::ConnectionConfig>();
    config->SubURL = "https://api-staging.example.invalid";
    ConfigManager::Instance()->AllConfigs.push_back(config);
    ConsentPopup* popup = Open(Record(UserConsentActionType::UserMustOptIn, ConsentAction::None));
    ASSERT_NE(popup, nullptr);

    popup->OnManageConsentPressed();
    popup->OnPrivacyPolicyPressed();
    ASSERT_EQ(m_game->m_opened.size(), 2u);
    EXPECT_EQ(m_game->m_opened[0].rfind("https://support-staging.example.invalid/privacy?app=", 0), 0u)
        << m_game->m_opened[0];
    // The privacy address must arrive exactly as the manager gives it, without the host being
    // swapped.
    EXPECT_EQ(m_game->m_opened[1], m_manager->PrivacyPolicyLink());
    EXPECT_EQ(m_game->m_popups, std::vector<std::string>{"ConsentPopup"}) << "the links leave it open";
}

}  // namespace
