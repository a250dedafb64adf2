#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/math/Vector2.h"

class AthleteRenderableComponent;
class CardInstance;
class SinglePlayerMatchesDataResource;
class StoryDataResource;
class UIAnimCleaner;
class UIAnimSequence;
class UIAnimationComp;
class LocaliseText;
struct StoryData;
struct StoryPanel;
namespace engine {
class Camera;
class Scene;
class RenderTexture;
class SceneObject;
namespace ui {
class Button;
}
}  // namespace engine

/// The story popup "StoryPopup": up to three characters (left, centre, right) with a face and a
/// speech bubble, panel after panel, over an optional backdrop. Opened through the static launch
/// operations; listeners follow it through the three static events and must remove themselves
/// when their screen ends. The story data table reads its texts through the mappings.
///
/// The vocabulary lives here so that the data table does not need the app shell; the popup's
/// behaviour is built in progression/story/. Main thread only.
class StoryManager : public engine::Behaviour
{
public:
    enum class Character : int
    {
        CharacterNone = -1,
        Coach = 0,
        Owner = 1,
        Cheerleader = 2,
        Reporter = 3,
        Captain = 4,
        Opponent = 5,
        NumCharacters = 6,
    };

    enum class CharacterExpression : int
    {
        Good = 0,
        Neutral = 1,
        Bad = 2,
        NumExpressions = 3,
    };

    enum class CharacterPosition : int
    {
        Left = 0,
        Center = 1,
        Right = 2,
        NumCharPositions = 3,
    };

    enum class CenterCharacterPos : int
    {
        TopLeft = 0,
        TopCenter = 1,
        TopRight = 2,
        CenterLeft = 3,
        CenterCenter = 4,
        CenterRight = 5,
        BottomLeft = 6,
        BottomCenter = 7,
        BottomRight = 8,
        NumCenterCharPos = 9,
    };

    static constexpr std::size_t NUM_CHARACTERS = 6;
    static constexpr std::size_t NUM_EXPRESSIONS = 3;
    static constexpr std::size_t NUM_POSITIONS = 3;

    static constexpr std::string_view SCENE_NAME = "StoryPopup";
    static constexpr std::string_view STORY_WINDOW_INTRO_ANIM = "story_in";
    static constexpr std::string_view STORY_WINDOW_OUTRO_ANIM = "story_out";
    static constexpr std::string_view CHAR_LEFT_INTRO = "character_in_l";
    static constexpr std::string_view CHAR_LEFT_OUTRO = "character_out_l";
    static constexpr std::string_view CHAR_RIGHT_INTRO = "character_in_r";
    static constexpr std::string_view CHAR_RIGHT_OUTRO = "character_out_r";
    static constexpr std::string_view SPEECH_TEXT_BUMP_ANIM = "character_text_bump";
    static constexpr std::string_view SPEECH_TEXT_IN_ANIM = "character_text_in";
    static constexpr std::string_view SPEECH_TEXT_OUT_ANIM = "character_text_out";
    static constexpr std::string_view CHAR_DARKEN = "character_darken";
    static constexpr std::string_view CHAR_LIGHTEN = "character_lighten";
    static constexpr std::string_view TAP_TO_CONTINUE_ANIM = "tap_to_continue_pulse";
    static constexpr std::string_view SFX_MENU_BUTTON_PRESS = "event:/master/sfx/ui/menu_navigation/menu_button_press";
    /// The one story whose continue button becomes usable without the pause after its animations.
    static constexpr int STORY_WITHOUT_PAUSE = 1001003;
    static constexpr float CONTINUE_PAUSE_SECONDS = 0.25f;

    static constexpr std::array<std::string_view, 9> CENTER_CHARACTER_POS_ANIM = {
        "character_pos_l_t", "character_pos_t", "character_pos_r_t", "character_pos_l", "character_pos_c",
        "character_pos_r",   "character_pos_l_b", "character_pos_b", "character_pos_r_b"};
    /// By character, Coach to Captain; the opponent has no name of its own.
    static constexpr std::array<std::string_view, 5> CHARACTER_NAMES = {
        "[ID_COACH_NAME]", "[ID_OWNER_NAME]", "[ID_CHEERLEADER_NAME]", "[ID_REPORTER_NAME]", "[ID_ATHLETE_NAME]"};
    static constexpr std::array<std::string_view, 3> CHARACTER_INTRO_ANIMS = {"character_in_l", "character_in_l", "character_in_r"};
    static constexpr std::array<std::string_view, 3> CHARACTER_OUTRO_ANIMS = {"character_out_l", "character_out_l", "character_out_r"};
    static constexpr std::array<std::string_view, 3> LEFT_EXPRESSION_ANIMATIONS = {
        "player_ui_good_left01Source", "player_ui_neutral_left01Source", "player_ui_bad_left01Source"};
    static constexpr std::array<std::string_view, 3> RIGHT_EXPRESSION_ANIMATIONS = {
        "player_ui_good_right01Source", "player_ui_neutral_right01Source", "player_ui_bad_right01Source"};

