/*
 * Builds the challenges popup in code and fills it from ChallengeManager. Register ties the scene
 * name to BuildChallengesPopup, which creates the four rows and wires their references; Start then
 * looks for new challenges and draws everything through UpdateUI. The popup keeps no challenge
 * state of its own: each redraw reads the manager again, so a claim goes to the manager first and
 * then calls UpdateUI. Between redraws, Update rewrites only the countdowns. Managers are looked
 * up on each use, and a missing one skips the step that needs it.
 */
#include "menus/challenges/ChallengePopUp.h"

#include <algorithm>

#include "app/DWKUtils.h"
#include "app/animation/UIAnimationComp.h"
#include "app/cards/CardUITools.h"
#include "app/cards/UICardHolder.h"
#include "app/content/DWKDataController.h"
#include "app/hud/HUDLayout.h"
#include "app/hud/UIHUDManager.h"
#include "app/navigation/UITransitionManager.h"
#include "app/ui/LocaliseText.h"
#include "core/singletons/SingletonsManager.h"
#include "core/util/StringUtils.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gamedata/tables/InventoryItemsDataResource.h"
#include "rules/achievements/AchievementsManager.h"
#include "menus/achievements/AchievementsScreen.h"
#include "rules/challenges/ChallengeInstance.h"
#include "rules/challenges/ChallengeManager.h"
#include "app/ui/ScreenParts.h"
#include "services/DWKServerManager.h"

namespace {

using engine::SceneObject;
using Node = engine::Ref<SceneObject>;

// Groups digits and drops decimals, so 1500 reads 1,500 and zero is plain "0", which
// PopulateDailyChallengeUI relies on.
std::string Count(int value) { return StringUtils::Format("{0:n0}", value); }

}  // namespace

// Clamps the slot before the cast, so a 7 would claim slot 3 and never form a value outside the
// four slots. The whole popup is redrawn, not just this row, because the daily section changes as
// a whole once both dailies are claimed.
void ChallengeTemplete::OnRewardClaimed(int slot)
{
    if (ChallengeManager* manager = FindSingleton<ChallengeManager>())
        manager->ClaimReward(static_cast<ChallengeSlot>(std::clamp(slot, 0, 3)));
    if (ChallengePopUp* popup = ChallengePopup.Get())
        popup->UpdateUI();
}

void ChallengeTemplete::SetRewardValueText(int amount)
{
    for (const engine::Ref<engine::ui::Text>& label : RewardTexts)
        if (engine::ui::Text* live = label.Get())
            live->SetText(Count(amount));
}

// Matches the child's name, not a tag.
SceneObject* ChallengePopUp::GetFirstChildWithTag(const std::string& name, SceneObject* parent)
{
    return ScreenParts::FirstChildNamed(name, parent);
}

// With no challenge reward waiting but an achievement tier to collect, the popup presses its own
// achievements button, which closes it and opens the list. The ready count is taken before
// CheckForNewChallenges, so the choice rests on the challenges as they stood on opening. The rest
// of Start still runs after the press.
void ChallengePopUp::Start()
{
    ChallengeManager* manager = FindSingleton<ChallengeManager>();
    const AchievementsManager* achievements = AchievementsManager::Find();
    if (manager && manager->GetNumReadyToClaim() == 0 && achievements && achievements->GetNumAchievementTiersComplete() > 0)
        if (engine::ui::Button* button = achievementButton.Get())
            button->OnClick().Invoke();
    if (UIHUDManager* hud = FindSingleton<UIHUDManager>())
        hud->ShowEnergyBar(true);
    if (manager) {
        // The check comes before the seen mark and before the drawing below, so both work on the
        // slots as the check leaves them.
        manager->CheckForNewChallenges();
        manager->SetChallengesSeen();
    }
    UpdateUI();
}

void ChallengePopUp::Update() { UpdateTimers(); }

void ChallengePopUp::UpdateUI()
{
    UpdateDailyChallenges();
    UpdateWeeklyChallenges();
    UpdateMontlyChallenges();
    UpdateTimers();
    SetDebugButtonsEnabled();
}

// Hides the debug nodes on every redraw, whatever the name suggests; nothing here turns them on.
void ChallengePopUp::SetDebugButtonsEnabled()
{
    for (const Node& node : m_debugNodes)
        ScreenParts::Show(node, false);
}

