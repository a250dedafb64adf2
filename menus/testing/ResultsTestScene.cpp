/*
 * Builds a match scene with the managers the results screen needs and steps the engine by hand, so
 * tests control each frame. The constructor prepares content, services, fakes and a record with
 * known values; Open then writes the match result and loads the screen, and RunUntilStep advances
 * it until a named step appears. Saves and the end of the rewards animation go into one shared
 * list, which shows their order.
 */
#include "menus/testing/ResultsTestScene.h"

#include <algorithm>
#include <filesystem>

#include "app/content/BuiltInResources.h"
#include "app/animation/UIAnimSequenceManager.h"
#include "app/navigation/UITransitionManager.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/App.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/teams/TeamManager.h"
#include "match/MatchSetupManager.h"
#include "match/testing/FakeResultsLinks.h"
#include "match/testing/MatchTestScene.h"
#include "menus/results/FameLevelUpPopUpManager.h"
#include "menus/results/ResultsScenes.h"
#include "menus/results/UIResultsManager.h"
#include "services/DWKServerManager.h"
#include "services/RewardService.h"
#include "services/ServiceRegistrations.h"
#include "services/transactions/CardTransactions.h"
#include "services/transactions/CurrencyTransactions.h"
#include "services/transactions/PlayerStateSettings.h"
#include "storage/SaveManager.h"
#include "storage/playerstate/ProgressionCurves.h"
#include "storage/playerstate/UserState.h"
#include "storage/playerstate/UserStateSave.h"