    /// One object per character (an entry may be empty).
    struct SceneObjectList
    {
        std::string Label;
        std::vector<engine::Ref<engine::SceneObject>> Objects;
    };
    /// Per character, its objects per expression.
    struct AllAthleteExpressions
    {
        std::string Label;
        std::vector<SceneObjectList> Characters;
    };

    /// What the next popup shows; kept after the popup has read it.
    struct LaunchParameters
    {
        /// −1: a single panel from the other fields.
        std::int32_t StoryId = -1;
        StoryManager::Character Character = StoryManager::Character::CharacterNone;
        StoryManager::CenterCharacterPos CharPosition = StoryManager::CenterCharacterPos::CenterCenter;
        std::string Text;
        bool UsesDarkenator = false;
        bool InTakesInput = false;
    };

    StoryManager();
    ~StoryManager() override;

    static LaunchParameters s_launchParameters;
    /// A panel's animations have finished.
    static inline engine::Event<> StoryPanelAnimsFinished;
    /// Continue was pressed, before the next panel is set up.
    static inline engine::Event<> StoryContinueOnClick;
    /// The last panel's exit animations are over (or the story could not be shown); the popup
    /// closes right after.
    static inline engine::Event<> StoryWindowClosed;

    /// The live popup, or none. Valid for the current frame.
    static StoryManager* Current();
    /// Shows "StoryPopup" with that story of the story table.
    static void LaunchStoryScreen(int storyId);
    /// Shows "StoryPopup" with one centre character saying one text key.
    static void LaunchStoryScreen(Character character, CenterCharacterPos charPosition, std::string text, bool usesDarkenator,
                                  bool inTakesInput);
    /// Registers BuildScene under SCENE_NAME.
    static void Register();
    /// Builds the popup: its window, the three positions with their characters and faces, the
    /// continue button and the portrait cameras.
    static void BuildScene(engine::Scene scene);
    /// The story table popups read instead of the data controller's (tools and tests); none
    /// goes back to the data controller's. Not owned; valid until replaced.
    static void SetStoryTable(const StoryDataResource* table) { s_storyTable = table; }
    static const StoryDataResource* GetStoryTableOverride() { return s_storyTable; }
    /// Likewise for the single-player matches that name the opponent of the portrait.
    static void SetMatchesTable(const SinglePlayerMatchesDataResource* table) { s_matchesTable = table; }

    /// The member named by the text (exact case) or by its number; CharacterNone otherwise.
    static Character MapStringToCharacter(std::string_view character);
    /// The member named by the text or by its number; Good otherwise.
    static CharacterExpression MapStringToCharacterExpression(std::string_view expression);
    /// The member named by the text or by its number; CenterCenter otherwise.
    static CenterCharacterPos MapStringToCenterCharacterPos(std::string_view pos);

    void ContinueOnClick();
    void BumpSpeechBubble();
    void LaunchStory(int storyId);
    void LaunchStory(Character character, CenterCharacterPos charPosition, std::string text, bool usesDarkenator, bool inTakesInput);
    void SetupPanelData();
    void ShowNextPanel();
    void SetCharacter(CharacterPosition pos, Character character, CharacterExpression expression);
    void SetCenterCharacterPos(CenterCharacterPos centerCharPos) { m_centerCharPos = centerCharPos; }
    void SetSpeechText(CharacterPosition pos, const std::string& speech);
    void ShowTapToContinueText(int storyId);
    void ShowHud();

    /// Screen points (pixels from the bottom left) the story leaves in sight: a lesson's ball,
    /// team-mate and hoop. While any are kept the speakers stand in a short band at the top or the
    /// bottom of the screen, whichever covers fewer of them; the window's close forgets them.
    static void KeepInSight(std::vector<engine::Vector2> screenPoints);
    static const std::vector<engine::Vector2>& KeptInSight() { return s_keptInSight; }
    enum class Band { Full, Top, Bottom };
    /// Where the speakers stand: Full is the popup's own layout.
    Band SpeakersBand() const { return m_band; }

    int CurrentStoryId() const { return m_currentStoryId; }
    /// Set once the popup has begun to close itself.
    bool Closing() const { return m_closing; }

