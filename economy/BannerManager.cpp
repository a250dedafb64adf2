/*
 * Sorts incoming banner messages into the slots of the banner record and fills in what a message
 * only hints at: token values, the prize card and the final evolution. A new banner goes to
 * CurrentBanner or, while the first-time offer holds it back, to SavedBanner, from where the first
 * purchase moves it forward. Sale and campaign banners have slots of their own and are not held
 * back. Writers fetch the record through ChangedData, which marks it changed, and do nothing to it
 * when there is none; reads that may end without a change use Data instead.
 */
#include "economy/BannerManager.h"

#include <algorithm>
#include <exception>
#include <limits>

#include "backend/Message.h"
#include "backend/OrvaneManager.h"
#include "backend/TimeService.h"
#include "core/logging/Log.h"
#include "core/logging/LogID.h"
#include "core/singletons/SingletonsManager.h"
#include "gamedata/cards/CardDatabase.h"
#include "gamedata/cards/CardInstance.h"
#include "economy/BannerLinks.h"
#include "platform/localisation/LocalisationManager.h"
#include "storage/SaveManager.h"
#include "store/SaveRecord.h"
#include "storage/playerstate/PlayerStateServices.h"
#include "storage/playerstate/UserState.h"
#include "economy/BannerManagerData.h"

using Tarnby::Localisation::LocalisationManager;
using Tarnby::Orvane::OrvaneManager;
using Tarnby::Orvane::Services::Message;
using Tarnby::Orvane::Services::TimeService;

namespace {

constexpr std::int64_t MILLISECONDS_PER_SECOND = 1000;

// Clamped first: an expiry from the backend so large that it would overflow stays far future.
std::int64_t Milliseconds(std::int64_t seconds)
{
    // The largest number of seconds whose product still fits, 9223372036854775. An ordinary
    // 1700000000 passes the clamp and becomes 1700000000000.
    constexpr std::int64_t LIMIT = std::numeric_limits<std::int64_t>::max() / MILLISECONDS_PER_SECOND;
    return std::clamp(seconds, -LIMIT, LIMIT) * MILLISECONDS_PER_SECOND;
}

// The result is a reference, so the empty dictionary is static: it has to outlive the call.
const JsonDictionary& DataOf(const Message& message)
{
    static const JsonDictionary none;
    return message.Data() ? *message.Data() : none;
}

// A missing key, a null and an empty text all come back as the empty string, so callers need only
// test for that.
std::string DataText(const JsonDictionary& data, std::string_view key)
{
    const JsonValue* value = data.Find(key);
    return value != nullptr && !value->IsNull() ? SaveRecord::ValueText(*value) : std::string();
}

// A value that is no integer takes the default like a missing one, so one bad key does not lose
// the banner.
std::int32_t DataInt(const JsonDictionary& data, std::string_view key, std::int32_t fallback)
{
    const JsonValue* value = data.Find(key);
    if (value == nullptr || value->IsNull())
        return fallback;
    try {
        return SaveRecord::ParseInt(*value);
    } catch (const std::exception&) {
        Log::Warning(LogID::CORE, "Banner: the message's \"{0}\" is no integer; {1} is used", std::string(key), fallback);
        return fallback;
    }
}

// Without a backend or its time service the time counts as unreliable.
bool ServerTimeIsReliable()
{
    const OrvaneManager* backend = FindSingleton<OrvaneManager>();
    const TimeService* time = backend ? backend->GetService<TimeService>() : nullptr;
    return time != nullptr && time->ServerTimeReliability() == TimeService::Reliability::TimeReliable;
}

// The last evolution of the athlete `baseCardId` in database order, or `baseCardId` itself.
std::int32_t FinalEvolutionOfBase(std::int32_t baseCardId)
{
    const CardDatabase* database = FindSingleton<CardDatabase>();
    // A banner without a card asks nothing, so it logs no missing card.
    if (database == nullptr || baseCardId <= 0)
        return baseCardId;
    std::int32_t found = baseCardId;
    // There is no early exit: when several cards have no next evolution (-1), the last one in
    // database order wins.
    for (const CardDatabase::CardDataPtr& card : database->GetCardDataByBaseCardID(baseCardId))
        if (card && card->GetNextEvoID() == -1)
            found = card->GetID();
    return found;
}

}  // namespace

