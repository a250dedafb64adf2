/*
 * Steers where the title screen's exit leads by the player's step on the main path. Start listens
 * for the end of the window's outro only while that step is in range. The handler then swaps the
 * window's target scene, or cancels the change and enters the first match itself after preparing
 * the opponent, the cup and the match costs.
 */
#include "tutorial/NUFMainMenuScene.h"

#include "tutorial/NUFCustomiseMenuScene.h"

#include <string>

#include "app/content/DWKDataController.h"
#include "app/navigation/UIChangeSceneAnimated.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Console.h"
#include "engine/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "gamedata/decks/DeckData.h"
#include "gamedata/teams/StripColors.h"
#include "gamedata/teams/TeamManager.h"
#include "match/MatchSetupManager.h"
#include "match/UIConfirmMatch.h"
#include "tutorial/NUFCustomiseMenuScene.h"
#include "storage/playerstate/PlayerStateServices.h"
#include "storage/playerstate/UserState.h"

namespace {

constexpr int CROSS_PROMO_FAME_LEVEL = 2;
constexpr int LAST_STEP_LEADING_TO_PLAY_MENU = static_cast<int>(NUFSinglePlayerPathContext::SinglePlayerProgress::Feed);

}  // namespace

NUFMainMenuScene* NUFMainMenuScene::AddToMainMenu(engine::SceneObject& menu, UIChangeSceneAnimated& window)
{
    auto* script = engine::ui::CreateUIObject(OBJECT_NAME, menu.GetTransform())->AddComponent<NUFMainMenuScene>();
    // Set only after AddComponent has returned, so nothing that runs during creation may rely on
    // the window.
    script->m_windowTransitions = engine::Ref<UIChangeSceneAnimated>(&window);
    return script;
}

void NUFMainMenuScene::Awake()
{
    NUFController<NUFMainMenuScene>::Awake();
    const UserState* user = PlayerStateServices::FindLiveUserState();
    if (engine::SceneObject* promo = m_crossPromo.Get())
        if (user && user->GetFameLevel() < CROSS_PROMO_FAME_LEVEL)
            promo->SetActive(false);
}

void NUFMainMenuScene::Start()
{
    // Kept in memory only: the next save of the save tree stores it.
    if (const auto* progress = NUFPathProgress(); progress && (*progress)[0] == RESTART_VALUE)
        if (UserState* user = PlayerStateServices::FindLiveUserState())
            user->SetNUFPathProgress(0, 0);
    // Read after a restart value has been replaced by 0 above.
    const int step = static_cast<int>(CurrentSinglePlayerProgress());
    if (step < 0 || step > LAST_STEP_LEADING_TO_PLAY_MENU)
        return;
    if (UIChangeSceneAnimated* window = m_windowTransitions.Get())
        window->OnWindowOutroAnimFinished.AddListener(this, &NUFMainMenuScene::OnWindowOutroAnimFinished);
    Initialized(true);
}

void NUFMainMenuScene::OnWindowOutroAnimFinished()
{
    UIChangeSceneAnimated* window = m_windowTransitions.Get();
    if (!window)
        return;
    // The step is read afresh when the outro ends, so progress made since Start counts. Steps not
    // listed keep the window's own target.
    switch (CurrentSinglePlayerProgress()) {
    case SinglePlayerProgress::EditTeam:
        window->TargetScene = CUSTOMISE_SCENE;
        break;
    case SinglePlayerProgress::FirstMatch:
        // A first match left unfinished starts again at once, without the customise screen.
        window->CancelSceneChange = true;
        // The returned uniform is dropped here; the work takes effect through
        // ApplyOpponentUniform.
        GenerateOpponentTextures();
        if (MatchSetupManager* setup = FindSingleton<MatchSetupManager>()) {
            setup->SetCup(0);
            setup->SetSinglePlayerCupMatchIndex(0);
        }
        MakeNextMatchFree();
        EnterFirstMatch();
        break;
    case SinglePlayerProgress::Draft:
    case SinglePlayerProgress::TeamLineup:
    case SinglePlayerProgress::SpFlow:
    case SinglePlayerProgress::Feed:
        window->TargetScene = PLAY_MENU_SCENE;
        break;
    default:
        break;
    }
}

NUFOpponentUniform NUFMainMenuScene::GenerateOpponentTextures()
{
    NUFOpponentUniform uniform;
    const TeamManager* teams = FindSingleton<TeamManager>();
    const DeckData* opponent = teams ? teams->GetOpponentsDeck() : nullptr;
    if (!opponent)
        return uniform;
    std::string strip = opponent->GetTeamStrip();
    // With "player_strip_12" the erase leaves "12" and the index becomes 12.
    if (const auto at = strip.find(STRIP_PREFIX); at != std::string::npos)
        strip.erase(at, std::string(STRIP_PREFIX).size());
    try {
        uniform.m_stripIdx = std::stoi(strip);
    } catch (const std::exception&) {
        // Both text without a number and a number too large for an int land here; the index stays
        // -1 and the colours are still looked up.
        engine::Console::Warning("the opponent's strip \"" + opponent->GetTeamStrip() + "\" has no number");
    }
    const DWKDataController* data = FindSingleton<DWKDataController>();
    const StripColors* colours = data ? data->GetStripColors().get() : nullptr;
    const int id = opponent->TeamColoursId();
    // The sign is tested before the cast, because -1 as an unsigned size would be a huge index. An
    // id out of range leaves the default colours.
    if (colours && id >= 0 && static_cast<std::size_t>(id) < colours->StripsColorsList().size()) {
        const StripColor& entry = colours->StripsColorsList()[static_cast<std::size_t>(id)];
        uniform.m_primary = entry.m_primary;
        uniform.m_secondary = entry.m_secondary;
    }
    if (ApplyOpponentUniform)
        ApplyOpponentUniform(uniform);
    return uniform;
}

void NUFMainMenuScene::EnterFirstMatch() { NUFCustomiseMenuScene::GACustomisePlayOnClick(); }
