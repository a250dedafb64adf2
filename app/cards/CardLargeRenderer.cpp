/*
 * Builds large cards out of sight and photographs them one by one into render textures. A set-up
 * call fills one slot per card; Update then starts a coroutine for the slot at `currindex`, which
 * shows the card, waits, renders it, binds the texture and moves the index on. A slot's number is
 * its position in the entries, textures, materials and mesh renderers alike, so these lists must
 * stay in step. enablecardToRender is a second way in, which puts one chosen card before the
 * camera on request. The merge methods hide and reveal the card's details.
 */
#include "app/cards/CardLargeRenderer.h"

#include <string>

#include "app/animation/UIAnimationComp.h"
#include "app/cards/CardTemplates.h"
#include "app/cards/UIInventoryCard.h"
#include "app/cards/UILargeCard.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Camera.h"
#include "engine/Console.h"
#include "engine/Material.h"
#include "engine/Object.h"
#include "engine/Renderer.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "gamedata/cards/CardDatabase.h"
#include "gamedata/cards/CardInstance.h"
#include "platform/localisation/LocalisationManager.h"

using engine::SceneObject;
using Tarnby::Localisation::LocalisationManager;

namespace {

// A template that is already set wins; the name is loaded only when there is none. The result may
// still be null, and callers then fall back to a bare node.
std::shared_ptr<engine::Template> Registered(std::shared_ptr<engine::Template> set, const std::string& name)
{
    return set ? set : engine::Resources::Load<engine::Template>(name);
}

void SetLabel(const engine::Ref<engine::ui::Text>& label, const std::string& text)
{
    if (engine::ui::Text* live = label.Get())
        live->SetText(text);
}

void Show(const engine::Ref<SceneObject>& node, bool shown)
{
    if (SceneObject* live = node.Get())
        live->SetActive(shown);
}

}  // namespace

// Replaces the first "%s" with "lrg", so a name like "xpcard_%s" would become "xpcard_lrg". An
// unknown item gives an empty name, which InventoryTemplateKind then counts as cash.
std::string CardLargeRenderer::LargeAnimName(int inventoryId)
{
    const InventoryItemsDataResource::InventoryItem* item = UIInventoryCard::Item(inventoryId);
    std::string name = item ? item->AnimName : std::string();
    if (const std::size_t at = name.find("%s"); at != std::string::npos)
        name.replace(at, 2, "lrg");
    return name;
}

// Hands back the card inactive, with its animation name in `animName`. The caller keeps that name
// because the animation is played again when the card's turn to be rendered comes.
SceneObject* CardLargeRenderer::CopyLargeInventoryCard(int inventoryId, std::shared_ptr<engine::Template> xpCard,
                                                       std::shared_ptr<engine::Template> evoCard,
                                                       std::shared_ptr<engine::Template> cashCard, engine::Transform* parent,
                                                       std::string& animName)
{
    animName = LargeAnimName(inventoryId);
    const int kind = InventoryTemplateKind(animName);
    const std::shared_ptr<engine::Template> original =
        kind == 0   ? Registered(std::move(xpCard), CardTemplates::InventoryName("xp", "lrg"))
        : kind == 1 ? Registered(std::move(evoCard), CardTemplates::InventoryName("evo", "lrg"))
                    : Registered(std::move(cashCard), CardTemplates::InventoryName("cash", "lrg"));
    // The bare node has neither of the components looked up below, so filling and animating are
    // passed over.
    SceneObject* card = original ? engine::Object::Instantiate(original, parent)
                                 : SceneObject::Create("LargeInventoryCard" + std::to_string(inventoryId), parent);
    if (auto* large = card->GetComponent<UIInventoryCardLarge>())
        large->Populate(inventoryId);
    if (auto* animations = card->GetComponent<UIAnimationComp>())
        animations->PlayAnimByName(animName);
    card->SetActive(false);
    return card;
}

// The tests run in order: "xpcard" wins over the rest, and a name holding both "evocard" and
// "cashcard" counts as cash, as does a name with none of them.
int CardLargeRenderer::InventoryTemplateKind(const std::string& animName)
{
    if (animName.find("xpcard") != std::string::npos)
        return 0;
    if (animName.find("evocard") != std::string::npos && animName.find("cashcard") == std::string::npos)
        return 1;
    return 2;
}

