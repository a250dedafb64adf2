/*
 * Fills text widgets with account and build details. Widgets are held through engine::Ref and
 * asked for again at each use, so a label that is gone is skipped. ShowUserServiceData finds its
 * own label in Start and writes it when ShowUserData is called, while the other two are handed
 * their widgets and write them from Start, so their setters must run first.
 */
#include "services/AccountViews.h"

#include <string>

#include "backend/ConnectionConfig.h"
#include "backend/CoreObjectManager.h"
#include "backend/IOnlineServiceManager.h"
#include "backend/PrivateUserStateService.h"
#include "backend/User.h"
#include "backend/UserService.h"
#include "engine/ui/Text.h"
#include "platform/device/Parameters.h"
#include "services/DWKServerManager.h"
#include "store/KeyValueStorage.h"

using Tarnby::Orvane::Services::PrivateUserStateService;
using Tarnby::Orvane::Services::UserService;

namespace {

const char* Bool(bool value) { return value ? "True" : "False"; }

const char* SyncStateName(PrivateUserStateService::SyncState state)
{
    switch (state) {
    case PrivateUserStateService::SyncState::LocalOnly: return "LocalOnly";
    case PrivateUserStateService::SyncState::UpToDate: return "UpToDate";
    case PrivateUserStateService::SyncState::ConflictedLocal: return "ConflictedLocal";
    case PrivateUserStateService::SyncState::ConflictedServer: return "ConflictedServer";
    }
    // Reached only by a value outside the listed states, which then reads as LocalOnly.
    return "LocalOnly";
}

}  // namespace

void ShowUserServiceData::Start() { m_text = engine::Ref<engine::ui::Text>(GetComponent<engine::ui::Text>()); }

void ShowUserServiceData::ShowUserData()
{
    auto* services = Tarnby::Orvane::CoreObjectManager::ServiceManager();
    auto* users = services ? services->GetService<UserService>() : nullptr;
    const std::shared_ptr<Tarnby::Orvane::User> user = users ? users->CurrentUser() : nullptr;
    engine::ui::Text* text = m_text.Get();
    // A user can only have come through a non-null services pointer, so the code below uses it
    // without a second test. Returning here leaves the label's earlier text as it was.
    if (!user || !text)
        return;
    auto* state = services->GetService<PrivateUserStateService>();
    std::string lines = "Alias: " + user->Alias() + "\n";
    lines += "Orvane ID: " + std::to_string(user->OrvaneID()) + "\n";
    lines += "UDID: " + Parameters::UDID() + "\n";
    // The std::string wrapper is needed because two C strings cannot be joined with +.
    lines += std::string("Is Anonymous: ") + Bool(user->IsAnonymous()) + " \n";
    lines += std::string("Is Authenticated: ") + Bool(user->IsAuthenticated()) + " \n";
    // A missing state service prints LocalOnly, the same as a service that reports that state.
    lines += std::string("Current Sync State: ") +
             SyncStateName(state ? state->CurrentSyncState() : PrivateUserStateService::SyncState::LocalOnly) + " \n";
    // Without a primary sign-in service the line stays empty.
    if (const auto& primary = user->PrimaryAuthService())
        lines += "Primary Auth Service: ID: " + primary->ID().value_or("") + " Type: " + primary->Type().value_or("") +
                 " \n";
    else
        lines += "\n";
    text->SetText(std::move(lines));
}

void BuildInfoPopulator::SetWidgets(engine::ui::Text* buildNumber, engine::ui::Text* serverConfig)
{
    m_buildNumber = engine::Ref<engine::ui::Text>(buildNumber);
    m_serverConfig = engine::Ref<engine::ui::Text>(serverConfig);
}

void BuildInfoPopulator::Start()
{
    Parameters::LogAll();
    if (auto* text = m_buildNumber.Get())
        text->SetText("Build Number " + Parameters::BuildNumber());
    if (auto* text = m_serverConfig.Get()) {
        // The match is case-sensitive and covers the whole URL: a host named prod-test counts as
        // test. No config at all reads as Prod.
        const bool test = m_connectionConfig && m_connectionConfig->serverURL.find("test") != std::string::npos;
        text->SetText(test ? "Orvane Server Test" : "Orvane Server Prod");
    }
}

void OrvaneGetUserID::SetWidget(engine::ui::Text* text) { m_text = engine::Ref<engine::ui::Text>(text); }

void OrvaneGetUserID::SetInfoTexts()
{
    using Tarnby::Core::Storage::KeyValueStorage;
    using Tarnby::Core::Storage::Value;
    // The empty default leaves just the prefix on the label when no id is stored.
    if (auto* text = m_text.Get())
        text->SetText("TarnbyPlus ID: " +
                      KeyValueStorage::GetValue(DWKServerManager::STORED_ORVANE_ID_KEY, Value(std::string())).ToText());
}
