/*
 * Leads the player from naming the team on the customise screen into the first match. Start
 * subscribes to the window's intro and to team name changes only when this step is due. A name
 * change and a later press on play each raise a flag, and Update acts once both are up: it skins
 * the opponent, checks the name and plays the window's outro. When the outro ends, the progress is
 * stored and the match is entered.
 */
#include "tutorial/NUFCustomiseMenuScene.h"

#include <charconv>
#include <string>

#include "app/animation/UIAnimationComp.h"
#include "app/audio/AudioManager.h"
#include "app/hud/UIHUDManager.h"
#include "app/navigation/UIChangeSceneAnimated.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Console.h"
#include "engine/SceneObject.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "gamedata/decks/DeckData.h"
#include "gamedata/teams/StripColors.h"
#include "gamedata/teams/TeamManager.h"
#include "match/MatchSetupManager.h"
#include "match/UIConfirmMatch.h"

namespace {

// The first is logged when the window's intro ends; the other three go out together, in this
// order, once a press on play has passed the name check.
constexpr int ANALYTICS_PRESS_START = 0;
constexpr int ANALYTICS_TEAM_NAME = 1;
constexpr int ANALYTICS_UNIFORM = 2;
constexpr int ANALYTICS_LOADING_FIRST_MATCH = 3;
constexpr int FIRST_MATCH_STEP = static_cast<int>(NUFSinglePlayerPathContext::SinglePlayerProgress::FirstMatch);

void Say(const char* what) { engine::Console::Info(std::string("[INFO NUFCustomiseMenuScene] ") + what); }

// Both ways into the first match, the normal press and GACustomisePlayOnClick, come through here,
// so each starts from cup 0 and match 0.
void StopMenuMusicSetCupReload()
{
    if (AudioManager* audio = FindSingleton<AudioManager>())
        audio->StopMenuMusic();
    // The first match is the campaign's first: its win must open the second.
    if (MatchSetupManager* setup = FindSingleton<MatchSetupManager>()) {
        setup->SetCup(0);
        setup->SetSinglePlayerCupMatchIndex(0);
    }
    if (TeamManager* teams = FindSingleton<TeamManager>())
        teams->ReloadTeams(true);
}

void EnterFirstMatch()
{
    Say("Will invoke UIConfirmMatch.GAEnterGame");
    UIConfirmMatch::GAEnterGame(NUFCustomiseMenuScene::FIRST_MATCH_LEVEL);
}

}  // namespace

NUFCustomiseMenuScene* NUFCustomiseMenuScene::AddToCustomiseMenu(engine::SceneObject& root, const ScreenParts& parts)
{
    auto* script = engine::SceneObject::Create(OBJECT_NAME, root.GetTransform())->AddComponent<NUFCustomiseMenuScene>();
    // The fields are filled after AddComponent, so they are ready for Start but not for Awake. A
    // Ref reads as empty once its object is destroyed, which is why each use tests it first.
    script->m_playerTeamName = engine::Ref<engine::ui::InputField>(parts.m_name);
    script->m_teamSetup = engine::Ref<engine::SceneObject>(parts.m_teamSetup);
    script->m_playBtn = engine::Ref<engine::SceneObject>(parts.m_play);
    script->m_windowAnimations = engine::Ref<UIAnimationComp>(parts.m_windowAnimations);
    script->m_playBtnAnimations = engine::Ref<UIAnimationComp>(parts.m_playAnimations);
    script->m_skinData = parts.m_skin;
    script->m_teamColors = parts.m_colours;
    script->m_windowIntroFinished = parts.m_introFinished;
    // Attached even if Start later stands aside. In that case the name change is never subscribed
    // to, its flag stays down and a press starts no match.
    if (engine::ui::Button* button = parts.m_play ? parts.m_play->GetComponent<engine::ui::Button>() : nullptr)
        button->OnClick().AddListener(script, &NUFCustomiseMenuScene::PlayOnClick);
    return script;
}

// Goes straight to the match: no name check, no outro, no progress stored and no energy override.
void NUFCustomiseMenuScene::GACustomisePlayOnClick()
{
    Say("GACustomisePlayOnClick Invoked");
    StopMenuMusicSetCupReload();
    EnterFirstMatch();
}

void NUFCustomiseMenuScene::Start()
{
    if (!ShouldPerformEditTeamStep())
        return;
    // Set before the subscriptions below, with no return in between, because OnDestroy removes
    // listeners only when this is set.
    Initialized(true);
    if (UIHUDManager* hud = FindSingleton<UIHUDManager>()) {
        hud->ShowTopHUD(false);
        hud->ShowNavigationHUD(false);
    }
    for (const auto* shown : {&m_teamSetup, &m_playBtn})
        if (engine::SceneObject* node = shown->Get())
            node->SetActive(true);
    if (UIAnimationComp* animations = m_playBtnAnimations.Get())
        animations->PlayAnimByName(PLAY_SHEEN);
    if (m_windowIntroFinished)
        m_windowIntroFinished->Add(this, &NUFCustomiseMenuScene::OnWindowIntroAnimFinished);
    // Remembers the manager that was subscribed to, so RemoveListeners unsubscribes from that same
    // one and skips it if it has been destroyed first.
    m_teams = engine::Ref<TeamManager>(FindSingleton<TeamManager>());
    if (TeamManager* teams = m_teams.Get())
        teams->TeamNameChanged.Add(this, &NUFCustomiseMenuScene::OnTeamNameChange);
}

