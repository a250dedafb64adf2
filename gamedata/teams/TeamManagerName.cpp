/*
 * Carries the player's team name from the profile to the backend and back, and restores the saved
 * sort choices. SetPlayersTeamName stores the name with a dirty flag and asks for the alias;
 * OnAliasChanged takes the answer, shows the resulting name and sends the customisations, whose
 * completion raises the static name event. The flag is cleared only by a successful answer, so a
 * ready report, a login or InitializeSort can send the name again. OnEnable installs the hooks
 * through which the decks record reaches this manager, and InitializeSort subscribes to the
 * backend; OnDisable undoes both.
 */
#include <string>

#include "backend/OrvaneManager.h"
#include "backend/UserService.h"
#include "core/game/SharedVariables.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Console.h"
#include "gamedata/decks/DeckData.h"
#include "gamedata/decks/DeckManager.h"
#include "gamedata/teams/TeamManager.h"
#include "gamedata/teams/TeamManagerLinks.h"
#include "storage/profile/CloudSaveManager.h"
#include "storage/profile/ZUNPlayerProfileConstants.h"
#include "storage/records/TeamDataServices.h"

namespace {

using Tarnby::Orvane::OrvaneManager;
using Tarnby::Orvane::User;
using Tarnby::Orvane::Services::UserService;
using Keys = ZUNPlayerProfileConstants;

// The team manager that installed the decks record's hooks, so only it takes them away again.
const TeamManager* s_hooksOwner = nullptr;

// Null while there is no save manager or no loaded profile. Callers fetch it again for each
// operation instead of keeping the pointer.
CloudSaveManager::Profile* LocalProfile()
{
    CloudSaveManager* profiles = CloudSaveManager::Instance();
    return profiles ? profiles->LocalProfile() : nullptr;
}

template <class T>
T* Find()
{
    return SingletonsManager::p_instance()->GetSingleton<T>().Get();
}

UserService* Users(const OrvaneManager* orvane) { return orvane ? orvane->GetService<UserService>() : nullptr; }

// Works on its own copy: "Re**" becomes "Re##" and the user's alias is untouched.
std::string WithoutAsterisks(std::string alias)
{
    for (char& c : alias)
        if (c == '*')
            c = '#';
    return alias;
}

// The profile holds the number of the enum value, so renumbering CardSort would change the meaning
// of choices already saved.
CardSort SortAt(const CloudSaveManager::Profile& profile, std::string_view key)
{
    return static_cast<CardSort>(profile.GetInt(key));
}

}  // namespace

void TeamManager::OnEnable()
{
    // The hooks keep a Ref and ask it for the manager at each call, so a hook called after the
    // manager is gone does nothing.
    const engine::Ref<TeamManager> self(this);
    TeamDataServices services;
    services.m_reloadTeams = [self](bool playerTeamOnly) {
        if (TeamManager* manager = self.Get())
            manager->ReloadTeams(playerTeamOnly);
    };
    services.m_setPlayersTeamName = [self](const std::string& name) {
        if (TeamManager* manager = self.Get())
            manager->SetPlayersTeamName(name);
    };
    // Writes the name alone and leaves the dirty flag as it is, so this hook does not by itself
    // cause a request to the backend.
    services.m_setProfileTeamName = [](const std::string& name) {
        if (CloudSaveManager::Profile* profile = LocalProfile())
            profile->Set(Keys::PLAYER_TEAM_NAME, name);
    };
    // If a second manager is enabled, its hooks and ownership replace the first one's, and
    // disabling the first then leaves them in place.
    TeamDataServices::Install(std::move(services));
    s_hooksOwner = this;
}

void TeamManager::OnDisable()
{
    if (s_hooksOwner == this)
    {
        TeamDataServices::Reset();
        s_hooksOwner = nullptr;
    }
    if (!m_subscribed)
        return;
    m_subscribed = false;
    // The handlers are removed from the backend manager they were added to, not from whichever one
    // the registry would give now. If it is already gone, there is nothing to remove.
    if (OrvaneManager* orvane = m_subscribedOrvane.Get())
    {
        orvane->ReadyStateChanged.Remove(this, &TeamManager::OnOrvaneNetworkStatusChanged);
        if (UserService* users = Users(orvane))
            users->LoginChanged.Remove(this, &TeamManager::OnOrvaneLoginChanged);
    }
    m_subscribedOrvane.Reset();
}

const std::string& TeamManager::GetPlayersTeamName(bool /*validated*/) const { return m_playerTeamName; }