const BannerManagerData* BannerManager::Data() const { return FindData(); }

// The mark is set before the caller writes, so call this only when a change is certain to follow.
// Null when there is no record.
BannerManagerData* BannerManager::ChangedData()
{
    ::BannerManagerData* record = FindData();
    if (record)
        record->MarkChanged();
    return record;
}

// Inside the class, BannerManagerData names the member pointer, which hides the type; hence the
// leading :: wherever the type is meant. A record set on that member wins over the one in the save
// manager.
BannerManagerData* BannerManager::FindData() const
{
    if (BannerManagerData)
        return BannerManagerData.get();
    const SaveManager* saves = FindSingleton<SaveManager>();
    return saves ? saves->GetSaveRecord<::BannerManagerData>().get() : nullptr;
}

bool BannerManager::ShouldHoldBack() const
{
    // In this order: asking whether the offer was had closes an expired one.
    UserState* user = PlayerStateServices::FindLiveUserState();
    if (user == nullptr)
        return false;
    // The sale type is compared first, so while the first-time offer is the current sale this line
    // does not ask whether it was had, a question that can itself close the offer.
    if (user->GetSaleType() != SaleType::SALE_FIRST_TIME_OFFER && user->HasHadFirstTimeOfferSale())
        return false;
    if (FindSingleton<OrvaneManager>() == nullptr)
        return false;
    return ServerTimeIsReliable() || user->GetSaleExpiryTime() > PlayerStateServices::ServerTime() ||
           !user->HasHadFirstTimeOfferSale();
}

void BannerManager::SetNewBanner(const Message& message)
{
    ::BannerManagerData* record = ChangedData();
    if (record == nullptr)
    {
        Log::Warning(LogID::CORE, "Banner: no banner record; the banner of message {0} is dropped", message.GUID());
        return;
    }
    const bool holdBack = ShouldHoldBack();
    const JsonDictionary& data = DataOf(message);
    const std::string title = DataText(data, "Title");
    const std::string body = DataText(data, "Body");
    const std::string link = DataText(data, "Deeplink");
    std::string background = DataText(data, "Background");
    std::int32_t cardId = DataInt(data, "Card", -1);
    std::int32_t cardSource = DataInt(data, "Card Source", 0);

    if (data.Find("InboxBannerType") != nullptr)
    {
        // Types 1 and 2 show the tournament prize. Without a rewards manager the message's own
        // card and background stay; with one but no prize, the champion pack picture stands in for
        // a card. An unreadable type reads as 0 and changes nothing.
        const std::int32_t bannerType = DataInt(data, "InboxBannerType", 0);
        if (bannerType == 1 || bannerType == 2)
        {
            if (const auto* rewards = FindSingleton<IBannerEventRewards>())
            {
                const std::shared_ptr<CardInstance>& prize = rewards->GetCurrentBestCardInstance();
                if (prize && prize->GetCardDataPtr())
                {
                    // As an athlete number, like the message's own card, so the step below lands
                    // on the prize's final evolution instead of an id eight times too large.
                    cardId = prize->GetCardData().GetBaseCardID() / 8;
                }
                else
                {
                    background = CHAMPION_PACK_BACKGROUND;
                    cardId = -1;
                }
            }
        }
        else if (bannerType == 3)
        {
            cardSource = 3;
        }
    }

    // Title tokens come first and body tokens are merged in, so a name found in both appears once,
    // with the body's value.
    Banner::TokenMap tokens = FindTokens(title, data);
    for (auto& [name, value] : FindTokens(body, data))
        Banner::SetToken(tokens, name, value);

    // Banner messages name the athlete; the banner shows its final evolution.
    const auto baseCardId = static_cast<std::int32_t>(static_cast<std::uint32_t>(cardId) * 8u);
    // Number 5 gives base id 40. The product is taken unsigned because signed overflow is
    // undefined; -1 becomes -8, which is still no card and comes back unchanged.
    cardId = FinalEvolutionOfBase(baseCardId);

    // The expiry stays in seconds here, unlike in the sale and campaign banners. The enum has a
    // fixed underlying type, so a source without an enumerator, such as 3, is still a valid value.
    Banner banner(title, body, std::move(tokens), link, background, message.ExpiryTime(), cardId, true,
                  static_cast<BANNER_CARD_SOURCE>(cardSource));
    // Each slot holds one banner, so a newer one replaces what waited there.
    if (holdBack)
        record->SavedBanner = std::move(banner);
    else
        record->CurrentBanner = std::move(banner);
}