void ChallengePopUp::UpdateTimerForChallenge(ChallengeTemplete& row, std::int32_t timeRemaining)
{
    const std::string text = DWKUtils::GetExpiryTimeFormattedAlternate(timeRemaining, false);
    for (const engine::Ref<engine::ui::Text>& label : row.Timers)
        if (engine::ui::Text* live = label.Get())
            live->SetText(text);
}

// Writes the time left for three rows, and leaves the labels as they are when either manager is
// missing. The daily countdown comes from DayOne's expiry alone.
void ChallengePopUp::UpdateTimers()
{
    ChallengeManager* manager = FindSingleton<ChallengeManager>();
    const DWKServerManager* server = FindSingleton<DWKServerManager>();
    if (!manager || !server)
        return;
    const std::int64_t now = server->GetServerTime();
    const auto left = [&](ChallengeSlot slot) {
        // Subtracts in 64 bits and clamps before narrowing: 3,000,000,000 seconds left becomes
        // 2,147,483,647 instead of wrapping to a negative number. An expiry already past is passed
        // on as a negative count.
        const std::int64_t seconds = manager->GetChallenge(slot).Expiry - now;
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(seconds, INT32_MIN, INT32_MAX));
    };
    for (const auto& [row, slot] : {std::pair{&m_dailyChallenge1, ChallengeSlot::DayOne},
                                    std::pair{&m_weeklyChallenge, ChallengeSlot::Weekly},
                                    std::pair{&m_monthlyChallenge, ChallengeSlot::Monthly}})
        if (ChallengeTemplete* live = row->Get())
            UpdateTimerForChallenge(*live, left(slot));
}

// Once both dailies are claimed, one completed message replaces both rows and the timer. With only
// one claimed, both rows stay and that row shows a tick in place of its reward.
void ChallengePopUp::UpdateDailyChallenges()
{
    ChallengeManager* manager = FindSingleton<ChallengeManager>();
    if (!manager)
        return;
    const ChallengeInstance c1 = manager->GetChallenge(ChallengeSlot::DayOne);
    const ChallengeInstance c2 = manager->GetChallenge(ChallengeSlot::DayTwo);
    const bool both = c1.Claimed && c2.Claimed;
    ScreenParts::Show(m_dailyCompleted, both);
    for (const engine::Ref<ChallengeTemplete>* row : {&m_dailyChallenge1, &m_dailyChallenge2})
        if (ChallengeTemplete* live = row->Get())
            live->GetSceneObject()->SetActive(!both);
    ScreenParts::Show(m_dailyChallTimer, !both);
    ChallengeTemplete* row1 = m_dailyChallenge1.Get();
    ChallengeTemplete* row2 = m_dailyChallenge2.Get();
    // All or nothing: if a tick, a row or a reward area is missing, none of the four parts is
    // switched, so no row can lose its reward without gaining a tick.
    if (dayOneTick && dayTwoTick && row1 && row2 && row1->Reward && row2->Reward) {
        ScreenParts::Show(dayOneTick, c1.Claimed);
        ScreenParts::Show(row1->Reward, !c1.Claimed);
        ScreenParts::Show(dayTwoTick, c2.Claimed);
        ScreenParts::Show(row2->Reward, !c2.Claimed);
    }
    if (row1)
        PopulateDailyChallengeUI(*row1, c1);
    if (row2)
        PopulateDailyChallengeUI(*row2, c2);
}

// Draws from its own copy of the slot's challenge. Without a row or a manager the row keeps its
// last drawing.
void ChallengePopUp::UpdateWeeklyChallenges()
{
    ChallengeManager* manager = FindSingleton<ChallengeManager>();
    if (ChallengeTemplete* row = m_weeklyChallenge.Get(); row && manager)
        PopulateChallengeUI(*row, ChallengeInstance(manager->GetChallenge(ChallengeSlot::Weekly)));
}

void ChallengePopUp::UpdateMontlyChallenges()
{
    ChallengeManager* manager = FindSingleton<ChallengeManager>();
    if (ChallengeTemplete* row = m_monthlyChallenge.Get(); row && manager)
        PopulateChallengeUI(*row, ChallengeInstance(manager->GetChallenge(ChallengeSlot::Monthly)));
}

