/*
 * Plays a story as a popup of panels: up to three speakers stand left, centre and right, with
 * portraits, names and speech bubbles. A launch call stores its parameters in a static and asks
 * navigation for the popup scene; the popup picks them up in Awake and starts the story. Each
 * panel is first loaded into the current/previous state pairs, and the differences between the two
 * decide which clips and callbacks go into one animation sequence. A click on the button moves to
 * the next panel or, after the last, plays the closing sequence, which raises the closed event and
 * navigates back.
 */
#include <utility>

#include "app/animation/UIAnimCleaner.h"
#include "app/animation/UIAnimSequence.h"
#include "app/animation/UIAnimSequenceManager.h"
#include "app/animation/UIAnimationComp.h"
#include "app/audio/AudioManager.h"
#include "app/content/DWKDataController.h"
#include "app/hud/UIHUDManager.h"
#include "app/navigation/UITransitionManager.h"
#include "app/ui/LocaliseText.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Console.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "gamedata/StoryManager.h"
#include "gamedata/tables/StoryDataResource.h"

namespace {

using Character = StoryManager::Character;
using Pos = StoryManager::CharacterPosition;

// These index the per-position arrays, which SetupPanelData fills in the order left, centre,
// right.
constexpr std::size_t LEFT = 0;
constexpr std::size_t CENTER = 1;
constexpr std::size_t RIGHT = 2;

// "[ID_KEY]" and "[KEY]" name the string key KEY.
std::string BareKey(std::string_view text)
{
    std::string key(text);
    // Each wrapper is erased wherever it occurs, so "[ID_HELLO]" first becomes "HELLO]" and then
    // "HELLO". Text that holds neither wrapper comes through unchanged.
    for (const std::string_view wrapper : {"[ID_", "]"})
        for (std::size_t at = key.find(wrapper); at != std::string::npos; at = key.find(wrapper))
            key.erase(at, wrapper.size());
    return key;
}

// Decides from which side a centre speaker enters; every position not listed here counts as left,
// the plain centre included.
bool IsRightSide(StoryManager::CenterCharacterPos pos)
{
    using P = StoryManager::CenterCharacterPos;
    return pos == P::TopRight || pos == P::CenterRight || pos == P::BottomRight;
}

// Null in gives null out, so Awake can pass the content of references that were never set.
UIAnimationComp* AnimsOf(engine::SceneObject* object) { return object ? object->GetComponent<UIAnimationComp>() : nullptr; }

void ShowPopupScene()
{
    // Without a transition manager only a warning is logged; the launch parameters stay stored.
    if (UITransitionManager* navigation = FindSingleton<UITransitionManager>())
        navigation->ShowPopup(StoryManager::SCENE_NAME);
    else
        engine::Console::Log(engine::LogSeverity::Warning, "StoryManager: no transition manager to open \"StoryPopup\"");
}

// Closing waits for the popup's own open to finish: going back during it would do nothing.
engine::Routine CloseWhenOpened(engine::Ref<StoryManager> popup, std::function<void()> close)
{
    while (true) {
        // Looked up again on every frame, since the manager may go away during the wait; if there
        // is none, the wait ends at once.
        UITransitionManager* navigation = FindSingleton<UITransitionManager>();
        if (!navigation || !navigation->LoadInProgress)
            break;
        co_yield engine::NextFrame;
    }
    // The popup can be destroyed while this waits. The close callback captures a raw pointer to
    // it, so it may run only while the reference still holds.
    if (popup)
        close();
}

}  // namespace

// Static because the launch calls run before the popup object exists; Awake reads it once the
// scene is there.
StoryManager::LaunchParameters StoryManager::s_launchParameters;

StoryManager::StoryManager() = default;
StoryManager::~StoryManager() = default;

// Null while no popup is live, so callers must check the result.
StoryManager* StoryManager::Current() { return s_current.Get(); }

void StoryManager::LaunchStoryScreen(int storyId)
{
    // Only the id is written. Text and character from an earlier launch may remain, but Awake
    // ignores them unless the id is -1.
    s_launchParameters.StoryId = storyId;
    ShowPopupScene();
}

