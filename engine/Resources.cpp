#include "engine/Resources.h"

#include "engine/App.h"
#include "engine/ModelTemplate.h"
#include "engine/detail/World.h"

namespace engine {
namespace {

// An asset is named like its file: the last part of its path.
std::string LastPart(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

void Resources::Add(std::string name, std::shared_ptr<Asset> asset)
{
    detail::World& world = detail::World::Require();
    if (!asset) {
        world.m_assets.erase(name);
        return;
    }
    world.m_assets[std::move(name)] = std::move(asset);
}

std::shared_ptr<Template> Resources::AddTemplate(std::string name, Template::Builder builder)
{
    auto asset = std::make_shared<Template>(LastPart(name), std::move(builder));
    Add(std::move(name), asset);
    return asset;
}

std::shared_ptr<TextAsset> Resources::AddText(std::string name, std::string text)
{
    auto asset = std::make_shared<TextAsset>(LastPart(name), std::move(text));
    Add(std::move(name), asset);
    return asset;
}

bool Resources::Remove(std::string_view name)
{
    auto& assets = detail::World::Require().m_assets;
    const auto it = assets.find(name);
    if (it == assets.end())
        return false;
    assets.erase(it);
    return true;
}

std::shared_ptr<Asset> Resources::Load(std::string_view name)
{
    auto& assets = detail::World::Require().m_assets;
    const auto it = assets.find(name);
    if (it != assets.end())
        return it->second;
    // Models, textures and animations ship as files of the content folder; read once, then held.
    // The folder's files do not change while the app runs, so a miss stays a miss until the
    // folder itself is another.
    detail::World& world = detail::World::Require();
    const std::filesystem::path folder = App::ContentPath();
    if (world.m_missingAssetsFolder != folder) {
        world.m_missingAssets.clear();
        world.m_missingAssetsFolder = folder;
    } else if (world.m_missingAssets.find(name) != world.m_missingAssets.end()) {
        return nullptr;
    }
    auto fromFile = AssetFiles::FindInContent(name);
    if (fromFile)
        assets[std::string(name)] = fromFile;
    else
        world.m_missingAssets.emplace(name);
    return fromFile;
}

std::shared_ptr<ResourceRequest> Resources::LoadAsync(std::string_view name)
{
    return std::make_shared<ResourceRequest>(Load(name));
}

std::shared_ptr<AsyncOperation> Resources::UnloadUnusedAssets()
{
    return std::make_shared<CompletedOperation>();
}

}  // namespace engine
