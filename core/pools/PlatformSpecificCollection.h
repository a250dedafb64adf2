#pragma once

#include <concepts>
#include <vector>

#include "engine/App.h"

/// The elements meant for one target platform (set up in an asset).
template <class T>
class SinglePlatformCollection
{
public:
    engine::RuntimePlatform TargetPlatform{};
    std::vector<T> CollectionElements;
};

/// One element list per target platform; hands out the list of the platform the app runs on.
template <class TCollection, class T>
    requires std::derived_from<TCollection, SinglePlatformCollection<T>>
class PlatformSpecificCollection
{
public:
    std::vector<TCollection> AllPlatformCollections;

    /// The first matching collection's own list. With none for the running platform, an empty
    /// list that is emptied again on every call, so what a caller adds to it never lasts.
    std::vector<T>& GetCurrentPlatformEntries()
    {
        const engine::RuntimePlatform platform = engine::App::Platform();
        for (TCollection& collection : AllPlatformCollections)
            if (collection.TargetPlatform == platform)
                return collection.CollectionElements;
        m_noEntries.clear();
        return m_noEntries;
    }

private:
    std::vector<T> m_noEntries;
};
