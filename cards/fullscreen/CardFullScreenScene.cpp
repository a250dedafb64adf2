/*
 * Builds the object tree of the full-screen card popup in code and checks the content that tree
 * depends on. Register hands Build to the scene manager; Build makes the root, puts the populator
 * on it, and stores the widgets it creates in the populator's fields. The card renderers come
 * next, because BuildEffects fills their material and mesh lists, and BuildStars finishes the info
 * panel. Materials are the link between the renderers and the effect models, matched by list
 * index. CheckContent and CheckEffects look up assets, parts and states by the same names as the
 * build code, so a rename has to be made in both.
 */
#include "cards/fullscreen/CardFullScreenScene.h"

#include <memory>
#include <string>

#include "app/animation/UIAnimClipLoader.h"
#include "app/animation/UIAnimationComp.h"
#include "app/cards/CardLargeRenderer.h"
#include "app/cards/CardTemplates.h"
#include "app/cards/CardUITools.h"
#include "app/cards/UICardHolder.h"
#include "app/cards/UILargeCard.h"
#include "app/hud/HUDLayout.h"
#include "app/navigation/UIChangeSceneButton.h"
#include "app/ui/LocaliseText.h"
#include "cards/fullscreen/CardFullScreenPopulator.h"
#include "cards/fullscreen/FuseAnimHelper.h"
#include "cards/fullscreen/SmallCardsRenderer.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/Material.h"
#include "engine/Renderer.h"
#include "engine/Transform.h"
#include "engine/Console.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Template.h"
#include "engine/TextAsset.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using engine::SceneObject;

