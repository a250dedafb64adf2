/*
 * Runs the crash reporting component against a desktop service with a preset dependency status,
 * once with the service available and once with it missing. It checks the shared flag, the number
 * of service starts and whether an error reached the console.
 */
#include "app/startup/CrashReportingInit.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/testing/ConsoleCapture.h"
#include "platform/crashreporting/DesktopCrashReporting.h"

namespace {

struct CrashCase
{
    CrashReportingDependencyStatus m_status;
    bool m_safe;
};

class CrashReportingInitTest : public ::testing::TestWithParam<CrashCase>
{
protected:
    CrashReportingInitTest() { NativeCrashReporting::Set(m_service); }
    // The engine shuts down while the service is still installed. The service and the flag are
    // static, so both are reset or they would carry over into the next case.
    ~CrashReportingInitTest() override
    {
        m_engine.Shutdown();
        NativeCrashReporting::Set(nullptr);
        CrashReportingInit::SafeToUseCrashReporting(false);
    }

    engine::testing::ConsoleCapture m_console;
    std::shared_ptr<DesktopCrashReporting> m_service = std::make_shared<DesktopCrashReporting>();
    engine::Engine m_engine;
};

TEST_P(CrashReportingInitTest, TheDependencyCheckSetsTheFlagAndAFailureIsLoggedOnTheMainThread)
{
    m_service->SetStatus(GetParam().m_status);
    // The flag starts at the opposite of the expected value, so the test passes only if the check
    // really writes it.
    CrashReportingInit::SafeToUseCrashReporting(!GetParam().m_safe);
    auto* init = engine::SceneObject::Create("Crash")->AddComponent<CrashReportingInit>();
    m_engine.Step(0.1f);
    init->WaitForCheck();
    // The task has finished by now; this frame lets Update collect its status and log a failure.
    m_engine.Step(0.1f);
    EXPECT_EQ(CrashReportingInit::SafeToUseCrashReporting(), GetParam().m_safe);
    EXPECT_EQ(m_service->Starts(), GetParam().m_safe ? 1 : 0);
    EXPECT_EQ(m_console.Contains(engine::LogSeverity::Error, "Could not resolve all crash reporting dependencies: "), !GetParam().m_safe);
}

INSTANTIATE_TEST_SUITE_P(Statuses, CrashReportingInitTest,
                         ::testing::Values(CrashCase{CrashReportingDependencyStatus::Available, true},
                                           CrashCase{CrashReportingDependencyStatus::UnavailableMissing, false}));

}  // namespace
