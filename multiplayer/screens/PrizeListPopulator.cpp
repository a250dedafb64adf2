/*
 * Builds the event prize screen and fills its scrolling list with one banner per reward tier.
 * Register ties the scene name to a builder that creates the widgets; Start then runs Populate,
 * which orders the rewards, picks a banner style per tier and sizes the list, and Refresh, which
 * writes ranks, amounts and prizes. Refresh depends on what Populate leaves behind: the ordered
 * rewards, the grand flags and the extra banners. These lists are all matched by tier index.
 * Update keeps the countdown current, and BackOnClick leaves for the mode select or no-tournament
 * screen.
 */
#include "multiplayer/screens/PrizeListPopulator.h"

#include "app/DWKUtils.h"
#include "app/animation/UIAnimationComp.h"
#include "app/cards/CardTemplates.h"
#include "app/cards/CardUITools.h"
#include "app/cards/UICard.h"
#include "app/cards/UILargeCard.h"
#include "app/hud/HUDLayout.h"
#include "app/ui/LocaliseText.h"
#include "app/ui/ScreenLayout.h"
#include "core/game/SharedVariables.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Camera.h"
#include "engine/Console.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "gamedata/cards/CardData.h"
#include "app/ui/ScreenParts.h"
#include "multiplayer/LeaderboardManager.h"
#include "multiplayer/MultiplayerFlowManager.h"
#include "multiplayer/MultiplayerLinks.h"
#include "multiplayer/screens/MultiplayerModeSelectUIManager.h"
#include "multiplayer/screens/MultiplayerScreenHelpers.h"
#include "powerplay/athletes/AthleteFactory.h"
#include "powerplay/ball/LightingUpdates.h"

using namespace MultiplayerScreens;

namespace {

// Token pictures per prize slot. The builder creates this many and FillPrizes hides up to this
// many, so both must use the same number.
constexpr std::size_t TOKEN_PICTURES = 6;

// Puts the comma before every id but the first, so 4 and 7 give "4,7" and an empty list gives an
// empty string.
std::string JoinIds(const std::vector<std::int32_t>& ids)
{
    std::string text;
    for (std::size_t i = 0; i < ids.size(); ++i)
        text += (i ? "," : "") + std::to_string(ids[i]);
    return text;
}

// Runs both when the screen starts and when it is destroyed, so posed athletes are not left
// rendering on either side of a visit. Does nothing when there is no factory.
void DisablePosedAthletes()
{
    if (AthleteFactory* factory = FindSingleton<AthleteFactory>())
        factory->DisableAnimRenderMultiple();
}

}  // namespace

// Camera i and ball i belong together. They start switched off, and the balls move under this
// screen's own object.
void PrizeListPopulator::Start()
{
    for (std::size_t i = 0; i < m_cameras.size(); ++i) {
        if (engine::Camera* camera = m_cameras[i].Get()) {
            camera->SetTargetTexture(nullptr);
            camera->GetSceneObject()->SetActive(false);
        }
        if (engine::SceneObject* ball = m_ballUi[i].Get()) {
            ball->SetActive(false);
            ball->GetTransform()->SetParent(GetSceneObject()->GetTransform(), true);
        }
    }
    DisablePosedAthletes();
    GAPopulateMultiplayerFrame();
    // Set before the direct Update call, which would otherwise return at once and leave the time
    // label unwritten until the next frame.
    m_started = true;
    Update();
    // Populate appends to this list without clearing it, unlike m_tierRewards. Old entries would
    // shift the flags away from their tier index.
    m_isGrandPrizeList.clear();
    Populate();
    Refresh();
    // Populate adds one entry per tier, even for a tier without prizes, so an empty list means
    // that there are no tiers at all.
    Show(m_noPrizesNode, m_tierRewards.empty());
}

void PrizeListPopulator::Update()
{
    if (!m_started)
        return;
    m_timeRemaining = EventSecondsLeft();
    SetLabel(m_BannerTimeText, DWKUtils::GetExpiryTimeFormattedAlternate(m_timeRemaining, false));
}

void PrizeListPopulator::OnDestroy() { DisablePosedAthletes(); }

