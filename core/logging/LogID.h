#pragma once

/// The core library's log categories. Each reads as its int id; the first read of any of them
/// makes all five (console categories, timestamped, without Verbose, as placeholders).
class LogID
{
public:
    class Category
    {
    public:
        constexpr explicit Category(int index) : m_index(index) {}
        operator int() const;

    private:
        int m_index;
    };

    static const Category CORE;
    static const Category SCENE_POOL;
    static const Category PLATFORM;
    static const Category ANALYTICS;
    static const Category CONSENT;
};

inline constexpr LogID::Category LogID::CORE{0};
inline constexpr LogID::Category LogID::SCENE_POOL{1};
inline constexpr LogID::Category LogID::PLATFORM{2};
inline constexpr LogID::Category LogID::ANALYTICS{3};
inline constexpr LogID::Category LogID::CONSENT{4};
