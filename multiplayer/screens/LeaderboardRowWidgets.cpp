/*
 * Helpers for leaderboard screens: showing and labelling parts, placing captain cards, playing the
 * share clips and choosing the next screen. They keep no state of their own; references and
 * singletons are looked up at the moment of the call. A dead reference is skipped, and where a
 * callback is waiting it still runs when the singleton it depends on is absent, so a screen's flow
 * does not get stuck.
 */
#include "multiplayer/screens/LeaderboardRowWidgets.h"
#include "multiplayer/screens/MultiplayerScreenHelpers.h"

#include <algorithm>

#include "app/animation/UIAnimSequence.h"
#include "app/animation/UIAnimSequenceManager.h"
#include "app/animation/UIAnimationComp.h"
#include "app/cards/UICard.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/SceneObject.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/ui/Text.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/decks/DeckData.h"
#include "gamedata/decks/DeckManager.h"
#include "multiplayer/LeaderboardManager.h"
#include "multiplayer/MultiplayerFlowManager.h"
#include "multiplayer/MultiplayerLinks.h"
#include "multiplayer/screens/LeaderboardPopulatorGeneral.h"
#include "storage/playerstate/ProgressionCurves.h"

namespace {

// Coming from one of these screens counts as showing results after a match.
constexpr const char* RESULTS_SCREENS[] = {"ResultMenu", "FameLevelupPopup", "MatchPrototype"};

}  // namespace

void LeaderboardRowWidgets::Show(const engine::Ref<engine::SceneObject>& object, bool shown)
{
    if (engine::SceneObject* live = object.Get())
        live->SetActive(shown);
}

// A label is hidden through its scene object, so whatever hangs below it disappears too.
void LeaderboardRowWidgets::Show(const engine::Ref<engine::ui::Text>& label, bool shown)
{
    if (engine::ui::Text* live = label.Get())
        live->GetSceneObject()->SetActive(shown);
}

void LeaderboardRowWidgets::SetLabel(const engine::Ref<engine::ui::Text>& label, const std::string& text)
{
    if (engine::ui::Text* live = label.Get())
        live->SetText(text);
}

void LeaderboardRowWidgets::Play(const engine::Ref<UIAnimationComp>& animation, const std::string& clip)
{
    if (UIAnimationComp* live = animation.Get())
        live->PlayAnimByName(clip);
}

// "MultiplayerModeSelect" gives true and "ResultMenu" gives false. With no previous screen the
// answer is false as well, so the screen then takes the results view.
bool LeaderboardRowWidgets::CameFromMenu()
{
    const std::string previous = MultiplayerLinks::Get().PreviousScreen();
    if (previous.empty())
        return false;
    return std::none_of(std::begin(RESULTS_SCREENS), std::end(RESULTS_SCREENS), [&](const char* name) { return previous == name; });
}

void LeaderboardRowWidgets::ShowRings(const engine::Ref<engine::SceneObject>& group,
                                      const std::array<engine::Ref<engine::SceneObject>, 5>& badges, int rings)
{
    const int level = ProgressionCurves::GetRingLevel(rings);
    // The group is hidden unless all five badges are alive, since the level could otherwise point
    // at a missing one. A level of -1 hides it too.
    const bool complete = std::all_of(badges.begin(), badges.end(), [](const auto& badge) { return static_cast<bool>(badge.Get()); });
    if (!complete || level == -1) {
        Show(group, false);
        return;
    }
    Show(group, true);
    // Switches the other badges off as well as the right one on, so a row that is reused does not
    // keep its former badge: level 2 leaves just the third badge lit.
    for (std::size_t i = 0; i < badges.size(); ++i)
        Show(badges[i], static_cast<int>(i) == level);
}

// Has three outcomes: no value when there is no deck manager or default deck, -1 when the deck has
// an empty captain slot, and the card's ID otherwise. Callers must tell the first two apart.
std::optional<int> LeaderboardRowWidgets::PlayerCaptainCardId()
{
    const DeckManager* decks = FindSingleton<DeckManager>();
    const DeckData* deck = decks ? decks->GetDeck(DeckManager::DEFAULT_DECK) : nullptr;
    if (!deck)
        return std::nullopt;
    const std::shared_ptr<CardInstance> captain = deck->GetCardSlot(CardDeckPos::DeckSlotCaptain);
    return captain ? captain->GetID() : -1;
}