// Fills only what is still unset, so it can run before each set-up without replacing templates,
// canvas or camera.
void CardLargeRenderer::ResolveDefaults()
{
    m_largeAthleteCard = Registered(m_largeAthleteCard, std::string(CardTemplates::CARD_LRG));
    m_largeXPCard = Registered(m_largeXPCard, CardTemplates::InventoryName("xp", "lrg"));
    m_largeEvoCard = Registered(m_largeEvoCard, CardTemplates::InventoryName("evo", "lrg"));
    m_largeCashCard = Registered(m_largeCashCard, CardTemplates::InventoryName("cash", "lrg"));
    if (!m_renderCanvas)
        m_renderCanvas = GetSceneObject();
    if (!m_renderCamera) {
        SceneObject* node = SceneObject::Create("RenderCamera", GetTransform());
        auto* camera = node->AddComponent<engine::Camera>();
        camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
        // The camera stays off between shots; RenderSlot enables it and asks for the frame itself.
        camera->SetEnabled(false);
        m_renderCamera = camera;
    }
}

// Gives the slot's texture, making it on first use and returning the same one afterwards, so
// materials bound to it stay valid. Asking for slot 2 of an empty list grows it to three, with 0
// and 1 empty until they are asked for.
std::shared_ptr<engine::RenderTexture> CardLargeRenderer::SlotTexture(int index)
{
    // Tested before the cast, which would turn -1 into a huge slot number.
    if (index < 0)
        return nullptr;
    const auto slot = static_cast<std::size_t>(index);
    if (slot >= m_renderTextures.size())
        m_renderTextures.resize(slot + 1);
    if (!m_renderTextures[slot])
        m_renderTextures[slot] = std::make_shared<engine::RenderTexture>(TEXTURE_WIDTH, TEXTURE_HEIGHT);
    return m_renderTextures[slot];
}

SceneObject* CardLargeRenderer::Copy(const std::shared_ptr<engine::Template>& original, const std::string& fallbackName)
{
    engine::Transform* parent = m_renderCanvas ? m_renderCanvas->GetTransform() : GetTransform();
    if (original)
        return engine::Object::Instantiate(original, parent);
    // Without the layouts the slot still exists, with nothing on it.
    return SceneObject::Create(fallbackName, parent);
}

// Makes the card, fills it and appends its slot. If the database can't make the card, the slot
// still exists and its card keeps the template's own content.
SceneObject* CardLargeRenderer::CreateAthleteSlot(int cardId, int level, bool remember)
{
    SceneObject* card = Copy(m_largeAthleteCard, "LargeCard" + std::to_string(m_entries.size()));
    std::shared_ptr<CardInstance> instance;
    if (const CardDatabase* database = FindSingleton<CardDatabase>())
        instance = database->InstantiateCard(cardId, "0", level);
    if (UILargeCard* large = card->GetComponent<UILargeCard>(); large && instance)
        large->Load(instance, true);
    // A null instance is stored too, so one unknown id doesn't shift the instances after it.
    if (remember)
        m_instancesToCreate.push_back(instance);
    card->SetActive(false);
    Entry entry;
    entry.m_cardId = cardId;
    entry.m_level = level;
    entry.m_card = card;
    // Read before the push, so the size is the number of the slot being added: the first card gets
    // 0.
    entry.m_texture = SlotTexture(static_cast<int>(m_entries.size()));
    m_entries.push_back(std::move(entry));
    return card;
}

// Can be called by itself, hence its own ResolveDefaults. The camera's object is switched off
// while the card is built, and RenderSlot switches it on again.
void CardLargeRenderer::CreateLargeInvCard(int InventoryId)
{
    ResolveDefaults();
    if (engine::Camera* camera = m_renderCamera.Get())
        camera->GetSceneObject()->SetActive(false);
    std::string animName;
    SceneObject* card = CopyLargeInventoryCard(InventoryId, m_largeXPCard, m_largeEvoCard, m_largeCashCard,
                                               m_renderCanvas ? m_renderCanvas->GetTransform() : GetTransform(), animName);
    Entry entry;
    entry.m_inventoryId = InventoryId;
    entry.m_card = card;
    entry.m_animName = animName;
    entry.m_texture = SlotTexture(static_cast<int>(m_entries.size()));
    m_entries.push_back(std::move(entry));
}

