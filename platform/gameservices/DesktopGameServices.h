#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/gameservices/NativeGameServices.h"

/// The desktop stand-in for the games service: a sign-in succeeds unless a tester says otherwise,
/// and completions come at once. What the game asked is counted for a tester to read back.
class DesktopGameServices final : public INativeGameServices
{
public:
    void Activate() override { ++m_activations; }
    void Authenticate(std::function<void(bool)> completion) override;
    void LoadAchievements(std::function<void(std::size_t)> completion) override;
    bool IsAuthenticated() override { return m_authenticated; }
    void ReportProgress(const std::string& achievementId, double percent, std::function<void(bool)> completion) override;
    void ReportScore(long long score, const std::string& leaderboardId, std::function<void(bool)> completion) override;
    void ShowAchievementsUI() override { ++m_achievementScreens; }
    void ShowLeaderboardUI() override { ++m_leaderboardScreens; }

    struct Report
    {
        std::string m_id;
        double m_value = 0.0;
        bool operator==(const Report&) const = default;
    };

    /// Whether the next sign-ins succeed.
    void SetSignInSucceeds(bool succeeds) { m_signInSucceeds = succeeds; }
    /// The player signs out in the service's own UI.
    void SignOut() { m_authenticated = false; }

    int Activations() const { return m_activations; }
    int AchievementLoads() const { return m_achievementLoads; }
    /// Reports taken while signed in, in order; a report while signed out fails.
    const std::vector<Report>& ProgressReports() const { return m_progressReports; }
    const std::vector<Report>& ScoreReports() const { return m_scoreReports; }

private:
    bool m_signInSucceeds = true;
    bool m_authenticated = false;
    std::size_t m_achievementCount = 0;
    int m_activations = 0;
    int m_authentications = 0;
    int m_achievementLoads = 0;
    std::vector<Report> m_progressReports;
    std::vector<Report> m_scoreReports;
    int m_achievementScreens = 0;
    int m_leaderboardScreens = 0;
};
