#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "multiplayer/screens/MultiplayerScreenHelpers.h"

class LocaliseText;
class UIAnimationComp;
namespace engine {
class SceneObject;
class Template;
namespace ui {
class Text;
}
}  // namespace engine

/// The ring badges of the four rival rows, ring levels 0 to 4 each.
struct UIRankRings
{
    MultiplayerScreens::RingBadges m_rival1, m_rival2, m_rival3, m_rival4;
    const MultiplayerScreens::RingBadges& Row(std::size_t row) const;
};

/// "MultiplayerRivalMenu": the player's current matchups (at most four rivals, in rank order)
/// with each rival's rank, team, captain in the rival's uniform and ring badge, the event's time
/// left, the player's event rank and the paid refresh. Reads everything from the matchup manager,
/// the leaderboards and the user state; rows refill whenever the matchup manager announces new
/// matchups while the screen is enabled. Main thread only.
class MatchupsListPopulator : public engine::Behaviour
{
public:
    static constexpr const char* SCENE_NAME = "MultiplayerRivalMenu";
    static constexpr const char* OUT_CLIP = "multiplayer_rival_menu_out";
    static constexpr const char* NOT_ENOUGH_SILVER_POPUP = "NotEnoughSilverPopup";
    static constexpr float REFRESH_LOADING_SECONDS = 2.0f;
    static constexpr std::size_t ROWS = 4;

    static void Register();

    // Set up with the scene.
    std::array<engine::Ref<engine::ui::Text>, ROWS> m_teamNameTxtObjs;
    std::array<engine::Ref<engine::ui::Text>, ROWS> m_rankTxtObjs;
    std::array<engine::Ref<engine::SceneObject>, ROWS> m_cardHolders;
    engine::Ref<engine::ui::Text> m_bannerTimeText;
    engine::Ref<LocaliseText> m_rankingTextLocalise;
    engine::Ref<LocaliseText> m_pointsStolenText;
    UIRankRings m_rankRings;
    engine::Ref<engine::ui::Text> m_refreshCostTxt;
    /// The card widget template; its copies carry a UICard.
    std::shared_ptr<const engine::Template> m_cardNode;
    engine::Ref<UIAnimationComp> m_uiAnimComp;
    /// Raised after the row texts were written.
    engine::Event<> m_onTextChanged;

    void SetTournmentTime();
    void SetUiInfo();
    void SetRankText();
    void ChangeRefreshText();
    void ChangeUi();

    void OnPlayMatchup(int id);
    void RefreshMatchups();
    void BackOnClick();

    std::int32_t TimeRemaining() const { return m_timeRemaining; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void SetOponentsUiInfo();
    void SetOponentsCard();
    void SetRingsVisibility();
    engine::Routine RefreshRoutine();

    std::int32_t m_timeRemaining = 0;
    std::int64_t m_currentEpochTime = 0;
};
