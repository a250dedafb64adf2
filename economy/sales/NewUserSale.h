#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/content/ContentLoadLinks.h"
#include "engine/Behaviour.h"
#include "engine/Routine.h"
#include "rules/inbox/InboxLinks.h"
#include "economy/ResultsLinks.h"

class NewUserSaleSave;
class ZunStoreProduct;

/// The one-time new-user sale: starts when the campaign reaches match index 14, runs seven days,
/// is announced by a local inbox message and opens "NewUserSale" at its start and at the 8th and
/// 16th later attempt while that message exists. One component found through the registry; its
/// state is the NewUserSaleSave record. Main thread only.
class NewUserSale : public engine::Behaviour, public IContentNewUserSale, public IResultsNewUserSale, public IInboxNewUserSale
{
public:
    static constexpr std::string_view SCENE_NAME = "NewUserSale";
    static constexpr int NEW_USER_SALE_INDEX = 3;
    static constexpr int s_launchMatch = 14;
    static constexpr std::int64_t SALE_SECONDS = 604'800;
    static constexpr float CAMPAIGN_DELAY = 0.45f;
    static constexpr std::string_view OFFLINE_KEY = "PURCHASE_OFFLINE";
    static constexpr std::string_view STORE_DISABLED_KEY = "STORE_IAP_DISABLED_ANDROID";

    /// The engine's loading settings asked for while the campaign map preloads.
    struct LoadingSettings
    {
        /// 0 low, 1 normal, 2 high, as the campaign screens count it.
        int m_backgroundLoadingPriority = 0;
        bool m_asyncUploadPersistentBuffer = false;
        int m_asyncUploadBufferSize = 0;
        int m_asyncUploadTimeSlice = 0;
        bool operator==(const LoadingSettings&) const = default;
    };
    /// High priority, a persistent 32 MB upload buffer, 6 ms upload slices.
    static constexpr LoadingSettings CAMPAIGN_LOADING{2, true, 32, 6};

    // IContentNewUserSale
    void Initialise() override;
    // IResultsNewUserSale
    /// Counts the attempt, starts the sale when due and saves; true when the screen opens.
    bool AttemptLaunch(const std::string& nextScene, bool doInAnim) override;
    // IInboxNewUserSale
    void LaunchSale(const std::string& nextScene, bool doInAnim) override;

    std::shared_ptr<const ZunStoreProduct> SaleIndexToProduct(int index) const;
    void Buy(const ZunStoreProduct* product);
    /// Back to the inbox when the sale was opened there, else on to the campaign map.
    void CloseSale();
    void ChangeToCampaignScreen();
    void SubscribePurchaseEvent();
    void UnsubscribePurchaseEvent();
    std::int64_t GetNewUserSaleTime() const;
    int GetSaleIndex() const { return m_saleIndex; }
    /// The headless engine loads synchronously, so these are kept and change nothing.
    const LoadingSettings& GetLoadingSettings() const { return m_loading; }

    /// The save manager's record unless set.
    std::shared_ptr<NewUserSaleSave> m_newUserSaleSave;

protected:
    void OnDestroy() override { UnsubscribePurchaseEvent(); }

private:
    NewUserSaleSave* Record();
    engine::Routine OpenCampaign();

    std::vector<std::shared_ptr<ZunStoreProduct>> m_saleProducts;
    int m_saleIndex = NEW_USER_SALE_INDEX;
    std::string m_nextScene;
    LoadingSettings m_loading;
    engine::ListenerId m_purchaseListener = 0;
};
