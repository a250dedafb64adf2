/*
 * Builds the reveal screen's objects, wires them to one CardRevealUi, and can check the pack model
 * for the parts that this wiring relies on. Register hands Build to the scene manager. Build fills
 * the pack object from the model, adds the controller and its receivers, looks the model's parts
 * up by path and then lays the canvas over them. A part that is not found leaves an empty
 * reference and does not stop the build. CheckContent works on a separate copy of the model,
 * collects the gaps it finds as text and destroys the copy.
 */
#include "economy/drafts/CardRevealScene.h"

#include <algorithm>
#include <initializer_list>
#include <set>

#include "app/animation/UIAnimClipLoader.h"
#include "app/animation/UIAnimationComp.h"
#include "app/cards/CardLargeRenderer.h"
#include "app/hud/HUDLayout.h"
#include "app/navigation/SceneScripts.h"
#include "app/ui/LocaliseText.h"
#include "economy/drafts/CardRevealReceivers.h"
#include "economy/drafts/CardRevealUi.h"
#include "economy/drafts/DraftManager.h"
#include "economy/drafts/RevealPack.h"
#include "economy/drafts/SwipeTrail.h"
#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/Camera.h"
#include "engine/Console.h"
#include "engine/Object.h"
#include "engine/ParticleSystem.h"
#include "engine/Renderer.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/Template.h"
#include "engine/TextAsset.h"
#include "engine/TrailRenderer.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using engine::SceneObject;

