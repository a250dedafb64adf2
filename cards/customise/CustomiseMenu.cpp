/*
 * Drives the customisation screen from two selected ids, one for the strip and one for the colour
 * set. Awake reads them from the default deck and builds the buttons, and Start subscribes to the
 * button events and opens the strips tab. A tap then arrives in TeamStripChanged or
 * TeamColorChanged, which update the shared skin data, refresh the buttons and the athlete, and
 * save. The deck's own strip changes only in EquipSelectedStrip, which the equip button and a
 * finished purchase both lead to. Scene references are looked up at each use, and a step whose
 * object is gone is skipped.
 */
#include "cards/customise/CustomiseMenu.h"


#include "app/DWKUtils.h"
#include "app/animation/UIAnimSequence.h"
#include "app/animation/UIAnimSequenceManager.h"
#include "app/animation/UIAnimationComp.h"
#include "app/cards/GridLayoutPages.h"
#include "app/hud/UIHUDManager.h"
#include "app/ui/LocaliseText.h"
#include "cards/customise/UITeamButtons.h"
#include "app/skin/FlexibleUIData.h"
#include "core/singletons/SingletonsManager.h"
#include "core/util/StringUtils.h"
#include "engine/Camera.h"
#include "engine/Console.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/decks/DeckData.h"
#include "gamedata/decks/DeckManager.h"
#include "gamedata/teams/StripColors.h"
#include "gamedata/teams/Strips.h"
#include "gamedata/teams/TeamManager.h"
#include "powerplay/athletes/AthleteAnimationComponent.h"
#include "powerplay/athletes/AthleteFactory.h"
#include "powerplay/athletes/AthleteLinks.h"
#include "services/DWKServerManager.h"
#include "services/transactions/CardTransactions.h"
#include "services/transactions/Wallet.h"
#include "storage/SaveManager.h"
#include "storage/playerstate/PlayerStateServices.h"
#include "storage/playerstate/UserState.h"

using engine::SceneObject;

namespace {

void Show(const engine::Ref<SceneObject>& node, bool visible)
{
    if (SceneObject* live = node.Get())
        live->SetActive(visible);
}

// Null both when the node is gone and when it carries no grid, so callers need just one check.
GridLayoutPages* GridOf(const engine::Ref<SceneObject>& node)
{
    SceneObject* live = node.Get();
    return live ? live->GetComponent<GridLayoutPages>() : nullptr;
}

void ShowPrice(const engine::Ref<engine::ui::Text>& label, const std::string& price)
{
    engine::ui::Text* text = label.Get();
    if (!text)
        return;
    // The price is not a key: the localisation would overwrite it.
    if (auto* localise = text->GetSceneObject()->GetComponent<LocaliseText>())
        localise->SetEnabled(false);
    text->SetText(price);
}

}  // namespace

std::string CustomiseMenu::FormatPrice(int cost) { return StringUtils::Format("{0:n0}", cost); }

void CustomiseMenu::Awake()
{
    // A skin or animation component that is already assigned is kept; the lookup only fills an
    // empty one.
    if (!m_skinData)
        m_skinData = FlexibleUIData::Shared();
    if (!m_animComponent)
        m_animComponent = engine::Ref<UIAnimationComp>(GetSceneObject()->GetComponent<UIAnimationComp>());
    if (const DeckManager* decks = FindSingleton<DeckManager>())
        m_playerDeck = decks->GetDeck(DeckManager::DEFAULT_DECK);
    // Emptied first so that it holds this deck's cards alone. Without a deck it stays empty,
    // ShowAthlete then has nobody to show, and both selected ids keep their initial 0.
    m_playerTeam.clear();
    if (m_playerDeck) {
        m_playerDeck->GetAllCardInstancesInTeam(m_playerTeam);
        m_idColorSelected = m_playerDeck->GetStripColoursId();
        m_idStripSelected = m_playerDeck->GetTeamStripId();
    }
    CreateStripButtons();
    CreateColorButtons();
    if (engine::ui::InputField* field = m_txtTeamName.Get(); field && m_playerDeck)
        field->SetTextWithoutNotify(m_playerDeck->GetTeamName());
}

