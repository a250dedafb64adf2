/*
 * Finds the live tutorial, preferring the one that set itself over a singleton search.
 */
#include "cards/feed/FeedMenuTutorial.h"

#include "core/singletons/SingletonsManager.h"

IFeedMenuTutorial* IFeedMenuTutorial::Find()
{
    if (auto* current = dynamic_cast<IFeedMenuTutorial*>(s_current.Get()))
        return current;
    return FindSingleton<IFeedMenuTutorial>();
}