void StoryManager::LaunchStoryScreen(Character character, CenterCharacterPos charPosition, std::string text, bool usesDarkenator,
                                     bool inTakesInput)
{
    // The id -1 marks a single panel built from the parameters instead of a story from the table.
    s_launchParameters.StoryId = -1;
    s_launchParameters.Character = character;
    s_launchParameters.CharPosition = charPosition;
    s_launchParameters.Text = std::move(text);
    s_launchParameters.UsesDarkenator = usesDarkenator;
    s_launchParameters.InTakesInput = inTakesInput;
    ShowPopupScene();
}

void StoryManager::Awake()
{
    // Falls back to the popup's own object when no separate window is set; its animations are
    // fetched next, so this must come first.
    if (!m_storyWindow)
        m_storyWindow = engine::Ref<engine::SceneObject>(GetSceneObject());
    m_windowAnims = engine::Ref<UIAnimationComp>(AnimsOf(m_storyWindow.Get()));
    for (std::size_t pos = 0; pos < NUM_POSITIONS; ++pos) {
        m_posAnims[pos] = engine::Ref<UIAnimationComp>(AnimsOf(m_posNodes[pos].Get()));
        m_tapToContinueAnims[pos] = engine::Ref<UIAnimationComp>(AnimsOf(m_tapToContinueNodes[pos].Get()));
    }
    // Set before the story is launched below, so Current() already answers while the first panel
    // is being set up.
    s_current = engine::Ref<StoryManager>(this);

    const DWKDataController* data = FindSingleton<DWKDataController>();
    // A table set in the static wins over the data controller's; with neither, the table is null
    // and only stories with id -1 can be shown.
    m_storyTable = s_storyTable ? s_storyTable : data ? data->GetStoryDataResource() : nullptr;
    // Gives Story() one empty panel to return for id -1 until LaunchStory replaces it.
    m_launchedStoryData = std::make_unique<StoryData>();
    m_launchedStoryData->StoryId = -1;
    m_launchedStoryData->Panels.emplace_back();
    m_launchedStoryData->Panels[0].CenterCharacter = Character::CharacterNone;

    const LaunchParameters& launch = s_launchParameters;
    if (launch.StoryId != -1)
        LaunchStory(launch.StoryId);
    else
        LaunchStory(launch.Character, launch.CharPosition, launch.Text, launch.UsesDarkenator, launch.InTakesInput);
}

void StoryManager::OnEnable() { ShowHud(); }

void StoryManager::OnDisable() { ShowHud(); }

void StoryManager::OnDestroy()
{
    for (const auto& anims : m_tapToContinueAnims)
        if (UIAnimationComp* live = anims.Get())
            live->StopAllAnimations();
    // Cleared only if it still points here: a newer popup may have registered itself before this
    // one is destroyed.
    if (s_current.Get() == this)
        s_current = {};
}

// Returns the launched single-panel story for id -1, otherwise the table's entry. The result is
// null when there is no table, so callers check it.
const StoryData* StoryManager::Story() const
{
    if (m_currentStoryId == -1)
        return m_launchedStoryData.get();
    return m_storyTable ? m_storyTable->GetStoryData(m_currentStoryId) : nullptr;
}

void StoryManager::LaunchStory(Character character, CenterCharacterPos charPosition, std::string text, bool usesDarkenator,
                               bool inTakesInput)
{
    StoryPanel panel;
    panel.PanelId = 0;
    panel.CenterCharacter = character;
    panel.CenterExpression = CharacterExpression::Neutral;
    panel.CenterSpeech = std::move(text);
    panel.CenterCharPos = charPosition;
    panel.DarkenatorOn = usesDarkenator;
    panel.TakesInput = inTakesInput;
    panel.LeftExpression = panel.RightExpression = CharacterExpression::Neutral;
    if (!m_launchedStoryData)
        m_launchedStoryData = std::make_unique<StoryData>();
    // Replaces whatever panels were there with exactly one, so the first continue click finds no
    // next panel and closes the popup.
    m_launchedStoryData->Panels.assign(1, std::move(panel));
    LaunchStory(-1);
}