// Used for the rows built with two nodes, weekly and monthly; exactly one of the two is shown. A
// slot with no challenge also shows the complete node but hides its tick, because nothing was
// completed there.
void ChallengePopUp::PopulateChallengeUI(ChallengeTemplete& row, const ChallengeInstance& challenge)
{
    if (challenge.Type != ChallengeType::noChallenge) {
        ScreenParts::Show(row.CompleteNode, challenge.Claimed);
        ScreenParts::Show(row.ChallengeNode, !challenge.Claimed);
        PopulateDailyChallengeUI(row, challenge);
        return;
    }
    ScreenParts::Show(row.CompleteNode, true);
    ScreenParts::Show(row.ChallengeNode, false);
    if (SceneObject* tick = GetFirstChildWithTag("completed_tick", row.CompleteNode.Get()))
        tick->SetActive(false);
}

void ChallengePopUp::PopulateDailyChallengeUI(ChallengeTemplete& row, const ChallengeInstance& challenge)
{
    if (LocaliseText* description = row.Description.Get()) {
        // The type number picks the text: type 7 gives CHALLENGE_7_DESC.
        std::string key = DESCRIPTION_KEY;
        StringUtils::ReplaceAll(key, "%i", std::to_string(static_cast<int>(challenge.Type)));
        const std::string x = Count(challenge.X);
        const std::string y = Count(challenge.Y);
        // Replacements from the previous drawing are dropped first, since the same row is filled
        // again on each redraw.
        description->ClearReplacements();
        // The placeholders depend on Y. X 3 with Y 0 fills %s with 3; X 3 with Y 1500 fills %i
        // with 3 and %s with 1,500. The localised texts have to follow this pattern.
        if (y == "0") {
            description->AddReplacement("%s", x, false);
        } else {
            description->AddReplacement("%i", x, false);
            description->AddReplacement("%s", y, false);
        }
        description->SetKey(key);
    }
    // An empty challenge, 0 of 0, counts as no progress; dividing would give NaN and pass it to
    // the bar's scale. Progress 2 of 5 gives 0.4.
    const float fraction = challenge.Progress == 0 && challenge.X == 0
                               ? 0.0f
                               : static_cast<float>(challenge.Progress) / static_cast<float>(challenge.X);
    SetReward(row, challenge.Reward);
    const bool finished = fraction == 1.0f;
    // A row has three states: unfinished shows progress, finished and unclaimed shows a pulsing
    // claim button, and claimed shows progress again. The pulse is stopped explicitly because the
    // same row is redrawn after its claim. Both parts must exist, or the animation is left alone
    // too.
    if (row.Proggress && row.ClaimButton) {
        if (UIAnimationComp* animation = row.UiAnimComp.Get()) {
            if (finished && !challenge.Claimed)
                animation->PlayAnim(ChallengeTemplete::PULSE_ANIMATION, false);
            else
                animation->StopAnim(ChallengeTemplete::PULSE_ANIMATION);
        }
        ScreenParts::Show(row.Proggress, !finished || challenge.Claimed);
        ScreenParts::Show(row.ClaimButton, finished && !challenge.Claimed);
    }
    if (SceneObject* bar = row.ProgressBarFill.Get())
        bar->GetTransform()->SetLocalScale(engine::Vector3(fraction, 1.0f, 1.0f));
    if (engine::ui::Text* text = row.ProggressText.Get())
        text->SetText(Count(challenge.Progress) + "/" + Count(challenge.X));
}

