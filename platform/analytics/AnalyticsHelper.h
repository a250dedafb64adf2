#pragma once

#include <string>

#include "platform/analytics/AnalyticEvent.h"
#include "platform/analytics/AnalyticsIDs.h"

/// Ready-made attribute sets for hosts of the analytics library.
class AnalyticsHelper
{
public:
    /// Adds "ov:LevelEnds", "ov:LevelStarts", "ov:PlayerProgress", "ov:WorldProgress",
    /// "ov:LevelProgress" (the two progress values with their own kinds) and "ov:IVIsCompleted".
    template <class World, class Level>
    static void SetAppSegmentationParams(AnalyticEvent& e, int levelEnds, int levelStarts, int playerProgress,
                                         const World& worldProgress, const Level& levelProgress,
                                         int totalIVIsCompleted)
    {
        using Overall = ParameterIDs::OverallIDs;
        e.Add(Overall::OV_LEVEL_ENDS, levelEnds)
            .Add(Overall::OV_LEVEL_STARTS, levelStarts)
            .Add(Overall::OV_PLAYER_PROGRESS, playerProgress)
            .Add(Overall::OV_WORLD_PROGRESS, worldProgress)
            .Add(Overall::OV_LEVEL_PROGRESS, levelProgress)
            .Add(Overall::OV_IVIS_COMPLETED, totalIVIsCompleted);
    }

    /// "User Info" without common segmentation: the local time zone's standard name, the device,
    /// its form factor, the advertising id and, when given, "OrvaneID". Returned unsent.
    static AnalyticEvent UserInfoEvent(const std::string& orvaneId);
};
