#pragma once

#include "platform/analytics/ICommonSegmentationProvider.h"

/// The backend user id ("OrvaneID", decimal text, while the backend has a current user) and the
/// advertising id ("AdvertizingID", the text "null" while advertising tracking is off).
class SystemSegmentationProvider final : public ICommonSegmentationProvider
{
public:
    void AttachCommonSegmentationParams(AnalyticEvent& e) override;

private:
    static void AddOrvaneID(AnalyticEvent& e);
    static void AddAdvertisingID(AnalyticEvent& e);
};
