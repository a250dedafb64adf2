/*
 * Makes copies of the consumed cards on an off-screen canvas and draws them one after another into
 * textures. DraftTexturesSetUp creates the copies and sets the count, Update waits out a delay and
 * starts RenderAll, and RenderAll shows, draws and hides one copy at a time. Copies, textures,
 * materials and mesh renderers are matched by index, so their order must be kept.
 */
#include "cards/fullscreen/SmallCardsRenderer.h"

#include "app/cards/CardLargeRenderer.h"
#include "app/cards/CardTemplates.h"
#include "app/cards/CardUITools.h"
#include "app/cards/UICard.h"
#include "app/cards/UIInventoryCard.h"
#include "app/cards/UILargeCard.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Camera.h"
#include "engine/Console.h"
#include "engine/Material.h"
#include "engine/Renderer.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "gamedata/cards/CardDatabase.h"
#include "gamedata/cards/CardInstance.h"

using engine::SceneObject;

namespace {

// Where the render camera looks at the copies: the feed's small cards, or the large ones.
const engine::Vector3 FEED_CAMERA_POSITION(69.7f, -112.3f, -560.0f);
// Only the depth differs from the feed position: the camera stands 808 units further back for the
// large cards.
const engine::Vector3 LARGE_CAMERA_POSITION(69.7f, -112.3f, -1368.0f);

template <class T>
T At(const std::vector<T>& list, int i)
{
    // An index outside the list, negative ones included, gives an empty value instead of failing.
    // In a list of four, index 4 already does.
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)] : T();
}

// A copy is made in its layout's state: it shows what the widget showed again.
void CopyLook(SceneObject& widget, SceneObject& copy)
{
    // The copy loads the very card instance that the widget holds, so nothing is looked up again.
    if (UICard* athlete = widget.GetComponent<UICard>())
        if (UICard* copied = copy.GetComponent<UICard>())
            copied->Load(athlete->GetCardInstance());
    if (const UIInventoryCard* item = widget.GetComponent<UIInventoryCard>())
        if (CardUITools* tools = CardUITools::Exists() ? CardUITools::Instance() : nullptr)
            tools->PopulateInventoryCard(&copy, item->InventoryID, item->VariableXP, std::nullopt, false);
}

}  // namespace

engine::Transform* SmallCardsRenderer::Canvas() const
{
    // Without a render canvas the copies go under this object, so they still have a parent.
    return m_renderCanvas ? m_renderCanvas->GetTransform() : GetTransform();
}

void SmallCardsRenderer::CreateLargeInvCard(int InventoryId)
{
    if (engine::Camera* camera = m_renderCamera.Get())
        camera->GetSceneObject()->SetActive(false);
    std::string animName;
    SceneObject* card = CardLargeRenderer::CopyLargeInventoryCard(InventoryId, m_largeXPCard, m_largeEvoCard, m_largeCashCard,
                                                                  Canvas(), animName);
    // Names are added for inventory cards only, while createdCards also holds athletes, so the two
    // lists need not share indices.
    animStrings.push_back(animName);
    createdCards.emplace_back(card);
}

