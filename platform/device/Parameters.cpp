/*
 * Gathers the app's identity, the device's values and a running session count behind static
 * getters. The first call to Instance() builds one Parameters: its constructor takes the project
 * configuration, reads the device values through NativeDevice and counts a session, and
 * SubscribeToResume then counts one more at each unpause. The device values are not read again, so
 * a changed carrier or locale shows only in a new instance. The session count is different: it
 * lives in KeyValueStorage and is read afresh at each call.
 */
#include "platform/device/Parameters.h"

#include <exception>
#include <utility>

#include "core/async/Application.h"
#include "core/logging/ConsoleLog.h"
#include "core/logging/Log.h"
#include "core/util/StringUtils.h"
#include "engine/App.h"
#include "platform/device/HeldForRun.h"
#include "platform/device/NativeDevice.h"
#include "platform/device/ParametersPlatform.h"
#include "platform/device/ProjectConfig.h"
#include "store/KeyValueStorage.h"

namespace {

using Tarnby::Core::Storage::KeyValueStorage;

// A std::string rather than the string_view constant: Ask deduces its result type from the
// fallback, so a view here would make those calls return a view.
const std::string UNKNOWN(Parameters::UnknownParamString);

// A stored value that is no 32-bit number counts as 0, so a damaged entry cannot stop every read.
int ReadSessionCount()
{
    const Tarnby::Core::Storage::Value stored =
        KeyValueStorage::GetValue(Parameters::SessionCountKey, Tarnby::Core::Storage::Value(0));
    try {
        return stored.ToInt32();
    } catch (const std::exception& e) {
        Log::Warning(Parameters::ParametersCategory(), "Parameters: the session count {0} is unreadable: {1}",
                     stored.ToText(), e.what());
        return 0;
    }
}

void WriteSessionCount(int count) { KeyValueStorage::SetValue(Parameters::SessionCountKey, count); }

// The count wraps at the top of its range instead of overflowing.
void CountSession()
{
    // Adding as unsigned wraps by definition, where int overflow would be undefined: 2147483647
    // becomes 2147483648u and is stored as -2147483648.
    WriteSessionCount(static_cast<int>(static_cast<unsigned>(ReadSessionCount()) + 1u));
}

// One native call; a failure there is logged and gives the fallback.
template <class Call, class Result = std::invoke_result_t<Call>>
Result Ask(const char* method, Call&& call, Result fallback)
{
    // Only a NativeException turns into the fallback; an exception of another type passes on to
    // the caller.
    try {
        return std::forward<Call>(call)();
    } catch (const NativeException& e) {
        Log::Warning(Parameters::ParametersCategory(), "Parameters: {0} failed: {1}", method, e.what());
        return fallback;
    }
}

}  // namespace

