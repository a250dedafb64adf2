/*
 * Drives the popup in which the player picks between the device's save and the cloud's. OnEnable
 * copies both profiles from CloudSaveManager and fills a view for each; a choice fills the confirm
 * panel and is remembered; ConfirmChoice starts the coroutine that applies it and closes the
 * popup. The builder functions near the end create the whole widget tree in code when the
 * registered scene is loaded. Widgets and the manager are held through Refs, whose Get is tested
 * for null before use.
 */
#include "storage/profile/UiConflictPopup.h"

#include <exception>

#include "backend/CoreObjectManager.h"
#include "backend/IOnlineServiceManager.h"
#include "backend/User.h"
#include "backend/UserService.h"
#include "core/json/Json.h"
#include "core/singletons/SingletonsManager.h"
#include "core/util/StringUtils.h"
#include "engine/Console.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "store/KeyValueStorage.h"
#include "store/SaveRecord.h"
#include "storage/playerstate/PlayerStateServices.h"
#include "storage/playerstate/UserState.h"
#include "storage/profile/CloudSaveLinks.h"

using Tarnby::Core::Storage::KeyValueStorage;
using Tarnby::Core::Storage::Value;

namespace {

// Looks the singleton up by type at the moment of the call; callers test the result for null.
template <class T>
T* Find()
{
    return SingletonsManager::p_instance()->GetSingleton<T>().Get();
}

// Gives null when the service manager, the user service or the user itself is absent, so callers
// need a single check.
std::shared_ptr<Tarnby::Orvane::User> CurrentUser()
{
    auto* services = Tarnby::Orvane::CoreObjectManager::ServiceManager();
    auto* users = services ? services->GetService<Tarnby::Orvane::Services::UserService>() : nullptr;
    return users ? users->CurrentUser() : nullptr;
}

// Skips a widget whose Ref gives null, so a view need not have all of its labels.
void Write(const engine::Ref<engine::ui::Text>& widget, std::string text)
{
    if (engine::ui::Text* live = widget.Get())
        live->SetText(std::move(text));
}

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active)
{
    if (engine::SceneObject* live = object.Get())
        live->SetActive(active);
}

// Digits in groups of three without decimals, for example 1234567 as 1,234,567.
std::string Grouped(std::int64_t amount) { return StringUtils::Format("{0:n0}", amount); }

std::string IdText(std::int64_t id) { return StringUtils::Format("TarnbyPlus ID: {0}", id); }

// Both positions are inclusive, hence the + 1: for " 42" and a newline, first is 1 and last is 2,
// which gives the two characters "42". Blank text returns early, because substr with npos would
// throw; PopulateLocal takes the empty result as no stored id.
std::string Trimmed(std::string text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

}  // namespace

// All three texts are built before the first Write, so an exception from a bad member leaves the
// old amounts in place and not a mix of old and new. The id does not come from the user state and
// is written in either case.
void UiConflictPopup::ProfileView::Populate(std::string_view userState, std::int64_t orvaneId)
{
    try {
        const JsonValue parsed = JSON::Deserialise(userState);
        const JsonDictionary& members = parsed.AsDictionary();
        const std::string gold = "GOLD " + Grouped(SaveRecord::ParseLong(members.At("premium_currency")));
        const std::string cash = "CASH " + Grouped(SaveRecord::ParseLong(members.At("cash")));
        const std::string matches = SaveRecord::ValueText(members.At("team_matches_played"));
        Write(m_premiumCurrencyText, gold);
        Write(m_softCurrencyText, cash);
        Write(m_matchesPlayedText, matches);
    } catch (const std::exception& error) {
        engine::Console::Warning(std::string("The cloud save cannot be shown: ") + error.what());
    }
    Write(m_orvaneText, IdText(orvaneId));
}

// The id comes from the stored last account, failing that from the signed-in user, and failing
// that stays 0. The amounts come from the live user state and not from the profile copy; without a
// user state they keep the text they had.
void UiConflictPopup::ProfileView::PopulateLocal()
{
    std::int64_t id = 0;
    const std::string last = Trimmed(KeyValueStorage::GetValue(CloudSaveManager::LAST_ORVANE_ID_KEY, Value(std::string())).ToText());
    bool haveId = false;
    if (!last.empty()) {
        try {
            id = Value(last).ToInt64();
            // Set only once the conversion has succeeded, so a text that is no number falls
            // through to the signed-in user. A separate flag is needed because a stored 0 counts
            // as an id.
            haveId = true;
        } catch (const std::exception&) {
            engine::Console::Warning("The stored last account id is no number: " + last);
        }
    }
    if (!haveId)
        if (const auto user = CurrentUser())
            id = user->OrvaneID();
    try {
        if (const UserState* state = PlayerStateServices::FindUserState()) {
            Write(m_premiumCurrencyText, "GOLD " + Grouped(state->GetPremiumCurrency()));
            Write(m_softCurrencyText, "CASH " + Grouped(state->GetCash()));
            Write(m_matchesPlayedText, std::to_string(state->GetTeamMatchesPlayed()));
        }
    } catch (const std::exception& error) {
        engine::Console::Warning(std::string("The device save cannot be shown: ") + error.what());
    }
    Write(m_orvaneText, IdText(id));
}