void CustomiseMenu::CreateStripButtons()
{
    m_stripButtons.clear();
    SceneObject* parent = m_stripsNode.Get();
    // The list is already cleared here, so after an early return later refreshes loop over
    // nothing.
    if (!m_strips || !m_stripButtonTemplate || !parent)
        return;
    const UserState* user = PlayerStateServices::FindLiveUserState();
    // No live user counts as fame 0, which leaves the premium strips out.
    const int fame = user ? user->GetFameLevel() : 0;
    const auto& strips = m_strips->StripsList();
    for (std::size_t i = 0; i < strips.size(); ++i) {
        const Strip& strip = strips[i];
        const bool premium = strip.m_cost > 0;
        // The limit itself is still too low: at fame 4 premium strips are skipped, at 5 they are
        // listed.
        if (premium && fame <= PREMIUM_STRIPS_FAME_LEVEL)
            continue;
        SceneObject* node = engine::Object::Instantiate(m_stripButtonTemplate, parent->GetTransform());
        auto* button = node->GetComponent<UITeamStripButton>();
        if (!button)
            continue;
        // The id is the row in the strip table, not the button's place in the grid. If row 1 is
        // skipped as premium, the button for row 2 still gets id 2, which StripCost and the
        // comparison with the deck's strip id rely on.
        button->Id(static_cast<int>(i));
        button->SetStripIcon(strip.m_btnSprite);
        if (premium)
            button->SetupPremiumButton();
        else
            button->SetupFreeButton();
        m_stripButtons.emplace_back(button);
    }
    // New buttons get their colours and their owned and equipped state here, and the buy area is
    // set for the strip read from the deck.
    RefreshStripButtons();
}

void CustomiseMenu::CreateColorButtons()
{
    m_colorButtons.clear();
    SceneObject* parent = m_colorsNode.Get();
    if (!m_teamColors || !m_colorButtonTemplate || !parent)
        return;
    const auto& sets = m_teamColors->StripsColorsList();
    for (std::size_t i = 0; i < sets.size(); ++i) {
        const StripColor& set = sets[i];
        SceneObject* node = engine::Object::Instantiate(m_colorButtonTemplate, parent->GetTransform());
        auto* button = node->GetComponent<UITeamColorButton>();
        if (!button)
            continue;
        // As with the strips, the id is the table row: ColorSelected indexes the table with it,
        // and the deck stores it.
        button->Id(static_cast<int>(i));
        button->PrimaryColor(set.m_primary);
        button->SecondaryColor(set.m_secondary);
        // A row without an exclusion list passes an empty one, so the button gets a list either
        // way.
        button->SetExcludedStrips(set.m_excludePatterns.value_or(std::vector<int>{}));
        m_colorButtons.emplace_back(button);
        // Colour equality is the engine's: a squared difference below 1e-10.
        if (m_skinData && set.m_primary == m_skinData->PlayerPrimaryColour && set.m_secondary == m_skinData->PlayerSecondaryColour)
            button->SetButtonSelected();
    }
}

void CustomiseMenu::Start()
{
    // Without a sequence manager there is no intro and this screen does not raise
    // WindowIntroAnimFinished. With a manager but no animation component, the sequence carries the
    // callback alone.
    if (UIAnimSequenceManager* sequences = FindSingleton<UIAnimSequenceManager>()) {
        std::shared_ptr<UIAnimSequence> intro = sequences->CreateSequence(false, "");
        if (UIAnimationComp* screen = m_animComponent.Get())
            intro->AddAnimationEvent(screen, INTRO_ANIM, false, 0.0f, -1.0f);
        intro->AddCallbackEvent([] { WindowIntroAnimFinished.Raise(); });
        intro->StartSequence();
    }
    // These events are static, so they outlive the screen. OnDestroy removes the same object and
    // method pairs; an entry left behind would still point at this screen after it is gone.
    UITeamColorButton::OnTeamColorChanged.Add(this, &CustomiseMenu::TeamColorChanged);
    UITeamStripButton::OnTeamStripChanged.Add(this, &CustomiseMenu::TeamStripChanged);
    TeamManager::AddOnTeamNameCleaned([this] { OnUpdateInputBoxText(); }, this);

    for (const auto& tab : {m_tabStripsOn, m_tabStripsOff, m_tabColorsOn, m_tabColorsOff})
        Show(tab, false);
    if (TeamManager* teams = FindSingleton<TeamManager>())
        teams->CurrentSort(CardSort::NumCardSorts);
    // The grids are set up after Awake has put the buttons into them and before ChangeTab reads
    // their page counts.
    for (GridLayoutPages* grid : {GridOf(m_stripsNode), GridOf(m_colorsNode)})
        if (grid)
            grid->SetupGrid();
    // Also brings back two of the four tab marks hidden above: On for strips and Off for colours.
    ChangeTab(static_cast<int>(Tabs::Strips));
    ShowAthlete();
}

