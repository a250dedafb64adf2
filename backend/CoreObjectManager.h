#pragma once

namespace Tarnby::Orvane {

class IOnlineServiceManager;
class IRequestManager;
class WWWDownloader;

/// Static access to the backend manager as request sender and service registry, and to the
/// payload downloader. Set by the manager when it initialises and cleared when it goes; none
/// before that.
class CoreObjectManager
{
public:
    static IRequestManager* ServerConnection() { return s_serverConnection; }
    static void SetServerConnection(IRequestManager* connection) { s_serverConnection = connection; }
    static IOnlineServiceManager* ServiceManager() { return s_serviceManager; }
    /// Also installs the backend's side of analytics (BackendAnalyticsUser) while a manager is set.
    static void SetServiceManager(IOnlineServiceManager* manager);
    static WWWDownloader* Downloader() { return s_downloader; }
    static void SetDownloader(WWWDownloader* downloader) { s_downloader = downloader; }

private:
    static inline IRequestManager* s_serverConnection = nullptr;
    static inline IOnlineServiceManager* s_serviceManager = nullptr;
    static inline WWWDownloader* s_downloader = nullptr;
};

}  // namespace Tarnby::Orvane
