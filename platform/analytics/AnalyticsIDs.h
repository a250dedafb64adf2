/*
 * Fixes the texts that name events and their attributes, and the kinds of subscription a purchase
 * can have. The texts are what providers receive, and attributes are matched by their exact text,
 * so changing one changes the data sent and breaks lookups that spell it out. Constants with equal
 * text would share one slot in an event, the later value replacing the earlier. They are
 * compile-time views of literals and need no set-up.
 */
#pragma once

#include <string_view>

/// Event names the analytics library and its hosts send.
struct EventIDs
{
    // Names the event that AnalyticsHelper::UserInfoEvent builds, which carries no common
    // segmentation.
    static constexpr std::string_view USER_INFO = "User Info";
    static constexpr std::string_view SESSION_START = "Session Start";
    static constexpr std::string_view LOGIN = "Login";
    static constexpr std::string_view SESSION_PAUSED = "Session Paused";
    static constexpr std::string_view SESSION_RESUMED = "Session Resumed";
    static constexpr std::string_view SESSION_END = "Session End";
    static constexpr std::string_view CURRENCY_GAINED = "Currency Gained";
    static constexpr std::string_view CURRENCY_SPENT = "Currency Spent";
    static constexpr std::string_view LEVEL_START = "Level Start";
    static constexpr std::string_view LEVEL_END = "Level End";
    // Has the same text as ParameterIDs::PROGRESS; the two cannot clash, since an event's name is
    // held apart from its attributes.
    static constexpr std::string_view PROGRESS = "Progress";
    static constexpr std::string_view CTA_EVENT = "CTA_Event";
    static constexpr std::string_view REAL_PURCHASE_SUCCESS = "Real Purchase Success";
    static constexpr std::string_view IVI_COMPLETED = "IVICompleted";
    static constexpr std::string_view LEVEL_UP = "Level Up";
    // The two funnel names are dotted and start in lower case, unlike the names above.
    static constexpr std::string_view FUNNEL_NUF = "funnel.nuf";
    static constexpr std::string_view FUNNEL_RACE_NUF = "funnel.raceNuf";
};

/// Attribute names.
struct ParameterIDs
{
    // Holds the zone's standard name, such as "Test Standard Time" in the helper's test, not an
    // offset.
    static constexpr std::string_view TIMEZONE = "Timezone";
    static constexpr std::string_view DEVICE = "Device";
    static constexpr std::string_view FORM_FACTOR = "FormFactor";
    // The text is spelled with a Z as well, so a lookup must use that form.
    static constexpr std::string_view ADVERTIZING_ID = "AdvertizingID";
    // Left out of the user info event when no id is given, so a reader must allow for its absence.
    static constexpr std::string_view ORVANE_ID = "OrvaneID";
    static constexpr std::string_view CURRENCY_TYPE = "CurrencyType";
    static constexpr std::string_view AMOUNT = "Amount";
    static constexpr std::string_view EXCHANGED_FOR = "ExchangedFor";
    // The text is just "Balance", without the constant's first word.
    static constexpr std::string_view NEW_BALANCE = "Balance";
    static constexpr std::string_view PROGRESS = "Progress";
    static constexpr std::string_view COLD_BOOT = "Coldboot";
    static constexpr std::string_view BOOT_TIME = "Boottime";
    static constexpr std::string_view IVI_COUNT = "IVICount";
    static constexpr std::string_view IVI_PURPOSE = "IVIPurpose";
    static constexpr std::string_view IVI_CONTEXTUAL_INFO = "ContextualInfo";
    static constexpr std::string_view IVI_CHAIN = "IVIChain";
    static constexpr std::string_view PROGRESSION_TYPE = "ProgressionType";
    static constexpr std::string_view PROGRESSION_SUBTYPE = "ProgressionSubType";
    static constexpr std::string_view PROGRESS_ACHIEVED = "ProgressAchieved";
    static constexpr std::string_view COUNT_TYPE = "CountType";
    static constexpr std::string_view IMPRESSION_NAME = "ImpressionName";
    static constexpr std::string_view CTA_CATEGORY = "CTA_Category";
    static constexpr std::string_view CTA_SUBCATEGORY = "CTA_SubCategory";
    static constexpr std::string_view IMPRESSION_VERSION = "ImpressionVersion";
    static constexpr std::string_view IMPRESSIONS_THIS_SESSION = "ImpressionsThisSession";
    static constexpr std::string_view FLOW_PLACEMENT = "FlowPlacement";
    static constexpr std::string_view SECONDS_INTO_SESSION = "SecondsIntoSession";
    static constexpr std::string_view RECENT_SCREEN = "RecentScreen";
    static constexpr std::string_view RECENT_GAME_MODE = "RecentGameMode";
    static constexpr std::string_view IAP_NAME = "IAP_Name";
    static constexpr std::string_view VERIFIED_STATUS = "VerifiedStatus";
    static constexpr std::string_view PRICE = "Price";
    static constexpr std::string_view CURRENCY_CODE = "CurrencyCode";
    static constexpr std::string_view RECEIPT = "Receipt";
    static constexpr std::string_view SUBSCRIPTION_TYPE = "SubscriptionType";
    // The same text is the key looked for in a purchase's transaction data: without it the cloud
    // provider records no monetisation event.
    static constexpr std::string_view TRANSACTION_ID = "TransactionId";
    static constexpr std::string_view DETAILS = "Details";
    static constexpr std::string_view PREVIOUS_UI = "PreviousUI";
    static constexpr std::string_view PREVIOUS_GAME_MODE = "PreviousGameMode";
    static constexpr std::string_view PLAY_TIME = "PlayTime";
    static constexpr std::string_view LTE_ID = "LTEID";
    static constexpr std::string_view SUBJECT = "Subject";
    static constexpr std::string_view SUBJECT_TYPE = "SubjectType";
    static constexpr std::string_view LEVEL = "Level";
    // The text "Progression" is a different attribute from "Progress", as names are compared
    // whole.
    static constexpr std::string_view PROGRESSION_ID = "Progression";
    static constexpr std::string_view VERSION = "Version";

