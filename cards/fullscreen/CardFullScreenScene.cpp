#include "cards/fullscreen/CardFullScreenScene.h"

#include <memory>
#include <string>

#include "app/animation/UIAnimClipLoader.h"
#include "app/animation/UIAnimationComp.h"
#include "app/cards/CardLargeRenderer.h"
#include "app/cards/CardTemplates.h"
#include "app/cards/CardUITools.h"
#include "app/cards/UILargeCard.h"
#include "app/navigation/UIChangeSceneButton.h"
#include "app/ui/LocaliseText.h"
#include "cards/fullscreen/CardFullScreenPopulator.h"
#include "cards/fullscreen/SmallCardsRenderer.h"
#include "engine/Camera.h"
#include "engine/Console.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Template.h"
#include "engine/TextAsset.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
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

void LoadClips(UIAnimationComp& animations)
{
    const std::string asset(CardFullScreenScene::CLIP_ASSET);
    if (const auto text = engine::Resources::Load<engine::TextAsset>(asset))
        UIAnimClipLoader::LoadInto(animations, text->Text(), asset);
    else
        engine::Console::Error("CardFullScreen: the clips '" + asset + "' could not be loaded");
}

void Build(engine::Scene)
{
    SceneObject* root = engine::ui::CreateUIObject(CardFullScreenPopulator::SCENE_NAME);
    root->AddComponent<engine::ui::Canvas>();
    root->AddComponent<engine::ui::GraphicRaycaster>();
    auto* popup = root->AddComponent<CardFullScreenPopulator>();
    if (!CardUITools::Exists())
        CardTemplates::AssignInventoryTemplates(*Part(*root, "CardUITools")->AddComponent<CardUITools>());

    // The athlete card and its texts.
    SceneObject* info = Part(*root, "CardInfo", false);
    popup->m_cardInfoObject = info;
    if (const auto layout = engine::Resources::Load<engine::Template>(std::string(CardTemplates::CARD_LRG))) {
        SceneObject* cardNode = engine::Object::Instantiate(layout, info->GetTransform());
        if (auto* card = cardNode->GetComponent<UILargeCard>()) {
            card->CardFullScreenPopulator = engine::Ref<ICardFullScreenView>(popup);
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
    for (int layout = 0; layout < 4; ++layout)
        node.m_CardFullScreenObjects.push_back({engine::Ref<SceneObject>(Part(*skills, "Layout" + std::to_string(layout)))});
    for (int slot = 0; slot < 3; ++slot) {
        SceneObject* skill = Part(*skills, "Skill" + std::to_string(slot));
        node.m_skillGeneralObjects.push_back({engine::Ref<SceneObject>(skill)});
        node.m_skillGeneralTittleTexts.push_back({engine::Ref<engine::ui::Text>(Label(*skill, "Title"))});
        node.m_skillGeneralTexts.push_back({engine::Ref<engine::ui::Text>(Label(*skill, "Body"))});
    }
    node.m_cardBio = popup->m_playerQuote;
    popup->m_skill0 = node.m_skillGeneralObjects[0][0];
    popup->m_skill1 = node.m_skillGeneralObjects[1][0];
    SceneObject* frames = Part(*info, "SkillFrames");
    for (int index = 0; index < 4; ++index) {
        popup->m_skillFrames[static_cast<std::size_t>(index)] = Part(*frames, "frame_" + std::to_string(index), false);
        popup->m_skillFills[static_cast<std::size_t>(index)] = Part(*frames, "fill_" + std::to_string(index), false);
    }

    // The inventory item.
    SceneObject* inventory = Part(*root, "InventoryInfo", false);
    popup->m_inventoryInfoObject = inventory;
    popup->m_inventoryCardHolder = Part(*inventory, "InventoryCardHolder");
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
    popup->m_googlePlayBadge = Part(*root, "GooglePlayBadge", false);
    popup->m_otherPlatformBadge = Part(*root, "OtherPlatformBadge", false);

    // The effects' renderers draw on a canvas of their own, away from the popup's.
    auto* camera = SceneObject::Create("RenderCamera")->AddComponent<engine::Camera>();
    camera->SetEnabled(false);
    camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
    SceneObject* renderCanvas = engine::ui::CreateUIObject("RenderCanvas");
    auto* canvas = renderCanvas->AddComponent<engine::ui::Canvas>();
    canvas->SetRenderMode(engine::ui::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    auto* large = SceneObject::Create("CardLargeRenderer")->AddComponent<CardLargeRenderer>();
    large->m_renderCanvas = renderCanvas;
    large->m_renderCamera = camera;
    popup->m_largeCardRenderer = large;
    auto* small = SceneObject::Create("SmallCardsRenderer")->AddComponent<SmallCardsRenderer>();
    small->m_renderCanvas = renderCanvas;
    small->m_renderCamera = camera;
    popup->m_smallCardsRenderer = small;
}

}  // namespace

const std::vector<std::string_view>& CardFullScreenScene::Clips()
{
    static const std::vector<std::string_view> clips = {
        CardFullScreenPopulator::UNDERGLOW,   CardFullScreenPopulator::IN,          CardFullScreenPopulator::IN_CAPTAIN,
        CardFullScreenPopulator::OUT,         CardFullScreenPopulator::EVOCASH_IN,  CardFullScreenPopulator::EVOCASH_OUT,
        CardFullScreenPopulator::SHARE_FLASH, CardFullScreenPopulator::SHARE_ON,    CardFullScreenPopulator::SHARE_OFF};
    return clips;
}

void CardFullScreenScene::Register()
{
    engine::SceneManager::RegisterScene(CardFullScreenPopulator::SCENE_NAME, Build);
}

bool CardFullScreenScene::CheckContent()
{
    return UIAnimClipLoader::HasClips(std::string(CLIP_ASSET), Clips(), "full-screen card");
}
