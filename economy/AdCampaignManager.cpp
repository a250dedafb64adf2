/*
 * Loads a bundle of UI replacements and lays them over whatever screen is showing. The finished
 * download starts two independent routines, one for strings and one for the swap list with its
 * sprites; each scene change then runs ApplyUISwaps over the list. m_uiSwaps and m_reverseSwaps
 * grow in step and share indices: a forward pass writes what a target showed into the reverse
 * entry, and the reverse pass of UnloadCampaign reads it back. Nodes are located by name, either
 * along a path or inside the remembered tray.
 */
#include "economy/AdCampaignManager.h"

#include <functional>

#include "app/content/DWKAssetBundleManager.h"
#include "app/navigation/UITransitionManager.h"
#include "app/ui/LocaliseText.h"
#include "core/logging/Log.h"
#include "core/logging/LogID.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"
#include "engine/TextAsset.h"
#include "engine/Texture2D.h"
#include "engine/Transform.h"
#include "engine/content/ContentBundle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/localisation/LocalisationManager.h"
#include "platform/localisation/LocalisationManifest.h"

using Tarnby::Localisation::LocalisationDynamicManifest;
using Tarnby::Localisation::LocalisationManager;
using Tarnby::Localisation::LocalisationManifest;

namespace {

constexpr std::string_view STRING_TABLE_MANIFEST = "DynamicLocalisationManifest";
constexpr int TEXTURE_PATH_COUNT = 3;

void EraseAll(std::string& text, std::string_view part)
{
    // The search resumes at the place of the cut, so `part` must not be empty: an empty match
    // would be found there again and again.
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at))
        text.erase(at, part.size());
}

std::vector<std::string> Split(const std::string& path, char separator)
{
    std::vector<std::string> segments;
    std::size_t start = 0;
    for (std::size_t at = path.find(separator); at != std::string::npos; at = path.find(separator, start))
    {
        segments.push_back(path.substr(start, at - start));
        start = at + 1;
    }
    // The rest after the last separator is added even when empty, so the result has at least one
    // segment: "a/b" gives a and b, the empty path gives one empty segment.
    segments.push_back(path.substr(start));
    return segments;
}

// Depth first, the node itself first, inactive nodes included.
engine::SceneObject* FindInHierarchy(engine::SceneObject* node, const std::function<bool(engine::SceneObject&)>& matches,
                                     bool activeOnly)
{
    // With activeOnly an inactive node hides its whole subtree, since the search does not go below
    // it.
    if (node == nullptr || (activeOnly && !node->ActiveInHierarchy()))
        return nullptr;
    if (matches(*node))
        return node;
    engine::Transform* transform = node->GetTransform();
    for (int i = 0; i < transform->ChildCount(); ++i)
        if (engine::SceneObject* found = FindInHierarchy(transform->GetChild(i)->GetSceneObject(), matches, activeOnly))
            return found;
    return nullptr;
}

struct PathWalk
{
    engine::SceneObject* m_end = nullptr;
    std::vector<engine::SceneObject*> m_matched;
    /// The match of the last segment; none when it had none.
    engine::SceneObject* m_last = nullptr;
};

// The first segment names the scene object itself; a segment without a match leaves the walk
// where it was, so a missing middle node still finds the node after it.
PathWalk WalkPath(engine::SceneObject* start, const std::string& context)
{
    PathWalk walk;
    walk.m_end = start;
    const std::vector<std::string> segments = Split(context, '/');
    // "ShopScreen/panel/title" looks for panel from the start object, then for title from panel. A
    // path of one segment matches nothing and ends at the start.
    for (std::size_t i = 1; i < segments.size(); ++i)
    {
        const std::string& segment = segments[i];
        engine::SceneObject* match =
            FindInHierarchy(walk.m_end, [&](engine::SceneObject& object) { return object.Name() == segment; }, false);
        // Overwritten for each segment, with null on a miss, so m_last speaks for the final
        // segment while m_end keeps the nearest match.
        walk.m_last = match;
        if (match == nullptr)
            continue;
        walk.m_end = match;
        walk.m_matched.push_back(match);
    }
    return walk;
}

std::string Attribute(const pugi::xml_node& element, const char* name) { return element.attribute(name).as_string(); }

