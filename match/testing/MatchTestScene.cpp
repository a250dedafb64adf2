/*
 * Prepares a repeatable match for tests and drives it frame by frame. The constructor creates the
 * card model fixture first, since the base scene is built on it, then keeps pointers to the
 * managers that tests reach. LoadMatch registers a builder that fills m_parts and loads it on top
 * of that scene, after which Frames and RunUntil move time on. Speed, energy cost, random seed and
 * fixed time step are set through static calls and fields, so they are shared by everything that
 * runs in the process.
 */
#include "match/testing/MatchTestScene.h"

#include "app/animation/UIAnimSequenceManager.h"
#include "app/animation/UIAnimationManager.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "gamedata/cards/CardDatabase.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/decks/DeckData.h"
#include "gamedata/tables/SkillsDataResource.h"
#include "gamedata/tables/TeamOddsDataResource.h"
#include "gamedata/testing/DeckModelFixture.h"
#include "gamedata/teams/TeamManager.h"
#include "match/CardGameManager.h"
#include "storage/playerstate/UserState.h"
#include "storage/playerstate/UserStateSave.h"

namespace {

constexpr const char* TEST_MATCH_SCENE = "MatchPrototypeUnderTest";

}  // namespace

MatchTestScene::MatchTestScene()
{
    m_fixture = std::make_unique<DeckModelFixture>();
    const MatchBaseScene base = BuildBaseScene(*m_fixture);
    m_teams = base.m_teams;
    m_world = base.m_world;
    m_plays = base.m_plays;
}

MatchBaseScene MatchTestScene::BuildBaseScene(DeckModelFixture& fixture)
{
    MatchBaseScene base;
    // The engine seeds itself from the device; a test that does not seed plays the same match every run.
    engine::Random::InitState(1);
    CardGameManager::Speed(0);
    CardGameManager::EnergyCostToRemove = 0;
    // A fixed step of 1000 seconds equals 60,000 test frames of 1/60 second, so fixed steps are
    // far rarer than frames.
    engine::Time::SetFixedDeltaTime(1000.0f);
    fixture.ReadRecords("", "", "");
    engine::SceneObject* managers = engine::SceneObject::Create("Managers");
    managers->AddComponent<UIAnimationManager>();
    managers->AddComponent<UIAnimSequenceManager>();
    base.m_world = managers->AddComponent<FakeCourtWorld>();
    base.m_plays = managers->AddComponent<FakeMatchPlays>();
    base.m_teams = engine::SceneObject::Create("Teams")->AddComponent<TeamManager>();
    auto opponents = std::make_shared<DeckData>();
    opponents->SetTeamName("Rivals");
    // One card number per slot, so the list must hold at least NUM_SLOTS entries. Slot 0 gets card
    // 2728 under the id "70", slot 1 gets card 2856 under "71", and so on.
    const int opponentCards[] = {2728, 2856, 224, 2680, 2712};
    for (int slot = 0; slot < DeckData::NUM_SLOTS; ++slot) {
        const auto card = fixture.m_model.Database().InstantiateCard(opponentCards[slot], std::to_string(70 + slot), 1);
        opponents->SetCardSlot(card.get(), slot);
    }
    base.m_teams->SetOpponent(opponents);
    // Index 0 is NUFPathIndex::PathSinglePlayer, the main path.
    SingletonsManager::p_instance()->GetSingleton<UserState>().Get()->GetUserStateSave()->NUFPathProgress[0] = 10;
    return base;
}

// The speed is static and outlives the test, so a test that raised it must not pass it on to the
// next one.
MatchTestScene::~MatchTestScene() { CardGameManager::Speed(0); }

UserStateSave& MatchTestScene::Record()
{
    return *SingletonsManager::p_instance()->GetSingleton<UserState>().Get()->GetUserStateSave();
}

void MatchTestScene::LoadMatch(MatchSceneSettings settings, std::function<void(MatchSceneParts&)> adjust)
{
    // The builder holds `this` and reads m_oneOnOneRolls when it runs, so a test sets that flag
    // before LoadMatch, and the test object must still exist when the scene loads. The settings
    // and `adjust` are held by value.
    engine::SceneManager::RegisterScene(TEST_MATCH_SCENE, [this, settings, adjust](engine::Scene) {
        m_parts = MatchScene::Build(settings);
        m_parts.m_cardGame->SetOneOnOneRollsEnabled(m_oneOnOneRolls);
        if (adjust)
            adjust(m_parts);
    });
    engine::SceneManager::LoadScene(TEST_MATCH_SCENE, engine::LoadSceneMode::Additive);
    // m_parts is only filled when the builder runs, so this frame has to pass before a test uses
    // it.
    Frames(1);
}

void MatchTestScene::Frames(int count)
{
    for (int i = 0; i < count; ++i)
        engine::Engine::Current()->Step(FRAME);
}

float MatchTestScene::RunUntil(const std::function<bool()>& done, float maxSeconds)
{
    int frames = 0;
    // The condition is tested before each step, so one that already holds costs no frame and
    // returns 0. The limit can be overrun by less than a frame: 0.04 seconds takes 3 frames and
    // returns 0.05. After a timeout the caller has to test the condition again, as the result is
    // only a time.
    while (!done() && frames * FRAME < maxSeconds) {
        Frames(1);
        ++frames;
    }
    return static_cast<float>(frames) * FRAME;
}

void MatchTestScene::SetStat(CardInstance& card, CardStat stat, int value)
{
    SkillData skill;
    skill.AffectedStat = stat == CardStat::StatAttack ? SkillAffectedStat::Attack : SkillAffectedStat::Defense;
    // The effect carries just the missing difference: a base of 60 with a bonus of 5 and a wanted
    // 80 gives 15. A wanted value below the current one gives a negative amount.
    skill.Amounts[0] = static_cast<float>(value - card.GetBaseStat(stat) - card.GetStatBonus(stat));
    card.AddSkillEffect(skill, 0);
}

std::unique_ptr<TeamOddsDataResource> MatchTestScene::OddsTable(const std::vector<std::pair<int, int>>& rows)
{
    std::string text = "<team_odds>";
    for (const auto& [difference, odds] : rows)
        text += "<team_odd power_difference=\"" + std::to_string(difference) + "\" simulation_odds=\"" +
                std::to_string(odds) + "\"/>";
    // The resource's constructor is given no text, so the table has to be installed before the
    // resource is made.
    m_fixture->m_model.m_tables.InstallBundle({{std::string(TeamOddsDataResource::TABLE_NAME), text + "</team_odds>"}});
    return std::make_unique<TeamOddsDataResource>();
}
