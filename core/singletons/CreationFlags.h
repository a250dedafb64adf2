#pragma once

namespace Tarnby::Core {

/// How a singleton class's instance may come into being (a bit set).
enum class CreationFlags : int {
    /// The instance must already exist in a loaded scene.
    None = 0,
    /// Instance may create the instance on a new scene object.
    AllowAutomaticCreation = 1,
    /// Instance may search the loaded scenes for it.
    AllowFindObjects = 2,
    /// The instance is detached to the scene root and survives scene loads.
    DontDestroyOnLoad = 4,
};

constexpr CreationFlags operator|(CreationFlags a, CreationFlags b)
{
    return static_cast<CreationFlags>(static_cast<int>(a) | static_cast<int>(b));
}

constexpr CreationFlags operator&(CreationFlags a, CreationFlags b)
{
    return static_cast<CreationFlags>(static_cast<int>(a) & static_cast<int>(b));
}

constexpr bool HasFlag(CreationFlags flags, CreationFlags flag) { return (flags & flag) == flag && flag != CreationFlags::None; }

/// The creation flags a singleton class declares. A class declares it as
/// `static constexpr SingletonFlagsAttribute SINGLETON_FLAGS{...}`; each singleton base does, and
/// a class inherits its base's declaration.
class SingletonFlagsAttribute
{
public:
    constexpr explicit SingletonFlagsAttribute(CreationFlags flags) : m_creationProperties(flags) {}

    constexpr CreationFlags CreationProperties() const { return m_creationProperties; }

private:
    CreationFlags m_creationProperties;
};

}  // namespace Tarnby::Core