namespace {

constexpr int SKILL_SLOTS = 3;

// Null when nothing lies at the path, so each caller decides whether a missing part matters.
SceneObject* Part(SceneObject& root, std::string_view path)
{
    engine::Transform* part = root.GetTransform()->Find(path);
    return part ? part->GetSceneObject() : nullptr;
}

template <class T>
T* ComponentOf(SceneObject& root, std::string_view path)
{
    // A missing part and a part without a T both give null; CheckContent reports the two cases
    // with the same message.
    SceneObject* part = Part(root, path);
    return part ? part->GetComponent<T>() : nullptr;
}

SceneObject* UiChild(const std::string& name, SceneObject& parent) { return engine::ui::CreateUIObject(name, parent.GetTransform()); }

engine::Ref<engine::ui::Text> Label(const std::string& name, SceneObject& parent)
{
    return engine::Ref<engine::ui::Text>(UiChild(name, parent)->AddComponent<engine::ui::Text>());
}

// The skills panel writes string keys into its titles and texts.
engine::Ref<engine::ui::Text> KeyLabel(const std::string& name, SceneObject& parent)
{
    const engine::Ref<engine::ui::Text> label = Label(name, parent);
    label->GetSceneObject()->AddComponent<LocaliseText>();
    return label;
}

// A missing clip file costs the animations but not the node: the component is returned either way,
// so callers can wire it without a check.
UIAnimationComp* AnimatedNode(const std::string& name, SceneObject& parent, std::string_view clips)
{
    SceneObject* node = UiChild(name, parent);
    auto* component = node->AddComponent<UIAnimationComp>();
    if (const auto text = engine::Resources::Load<engine::TextAsset>(std::string(clips)))
        UIAnimClipLoader::LoadInto(*component, text->Text(), clips);
    else
        engine::Console::Error("The card reveal's clips '" + std::string(clips) + "' are missing");
    return component;
}

void BuildSkillsPanel(CardRevealUi& reveal, SceneObject& canvas)
{
    UIAnimationComp* panel = AnimatedNode("SkillsPanel", canvas, CardRevealScene::SKILLS_CLIPS);
    reveal.m_animationComponent = engine::Ref<UIAnimationComp>(panel);
    // Everything the panel shows hangs under this one object, because the controller hides and
    // shows the whole panel by switching it.
    SceneObject* father = UiChild("SkillsFather", *panel->GetSceneObject());
    reveal.m_skillsFather = engine::Ref<SceneObject>(father);
    // Skills2 and Skills3 are alternatives: the controller turns Skills3 on for a card with
    // captain skills and Skills2 for one without.
    reveal.m_skills2 = engine::Ref<SceneObject>(UiChild("Skills2", *father));
    reveal.m_skills3 = engine::Ref<SceneObject>(UiChild("Skills3", *father));
    CardSkillNode& node = reveal.m_cardSkillNode;
    // The three lists grow in step, so one index means the same slot in each: slot 1 makes
    // "Skill1", and its object, title and text all land at index 1.
    for (int slot = 0; slot < SKILL_SLOTS; ++slot) {
        SceneObject* skill = UiChild("Skill" + std::to_string(slot), *father);
        node.m_skillGeneralObjects.push_back({engine::Ref<SceneObject>(skill)});
        node.m_skillGeneralTittleTexts.push_back({KeyLabel("Title", *skill)});
        node.m_skillGeneralTexts.push_back({KeyLabel("Body", *skill)});
    }
    // A plain label without a LocaliseText, unlike the titles and texts of the slots.
    node.m_cardBio = Label("Bio", *father);
}

// What the player swipes across: the pack in its draft's colour until the cut opens it.
void BuildPackPicture(const CardRevealUi& reveal, SceneObject& canvas)
{
    SceneObject* node = UiChild("Pack", canvas);
    auto* pack = node->AddComponent<RevealPack>();
    pack->m_top = engine::Ref<engine::ui::Image>(UiChild("PackTop", *node)->AddComponent<engine::ui::Image>());
    pack->m_bottom = engine::Ref<engine::ui::Image>(UiChild("PackBot", *node)->AddComponent<engine::ui::Image>());
    pack->m_hint = engine::Ref<SceneObject>(UiChild("Hint", *node));
    // Copies a reference that Build has already filled in, so Build must look up the pack's
    // renderers before it calls BuildPackPicture.
    pack->m_packModel = reveal.m_meshRendererTop;
}

// The order of the steps matters: the model comes before the lookups by path, the controller
// before the receiver that points at it, and the exit button after that receiver, whose reference
// its listener captures.
void Build(engine::Scene)
{
    SceneObject* cameraObject = SceneObject::Create("Main Camera");
    cameraObject->SetTag(engine::Camera::MAIN_CAMERA_TAG);
    cameraObject->AddComponent<engine::Camera>();

    // CardRevealAnimEnd finds the controller by searching for an object of this name, so the
    // controller has to sit on this very object.
    SceneObject* pack = SceneObject::Create(std::string(CardRevealUi::OBJECT_NAME));
    if (const auto model = engine::Resources::Load<engine::Template>(std::string(CardRevealScene::MODEL_NAME)))
        model->Build(*pack);
    else
        engine::Console::Error("The card reveal's model '" + std::string(CardRevealScene::MODEL_NAME) + "' could not be loaded");

    auto* reveal = pack->AddComponent<CardRevealUi>();
    // The new-user flow's captain-skill story.
    SceneScripts::Attach(DraftManager::REVEAL_SCREEN, *pack);
    pack->AddComponent<CardRevealAnimEnd>();
    auto* events = pack->AddComponent<CardDraftEndEvents>();
    // Set here, so this receiver does not have to search for the controller at its first event.
    events->m_cardRevealUi = engine::Ref<CardRevealUi>(reveal);
    // The draft animator is on the pack's root, while the card and the scissors have animators on
    // parts of their own.
    reveal->m_draftAnimatior = engine::Ref<engine::Animator>(pack->GetComponent<engine::Animator>());
    reveal->m_cardAnimatior = engine::Ref<engine::Animator>(ComponentOf<engine::Animator>(*pack, "Card"));
    reveal->m_scissorsAnimatior = engine::Ref<engine::Animator>(ComponentOf<engine::Animator>(*pack, "Scissors"));
    reveal->m_meshRendererTop = engine::Ref<engine::Renderer>(ComponentOf<engine::Renderer>(*pack, "Card/PackTop"));
    reveal->m_meshRendererBot = engine::Ref<engine::Renderer>(ComponentOf<engine::Renderer>(*pack, "Card/PackBot"));
    reveal->m_burnBackground = engine::Ref<SceneObject>(Part(*pack, "BurnBackground"));
    reveal->m_burnBackgroundRenderer = engine::Ref<engine::Renderer>(ComponentOf<engine::Renderer>(*pack, "BurnBackground"));
    reveal->m_particleSystem0 = engine::Ref<engine::ParticleSystem>(ComponentOf<engine::ParticleSystem>(*pack, "Particles0"));
    reveal->m_particleSystem1 = engine::Ref<engine::ParticleSystem>(ComponentOf<engine::ParticleSystem>(*pack, "Particles1"));
    reveal->m_particleSystem2 = engine::Ref<engine::ParticleSystem>(ComponentOf<engine::ParticleSystem>(*pack, "Particles2"));
    for (const std::string_view name : CardRevealScene::PACK_MATERIALS) {
        const auto* holder = ComponentOf<engine::Renderer>(*pack, "PackMaterials/" + std::string(name));
        // A missing material still takes its place as null, because PackMaterialIndex picks by
        // position. If a missing "Gold" were left out, "Premium" would slip from index 2 to 1 and
        // a premium draft would get the wrong pack.
        reveal->m_cardPackMaterials.push_back(holder ? holder->SharedMaterial() : nullptr);
    }
    if (SceneObject* trail = Part(*pack, "SwipeTrail"))
        trail->AddComponent<SwipeTrail>();

    SceneObject* canvas = engine::ui::CreateUIObject("RevealCanvas");
    // Scaled from the design size, and pressable: the exit button is how the player leaves.
    HUDLayout::MakeScreenCanvas(*canvas, 0);
    reveal->m_backgroundAnimComp = engine::Ref<UIAnimationComp>(AnimatedNode("Background", *canvas, CardRevealScene::BACKGROUND_CLIPS));
    BuildPackPicture(*reveal, *canvas);
    SceneObject* cardCanvas = UiChild("CardCanvas", *canvas);
    auto* sortedCanvas = cardCanvas->AddComponent<engine::ui::Canvas>();
    // The cut moves the large cards in front of the rest of the screen.
    sortedCanvas->SetOverrideSorting(true);
    reveal->m_cardLargeRenderer = engine::Ref<CardLargeRenderer>(cardCanvas->AddComponent<CardLargeRenderer>());
    // The receiver goes on the model's Card part, while the canvas it moves belongs to the UI
    // tree, so the two are joined by this reference.
    if (SceneObject* card = Part(*pack, "Card"))
        card->AddComponent<DraftAnimSortChange>()->m_canvas = engine::Ref<engine::ui::Canvas>(sortedCanvas);
    BuildSkillsPanel(*reveal, *canvas);

    SceneObject* exit = UiChild("ExitDraftButton", *canvas);
    auto* button = exit->AddComponent<engine::ui::Button>();
    // A press takes the same path as a clip event named "CheckIfAnimIsDone": it moves on to the
    // next card, or leaves the screen after the last. The Ref turns a press into nothing once the
    // receiver is gone.
    button->OnClick().AddListener([events = engine::Ref<CardDraftEndEvents>(events)] {
        if (CardDraftEndEvents* live = events.Get())
            live->CheckIfAnimIsDone();
    });
    reveal->m_exitDraftButton = engine::Ref<engine::ui::Button>(button);
    // Has no listener and is not handed over here: the controller finds it by this name in Start
    // and hides it.
    UiChild(std::string(CardRevealUi::AUTO_RECORD_BUTTON), *canvas)->AddComponent<engine::ui::Button>();
}

// The clip events the draft animator's controller carries, over all its states.
std::multiset<std::string> EventsOf(const engine::AnimatorController& controller, std::set<int>& skillIns)
{
    std::multiset<std::string> names;
    for (const engine::AnimatorLayer& layer : controller.Layers())
        for (const engine::AnimatorState& state : layer.m_states)
            if (const auto& clip = state.m_clip)
                for (const engine::AnimationEvent& event : clip->Events()) {
                    names.insert(event.m_functionName);
                    // The name alone does not tell which cards are covered, so the parameter is
                    // collected too. Calls with 0, 1 and 3 give the set {0, 1, 3}, from which
                    // CheckContent can tell that 2 and 4 are missing.
                    if (event.m_functionName == "SkillIn")
                        skillIns.insert(event.m_intParameter);
                }
    return names;
}

}  // namespace