    // Set up with the scene.
    /// This component's own object when unset.
    engine::Ref<engine::SceneObject> m_storyWindow;
    engine::Ref<engine::ui::Button> m_button;
    engine::Ref<engine::SceneObject> m_darkenator;
    std::array<engine::Ref<engine::SceneObject>, NUM_POSITIONS> m_posNodes;
    std::array<engine::Ref<engine::SceneObject>, NUM_POSITIONS> m_speechBubbleNodes;
    std::array<engine::Ref<LocaliseText>, NUM_POSITIONS> m_speechTextNodes;
    std::array<engine::Ref<LocaliseText>, NUM_POSITIONS> m_charNameNodes;
    std::array<engine::Ref<engine::SceneObject>, NUM_POSITIONS> m_tapToContinueNodes;
    std::array<SceneObjectList, NUM_POSITIONS> m_characterNodes{
        SceneObjectList{"Left characters", {}}, SceneObjectList{"Center characters", {}}, SceneObjectList{"Right characters", {}}};
    std::array<AllAthleteExpressions, NUM_POSITIONS> m_expressionNodes{AllAthleteExpressions{"Left characters", {}},
                                                                      AllAthleteExpressions{"Center characters", {}},
                                                                      AllAthleteExpressions{"Right characters", {}}};
    engine::Ref<engine::Camera> m_renderCamera;
    std::shared_ptr<engine::RenderTexture> m_captainTexture;
    engine::Ref<engine::Camera> m_opponentRenderCamera;
    std::shared_ptr<engine::RenderTexture> m_opponentTexture;
    engine::Ref<UIAnimCleaner> m_animCleaner;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    using Characters = std::array<Character, NUM_POSITIONS>;
    using Speeches = std::array<std::string, NUM_POSITIONS>;

    const StoryData* Story() const;
    UIAnimationComp* PositionAnims(std::size_t pos) const;
    void AddClip(UIAnimSequence& sequence, UIAnimationComp* target, std::string_view clip, bool atOnce) const;
    void SetupCharacterOutro(UIAnimSequence& sequence, std::size_t pos) const;
    void SetupScreenChange(UIAnimSequence& sequence);
    void SetupCharacterIntro(UIAnimSequence& sequence, std::size_t pos);
    void SetupCharacterSpeechOutro(UIAnimSequence& sequence, std::size_t pos) const;
    void SetupCharacterSpeechIntro(UIAnimSequence& sequence, std::size_t pos);
    bool CenterMoved() const { return m_centerCharPos != m_prevCenterCharPos; }
    void CloseStory();
    void OnStoryWindowClosed();
    void ShowPortrait(std::size_t pos, Character character, CharacterExpression expression);
    bool CharacterObjectShown(Character character) const;
    static std::shared_ptr<CardInstance> OpponentCard();

    engine::Ref<UIAnimationComp> m_windowAnims;
    std::array<engine::Ref<UIAnimationComp>, NUM_POSITIONS> m_posAnims;
    std::array<engine::Ref<UIAnimationComp>, NUM_POSITIONS> m_tapToContinueAnims;

    Characters m_currentCharacters{Character::CharacterNone, Character::CharacterNone, Character::CharacterNone};
    Characters m_prevCharacters = m_currentCharacters;
    std::array<CharacterExpression, NUM_POSITIONS> m_currentExpressions{CharacterExpression::Good, CharacterExpression::Good,
                                                                        CharacterExpression::Good};
    Speeches m_currentSpeech;
    Speeches m_prevSpeech;
    CenterCharacterPos m_centerCharPos = CenterCharacterPos::CenterCenter;
    CenterCharacterPos m_prevCenterCharPos = CenterCharacterPos::CenterCenter;
    bool m_takesInput = false;
    bool m_prevTakesInput = false;
    bool m_darkenatorOn = false;
    bool m_prevDarkenatorOn = false;
    int m_currentStoryId = -1;
    int m_currentPanelId = 0;
    const StoryDataResource* m_storyTable = nullptr;
    std::unique_ptr<StoryData> m_launchedStoryData;
    std::shared_ptr<UIAnimSequence> m_sequence;
    engine::Ref<engine::SceneObject> m_athleteToDisplay;
    engine::Ref<engine::SceneObject> m_opponentAthleteToDisplay;
    bool m_closing = false;

    /// Stands the speakers in the band that keeps the points in sight, or back in the layout.
    void PlaceSpeakers();
    struct LaidOut
    {
        engine::Ref<engine::SceneObject> m_node;
        engine::Vector2 m_min, m_max, m_size, m_offset;
    };
    /// The layout's anchors of what PlaceSpeakers moves, kept at its first move.
    std::vector<LaidOut> m_laidOut;
    Band m_band = Band::Full;

    static inline std::vector<engine::Vector2> s_keptInSight;
    static inline engine::Ref<StoryManager> s_current;
    static inline const StoryDataResource* s_storyTable = nullptr;
    static inline const SinglePlayerMatchesDataResource* s_matchesTable = nullptr;
};
