#pragma once

#include <functional>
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
    /// Whether a build leaves a part out, given its path below the root ("Heads/Head03", as
    /// Transform::Find takes it); a part left out is not made, nor anything below it.
    using SkipPart = std::function<bool(std::string_view path)>;

    /// None, with the reason logged, for a text that is not a model.
    static std::shared_ptr<Template> FromJson(std::string_view json, std::string name);
    /// Builds a template made by FromJson into `root` as Instantiate does, less the parts `skip`
    /// picks (the root is always made). False, with nothing built, for any other template.
    static bool Build(const Template& model, SceneObject& root, const SkipPart& skip);
    /// Whether a template made by FromJson has a part at that path below its root.
    static bool HasPart(const Template& model, std::string_view path);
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