std::string TextureAttributeName(const std::string& pattern, int index)
{
    // "texture_path_{0}" with index 2 becomes "texture_path_2"; a pattern without the marker comes
    // back unchanged.
    std::string name = pattern;
    const std::size_t at = name.find("{0}");
    if (at != std::string::npos)
        name.replace(at, 3, std::to_string(index));
    return name;
}

}  // namespace

// The lists start empty already; clearing them here could drop swaps loaded before Start.
void AdCampaignManager::Start()
{
    if (UITransitionManager* transitions = FindSingleton<UITransitionManager>())
    {
        transitions->SceneChanged.Add(this, &AdCampaignManager::OnSceneChanged);
        m_transitions = engine::Ref<UITransitionManager>(transitions);
    }
}

void AdCampaignManager::OnDisable()
{
    if (UITransitionManager* transitions = m_transitions.Get())
        transitions->SceneChanged.RemoveOwner(this);
    m_transitions = {};
}

// The flag is not looked at: the cached bundle itself decides, and without one no routine starts.
void AdCampaignManager::DownloadAdCampaignComplete(bool /*loaded*/)
{
    targetPlatform = "android";
    m_adCampaignBundle = DWKAssetBundleManager::GetAssetBundle(DWKAssetBundleManager::AD_CAMPAIGN_FILE);
    if (!m_adCampaignBundle)
        return;
    StartCoroutine(LoadStringTable());
    StartCoroutine(LoadUISwaps());
}

engine::Routine AdCampaignManager::LoadStringTable()
{
    // The local copy keeps the bundle alive while the routine waits, even if the member is reset
    // or replaced meanwhile. LoadUISwaps holds one for the same reason.
    const std::shared_ptr<engine::content::ContentBundle> bundle = m_adCampaignBundle;
    if (!bundle)
        co_return;
    LocalisationManifest::RegisterAssetTypes();
    const std::shared_ptr<engine::content::AssetLoadOperation> load = bundle->LoadAssetAsync(STRING_TABLE_MANIFEST);
    co_yield load;
    const std::shared_ptr<LocalisationDynamicManifest> manifest = load->GetAsset<LocalisationDynamicManifest>();
    if (!manifest || !LocalisationManager::Exists())
        co_return;
    manifest->Initialise(bundle);
    // Runs as a routine of its own, so the end of LoadStringTable does not mean that the strings
    // are in place yet.
    StartCoroutine(LocalisationManager::Instance()->AddLocalizationSetAsync(manifest));
}

