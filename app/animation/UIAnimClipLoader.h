#pragma once

#include <string>
#include <string_view>
#include <vector>

class UIAnimationComp;

namespace engine::content {
class ContentBundle;
}

/// Reads keyframe clips from their JSON text (the format is in content/README.md) into a
/// component, finding each target by its path under the component's object. A clip with a bad
/// field is refused with an error naming it; the file's other clips still load.
class UIAnimClipLoader
{
public:
    struct Result
    {
        int m_loaded = 0;
        int m_refused = 0;
    };

    /// `sourceName` names the text in error messages.
    static Result LoadInto(UIAnimationComp& component, std::string_view text, std::string_view sourceName);
    /// The text asset `assetName` of `bundle`; a missing asset is logged and loads nothing.
    static Result LoadFromBundle(UIAnimationComp& component, const engine::content::ContentBundle& bundle,
                                 std::string_view assetName);
    /// The built-in text asset `assetName`; a missing one loads nothing and logs nothing (the
    /// content check names it).
    static Result LoadBuiltIn(UIAnimationComp& component, const std::string& assetName);
    /// Whether the built-in text asset `assetName` loads and holds every clip of `clips`; each gap
    /// is logged as an error naming `owner` (the screens the clips are for).
    static bool HasClips(const std::string& assetName, const std::vector<std::string_view>& clips, std::string_view owner);
};
