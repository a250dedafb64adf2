#pragma once

#include <array>
#include <memory>
#include <vector>

#include "cards/lazy/LazyCardSet.h"
#include "cards/team/TeamScreenParts.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "progression/tours/TourSelectLinks.h"

class GraphicRaycasterCanvasTour;
class LocaliseText;
class TourSelectPlayersLuaFunctions;
class UIAnimationComp;

/// How the tour team selection's grid binds its cards: line-up, live tours and the cards already
/// picked darken a card; inventory cards show their price, darkened.
struct TourSelectLazyPolicy : LazyCardPolicy
{
    static void BindAthlete(const LazyAthleteBinding<TourSelectPlayersLuaFunctions>& athlete);
    static void ReleaseAthlete(const LazyAthleteBinding<TourSelectPlayersLuaFunctions>& athlete);
    static void BindInventory(const LazyInventoryBinding& inventory);
};

/// The "SelectPlayer" screen: five tour slots above the paged grid of owned cards. Cards are
/// dragged into the slots, between them or from a slot onto a grid card; the screen shows the
/// chemistry, the sub-positions and how far the team reaches into the tour length's power bands,
/// refills the slot's previous team when all of it is free, and starts the tour.
class TourSelectPlayersLuaFunctions : public engine::Behaviour, public LazyCardSet<TourSelectPlayersLuaFunctions, TourSelectLazyPolicy>
{
public:
    static constexpr const char* SCENE_NAME = "SelectPlayer";
    static constexpr const char* TOURS_SCENE = "SelectTour";
    static constexpr const char* BUTTON_IN = "select_players_button_in";
    static constexpr const char* BUTTON_OUT = "select_players_button_out";
    static constexpr const char* SCREEN_OUT = "select_players_out";
    static constexpr const char* PULSE_CLIP = "card_sml_pulse";
    static constexpr int SLOTS = 5;

    using CardList = std::vector<std::shared_ptr<CardInstance>>;
    using Node = engine::Ref<engine::SceneObject>;

    /// The bar's share of its designed width: the segment below the first band, then one per
    /// band. None (0) without rows or with a first minimum that is not above 0.
    static float RewardStrengthFraction(float power, const std::vector<TourPowerBand>& rows);

    void GAStartTour();
    void SelectPlayersBackOnClick();
    void FirstPage();
    void PrevPageOnClick();
    void NextPageOnClick();
    void LastPage();
    void ChangeScreenAfterOutAnim();

    void OnDrop(engine::SceneObject* card, engine::SceneObject* pointer, int dropIndex);
    void DragStart(engine::SceneObject* obj);
    void DragEnd(engine::SceneObject* obj, engine::SceneObject* pointer);

    void PopulateCollection();
    void RefreshPage();
    void UpdatePageText();
    void RefreshTeamSelectUI();
    void UpdateTourInformation();
    void RefreshTeamChemistryUI();
    void RefreshRewardStrengthFill();
    void SelectPrevious();
    void SetCardInstanceList();
    void ChangeAthlete(int cardNum, const std::shared_ptr<CardInstance>& instance);
    void HandleDropTargetsEmptyvisibility(int deactivate, int activate);
    bool IsCardOnSlot(engine::SceneObject* obj) const { return GetSlotId(obj) >= 0; }
    int GetSlotId(engine::SceneObject* obj) const;
    void DelayedStartTour();

    /// Whether this card instance is picked in a slot.
    bool IsPicked(const CardInstance& card) const;
    const std::array<std::shared_ptr<CardInstance>, SLOTS>& SlotCards() const { return m_teamCardInstancesFullList; }
    GridLayoutPages* Grid() const { return m_CardsLayout.Get(); }

    // Set by the scene.
    std::shared_ptr<CurrentlySelectedTour> m_currentlySelectedTour;
    engine::Ref<UIAnimationComp> m_animComp;
    std::array<Node, SLOTS> m_selectedCardNodes;
    std::array<Node, SLOTS> m_emptyCardSlots;
    engine::Ref<GraphicRaycasterCanvasTour> m_graphicRaycaster;
    engine::Ref<LocaliseText> m_tourDurationLocalise, m_chemistryLocalise;
    Node m_select5PlayerTxt;
    Node m_CardsNode;
    Node m_bottomTarget;
    std::array<Node, SLOTS> m_topTargets;
    std::shared_ptr<const engine::Template> m_CardMed, m_CardSml;
    Node m_rewardSilverObject, m_rewardXpObject;
    engine::Ref<engine::ui::RectTransform> m_rewardStrengthBarRT;
    TeamScreenParts::Markers m_circleOn, m_circleOff, m_textPositionOn, m_textPositionOff;
    std::array<engine::Ref<UIAnimationComp>, SLOTS> m_teamCardNodes;
    engine::Ref<engine::ui::Button> m_firstPageBtn, m_previousPageBtn, m_nextPageBtn, m_lastPageBtn;
    engine::Ref<engine::ui::Text> m_pageNum;
    engine::Ref<engine::ui::Button> m_startTourBtn;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine OnPlayOutAnim(bool full);
    void TurnPage(TeamScreenParts::PageMove move);
    /// A slot widget in the slot showing the card.
    UICard* MakeSlotCard(int slot, const std::shared_ptr<CardInstance>& card);
    void LoadSlotCard(UICard& widget, const std::shared_ptr<CardInstance>& card);
    void Pulse(int slot);
    void RefreshTeam();
    bool Full() const;
    std::string FirstTopName() const;
    std::string BottomName() const;

    std::array<std::shared_ptr<CardInstance>, SLOTS> m_teamCardInstancesFullList;
    std::array<engine::Ref<UICard>, SLOTS> m_teamUiCardsFullList;
    CardList m_teamCardInstances;
    std::vector<Node> m_topCards;
    CardList m_cardCollection;
    engine::Ref<GridLayoutPages> m_CardsLayout;
    int m_totalPages = 0;
    int m_currentPage = 0;
    bool m_dontDestroyOnDrop = false;
    float m_StrengthBarWidth = 0.0f;
    int m_currentSort = 0, m_displayedSort = 0, m_currentDirection = 0, m_displayedDirection = 0;
};