engine::Routine AdCampaignManager::LoadUISwaps()
{
    const std::shared_ptr<engine::content::ContentBundle> bundle = m_adCampaignBundle;
    if (!bundle)
        co_return;
    const std::shared_ptr<engine::content::AssetLoadOperation> fileLoad = bundle->LoadAssetAsync(m_textureSwapsFilePath);
    co_yield fileLoad;
    const std::shared_ptr<engine::TextAsset> file = fileLoad->GetAsset<engine::TextAsset>();
    if (!file)
        co_return;
    m_uiSwapXmlDoc.LoadXml(file->Text());
    if (!m_uiSwapXmlDoc.first_child())
        co_return;
    // Cleared only after the file proved to have content. From here the lists fill one swap at a
    // time, so a scene change during the texture loads applies just those that have arrived.
    m_uiSwaps.clear();
    m_reverseSwaps.clear();

    // Every element is read before the first texture load waits, so the document is not walked
    // across frames.
    std::vector<std::pair<UI_SWAP, std::string>> pending;
    for (const pugi::xml_node& element : m_uiSwapXmlDoc.child("ui_swaps").children("ui_swap"))
    {
        UI_SWAP swap;
        swap.nodeTagScene = Attribute(element, "node_tag_scene");
        swap.nodeTag = Attribute(element, "node_tag");
        swap.nodeContext = Attribute(element, "node_context");
        swap.text = Attribute(element, "text");
        // "[ID_BRAND_TITLE]" loses its prefix and bracket and becomes the key "BRAND_TITLE".
        EraseAll(swap.text, "[ID_");
        EraseAll(swap.text, "]");
        swap.nodeToTurnOnTag = Attribute(element, "node_to_turn_on_tag");
        swap.nodeToTurnOffTag = Attribute(element, "node_to_turn_off_tag");
        swap.nodeToTurnOnContext = Attribute(element, "node_to_turn_on_context");
        swap.nodeToTurnOffContext = Attribute(element, "node_to_turn_off_context");
        std::string textureName;
        // The first non-empty attribute wins: with texture_path_0 empty and texture_path_1
        // missing, texture_path_2 is used.
        for (int i = 0; i < TEXTURE_PATH_COUNT && textureName.empty(); ++i)
            textureName = Attribute(element, TextureAttributeName(m_textureFilePath, i).c_str());
        pending.emplace_back(std::move(swap), std::move(textureName));
    }

    for (auto& [swap, textureName] : pending)
    {
        if (textureName.empty())
        {
            // The clone must come before the move empties the swap. Both lists grow with no wait
            // in between, so index i names the same swap in both.
            m_reverseSwaps.push_back(swap.Clone());
            m_uiSwaps.push_back(std::move(swap));
            continue;
        }
        std::string highResolution = textureName;
        // "banner_iOS768_p.png" is tried first as "banner_iOS1536_p.png"; 8 is the length of the
        // replaced piece.
        if (const std::size_t at = highResolution.find("iOS768_p"); at != std::string::npos)
            highResolution.replace(at, 8, "iOS1536_p");
        std::shared_ptr<engine::content::AssetLoadOperation> load = bundle->LoadAssetAsync(m_bundleAssetsFilePath + highResolution);
        co_yield load;
        const auto isImage = [](const std::shared_ptr<engine::content::AssetLoadOperation>& operation) {
            return operation->GetAsset<engine::Texture2D>() || operation->GetAsset<engine::Sprite>();
        };
        // The name as written is the second try, skipped when it equals the one that just failed.
        if (!isImage(load) && highResolution != textureName)
        {
            load = bundle->LoadAssetAsync(m_bundleAssetsFilePath + textureName);
            co_yield load;
        }
        std::shared_ptr<engine::Sprite> sprite = load->GetAsset<engine::Sprite>();
        if (!sprite)
            sprite = MakeSwapSprite(load->GetAsset<engine::Texture2D>());
        if (!sprite)
        {
            Log::Warning(LogID::CORE, "Ad campaign: the texture \"{0}\" of a swap for \"{1}\" cannot be loaded; the swap is dropped",
                         textureName, swap.nodeTagScene);
            continue;
        }
        swap.textureSprite = std::move(sprite);
        m_reverseSwaps.push_back(swap.Clone());
        m_uiSwaps.push_back(std::move(swap));
    }
}