void TeamManager::AddOnTeamNameCleaned(OnTeamNameVerified::Handler handler, const void* owner)
{
    m_onTeamNameCleaned.Add(std::move(handler), owner);
}

void TeamManager::RemoveOnTeamNameCleaned(const void* owner) { m_onTeamNameCleaned.RemoveOwner(owner); }

// Updates the shared text and the member together, so screens and GetPlayersTeamName agree. It
// neither writes the profile nor raises TeamNameChanged; callers do that where it is needed.
void TeamManager::ShowTeamName(const std::string& name)
{
    if (m_teamName)
        m_teamName->SetValue(name);
    m_playerTeamName = name;
}

// Ends in one of four ways: the name is only shown, the backend is asked and will answer, the
// request was refused and counts as failed, or the game is offline and goes on with the name at
// once.
void TeamManager::SetPlayersTeamName(const std::string& name)
{
    CloudSaveManager* profiles = CloudSaveManager::Instance();
    if (profiles != nullptr && profiles->LocalProfile() == nullptr)
        profiles->LoadLocalProfile();
    CloudSaveManager::Profile* profile = profiles ? profiles->LocalProfile() : nullptr;
    // Before sign-in there is no profile to hold a pending name, nor a user to rename.
    if (profile == nullptr || profile->GetString(Keys::PLAYER_TEAM_NAME) == name)
    {
        ShowTeamName(name);
        TeamNameChanged.Raise();
        return;
    }
    // Name and flag are stored before the request, so if no answer arrives the change is still
    // marked for a retry.
    profile->Set(Keys::PLAYER_TEAM_NAME, name);
    profile->Set(Keys::PLAYER_TEAM_NAME_DIRTY, true);
    const ITeamServer* server = Find<ITeamServer>();
    // The name shows once the backend answers.
    if (server != nullptr && server->IsOnline() && RequestAlias(name))
        return;
    if (server != nullptr && server->IsOnline())
    {
        // Online but the alias change was refused before sending: show it as a failed change.
        OnAliasChanged(false, nullptr, std::nullopt);
        return;
    }
    // Offline, the flag stays set, so the name still goes to the backend at the next ready report
    // or login.
    ShowTeamName(name);
    if (ITeamHud* hud = Find<ITeamHud>())
        hud->UpdateUITexts();
    TeamNameChanged.Raise();
    SaveCustomisations(name);
}

// True means only that the request was started; its outcome arrives later in OnAliasChanged.
bool TeamManager::RequestAlias(const std::string& name)
{
    UserService* users = Users(Find<OrvaneManager>());
    if (users == nullptr)
        return false;
    const engine::Ref<TeamManager> self(this);
    return users->ChangeCurrentUserAlias(name, [self](bool success, const std::shared_ptr<User>& user,
                                                      const std::optional<Tarnby::Orvane::RequestStatus>& error) {
        if (TeamManager* manager = self.Get())
            manager->OnAliasChanged(success, user, error);
    }) != nullptr;
}

void TeamManager::OnAliasChanged(bool success, const std::shared_ptr<User>& user,
                                 const std::optional<Tarnby::Orvane::RequestStatus>& /*error*/)
{
    CloudSaveManager::Profile* profile = LocalProfile();
    if (success && user)
    {
        const UserService* users = Users(Find<OrvaneManager>());
        // Prefers the user the service holds now, and falls back on the one passed in when the
        // service or its user is missing.
        const std::shared_ptr<User> current = users && users->CurrentUser() ? users->CurrentUser() : user;
        const std::string alias = WithoutAsterisks(current->Alias());
        if (profile != nullptr)
        {
            // The alias from the backend replaces the name that was asked for. If "Reds" was
            // pending and the answer is "Re**", then "Re##" is stored, shown and sent on.
            profile->Set(Keys::PLAYER_TEAM_NAME, alias);
            profile->Set(Keys::PLAYER_TEAM_NAME_VALIDATED, alias);
            profile->Set(Keys::PLAYER_TEAM_NAME_DIRTY, false);
        }
        ShowTeamName(alias);
        if (ITeamHud* hud = Find<ITeamHud>())
        {
            hud->UpdateUserAlias();
            hud->UpdateUITexts();
        }
        TeamNameChanged.Raise();
        SaveCustomisations(alias);
        return;
    }
    // The chosen name stays pending and shows meanwhile.
    std::string name = m_playerTeamName;
    if (profile != nullptr)
        if (std::optional<std::string> stored = profile->GetString(Keys::PLAYER_TEAM_NAME))
            name = std::move(*stored);
    ShowTeamName(name);
    SaveCustomisations(name);
    if (ITeamHud* hud = Find<ITeamHud>())
        hud->UpdateUITexts();
    TeamNameChanged.Raise();
}

