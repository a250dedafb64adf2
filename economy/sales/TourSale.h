#pragma once

#include <string>
#include <string_view>

#include "app/hud/HUDLinks.h"
#include "economy/store/StoreLinks.h"
#include "engine/Behaviour.h"

/// The tours' offer flag, which the tour manager keeps in its save; implemented by the tours.
class ISaleTours
{
public:
    virtual ~ISaleTours() = default;
    /// Clears the flag in the tour manager and in its save record.
    virtual void ClearShouldShowOffer() = 0;
};

/// The one-time tour sale "TourSale", opened by the HUD on the way out of the tour screens while
/// the tours' offer flag is set, and closed to where the player was going. One component found
/// through the registry; the return screen lives only while the app runs.
class TourSale : public engine::Behaviour, public IHudTourSale, public IStoreTourSale
{
public:
    static constexpr std::string_view SCENE_NAME = "TourSale";

    /// Clears the offer flag and saves, so the sale shows once per save.
    void LaunchSale(const std::string& destination) override;
    void CloseSale() override;

    const std::string& GetReturnWindowName() const { return m_returnWindowName; }

private:
    std::string m_returnWindowName;
};