// Does not call the base version, since this script never calls ListenToStoryEvents.
void NUFCustomiseMenuScene::RemoveListeners()
{
    if (m_windowIntroFinished)
        m_windowIntroFinished->Remove(this, &NUFCustomiseMenuScene::OnWindowIntroAnimFinished);
    if (TeamManager* teams = m_teams.Get())
        teams->TeamNameChanged.Remove(this, &NUFCustomiseMenuScene::OnTeamNameChange);
}

void NUFCustomiseMenuScene::OnWindowIntroAnimFinished()
{
    Say("OnWindowIntroAnimFinished Invoked");
    LogAnalyticsStep(ANALYTICS_PRESS_START);
    Refocus();
}

void NUFCustomiseMenuScene::OnTeamNameChange() { m_isNameChange = true; }

bool NUFCustomiseMenuScene::NameIsEmpty() const
{
    const engine::ui::InputField* field = m_playerTeamName.Get();
    return !field || field->GetText().empty();
}

void NUFCustomiseMenuScene::Refocus()
{
    if (engine::ui::InputField* field = m_playerTeamName.Get())
        field->ActivateInputField();
}

void NUFCustomiseMenuScene::PlayOnClick()
{
    Say("PlayOnClick Invoked");
    // An empty field does not end the method: after a name change the press still counts, and
    // DoPlayOnClick checks the name again.
    if (NameIsEmpty()) {
        Say("No name... reselecting input field");
        Refocus();
    }
    // A press before the name is stored does nothing: the player presses again.
    if (m_isNameChange)
        m_isPlayPressed = true;
}

void NUFCustomiseMenuScene::Update()
{
    if (!m_isNameChange || !m_isPlayPressed)
        return;
    // Both flags are cleared before the call, so one pair gives one run. If the name then proves
    // empty, a new name change and a new press are needed.
    m_isNameChange = false;
    m_isPlayPressed = false;
    DoPlayOnClick();
}

void NUFCustomiseMenuScene::SkinOpponent()
{
    const TeamManager* teams = FindSingleton<TeamManager>();
    const DeckData* opponent = teams ? teams->GetOpponentsDeck() : nullptr;
    INUFOpponentSkin* skin = m_skinData.get();
    if (!opponent || !skin)
        return;
    const std::string& strip = opponent->GetTeamStrip();
    // The number after the prefix is the strip index: digits "12" give 12, and "12a" also gives 12
    // because parsing stops at the first other character. Text without a leading number, or a
    // number too large for an int, gives 0.
    int stripIdx = 0;
    const std::string_view digits =
        strip.starts_with(STRIP_PREFIX) ? std::string_view(strip).substr(std::string_view(STRIP_PREFIX).size()) : std::string_view(strip);
    // A strip name that is no number keeps strip 0 rather than failing the match entry.
    if (std::from_chars(digits.data(), digits.data() + digits.size(), stripIdx).ec != std::errc())
        stripIdx = 0;
    skin->SetCurOponentStripIdx(stripIdx);
    const int colours = opponent->GetStripColoursId();
    // The size is cast to int so that a negative id is compared as negative. With 10 pairs, ids 0
    // to 9 are used, while −1 or 10 leave the colours unset here.
    if (m_teamColors && colours >= 0 && colours < static_cast<int>(m_teamColors->StripsColorsList().size())) {
        const StripColor& pair = m_teamColors->StripsColorsList()[static_cast<std::size_t>(colours)];
        skin->SetOponentColors(pair.m_primary, pair.m_secondary);
    }
    // Comes last, so that the update works with the strip and colours set above.
    skin->UpdateOpponentUniform();
}

void NUFCustomiseMenuScene::DoPlayOnClick()
{
    Say("DoPlayOnClick Invoked");
    if (TeamManager* teams = FindSingleton<TeamManager>())
        teams->ReloadTeams(false);
    if (MatchSetupManager* setup = FindSingleton<MatchSetupManager>())
        setup->RefreshEnergyCost();
    // Follows the team reload because the opponent's deck is read from the same team manager.
    SkinOpponent();
    if (!NameIsEmpty()) {
        CustomisePlayOnClick();
    } else {
        Say("No name... reselecting input field");
        Refocus();
    }
}

void NUFCustomiseMenuScene::CustomisePlayOnClick()
{
    Say("CustomisePlayOnClick Invoked");
    LogAnalyticsStep(ANALYTICS_TEAM_NAME);
    LogAnalyticsStep(ANALYTICS_UNIFORM);
    LogAnalyticsStep(ANALYTICS_LOADING_FIRST_MATCH);
    StopMenuMusicSetCupReload();
    // The outro ends later, when this screen may already be gone. The callback holds a Ref, which
    // then reads as empty, where a plain this pointer would dangle.
    engine::Ref<NUFCustomiseMenuScene> self(this);
    PlayClipThen(m_windowAnimations.Get(), WINDOW_OUTRO, [self] {
        if (NUFCustomiseMenuScene* live = self.Get())
            live->OnWindowOutroAnimFinished();
    });
}

void NUFCustomiseMenuScene::OnWindowOutroAnimFinished()
{
    Say("OnWindowOutroAnimFinished Invoked");
    // Stored and saved before the match starts, so the player's record already stands at the first
    // match while it is being played. This also sets the sub-step to 0.
    SetNUFPathProgress(NUFPathIndex::PathSinglePlayer, FIRST_MATCH_STEP);
    // Has to precede the entry, because the overrides apply to the next confirm-match decision.
    MakeNextMatchFree();
    EnterFirstMatch();
}
