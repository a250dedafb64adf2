/*
 * Builds the story popup's object tree in code and stores references to its nodes in a
 * StoryManager component on the root. Register gives the builder to the scene manager under the
 * scene's name, so the tree is made when that scene is loaded. Each position gets its own bubble,
 * labels, tap hint and a full set of characters with three faces each. The captain and the
 * opponent are shown as pictures from two render textures, which the two portrait cameras fill
 * later. The name arrays are read by index, so their order has to follow the StoryManager enums.
 */
#include <string>

#include "app/animation/UIAnimCleaner.h"
#include "app/animation/UIAnimClipLoader.h"
#include "app/animation/UIAnimationComp.h"
#include "app/hud/HUDLayout.h"
#include "app/ui/LocaliseText.h"
#include "engine/Camera.h"
#include "engine/RenderTexture.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/TextAsset.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gamedata/StoryManager.h"

namespace {

using engine::SceneObject;

// Both portrait textures have this size. There is one texture per portrait character, not one per
// position.
constexpr int PORTRAIT_WIDTH = 256;
constexpr int PORTRAIT_HEIGHT = 256;
// Indexed by position number, which ShowPortrait compares with CharacterPosition, so a reordering
// here would put nodes under the wrong position.
constexpr const char* POSITION_NAMES[] = {"Left", "Center", "Right"};
// Indexed by the numeric value of StoryManager::Character. The portrait test in BuildScene
// compares the same index with Captain and Opponent, so a new name must go at the place its
// enumerator has.
constexpr const char* CHARACTER_OBJECTS[] = {"Coach", "Owner", "Cheerleader", "Reporter", "Captain", "Opponent"};
// This order becomes the order of the face nodes in each character's expression list, so code that
// indexes those lists depends on it.
constexpr const char* EXPRESSION_OBJECTS[] = {"Good", "Neutral", "Bad"};

SceneObject* Part(SceneObject& parent, const std::string& name) { return engine::ui::CreateUIObject(name, parent.GetTransform()); }

// The node's clips come from the popup's built-in clip files; the content check names a missing one.
UIAnimationComp* Animated(SceneObject& node, const std::string& file, UIAnimCleaner& cleaner)
{
    node.AddComponent<engine::ui::CanvasGroup>();
    auto* animations = node.AddComponent<UIAnimationComp>();
    const std::string asset = "UIAnim/StoryPopup/" + file;
    // The file name is appended to a fixed folder, so "Position" loads
    // "UIAnim/StoryPopup/Position". Without the asset the component stays on the node with no
    // clips loaded from it.
    if (const auto text = engine::Resources::Load<engine::TextAsset>(asset))
        UIAnimClipLoader::LoadInto(*animations, text->Text(), asset);
    // Registered whether or not clips were loaded, so the cleaner knows each component made here.
    cleaner.m_animComponents.emplace_back(animations);
    return animations;
}

// Text and LocaliseText sit on the same object. ShowPortrait relies on this when it goes from the
// LocaliseText to its neighbour to write a name directly.
engine::Ref<LocaliseText> Label(SceneObject& parent, const std::string& name)
{
    SceneObject* label = Part(parent, name);
    label->AddComponent<engine::ui::Text>();
    return engine::Ref<LocaliseText>(label->AddComponent<LocaliseText>());
}

engine::Ref<engine::Camera> PortraitCamera(SceneObject& root, const std::string& name)
{
    SceneObject* object = SceneObject::Create(name, root.GetTransform());
    auto* camera = object->AddComponent<engine::Camera>();
    // Kept off because ShowPortrait enables the camera just for one explicit render. It also sets
    // the position and the target texture at that time.
    camera->SetEnabled(false);
    // Placed in front of the athlete (who stands at the origin facing +z), it looks back at its face.
    object->GetTransform()->SetEulerAngles({0.0f, 180.0f, 0.0f});
    return engine::Ref<engine::Camera>(camera);
}

}  // namespace