// Shows the first card of the deck's team. Does nothing while an athlete is already there, or when
// the team is empty or its first entry is null.
void CustomiseMenu::ShowAthlete()
{
    if (m_athlete || m_playerTeam.empty() || !m_playerTeam.front())
        return;
    AthleteFactory* factory = FindSingleton<AthleteFactory>();
    if (!factory)
        return;
    SceneObject* athlete = nullptr;
    // A failure in the factory is logged and leaves the pointer null, so the screen opens without
    // an athlete instead of Start ending early.
    try {
        athlete = factory->CreateAthlete(m_playerTeam.front(), true);
    } catch (const std::exception& error) {
        engine::Console::Error(std::string("CustomiseMenu: no athlete to show: ") + error.what(), this);
    }
    if (!athlete)
        return;
    m_athlete = engine::Ref<SceneObject>(athlete);
    athlete->GetTransform()->SetRotation(engine::Quaternion::Identity());
    athlete->SetActive(true);
    if (IAthleteModel* model = athlete->GetComponent<IAthleteModel>())
        model->SetCamera(m_renderCamera.Get());
    if (auto* animation = athlete->GetComponent<AthleteAnimationComponent>())
        animation->PlayAnimation(ATHLETE_IDLE, AnimationFlag::AnimationLoop, false, ATHLETE_CROSSFADE);
}

// Takes neither colours nor a strip id: both callers store the new choice in the skin data before
// they get here.
void CustomiseMenu::ReskinAthlete()
{
    if (SceneObject* athlete = m_athlete.Get())
        if (IAthleteModel* model = athlete->GetComponent<IAthleteModel>())
            model->SetStripColor(true);
}

// Runs from OnDisable and again from OnDestroy; the cleared reference makes the second run find
// nothing.
void CustomiseMenu::DestroyAthlete()
{
    if (SceneObject* athlete = m_athlete.Get()) {
        // Hidden at once, whenever the destruction itself takes effect.
        athlete->SetActive(false);
        engine::Object::Destroy(athlete);
    }
    m_athlete = {};
}

// An index that is neither tab switches nothing: it only redraws the page text and the tab marks
// for the current tab.
void CustomiseMenu::ChangeTab(int tabIndex)
{
    GridLayoutPages* grid = nullptr;
    if (tabIndex == static_cast<int>(Tabs::Colors)) {
        Show(m_stripsNode, false);
        Show(m_colorsNode, true);
        grid = GridOf(m_colorsNode);
        m_currentTab = Tabs::Colors;
        if (grid) {
            m_totalPages = grid->TotalPages();
            m_currentPage = grid->CurrentPage();
        }
        RefreshColorButtons();
    } else if (tabIndex == static_cast<int>(Tabs::Strips)) {
        Show(m_colorsNode, false);
        Show(m_stripsNode, true);
        grid = GridOf(m_stripsNode);
        m_currentTab = Tabs::Strips;
        if (grid) {
            m_totalPages = grid->TotalPages();
            m_currentPage = grid->CurrentPage();
        }
        RefreshStripButtons();
    }
    UpdatePageText();
    // One mark of each pair is shown. On the colours tab that is On for colours and Off for
    // strips; on the strips tab it is the reverse.
    const bool colours = m_currentTab == Tabs::Colors;
    Show(m_tabColorsOn, colours);
    Show(m_tabColorsOff, !colours);
    Show(m_tabStripsOn, !colours);
    Show(m_tabStripsOff, colours);
}

// Prints the grid's numbers as they are, so a current page of 1 and a total of 3 read "1 / 3".
void CustomiseMenu::UpdatePageText()
{
    if (engine::ui::Text* text = m_pageNum.Get())
        text->SetText(std::to_string(m_currentPage) + " / " + std::to_string(m_totalPages));
}

void CustomiseMenu::NextPageOnClick()
{
    GridLayoutPages* grid = GridOf(m_currentTab == Tabs::Colors ? m_colorsNode : m_stripsNode);
    if (!grid)
        return;
    // The grid decides whether it can move on. Its numbers are read back after the move instead of
    // being counted here, so the text cannot drift from what the grid reports.
    grid->OnNextPage();
    m_totalPages = grid->TotalPages();
    m_currentPage = grid->CurrentPage();
    UpdatePageText();
}