void SmallCardsRenderer::DraftTexturesSetUp(const std::vector<SceneObject*>& cardObjects,
                                            const std::vector<std::shared_ptr<engine::Material>>& /*materials*/, bool isfeed)
{
    if (isfeed) {
        if (engine::Camera* camera = m_renderCamera.Get())
            camera->GetTransform()->SetLocalPosition(FEED_CAMERA_POSITION);
        for (SceneObject* widget : cardObjects) {
            SceneObject* copy = widget ? engine::Object::Instantiate(widget, Canvas()) : nullptr;
            if (!copy) {
                engine::Console::Error("SmallCardsRenderer: a consumed card could not be copied", this);
                copy = SceneObject::Create("MissingCard", Canvas());
            }
            CopyLook(*widget, *copy);
            // The copies all lie on the same spot in front of a fixed camera, which is why they
            // are hidden until their turn.
            copy->GetTransform()->SetLocalPosition(engine::Vector3::Zero());
            copy->SetActive(false);
            createdCards.emplace_back(copy);
        }
    } else {
        if (engine::Camera* camera = m_renderCamera.Get())
            camera->GetTransform()->SetLocalPosition(LARGE_CAMERA_POSITION);
        // The layout is loaded once and kept. If it cannot be loaded, a plain object takes the
        // card's place, so the count still matches the list.
        if (!m_largeAthleteCard)
            m_largeAthleteCard = engine::Resources::Load<engine::Template>(std::string(CardTemplates::CARD_LRG));
        for (SceneObject* widget : cardObjects) {
            if (const UIInventoryCard* item = widget ? widget->GetComponent<UIInventoryCard>() : nullptr) {
                CreateLargeInvCard(item->InventoryID);
                continue;
            }
            SceneObject* copy = m_largeAthleteCard ? engine::Object::Instantiate(m_largeAthleteCard, Canvas())
                                                   : SceneObject::Create("LargeCard", Canvas());
            const UICard* athlete = widget ? widget->GetComponent<UICard>() : nullptr;
            UILargeCard* large = copy->GetComponent<UILargeCard>();
            // The large card is loaded with a new instance made from the player's id, not with the
            // widget's own. If any piece is missing, the copy keeps the look of its layout.
            const CardDatabase* database = FindSingleton<CardDatabase>();
            if (athlete && large && database)
                if (std::shared_ptr<CardInstance> instance = database->InstantiateCard(athlete->PlayerID(), 1))
                    large->Load(std::move(instance), true);
            copy->SetActive(false);
            createdCards.emplace_back(copy);
        }
    }
    // Update does nothing until the flag is set, so it comes after the copies and their count.
    m_amountDrafted = static_cast<int>(cardObjects.size());
    m_isCardsCreated = true;
}

void SmallCardsRenderer::Update()
{
    if (!m_isCardsCreated)
        return;
    timer += engine::Time::DeltaTime();
    // The flag is set before the routine starts and is not cleared here, so later frames do not
    // start a second one.
    if (timer > START_DELAY && currindex < m_amountDrafted && !m_isCreatingCards) {
        m_isCreatingCards = true;
        StartCoroutine(RenderAll());
    }
}

// Each card is followed by a pause, the last one included, so three cards take three pauses. A
// missing copy or camera does not stop the loop.
engine::Routine SmallCardsRenderer::RenderAll()
{
    for (int i = 0; i < m_amountDrafted; ++i) {
        SceneObject* copy = At(createdCards, i).Get();
        engine::Camera* camera = m_renderCamera.Get();
        if (copy)
            copy->SetActive(true);
        if (camera) {
            camera->GetSceneObject()->SetActive(true);
            camera->SetEnabled(true);
        }
        // The large card's image is populated after the copy is activated and before the camera
        // draws, so that it is part of the picture.
        if (UILargeCard* large = copy ? copy->GetComponent<UILargeCard>() : nullptr)
            if (UiAthleteCardImage* image = large->CardImage.Get())
                image->Populate(false, nullptr, nullptr, nullptr);
        if (camera) {
            camera->SetTargetTexture(GetRenderTexture(i));
            camera->Render();
            camera->SetEnabled(false);
            camera->GetSceneObject()->SetActive(false);
        }
        // The copy is hidden before the pause; otherwise it would also appear in the next card's
        // picture.
        if (copy)
            copy->SetActive(false);
        customTimer = RENDER_PAUSE;
        ++currindex;
        co_yield engine::WaitForSeconds{customTimer};
    }
}

std::shared_ptr<engine::Material> SmallCardsRenderer::GetMaterial(int i) const { return At(m_renderTextMaterials, i); }

// Textures are made on first request and then reused. With four entries, asking for index 5 grows
// the list to six but creates only that texture; entry 4 stays empty until it is asked for. A
// negative index gives null.
std::shared_ptr<engine::RenderTexture> SmallCardsRenderer::GetRenderTexture(int i)
{
    if (i < 0)
        return nullptr;
    // The layout gives one texture per consumed card; a longer list gets textures of its own.
    if (static_cast<std::size_t>(i) >= m_renderTextures.size())
        m_renderTextures.resize(static_cast<std::size_t>(i) + 1);
    auto& texture = m_renderTextures[static_cast<std::size_t>(i)];
    if (!texture)
        texture = std::make_shared<engine::RenderTexture>(TEXTURE_WIDTH, TEXTURE_HEIGHT);
    return texture;
}

// Null means either an index out of range or a part that the effect's model did not have when the
// scene was built.
engine::Renderer* SmallCardsRenderer::GetFeedMeshRenderer(int i) const { return At(m_MeshRendererComps, i).Get(); }
engine::Renderer* SmallCardsRenderer::GetEvoMeshRenderer(int i) const { return At(m_evoMeshRendererComps, i).Get(); }
