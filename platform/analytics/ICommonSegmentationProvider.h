#pragma once

class AnalyticEvent;

/// Adds attributes to every event that asks for the common segmentation, as the hub sends it.
class ICommonSegmentationProvider
{
public:
    virtual ~ICommonSegmentationProvider() = default;
    virtual void AttachCommonSegmentationParams(AnalyticEvent& e) = 0;
};