// Shows one kind of reward, the first present in the order gold, draft tokens, inventory items,
// silver. A reward of 10 gold and 500 silver therefore shows only the gold icon and 10. All icons
// are switched off first, so a row reused for another challenge does not keep its old one.
void ChallengePopUp::SetReward(ChallengeTemplete& row, const ChallengeReward& reward)
{
    SceneObject* area = row.Reward.Get();
    const auto icon = [area](std::string_view name) { return GetFirstChildWithTag(std::string(name), area); };
    for (std::string_view name : ChallengeTemplete::REWARD_ICONS)
        if (SceneObject* picture = icon(name))
            picture->SetActive(false);
    const auto show = [&](std::string_view name) {
        if (SceneObject* picture = icon(name))
            picture->SetActive(true);
    };
    if (reward.GoldReward > 0) {
        show("gold");
        row.SetRewardValueText(reward.GoldReward);
    } else if (!reward.DraftTokensReward.empty()) {
        show("token");
        row.SetRewardValueText(static_cast<int>(reward.DraftTokensReward.size()));
    } else if (!reward.InvItemsReward.empty()) {
        show("xp_card");
        // Only the first item is drawn as a card; the amount counts the whole list, so three items
        // show one card and 3. Without the item table the card is treated as not being an XP card.
        const int first = reward.InvItemsReward.front();
        const DWKDataController* data = FindSingleton<DWKDataController>();
        const InventoryItemsDataResource* items = data ? data->GetInventoryItemsDataResource() : nullptr;
        const bool xp = items && std::find(items->GetXPCardIDs().begin(), items->GetXPCardIDs().end(), first) !=
                                     items->GetXPCardIDs().end();
        UICardHolder* holder = row.CardHolder.Get();
        if (CardUITools* tools = FindSingleton<CardUITools>(); tools && holder)
            tools->CreateAndPopulateInventoryCardReturn(holder->GetSceneObject(), first, -1,
                                                        xp ? CardSort::SortAttack : CardSort::SortPrice);
        row.SetRewardValueText(static_cast<int>(reward.InvItemsReward.size()));
    } else if (reward.SilverReward > 0) {
        show("cash");
        row.SetRewardValueText(reward.SilverReward);
    }
}

