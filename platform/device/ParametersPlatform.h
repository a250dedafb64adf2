#pragma once

#include <string>

/// The device's values, read once from the platform.
class ParametersPlatform
{
public:
    virtual ~ParametersPlatform() = default;

    std::string AppVersionCode;
    std::string BundleIdentifier;
    std::string Carrier;
    std::string DeviceName;
    std::string DeviceShortName;
    std::string DeviceType;
    bool IsTablet = false;
    std::string Language;
    std::string Locale;
    std::string OS;
    std::string OsVersion;
    std::string UDID;
    int SecurityScore = 0;
    std::string AdvertisingID;
    bool IsAdvertisingTrackingEnabled = false;
    std::string AdvertisingIDType;
};

/// The record as the device's native side reports it (NativeDevice). A call that fails there is
/// logged and leaves its field "unknown" (false for flags); a failing Google services check
/// counts as no services, so no advertising id is asked for.
class ParametersPlaform_Android final : public ParametersPlatform
{
public:
    ParametersPlaform_Android();
};

/// For platforms without the native side: "unknown" throughout, except the engine's app
/// identifier and the name of its system language.
class ParametersPlatform_Stub final : public ParametersPlatform
{
public:
    ParametersPlatform_Stub();
};