void StoryManager::BuildScene(engine::Scene)
{
    SceneObject* root = engine::ui::CreateUIObject(std::string(StoryManager::SCENE_NAME));
    HUDLayout::MakeScreenCanvas(*root, 10);
    // Has to exist before the first Animated call, since each call adds its component to this
    // list.
    auto* cleaner = root->AddComponent<UIAnimCleaner>();
    Animated(*root, "Window", *cleaner);
    // Added before the nodes below are made, so their references can be stored as the tree grows.
    auto* story = root->AddComponent<StoryManager>();
    story->m_animCleaner = engine::Ref<UIAnimCleaner>(cleaner);

    SceneObject* backdrop = Part(*root, "Darkenator");
    backdrop->AddComponent<engine::ui::Image>();
    story->m_darkenator = engine::Ref<SceneObject>(backdrop);

    // Created before the position loop, which hands these textures to the raw images. Ownership is
    // shared between the manager and whoever keeps the pointer.
    story->m_captainTexture = std::make_shared<engine::RenderTexture>(PORTRAIT_WIDTH, PORTRAIT_HEIGHT);
    story->m_opponentTexture = std::make_shared<engine::RenderTexture>(PORTRAIT_WIDTH, PORTRAIT_HEIGHT);
    story->m_renderCamera = PortraitCamera(*root, "CaptainRenderCamera");
    story->m_opponentRenderCamera = PortraitCamera(*root, "OpponentRenderCamera");

    // One pass builds a complete position. For pos 0 the node is "LeftPosition", and its parts
    // land in slot 0 of each per-position array.
    for (std::size_t pos = 0; pos < StoryManager::NUM_POSITIONS; ++pos) {
        SceneObject* node = Part(*root, std::string(POSITION_NAMES[pos]) + "Position");
        Animated(*node, "Position", *cleaner);
        story->m_posNodes[pos] = engine::Ref<SceneObject>(node);
        SceneObject* bubble = Part(*node, "SpeechBubble");
        story->m_speechBubbleNodes[pos] = engine::Ref<SceneObject>(bubble);
        story->m_speechTextNodes[pos] = Label(*bubble, "SpeechText");
        story->m_charNameNodes[pos] = Label(*node, "CharacterName");
        SceneObject* tap = Part(*node, "TapToContinue");
        Animated(*tap, "TapToContinue", *cleaner);
        // This text is the same for every panel, so its key is set once here and no reference to
        // the label is kept.
        Label(*tap, "TapText")->m_key = "TAP_TO_CONTINUE";
        story->m_tapToContinueNodes[pos] = engine::Ref<SceneObject>(tap);

        StoryManager::AllAthleteExpressions& faces = story->m_expressionNodes[pos];
        for (std::size_t who = 0; who < StoryManager::NUM_CHARACTERS; ++who) {
            SceneObject* character = Part(*node, CHARACTER_OBJECTS[who]);
            story->m_characterNodes[pos].Objects.emplace_back(character);
            const bool portrait = who == static_cast<std::size_t>(StoryManager::Character::Captain) ||
                                  who == static_cast<std::size_t>(StoryManager::Character::Opponent);
            if (portrait) {
                auto* picture = character->AddComponent<engine::ui::RawImage>();
                // All positions share the character's single texture, so a new captain render
                // changes the captain's picture wherever it is shown.
                picture->SetTexture(who == static_cast<std::size_t>(StoryManager::Character::Captain) ? story->m_captainTexture
                                                                                                      : story->m_opponentTexture);
            }
            // The reference points into the vector and is used only until the next character is
            // appended, as growth may move the elements.
            StoryManager::SceneObjectList& expressions = faces.Characters.emplace_back();
            expressions.Label = CHARACTER_OBJECTS[who];
            for (const char* expression : EXPRESSION_OBJECTS) {
                SceneObject* face = Part(*character, expression);
                // Portrait characters get the three face nodes too, but without images. Their
                // lists thus have the same shape as the others and can be indexed the same way.
                if (!portrait)
                    face->AddComponent<engine::ui::Image>();
                expressions.Objects.emplace_back(face);
            }
        }
    }

    SceneObject* button = Part(*root, "ContinueButton");
    button->AddComponent<engine::ui::Image>();
    auto* continueButton = button->AddComponent<engine::ui::Button>();
    continueButton->OnClick().AddListener(story, &StoryManager::ContinueOnClick);
    story->m_button = engine::Ref<engine::ui::Button>(continueButton);
}

void StoryManager::Register() { engine::SceneManager::RegisterScene(std::string(SCENE_NAME), BuildScene); }
