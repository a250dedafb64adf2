#pragma once

#include <string>
#include <string_view>

/// The analytics library's small persistent figures: typed reads with a default, writes and
/// increments that stay pending until Flush.
class IAnalyticsStorage
{
public:
    virtual ~IAnalyticsStorage() = default;

    virtual int GetInt(std::string_view key, int defaultValue) = 0;
    virtual float GetFloat(std::string_view key, float defaultValue) = 0;
    virtual double GetDouble(std::string_view key, double defaultValue) = 0;
    /// An empty default stands for none.
    virtual std::string GetString(std::string_view key, std::string_view defaultValue) = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetDouble(std::string_view key, double value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual void IncrementInt(std::string_view key, int value) = 0;
    virtual void IncrementFloat(std::string_view key, float value) = 0;
    virtual void IncrementDouble(std::string_view key, double value) = 0;
    /// Writes every pending value to the backing store.
    virtual void Flush() = 0;
};