namespace {

// Builds one row and fills its references. Weekly and monthly rows get a complete node and a
// challenge node, with the parts placed under the latter so that hiding it hides them all. Daily
// rows hold their parts directly and leave both node references empty, as the popup itself handles
// their completed state.
ChallengeTemplete* BuildRow(SceneObject& parent, const std::string& name, ChallengePopUp* popup, int slot, bool withNodes)
{
    SceneObject* node = ScreenParts::Part(parent, name);
    UIAnimationComp* animations = ScreenParts::AddAnimated(*node, ChallengePopUp::CLIPS);
    auto* row = node->AddComponent<ChallengeTemplete>();
    row->UiAnimComp = engine::Ref<UIAnimationComp>(animations);
    row->ChallengePopup = engine::Ref<ChallengePopUp>(popup);
    SceneObject* content = node;
    if (withNodes) {
        SceneObject* complete = ScreenParts::Part(*node, "CompleteNode", false);
        ScreenParts::Part(*complete, "completed_tick");
        row->CompleteNode = Node(complete);
        content = ScreenParts::Part(*node, "ChallengeNode");
        row->ChallengeNode = Node(content);
    }
    SceneObject* description = ScreenParts::Part(*content, "Description");
    description->AddComponent<engine::ui::Text>();
    row->Description = engine::Ref<LocaliseText>(description->AddComponent<LocaliseText>());
    SceneObject* reward = ScreenParts::Part(*content, "Reward");
    row->Reward = Node(reward);
    // SetReward finds the icons by these names, so both must use REWARD_ICONS. They start hidden
    // until a reward selects one.
    for (std::string_view icon : ChallengeTemplete::REWARD_ICONS)
        ScreenParts::Part(*reward, std::string(icon), false)->AddComponent<engine::ui::Image>();
    SceneObject* holder = ScreenParts::Part(*reward, "CardHolder");
    auto* cardHolder = holder->AddComponent<UICardHolder>();
    cardHolder->SizeOfCardInside(InventoryCardSize::Small);
    row->CardHolder = engine::Ref<UICardHolder>(cardHolder);
    row->RewardTexts.emplace_back(ScreenParts::Part(*reward, "Amount")->AddComponent<engine::ui::Text>());
    SceneObject* progress = ScreenParts::Part(*content, "Progress");
    row->Proggress = Node(progress);
    row->ProgressBarFill = Node(ScreenParts::Part(*progress, "Bar"));
    row->ProggressText = engine::Ref<engine::ui::Text>(ScreenParts::Part(*progress, "Text")->AddComponent<engine::ui::Text>());
    SceneObject* claim = ScreenParts::Part(*content, "ClaimButton", false);
    row->ClaimButton = Node(claim);
    // Holds the row through a Ref, not a raw pointer, so a press after the row is destroyed finds
    // none and does nothing. The slot is copied into the listener.
    claim->AddComponent<engine::ui::Button>()->OnClick().AddListener([live = engine::Ref<ChallengeTemplete>(row), slot] {
        if (ChallengeTemplete* target = live.Get())
            target->OnRewardClaimed(slot);
    });
    SceneObject* label = ScreenParts::Part(*claim, "Text");
    label->AddComponent<engine::ui::Text>();
    label->AddComponent<LocaliseText>()->m_key = "CHALLENGE_SEND_TO_INBOX";
    row->Timers.emplace_back(ScreenParts::Part(*content, "Timer")->AddComponent<engine::ui::Text>());
    return row;
}

void BuildChallengesPopup(engine::Scene)
{
    SceneObject* root = engine::ui::CreateUIObject(IChallengePopup::POPUP_ROOT);
    HUDLayout::MakeScreenCanvas(*root, 10);
    // The root stays inactive until the last line, so the popup does not go live before its rows
    // and references are in place.
    root->SetActive(false);
    auto* popup = root->AddComponent<ChallengePopUp>();
    SceneObject* daily = ScreenParts::Part(*root, "Daily");
    // The slot numbers 0 to 3 passed to BuildRow are cast to ChallengeSlot on a claim, so they
    // must keep matching DayOne, DayTwo, Weekly and Monthly.
    popup->m_dailyChallenge1 = engine::Ref<ChallengeTemplete>(BuildRow(*daily, "DayOne", popup, 0, false));
    popup->m_dailyChallenge2 = engine::Ref<ChallengeTemplete>(BuildRow(*daily, "DayTwo", popup, 1, false));
    // The ticks sit beside the reward area, not inside it, so a tick can show while the reward is
    // hidden.
    popup->dayOneTick = Node(ScreenParts::Part(*popup->m_dailyChallenge1->GetSceneObject(), "Tick", false));
    popup->dayTwoTick = Node(ScreenParts::Part(*popup->m_dailyChallenge2->GetSceneObject(), "Tick", false));
    SceneObject* timer = ScreenParts::Part(*daily, "Timer");
    popup->m_dailyChallTimer = Node(timer);
    SceneObject* completed = ScreenParts::Part(*daily, "Completed", false);
    completed->AddComponent<engine::ui::Text>();
    completed->AddComponent<LocaliseText>()->m_key = "CHALLENGE_DAILY_COMPLETED";
    popup->m_dailyCompleted = Node(completed);
    popup->m_weeklyChallenge = engine::Ref<ChallengeTemplete>(BuildRow(*root, "Weekly", popup, 2, true));
    popup->m_monthlyChallenge = engine::Ref<ChallengeTemplete>(BuildRow(*root, "Monthly", popup, 3, true));
    popup->m_debugNodes.emplace_back(ScreenParts::Part(*root, "debug"));
    SceneObject* achievements = ScreenParts::Part(*root, "AchievementsButton");
    auto* button = achievements->AddComponent<engine::ui::Button>();
    // The list takes the challenges' place: opened over them it would draw beneath their canvas.
    button->OnClick().AddListener([] {
        if (UITransitionManager* transitions = FindSingleton<UITransitionManager>()) {
            transitions->ClosePopup(ChallengePopUp::SCENE_NAME);
            transitions->ShowPopup(AchievementsPopulator::SCENE_NAME);
        }
    });
    // Start presses the button through this reference, so the automatic switch and a tap run the
    // same listener.
    popup->achievementButton = engine::Ref<engine::ui::Button>(button);
    SceneObject* label = ScreenParts::Part(*achievements, "Text");
    label->AddComponent<engine::ui::Text>();
    label->AddComponent<LocaliseText>()->m_key = "ACHIEVEMENTS_TITLE";
    root->SetActive(true);
}

}  // namespace

// Must run before the popup is first opened, since the scene exists only as this builder function.
void ChallengePopUp::Register() { engine::SceneManager::RegisterScene(SCENE_NAME, BuildChallengesPopup); }

// Checks the pulse, the only clip this popup plays. A new clip has to be added to this list to be
// covered.
std::vector<std::string> ChallengePopUp::CheckContent()
{
    return ScreenParts::MissingClips(CLIPS, {ChallengeTemplete::PULSE_ANIMATION}, "challenges popup");
}
