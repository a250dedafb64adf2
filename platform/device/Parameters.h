#pragma once

#include <memory>
#include <string>
#include <string_view>

class ParametersPlatform;
class ProjectConfig;

/// What app this is (from the project configuration) and what device it runs on (read once from
/// the device), and the count of app sessions in the key-value store: one more at each run's
/// first use and at each return from the background. Every read goes through one instance,
/// created on first use and kept for the engine run. Main thread only.
class Parameters
{
public:
    static constexpr std::string_view UnknownParamString = "unknown";
    static constexpr int UnknownParamInt = 0;
    static constexpr std::string_view SessionCountKey = "param:sc";

    /// The "Parameters" log category.
    static int ParametersCategory();

    static const std::string& AppName();
    static const std::string& AppShortName();
    static const std::string& AppVersion();
    static const std::string& BuildNumber();
    static const std::string& BuildTime();
    static const std::string& iTunesApplicationId();
    static const std::string& GooglePlayProjectId();

    static const std::string& BundleIdentifier();
    static const std::string& AppVersionCode();
    static const std::string& Carrier();
    static const std::string& DeviceName();
    static const std::string& DeviceShortName();
    /// "tablet" or "phone".
    static const std::string& DeviceType();
    static bool IsTablet();
    static const std::string& Language();
    static const std::string& Locale();
    static const std::string& OS();
    static const std::string& OsVersion();
    static const std::string& UDID();
    static const std::string& AdvertisingID();
    static const std::string& AdvertisingIDType();
    static bool IsAdvertisingTrackingEnabled();
    static int SecurityScore();
    static void SetSecurityScore(int score);

    /// The int under "param:sc" in the key-value store, 0 when absent.
    static int SessionCount();
    /// Stores without flushing the store.
    static void SetSessionCount(int count);

    /// One Info line with the app's and the device's values.
    static void LogAll();

    Parameters();
    ~Parameters();
    Parameters(const Parameters&) = delete;
    Parameters& operator=(const Parameters&) = delete;

private:
    static Parameters& Instance();
    void SubscribeToResume(std::weak_ptr<Parameters> self);

    std::shared_ptr<ProjectConfig> m_projectConfig;
    std::unique_ptr<ParametersPlatform> m_parameters;
};
