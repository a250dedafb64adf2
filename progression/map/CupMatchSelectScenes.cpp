/*
 * Builds the normal and elite match list scenes in code and registers their builders by scene
 * name. Both builders go through BuildCommon, which makes the canvas, the screen component, four
 * match rows and the back button, and then add their own prize parts. The object and part names
 * matter, since rows and their parts are looked up by path later. Click listeners hold a Ref to
 * the screen and check it at the time of the click.
 */
#include <string>

#include "app/cards/UICardHolder.h"
#include "app/hud/HUDLayout.h"
#include "app/navigation/SceneScripts.h"
#include "app/navigation/UITransitionManager.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "match/UIConfirmMatch.h"
#include "progression/map/CupMatchSelectMenu.h"
#include "match/MapSceneParts.h"

namespace {

using engine::SceneObject;
using MapSceneParts::Part;
using MapSceneParts::PartWith;
using MapSceneParts::RefTo;

// One match row: the current match's gold button over the normal one, each with its name,
// number and arrow; elite rows carry a star per medal.
void BuildRow(SceneObject& rows, int i, CupMatchSelectScreen& screen, bool elite)
{
    // The index is appended as one digit, so the rows are "match_00" to "match_03".
    SceneObject* row = Part(rows, "match_0" + std::to_string(i));
    CupMatchSelectScreen::UIMatchButton& button = screen.m_matchButtons[static_cast<std::size_t>(i)];
    // The gold and the normal button share this one action, so whichever of them is showing opens
    // the same match. The row index is copied, and the Ref covers a screen that has gone by the
    // time of the click.
    const auto onClick = [live = engine::Ref<CupMatchSelectScreen>(&screen), i] {
        CupMatchSelectScreen* target = live.Get();
        if (!target)
            return;
        // The choice is stored in the shared match id before the screen change is asked for.
        target->PlayMatchOnClick(i);
        if (UITransitionManager* navigation = FindSingleton<UITransitionManager>())
            navigation->ChangeToScreen(UIConfirmMatch::SCENE_NAME, false, false);
    };
    for (const bool gold : {true, false}) {
        SceneObject* node = Part(*row, gold ? "btn_gold" : "btn_normal");
        node->AddComponent<engine::ui::Image>();
        auto* clickable = node->AddComponent<engine::ui::Button>();
        clickable->OnClick().AddListener(onClick);
        auto* name = PartWith<engine::ui::Text>(*node, "team_name");
        auto* number = PartWith<engine::ui::Text>(*node, "match_num");
        SceneObject* arrow = Part(*node, "arrow");
        (gold ? button.GoldButton : button.Button) = RefTo(clickable);
        (gold ? button.GoldButtonText : button.ButtonText) = RefTo(name);
        (gold ? button.GoldMatchNumText : button.MatchNumText) = RefTo(number);
        (gold ? button.GoldArrow : button.Arrow) = RefTo(arrow);
        // The logo, lock, sheens and stars belong to the normal button alone, so the gold pass
        // ends here.
        if (gold)
            continue;
        for (const char* part : {"map_cuplogo", "match_icon_lock", "hud_sheen_0", "hud_sheen_1"})
            PartWith<engine::ui::Image>(*node, part);
        if (elite) {
            SceneObject* stars = Part(*node, "stars");
            // Stars are added in medal order, so a medal's value is its index in the list. On a
            // normal row the list stays empty.
            for (int medal = 0; medal < 4; ++medal)
                button.Stars.emplace_back(Part(*stars, "star_" + std::to_string(medal)));
        }
    }
}

// The screen and the panel are handed back through the reference arguments. The screen component
// has to exist before the rows are built, because the rows store their buttons in it and their
// listeners point to it.
SceneObject* BuildCommon(const std::string& sceneName, CupMatchSelectScreen*& screen, bool elite, SceneObject*& panel)
{
    SceneObject* root = engine::ui::CreateUIObject(sceneName);
    HUDLayout::MakeScreenCanvas(*root, 0);
    root->AddComponent<engine::ui::CanvasGroup>();
    if (elite)
        screen = root->AddComponent<CupMatchSelectMenuElite>();
    else
        screen = root->AddComponent<CupMatchSelectMenu>();
    // This is the same shared cup variable that the map's flags are given, which is how the list
    // learns the cup that was pressed.
    screen->m_selectedCupId = MapSceneParts::SharedInt(MapSceneParts::SELECTED_CUP);
    screen->m_selectedMatchID = MapSceneParts::SharedInt(MapSceneParts::SELECTED_MATCH);
    panel = Part(*root, "screen");
    SceneObject* rows = Part(*Part(*panel, "matches"), "LayoutBox");
    for (int i = 0; i < 4; ++i)
        BuildRow(*rows, i, *screen, elite);
    screen->m_zoneIcon = RefTo(PartWith<engine::ui::Image>(*panel, "zone_icon"));
    SceneObject* back = Part(*panel, "BackButton");
    back->AddComponent<engine::ui::Image>();
    back->AddComponent<engine::ui::Button>()->OnClick().AddListener([live = engine::Ref<CupMatchSelectScreen>(screen)] {
        if (CupMatchSelectScreen* target = live.Get())
            target->ChangeToCampaignScreen();
    });
    return root;
}

void BuildNormal(engine::Scene)
{
    CupMatchSelectScreen* base = nullptr;
    SceneObject* panel = nullptr;
    BuildCommon(std::string(CupMatchSelectMenu::SCENE_NAME), base, false, panel);
    // The cast holds because passing false for elite made BuildCommon add exactly this component
    // type.
    auto* screen = static_cast<CupMatchSelectMenu*>(base);
    // The normal list has a second cup field besides the one in its base, and both must refer to
    // the same shared variable.
    screen->m_SelectedCupId = screen->m_selectedCupId;
    // The names put the evo cards before the cash cards, the reverse of the order in which the
    // map's flags pass them. Keep this in mind before sharing one list between the two.
    MapSceneParts::PrizeParts prize = MapSceneParts::BuildPrizeParts(
        *Part(*panel, "prize"), {"card_bronze", "card_silver", "card_gold", "evo_card_bronze", "evo_card_silver", "evo_card_gold",
                                 "cash_card_bronze", "cash_card_silver", "cash_card_gold"});
    screen->m_rewardRegular = prize.m_regular;
    // The prize labels are a list, and this scene fills just index 0, where the regular prize's
    // coins are shown.
    screen->m_txtPrizeValue.push_back(prize.m_coins);
    screen->m_rewardFinal = prize.m_final;
    screen->m_rewardCards = prize.m_cards;
    screen->m_draftTokens = prize.m_tokens;
    prize.m_holder->SizeOfCardInside(InventoryCardSize::Medium);
    screen->m_inventoryCardHolder = RefTo(prize.m_holder);
    // The new-user flow's script of the list.
    SceneScripts::Attach(CupMatchSelectMenu::SCENE_NAME, *screen->GetSceneObject(), *base);
}

void BuildElite(engine::Scene)
{
    CupMatchSelectScreen* base = nullptr;
    SceneObject* panel = nullptr;
    BuildCommon(std::string(CupMatchSelectMenuElite::SCENE_NAME), base, true, panel);
    auto* screen = static_cast<CupMatchSelectMenuElite*>(base);
    SceneObject* prizes = Part(*panel, "prizes");
    const char* names[] = {"prize_bronze", "prize_silver", "prize_gold"};
    // The size of the holder array drives the loop, so a further holder needs a further name
    // above. Index 0 is bronze, 1 silver and 2 gold.
    for (std::size_t k = 0; k < screen->m_cardHolder.size(); ++k) {
        auto* holder = PartWith<UICardHolder>(*prizes, names[k]);
        holder->SizeOfCardInside(InventoryCardSize::Medium);
        screen->m_cardHolder[k] = RefTo(holder);
    }
    // Ticks are made for bronze and silver; the gold prize has none.
    screen->m_tick_bronze = RefTo(Part(*prizes, "tick_bronze"));
    screen->m_tick_silver = RefTo(Part(*prizes, "tick_silver"));
}

}  // namespace

void CupMatchSelectMenu::Register() { engine::SceneManager::RegisterScene(std::string(SCENE_NAME), BuildNormal); }

void CupMatchSelectMenuElite::Register() { engine::SceneManager::RegisterScene(std::string(SCENE_NAME), BuildElite); }
