#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/Template.h"

namespace engine {

/// Models as templates: a JSON tree of parts (name, placement, a primitive mesh drawn plain or
/// skinned, a material with its properties, a collider, an animator, children), whose builder
/// makes the tree anew at each Instantiate. The format is in content/README.md. Textures and
/// controllers are named and looked up in Resources when the template is read.
class ModelTemplate
{
public:
    /// None, with the reason logged, for a text that is not a model.
    static std::shared_ptr<Template> FromJson(std::string_view json, std::string name);
};

/// Reads the engine's own asset files: images (".png", ".jpg", ".jpeg") as textures and JSON
/// files by their "kind" ("model", "animatorController", "animationClip"). Resources falls back to
/// the files below App::ContentPath() / "Resources" for names it does not hold ("Athletes/…",
/// "IndexTextures/…"), trying those extensions in that order; a JSON file there without one of
/// those kinds is not the engine's and gives none without a word.
class AssetFiles
{
public:
    /// None (logged) when the bytes do not make an asset of that extension.
    static std::shared_ptr<Asset> Read(std::string_view extension, const std::string& name, std::string_view bytes);
    /// The asset of a resource name from the content folder, or none when there is no such file.
    static std::shared_ptr<Asset> FindInContent(std::string_view name);
};

}  // namespace engine
