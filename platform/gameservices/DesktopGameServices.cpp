#include "platform/gameservices/DesktopGameServices.h"

namespace {

std::shared_ptr<INativeGameServices>& Installed()
{
    static std::shared_ptr<INativeGameServices> s_service;
    return s_service;
}

}  // namespace

std::shared_ptr<INativeGameServices> NativeGameServices::Get()
{
    if (!Installed())
        Installed() = std::make_shared<DesktopGameServices>();
    return Installed();
}

void NativeGameServices::Set(std::shared_ptr<INativeGameServices> service) { Installed() = std::move(service); }

void DesktopGameServices::Authenticate(std::function<void(bool)> completion)
{
    ++m_authentications;
    m_authenticated = m_signInSucceeds;
    if (completion)
        completion(m_authenticated);
}

void DesktopGameServices::LoadAchievements(std::function<void(std::size_t)> completion)
{
    ++m_achievementLoads;
    if (completion)
        completion(m_achievementCount);
}

void DesktopGameServices::ReportProgress(const std::string& achievementId, double percent, std::function<void(bool)> completion)
{
    if (m_authenticated)
        m_progressReports.push_back({achievementId, percent});
    if (completion)
        completion(m_authenticated);
}

void DesktopGameServices::ReportScore(long long score, const std::string& leaderboardId, std::function<void(bool)> completion)
{
    if (m_authenticated)
        m_scoreReports.push_back({leaderboardId, static_cast<double>(score)});
    if (completion)
        completion(m_authenticated);
}
