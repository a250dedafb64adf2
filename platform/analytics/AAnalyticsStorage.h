#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/Behaviour.h"
#include "platform/analytics/IAnalyticsStorage.h"
#include "store/Value.h"

/// Base of the storage components. Every read and write goes through one cache shared by all
/// storages and kept for the engine run: a key is loaded from the backing store on its first
/// read only, and writes stay in the cache until a Flush writes every cached entry (read or
/// written) back in the order the keys first entered the cache.
///
/// A cached value read as another kind converts by the store value's rules (an int read as text
/// gives its digits); one that cannot convert is logged and reads as the default.
class AAnalyticsStorage : public engine::Behaviour, public IAnalyticsStorage
{
public:
    using Value = Tarnby::Core::Storage::Value;

    int GetInt(std::string_view key, int defaultValue) override;
    float GetFloat(std::string_view key, float defaultValue) override;
    double GetDouble(std::string_view key, double defaultValue) override;
    std::string GetString(std::string_view key, std::string_view defaultValue) override;
    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetDouble(std::string_view key, double value) override;
    void SetString(std::string_view key, std::string_view value) override;
    void IncrementInt(std::string_view key, int value) override;
    void IncrementFloat(std::string_view key, float value) override;
    void IncrementDouble(std::string_view key, double value) override;

    /// The shortest text that reads back as the same double; doubles live in the backing stores
    /// as this text.
    static std::string RoundTripText(double value);
    /// The text read as a double; text that is no number reads as 0.
    static double ParseStoredDouble(std::string_view text);

protected:
    AAnalyticsStorage() = default;

    /// One value from the backing store, or the default, held with the kind that was asked for
    /// (an empty text default stands for none and may come back as the empty value).
    virtual Value LoadInt(std::string_view key, int defaultValue) = 0;
    virtual Value LoadFloat(std::string_view key, float defaultValue) = 0;
    virtual Value LoadDouble(std::string_view key, double defaultValue) = 0;
    virtual Value LoadString(std::string_view key, std::string_view defaultValue) = 0;

    /// Every cached entry in cache order.
    static void ForEachCachedValue(const std::function<void(const std::string& key, const Value& value)>& visit);

private:
    template <class Load>
    Value GetValue(std::string_view key, Load&& load);
    static void SetCached(std::string_view key, Value value);
};