std::shared_ptr<engine::Sprite> AdCampaignManager::MakeSwapSprite(const std::shared_ptr<engine::Texture2D>& texture)
{
    if (!texture)
        return nullptr;
    const engine::Rect whole{0.0f, 0.0f, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    const std::string& name = texture->Name();
    // The name need only contain the marker. A texture 128 wide gets 128 / 4 = 32 on each side;
    // the division drops any remainder.
    if (name.find(MENU_BUTTON_TEXTURE) == std::string::npos)
        return std::make_shared<engine::Sprite>(name, texture, whole);
    // A quarter of the width on every side, so the button stretches as a nine-slice.
    const auto border = static_cast<float>(texture->Width() / 4);
    return std::make_shared<engine::Sprite>(name, texture, whole, engine::Vector2{0.5f, 0.5f}, MENU_BUTTON_PIXELS_PER_UNIT,
                                            engine::Vector4{border, border, border, border});
}

void AdCampaignManager::OnSceneChanged(const std::string& /*scene*/)
{
    // Runs before the tray lookup, so a tray that first appears with this change is searched from
    // the next change on.
    ApplyUISwaps(false);
    engine::SceneObject* tray = engine::SceneObject::Find(MENU_TRAY_NAME);
    if (tray != m_menuTray.Get())
        m_menuTray = engine::Ref<engine::SceneObject>(tray);
}

void AdCampaignManager::ApplyUISwaps(bool reverse)
{
    for (std::size_t i = 0; i < m_uiSwaps.size(); ++i)
    {
        const UI_SWAP& swap = reverse && i < m_reverseSwaps.size() ? m_reverseSwaps[i] : m_uiSwaps[i];
        engine::SceneObject* sceneObject = engine::SceneObject::Find(swap.nodeTagScene);
        if (sceneObject == nullptr)
            continue;
        // A tag takes precedence and is looked up from the tray, not below sceneObject. With tag
        // and context both empty there is no target.
        engine::SceneObject* target =
            !swap.nodeTag.empty() ? GetFirstChildWithTag(swap.nodeTag) : GetChildByContext(sceneObject, swap.nodeContext);
        // Null in the reverse pass, so undoing does not overwrite what was recorded.
        UI_SWAP* record = !reverse && i < m_reverseSwaps.size() ? &m_reverseSwaps[i] : nullptr;
        if (target != nullptr)
        {
            // The image is tried first, so a target with both an image and a text has its sprite
            // swapped and its label left.
            if (auto* image = target->GetComponentInChildren<engine::ui::Image>())
            {
                // A pass over art the campaign already swapped must not take it for the original.
                if (record != nullptr && image->GetSprite() != swap.textureSprite)
                    record->textureSprite = image->GetSprite();
                image->SetSprite(swap.textureSprite);
            }
            else if (auto* label = target->GetComponentInChildren<engine::ui::Text>())
            {
                auto* localised = label->GetSceneObject()->GetComponent<LocaliseText>();
                // A localised label keeps its key, so the reverse pass can give it back.
                const std::string shown = localised != nullptr ? localised->Key() : label->GetText();
                if (record != nullptr && shown != swap.text)
                    record->text = shown;
                if (localised != nullptr)
                    localised->SetText(swap.text, std::nullopt);
            }
        }
        // Done even without a target, since a swap may exist just to switch nodes.
        if (!swap.nodeToTurnOnContext.empty())
            TurnOnNodeByContext(sceneObject, swap.nodeToTurnOnContext);
        if (!swap.nodeToTurnOffContext.empty())
            TurnOffNodeByContext(sceneObject, swap.nodeToTurnOffContext);
    }
    m_onUnSwapDone.Raise();
}

engine::SceneObject* AdCampaignManager::GetChildByContext(engine::SceneObject* node, const std::string& context) const
{
    if (context.empty())
        return nullptr;
    // Returns m_end, not m_last: when trailing segments have no match, the nearest node reached is
    // the target, possibly the start object itself.
    return WalkPath(node, context).m_end;
}

engine::SceneObject* AdCampaignManager::GetFirstChildWithTag(const std::string& tag, engine::SceneObject* node) const
{
    engine::SceneObject* tray = m_menuTray.Get();
    if (node == nullptr && tray == nullptr)
        return engine::SceneObject::Find(tag);
    if (tray == nullptr)
        return nullptr;
    // "shop_button_ad" in the swap file thus finds the tray's "shop_button"; while no tray is
    // known, the full name is looked up above instead.
    std::string name = tag;
    EraseAll(name, "_ad");
    return FindInHierarchy(node != nullptr ? node : tray, [&](engine::SceneObject& object) { return object.Name() == name; }, true);
}

void AdCampaignManager::TurnOnNodeByContext(engine::SceneObject* node, const std::string& context) const
{
    if (context.empty() || context.find("brand_permanent") != std::string::npos || context.find("brand_gift") != std::string::npos)
        return;
    // Switching every match on, middle nodes included, keeps a child from staying hidden under an
    // inactive parent on the path. The walk is finished before the first node changes.
    for (engine::SceneObject* matched : WalkPath(node, context).m_matched)
        matched->SetActive(true);
}

void AdCampaignManager::TurnOffNodeByContext(engine::SceneObject* node, const std::string& context) const
{
    if (context.empty())
        return;
    // Using m_last means that a path whose final node is missing switches off nothing, rather than
    // the parent that m_end would give.
    if (engine::SceneObject* last = WalkPath(node, context).m_last)
        last->SetActive(false);
}

void AdCampaignManager::UnloadCampaign()
{
    if (!m_isCampaignRunning)
        return;
    if (m_adCampaignBundle && LocalisationManager::Exists())
    {
        LocalisationManifest::RegisterAssetTypes();
        if (auto manifest = m_adCampaignBundle->LoadAsset<LocalisationDynamicManifest>(STRING_TABLE_MANIFEST))
        {
            manifest->Initialise(m_adCampaignBundle);
            LocalisationManager::Instance()->RemoveLocalizationSet(manifest.get());
        }
    }
    // Reaches just the objects in the loaded scenes. The flag falls afterwards, so a second call
    // does nothing.
    ApplyUISwaps(true);
    m_isCampaignRunning = false;
}

bool AdCampaignManager::HasStadiumColours() const
{
    return m_isCampaignRunning && m_playerStadiumColours.size() == 2 && m_opponentStadiumColours.size() == 2;
}