// The name is DraftManager's own constant, so the registered scene and the name used elsewhere for
// this screen cannot drift apart.
void CardRevealScene::Register() { engine::SceneManager::RegisterScene(std::string(DraftManager::REVEAL_SCREEN), Build); }

std::vector<std::string> CardRevealScene::CheckContent()
{
    std::vector<std::string> problems;
    const std::string model(MODEL_NAME);
    const auto problem = [&problems](const std::string& asset, const std::string& text) {
        problems.push_back("error: table \"" + asset + "\": " + text);
    };
    const auto asset = engine::Resources::Load<engine::Template>(model);
    // Without the model there are no parts to look at, so this one problem is the whole answer.
    // Nothing has been created yet that would need removing.
    if (!asset) {
        problem(model, "the reveal's model is not a built-in resource");
        return problems;
    }
    // The copy has a name of its own, so it is not mistaken for the real pack by a search for
    // CardRevealUi::OBJECT_NAME.
    SceneObject* pack = SceneObject::Create("CardRevealCheck");
    asset->Build(*pack);
    // An empty path means the root of the model. A missing animator or controller gives null,
    // which makes the caller skip the clip checks; a missing parameter is reported, but the
    // animator is still returned so that the checks go on.
    const auto needAnimator = [&](const std::string& path, std::initializer_list<const char*> parameters) {
        engine::Animator* animator = path.empty() ? pack->GetComponent<engine::Animator>() : ComponentOf<engine::Animator>(*pack, path);
        if (!animator || !animator->RuntimeAnimatorController()) {
            problem(model, "part \"" + path + "\" has no animator");
            // The cast gives both return statements the same type. The lambda's return type is
            // deduced, and a bare nullptr next to an Animator pointer would not compile.
            return static_cast<engine::Animator*>(nullptr);
        }
        for (const char* parameter : parameters)
            if (!animator->HasParameter(parameter))
                problem(model, "the animator of part \"" + path + "\" has no parameter \"" + parameter + "\"");
        return animator;
    };
    // These are the parameters the controller sets by name: NumCards and IsSingleCard in Start,
    // StartDraft after the cut. A parameter renamed in the model has to be renamed in CardRevealUi
    // as well.
    if (engine::Animator* draft = needAnimator("", {"NumCards", "IsSingleCard", "StartDraft"})) {
        std::set<int> skillIns;
        const std::multiset<std::string> events = EventsOf(*draft->RuntimeAnimatorController(), skillIns);
        // The first of these lets touches count, AnimEnd and DeactivateActivateBtn give the exit
        // button back, and DoBackgroundChangeAnim starts the background for the draft's type.
        for (const char* name : {"IntroAnimationEnded", "AnimEnd", "DoBackgroundChangeAnim", "DeactivateActivateBtn"})
            if (!events.contains(name))
                problem(model, std::string("the draft animator's clips never call \"") + name + "\"");
        // Covers the indices 0 to 4, with one problem for each that no clip sends. The controller
        // uses this parameter to pick the drawn card whose skills it shows.
        for (int card = 0; card < MAX_CARDS; ++card)
            if (!skillIns.contains(card))
                problem(model, "the draft animator's clips never call \"SkillIn\" for card " + std::to_string(card));
    }
    needAnimator("Card", {"SwipeCompleted"});
    needAnimator("Scissors", {"ShowScissors"});
    for (const char* path : {"Card/PackTop", "Card/PackBot"})
        if (!ComponentOf<engine::Renderer>(*pack, path))
            problem(model, std::string("part \"") + path + "\" has no renderer");
    const engine::Renderer* burn = ComponentOf<engine::Renderer>(*pack, "BurnBackground");
    // The tests run from the renderer to its material to the float, and stop at the first gap, so
    // no null is followed.
    if (!burn || !burn->SharedMaterial() || !burn->SharedMaterial()->HasFloat(CardRevealUi::BURN_START_TIME))
        problem(model, "part \"BurnBackground\" has no material with \"" + std::string(CardRevealUi::BURN_START_TIME) + "\"");
    for (const char* path : {"Particles0", "Particles1", "Particles2"})
        if (!ComponentOf<engine::ParticleSystem>(*pack, path))
            problem(model, std::string("part \"") + path + "\" has no particle emitter");
    if (!ComponentOf<engine::TrailRenderer>(*pack, "SwipeTrail"))
        problem(model, "part \"SwipeTrail\" has no trail renderer");
    for (const std::string_view name : PACK_MATERIALS) {
        const std::string path = "PackMaterials/" + std::string(name);
        const engine::Renderer* holder = ComponentOf<engine::Renderer>(*pack, path);
        if (!holder || !holder->SharedMaterial())
            problem(model, "part \"" + path + "\" has no pack material");
    }
    // Each path that created the copy ends here, since the checks above only add to the list and
    // do not return early.
    engine::Object::DestroyImmediate(pack);
    return problems;
}
