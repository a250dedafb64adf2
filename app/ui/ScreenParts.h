#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Ref.h"

class LocaliseText;
class UIAnimationComp;

namespace engine {
class SceneObject;
}

/// What the menu screens' builders share: parts, labels and the keyframe clips of their built-in
/// clip files.
struct ScreenParts
{
    /// A UI object under `parent`, active or not.
    static engine::SceneObject* Part(engine::SceneObject& parent, const std::string& name, bool active = true);
    /// A UI object under `parent` with a text and a localised label of that key.
    static engine::Ref<LocaliseText> Localised(engine::SceneObject& parent, const std::string& name,
                                               const std::string& key = {});
    /// Activates or deactivates the object, when it is live.
    static void Show(const engine::Ref<engine::SceneObject>& node, bool shown);

    /// A canvas group and an animation component on `node`, holding the clips of `file` (none
    /// when the file is missing).
    static UIAnimationComp* AddAnimated(engine::SceneObject& node, std::string_view file);
    /// One content-check line for a missing file, or per clip of `clips` the file lacks; the clips
    /// are read onto a node with the children `parts`, the parts they animate.
    static std::vector<std::string> MissingClips(std::string_view file, const std::vector<std::string>& clips,
                                                 std::string_view screen, const std::vector<std::string>& parts = {});
    /// The first direct child of `parent` named `name`; none without one.
    static engine::SceneObject* FirstChildNamed(const std::string& name, engine::SceneObject* parent);
};