void CustomiseMenu::PrevPageOnClick()
{
    GridLayoutPages* grid = GridOf(m_currentTab == Tabs::Colors ? m_colorsNode : m_stripsNode);
    if (!grid)
        return;
    // Same order as in NextPageOnClick: move first, then read the numbers back.
    grid->OnPrevPage();
    m_totalPages = grid->TotalPages();
    m_currentPage = grid->CurrentPage();
    UpdatePageText();
}

// The result points into the colour table's own list, so use it at once and don't keep it. With 8
// rows, ids 0 to 7 give a row, while -1 and 8 give null.
const StripColor* CustomiseMenu::ColorSelected() const
{
    if (!m_teamColors || m_idColorSelected < 0 || m_idColorSelected >= static_cast<int>(m_teamColors->StripsColorsList().size()))
        return nullptr;
    return &m_teamColors->StripsColorsList()[static_cast<std::size_t>(m_idColorSelected)];
}

// An id outside the table costs 0, which StripIsOwned in turn reads as a free strip.
int CustomiseMenu::StripCost(int id) const
{
    if (!m_strips || id < 0 || id >= static_cast<int>(m_strips->StripsList().size()))
        return 0;
    return m_strips->StripsList()[static_cast<std::size_t>(id)].m_cost;
}

// A free strip counts as owned even without a live user. A priced one needs a live user who has
// unlocked it.
bool CustomiseMenu::StripIsOwned(int id) const
{
    if (StripCost(id) <= 0)
        return true;
    const UserState* user = PlayerStateServices::FindLiveUserState();
    return user && user->IsStripUnlocked(id);
}

void CustomiseMenu::RefreshStripButtons()
{
    if (UIHUDManager* hud = FindSingleton<UIHUDManager>())
        hud->UpdateUITexts();
    // Button ids start at 0, so -1 matches none of them and no strip is marked as equipped without
    // a deck.
    const int equipped = m_playerDeck ? m_playerDeck->GetTeamStripId() : -1;
    // May be null, when the selected id is not a row of the colour table; the buttons are then
    // handed null.
    const StripColor* colours = ColorSelected();
    for (const auto& ref : m_stripButtons)
        if (UITeamStripButton* button = ref.Get())
            button->Refresh(colours, StripIsOwned(button->Id()), equipped == button->Id());
    // The equipped mark follows the deck while the buy area follows the selection. With strip 1
    // equipped and strip 3 tapped, 1 keeps its mark and the area is about 3.
    UpdateBuyButtonState(m_idStripSelected, equipped);
}

// Checks against the selected strip, not the equipped one, so a strip that is merely previewed
// already counts.
void CustomiseMenu::RefreshColorButtons()
{
    for (const auto& ref : m_colorButtons)
        if (UITeamColorButton* button = ref.Get())
            button->CheckIfExcluded(m_idStripSelected);
}

// Leaves one of the three buttons visible. With strip 3 selected and 1 equipped, an owned 3 shows
// Equip and a locked 3 shows Buy with its price. Once 3 is equipped both ids are equal and
// Equipped takes over.
void CustomiseMenu::UpdateBuyButtonState(int selected, int equipped)
{
    if (StripIsOwned(selected)) {
        Show(m_buyButton, false);
        Show(m_equipButton, selected != equipped);
        Show(m_equippedButton, selected == equipped);
        return;
    }
    Show(m_buyButton, true);
    Show(m_equipButton, false);
    Show(m_equippedButton, false);
    engine::Console::Warning("Needs localisation", this);
    const std::string price = FormatPrice(StripCost(selected));
    ShowPrice(m_buyText, price);
    ShowPrice(m_buyTextOutline, price);
}

void CustomiseMenu::TeamColorChanged(int id)
{
    // Stored first, because ColorSelected and the refresh below read the member, not the argument.
    m_idColorSelected = id;
    if (const StripColor* set = ColorSelected(); set && m_skinData) {
        m_skinData->SetPlayerColors(set->m_primary, set->m_secondary);
        m_skinData->StadiumPrimaryColour = set->m_stadiumPrimary;
        m_skinData->StadiumSecondaryColour = set->m_stadiumSecondary;
    }
    if (m_playerDeck)
        m_playerDeck->SetTeamStripColoursId(id);
    // The strip buttons are refreshed with the colour set as an argument, so a new set has to be
    // passed to them even though no strip has changed.
    RefreshStripButtons();
    ReskinAthlete();
    if (m_skinData)
        m_skinData->UpdatePlayerUniform();
    SaveAll();
}

