#pragma once

#include <cstdint>

// What the purchase flow asks of managers built after it. Each is implemented by a component of
// its owner and found through the singleton registry by interface; while none is live, the step
// that needs it is skipped.

/// The subscription manager.
class IStoreSubscription
{
public:
    virtual ~IStoreSubscription() = default;
    virtual void StartSubscription(int daysPassed, std::int64_t secondsPassed, int daysInMonth) = 0;
};

/// The tour sale.
class IStoreTourSale
{
public:
    virtual ~IStoreTourSale() = default;
    virtual void CloseSale() = 0;
};

/// The open store popup.
class IStorePopup
{
public:
    virtual ~IStorePopup() = default;
    virtual void refreshStore() = 0;
};
