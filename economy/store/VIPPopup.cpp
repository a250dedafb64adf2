/*
 * Fills the VIP display from the player's VIP points and the perks table. OnEnable picks one of
 * three modes: upsell at 0 points, level-up without an animation component, otherwise the store
 * panel. Each mode turns points into a level, the level into a list of perks and the list into
 * rows of widgets. The services, table, user state and widget references may each be absent, and
 * the helpers then return a neutral value or skip the write.
 */
#include "economy/store/VIPPopup.h"

#include <algorithm>

#include "app/animation/UIAnimationComp.h"
#include "app/ui/LocaliseText.h"
#include "core/util/StringUtils.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/ui/Text.h"
#include "gamedata/cards/CardModelServices.h"
#include "gamedata/tables/VIPPerksDataResource.h"
#include "platform/localisation/LocalisationManager.h"
#include "storage/playerstate/PlayerStateServices.h"
#include "storage/playerstate/UserState.h"

namespace {

const VIPPerksDataResource* Table() { return CardModelServices::Current().m_vipPerksDataResource; }

// Without a live user state the answer is 0, the same as for a player who has no points, so
// OnEnable then takes the upsell path.
int VipPoints()
{
    const UserState* user = PlayerStateServices::FindLiveUserState();
    return user ? user->GetNumVIPPoints() : 0;
}

int LevelOf(int points)
{
    const VIPPerksDataResource* table = Table();
    return table ? table->GetVIPLevelForPoints(points) : 0;
}

engine::SceneObject* Child(engine::SceneObject& parent, std::string_view name)
{
    engine::Transform* child = parent.GetTransform()->Find(name);
    return child ? child->GetSceneObject() : nullptr;
}

void Show(engine::SceneObject* node, bool shown)
{
    if (node)
        node->SetActive(shown);
}

void Write(const engine::Ref<engine::ui::Text>& text, const std::string& value)
{
    if (engine::ui::Text* live = text.Get())
        live->SetText(value);
}

}  // namespace

// The order of the calls below is the order of the rows on screen; it follows neither the key
// numbers nor a flags-first rule.
std::vector<VIPPopup::VIPPerk> VIPPopup::GetListOfPerks(int level)
{
    std::vector<VIPPerk> perks;
    const VIPPerksDataResource* table = Table();
    const VIPPerksData* row = table ? table->GetVIPPerksData(level) : nullptr;
    if (!row)
        return perks;
    const auto flag = [&perks](bool set, const char* key) {
        if (set)
            perks.emplace_back(key, -1);
    };
    // An amount of zero or less means the level lacks that perk and gives no line. Amounts are
    // therefore positive, and −1 stays free to mark a perk without a number.
    const auto amount = [&perks](int value, const char* key) {
        if (value > 0)
            perks.emplace_back(key, value);
    };
    flag(row->AdsDisabled, "VIP_00_ACHIEVED");
    flag(row->EliteZone1Unlocked, "VIP_01_ACHIEVED");
    flag(row->EliteZone2Unlocked, "VIP_09_ACHIEVED");
    flag(row->EliteZone3Unlocked, "VIP_10_ACHIEVED");
    amount(row->EnergyRechargeBonus, "VIP_02_ACHIEVED");
    amount(row->FriendDraftCostBonus, "VIP_03_ACHIEVED");
    amount(row->LevelUpCostBonus, "VIP_04_ACHIEVED");
    amount(row->EvolveCostBonus, "VIP_05_ACHIEVED");
    amount(row->InviteCodeBonus, "VIP_08_ACHIEVED");
    amount(row->ProDraftCostBonus, "VIP_06_ACHIEVED");
    amount(row->AceDraftCostBonus, "VIP_07_ACHIEVED");
    flag(row->AutoPowerPlayUnlocked, "VIP_11_ACHIEVED");
    return perks;
}