void StoryManager::LaunchStory(int storyId)
{
    m_currentStoryId = storyId;
    m_currentPanelId = 0;
    if (storyId != -1 && !Story()) {
        // A tutorial waits for the close; leaving the popup open would stall it for ever.
        engine::Console::Log(engine::LogSeverity::Error, "StoryManager: story " + std::to_string(storyId) + " is not in the story table; closing");
        // Makes ContinueOnClick ignore clicks during the wait, so the popup is not closed a second
        // time.
        m_closing = true;
        StartCoroutine(CloseWhenOpened(engine::Ref<StoryManager>(this), [this] { OnStoryWindowClosed(); }));
        return;
    }

    // SetupPanelData copies these into the previous state. With nobody present and no speech
    // before, every speaker of the first panel counts as new and gets an intro.
    m_currentCharacters.fill(Character::CharacterNone);
    for (std::string& speech : m_currentSpeech)
        speech.clear();
    for (std::size_t pos = 0; pos < NUM_POSITIONS; ++pos) {
        if (engine::SceneObject* node = m_posNodes[pos].Get())
            node->SetActive(false);
        for (const auto& object : m_characterNodes[pos].Objects)
            if (engine::SceneObject* live = object.Get())
                live->SetActive(false);
    }
    m_takesInput = false;
    m_darkenatorOn = false;
    if (engine::SceneObject* backdrop = m_darkenator.Get())
        backdrop->SetActive(false);
    // Reset like the rest, so the first panel is compared with a fixed starting position and not
    // with one left from an earlier story.
    m_centerCharPos = CenterCharacterPos::CenterCenter;

    ShowTapToContinueText(storyId);
    // Must run before ShowNextPanel, which only reads the state loaded here.
    SetupPanelData();
    ShowNextPanel();
}

void StoryManager::ShowTapToContinueText(int storyId)
{
    // Only these four stories show the pulsing hint; for any other id, including -1, the nodes are
    // switched off.
    const bool pulse = storyId == 1001000 || storyId == 1001001 || storyId == 1001008 || storyId == 1002000;
    for (std::size_t pos = 0; pos < NUM_POSITIONS; ++pos) {
        engine::SceneObject* node = m_tapToContinueNodes[pos].Get();
        if (!node)
            continue;
        if (pulse) {
            if (UIAnimationComp* anims = m_tapToContinueAnims[pos].Get()) {
                anims->StopAllAnimations();
                anims->PlayAnimByName(std::string(TAP_TO_CONTINUE_ANIM));
            }
        }
        node->SetActive(pulse);
    }
}

void StoryManager::SetupPanelData()
{
    const StoryData* story = Story();
    // A missing story or a panel id out of range leaves both current and previous state untouched.
    if (!story || m_currentPanelId < 0 || m_currentPanelId >= static_cast<int>(story->Panels.size()))
        return;
    // The old values must be saved before the new panel overwrites them, as the outros and intros
    // are chosen by comparing the two.
    m_prevCharacters = m_currentCharacters;
    m_prevSpeech = m_currentSpeech;
    const StoryPanel& panel = story->Panels[static_cast<std::size_t>(m_currentPanelId)];
    m_currentCharacters = {panel.LeftCharacter, panel.CenterCharacter, panel.RightCharacter};
    m_currentExpressions = {panel.LeftExpression, panel.CenterExpression, panel.RightExpression};
    m_currentSpeech = {panel.LeftSpeech, panel.CenterSpeech, panel.RightSpeech};
    // std::exchange stores the panel's value and hands back the old one, so previous and current
    // change in one step.
    m_prevCenterCharPos = std::exchange(m_centerCharPos, panel.CenterCharPos);
    m_prevTakesInput = std::exchange(m_takesInput, panel.TakesInput);
    m_prevDarkenatorOn = std::exchange(m_darkenatorOn, panel.DarkenatorOn);
}

