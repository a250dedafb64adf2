#pragma once

#include <array>
#include <memory>
#include <vector>

#include "cards/lazy/LazyCardSet.h"
#include "cards/team/TeamScreenParts.h"
#include "core/game/SharedVariables.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "gamedata/teams/TeamTypes.h"

class GraphicRaycasterCanvas;
class LocaliseText;
class UIAnimationComp;
class TeamSelect;

/// How the line-up editor's grid binds its cards: the full binding, inventory cards darkened.
struct TeamSelectLazyPolicy : LazyCardPolicy
{
    static void BindAthlete(const LazyAthleteBinding<TeamSelect>& athlete);
    static void ReleaseAthlete(const LazyAthleteBinding<TeamSelect>& athlete);
    static void BindInventory(const LazyInventoryBinding& inventory);
};

/// The "TeamSelect" screen: the five line-up cards above the paged grid of every owned card.
/// Dragging a grid card onto a line-up card replaces it, a line-up card onto a grid card is
/// replaced by it, and two line-up cards swap; each change goes into the "default" deck and is
/// saved at once. Shows chemistry, team value against the salary cap, the card limit and the page.
class TeamSelect : public engine::Behaviour, public LazyCardSet<TeamSelect, TeamSelectLazyPolicy>
{
public:
    static constexpr const char* SCENE_NAME = "TeamSelect";
    static constexpr const char* ERROR_POPUP = "ErrorPopup";
    static constexpr const char* TEAM_LIMIT_WARNING = "ID_team_limit_warningtxt";
    static constexpr const char* TEAM_VALUE_KEY = "TEAM_VALUE_FORMAT";
    static constexpr const char* REMOVE_CLIP = "card_med_remove";
    static constexpr const char* PULSE_CLIP = "card_sml_pulse";
    static constexpr int TEAM_SIZE = 5;

    using Node = engine::Ref<engine::SceneObject>;
    using CardList = std::vector<std::shared_ptr<CardInstance>>;

    /// Raised after every change that puts a new card into a slot (not after a swap).
    static inline engine::Event<> TeamAthleteChanged;

    const std::array<engine::Ref<UICard>, TEAM_SIZE>& GetTeamCardObjects() const { return m_teamCardNodes; }
    void SetDoingNUF(bool doing) { m_doingNUF = doing; }
    bool DoingNUF() const { return m_doingNUF; }

    void FirstPage();
    void PrevPageOnClick();
    void NextPageOnClick();
    void LastPage();
    void HoldSelectedCard(engine::SceneObject*, const std::shared_ptr<CardInstance>&) {}
    void HoldSelectedTeamCard(engine::SceneObject*, const std::shared_ptr<CardInstance>&) {}
    void SwapTeamCards() {}

    void OnDrop(engine::SceneObject* obj);
    void OnDropDifferentTarget(engine::SceneObject* obj, engine::SceneObject* target);
    void DragStart(engine::SceneObject* obj);
    void DragEnd(engine::SceneObject* obj, engine::SceneObject* pointerEnter);
    void OnBeforeSortChanged();
    void OnSortChanged();

    void PopulateCollection();
    void PopulateTeam();
    void CheckInTeam();
    void UpdateChemistry();
    void UpdateTeamValue();
    void UpdatePageText();
    void UpdateTopCard(int slotIndex, UICard& theBottomCard);
    void PlayPulseOnTeamCard(int cardIndex);
    void RefreshPage();
    static void SetDeckUIButtonEnabled(bool enabled, engine::ui::Button* button)
    {
        TeamScreenParts::SetDeckUIButtonEnabled(enabled, button);
    }

    GridLayoutPages* Grid() const { return m_CardsLayout.Get(); }
    const CardList& PlayerTeam() const { return m_playerTeam; }
    int TotalPages() const { return m_totalPages; }
    int CurrentPage() const { return m_currentPage; }

    // Set by the scene.
    std::array<Node, TEAM_SIZE> m_teamCardNodesParent;
    std::array<engine::Ref<UIAnimationComp>, TEAM_SIZE> m_teamCardPulseAnimations;
    std::array<Node, TEAM_SIZE> m_teamCardPulseNode;
    engine::Ref<GraphicRaycasterCanvas> m_graphicRaycaster;
    std::shared_ptr<StringVar> m_errorKey;
    Node m_CardsNode;
    engine::Ref<UICardHolder> m_cardHolder;
    std::shared_ptr<const engine::Template> m_CardMed;
    std::shared_ptr<const engine::Template> m_CardSml;
    engine::Ref<LocaliseText> m_chemistryTxtLocalise;
    engine::Ref<LocaliseText> m_teamValueLocalise;
    TeamScreenParts::Markers m_circleOn, m_circleOff, m_textPositionOn, m_textPositionOff;
    Node m_topTarget;
    Node m_bottomTarget;
    engine::Ref<engine::ui::Button> m_firstPageBtn, m_previousPageBtn, m_nextPageBtn, m_lastPageBtn;
    engine::Ref<engine::ui::Text> m_pageNum;
    engine::Ref<engine::ui::Text> m_cardLimitText;
    Node m_cardLimitIcon;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ReadTeam();
    void TurnPage(TeamScreenParts::PageMove move);
    /// The line-up slot whose widget shows this grid item; -1 for none.
    int SlotOf(const LazyChild* item) const;
    /// The covered card at the drop: the raycaster's, else its last covered one.
    UICard* CoveredCard() const;
    /// A new line-up widget in the slot for the card, linked to the grid item.
    UICard* MakeTeamCard(int slot, const std::shared_ptr<CardInstance>& card, LazyChild* item);
    void WriteDeck(int fromSlot, int toSlot);
    void SaveUserData();
    void ShowTargets(bool show);
    bool IsTeamCard(engine::SceneObject* obj) const;
    /// Whether the page item's card is in the current line-up by instance id.
    bool InLineUp(const CardInstance& card) const;

    std::array<engine::Ref<UICard>, TEAM_SIZE> m_teamCardNodes;
    engine::Ref<UICard> m_trashCard;
    engine::Ref<GridLayoutPages> m_CardsLayout;
    int m_totalPages = 0;
    int m_currentPage = 0;
    CardList m_cardCollection;
    CardList m_playerTeam;
    std::array<LazyChild*, TEAM_SIZE> m_lazyPlayerTeam{};
    bool m_doingNUF = false;
    CardSort m_currentSort = CardSort::SortAttack;
    bool m_drop = false;
};