// Fills the record in one pass, each native call in its own Ask, so a failure does not stop the
// calls after it.
ParametersPlaform_Android::ParametersPlaform_Android()
{
    INativeDevice& device = NativeDevice::Get();
    AdvertisingIDType = "AAID";
    const bool googlePlayServices =
        Ask("DoesGooglePlayServicesExist", [&] { return device.DoesGooglePlayServicesExist(); }, false);
    AdvertisingID = "";
    BundleIdentifier = Ask("getPackageName", [&] { return device.getPackageName(); }, UNKNOWN);
    if (googlePlayServices) {
        // The empty optional tells a failed call from an answer. On failure the id stays empty,
        // not "unknown", and tracking keeps its default of false.
        const std::optional<AdvertisingIdInfo> info = Ask(
            "getAdvertisingIdInfo", [&] { return std::optional<AdvertisingIdInfo>(device.getAdvertisingIdInfo()); },
            std::optional<AdvertisingIdInfo>());
        if (info) {
            AdvertisingID = info->m_id;
            // The native flag states a limit, so it is inverted: a set limit turns tracking off,
            // while the id is still kept.
            IsAdvertisingTrackingEnabled = !info->m_limitAdTracking;
        }
    }
    AppVersionCode = Ask("getBundleVersionInternal", [&] { return device.getBundleVersionInternal(); }, UNKNOWN);
    Carrier = Ask("getCarrier", [&] { return device.getCarrier(); }, UNKNOWN);
    // An empty carrier is an answer and not a failure, so Ask lets it through and it has to be
    // replaced here.
    if (Carrier.empty())
        Carrier = UNKNOWN;
    DeviceName = Ask("getDevice", [&] { return device.getDevice(); }, UNKNOWN);
    DeviceShortName = Ask("getDeviceShort", [&] { return device.getDeviceShort(); }, UNKNOWN);
    // A failed call gives false and therefore "phone"; this field never becomes "unknown" here.
    DeviceType = Ask("IsTablet", [&] { return device.IsTablet(); }, false) ? "tablet" : "phone";
    IsTablet = Ask("IsTablet", [&] { return device.IsTablet(); }, false);
    Language = Ask("getDefaultLanguage", [&] { return device.getDefaultLanguage(); }, UNKNOWN);
    Locale = Ask("getLocale", [&] { return device.getLocale(); }, UNKNOWN);
    OS = "android";
    OsVersion = Ask("getSdkVersion", [&] { return device.getSdkVersion(); }, UNKNOWN);
    UDID = Ask("getAndroidId", [&] { return device.getAndroidId(); }, UNKNOWN);
    SecurityScore = Parameters::UnknownParamInt;
}

// The identifier and the language are copied at construction, so later changes in engine::App do
// not reach this record. The two flags keep the false of the base class.
ParametersPlatform_Stub::ParametersPlatform_Stub()
{
    AppVersionCode = UNKNOWN;
    BundleIdentifier = engine::App::Identifier();
    Carrier = UNKNOWN;
    DeviceName = UNKNOWN;
    DeviceShortName = UNKNOWN;
    DeviceType = UNKNOWN;
    Language = engine::ToString(engine::App::GetSystemLanguage());
    Locale = UNKNOWN;
    OS = UNKNOWN;
    OsVersion = UNKNOWN;
    UDID = UNKNOWN;
    AdvertisingID = UNKNOWN;
    AdvertisingIDType = UNKNOWN;
    SecurityScore = Parameters::UnknownParamInt;
}

Parameters::Parameters()
    : m_projectConfig(ProjectConfig::Instance())
    , m_parameters(std::make_unique<ParametersPlaform_Android>())
{
    // Counting here ties the first count to creation: each Parameters built adds one to the stored
    // count. The members are built before this body runs, so if reading them throws, nothing is
    // counted.
    CountSession();
}

// Defined here because the unique_ptr member needs the complete ParametersPlatform to destroy it.
Parameters::~Parameters() = default;

// Takes a weak pointer so that the handler does not keep the instance alive. Once the instance is
// gone the handler does nothing, and an old subscription cannot count a resume a second time
// beside that of a newer instance.
void Parameters::SubscribeToResume(std::weak_ptr<Parameters> self)
{
    // When the app is not playing, resumes are not counted, but the session counted by the
    // constructor stands.
    if (!engine::App::IsPlaying())
        return;
    Tarnby::Core::Application::ApplicationPaused().Add([self = std::move(self)](bool paused) {
        // The event comes for both directions; a pause followed by a resume adds one, not two.
        if (!paused && !self.expired())
            CountSession();
    });
}

Parameters& Parameters::Instance()
{
    static HeldForRun<Parameters> s_instance;
    // Subscribing has to wait until make_shared returns, since no weak_ptr to the object can be
    // had while its constructor runs.
    return *s_instance.Get([] {
        auto created = std::make_shared<Parameters>();
        created->SubscribeToResume(created);
        return created;
    });
}

int Parameters::ParametersCategory()
{
    static const int s_category = ConsoleLog::CreateCategory("Parameters");
    return s_category;
}