UIAnimationComp* StoryManager::PositionAnims(std::size_t pos) const { return m_posAnims[pos].Get(); }

// Appends one clip to the sequence. With atOnce the event gets ADVANCE_IMMEDIATELY in place of a
// zero time; this is used for the darken and lighten clips queued directly before another clip on
// the same target.
void StoryManager::AddClip(UIAnimSequence& sequence, UIAnimationComp* target, std::string_view clip, bool atOnce) const
{
    sequence.AddAnimationEvent(target, std::string(clip), false, atOnce ? UIAnimSequence::ADVANCE_IMMEDIATELY : 0.0f, -1.0f);
}

void StoryManager::ShowNextPanel()
{
    // Repeated for each panel because the layout depends on m_takesInput: in the bottom band a
    // bubble starts at 8, or at 8 + 52 + 6 = 66 when the button needs room beneath it.
    PlaceSpeakers();
    UIAnimSequenceManager* sequences = FindUIAnimSequenceManager();
    if (!sequences) {
        engine::Console::Log(engine::LogSeverity::Error, "StoryManager: no animation sequence manager; the panel cannot play");
        return;
    }
    if (engine::ui::Button* button = m_button.Get()) {
        // The button is visible but dead while the panel animates; the last callback of the
        // sequence enables or hides it.
        button->GetSceneObject()->SetActive(true);
        button->SetInteractable(false);
    }
    // The earlier sequence is flagged before its pointer is replaced, since nothing here could
    // reach it afterwards.
    if (m_sequence)
        m_sequence->Deleted = true;
    m_sequence = sequences->CreateSequence(false, "StoryPanel");
    UIAnimSequence& sequence = *m_sequence;

    // The order of these calls is the order of the events: old speakers leave, the backdrop
    // changes, new speakers enter, then bubbles go out and come in. The centre leaves first and
    // enters last.
    for (const std::size_t pos : {CENTER, LEFT, RIGHT})
        SetupCharacterOutro(sequence, pos);
    SetupScreenChange(sequence);
    for (const std::size_t pos : {LEFT, RIGHT, CENTER})
        SetupCharacterIntro(sequence, pos);
    for (std::size_t pos = 0; pos < NUM_POSITIONS; ++pos)
        SetupCharacterSpeechOutro(sequence, pos);
    for (std::size_t pos = 0; pos < NUM_POSITIONS; ++pos)
        SetupCharacterSpeechIntro(sequence, pos);
    // Raised after the panel's clips but before the pause, so listeners hear of it while the
    // button is still disabled.
    sequence.AddCallbackEvent([] { StoryPanelAnimsFinished.Raise(); });
    if (m_currentStoryId != STORY_WITHOUT_PAUSE)
        sequence.AddDelayEvent(CONTINUE_PAUSE_SECONDS);
    const engine::Ref<StoryManager> self(this);
    // Runs later, when the popup may be gone, so it holds a reference and checks it instead of
    // capturing this.
    sequence.AddCallbackEvent([self] {
        StoryManager* live = self.Get();
        engine::ui::Button* button = live ? live->m_button.Get() : nullptr;
        if (!button)
            return;
        // A panel that takes no input loses its button altogether, so it cannot be clicked on.
        if (live->m_takesInput)
            button->SetInteractable(true);
        else
            button->GetSceneObject()->SetActive(false);
    });
    sequence.StartSequence();
}

void StoryManager::SetupCharacterOutro(UIAnimSequence& sequence, std::size_t pos) const
{
    const Character previous = m_prevCharacters[pos];
    const Character current = m_currentCharacters[pos];
    // Nobody stood here, so there is nobody to send off.
    if (previous == Character::CharacterNone)
        return;
    if (pos == CENTER) {
        // The centre speaker also leaves when the same character moves to another centre position,
        // and comes back in through SetupCharacterIntro. The left outro is used whatever side it
        // stood on.
        if (current != previous || CenterMoved())
            AddClip(sequence, PositionAnims(pos), CHAR_LEFT_OUTRO, false);
        return;
    }
    if (current != previous)
        AddClip(sequence, PositionAnims(pos), pos == LEFT ? CHAR_LEFT_OUTRO : CHAR_RIGHT_OUTRO, false);
}