void BannerManager::SaleBannerReceived(std::int64_t expiry)
{
    if (::BannerManagerData* record = ChangedData())
        record->SaleBanner.SetExpiryTime(Milliseconds(expiry));
}

void BannerManager::AdCampaignBannerReceived(const Message& message)
{
    if (::BannerManagerData* record = ChangedData())
        record->AdCampaignBanner.Initialise(Milliseconds(message.ExpiryTime()), DataText(DataOf(message), "Deeplink"));
}

void BannerManager::OnTournamentEnded(int CotwCardId)
{
    // Looked up through Data so that the record is not marked changed when no tournament banner is
    // on show.
    const ::BannerManagerData* found = Data();
    if (found == nullptr || !found->CurrentBanner || !found->CurrentBanner->IsATournamentBanner())
        return;
    // `CotwCardId` is used as a full card id, without the multiplication by 8 that message cards
    // get. The end time 0 goes with a hidden timer.
    ChangedData()->CurrentBanner = Banner(m_DefaultBannerTitle, m_DefaultBannerBody, Banner::TokenMap{}, m_DefaultBannerLink, "", 0,
                                   CotwCardId, false, BANNER_CARD_SOURCE::BANNER_CARD_ID);
}

void BannerManager::OnFirstIAPPurchased()
{
    ::BannerManagerData* record = ChangedData();
    if (record == nullptr)
        return;
    record->CurrentBanner = std::move(record->SavedBanner);
    // A moved-from optional still holds a value, so without the reset a hollow banner would stay
    // in the slot.
    record->SavedBanner.reset();
}

Banner::TokenMap BannerManager::FindTokens(const std::string& StringIn, const JsonDictionary& data) const
{
    Banner::TokenMap tokens;
    // Shorter texts cannot hold both brackets, and the unsigned size() - 2 below would wrap
    // around.
    if (StringIn.size() < 2)
        return tokens;
    // The first and last characters are dropped unchecked, then "ID_" is removed:
    // "[ID_LEGENDARY_RARE]" is translated as "LEGENDARY_RARE".
    std::string key = StringIn.substr(1, StringIn.size() - 2);
    for (std::size_t at = key.find("ID_"); at != std::string::npos; at = key.find("ID_", at))
        key.erase(at, 3);
    const std::string translation = LocalisationManager::Exists() ? LocalisationManager::Instance()->Translate(key) : std::string();

    const std::int32_t cardId = DataInt(data, "Card", -1);
    // In "{A {B}" the first brace is passed over because another opens before the close, and the
    // next round finds B.
    for (std::size_t open = translation.find('{'); open != std::string::npos; open = translation.find('{', open + 1))
    {
        const std::size_t close = translation.find('}', open + 1);
        const std::size_t nextOpen = translation.find('{', open + 1);
        // A brace never closed before the next one opens names no token.
        if (close == std::string::npos || (nextOpen != std::string::npos && nextOpen < close))
            continue;
        const std::string name = translation.substr(open + 1, close - open - 1);
        std::string value;
        if (name == "CARD_ID" && cardId != -1)
        {
            value = std::to_string(cardId);
        }
        else if (name == "CARD_NAME")
        {
            if (const CardDatabase* database = FindSingleton<CardDatabase>())
                if (const CardDatabase::CardDataPtr card = database->GetCardDataByCardID(cardId))
                    value = card->GetName();
        }
        // The data key of the same name is only a second choice: it serves every other name, and
        // also CARD_ID or CARD_NAME when the card gave no value.
        if (value.empty())
            value = DataText(data, name);
        if (!value.empty())
            Banner::SetToken(tokens, name, std::move(value));
    }
    return tokens;
}
