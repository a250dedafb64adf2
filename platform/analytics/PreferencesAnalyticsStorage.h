#pragma once

#include "platform/analytics/AAnalyticsStorage.h"

/// The analytics storage over the engine's preferences store. Flush sets the cached ints, floats
/// and texts as they are and doubles as their round-trip text; the preferences store saves them
/// on its own schedule (at a pause and at shut-down).
class PreferencesAnalyticsStorage final : public AAnalyticsStorage
{
public:
    void Flush() override;

protected:
    Value LoadInt(std::string_view key, int defaultValue) override;
    Value LoadFloat(std::string_view key, float defaultValue) override;
    Value LoadDouble(std::string_view key, double defaultValue) override;
    Value LoadString(std::string_view key, std::string_view defaultValue) override;
};