// Acts only when the backdrop setting differs between the panels. It is switched on before the
// window's intro clip and off after the outro clip, so it is present during both.
void StoryManager::SetupScreenChange(UIAnimSequence& sequence)
{
    const engine::Ref<engine::SceneObject> backdrop = m_darkenator;
    if (m_darkenatorOn && !m_prevDarkenatorOn) {
        sequence.AddCallbackEvent([backdrop] {
            if (engine::SceneObject* live = backdrop.Get())
                live->SetActive(true);
        });
        AddClip(sequence, m_windowAnims.Get(), STORY_WINDOW_INTRO_ANIM, false);
    } else if (!m_darkenatorOn && m_prevDarkenatorOn) {
        AddClip(sequence, m_windowAnims.Get(), STORY_WINDOW_OUTRO_ANIM, false);
        sequence.AddCallbackEvent([backdrop] {
            if (engine::SceneObject* live = backdrop.Get())
                live->SetActive(false);
        });
    }
}

void StoryManager::SetupCharacterIntro(UIAnimSequence& sequence, std::size_t pos)
{
    const Character character = m_currentCharacters[pos];
    const CharacterExpression expression = m_currentExpressions[pos];
    const engine::Ref<StoryManager> self(this);
    // Queued even when the position becomes empty, as SetCharacter then hides the node. Because it
    // is a callback behind the outros, the old speaker stays visible until its exit has been
    // queued through. The values are captured by copy, so a later panel cannot change them.
    sequence.AddCallbackEvent([self, pos, character, expression] {
        if (StoryManager* live = self.Get())
            live->SetCharacter(static_cast<CharacterPosition>(pos), character, expression);
    });
    if (pos == CENTER && character != Character::CharacterNone) {
        // Indexed by the enum value, so the table of clips must keep the order of
        // CenterCharacterPos.
        const std::string clip(CENTER_CHARACTER_POS_ANIM[static_cast<std::size_t>(m_centerCharPos)]);
        const engine::Ref<UIAnimationComp> window = m_windowAnims;
        sequence.AddCallbackEvent([window, clip] {
            if (UIAnimationComp* live = window.Get())
                live->PlayAnimByName(clip);
        });
    }
    // A speaker who stays gets no intro; for the centre, staying also means not having moved.
    const bool same = character == m_prevCharacters[pos] && (pos != CENTER || !CenterMoved());
    if (character == Character::CharacterNone || same)
        return;
    // A new speaker enters darkened; SetupCharacterSpeechIntro lightens it if it has something to
    // say.
    AddClip(sequence, PositionAnims(pos), CHAR_DARKEN, true);
    // A centre speaker at TopRight enters from the right, one at CenterCenter from the left.
    const bool fromRight = pos == RIGHT || (pos == CENTER && IsRightSide(m_centerCharPos));
    AddClip(sequence, PositionAnims(pos), fromRight ? CHAR_RIGHT_INTRO : CHAR_LEFT_INTRO, false);
}

void StoryManager::SetupCharacterSpeechOutro(UIAnimSequence& sequence, std::size_t pos) const
{
    // Only for a character who stays but falls silent. If the character changes, its own outro has
    // already been queued.
    if (m_currentCharacters[pos] == m_prevCharacters[pos] && !m_prevSpeech[pos].empty() && m_currentSpeech[pos].empty()) {
        AddClip(sequence, PositionAnims(pos), CHAR_DARKEN, true);
        AddClip(sequence, PositionAnims(pos), SPEECH_TEXT_OUT_ANIM, false);
    }
}

