#pragma once

#include <any>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {
class SceneObject;
}

/// Where a later folder puts its scripts into a scene while the scene's builder makes it (the
/// new-user flow's, for one): it registers one attacher per scene name, and the builder hands
/// over the root and the parts the script needs at the point where the script belongs. The
/// scenes stay free of the scripts' classes. Main thread only.
class SceneScripts
{
public:
    /// A part is handed over by reference; a pointer (which may be null) as it is.
    template <class Part>
    using Param = std::conditional_t<std::is_pointer_v<Part>, Part, Part&>;
    template <class... Parts>
    using Attacher = std::function<void(engine::SceneObject& root, Param<Parts>... parts)>;

    /// Replaces the attacher of that scene; its builder must hand over exactly `Parts`.
    template <class... Parts>
    static void Register(std::string sceneName, Attacher<Parts...> attach)
    {
        Set(std::move(sceneName), std::any(std::move(attach)));
    }

    /// Runs the scene's attacher, if one is registered.
    template <class... Parts>
    static void Attach(std::string_view sceneName, engine::SceneObject& root, Parts&... parts)
    {
        const std::any* found = Find(sceneName);
        if (!found)
            return;
        const auto* attach = std::any_cast<Attacher<Parts...>>(found);
        if (!attach)
            throw std::logic_error("The script of scene " + std::string(sceneName) + " takes other parts");
        if (*attach)
            (*attach)(root, parts...);
    }

    static void Clear();

private:
    static void Set(std::string sceneName, std::any attach);
    static const std::any* Find(std::string_view sceneName);
};
