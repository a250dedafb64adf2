/*
 * Builds the auto-play menu and the simulated match in code and wires both to one set of shared
 * objects. Register has to run first: it renews that set and hands the two builders to the scene
 * manager. A load of either scene then runs its builder, which passes the counters and scores on
 * as shared pointers, so a round's scene can go while they stay. LoadSimulation starts a round by
 * setting the clock and asking for the scene.
 */
#include "match/autoplay/AutoPlayScenes.h"

#include <string>

#include "core/game/SharedVariables.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "match/CardGameManager.h"
#include "match/CardGameOneOnOneEvent.h"
#include "match/GameFlowNode.h"
#include "match/MatchScene.h"
#include "match/UICardGameWindow.h"
#include "match/autoplay/AutoPlay.h"
#include "match/autoplay/AutoPlayMenu.h"
#include "match/autoplay/AutoPlayPlayerState.h"
#include "match/autoplay/AutoPlayResults.h"

namespace {

// A golden-ratio step keeps neighbouring rounds' seeds far apart.
constexpr std::uint32_t ROUND_SEED_STEP = 2654435761u;
// One label pair for each entry of a default-sized AutoPlayResults; a longer run gets no further
// labels.
constexpr int RESULT_LABELS = 10;

struct Shared
{
    AutoPlaySettings m_settings;
    std::shared_ptr<IntVariable> m_roundsToPlay = std::make_shared<IntVariable>("RoundsToPlay");
    std::shared_ptr<IntVariable> m_currentRound = std::make_shared<IntVariable>("CurrentRound");
    std::shared_ptr<AutoPlayResults> m_results = std::make_shared<AutoPlayResults>();
    std::shared_ptr<AutoPlayPlayerState> m_playerState = std::make_shared<AutoPlayPlayerState>();
};

// The state is created on first use and stays at one address; Register assigns into it instead of
// replacing it.
Shared& State()
{
    static Shared s_state;
    return s_state;
}

engine::SceneObject* Child(const char* name, engine::SceneObject& parent)
{
    return engine::ui::CreateUIObject(name, parent.GetTransform());
}

template <class T>
engine::Ref<T> Labelled(const std::string& name, engine::SceneObject& parent)
{
    return engine::Ref<T>(Child(name.c_str(), parent)->AddComponent<T>());
}

template <class T>
void AddButton(engine::SceneObject& parent, const char* name, T* target, void (T::*method)())
{
    Child(name, parent)->AddComponent<engine::ui::Button>()->OnClick().AddListener(target, method);
}

void BuildMenu(engine::Scene)
{
    engine::SceneObject* root = engine::ui::CreateUIObject("simulationMenu");
    auto* menu = root->AddComponent<AutoPlayMenu>();
    menu->m_RoundsToPlay = State().m_roundsToPlay;
    menu->m_currentRound = State().m_currentRound;
    menu->m_AutoplayResults = State().m_results;
    AddButton(*root, "PlayOneRound", menu, &AutoPlayMenu::PlayOneRound);
    AddButton(*root, "PlayTenRounds", menu, &AutoPlayMenu::PlayTenRounds);
    AddButton(*root, "PlayNormalGame", menu, &AutoPlayMenu::PlayNormalGame);
}

void BuildSimulation(engine::Scene)
{
    const Shared& state = State();
    state.m_playerState->BeginRound();
    // This tests whether a seed is present, not its value, so a seed of 0 still seeds. It comes
    // before MatchScene::Build so that draws made during the build belong to the round's own
    // sequence.
    if (state.m_settings.m_seed)
        engine::Random::InitState(AutoPlayScenes::RoundSeed(*state.m_settings.m_seed, state.m_currentRound->Value));
    // The card game and the harness only: the new-user flow's match script would open its story
    // popups through navigation and stall the run.
    const MatchSceneParts parts = MatchScene::Build({state.m_settings.m_presentation, false});
    // The harness is this scene's only end-of-match hook: no results screen between rounds.
    parts.m_cardGame->m_onMatchEnd.Clear();

    engine::SceneObject* root = engine::SceneObject::Create("AutoPlay");
    auto* autoPlay = root->AddComponent<AutoPlay>();
    autoPlay->m_cardGameManager = parts.m_cardGame;
    autoPlay->m_cardGameOneonOneEvent = parts.m_cardGame->GetSceneObject()->GetComponent<CardGameOneOnOneEvent>();
    autoPlay->m_gameFlowNode = parts.m_flow;
    autoPlay->m_roundsToPlay = state.m_roundsToPlay;
    autoPlay->m_currentRound = state.m_currentRound;
    autoPlay->m_autoPLayResults = state.m_results;
    autoPlay->m_playerState = state.m_playerState;
    if (const UICardGameWindow* window = parts.m_cardGameWindow)
        autoPlay->m_playerCardNodes = window->PlayerCardNodes;
    // Without presentation the score labels, result lists and panel keep their defaults, so code
    // in AutoPlay that uses them must accept them unset.
    if (!state.m_settings.m_presentation)
        return;

    engine::SceneObject* canvas = engine::ui::CreateUIObject("AutoPlayCanvas");
    autoPlay->playerscore = Labelled<engine::ui::Text>("PlayerScore", *canvas);
    autoPlay->oponentscore = Labelled<engine::ui::Text>("OponentScore", *canvas);
    engine::SceneObject* panel = Child("ResultsPanel", *canvas);
    // Names run from PlayerResult0 to PlayerResult9, and index i in both lists belongs to the same
    // pair.
    for (int i = 0; i < RESULT_LABELS; ++i) {
        autoPlay->playerResults.push_back(Labelled<engine::ui::Text>("PlayerResult" + std::to_string(i), *panel));
        autoPlay->oponentResults.push_back(Labelled<engine::ui::Text>("OponentResult" + std::to_string(i), *panel));
    }
    AddButton(*panel, "PlayOneRound", autoPlay, &AutoPlay::PlayOneRound);
    AddButton(*panel, "PlayTenRound", autoPlay, &AutoPlay::PlayTenRound);
    AddButton(*panel, "ReturnToMenu", autoPlay, &AutoPlay::ReturnToMenu);
    panel->SetActive(false);
    autoPlay->panel = panel;
}

}  // namespace