namespace menus::testing {

ResultsScreenTest::ResultsScreenTest()
{
    // The screens' clips are the built-in ones, found from this file as the other fixtures are.
    engine::App::SetContentPath(std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "content");
    // The content path above leads three levels up from this file, past menus/testing and menus,
    // and then into content. It has to be set before the resources are loaded.
    BuiltInResources::Load();
    // The table is static, so it outlives the constructor and stays valid if the server keeps
    // referring to it.
    static const ServiceRegistration ROWS[] = {{"RewardService", &MakeService<RewardService>},
                                               {"ChangeStatService", &MakeService<ChangeStatService>},
                                               {"FameLevelUpService", &MakeService<FameLevelUpService>},
                                               {"SetCardLevelService", &MakeService<SetCardLevelService>}};
    m_teams = MatchTestScene::BuildBaseScene(m_fixture).m_teams;
    m_teams->ReloadTeams(false);
    m_server = engine::SceneObject::Create("Server")->AddComponent<DWKServerManager>();
    // The services are registered before Initialise, so they are known when the server starts.
    m_server->SetServiceRegistrations(ROWS);
    m_server->Initialise();
    engine::SceneObject* links = engine::SceneObject::Create("Links");
    // Kept so that derived fixtures can add fakes of their own, as PlayMenuTest does.
    m_links = links;
    m_boost = links->AddComponent<FakeDailyBoost>();
    m_dailyCup = links->AddComponent<FakeDailyCup>();
    m_challenges = links->AddComponent<FakeResultsChallenges>();
    m_navigation = engine::SceneObject::Create("Navigation")->AddComponent<UITransitionManager>();
    auto* save = engine::SceneObject::Create("Save")->AddComponent<SaveManager>();
    save->DataSaved.Add([this] { m_events.push_back("save"); });
    m_setup = engine::SceneObject::Create("MatchSetup")->AddComponent<MatchSetupManager>();
    m_setup->m_currentCupIndex = MatchSetupManager::DAILY_CUP;
    m_setup->m_currentEnergyCost = 5;
    m_setup->m_currentMatchXpCardValue = 5;
    ResultsScenes::Register();
    m_rewardsListener = UIResultsManager::RewardsAnimationFinished.Add([this] { m_events.push_back("rewards_finished"); });
    // Known starting values: stored level 3 goes with the 4 that FameNeeded asks for, and no fame
    // has been earned towards it.
    Record().FameLevel = 3;
    Record().Fame = 0;
    Record().Energy = 0;
    // A static flag, which an earlier test could have left set.
    FameLevelUpPopUpManager::WaitForNUFPopupToClose = false;
}

ResultsScreenTest::~ResultsScreenTest()
{
    // The event is static and its listener captures this fixture, so it must not stay registered.
    // The content path is also shared by the process and is cleared for the next test.
    UIResultsManager::RewardsAnimationFinished.Remove(m_rewardsListener);
    engine::App::SetContentPath({});
}

UserStateSave& ResultsScreenTest::Record()
{
    // The tests write the record's fields directly, so a hand-out counts as a change.
    UserStateSave& record = *SingletonsManager::p_instance()->GetSingleton<UserState>().Get()->GetUserStateSave();
    record.MarkChanged();
    return record;
}

MatchResultsdata& ResultsScreenTest::Results() { return *m_setup->m_matchResultsData; }

// The level is a constant that matches the constructor's record; a test that changes FameLevel
// must not expect this to follow.
int ResultsScreenTest::FameNeeded() const { return ProgressionCurves::GetRequiredFameForNextLevel(4); }

void ResultsScreenTest::Frames(int count)
{
    for (int i = 0; i < count; ++i)
        engine::Engine::Current()->Step(FRAME);
}

UIResultsManager& ResultsScreenTest::Open(int player, int opponent, int fame, std::optional<int> mvpId)
{
    m_setup->SetMatchFinalScore(player, opponent);
    const auto lineUp = m_teams->GetAllCardInstancesInTeam(true);
    // A given id wins, even 0. Otherwise the first card of the line-up is the MVP, and an empty
    // line-up gives 0.
    Results().mvpId = mvpId ? *mvpId : lineUp.empty() ? 0 : lineUp[0]->GetInstanceID();
    Results().FameToAward = fame;
    // The results are written first, because the screen may read them as soon as it loads. Loading
    // additively keeps the managers created by the constructor.
    engine::SceneManager::LoadScene(UIResultsManager::SCENE_NAME, engine::LoadSceneMode::Additive);
    Frames(1);
    m_screen = engine::Object::FindObjectOfType<UIResultsManager>();
    EXPECT_NE(m_screen, nullptr);
    return *m_screen;
}

bool ResultsScreenTest::RunUntilStep(const std::string& step, float seconds)
{
    // The limit is engine time, not real time: seconds becomes a whole number of frames and the
    // fraction is dropped. Open must have run before, since m_screen is read here.
    for (int i = 0; i < static_cast<int>(seconds / FRAME); ++i) {
        const auto& steps = m_screen->Steps();
        // Checked before stepping, so a step already reached returns true without advancing the
        // engine.
        if (std::find(steps.begin(), steps.end(), step) != steps.end())
            return true;
        Frames(1);
    }
    return false;
}

// Only the node's own flag counts, so a node under an inactive parent can still be reported as
// shown. An empty reference is not shown.
bool ResultsScreenTest::Shown(const engine::Ref<engine::SceneObject>& node) { return node && node.Get()->ActiveSelf(); }

void ResultsScreenTest::KeepManagers()
{
    // Marks the managers to survive a scene load that replaces the current scenes. Both objects
    // searched for by type must exist, because every pointer in the list is dereferenced.
    for (const engine::Behaviour* manager : std::initializer_list<const engine::Behaviour*>{
             m_navigation, m_setup, m_teams, m_server, engine::Object::FindObjectOfType<UIAnimSequenceManager>(),
             engine::Object::FindObjectOfType<SaveManager>()})
        engine::Object::DontDestroyOnLoad(manager->GetSceneObject());
    // Handled apart from the list because m_links is a scene object, not a component; keeping it
    // keeps all the fakes attached to it.
    engine::Object::DontDestroyOnLoad(m_links);
}

}  // namespace menus::testing