// These getters return references into objects the instance holds. Copy a value that must outlive
// the engine run.
const std::string& Parameters::AppName() { return Instance().m_projectConfig->m_appName; }
const std::string& Parameters::AppShortName() { return Instance().m_projectConfig->m_appShortName; }
const std::string& Parameters::AppVersion() { return Instance().m_projectConfig->m_buildVersion; }
const std::string& Parameters::BuildNumber() { return Instance().m_projectConfig->m_buildNumber; }
const std::string& Parameters::BuildTime() { return Instance().m_projectConfig->m_buildTime; }
const std::string& Parameters::iTunesApplicationId() { return Instance().m_projectConfig->m_iTunesApplicationIdentifier; }
const std::string& Parameters::GooglePlayProjectId() { return Instance().m_projectConfig->m_googlePlayProjectIdentifier; }

const std::string& Parameters::BundleIdentifier() { return Instance().m_parameters->BundleIdentifier; }
const std::string& Parameters::AppVersionCode() { return Instance().m_parameters->AppVersionCode; }
const std::string& Parameters::Carrier() { return Instance().m_parameters->Carrier; }
const std::string& Parameters::DeviceName() { return Instance().m_parameters->DeviceName; }
const std::string& Parameters::DeviceShortName() { return Instance().m_parameters->DeviceShortName; }
const std::string& Parameters::DeviceType() { return Instance().m_parameters->DeviceType; }
bool Parameters::IsTablet() { return Instance().m_parameters->IsTablet; }
const std::string& Parameters::Language() { return Instance().m_parameters->Language; }
const std::string& Parameters::Locale() { return Instance().m_parameters->Locale; }
const std::string& Parameters::OS() { return Instance().m_parameters->OS; }
const std::string& Parameters::OsVersion() { return Instance().m_parameters->OsVersion; }
const std::string& Parameters::UDID() { return Instance().m_parameters->UDID; }
const std::string& Parameters::AdvertisingID() { return Instance().m_parameters->AdvertisingID; }
const std::string& Parameters::AdvertisingIDType() { return Instance().m_parameters->AdvertisingIDType; }
bool Parameters::IsAdvertisingTrackingEnabled() { return Instance().m_parameters->IsAdvertisingTrackingEnabled; }
int Parameters::SecurityScore() { return Instance().m_parameters->SecurityScore; }
// Changes the record in memory only; nothing is written to the store, so a new instance starts at
// 0 again.
void Parameters::SetSecurityScore(int score) { Instance().m_parameters->SecurityScore = score; }

int Parameters::SessionCount()
{
    // Makes sure this run's session is counted before the read: with 41 stored, the first call
    // returns 42.
    Instance();
    return ReadSessionCount();
}

void Parameters::SetSessionCount(int count)
{
    // The instance must exist before the write. Otherwise a count set to 7 would become 8 when a
    // later getter created the instance.
    Instance();
    WriteSessionCount(count);
}

// The advertising id, the security score and the session count are not in the line. As a first
// use, this call too creates the instance and counts a session.
void Parameters::LogAll()
{
    Parameters& instance = Instance();
    const ProjectConfig& app = *instance.m_projectConfig;
    const ParametersPlatform& device = *instance.m_parameters;
    // The logging facade takes four arguments at most: format the line first (a message without
    // arguments is written as it stands).
    Log::Info(ParametersCategory(),
              StringUtils::Format("Paramaters: AppName: {0}, AppShortName: {1}, AppVersion: {2}, AppVersionCode: {3}, "
                                  "BuildNumber: {4}, BuildTime: {5}, Carrier: {6}, DeviceName: {7}, DeviceShortName: "
                                  "{8}, DeviceType: {9}, IsTablet: {10}, Language: {11}, Locale: {12}, OS: {13}, "
                                  "OsVersion: {14}, UDID: {15}",
                                  app.m_appName, app.m_appShortName, app.m_buildVersion, device.AppVersionCode,
                                  app.m_buildNumber, app.m_buildTime, device.Carrier, device.DeviceName,
                                  device.DeviceShortName, device.DeviceType, device.IsTablet, device.Language,
                                  device.Locale, device.OS, device.OsVersion, device.UDID));
}