std::string UiConflictPopup::ProfileView::GetOrvaneStringText() const
{
    const engine::ui::Text* widget = m_orvaneText.Get();
    return widget ? widget->GetText() : std::string();
}

void UiConflictPopup::ProfileView::SetOrvaneStringText(std::string text) { Write(m_orvaneText, std::move(text)); }

// Runs on every enabling, so the confirm panel is hidden and both profiles are taken afresh from
// the manager.
void UiConflictPopup::OnEnable()
{
    SetActive(m_confirmParent, false);
    CloudSaveManager* manager = CloudSaveManager::Instance();
    m_manager = engine::Ref<CloudSaveManager>(manager);
    m_server.reset();
    m_local.reset();
    // Stores a copy, so the popup keeps the profile it started with even if the manager replaces
    // its own meanwhile. The optional stays empty when the manager has no such profile.
    if (manager && manager->ServerProfile())
        m_server = *manager->ServerProfile();
    if (manager && manager->LocalProfile())
        m_local = *manager->LocalProfile();

    // Kept as a member because the confirm panel is filled from the same text later; an absent
    // cloud member becomes an empty string.
    m_serverUserState = CloudSaveManager::CloudMemberText(CloudSaveManager::USER_STATE_KEY).value_or(std::string());
    // Zeroed first, so a failed conversion leaves 0 and not the id from an earlier opening.
    m_serverOrvaneID = 0;
    try {
        m_serverOrvaneID = KeyValueStorage::GetValue(STORED_ORVANE_ID_KEY, Value(std::string())).ToInt64();
    } catch (const std::exception&) {
        engine::Console::Warning("The stored account id is no number");
    }
    m_cloudView.Populate(m_serverUserState, m_serverOrvaneID);
    m_localView.PopulateLocal();

    // The key changes only for these two sign-in types; with another type or no user the label
    // keeps what it had.
    if (auto* label = m_cloudText.Get()) {
        const auto user = CurrentUser();
        const auto& primary = user ? user->PrimaryAuthService() : nullptr;
        const std::string type = primary && primary->Type() ? *primary->Type() : std::string();
        if (type == "facebook")
            label->SetKey(std::string(FACEBOOK_CLOUD_SAVE_TEXT));
        else if (type == "google")
            label->SetKey(std::string(GOOGLE_CLOUD_SAVE_TEXT));
    }
    // Comes last, when both views already hold their data.
    if (auto* app = Find<ICloudSaveAppManager>())
        app->HideGenericLoadingScreen();
}

// Tells the manager the popup is gone whichever way it was closed. The Ref is tested because the
// manager may have been destroyed first.
void UiConflictPopup::OnDestroy()
{
    if (CloudSaveManager* manager = m_manager.Get())
        manager->ConflictPopupClosed();
}

void UiConflictPopup::OnCloudChosen()
{
    // Must be set before ShowConfirmation, which reads it to decide which side to show.
    m_selection = std::string(CloudSaveManager::CHOICE_SERVER);
    ShowConfirmation(m_server);
}

void UiConflictPopup::OnLocalChosen()
{
    m_selection = std::string(CloudSaveManager::CHOICE_LOCAL);
    ShowConfirmation(m_local);
}

void UiConflictPopup::RefreshRestoreButton()
{
    const auto user = CurrentUser();
    (void)(user && user->IsAuthenticated() && user->IsAnonymous());
}

// Remembers the chosen profile for ConfirmChoice, fills the confirm panel for that side and then
// swaps the two panels.
void UiConflictPopup::ShowConfirmation(const std::optional<CloudSaveManager::Profile>& profile)
{
    m_selected = profile;
    const bool local = m_selection == CloudSaveManager::CHOICE_LOCAL;
    // The selected view is built without an id label and borrows one of the confirm panel's two.
    // This has to precede the populate calls, which write the id through it.
    m_selectedView.SetOrvaneText(local ? m_orvaneTextLocal.Get() : m_orvaneTextServer.Get());
    if (local) {
        m_selectedView.PopulateLocal();
        // Replaces the id just written by PopulateLocal with the text already shown on the choice
        // panel, so the two panels agree.
        m_selectedView.SetOrvaneStringText(m_localView.GetOrvaneStringText());
    } else {
        m_selectedView.Populate(m_serverUserState, m_serverOrvaneID);
        m_selectedView.SetOrvaneStringText(m_cloudView.GetOrvaneStringText());
    }
    SetActive(m_confirmLocalContent, local);
    SetActive(m_confirmCloudContent, m_selection == CloudSaveManager::CHOICE_SERVER);
    SetActive(m_confirmParent, true);
    SetActive(m_ConflictParent, false);
}

