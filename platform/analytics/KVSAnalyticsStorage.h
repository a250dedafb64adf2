#pragma once

#include "platform/analytics/AAnalyticsStorage.h"

/// The analytics storage over the game's key-value store. Flush writes the cached ints, floats
/// and texts as they are and doubles as their round-trip text, then flushes the store; a store
/// that refuses the write is logged and keeps the records buffered for its next flush.
class KVSAnalyticsStorage final : public AAnalyticsStorage
{
public:
    void Flush() override;

protected:
    Value LoadInt(std::string_view key, int defaultValue) override;
    Value LoadFloat(std::string_view key, float defaultValue) override;
    Value LoadDouble(std::string_view key, double defaultValue) override;
    Value LoadString(std::string_view key, std::string_view defaultValue) override;
};