    /// Lifetime ("overall") segmentation attributes.
    struct OverallIDs
    {
        // AnalyticsHelper::SetAppSegmentationParams adds this as a 32-bit integer, so the cloud
        // provider sends it as a metric.
        static constexpr std::string_view OV_LEVEL_ENDS = "ov:LevelEnds";
        static constexpr std::string_view OV_LEVEL_STARTS = "ov:LevelStarts";
        static constexpr std::string_view OV_PURCHASE_COUNT = "ov:PurchaseCount";
        static constexpr std::string_view OV_PURCHASE_AMOUNT = "ov:PurchaseAmount";
        static constexpr std::string_view OV_PLAYER_PROGRESS = "ov:PlayerProgress";
        // Keeps the kind the host passes: 0.5f stays a float and goes to the cloud as a metric,
        // while a text would go as an attribute.
        static constexpr std::string_view OV_WORLD_PROGRESS = "ov:WorldProgress";
        static constexpr std::string_view OV_LEVEL_PROGRESS = "ov:LevelProgress";
        static constexpr std::string_view OV_BEST_ONLINE_TIER = "ov:BestOnlineTier";
        static constexpr std::string_view OV_IVIS_COMPLETED = "ov:IVIsCompleted";
        // The prefix keeps this apart from "PlayTime", so one event can carry both without one
        // replacing the other.
        static constexpr std::string_view OV_PLAY_TIME = "ov:PlayTime";
        static constexpr std::string_view OV_SESSIONS = "ov:Sessions";
        static constexpr std::string_view OV_ACTIVE_DAYS = "ov:ActiveDays";
        // This and ONLINE_TIER have no "ov:" in their texts, so the prefix alone does not pick out
        // the whole group.
        static constexpr std::string_view ONLINE_RANK = "OnlineRank";
        static constexpr std::string_view ONLINE_TIER = "OnlineTier";
        static constexpr std::string_view OV_IMPRESSION_COUNT = "ov:ImpressionCount";
        static constexpr std::string_view OV_CONVERSION_COUNT = "ov:ConversionCount";
        static constexpr std::string_view OV_PURCHASE_CURRENCY = "ov:PurchaseCurrency";
        static constexpr std::string_view OV_COHORT = "ov:Cohort";
        // This and the two names below also go without the prefix.
        static constexpr std::string_view MEDIA_SOURCE = "MediaSource";
        static constexpr std::string_view AD_NETWORK_PUBLISHER_ID = "AdNetworkPublisherID";
        static constexpr std::string_view AD_CAMPAIGN = "AdCampaign";
    };
};

// A new member needs its own case in ToString; without one it would give an empty text, which the
// event's text Add refuses with a logged error.
enum class SubscriptionType
{
    // Has the text "None", not an empty one, so it can be added to an event like the others.
    None = 0,
    FirstTime = 1,
    Renewal = 2,
    Reactivation = 3,
};

/// The member's name ("FirstTime"), which the game passes as a purchase's details.
const char* ToString(SubscriptionType type);