// The frame helper wants the plain text component that sits on the same object as the localised
// label. Without a label it gets null, and the button is still passed on.
void PrizeListPopulator::GAPopulateMultiplayerFrame()
{
    LocaliseText* league = m_leagueText.Get();
    DWKUtils::GAPopulateMultiplayerFrame(league ? league->GetSceneObject()->GetComponent<engine::ui::Text>() : nullptr, m_leagueBtn.Get());
}

// Populate and Refresh each ask for the tiers anew and match them by position, so both calls must
// see the same tiers in the same order.
std::vector<EventRewardTier> PrizeListPopulator::Tiers() const
{
    const IModeSelectSources& sources = IModeSelectSources::Get();
    return sources.PartitionedRewardTiers(sources.Partition());
}

// Hides all banners, then walks the tiers once to order their rewards, choose a banner, add its
// height and create a banner where the scene has none. The tier index is also the index into
// m_tierRewards and m_isGrandPrizeList, so exactly one entry must be added to each list per tier.
void PrizeListPopulator::Populate()
{
    for (auto node = m_prizeTierUINodes.rbegin(); node != m_prizeTierUINodes.rend(); ++node)
        Show(node->Container, false);
    for (const PrizeUIObj& node : m_prizeGrandTierUINodes)
        Show(node.Container, false);
    const std::vector<EventRewardTier> tiers = Tiers();
    m_tierRewards.clear();
    m_totalScrollRectSize = 0.0f;
    const RewardLookups lookups = IModeSelectSources::Get().Lookups();
    for (std::size_t i = 0; i < tiers.size(); ++i) {
        std::vector<int> cards(tiers[i].GetCardIds().begin(), tiers[i].GetCardIds().end());
        std::vector<int> items(tiers[i].GetInventoryIds().begin(), tiers[i].GetInventoryIds().end());
        std::vector<int> tokens(tiers[i].GetDraftTokens().begin(), tiers[i].GetDraftTokens().end());
        m_tierRewards.push_back(RewardItemOrdering::ForAthletes(cards, items, tokens, lookups));
        engine::Console::Info("PAYLOADS reward list prizes : " + JoinIds(tiers[i].GetCardIds()) + " tokens " +
                              JoinIds(tiers[i].GetDraftTokens()));
        float height = BANNER_HEIGHT;
        // Just the first three tiers have a grand counterpart. Later ones still add a false flag
        // to keep the indexes aligned.
        if (i >= 3) {
            m_isGrandPrizeList.push_back(false);
        } else {
            const std::vector<RewardItem>& prizes = m_tierRewards.back();
            // A tier is grand when its first ordered prize is a card; a CardId of -1 marks another
            // kind of prize. If tier 0 leads with a card, the first grand banner is shown, the
            // first normal one stays hidden and the larger height is added.
            const bool grand = !prizes.empty() && prizes.front().CardId != -1;
            m_isGrandPrizeList.push_back(grand);
            m_isGrandPrize = grand;
            if (i < m_prizeGrandTierUINodes.size())
                Show(m_prizeGrandTierUINodes[i].Container, grand);
            if (i < m_prizeTierUINodes.size())
                Show(m_prizeTierUINodes[i].Container, !grand);
            if (grand)
                height = GRAND_BANNER_HEIGHT;
        }
        m_totalScrollRectSize += height;
        // The scene lays out three normal banners, so the fourth tier, i = 3, makes the first
        // copy. It goes under the same parent as the first banner to join the same stack.
        if (i >= m_prizeTierUINodes.size() && m_prizeTierOtherTemplate && !m_prizeTierUINodes.empty() &&
            m_prizeTierUINodes.front().Container) {
            engine::Transform* parent = m_prizeTierUINodes.front().Container->GetTransform()->Parent();
            engine::SceneObject* copy = engine::Object::Instantiate(m_prizeTierOtherTemplate, parent);
            copy->SetActive(true);
            // The copy's widget references are appended, which makes index i valid for Refresh. A
            // copy without this component stays out of the list and is not filled.
            if (const UIPrizeTierOther* other = copy->GetComponentInChildren<UIPrizeTierOther>(true))
                m_prizeTierUINodes.push_back(other->prizeObj);
        }
    }
    if (engine::ui::RectTransform* content = m_scrollRt.Get()) {
        // The width is kept and the height becomes the sum of the banner heights. For a total of
        // 900 the content is 900 high and its local y is -900.
        content->SetSizeDelta(engine::Vector2(content->SizeDelta().x, m_totalScrollRectSize));
        content->GetTransform()->SetLocalPosition(engine::Vector3(0.0f, -m_totalScrollRectSize, 0.0f));
    }
}