void UiConflictPopup::ConfirmChoice() { StartCoroutine(ReloadUserAndClose(m_selected, m_selection)); }

// The parameters are taken by value so that the coroutine's frame owns them and later changes to
// the popup's members do not reach it.
engine::Routine UiConflictPopup::ReloadUserAndClose(std::optional<CloudSaveManager::Profile> profile,
                                                    std::string selection)
{
    // With no profile on the chosen side nothing is applied and the popup stays open.
    if (!profile)
        co_return;
    CloudSaveManager* manager = m_manager.Get();
    const bool server = selection == CloudSaveManager::CHOICE_SERVER;
    // A manager that no longer exists counts as a choice that was not applied.
    const bool applied = manager && manager->ChooseProfile(selection);
    // Only a restore from the cloud is reported in a popup; keeping the device's save ends without
    // a message.
    if (server) {
        // A failed restore is told as such; the device save stays and nothing is pushed over the cloud copy.
        if (m_popupText)
            m_popupText->SetValue(std::string(applied ? RESTORE_COMPLETE : RESTORE_FAILED));
        // One popup serves for success and failure alike; its text is set beforehand so that it is
        // in place when the popup opens.
        if (auto* transitions = Find<ICloudSaveTransitions>())
            transitions->ShowPopup(ERROR_POPUP);
    }
    // Cloud applied passes true, true: a sync check and a change to the main menu. Device applied
    // passes false, true: a sync check but no screen change. A choice that was not applied passes
    // false twice and only closes the popup.
    CloseAndReturnToTitle(server && applied, applied);
}

void UiConflictPopup::CloseAndReturnToTitle(bool reset, bool push)
{
    if (push)
        CloudSaveManager::CheckForCloudSync();
    ICloudSaveTransitions* transitions = Find<ICloudSaveTransitions>();
    // Closing through the transition manager keeps its popup stack in step with the scenes.
    // Without one the scene is unloaded directly, and the screen change is skipped too.
    if (transitions)
        transitions->ClosePopup(SCENE_NAME);
    else
        (void)engine::SceneManager::UnloadScene(SCENE_NAME);
    if (reset && transitions)
        transitions->ChangeToScreen(MAIN_MENU, false, false);
}

