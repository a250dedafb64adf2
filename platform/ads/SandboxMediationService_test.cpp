/*
 * Drives the sandbox by hand, with one DispatchPending call standing for one frame, and records
 * what the callbacks hear. The cases cover delivery order, scripted banner failures and the
 * replacement of the installed service.
 */
#include "platform/ads/SandboxMediationService.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

TEST(SandboxMediationServiceTest, ReportsArriveOnTheirFrameAndThoseMadeWhileDeliveringWait)
{
    SandboxMediationService service;
    std::vector<std::string> heard;
    // Posts from inside a delivery, to show that the new report is not run by the dispatch in
    // progress.
    service.Callbacks().InterstitialReady.Add([&] {
        heard.push_back("ready");
        service.Post([&] { heard.push_back("posted while delivering"); });
    });
    service.Callbacks().InterstitialClosed.Add([&] { heard.push_back("closed"); });
    service.LoadInterstitial();
    service.ShowInterstitial("DefaultInterstitial");
    EXPECT_TRUE(heard.empty()) << "nothing is answered at once";
    service.DispatchPending();
    // The load's count goes from 1 to 0 and is delivered; the close goes from 2 to 1 and stays
    // queued.
    EXPECT_EQ(heard, (std::vector<std::string>{"ready"}));
    service.DispatchPending();
    // The close was put back in the queue before the ready handler posted, so it is heard first.
    EXPECT_EQ(heard, (std::vector<std::string>{"ready", "closed", "posted while delivering"}));
    EXPECT_EQ(service.PendingReports(), 0u);
}

TEST(SandboxMediationServiceTest, AScriptedFailureCarriesItsCodeUntilFillingIsRestored)
{
    SandboxMediationService service;
    std::vector<int> failures;
    int loaded = 0;
    service.Callbacks().BannerLoadFailed.Add([&](MediationError error) { failures.push_back(error.Code); });
    service.Callbacks().BannerLoaded.Add([&] { ++loaded; });
    service.FailBannerLoads(MediationError{520, "no fill"});
    service.LoadBanner(MediationBannerSize::Banner, MediationBannerPosition::Top, "");
    // Filling is restored before anything is dispatched, yet the first load still fails, because
    // it took its error when LoadBanner was called.
    service.FailBannerLoads(std::nullopt);
    service.LoadBanner(MediationBannerSize::Banner, MediationBannerPosition::Top, "");
    service.DispatchPending();
    EXPECT_EQ(failures, (std::vector<int>{520}));
    EXPECT_EQ(loaded, 1);
}

TEST(MediationServicesTest, TheSandboxServesUntilAnotherServiceIsInstalled)
{
    auto installed = std::make_shared<SandboxMediationService>();
    MediationServices::SetService(installed);
    EXPECT_EQ(MediationServices::Service(), installed);
    MediationServices::SetService(nullptr);
    EXPECT_NE(MediationServices::Service(), nullptr);
    // The test still holds the old service, so a new sandbox cannot share its address and the
    // comparison is meaningful.
    EXPECT_NE(MediationServices::Service(), installed);
}

}  // namespace
