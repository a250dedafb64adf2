/*
 * Turns a subscription type into its text, with an empty text for a value outside the enumeration.
 */
#include "platform/analytics/AnalyticsIDs.h"

const char* ToString(SubscriptionType type)
{
    switch (type) {
    case SubscriptionType::None: return "None";
    case SubscriptionType::FirstTime: return "FirstTime";
    case SubscriptionType::Renewal: return "Renewal";
    case SubscriptionType::Reactivation: return "Reactivation";
    }
    return "";
}