void TeamManager::SaveCustomisations(const std::string& name)
{
    ITeamServer* server = Find<ITeamServer>();
    if (server == nullptr)
        return;
    // A name can be set before any ReloadTeams, so the deck manager may not have been fetched yet.
    TakeManagers();
    const DeckData* deck = m_deckManager ? m_deckManager->GetDeck(DeckManager::DEFAULT_DECK) : nullptr;
    if (deck == nullptr)
    {
        engine::Console::Warning("No default deck to send the customisations of team " + name + " with");
        return;
    }
    const engine::Ref<TeamManager> self(this);
    server->SaveCustomisations(name, deck->GetTeamStripId(), deck->GetStripColoursId(), false, [self] {
        if (TeamManager* manager = self.Get())
            manager->SaveCustomizationCallback();
    });
}

void TeamManager::SaveCustomizationCallback()
{
    if (!m_onTeamNameCleaned.Empty())
        m_onTeamNameCleaned.Raise();
}

// Only a change to ready matters; going offline needs no action, as a pending name is already in
// the profile.
void TeamManager::OnOrvaneNetworkStatusChanged(OrvaneManager& /*orvaneManager*/, bool isOnline)
{
    if (isOnline)
        RetryPendingName();
}

void TeamManager::OnOrvaneLoginChanged(const std::shared_ptr<User>& user)
{
    if (user && user->IsAuthenticated())
        RetryPendingName();
}

// Sends the name only while it is marked dirty. A refused request changes nothing, so the next
// report tries again.
void TeamManager::RetryPendingName()
{
    const CloudSaveManager::Profile* profile = LocalProfile();
    if (profile == nullptr || !profile->GetBool(Keys::PLAYER_TEAM_NAME_DIRTY))
        return;
    if (const std::optional<std::string> name = profile->GetString(Keys::PLAYER_TEAM_NAME))
        RequestAlias(*name);
}

// Subscribes first and reads the profile second, so the backend reports are heard even when no
// profile is loaded and the sort choices keep their defaults.
void TeamManager::InitializeSort()
{
    // The guard keeps a second call from adding the handlers twice. Without a backend manager the
    // flag stays false, so a later call can still subscribe.
    if (!m_subscribed)
        if (OrvaneManager* orvane = Find<OrvaneManager>())
        {
            orvane->ReadyStateChanged.Add(this, &TeamManager::OnOrvaneNetworkStatusChanged);
            if (UserService* users = Users(orvane))
                users->LoginChanged.Add(this, &TeamManager::OnOrvaneLoginChanged);
            m_subscribedOrvane = orvane;
            m_subscribed = true;
        }
    const CloudSaveManager::Profile* profile = LocalProfile();
    if (profile == nullptr)
        return;
    SellSort = SortAt(*profile, Keys::SELL_SORT);
    SellSortDirection = profile->GetInt(Keys::SELL_SORT_DIRECTION);
    FeedSort = SortAt(*profile, Keys::FEED_SORT);
    FeedSortDirection = profile->GetInt(Keys::FEED_SORT_DIRECTION);
    EvoSort = SortAt(*profile, Keys::EVOLVE_SORT);
    EvoSortDirection = profile->GetInt(Keys::EVOLVE_SORT_DIRECTION);
    FuseSort = SortAt(*profile, Keys::MERGE_MENU_SORT);
    FuseSortDirection = profile->GetInt(Keys::MERGE_MENU_SORT_DIRECTION);
    TeamSort = SortAt(*profile, Keys::TEAM_SORT);
    TeamSortDirection = profile->GetInt(Keys::TEAM_SORT_DIRECTION);
    // Shown without raising TeamNameChanged, since this restores a stored name and changes none.
    if (const std::optional<std::string> name = profile->GetString(Keys::PLAYER_TEAM_NAME))
        ShowTeamName(*name);
    // The sign-in is often reported before this subscription: a pending name goes now.
    const UserService* users = Users(m_subscribedOrvane.Get());
    // Without a subscription the Ref is empty, users is null and this step is skipped.
    if (users && users->CurrentUser() && users->CurrentUser()->IsAuthenticated())
        RetryPendingName();
}