void StoryManager::SetupCharacterSpeechIntro(UIAnimSequence& sequence, std::size_t pos)
{
    const std::string speech = m_currentSpeech[pos];
    const engine::Ref<StoryManager> self(this);
    // Queued for empty speech too, since SetSpeechText is what hides the bubble.
    sequence.AddCallbackEvent([self, pos, speech] {
        if (StoryManager* live = self.Get())
            live->SetSpeechText(static_cast<CharacterPosition>(pos), speech);
    });
    if (speech.empty())
        return;
    const bool sameSpeaker = m_currentCharacters[pos] == m_prevCharacters[pos] && (pos != CENTER || !CenterMoved());
    // The bubble is already open for this speaker, so new text only bumps it and unchanged text
    // plays nothing. A new or moved speaker, or one who was silent before, gets the full lighten
    // and text intro below.
    if (!m_prevSpeech[pos].empty() && sameSpeaker) {
        if (speech != m_prevSpeech[pos])
            AddClip(sequence, PositionAnims(pos), SPEECH_TEXT_BUMP_ANIM, false);
        return;
    }
    AddClip(sequence, PositionAnims(pos), CHAR_LIGHTEN, true);
    AddClip(sequence, PositionAnims(pos), SPEECH_TEXT_IN_ANIM, false);
}

void StoryManager::SetCharacter(CharacterPosition position, Character character, CharacterExpression expression)
{
    const auto pos = static_cast<std::size_t>(position);
    if (pos >= NUM_POSITIONS)
        return;
    if (engine::SceneObject* node = m_posNodes[pos].Get())
        node->SetActive(character != Character::CharacterNone);
    // For an empty position the node is hidden and nothing else is touched; name and portrait are
    // set again when the next character arrives.
    if (character == Character::CharacterNone)
        return;
    const auto index = static_cast<std::size_t>(character);
    if (index >= NUM_CHARACTERS)
        return;
    // The opponent's name is not taken from the fixed name table, so the label is left as it is
    // here.
    if (character != Character::Opponent)
        if (LocaliseText* name = m_charNameNodes[pos].Get()) {
            name->SetEnabled(true);
            name->SetKey(BareKey(CHARACTER_NAMES[index]));
        }

    const auto& objects = m_characterNodes[pos].Objects;
    // Switches one portrait on and all its siblings off, so the previous character's object cannot
    // remain visible.
    for (std::size_t i = 0; i < objects.size(); ++i)
        if (engine::SceneObject* object = objects[i].Get())
            object->SetActive(i == index);
    const auto& faces = m_expressionNodes[pos].Characters;
    // Characters beyond the end of the face list have no expressions to switch and are skipped.
    if (index < faces.size())
        for (std::size_t i = 0; i < faces[index].Objects.size(); ++i)
            if (engine::SceneObject* object = faces[index].Objects[i].Get())
                object->SetActive(i == static_cast<std::size_t>(expression));

    // Has to follow the activation above, because CharacterObjectShown looks at the active flags
    // set there.
    if ((character == Character::Captain || character == Character::Opponent) && CharacterObjectShown(character))
        ShowPortrait(pos, character, expression);
}

// Searches all positions, not just the one being set, and reads each object's own active flag.
bool StoryManager::CharacterObjectShown(Character character) const
{
    const auto index = static_cast<std::size_t>(character);
    for (const SceneObjectList& list : m_characterNodes)
        if (index < list.Objects.size())
            if (const engine::SceneObject* object = list.Objects[index].Get(); object && object->ActiveSelf())
                return true;
    return false;
}

void StoryManager::SetSpeechText(CharacterPosition position, const std::string& speech)
{
    const auto pos = static_cast<std::size_t>(position);
    if (pos >= NUM_POSITIONS)
        return;
    // Empty speech hides the bubble, so a silent speaker shows none.
    if (engine::SceneObject* bubble = m_speechBubbleNodes[pos].Get())
        bubble->SetActive(!speech.empty());
    if (LocaliseText* text = m_speechTextNodes[pos].Get())
        text->SetKey(BareKey(speech));
}