namespace {

// Places an object purely by anchors, which are fractions of the parent: with size delta and
// position at zero its edges lie on the anchors. Anchors {0.05, 0.3} and {0.45, 0.9} cover 40% of
// the width and 60% of the height.
engine::ui::RectTransform& Area(const std::string& name, engine::Transform& parent, engine::Vector2 anchorMin,
                                engine::Vector2 anchorMax)
{
    auto* rect = static_cast<engine::ui::RectTransform*>(engine::ui::CreateUIObject(name, &parent)->GetTransform());
    rect->SetAnchorMin(anchorMin);
    rect->SetAnchorMax(anchorMax);
    rect->SetSizeDelta({0.0f, 0.0f});
    rect->SetAnchoredPosition({0.0f, 0.0f});
    return *rect;
}

// A row across the full width and 0.2 of the parent high, with `top` as its upper edge: 0.8 spans
// 0.6 to 0.8.
engine::ui::Text* Label(const std::string& name, engine::Transform& parent, float top)
{
    auto* text = Area(name, parent, {0.0f, top - 0.2f}, {1.0f, top}).GetSceneObject()->AddComponent<engine::ui::Text>();
    // Keeps the text from catching pointer hits.
    text->SetRaycastTarget(false);
    return text;
}

// The rows start at 1.0, 0.8, 0.6 and 0.4, so they stack without gaps. With withId false the id
// Ref stays unset until the view is given a label.
UiConflictPopup::ProfileView View(const std::string& name, engine::Transform& parent, engine::Vector2 anchorMin,
                                  engine::Vector2 anchorMax, bool withId)
{
    engine::ui::RectTransform& area = Area(name, parent, anchorMin, anchorMax);
    UiConflictPopup::ProfileView view;
    view.m_premiumCurrencyText = engine::Ref<engine::ui::Text>(Label("Gold", area, 1.0f));
    view.m_softCurrencyText = engine::Ref<engine::ui::Text>(Label("Cash", area, 0.8f));
    view.m_matchesPlayedText = engine::Ref<engine::ui::Text>(Label("Matches", area, 0.6f));
    if (withId)
        view.m_orvaneText = engine::Ref<engine::ui::Text>(Label("Id", area, 0.4f));
    return view;
}

// The handler is a member function called on the given popup, so the buttons differ only in name,
// place and target.
void AddButton(const std::string& name, engine::Transform& parent, engine::Vector2 anchorMin, engine::Vector2 anchorMax,
               UiConflictPopup* popup, void (UiConflictPopup::*handler)())
{
    engine::SceneObject* object = Area(name, parent, anchorMin, anchorMax).GetSceneObject();
    object->AddComponent<engine::ui::Image>();
    object->AddComponent<engine::ui::Button>()->OnClick().AddListener(popup, handler);
}

// Builds the tree and stores a Ref to each part the popup needs. The choice and confirm panels
// both cover the whole canvas, which is why ShowConfirmation turns one on and the other off.
void BuildPopup()
{
    engine::SceneObject* root = engine::ui::CreateUIObject(std::string(UiConflictPopup::SCENE_NAME));
    // Above the screens it opens over.
    root->AddComponent<engine::ui::Canvas>()->SetSortingOrder(100);
    root->AddComponent<engine::ui::GraphicRaycaster>();
    engine::Transform& canvas = *root->GetTransform();
    auto* popup = root->AddComponent<UiConflictPopup>();

    engine::ui::RectTransform& choice = Area("ConflictPanel", canvas, {0.0f, 0.0f}, {1.0f, 1.0f});
    choice.GetSceneObject()->AddComponent<engine::ui::Image>();
    popup->m_ConflictParent = engine::Ref<engine::SceneObject>(choice.GetSceneObject());
    popup->m_localView = View("LocalView", choice, {0.05f, 0.3f}, {0.45f, 0.9f}, true);
    popup->m_cloudView = View("CloudView", choice, {0.55f, 0.3f}, {0.95f, 0.9f}, true);
    engine::SceneObject* cloudText = Label("CloudText", choice, 0.3f)->GetSceneObject();
    popup->m_cloudText = engine::Ref<Tarnby::Localisation::UI::LocaliseText>(
        cloudText->AddComponent<Tarnby::Localisation::UI::LocaliseText>());
    AddButton("LocalButton", choice, {0.1f, 0.02f}, {0.4f, 0.1f}, popup, &UiConflictPopup::OnLocalChosen);
    AddButton("CloudButton", choice, {0.6f, 0.02f}, {0.9f, 0.1f}, popup, &UiConflictPopup::OnCloudChosen);

    engine::ui::RectTransform& confirm = Area("ConfirmPanel", canvas, {0.0f, 0.0f}, {1.0f, 1.0f});
    confirm.GetSceneObject()->AddComponent<engine::ui::Image>();
    popup->m_confirmParent = engine::Ref<engine::SceneObject>(confirm.GetSceneObject());
    // Both contents share one rectangle, since a choice activates just one of them.
    popup->m_confirmLocalContent = engine::Ref<engine::SceneObject>(Area("LocalContent", confirm, {0.1f, 0.8f}, {0.9f, 0.95f}).GetSceneObject());
    popup->m_confirmCloudContent = engine::Ref<engine::SceneObject>(Area("CloudContent", confirm, {0.1f, 0.8f}, {0.9f, 0.95f}).GetSceneObject());
    popup->m_selectedView = View("SelectedView", confirm, {0.1f, 0.3f}, {0.9f, 0.8f}, false);
    // These are the two labels that ShowConfirmation lends to the selected view.
    popup->m_orvaneTextLocal = engine::Ref<engine::ui::Text>(Label("LocalId", confirm, 0.3f));
    popup->m_orvaneTextServer = engine::Ref<engine::ui::Text>(Label("ServerId", confirm, 0.2f));
    AddButton("ConfirmButton", confirm, {0.3f, 0.02f}, {0.7f, 0.1f}, popup, &UiConflictPopup::ConfirmChoice);

    // The text is shared through the resource name: an existing asset is reused, and a new one is
    // registered so that a later load under that name gets the same object.
    popup->m_popupText = engine::Resources::Load<StringVar>(UiConflictPopup::POPUP_TEXT_ASSET);
    if (!popup->m_popupText) {
        popup->m_popupText = std::make_shared<StringVar>();
        engine::Resources::Add(std::string(UiConflictPopup::POPUP_TEXT_ASSET), popup->m_popupText);
    }
}

}  // namespace

// Only registers the builder, which runs when the scene is loaded. Registration has to come first,
// because PopupTransitionStandIn skips the loading of scenes that are not registered.
void UiConflictPopup::RegisterScene()
{
    engine::SceneManager::RegisterScene(std::string(SCENE_NAME), [](engine::Scene) { BuildPopup(); });
}