// Card ids take precedence: with three card ids and two inventory ids, three athlete slots are
// made and the inventory ids are ignored. With both lists empty it returns before rendering is
// enabled.
void CardLargeRenderer::SetUp(const std::vector<int>& inventoryIds, const std::vector<int>& cardIds, int level, bool merge)
{
    ResolveDefaults();
    // A merge neither clears the remembered instances nor adds to them.
    if (!merge)
        m_instancesToCreate.clear();
    m_amountDrafted = static_cast<int>(!cardIds.empty() ? cardIds.size() : inventoryIds.size());
    if (m_amountDrafted == 0)
        return;
    if (!cardIds.empty()) {
        for (const int id : cardIds) {
            SceneObject* card = CreateAthleteSlot(id, level, !merge);
            if (merge) {
                HidePlayer(card);
                // With several ids the last card stays here, and it is the one ShowPlayer reveals.
                m_LargeCard = card;
            }
        }
    } else {
        for (const int id : inventoryIds)
            CreateLargeInvCard(id);
    }
    m_isCardsCreated = true;
    m_takignRenderTexture = false;
}

void CardLargeRenderer::DraftTexturesSetUp(const std::vector<int>& inventoryIds, const std::vector<int>& cardIds, int cardLevel,
                                           int /*TextType*/)
{
    // A level of -1 stands for "not given" and becomes 1.
    SetUp(inventoryIds, cardIds, cardLevel == -1 ? 1 : cardLevel, false);
}

void CardLargeRenderer::MergeTexturesSetUp(const std::vector<int>& inventoryIds, const std::vector<int>& cardIds)
{
    SetUp(inventoryIds, cardIds, 1, true);
}

void CardLargeRenderer::Update()
{
    if (!m_isCardsCreated)
        return;
    timer += engine::Time::DeltaTime();
    // Starts a render only when the interval has passed, slots remain and none is in progress. The
    // timer runs on during a render, so the next one may start as soon as the last has ended.
    if (timer > RENDER_INTERVAL && currindex < m_amountDrafted && !m_takignRenderTexture) {
        timer = 0.0f;
        CreateTexture();
    }
}

void CardLargeRenderer::CreateTexture()
{
    if (currindex < 0 || currindex >= static_cast<int>(m_entries.size()))
        return;
    // Raised before the coroutine starts, so that Update doesn't launch a second render while this
    // one waits.
    m_takignRenderTexture = true;
    StartCoroutine(RenderSlot(currindex));
}

// Only the slot number is carried across the wait. The entry is looked up again afterwards,
// because a reference into the vector would dangle if slots were added meanwhile.
engine::Routine CardLargeRenderer::RenderSlot(int index)
{
    // A stopped render must not hold the next one back.
    struct Release
    {
        engine::Ref<CardLargeRenderer> renderer;
        // Also runs when the coroutine is destroyed at its wait and never gets to the reset near
        // its end. The Ref covers a renderer that has gone by then.
        ~Release()
        {
            if (CardLargeRenderer* live = renderer.Get())
                live->m_takignRenderTexture = false;
        }
    } release{engine::Ref<CardLargeRenderer>(this)};

    const auto slot = static_cast<std::size_t>(index);
    if (SceneObject* card = m_entries[slot].m_card.Get()) {
        card->SetActive(true);
        // A negative card id marks an inventory slot. Its animation was first played before the
        // card was deactivated, so it is started again now that the card is active.
        if (m_entries[slot].m_cardId < 0)
            if (auto* animations = card->GetComponent<UIAnimationComp>())
                animations->PlayAnimByName(m_entries[slot].m_animName);
    }
    co_yield engine::WaitForSeconds{RENDER_DELAY};

    const std::shared_ptr<engine::RenderTexture> texture = SlotTexture(index);
    // The target is set before the camera is enabled, so nothing is drawn into the previous slot's
    // texture. Without a camera the slot still counts as done and the queue moves on.
    if (engine::Camera* camera = m_renderCamera.Get()) {
        camera->SetTargetTexture(texture);
        camera->GetSceneObject()->SetActive(true);
        camera->SetEnabled(true);
        camera->Render();
        if (!m_keepCameraAndCardLarge)
            camera->SetEnabled(false);
    }
    // Materials and mesh renderers are optional for each slot: where a list is shorter, the
    // picture simply stays in its texture.
    if (slot < m_renderTextMaterials.size() && m_renderTextMaterials[slot]) {
        m_renderTextMaterials[slot]->SetTexture(BASE_MAP, texture);
        if (slot < m_MeshRendererComps.size())
            if (engine::Renderer* mesh = m_MeshRendererComps[slot].Get())
                mesh->SetSharedMaterial(m_renderTextMaterials[slot]);
    }
    m_entries[slot].m_rendered = true;
    // `release` runs only after the body ends, so the flag is cleared here as well. Listeners of
    // the event below then find no render in progress and the index already on the next slot.
    m_takignRenderTexture = false;
    ++currindex;
    m_largeRendererCompleted.Raise();
}

