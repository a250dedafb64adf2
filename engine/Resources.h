#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/AsyncOperation.h"
#include "engine/Template.h"
#include "engine/TextAsset.h"

namespace engine {

/// An asynchronous load of a built-in asset. Built-in assets are in memory, so it is done at once.
class ResourceRequest final : public AsyncOperation
{
public:
    explicit ResourceRequest(std::shared_ptr<Asset> asset) : m_asset(std::move(asset)) { MarkDone(); }

    /// None when there was no asset of that name (or of the type asked for).
    const std::shared_ptr<Asset>& GetAsset() const { return m_asset; }
    template <class T>
    std::shared_ptr<T> GetAsset() const
    {
        return std::dynamic_pointer_cast<T>(m_asset);
    }

private:
    std::shared_ptr<Asset> m_asset;
};

/// The named assets built into the app: templates, text assets and config assets, by name
/// ("Folder/name" names are plain names). A name it does not hold is looked for as a file below
/// App::ContentPath() / "Resources" (see AssetFiles) and kept once read. The set belongs to the running engine and is empty
/// when it starts. Adding and loading throw std::logic_error when no engine is running.
class Resources
{
public:
    /// Replaces any asset of the same name.
    static void Add(std::string name, std::shared_ptr<Asset> asset);
    static std::shared_ptr<Template> AddTemplate(std::string name, Template::Builder builder);
    static std::shared_ptr<TextAsset> AddText(std::string name, std::string text);
    static bool Remove(std::string_view name);

    static std::shared_ptr<Asset> Load(std::string_view name);
    /// None when there is no asset of that name or it is of another type.
    template <class T>
    static std::shared_ptr<T> Load(std::string_view name)
    {
        return std::dynamic_pointer_cast<T>(Load(name));
    }

    static std::shared_ptr<ResourceRequest> LoadAsync(std::string_view name);
    template <class T>
    static std::shared_ptr<ResourceRequest> LoadAsync(std::string_view name)
    {
        return std::make_shared<ResourceRequest>(Load<T>(name));
    }

    /// Assets go when their last holder lets go of them, so nothing unused is left to release:
    /// the operation is done at once.
    static std::shared_ptr<AsyncOperation> UnloadUnusedAssets();
};

}  // namespace engine