// Fills the banner of each tier, stopping at the shorter of banners and tiers. It must run after
// Populate, which creates the banners past the third and decides which are grand.
void PrizeListPopulator::Refresh()
{
    const std::vector<EventRewardTier> tiers = Tiers();
    // A rank of 0 means the player has no row.
    const int playerRank = IModeSelectSources::Get().PlayerRow().m_rank;
    // With -1, a player without a row falls outside any tier whose lowest rank is 0 or more, so no
    // banner is marked as theirs.
    const int rank = playerRank != 0 ? playerRank : -1;
    for (std::size_t i = 0; i < m_prizeTierUINodes.size() && i < tiers.size(); ++i) {
        // Repeats the choice made in Populate, so the texts go to the banner that is visible. The
        // size checks fall back to the normal banner when a flag or grand banner is absent.
        const bool grand = i <= 2 && i < m_isGrandPrizeList.size() && m_isGrandPrizeList[i] && i < m_prizeGrandTierUINodes.size();
        const PrizeUIObj& banner = grand ? m_prizeGrandTierUINodes[i] : m_prizeTierUINodes[i];
        const EventRewardTier& tier = tiers[i];
        // Both ends count: a tier from 11 to 50 includes rank 11 and rank 50.
        const bool inTier = tier.GetMinRank() <= rank && rank <= tier.GetMaxRank();
        Show(banner.YourTierRibbon, inTier);
        ShowOf(banner.YourTierText, inTier);
        Show(banner.YourTierFrame, inTier);
        SetLocalised(banner.YourTierText.Get(), "current_tier_text", {{"%s", std::to_string(rank)}});
        SetLocalised(banner.NumPrizeBracketText.Get(), PRIZE_BRACKET_TEMPLATE_STRING,
                     {{"%i", Grouped(tier.GetMinRank())}, {"%s", Grouped(tier.GetMaxRank())}});
        // The number label exists on the copied banners alone; the three laid out with the scene
        // are built without one and do not advance the counter.
        if (m_prizeTierUINodes[i].TiernNumText) {
            SetLabel(m_prizeTierUINodes[i].TiernNumText, std::to_string(m_extraTiers));
            ++m_extraTiers;
        }
        const std::int32_t premium = tier.GetPremiumCurrencyAmount();
        const std::int32_t friendPoints = tier.GetFriendPointsAmount();
        // One label serves both currencies, and a positive premium amount comes first. With
        // premium 0 and 500 friend points it reads 500, beside the friend point icon alone.
        SetLabel(banner.NumGoldText, Grouped(premium > 0 ? premium : friendPoints));
        Show(banner.GoldIcon, premium > 0);
        Show(banner.FPIcon, premium >= 0 && friendPoints > 0);
        FillPrizes(banner, i, i < m_tierRewards.size() ? m_tierRewards[i] : std::vector<RewardItem>{});
    }
}

