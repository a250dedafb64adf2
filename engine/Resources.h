#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/Template.h"
#include "engine/TextAsset.h"

namespace engine {

/// The named assets built into the app: templates, text assets and config assets, by name
/// ("Folder/name" names are plain names). The set belongs to the running engine and is empty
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
};

}  // namespace engine