void StoryManager::BumpSpeechBubble()
{
    // Bumps only the first position that has speech, in the order left, centre, right. The search
    // ends there even if that position has no animations.
    for (std::size_t pos = 0; pos < NUM_POSITIONS; ++pos)
        if (!m_currentSpeech[pos].empty()) {
            if (UIAnimationComp* anims = PositionAnims(pos))
                anims->PlayAnimByName(std::string(SPEECH_TEXT_BUMP_ANIM));
            return;
        }
}

void StoryManager::ContinueOnClick()
{
    // Once closing has begun, another click must not start a second close, which would navigate
    // back twice.
    if (m_closing)
        return;
    // Raised before the panel id changes, so listeners run while the old panel is still current.
    StoryContinueOnClick.Raise();
    if (AudioManager* audio = FindSingleton<AudioManager>())
        audio->PlaySoundEvent(SFX_MENU_BUTTON_PRESS);
    const StoryData* story = Story();
    // With three panels, id 1 gives 2 < 3 and advances, while id 2 gives 3 < 3 and closes. A
    // missing story closes as well.
    if (story && m_currentPanelId + 1 < static_cast<int>(story->Panels.size())) {
        ++m_currentPanelId;
        SetupPanelData();
        ShowNextPanel();
        return;
    }
    CloseStory();
}

void StoryManager::CloseStory()
{
    // Set first, so that a click during the closing animation is ignored.
    m_closing = true;
    if (engine::ui::Button* button = m_button.Get())
        button->GetSceneObject()->SetActive(false);
    UIAnimSequenceManager* sequences = FindUIAnimSequenceManager();
    // With no sequence to carry the callback, the close must happen directly, or whoever waits for
    // StoryWindowClosed would never hear of it.
    if (!sequences) {
        OnStoryWindowClosed();
        return;
    }
    if (m_sequence)
        m_sequence->Deleted = true;
    m_sequence = sequences->CreateSequence(false, "StoryClose");
    // Only positions with a speaker get an exit clip.
    for (std::size_t pos = 0; pos < NUM_POSITIONS; ++pos)
        if (m_currentCharacters[pos] != Character::CharacterNone)
            AddClip(*m_sequence, PositionAnims(pos), CHARACTER_OUTRO_ANIMS[pos], false);
    if (m_darkenatorOn)
        AddClip(*m_sequence, m_windowAnims.Get(), STORY_WINDOW_OUTRO_ANIM, false);
    const engine::Ref<StoryManager> self(this);
    // Queued after the exit clips, so the popup navigates back once they have had their turn.
    m_sequence->AddCallbackEvent([self] {
        if (StoryManager* live = self.Get())
            live->OnStoryWindowClosed();
    });
    // A separate step after the close, because ShowHud depends on which screen is current by then.
    m_sequence->AddCallbackEvent([self] {
        if (StoryManager* live = self.Get())
            live->ShowHud();
    });
    m_sequence->StartSequence();
}

void StoryManager::OnStoryWindowClosed()
{
    // The kept points belong to this story, and being static they would otherwise move the next
    // popup's speakers into a band. Clearing them directly, not through KeepInSight, leaves this
    // popup's layout alone as it goes away.
    s_keptInSight.clear();
    if (UIAnimCleaner* cleaner = m_animCleaner.Get())
        cleaner->OnClean();
    // Listeners are told before navigation goes back, so they run while the popup's screen has not
    // yet been left.
    StoryWindowClosed.Raise();
    if (UITransitionManager* navigation = FindSingleton<UITransitionManager>())
        navigation->BackPressed();
}

void StoryManager::ShowHud()
{
    UITransitionManager* navigation = FindSingleton<UITransitionManager>();
    // On any other screen, or without navigation, the HUD is left untouched.
    if (!navigation || navigation->CurrentScreenName() != "ResultMenu")
        return;
    if (UIHUDManager* hud = FindSingleton<UIHUDManager>()) {
        engine::SceneObject* object = hud->GetSceneObject();
        // Switching it off and on again makes the HUD go through its disable and enable steps even
        // if it was already active. It ends up active in either case.
        object->SetActive(false);
        object->SetActive(true);
    }
}
