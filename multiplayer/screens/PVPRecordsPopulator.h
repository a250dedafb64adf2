#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "multiplayer/screens/MultiplayerScreenHelpers.h"

class IntVariable;
class PVPRecord;
class LocaliseText;
class UICard;
namespace engine {
class SceneObject;
namespace ui {
class Button;
class CanvasGroup;
class EventSystem;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

/// The widgets of one match record row; every one may be absent.
struct PvpRecodNode
{
    engine::Ref<engine::SceneObject> m_fatherNode;
    engine::Ref<engine::ui::Text> m_opponentsNameText, m_rewardAmountText;
    engine::Ref<LocaliseText> m_wonScoreTextLocalise, m_lostScoreTextLocalise;
    engine::Ref<engine::SceneObject> m_wonNode, m_lostNode, m_ringsFather, m_normalRing, m_bronzeRing, m_silverRing,
        m_goldRing, m_platinumRing;
    engine::Ref<UICard> m_uiCard;
};

/// One laid-out row of the records screen, holding its widgets.
class PVPRecordEntry : public engine::Behaviour
{
public:
    PvpRecodNode m_recordNode;
    PvpRecodNode GetRecord() const { return m_recordNode; }
};

/// The match records screen ("MultiplayerPVPRecords"): the records rivals sent, a page at a time
/// (rival team, ring badge, captain, won or lost, friend points), their total with the claim-all
/// button, the event rank and the time left. The page lives in a shared variable, so the screen
/// reopens on the page last shown. The laid-out rows are the scene's record entries' row
/// widgets. Main thread only.
class PVPRecordsPopulator : public engine::Behaviour
{
public:
    static constexpr const char* SCENE_NAME = "MultiplayerPVPRecords";
    static constexpr const char* PAGE_VARIABLE = "PVPRecordsPage";
    static constexpr const char* DEBUG_USER_STATE = "3,2736,1,2656,1,2464,2,2896,1,904,2,TestBot,49,1,2";
    static constexpr float DISABLED_ALPHA = 0.5f;

    static void Register();

    // Set up with the scene.
    engine::Ref<engine::ui::RectTransform> m_recordsListSizeRt;
    std::vector<engine::Ref<PVPRecordEntry>> m_recordNodesEntry;
    bool m_enableDebugPvpRecords = false;
    engine::Ref<LocaliseText> m_totalFpTextNode;
    engine::Ref<engine::ui::Text> m_timeRemainingText;
    engine::Ref<LocaliseText> m_yourRankTextLocalise;
    engine::Ref<engine::SceneObject> m_claimAllButton, m_infoNode;
    engine::Ref<engine::ui::CanvasGroup> m_firstPageCv, m_previousPageCv, m_nextPageCv, m_lastPageCv;
    engine::Ref<engine::ui::Button> m_firstPageBtn, m_previousPageBtn, m_nextPageBtn, m_lastPageBtn;
    engine::Ref<engine::ui::Text> m_pageNumText;
    engine::Ref<engine::ui::EventSystem> m_eventSystem;
    /// The zero-based page; kept between visits.
    std::shared_ptr<IntVariable> m_currentPageProperty;
    std::string m_wonTemplate = "CHALLENGE_REWARDS_YOU_WON";
    std::string m_lostTemplate = "CHALLENGE_REWARDS_YOU_LOST";
    std::string m_rewardAmountTemplate = "CHALLENGE_REWARDS_FRIENDS_POINTS";
    float m_rivalEntryHeight = 109.7f;

    void FirstPageOnClick();
    void PrevPageOnClick();
    void NextPageOnClick();
    void LastPageOnClick();
    /// Pays the total friend points, clears the records, returns to the mode select screen and saves.
    void GAPVPRecordClaimAllOnClick();
    void PopulateAndRefresh();
    void Populate() {}
    void CheckEventSystem();
    int GACalculateNumPagesRequiredForPVPRecordsScreen() const;
    void GAOnMultiplayerPrizesEnter();

    int NumNodesPerPage() const { return m_numNodesPerPage; }
    const std::vector<PvpRecodNode>& RecordNodes() const { return m_recordNodes; }

protected:
    void Start() override;
    void Update() override;

private:
    void PopulateRecordNodes();
    void Refresh();
    void RefreshDeckUI(int records);
    /// `reward`: what the record adds to the claim.
    void FillRow(const PvpRecodNode& row, PVPRecord& record, std::int32_t reward);
    int Page() const;
    void SetPage(int page);

    int m_numNodesPerPage = 0;
    std::vector<PvpRecodNode> m_recordNodes;
};