// Shows one banner's prizes, with prize j going to position j. Everything is hidden first, so
// pictures from an earlier fill do not remain and an empty prize list leaves the banner bare.
void PrizeListPopulator::FillPrizes(const PrizeUIObj& banner, std::size_t tier, const std::vector<RewardItem>& prizes)
{
    std::vector<const PrizeUIObj::Slots*> slots{&banner.CardSlot01, &banner.CardSlot02, &banner.CardSlot03, &banner.CardSlot04};
    // In the first three tiers the large slot goes in front, so token prize 0 uses CardLargeSlot
    // and prize 1 uses CardSlot01. In later tiers prize 0 uses CardSlot01.
    if (tier <= 2)
        slots.insert(slots.begin(), &banner.CardLargeSlot);
    for (const PrizeUIObj::Slots* list : slots)
        for (std::size_t k = 0; k < list->size() && k < TOKEN_PICTURES; ++k)
            Show((*list)[k], false);
    for (const auto& holder : banner.CardHolders)
        Show(holder, false);

    // Prizes beyond the number of card holders are not shown; BuildBanner creates five.
    for (std::size_t j = 0; j < prizes.size() && j < banner.CardHolders.size(); ++j) {
        const RewardItem& prize = prizes[j];
        engine::SceneObject* holder = banner.CardHolders[j].Get();
        // A prize is shown as one kind, tested in the order card, inventory item, draft token. In
        // each field -1 means that the prize is not of that kind.
        if (prize.CardId != -1) {
            Show(holder, true);
            PlaceCard(banner, tier, j, prize.CardId);
        } else if (prize.InventoryId != -1) {
            Show(holder, true);
            if (CardUITools* tools = FindSingleton<CardUITools>())
                tools->PopulateInventoryCard(tools->CreateInventoryCard(holder, prize.InventoryId), prize.InventoryId, -1, std::nullopt, false);
        } else if (prize.DraftTokenType != -1 && j < slots.size()) {
            const PrizeUIObj::Slots& list = *slots[j];
            // The token type is the index of its picture, so type 2 shows the third one. A type
            // beyond the list shows nothing, and so does one below -1, which turns into a huge
            // number in the cast.
            if (static_cast<std::size_t>(prize.DraftTokenType) < list.size())
                Show(list[static_cast<std::size_t>(prize.DraftTokenType)], true);
        }
    }
}

// Puts a card widget into the holder at this position: the large one with its 3D set-up, or a
// medium or small one that just needs an id. A missing holder or template leaves the position
// without a widget.
void PrizeListPopulator::PlaceCard(const PrizeUIObj& banner, std::size_t tier, std::size_t position, int cardId)
{
    engine::SceneObject* holder = banner.CardHolders[position].Get();
    if (!holder)
        return;
    const IModeSelectSources& sources = IModeSelectSources::Get();
    const bool top = tier < 3 && position == 0;
    const bool large = top && !m_isGrandPrizeList.empty() && m_isGrandPrizeList.front();
    std::shared_ptr<const CardData> card = sources.Card(cardId);
    // An id with no card of its own is looked up again through its final evolution. Both lookups
    // can fail, so card may still be null below.
    if (!card)
        card = sources.Card(sources.Lookups().m_finalEvolution(cardId));
    // Removes the widget of an earlier fill, which would otherwise sit under the new one. This
    // comes before the early returns, so a failed lookup leaves an empty holder and not an old
    // card.
    ClearChildren(holder);
    if (large) {
        if (!card || !m_cardLargeTemplate) {
            engine::Console::Warning("MultiplayerPrizes: prize card " + std::to_string(cardId) + " names no card");
            return;
        }
        engine::SceneObject* widget = engine::Object::Instantiate(m_cardLargeTemplate, holder->GetTransform());
        widget->GetTransform()->SetLocalPosition(engine::Vector3::Zero());
        FillHolder(*widget);
        // LoadMultiple is not told which card to load, so the id and the card's maximum level are
        // written to these variables before it is called.
        if (m_largeCardId)
            m_largeCardId->SetValue(card->GetID());
        if (m_largeCardlvl)
            m_largeCardlvl->SetValue(card->GetMaxLevel());
        // A large card implies a tier below 3, so the camera, ball and light lists are indexed
        // with 0 to 2 and need an entry for each of those tiers.
        if (UILargeCard* largeCard = widget->GetComponentInChildren<UILargeCard>(true))
            largeCard->LoadMultiple(m_cameras[tier].Get(), m_ballUi[tier].Get(), m_ballLight[tier].Get(), nullptr, true);
        const bool captain = card->HasAnyCaptainSkills();
        // Exactly one of the two skill layouts is visible, depending on whether the card has any
        // captain skills.
        Show(banner.m_skills2, captain);
        Show(banner.m_skills3, !captain);
        // The banner is const here, so the skills helper is handed a local copy of the node set.
        CardSkillNode skills = banner.CardSkillNodeData;
        DWKUtils::PopulateAthleteSkillsUI(skills, *card, false);
        return;
    }
    // The first prize of the top three tiers gets the medium card when it is not large; the rest
    // get the small one.
    const std::shared_ptr<const engine::Template>& widgetTemplate = top ? m_cardMedTemplate : m_cardSmallTemplate;
    if (!widgetTemplate)
        return;
    engine::SceneObject* widget = engine::Object::Instantiate(widgetTemplate, holder->GetTransform());
    widget->GetTransform()->SetLocalPosition(engine::Vector3::Zero());
    FillHolder(*widget);
    if (UICard* small = widget->GetComponentInChildren<UICard>(true)) {
        // Uses the id of the card that was found, which may be the final evolution, and the
        // requested id if neither lookup succeeded.
        small->SetPlayerID(card ? card->GetID() : cardId);
        small->GetCardInstance();
    }
}

