#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

class IntVariable;
class SinglePlayerMatchesDataResource;
class UICardHolder;
class UserState;
namespace engine {
class SceneObject;
class Sprite;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

/// The match list of the cup chosen on the campaign map: its four matches with team names, match
/// numbers, poses and arrows, the zone icon and the cup's prizes. Everything is read again each
/// time the screen is enabled. The two screens ("CupMatchSelectMenu", "CupMatchSelectMenuElite")
/// share this base and differ in the list, the prizes, the chosen match id and the history call.
class CupMatchSelectScreen : public engine::Behaviour
{
public:
    static constexpr float CAMPAIGN_RETURN_SECONDS = 0.45f;
    static constexpr std::string_view LOCKED_TEAM_NAME = "???";

    /// One match row; the gold variant is the current match's. Elite rows also show a star per
    /// medal (0 to 3).
    struct UIMatchButton
    {
        engine::Ref<engine::ui::Button> Button;
        engine::Ref<engine::ui::Text> ButtonText;
        engine::Ref<engine::ui::Text> MatchNumText;
        engine::Ref<engine::SceneObject> Arrow;
        engine::Ref<engine::ui::Button> GoldButton;
        engine::Ref<engine::ui::Text> GoldButtonText;
        engine::Ref<engine::ui::Text> GoldMatchNumText;
        engine::Ref<engine::SceneObject> GoldArrow;
        std::vector<engine::Ref<engine::SceneObject>> Stars;
    };

    // Set up with the scene; each may be empty.
    engine::Ref<engine::ui::Image> m_zoneIcon;
    std::vector<std::shared_ptr<engine::Sprite>> m_zoneResources;
    std::array<UIMatchButton, 4> m_matchButtons;
    std::shared_ptr<IntVariable> m_selectedCupId;
    std::shared_ptr<IntVariable> m_selectedMatchID;
    /// Tools and tests hand their own table; the data controller's otherwise. Not owned.
    const SinglePlayerMatchesDataResource* m_matchesTable = nullptr;

    // The engine's loading settings while the map preloads; the headless engine loads
    // synchronously, so they are kept and change nothing.
    int m_backgroundLoadingPriority = 0;
    int m_asyncUploadTimeSlice = 0;
    int m_asyncUploadBufferSize = 0;
    bool m_asyncUploadPersistentBuffer = false;

    virtual void InitialiseCupMatchSelectUI() = 0;
    virtual void DoPrizeVisibility() {}
    /// Records the chosen match and its opponent; the layout then opens the confirm-match screen.
    virtual void PlayMatchOnClick(int clickedMatch) = 0;
    void BackOnClick();
    /// Preloads the map and lets it in after CAMPAIGN_RETURN_SECONDS.
    void ChangeToCampaignScreen();
    void OnBackHideStadium();
    engine::Routine EnterCampaignInSecs();
    /// Sets a match row's parts for a pose key; an unknown key does nothing.
    static void StartFakeAnimationOn(engine::SceneObject* target, std::string_view animationKey);
    /// The row object of match i (0 to 3), none when the layout lacks it.
    engine::SceneObject* MatchRow(int i) const;

protected:
    void OnEnable() override;
    virtual void UpdateHistory() = 0;

    const SinglePlayerMatchesDataResource* Matches() const;
    int SelectedCup() const;
    /// The rows' names, numbers, interactable flags, poses and arrows; `next` is the match to play.
    void ShowRows(int firstMatch, int next, bool elite);
    void ShowZoneIcon(int firstMatch);
    void SetOpponentOf(int matchIndex, bool elite) const;
};

class CupMatchSelectMenu : public CupMatchSelectScreen
{
public:
    static constexpr std::string_view SCENE_NAME = "CupMatchSelectMenu";

    /// Read by the prize display; the same shared variable as m_selectedCupId.
    std::shared_ptr<IntVariable> m_SelectedCupId;
    std::vector<engine::Ref<engine::ui::Text>> m_txtPrizeValue;
    engine::Ref<engine::SceneObject> m_rewardRegular;
    engine::Ref<engine::SceneObject> m_rewardFinal;
    /// Bronze, silver and gold each of the card, evolution card and cash card prizes.
    std::array<engine::Ref<engine::SceneObject>, 9> m_rewardCards;
    std::array<engine::Ref<engine::SceneObject>, 6> m_draftTokens;
    engine::Ref<UICardHolder> m_inventoryCardHolder;

    static void Register();

    void InitialiseCupMatchSelectUI() override;
    /// The prize for finishing the cup, shown only while the cup is unfinished.
    void DoPrizeVisibility() override;
    void PlayMatchOnClick(int clickedMatch) override;

protected:
    void OnEnable() override;
    void UpdateHistory() override;
};

class CupMatchSelectMenuElite : public CupMatchSelectScreen
{
public:
    static constexpr std::string_view SCENE_NAME = "CupMatchSelectMenuElite";
    static constexpr int ELITE_MATCH_ID_OFFSET = 125;

    /// Bronze, silver and gold prize.
    std::array<engine::Ref<UICardHolder>, 3> m_cardHolder;
    engine::Ref<engine::SceneObject> m_tick_silver;
    engine::Ref<engine::SceneObject> m_tick_bronze;

    static void Register();

    void InitialiseCupMatchSelectUI() override;
    void PlayMatchOnClick(int clickedMatch) override;
    /// The first match of the cup without a medal, after the last with one.
    int GetNextEliteMatchInZone(int firstMatchIndex) const;
    /// Every match of the cup has at least that medal.
    bool ShowEliteBronzePrize(int currentCupsFirstMatchIndex) const;
    bool ShowEliteSilverPrize(int currentCupsFirstMatchIndex) const;
    bool ShowEliteGoldPrize(int currentCupsFirstMatchIndex) const;

protected:
    void UpdateHistory() override;

private:
    bool AllAtLeast(int firstMatchIndex, int medal) const;
};