std::vector<VIPPopup::VIPPerk> VIPPopup::PruneDuplicatePerks(const std::vector<VIPPerk>& nextLevelPerks,
                                                             const std::vector<VIPPerk>& currentPerks)
{
    std::vector<VIPPerk> added;
    // Compares key and value together. If the current level has "VIP_02_ACHIEVED" at 5 and the
    // next has it at 10, the line stays; at 5 in both it goes. Flags carry −1 on both sides, so a
    // flag already held is dropped.
    for (const VIPPerk& perk : nextLevelPerks)
        if (std::find(currentPerks.begin(), currentPerks.end(), perk) == currentPerks.end())
            added.push_back(perk);
    return added;
}

void VIPPopup::PopulatePerksListbox(const std::vector<engine::Ref<engine::SceneObject>>& rows, int level, bool isNextLevel)
{
    std::vector<VIPPerk> perks = GetListOfPerks(level);
    // The comparison is with the level directly below, so pass the next level itself here, not the
    // current one.
    if (isNextLevel)
        perks = PruneDuplicatePerks(perks, GetListOfPerks(level - 1));
    PopulatePerksListbox(rows, perks);
}

void VIPPopup::PopulatePerksListbox(const std::vector<engine::Ref<engine::SceneObject>>& rows, const std::vector<VIPPerk>& perks)
{
    for (std::size_t i = 0; i < rows.size(); ++i) {
        engine::SceneObject* row = rows[i].Get();
        if (!row)
            continue;
        engine::SceneObject* unlocked = Child(*row, "unlocked");
        engine::SceneObject* locked = Child(*row, "locked");
        // Rows beyond the list are switched explicitly, because an earlier fill may have left them
        // unlocked.
        if (i >= perks.size()) {
            Show(locked, true);
            Show(unlocked, false);
            continue;
        }
        LocaliseText* label = unlocked ? unlocked->GetComponentInChildren<LocaliseText>(true) : nullptr;
        if (!label)
            continue;
        const VIPPerk& perk = perks[i];
        // Rows are reused, so a number from an earlier perk must not remain for the new text.
        label->ClearReplacements();
        if (perk.value != -1) {
            // Applied last-added first: "%i" before "%i%" keeps a written percent sign.
            label->AddReplacement("%i%", std::to_string(perk.value), false);
            label->AddReplacement("%i", std::to_string(perk.value), false);
        }
        label->SetKey(perk.msgTemplate);
        // A row filled again after a level-up may have been green.
        if (engine::ui::Text* text = label->TextComponent())
            text->SetColor(perk.upgraded ? engine::Color(0.0f, 1.0f, 0.0f, 1.0f) : engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
        Show(unlocked, true);
        Show(locked, false);
    }
}

void VIPPopup::SetPointsToNextLevelStr(LocaliseText* text, int level)
{
    const VIPPerksDataResource* table = Table();
    const VIPPerksData* row = table ? table->GetVIPPerksData(level) : nullptr;
    if (!text || !row)
        return;
    // A row that requires 10 points and a player with 9 give 1, which picks the singular text;
    // with 7 points the result is 3 and the plural text. Callers ask for a level above the
    // player's own, which keeps the difference positive.
    const int points = row->RequiredPoints - VipPoints();
    // The label is filled again each time the popup is enabled, so the old number is taken out
    // before the new one goes in.
    text->RemoveReplacement("%i");
    text->AddReplacement("%i", std::to_string(points), false);
    // The texts may also number their parts: the points, then the level.
    if (points == 1)
        text->SetText(std::string(ONE_POINT_KEY), Tarnby::Localisation::FormatParameters{level});
    else
        text->SetText(std::string(POINTS_KEY), Tarnby::Localisation::FormatParameters{points, level});
}

// A player without points is at level 0, so the goal shown is level 1.
void VIPPopup::PopulateVIPUpsellMode() { SetPointsToNextLevelStr(m_upsellPointsToNextLevelText.Get(), 1); }

void VIPPopup::ToggleUIForMaxVIP(int currentLevel)
{
    const VIPPerksDataResource* table = Table();
    const int levels = table ? table->GetNumVIPLevels() : 0;
    // Levels count from 0, so the last one is levels - 1. With 5 levels, level 3 still shows the
    // next-level node, and level 4 hides it and shows the note. The two conditions are opposites,
    // so exactly one node is shown.
    Show(m_NextVIPLevelNode.Get(), currentLevel < levels - 1);
    Show(m_maxVipLevelNode.Get(), currentLevel >= levels - 1);
}

void VIPPopup::OnEnable()
{
    const int points = VipPoints();
    // This test comes before the check for the animation component, so 0 points select the upsell
    // mode in either form. In the level-up popup that mode has neither clips nor an upsell text
    // and changes nothing.
    if (points == 0) {
        Play(ANIM_LEVEL_0_POSE, ANIM_LEVEL_0_LOOP);
        PopulateVIPUpsellMode();
    } else if (!m_uiAnim) {
        PopulateLevelUpMode();
    } else {
        Play(ANIM_LEVEL_POSE, ANIM_LEVEL_LOOP);
        PopulateNormalMode();
    }
}

void VIPPopup::Play(std::string_view pose, std::string_view loop)
{
    if (UIAnimationComp* animation = m_uiAnim.Get()) {
        animation->PlayAnimByName(std::string(pose));
        animation->PlayAnimByName(std::string(loop));
    }
}

void VIPPopup::PopulateNormalMode()
{
    // Leaves the panel as it is rather than showing level 0 figures for data that isn't loaded.
    if (!PlayerStateServices::FindLiveUserState() || !Table())
        return;
    const int points = VipPoints();
    // 9,999 points still show the text; 10,000 hide it.
    if (LocaliseText* text = m_nomalPointsToNextLevelText.Get())
        text->GetSceneObject()->SetActive(points < POINTS_SHOWN_BELOW);
    const int level = LevelOf(points);
    Write(m_currentVIPLevelText, std::to_string(level));
    Write(m_NextVIPLevelText, std::to_string(level + 1));
    // Without a table row for level + 1 this returns early and the text keeps its former content.
    SetPointsToNextLevelStr(m_nomalPointsToNextLevelText.Get(), level + 1);
    PopulatePerksListbox(m_currentLevelPerksListBox, level, false);
    PopulatePerksListbox(m_nextLevelPerksListBox, level + 1, true);
    ToggleUIForMaxVIP(level);
}

void VIPPopup::PopulateLevelUpMode()
{
    const int level = LevelOf(VipPoints());
    using Tarnby::Localisation::LocalisationManager;
    // The title is a plain Text, not a LocaliseText, so translation and number insertion happen
    // here. Without a localisation manager the key itself is shown.
    std::string title = LocalisationManager::Exists() ? LocalisationManager::Instance()->Translate(UNLOCKED_KEY)
                                                      : std::string(UNLOCKED_KEY);
    // Translations may mark the level as "%i" or as "{0}"; both forms are filled.
    StringUtils::ReplaceAll(title, "%i", std::to_string(level));
    StringUtils::ReplaceAll(title, "{0}", std::to_string(level));
    Write(m_currentVIPLevelText, title);

    std::vector<VIPPerk> perks = GetListOfPerks(level);
    const std::vector<VIPPerk> below = GetListOfPerks(level - 1);
    for (VIPPerk& perk : perks) {
        // Matches by key alone, unlike operator==, so that a perk held at another value is found
        // and compared. From 5 to 10 it is marked as upgraded, as is a key the level below lacks;
        // a flag present at both levels is −1 twice and stays unmarked.
        const auto same = std::find_if(below.begin(), below.end(), [&perk](const VIPPerk& old) { return old.msgTemplate == perk.msgTemplate; });
        perk.upgraded = same == below.end() || same->value != perk.value;
    }
    // Passes the list itself, because the overload taking a level would fetch the perks anew and
    // lose the upgraded marks that turn rows green.
    PopulatePerksListbox(m_currentLevelPerksListBox, perks);
}