// The destination is worked out before the closing animation and captured by value. The callback
// holds nothing of this screen, so it does not depend on the screen still existing when the
// animation ends. Without a leaderboard manager the no-tournament screen is chosen.
void PrizeListPopulator::BackOnClick()
{
    const LeaderboardManager* boards = FindSingleton<LeaderboardManager>();
    const std::string target =
        boards && boards->IsPVPEventActive() ? MultiplayerFlowManager::MODE_SELECT : MultiplayerFlowManager::NO_TOURNAMENT;
    MultiplayerLinks::Get().PlayAnimationThen(m_uiAnimComp.Get(), OUT_CLIP, [target] { MultiplayerLinks::Get().ChangeToScreen(target); });
}

namespace {

// One large position plus four normal ones. It must match the length of the slots array in
// BuildBanner.
constexpr std::size_t PRIZE_POSITIONS = 5;
constexpr const char* EXTRA_BANNER = "PrizeTierOther";

// Creates the named parts of one banner under the parent and returns references to them. Grand,
// normal and copied banners share this layout, so the filling code can treat them alike.
PrizeUIObj BuildBanner(engine::SceneObject& parent, const std::string& name, bool numbered)
{
    PrizeUIObj banner;
    engine::SceneObject* container = ScreenParts::Part(parent, name);
    banner.Container = engine::Ref<engine::SceneObject>(container);
    banner.RankHeader = Widget<engine::ui::Text>(*container, "RankHeader");
    banner.YourTierRibbon = PartRef(*container, "YourTierRibbon", false);
    banner.YourTierText = ScreenParts::Localised(*container, "YourTierText");
    banner.YourTierFrame = PartRef(*container, "YourTierFrame", false);
    banner.NumPrizeBracketText = ScreenParts::Localised(*container, "PrizeBracket");
    banner.NumGoldText = Widget<engine::ui::Text>(*container, "Amount");
    // Left empty on other banners, which is how Refresh tells that a banner has no number to
    // write.
    if (numbered)
        banner.TiernNumText = Widget<engine::ui::Text>(*container, "TierNumber");
    banner.GoldIcon = PartRef(*container, "GoldIcon", false);
    banner.FPIcon = PartRef(*container, "FPIcon", false);
    // Position 0 is the large slot, the same order that FillPrizes uses for the first three tiers.
    PrizeUIObj::Slots* slots[] = {&banner.CardLargeSlot, &banner.CardSlot01, &banner.CardSlot02, &banner.CardSlot03, &banner.CardSlot04};
    for (std::size_t s = 0; s < PRIZE_POSITIONS; ++s) {
        engine::SceneObject* slot = ScreenParts::Part(*container, "Slot" + std::to_string(s));
        // Pictures are added in number order, because a draft token type is later used directly as
        // the index.
        for (std::size_t k = 0; k < TOKEN_PICTURES; ++k)
            slots[s]->push_back(PartRef(*slot, "Token" + std::to_string(k), false));
        banner.CardHolders.push_back(PartRef(*slot, "CardHolder", false));
    }
    banner.m_skills2 = PartRef(*container, "Skills2", false);
    banner.m_skills3 = PartRef(*container, "Skills3", false);
    return banner;
}

// Builds the widget tree and hands the screen its references. It fills in no event data; that
// waits for the screen's Start.
void BuildPrizeList(engine::Scene)
{
    engine::SceneObject* root = engine::ui::CreateUIObject(PrizeListPopulator::SCENE_NAME);
    HUDLayout::MakeScreenCanvas(*root, 0);
    auto* screen = root->AddComponent<PrizeListPopulator>();
    screen->m_uiAnimComp = engine::Ref<UIAnimationComp>(ScreenParts::AddAnimated(*root, "UIAnim/MultiplayerPrizes/Window"));
    // The banners stack in a list that scrolls; the screen sizes it to the tiers shown.
    engine::SceneObject* view = ScreenParts::Part(*root, "Scroll");
    auto* scroll = view->AddComponent<engine::ui::ScrollRect>();
    scroll->SetHorizontal(false);
    engine::SceneObject* content = ScreenParts::Part(*view, "Content");
    auto* stack = content->AddComponent<engine::ui::VerticalLayoutGroup>();
    // Grand and normal banners differ in height, so the stack must neither set nor stretch the
    // heights of its children.
    stack->SetChildControlHeight(false);
    stack->SetChildForceExpandHeight(false);
    stack->SetChildAlignment(engine::ui::TextAnchor::UpperCenter);
    screen->m_scrollRt = engine::Ref<engine::ui::RectTransform>(content->GetComponent<engine::ui::RectTransform>());
    scroll->SetContent(screen->m_scrollRt.Get());
    screen->m_noPrizesNode = engine::Ref<engine::SceneObject>(ScreenParts::Localised(*root, "NoPrizes", "MULTIPLAYER_NO_PRIZES")->GetSceneObject());
    // The grand and normal banners of a tier are created next to each other, so whichever one
    // Populate shows keeps the tier's place in the stack.
    for (int i = 0; i < 3; ++i) {
        screen->m_prizeGrandTierUINodes.push_back(BuildBanner(*content, "GrandTier" + std::to_string(i + 1), false));
        screen->m_prizeTierUINodes.push_back(BuildBanner(*content, "Tier" + std::to_string(i + 1), false));
    }
    // The extra-banner template: each copy is a numbered banner that names its widgets.
    screen->m_prizeTierOtherTemplate = std::make_shared<engine::Template>(EXTRA_BANNER, [](engine::SceneObject& copy) {
        // The banner is a UI part and needs a rect transform on its parent, so one is added before
        // BuildBanner if the copy came with a plain transform.
        if (!dynamic_cast<engine::ui::RectTransform*>(copy.GetTransform()))
            copy.AddComponent<engine::ui::RectTransform>();
        // This component carries the widget references out of the template; Populate looks for it
        // on every copy it makes.
        copy.AddComponent<UIPrizeTierOther>()->prizeObj = BuildBanner(copy, "Banner", true);
        ScreenLayout::DressTemplate(copy, EXTRA_BANNER);
    });
    screen->m_cardLargeTemplate = engine::Resources::Load<engine::Template>(CardTemplates::CARD_LRG);
    screen->m_cardMedTemplate = engine::Resources::Load<engine::Template>(CardTemplates::CARD_MED);
    screen->m_cardSmallTemplate = engine::Resources::Load<engine::Template>(CardTemplates::CARD_SML);
    screen->m_largeCardId = std::make_shared<IntVariable>(std::string(CardTemplates::LARGE_CARD_ID));
    screen->m_largeCardlvl = std::make_shared<IntVariable>(std::string(CardTemplates::LARGE_CARD_LEVEL));
    screen->m_leagueText = ScreenParts::Localised(*root, "LeagueText");
    screen->m_BannerTimeText = Widget<engine::ui::Text>(*root, "BannerTime");
    engine::SceneObject* back = ScreenParts::Part(*root, "BackButton");
    // The listener holds a reference that it checks on each click, not a bare pointer, so a click
    // after the screen is gone does nothing.
    back->AddComponent<engine::ui::Button>()->OnClick().AddListener([live = engine::Ref<PrizeListPopulator>(screen)] {
        if (PrizeListPopulator* target = live.Get())
            target->BackOnClick();
    });
}

}  // namespace

// Ties the builder to the scene name without building anything. It has to run before the scene is
// loaded by that name.
void PrizeListPopulator::Register()
{
    engine::SceneManager::RegisterScene(SCENE_NAME, BuildPrizeList);
}