// Needs instances remembered by a draft set-up of athlete cards; with none it returns silently,
// while an index outside the prepared slots is logged. The camera is left enabled, unlike after a
// normal RenderSlot.
void CardLargeRenderer::enablecardToRender(int index)
{
    if (m_instancesToCreate.empty())
        return;
    if (index < 0 || index >= static_cast<int>(m_entries.size()) || index >= static_cast<int>(m_instancesToCreate.size())) {
        engine::Console::Error("CardLargeRenderer: no card " + std::to_string(index) + " was prepared", this);
        return;
    }
    // The cards share one canvas and one camera, so the others are hidden before the chosen one is
    // shown.
    for (const Entry& entry : m_entries)
        Show(entry.m_card, false);
    Entry& entry = m_entries[static_cast<std::size_t>(index)];
    engine::Camera* camera = m_renderCamera.Get();
    if (camera) {
        camera->GetSceneObject()->SetActive(true);
        camera->SetEnabled(true);
    }
    if (SceneObject* card = entry.m_card.Get()) {
        card->SetActive(true);
        if (auto* large = card->GetComponent<UILargeCard>())
            if (const auto& instance = m_instancesToCreate[static_cast<std::size_t>(index)])
                large->Load(instance, true);
    }
    if (camera)
        camera->SetTargetTexture(SlotTexture(index));
    entry.m_rendered = true;
}

// Changes only the first slot's card and asks for no render.
void CardLargeRenderer::LoadUiCard(std::shared_ptr<CardInstance> cardInstance)
{
    if (m_entries.empty())
        return;
    if (SceneObject* card = m_entries.front().m_card.Get())
        if (auto* large = card->GetComponent<UILargeCard>())
            large->Load(std::move(cardInstance), true);
}

// Works on the first slot. Null masks the name, both stats and the position; a card writes the
// real values.
void CardLargeRenderer::SwithcMergeCardInfo(const CardInstance* cardInstance)
{
    SceneObject* card = m_entries.empty() ? nullptr : m_entries.front().m_card.Get();
    UILargeCard* large = card ? card->GetComponent<UILargeCard>() : nullptr;
    if (!large)
        return;
    if (!cardInstance) {
        for (const auto* label : {&large->m_name, &large->m_attack, &large->m_defense})
            SetLabel(*label, HIDDEN_TEXT);
        large->SetPositionText(HIDDEN_TEXT);
        return;
    }
    SetLabel(large->m_name, cardInstance->GetCardData().GetName());
    SetLabel(large->m_attack, std::to_string(cardInstance->GetStat(CardStat::StatAttack)));
    SetLabel(large->m_defense, std::to_string(cardInstance->GetStat(CardStat::StatDefense)));
    // A sub-position outside the enum keeps the old position text, though the name and stats above
    // have already changed.
    const int sub = static_cast<int>(cardInstance->GetCardData().GetAthleteSubPosition());
    if (sub < 0 || sub >= static_cast<int>(PositionData::EAthleteSubPosition::AthleteSubPositionCount))
        return;
    // Sub-position 3 gives "SUB_POSITION_LONG_03". Without a localisation manager the key itself
    // is shown.
    const std::string key = "SUB_POSITION_LONG_0" + std::to_string(sub);
    large->SetPositionText(LocalisationManager::Exists() ? LocalisationManager::Instance()->Translate(key) : key);
}

void CardLargeRenderer::HidePlayer(SceneObject* card)
{
    UILargeCard* large = card ? card->GetComponent<UILargeCard>() : nullptr;
    if (!large)
        return;
    for (const auto* label : {&large->m_attack, &large->m_defense, &large->m_name})
        SetLabel(*label, HIDDEN_TEXT);
    large->SetPositionText(HIDDEN_TEXT);
    Show(large->FuseSiluete, true);
    Show(large->CardImageNode, false);
}

void CardLargeRenderer::ShowPlayer()
{
    SceneObject* card = m_LargeCard.Get();
    UILargeCard* large = card ? card->GetComponent<UILargeCard>() : nullptr;
    // Does nothing unless the silhouette is showing, so a repeated call has no effect. The masked
    // labels aren't restored here; SwithcMergeCardInfo writes those of the first slot.
    if (!large || !large->FuseSiluete || !large->FuseSiluete->ActiveSelf())
        return;
    Show(large->FuseSiluete, false);
    Show(large->CardImageNode, true);
}