// A preview: the skin data takes the new strip at once, while the deck keeps the equipped one
// until EquipSelectedStrip runs.
void CustomiseMenu::TeamStripChanged(int id)
{
    m_idStripSelected = id;
    if (m_skinData) {
        m_skinData->CurPlayerStripIdx = id;
        m_skinData->UpdatePlayerUniform();
    }
    // Both kinds of button depend on the strip: colour sets for their exclusions, strip buttons
    // for the buy area that their refresh updates.
    RefreshColorButtons();
    RefreshStripButtons();
    ReskinAthlete();
    SaveAll();
}

// Does not check ownership itself; both callers test StripIsOwned first. The deck is written
// before the refresh, which reads the equipped id back from it.
void CustomiseMenu::EquipSelectedStrip()
{
    if (m_playerDeck)
        m_playerDeck->SetTeamStrip(m_idStripSelected);
    RefreshStripButtons();
}

// Serves the Buy and Equip buttons alike, told apart by the argument; a value that is neither does
// nothing.
void CustomiseMenu::OnBuyButtonClicked(int kindOfClickedButton)
{
    const UserState* user = PlayerStateServices::FindLiveUserState();
    const int cost = StripCost(m_idStripSelected);
    if (kindOfClickedButton == static_cast<int>(BuyButtonKind::Equip)) {
        // An owned strip is the player's already: equipping it costs nothing.
        if (StripIsOwned(m_idStripSelected))
            EquipSelectedStrip();
        return;
    }
    // A strip the user cannot afford ends here, before the unlock service is involved.
    if (kindOfClickedButton != static_cast<int>(BuyButtonKind::Buy) || !Wallet::CanAfford(user, "PREMIUM_CURRENCY", cost))
        return;
    auto* unlock = FindGameService<UnlockPremiumStripService>();
    if (!unlock)
        return;
    // Copied, because the player may tap another strip before the answer comes. If strip 5 is
    // bought and 2 is tapped meanwhile, 5 becomes owned but is not equipped.
    const int strip = m_idStripSelected;
    // The screen may be closed by then, so the callback holds a reference it can test instead of a
    // bare pointer.
    const engine::Ref<CustomiseMenu> self(this);
    // The service calls back after a refusal too, so the strip is equipped only once it is owned.
    unlock->UnlockPremiumStrip(cost, strip, [self, strip] {
        CustomiseMenu* live = self.Get();
        if (live && live->StripIsOwned(strip) && live->m_idStripSelected == strip)
            live->EquipSelectedStrip();
    });
}

// Called when TeamManager reports a cleaned name. The deck is asked again, so the field shows the
// name as stored and not as typed.
void CustomiseMenu::OnUpdateInputBoxText()
{
    if (engine::ui::InputField* field = m_txtTeamName.Get())
        if (const DeckManager* decks = FindSingleton<DeckManager>())
            if (const DeckData* deck = decks->GetDeck(DeckManager::DEFAULT_DECK))
                field->SetTextWithoutNotify(deck->GetTeamName());
}

// Runs both when editing ends and when the screen is disabled, so the same text can be passed on
// twice.
void CustomiseMenu::SetTeamName()
{
    const engine::ui::InputField* field = m_txtTeamName.Get();
    TeamManager* teams = FindSingleton<TeamManager>();
    if (field && teams)
        teams->SetPlayersTeamName(DWKUtils::FormatTeamName(field->GetText()));
}

void CustomiseMenu::OnDisable()
{
    DestroyAthlete();
    // Before the save, so that text still in the field has been handed to TeamManager when the
    // user data is written.
    SetTeamName();
    if (SaveManager* saves = FindSingleton<SaveManager>())
        saves->SaveUserData();
}

void CustomiseMenu::OnDestroy()
{
    DestroyAthlete();
    // Undoes the three subscriptions made in Start.
    UITeamColorButton::OnTeamColorChanged.Remove(this, &CustomiseMenu::TeamColorChanged);
    UITeamStripButton::OnTeamStripChanged.Remove(this, &CustomiseMenu::TeamStripChanged);
    TeamManager::RemoveOnTeamNameCleaned(this);
    if (DWKServerManager* server = FindSingleton<DWKServerManager>())
        server->SetHasSeenPremiumStripFlag();
}

void CustomiseMenu::SaveAll()
{
    if (SaveManager* saves = FindSingleton<SaveManager>())
        saves->SaveUserData();
}