void AutoPlayScenes::Register(AutoPlaySettings settings)
{
    // Fresh shared pointers replace the old ones, so anything fetched before this call no longer
    // belongs to the run; fetch the counters and results after it.
    State() = Shared{};
    State().m_settings = settings;
    engine::SceneManager::RegisterScene(std::string(MENU_SCENE), BuildMenu);
    engine::SceneManager::RegisterScene(std::string(SIMULATION_SCENE), BuildSimulation);
}

const AutoPlaySettings& AutoPlayScenes::Settings() { return State().m_settings; }

std::shared_ptr<IntVariable> AutoPlayScenes::RoundsToPlay() { return State().m_roundsToPlay; }

std::shared_ptr<IntVariable> AutoPlayScenes::CurrentRound() { return State().m_currentRound; }

std::shared_ptr<AutoPlayResults> AutoPlayScenes::Results() { return State().m_results; }

std::shared_ptr<AutoPlayPlayerState> AutoPlayScenes::PlayerState() { return State().m_playerState; }

void AutoPlayScenes::LoadSimulation()
{
    // Set on every load, not once per run, because the end of a match puts the speed back to
    // normal.
    engine::Time::SetTimeScale(AutoPlay::PLAY_SPEED);
    engine::SceneManager::LoadScene(SIMULATION_SCENE);
}

int AutoPlayScenes::RoundSeed(std::uint32_t seed, int round)
{
    // The product and sum wrap as unsigned values before the cast. Seed 2 in round 0 gives
    // 5308871522 - 4294967296 = 1013904226, and round 1 gives 1013904227, so the rounds of one run
    // get consecutive, distinct seeds.
    return static_cast<int>(seed * ROUND_SEED_STEP + static_cast<std::uint32_t>(round));
}
