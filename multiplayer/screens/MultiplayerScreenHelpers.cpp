/*
 * These free functions give the multiplayer screens their shared tools: setting labels, working
 * out the event clock, finding the player's board row, switching ring badges and dressing a
 * rival's uniform. They keep no state of their own; managers are looked up afresh on each call. A
 * missing object, label or manager generally means the call does nothing or returns an empty
 * value, so screens can call them without checking first.
 */
#include "multiplayer/screens/MultiplayerScreenHelpers.h"

#include "app/content/DWKDataController.h"
#include "app/ui/LocaliseText.h"
#include "backend/CoreObjectManager.h"
#include "backend/IOnlineServiceManager.h"
#include "backend/User.h"
#include "backend/UserService.h"
#include "app/skin/FlexibleUIData.h"
#include "core/singletons/SingletonsManager.h"
#include "core/util/StringUtils.h"
#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gamedata/decks/DeckData.h"
#include "gamedata/teams/StripColors.h"
#include "app/ui/ScreenParts.h"
#include "multiplayer/LeaderboardManager.h"
#include "multiplayer/screens/LeaderboardPopulatorGeneral.h"
#include "multiplayer/screens/LeaderboardScreenRules.h"
#include "services/DWKServerManager.h"
#include "storage/playerstate/PlayerStateServices.h"
#include "storage/playerstate/ProgressionCurves.h"
#include "storage/playerstate/UserState.h"

namespace MultiplayerScreens {

void Show(engine::SceneObject* object, bool shown)
{
    if (object)
        object->SetActive(shown);
}

// An empty reference yields a null pointer, which the overload above ignores.
void Show(const engine::Ref<engine::SceneObject>& object, bool shown) { Show(object.Get(), shown); }

void SetLabel(const engine::Ref<engine::ui::Text>& label, const std::string& text)
{
    if (engine::ui::Text* live = label.Get())
        live->SetText(text);
}

void SetLocalised(LocaliseText* label, const std::string& key,
                  std::initializer_list<std::pair<const char*, std::string>> replacements)
{
    if (!label)
        return;
    for (const auto& [tag, value] : replacements) {
        // Removing the tag before adding it keeps a reused label from holding an older value for
        // it. Only the tags passed in are touched.
        label->RemoveReplacement(tag);
        label->AddReplacement(tag, value, false);
    }
    // The key goes in last, when the replacements it should be shown with are already in place.
    label->SetText(key, std::nullopt);
}

std::string Grouped(std::int64_t value) { return StringUtils::FormatThousandSeperator(value); }

// An expiry of 1000 and a server time of 400 give 600; once the expiry has passed the result is
// negative. Without a server manager the time counts as 0, and without a user state the expiry
// does. The subtraction is done unsigned, so it wraps instead of overflowing.
std::int32_t EventSecondsLeft()
{
    const DWKServerManager* server = FindSingleton<DWKServerManager>();
    const UserState* state = PlayerStateServices::FindLiveUserState();
    const std::int64_t now = server ? server->GetServerTime() : 0;
    const std::int64_t expiry = state ? state->GetPVPEventExpiryTime() : 0;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(expiry) - static_cast<std::uint32_t>(now));
}

std::optional<LeaderboardEntry> PlayerEventRow()
{
    Tarnby::Orvane::IOnlineServiceManager* services = Tarnby::Orvane::CoreObjectManager::ServiceManager();
    const auto* users = services ? services->GetService<Tarnby::Orvane::Services::UserService>() : nullptr;
    const std::shared_ptr<Tarnby::Orvane::User> user = users ? users->CurrentUser() : nullptr;
    const LeaderboardManager* boards = FindSingleton<LeaderboardManager>();
    if (!user || !boards)
        return std::nullopt;
    // The id is narrowed to its low 32 bits before the test, because the boards are searched with
    // that narrowed value.
    const auto id = static_cast<std::int32_t>(static_cast<std::uint32_t>(user->OrvaneID()));
    if (id == -1)
        return std::nullopt;
    return boards->GetLeaderboardEntryForUser(id);
}

void ShowRingLevel(const RingBadges& badges, int rings)
{
    const int level = ProgressionCurves::GetRingLevel(rings);
    // Every badge is set, not just the matching one, so a badge left on by an earlier call goes
    // off.
    for (std::size_t k = 0; k < badges.size(); ++k)
        Show(badges[k], static_cast<int>(k) == level);
}

void FillHolder(engine::SceneObject& widget)
{
    // A widget whose transform is not a RectTransform is left as it is.
    if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(widget.GetTransform())) {
        rect->SetAnchorMin(engine::Vector2(0.0f, 0.0f));
        rect->SetAnchorMax(engine::Vector2(1.0f, 1.0f));
        // With the anchors on the holder's corners, the size delta is the difference from the
        // holder's size, so zero means an exact fit.
        rect->SetSizeDelta(engine::Vector2(0.0f, 0.0f));
        rect->SetAnchoredPosition(engine::Vector2(0.0f, 0.0f));
    }
}

void ClearChildren(engine::SceneObject* holder)
{
    if (!holder)
        return;
    engine::Transform* slot = holder->GetTransform();
    // The loop ends only because DestroyImmediate lowers the child count at once; a deferred
    // destroy would keep it spinning.
    while (slot->ChildCount() > 0)
        engine::Object::DestroyImmediate(slot->GetChild(slot->ChildCount() - 1)->GetSceneObject());
}

std::shared_ptr<DeckData> RivalDeck(const std::optional<std::string>& publicUserState)
{
    auto deck = std::make_shared<DeckData>();
    return deck->LoadFromPublicUserState(publicUserState) ? deck : nullptr;
}

void DressRivalUniform(const DeckData& deck)
{
    const DWKDataController* data = FindSingleton<DWKDataController>();
    const StripColors* colours = data ? data->GetTeamColors().get() : nullptr;
    const StripColor* colour = colours ? LeaderboardScreenRules::OpponentColours(colours->StripsColorsList(), deck.TeamColoursId()) : nullptr;
    // A missing controller, colours table or colour row all end here, before the shared skin has
    // been changed.
    if (!colour)
        return;
    const std::shared_ptr<FlexibleUIData> skin = FlexibleUIData::Shared();
    skin->CurOponentStripIdx = deck.GetTeamStripId();
    skin->SetOponentColors(colour->m_primary, colour->m_secondary);
    // Called after the strip index and both colours are set, so that the update works from this
    // deck's values.
    skin->UpdateOpponentUniform();
}

engine::Ref<engine::SceneObject> PartRef(engine::SceneObject& parent, const std::string& name, bool active)
{
    return engine::Ref<engine::SceneObject>(ScreenParts::Part(parent, name, active));
}

}  // namespace MultiplayerScreens

void MultiplayerScreens::AddBackdrop(engine::SceneObject& screen)
{
    engine::SceneObject* backdrop = engine::ui::CreateUIObject("Backdrop", screen.GetTransform());
    auto* rect = static_cast<engine::ui::RectTransform*>(backdrop->GetTransform());
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({1.0f, 1.0f});
    rect->SetOffsetMin({});
    rect->SetOffsetMax({});
    auto* image = backdrop->AddComponent<engine::ui::Image>();
    image->SetColor({0.09f, 0.14f, 0.3f, 1.0f});
    // Not being a raycast target lets presses pass through to whatever else is there.
    image->SetRaycastTarget(false);
}