namespace {

SceneObject* Part(SceneObject& parent, const std::string& name, bool active = true)
{
    SceneObject* node = engine::ui::CreateUIObject(name, parent.GetTransform());
    node->SetActive(active);
    return node;
}

engine::ui::Text* Label(SceneObject& parent, const std::string& name)
{
    return Part(parent, name)->AddComponent<engine::ui::Text>();
}

// The Text and its LocaliseText share one object, which lets Build fetch the plain Text back for
// the skill lists. Without a key the component is left unkeyed, as for the skill and inventory
// texts.
LocaliseText* Localised(SceneObject& parent, const std::string& name, const std::string& key = {})
{
    SceneObject* node = Part(parent, name);
    node->AddComponent<engine::ui::Text>();
    auto* text = node->AddComponent<LocaliseText>();
    if (!key.empty())
        text->SetKey(key);
    return text;
}

engine::ui::Button* ButtonPart(SceneObject& parent, const std::string& name)
{
    SceneObject* node = Part(parent, name);
    node->AddComponent<engine::ui::Image>();
    return node->AddComponent<engine::ui::Button>();
}

// A clip file that fails to load is logged and the component is left as it was, so the popup still
// gets built. The default is the card's own clip file; the star burst passes another.
void LoadClips(UIAnimationComp& animations, std::string_view clipAsset = CardFullScreenScene::CLIP_ASSET)
{
    const std::string asset(clipAsset);
    if (const auto text = engine::Resources::Load<engine::TextAsset>(asset))
        UIAnimClipLoader::LoadInto(animations, text->Text(), asset);
    else
        engine::Console::Error("CardFullScreen: the clips '" + asset + "' could not be loaded");
}

// The path is relative to the root and may go through a group, as in "SmallCards2/Card1". The
// result is null both when the part is absent and when it has no renderer, so callers have to
// accept null.
engine::Renderer* RendererAt(SceneObject& root, const std::string& path)
{
    engine::Transform* part = root.GetTransform()->Find(path);
    return part ? part->GetSceneObject()->GetComponent<engine::Renderer>() : nullptr;
}

// The effect's card quads draw what the renderers put into these materials.
std::shared_ptr<engine::Material> CardMaterial(const std::string& name)
{
    auto material = std::make_shared<engine::Material>(nullptr);
    material->SetName(name);
    return material;
}

// Passing the same shared pointer to several renderers makes them show the same picture. A null
// renderer is skipped, since RendererAt may not find its part.
void UseMaterial(engine::Renderer* renderer, const std::shared_ptr<engine::Material>& material)
{
    if (renderer)
        renderer->SetSharedMaterial(material);
}

// The instance has no parent and starts inactive, so the effect stays out of sight after the
// build. On null the caller skips that effect's whole block and the popup fields it would set stay
// as they were.
SceneObject* Effect(std::string_view model)
{
    const auto effect = engine::Resources::Load<engine::Template>(std::string(model));
    if (!effect) {
        engine::Console::Error("CardFullScreen: the effect '" + std::string(model) + "' could not be loaded");
        return nullptr;
    }
    SceneObject* root = engine::Object::Instantiate(effect, nullptr);
    root->SetActive(false);
    return root;
}

// The material lists must be filled before the effects are read, because the loops below index
// into them. Either effect may be missing without stopping the other from being set up.
void BuildEffects(CardFullScreenPopulator& popup, CardLargeRenderer& large, SmallCardsRenderer& small)
{
    auto* camera = SceneObject::Create("EffectCamera")->AddComponent<engine::Camera>();
    camera->SetOrthographic(false);
    camera->GetSceneObject()->SetActive(false);
    popup.m_perspectiveCamera = camera;

    // Material i belongs to small card i in both effects. The feed loop reads entries 0 to 3, so
    // MAX_SMALL_CARDS must not drop below four.
    for (int i = 0; i < CardFullScreenPopulator::MAX_SMALL_CARDS; ++i)
        small.m_renderTextMaterials.push_back(CardMaterial("small_card_" + std::to_string(i)));
    large.m_renderTextMaterials = {CardMaterial("feed_big_card"), CardMaterial("evolve_big_card")};
    // Slot 0 is the feed effect and slot 1 the evolve effect, in the same order as the two
    // materials. Sizing the list first means a missing feed model leaves its slot empty instead of
    // moving the evolve card into slot 0.
    large.m_MeshRendererComps.resize(2);

    if (SceneObject* feed = Effect(CardFullScreenScene::FEED_EFFECT)) {
        popup.m_feedEffect = feed->GetComponent<engine::Animator>();
        large.m_MeshRendererComps[0] = RendererAt(*feed, "BigCard");
        const char* smallCards[] = {"SmallCard0", "SmallCardTop", "SmallCardSide", "SmallCardBottom"};
        for (std::size_t i = 0; i < std::size(smallCards); ++i) {
            engine::Renderer* renderer = RendererAt(*feed, smallCards[i]);
            UseMaterial(renderer, small.m_renderTextMaterials[i]);
            // A renderer that was not found is stored as null too, which keeps renderer i in step
            // with material i.
            small.m_MeshRendererComps.emplace_back(renderer);
        }
    }
    if (SceneObject* evolve = Effect(CardFullScreenScene::EVOLVE_EFFECT)) {
        popup.m_evolveAnimator = evolve->GetComponent<engine::Animator>();
        // The helper sits on the same object as the effect's animator and gets its popup here, so
        // it does not have to search for one when the event arrives.
        evolve->AddComponent<FuseAnimHelper>()->m_cardFullScreen = engine::Ref<CardFullScreenPopulator>(&popup);
        large.m_MeshRendererComps[1] = RendererAt(*evolve, "BigCard");
        // The model has one group of cards per possible number of consumed cards, stored at count
        // - 1. For three cards that is "SmallCards3" with Card0 to Card2, at index 2.
        for (int count = 1; count <= CardFullScreenPopulator::MAX_SMALL_CARDS; ++count) {
            const std::string group = "SmallCards" + std::to_string(count);
            if (engine::Transform* node = evolve->GetTransform()->Find(group))
                popup.m_evolveSmallCardsType[static_cast<std::size_t>(count - 1)] = node->GetSceneObject();
            auto& renderers = popup.m_evoGroups[static_cast<std::size_t>(count - 1)];
            for (int i = 0; i < count; ++i) {
                engine::Renderer* renderer = RendererAt(*evolve, group + "/Card" + std::to_string(i));
                // Card i takes material i in whichever group it belongs to, so one set of rendered
                // pictures serves the groups of all sizes.
                UseMaterial(renderer, small.m_renderTextMaterials[static_cast<std::size_t>(i)]);
                renderers.emplace_back(renderer);
            }
        }
        // The last group is the one with MAX_SMALL_CARDS cards, so GetEvoMeshRenderer looks up its
        // index in the full-size group.
        small.m_evoMeshRendererComps = popup.m_evoGroups.back();
    }
}

void BuildStars(CardFullScreenPopulator& popup, SceneObject& info)
{
    // One star per evolution; child 0 is the empty star, child n the fill of a chain of n - 1 steps.
    SceneObject* stars = Part(info, "Stars");
    for (int star = 0; star < CardFullScreenScene::STAR_COUNT; ++star) {
        // The star itself is hidden but its "Empty" child is active, so activating the star shows
        // it empty until a fill is turned on.
        SceneObject* node = Part(*stars, "Star" + std::to_string(star), false);
        // "Empty" has to be created before the fills, because the children are told apart by
        // position.
        Part(*node, "Empty");
        // With STAR_COUNT at 8 this makes Fill1 to Fill9, covering chains of 0 to 8 steps; a chain
        // of 3 steps uses child 4.
        for (int fill = 1; fill <= CardFullScreenScene::STAR_COUNT + 1; ++fill)
            Part(*node, "Fill" + std::to_string(fill), false);
        popup.m_stars.emplace_back(node);
    }
    SceneObject* burst = Part(info, "StarBurst");
    auto* animations = burst->AddComponent<UIAnimationComp>();
    LoadClips(*animations, CardFullScreenScene::STAR_BURST_CLIP_ASSET);
    popup.m_starBurst = burst;
    popup.m_starBurstAnimation = animations;
    popup.m_startExplosion = Part(info, "StartExplosion");
    popup.m_underglow = Part(info, "Underglow");
}

// The populator is added before the other parts because nearly all of them are stored in it. Parts
// that may fail to load are logged and left unset, and the rest of the tree is still built.
void Build(engine::Scene)
{
    SceneObject* root = engine::ui::CreateUIObject(CardFullScreenPopulator::SCENE_NAME);
    // Over the HUD like any popup: the card fills the screen and its exit sits where the top tray is.
    HUDLayout::MakeScreenCanvas(*root, CardFullScreenScene::SORTING_ORDER);
    auto* popup = root->AddComponent<CardFullScreenPopulator>();
    // The card tools are shared, so a set that already exists is used as it is; otherwise one is
    // created under this popup's root. SmallCardsRenderer needs them to fill its copies of
    // inventory cards.
    if (!CardUITools::Exists())
        CardTemplates::AssignInventoryTemplates(*Part(*root, "CardUITools")->AddComponent<CardUITools>());

    // The athlete card and its texts.
    SceneObject* info = Part(*root, "CardInfo", false);
    popup->m_cardInfoObject = info;
    if (const auto layout = engine::Resources::Load<engine::Template>(std::string(CardTemplates::CARD_LRG))) {
        SceneObject* cardNode = engine::Object::Instantiate(layout, info->GetTransform());
        // The card and the popup refer to each other: the card gets the popup as its view, and the
        // popup keeps the card in two fields that name the same component. A layout without a
        // UILargeCard leaves both fields unset.
        if (auto* card = cardNode->GetComponent<UILargeCard>()) {
            card->CardFullScreenPopulator = engine::Ref<ICardFullScreenView>(popup);
            // The popup's clips go into the card's own animation component, so they are played
            // through the card.
            if (UIAnimationComp* animations = card->m_animComponent.Get())
                LoadClips(*animations);
            popup->m_cardInfo = card;
            popup->m_uILargeCard = card;
        }
    } else {
        engine::Console::Error("CardFullScreen: the large card layout is not registered");
    }
    popup->m_playerQuote = Label(*info, "Bio");
    popup->m_height = Label(*info, "Height");
    popup->m_salary = Label(*info, "Salary");
    popup->m_level = Label(*info, "Level");
    popup->m_maxLevel = Label(*info, "MaxLevel");
    // The warning's parent is hidden while its text child is active, so switching the parent on is
    // enough to show it.
    SceneObject* warning = Part(*info, "GalleryWarning", false);
    Localised(*warning, "Text", "GALLERY_CARD_WARNING");
    popup->m_galleryWarning = warning;
    auto* bar = Part(*info, "XpBar")->AddComponent<engine::ui::Image>();
    bar->SetType(engine::ui::Image::Type::Filled);
    bar->SetFillMethod(engine::ui::Image::FillMethod::Horizontal);
    popup->m_xpBar = bar;

    // The skills panel: one layout per number of skills shown, three slots.
    SceneObject* skills = Part(*info, "Skills");
    ::CardSkillNode& node = popup->m_cardSkillNode;
    // Entry n holds "Layout" plus n, from 0 to 3. The entries are themselves lists, here with a
    // single object, which is why they are read as [n][0].
    for (int layout = 0; layout < 4; ++layout)
        node.m_CardFullScreenObjects.push_back({engine::Ref<SceneObject>(Part(*skills, "Layout" + std::to_string(layout)))});
    // The object, title and body lists grow together, so one slot number finds all three parts of
    // the same skill.
    for (int slot = 0; slot < 3; ++slot) {
        SceneObject* skill = Part(*skills, "Skill" + std::to_string(slot));
        node.m_skillGeneralObjects.push_back({engine::Ref<SceneObject>(skill)});
        // The skills' texts are shown by string key.
        const auto localised = [skill](const char* name) {
            return engine::Ref<engine::ui::Text>(Localised(*skill, name)->GetSceneObject()->GetComponent<engine::ui::Text>());
        };
        node.m_skillGeneralTittleTexts.push_back({localised("Title")});
        node.m_skillGeneralTexts.push_back({localised("Body")});
    }
    // The bio and the player quote are one label; text written through either field replaces the
    // other's.
    node.m_cardBio = popup->m_playerQuote;
    // These are second names for slots 0 and 1, so the slot loop must have run before them.
    popup->m_skill0 = node.m_skillGeneralObjects[0][0];
    popup->m_skill1 = node.m_skillGeneralObjects[1][0];
    SceneObject* frames = Part(*info, "SkillFrames");
    // A frame and its fill share an index, and both start hidden.
    for (int index = 0; index < 4; ++index) {
        popup->m_skillFrames[static_cast<std::size_t>(index)] = Part(*frames, "frame_" + std::to_string(index), false);
        popup->m_skillFills[static_cast<std::size_t>(index)] = Part(*frames, "fill_" + std::to_string(index), false);
    }

    // The inventory item.
    SceneObject* inventory = Part(*root, "InventoryInfo", false);
    // Neither this panel nor the athlete panel is active after the build, so one of them has to be
    // switched on before card details can be seen.
    popup->m_inventoryInfoObject = inventory;
    SceneObject* holder = Part(*inventory, "InventoryCardHolder");
    // The item shows as its large card, as the athlete does.
    holder->AddComponent<UICardHolder>()->SizeOfCardInside(InventoryCardSize::Large);
    popup->m_inventoryCardHolder = holder;
    popup->m_inventoryHeader = Localised(*inventory, "Header");
    popup->m_inventoryBody = Localised(*inventory, "Body");

    // The controls.
    const engine::Ref<CardFullScreenPopulator> self(popup);
    engine::ui::Button* exit = ButtonPart(*root, "ExitButton");
    exit->OnClick().AddListener([self] {
        if (CardFullScreenPopulator* live = self.Get())
            live->GAFullscreenCardCloseOnClick();
    });
    popup->m_exitButton = exit;
    engine::ui::Button* fullStats = ButtonPart(*root, "FullStatsButton");
    popup->m_fullStatsButton = fullStats;
    popup->m_fullStatsInfo = Part(*root, "FullStatsInfo");
    engine::ui::Button* share = ButtonPart(*root, "ShareButton");
    share->OnClick().AddListener([self] {
        if (CardFullScreenPopulator* live = self.Get())
            live->GAShareScreenshotOnClick();
    });
    SceneObject* close = Part(*root, "CloseButton");
    popup->m_closeButton = close->AddComponent<UIChangeSceneButton>();
    // Both badges start hidden, so neither platform is assumed here.
    popup->m_googlePlayBadge = Part(*root, "GooglePlayBadge", false);
    popup->m_otherPlatformBadge = Part(*root, "OtherPlatformBadge", false);

    // The effects' renderers draw on a canvas of their own, away from the popup's.
    auto* camera = SceneObject::Create("RenderCamera")->AddComponent<engine::Camera>();
    // The camera stays disabled so that it does not draw by itself; SmallCardsRenderer enables it
    // around an explicit Render call.
    camera->SetEnabled(false);
    camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
    SceneObject* renderCanvas = engine::ui::CreateUIObject("RenderCanvas");
    auto* canvas = renderCanvas->AddComponent<engine::ui::Canvas>();
    canvas->SetRenderMode(engine::ui::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    auto* large = SceneObject::Create("CardLargeRenderer")->AddComponent<CardLargeRenderer>();
    // Both renderers share this canvas and camera. Code that moves the camera or leaves a copy
    // visible on the canvas therefore affects the other renderer's pictures as well.
    large->m_renderCanvas = renderCanvas;
    large->m_renderCamera = camera;
    popup->m_largeCardRenderer = large;
    auto* small = SceneObject::Create("SmallCardsRenderer")->AddComponent<SmallCardsRenderer>();
    small->m_renderCanvas = renderCanvas;
    small->m_renderCamera = camera;
    popup->m_smallCardsRenderer = small;
    BuildEffects(*popup, *large, *small);
    BuildStars(*popup, *info);
}

}  // namespace

// CheckContent compares this list with the card's clip file, so a clip missing from the list is
// not checked. The star burst is left out because its clip has a file of its own.
const std::vector<std::string_view>& CardFullScreenScene::Clips()
{
    static const std::vector<std::string_view> clips = {
        CardFullScreenPopulator::UNDERGLOW,   CardFullScreenPopulator::IN,          CardFullScreenPopulator::IN_CAPTAIN,
        CardFullScreenPopulator::OUT,         CardFullScreenPopulator::EVOCASH_IN,  CardFullScreenPopulator::EVOCASH_OUT,
        CardFullScreenPopulator::SHARE_FLASH, CardFullScreenPopulator::SHARE_ON,    CardFullScreenPopulator::SHARE_OFF,
        CardFullScreenPopulator::EVOIN,       CardFullScreenPopulator::EVOIN_NO_SKILLS, CardFullScreenPopulator::EVOIN_CAPTAIN,
        CardFullScreenPopulator::LEVELUP_START, CardFullScreenPopulator::LEVELUP_BUMP, CardFullScreenPopulator::LEVELUP_DONE,
        CardFullScreenPopulator::SHARE_IN,    CardFullScreenPopulator::SKILL_CAPTAIN_IN, CardFullScreenPopulator::SKILL_CAPTAIN_OUT,
        CardFullScreenPopulator::SKILL_0_IN,  CardFullScreenPopulator::SKILL_0_OUT, CardFullScreenPopulator::SKILL_1_IN,
        CardFullScreenPopulator::SKILL_1_OUT};
    return clips;
}

// The scene is registered under the same name that Build gives to its root object.
void CardFullScreenScene::Register()
{
    engine::SceneManager::RegisterScene(CardFullScreenPopulator::SCENE_NAME, Build);
}

bool CardFullScreenScene::CheckContent()
{
    bool ok = UIAnimClipLoader::HasClips(std::string(CLIP_ASSET), Clips(), "full-screen card");
    const std::vector<std::string_view> burst = {CardFullScreenPopulator::STAR_BURST};
    // The call stands before "&& ok" so that it runs even after an earlier failure; in the other
    // order, short-circuiting would hide the later errors. The return below follows the same
    // pattern.
    ok = UIAnimClipLoader::HasClips(std::string(STAR_BURST_CLIP_ASSET), burst, "full-screen card's star burst") && ok;
    return CheckEffects() && ok;
}

bool CardFullScreenScene::CheckEffects()
{
    bool ok = true;
    // Reporting a problem does not end the check, so one run can list several of them.
    const auto problem = [&ok](const std::string& text) {
        engine::Console::Error("CardFullScreen: " + text);
        ok = false;
    };
    const auto check = [&](std::string_view model, const std::vector<std::string>& parts, const std::vector<std::string>& states,
                           const char* event) {
        const auto effect = engine::Resources::Load<engine::Template>(std::string(model));
        if (!effect) {
            problem("the effect '" + std::string(model) + "' is missing");
            return;
        }
        // The parts are looked up in a real instance, which is destroyed again at the end of the
        // check.
        SceneObject* root = engine::Object::Instantiate(effect, nullptr);
        const engine::Animator* animator = root->GetComponent<engine::Animator>();
        // A missing controller leads to follow-up errors, because no state can then be found. For
        // the evolve effect that makes three messages: no controller, the missing state and the
        // event that is never called.
        const std::shared_ptr<engine::AnimatorController> controller = animator ? animator->RuntimeAnimatorController() : nullptr;
        if (!controller)
            problem("the effect '" + std::string(model) + "' has no animator controller");
        for (const std::string& part : parts)
            if (!RendererAt(*root, part))
                problem("the effect '" + std::string(model) + "' lacks the card '" + part + "'");
        // An effect that needs no event passes from the start, as the feed effect does.
        bool eventFound = event == nullptr;
        for (const std::string& state : states) {
            const engine::AnimatorState* found = nullptr;
            // All layers are searched, and if several have a state of this name, the last one
            // found is used.
            if (controller)
                for (const engine::AnimatorLayer& layer : controller->Layers())
                    for (const engine::AnimatorState& candidate : layer.m_states)
                        if (candidate.m_name == state)
                            found = &candidate;
            if (!found) {
                problem("the effect '" + std::string(model) + "' lacks the state '" + state + "'");
                continue;
            }
            // One matching event in the clip of any listed state is enough. A state without a clip
            // is no error in itself, but it adds no events.
            if (event && found->m_clip)
                for (const engine::AnimationEvent& marker : found->m_clip->Events())
                    eventFound = eventFound || marker.m_functionName == event;
        }
        if (!eventFound)
            problem("the effect '" + std::string(model) + "' never calls '" + event + "'");
        engine::Object::DestroyImmediate(root);
    };
    check(FEED_EFFECT, {"BigCard", "SmallCard0", "SmallCardTop", "SmallCardSide", "SmallCardBottom"},
          {CardFullScreenPopulator::FEED_START_STATE, CardFullScreenPopulator::FEED_TOP_STATE, CardFullScreenPopulator::FEED_SIDE_STATE,
           CardFullScreenPopulator::FEED_BOTTOM_STATE},
          nullptr);
    // These paths must match the ones BuildEffects looks up. Counts 1 to 3 alone give 1 + 2 + 3 =
    // 6 paths, from "SmallCards1/Card0" to "SmallCards3/Card2".
    std::vector<std::string> evolveParts = {"BigCard"};
    for (int count = 1; count <= CardFullScreenPopulator::MAX_SMALL_CARDS; ++count)
        for (int i = 0; i < count; ++i)
            evolveParts.push_back("SmallCards" + std::to_string(count) + "/Card" + std::to_string(i));
    check(EVOLVE_EFFECT, evolveParts, {CardFullScreenPopulator::EVOLVE_STATE}, FuseAnimHelper::SHOW_HIDDEN_CARD);
    return ok;
}