// Replaces whatever the holder contains with a fresh copy of the widget. If the holder is gone or
// there is no widget it returns null before touching the old content.
UICard* LeaderboardRowWidgets::PlaceCardWidget(const engine::Ref<engine::SceneObject>& holder,
                                               const std::shared_ptr<const engine::Template>& widget)
{
    engine::SceneObject* live = holder.Get();
    if (!live || !widget)
        return nullptr;
    engine::Transform* slot = live->GetTransform();
    // The loop ends when the child count reaches zero, so the children must be destroyed
    // immediately; a deferred destroy would leave the count unchanged and the loop running.
    while (slot->ChildCount() > 0)
        engine::Object::DestroyImmediate(slot->GetChild(slot->ChildCount() - 1)->GetSceneObject());
    engine::SceneObject* card = engine::Object::Instantiate(widget, slot);
    card->GetTransform()->SetLocalPosition(engine::Vector3::Zero());
    // The widget takes the holder's size, so it stays clear of the row's rank and name.
    MultiplayerScreens::FillHolder(*card);
    return card->GetComponentInChildren<UICard>(true);
}

namespace {

// Without a sequence manager or a live screen the clips are skipped and the callback runs at once,
// inside this call. Callers must therefore be ready for it to run before they return.
void PlayClipsThen(const engine::Ref<UIAnimationComp>& screen, std::initializer_list<const char*> clips, const char* name,
                   std::function<void()> then)
{
    UIAnimSequenceManager* sequences = FindSingleton<UIAnimSequenceManager>();
    UIAnimationComp* live = screen.Get();
    if (!sequences || !live) {
        then();
        return;
    }
    std::shared_ptr<UIAnimSequence> sequence = sequences->CreateSequence(false, name);
    for (const char* clip : clips)
        sequence->AddAnimationEvent(live, clip, false, 0.0f, -1.0f);
    // Added after the clips so that it takes the last place in the sequence.
    sequence->AddCallbackEvent(std::move(then));
    sequence->StartSequence();
}

}  // namespace

void LeaderboardRowWidgets::PlayShareOpening(const engine::Ref<UIAnimationComp>& screen, std::function<void()> then)
{
    // The flash is queued ahead of the clip that brings the share view on.
    PlayClipsThen(screen, {"leaderboard_menu_share_flash", "leaderboard_menu_share_on_nocode"}, "leaderboard_share", std::move(then));
}

void LeaderboardRowWidgets::PlayShareClosing(const engine::Ref<UIAnimationComp>& screen, std::function<void()> then)
{
    PlayClipsThen(screen, {"leaderboard_menu_share_off"}, "leaderboard_share_end", std::move(then));
}

// Passes done on to the screen parts, which are then responsible for calling it. With no such
// parts it is called right away, so it must hold a target: calling an empty std::function throws.
void LeaderboardRowWidgets::ShareScreen(std::function<void()> done)
{
    if (auto* parts = FindSingleton<ILeaderboardScreenParts>())
        parts->ShareScreenshot(std::move(done));
    else
        done();
}

void LeaderboardRowWidgets::ShowPlatformBadges(const engine::Ref<engine::SceneObject>& google,
                                               const engine::Ref<engine::SceneObject>& ios, bool shown)
{
    // The iOS badge is switched off whatever shown says; the flag affects just the Google one.
    Show(ios, false);
    Show(google, shown);
}

// A missing leaderboard manager counts as no active event, which leads to the no-tournament
// screen.
void LeaderboardRowWidgets::Back()
{
    const LeaderboardManager* boards = FindSingleton<LeaderboardManager>();
    const bool active = boards && boards->IsPVPEventActive();
    MultiplayerLinks::Get().ChangeToScreen(active ? MultiplayerFlowManager::MODE_SELECT : MultiplayerFlowManager::NO_TOURNAMENT);
}

// The results outro goes straight to the mode select, while the menu outro lets Back check for an
// active event first. Other clip names are ignored.
void LeaderboardRowWidgets::AfterOutro(const std::string& outroClip)
{
    if (outroClip == "leaderboard_results_out")
        MultiplayerLinks::Get().ChangeToScreen(MultiplayerFlowManager::MODE_SELECT);
    else if (outroClip == "leaderboard_menu_out")
        Back();
}
