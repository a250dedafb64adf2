/*
 * Sends messages and events to the banner manager and checks the record that it fills. The fixture
 * loads a small card table and a few localised texts, stops the clock at NOW, and gives the
 * manager a record that was just reset, so tests begin with the first-purchase offer on show.
 * Whether a new banner shows at once or is held back depends on two steps that a test may take
 * first: StartBackend and OfferHad. Prize and tier cards come from a FakeEventRewards component,
 * which a test adds to the scene without passing it to the manager.
 */
#include "economy/BannerManager.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "backend/Message.h"
#include "backend/OrvaneManager.h"
#include "backend/TimeService.h"
#include "core/json/Json.h"
#include "economy/AdCampaignBanner.h"
#include "economy/BannerLinks.h"
#include "engine/Clock.h"
#include "engine/SceneObject.h"
#include "gamedata/cards/CardData.h"
#include "gamedata/cards/CardDatabase.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/cards/DraftList.h"
#include "gamedata/testing/CardModelFixture.h"
#include "gamedata/testing/DataTableFixture.h"
#include "gamedata/tables/EventRewardTier.h"
#include "platform/localisation/LocalisationManager.h"
#include "platform/localisation/testing/LocalisationFixture.h"
#include "store/KeyValueStorage.h"
#include "storage/playerstate/PlayerStateServices.h"
#include "storage/playerstate/UserState.h"
#include "economy/BannerManagerData.h"

namespace {

using Tarnby::Localisation::LocalisationManager;
using Tarnby::Orvane::Services::Message;
using Tarnby::Orvane::Services::TimeService;
using Reliability = TimeService::Reliability;

// In seconds. The wall clock and the expiries are both built from it, so comparisons with the
// current time come out the same on every run.
constexpr std::int64_t NOW = 1'700'000'000;

// Athlete 342 (base 2736) evolves 2736 -> 2737 -> 2738; 30 is the fallback card; 16 -> 17 is the
// premium list's and the prize tier's athlete.
struct TestCard
{
    int m_id;
    int m_baseId;
    // The card that this one evolves into; -1 ends the chain.
    int m_nextEvoId;
    const char* m_lastName;
};
const std::vector<TestCard> CARDS = {
    {2736, 2736, 2737, "Vorlins"}, {2737, 2736, 2738, "Vorlins"}, {2738, 2736, -1, "Vorlins"},
    {30, 24, -1, "Fallback"},      {16, 16, 17, "Premium"},      {17, 16, -1, "Premium"},
};

// Builds the card table by copying the first record of the fixture file for each test card and
// replacing just the ids and names. The other fields keep values that the loader accepts, and they
// are the same for all six cards.
std::string CardText()
{
    // Must stay alive through the loop, because the record copied for each card is a reference
    // into it.
    const JsonValue fixture = JSON::Deserialise(DataTableFixture::ReadFixture("card_data.json"));
    const JsonDictionary& first = fixture.AsDictionary().At("DWKCardData").AsList().at(0).AsDictionary();
    JsonList records;
    for (const TestCard& card : CARDS)
    {
        JsonDictionary record = first;
        record.Set("card_id", std::to_string(card.m_id));
        record.Set("base_card_id", std::to_string(card.m_baseId));
        record.Set("next_evo_id", std::to_string(card.m_nextEvoId));
        record.Set("first_name", "Jo");
        record.Set("last_name", card.m_lastName);
        records.emplace_back(std::move(record));
    }
    JsonDictionary wrapper;
    wrapper.Set("DWKCardData", std::move(records));
    return JSON::Serialise(JsonValue(std::move(wrapper)), false, true);
}

/// The event reward manager as the banners see it.
class FakeEventRewards final : public engine::Behaviour, public IBannerEventRewards
{
public:
    // Gives null as well while m_tiers is empty, so a test that adds the component without filling
    // it has no reward tiers.
    const std::vector<EventRewardTier>* GetPartitionedRewardTiers(int partition) const override
    {
        // A player in no league (-1) reads the first partition, as the real manager does.
        return (partition == 0 || partition == -1) && !m_tiers.empty() ? &m_tiers : nullptr;
    }
    // Empty until a test sets m_prize, which stands for a player without a prize card.
    const std::shared_ptr<CardInstance>& GetCurrentBestCardInstance() const override { return m_prize; }

    std::vector<EventRewardTier> m_tiers;
    std::shared_ptr<CardInstance> m_prize;
};

class BannerManagerTest : public Tarnby::Localisation::testing::LocalisationFixture
{
protected:
    BannerManagerTest()
    {
        // The clock counts in ticks, so the seconds are scaled up. The source is shared by the
        // whole process and has to be taken back in the destructor.
        engine::Clock::SetWallSource([] { return NOW * engine::Clock::TICKS_PER_SECOND; });
        // Google Test's ASSERT macros cannot be used in a constructor, so a throw ends the test
        // here instead of letting it run on without cards.
        if (!m_model.Database().Load())
            throw std::runtime_error("banner cards did not load");
        // WIN_BODY holds the awkward cases together: a token whose value will be empty, and a
        // brace that is never closed.
        InstallBaseSet({"english"}, {{"english",
                                      {{"WIN_TITLE", "Win {CARD_NAME} now"},
                                       {"WIN_BODY", "{DAYS} days for {CARD_ID}{EMPTY}{CARD_NAME}{UNCLOSED"},
                                       {"PLAIN", "No tokens"}}}});
        EXPECT_NE(LocalisationManager::Instance(), nullptr);
        m_manager = engine::SceneObject::Create("DataController")->AddComponent<BannerManager>();
        // The record is reset before the manager gets it. Both then share the same object, so
        // tests see through m_record what the manager writes.
        m_record->Reset();
        m_manager->BannerManagerData = m_record;
    }
    ~BannerManagerTest() override
    {
        // Without this the next test in the process would still see the clock standing at NOW.
        engine::Clock::ResetSources();
        Tarnby::Core::Storage::KeyValueStorage::Dispose();
    }

    // Gives the manager a backend with a time service of the wanted reliability. Call it before
    // the step under test, because without a backend new banners are not held back and the
    // campaign countdown is empty.
    void StartBackend(Reliability reliability)
    {
        auto* backend = engine::SceneObject::Create("Orvane")->AddComponent<Tarnby::Orvane::OrvaneManager>();
        m_time = backend->GetServiceShared<TimeService>();
        // Uses the time service that the backend already has and adds one just when there is none,
        // so m_time is the service that the code under test asks.
        if (!m_time)
        {
            m_time = std::make_shared<TimeService>();
            backend->AddServiceObject(m_time);
        }
        // No offset makes server time equal to the fixed local clock, so it is NOW as well.
        m_time->SetLocalToServerOffsetRaw(0);
        m_time->SetServerTimeReliability(reliability);
    }
    // Dereferenced without a check, so a live user state must exist when this is called.
    static UserState& User() { return *PlayerStateServices::FindLiveUserState(); }
    // The player has had the first-time offer and another sale runs.
    static void OfferHad() { User().StartNewSale(SaleType::SALE_STANDARD, NOW + 60); }

    // Wraps the data in the tree form that the backend delivers. The expiry is in seconds and ends
    // up as the banner's end time. The mark-read service is an empty pointer, as these tests do
    // not mark messages as read.
    static std::shared_ptr<Message> MakeMessage(JsonDictionary data, std::int64_t expires = NOW + 3600)
    {
        JsonDictionary tree;
        tree.Set("guid", "g1");
        tree.Set("type", std::int64_t{1});
        tree.Set("expires", expires);
        tree.Set("data", std::move(data));
        return Message::CreateFromDataTree(std::weak_ptr<Tarnby::Orvane::Services::IMessageMarkReadService>(), &tree);
    }
    // The card is given as athlete 342, not as a card id, so the manager has to resolve it to
    // 2738, the end of the evolution chain. The title holds a token and the body none.
    static JsonDictionary BannerData(const std::string& link = "com.tarnby.dwk/draft")
    {
        JsonDictionary data;
        data.Set("BannerType", "Inbox");
        data.Set("Title", "[ID_WIN_TITLE]");
        data.Set("Body", "[ID_PLAIN]");
        data.Set("Deeplink", link);
        data.Set("Card", "342");
        return data;
    }

    // Must be declared before m_model. Members are built in the order of declaration, and the
    // model is given the address of this text.
    std::string m_cardText = CardText();
    CardModelFixture m_model{&m_cardText};
    std::shared_ptr<BannerManagerData> m_record = std::make_shared<BannerManagerData>();
    std::shared_ptr<TimeService> m_time;
    BannerManager* m_manager = nullptr;
};

TEST_F(BannerManagerTest, BannerDuringTheFirstOfferWaitsForTheFirstPurchaseAlsoAcrossARestart)
{
    // Without the backend client nothing waits.
    m_manager->SetNewBanner(*MakeMessage(BannerData("com.tarnby.dwk/inbox")));
    EXPECT_FALSE(m_record->SavedBanner);
    // The first message replaced the offer at once, so the offer is put back on show for the
    // second part.
    m_record->Reset();

    StartBackend(Reliability::TimeReliable);
    // The backend now runs and no other sale has started, so the first offer still counts as
    // running and the message is held back.
    m_manager->SetNewBanner(*MakeMessage(BannerData()));
    ASSERT_TRUE(m_record->SavedBanner);
    EXPECT_EQ(m_record->CurrentBanner->m_deepLink, BannerManagerData::FIRST_OFFER_LINK);

    // Plays a restart: a new record gets the offer, then the saved text, and takes the place of
    // the manager's record. From here on m_record is no longer the one that the manager changes.
    auto restarted = std::make_shared<BannerManagerData>();
    restarted->Reset();
    restarted->Read(m_record->Save());
    m_manager->BannerManagerData = restarted;
    m_manager->OnFirstIAPPurchased();
    const BannerManagerData& after = *m_manager->BannerManagerData;
    ASSERT_TRUE(after.CurrentBanner);
    EXPECT_EQ(after.CurrentBanner->m_title, "[ID_WIN_TITLE]");
    // The message's own expiry, 1,700,000,000 + 3600, has survived both the wait and the save.
    EXPECT_EQ(after.CurrentBanner->m_endTime, NOW + 3600);
    EXPECT_FALSE(after.SavedBanner);

    // Nothing held back: the record is left without a banner.
    m_manager->OnFirstIAPPurchased();
    EXPECT_FALSE(after.CurrentBanner);
}

TEST_F(BannerManagerTest, BannerAfterTheOfferShowsAtOnceWithItsExpiryDefaultsAndFinalEvolution)
{
    StartBackend(Reliability::TimeReliable);
    OfferHad();
    JsonDictionary data;
    // The message names nothing but a card, so the title and link fall back to empty text.
    data.Set("Card", "342");
    m_manager->SetNewBanner(*MakeMessage(std::move(data), NOW + 7200));
    EXPECT_FALSE(m_record->SavedBanner);
    ASSERT_TRUE(m_record->CurrentBanner);
    const Banner& banner = *m_record->CurrentBanner;
    EXPECT_EQ(banner.m_title, "");
    EXPECT_EQ(banner.m_deepLink, "");
    EXPECT_EQ(banner.m_endTime, NOW + 7200);
    // Athlete 342 starts at base card 2736 and is followed through 2737 to 2738, which has no next
    // evolution.
    EXPECT_EQ(banner.m_cardId, 2738);
    EXPECT_TRUE(banner.m_showTimer);
    EXPECT_EQ(banner.m_cardSource, BANNER_CARD_SOURCE::BANNER_CARD_ID);
    EXPECT_EQ(banner.PopulateCard()->GetID(), 2738);
}

TEST_F(BannerManagerTest, TokensComeFromTheTitleThenTheBodyAndEmptyValuesAreLeftOut)
{
    JsonDictionary data;
    data.Set("Card", "2736");
    data.Set("DAYS", "3");
    data.Set("EMPTY", "");
    const std::string name = m_model.Database().GetCardDataByCardID(2736)->GetName();
    EXPECT_NE(name.find("Vorlins"), std::string::npos);
    EXPECT_EQ(m_manager->FindTokens("[ID_WIN_TITLE]", data), (Banner::TokenMap{{"CARD_NAME", name}}));
    // {EMPTY} is dropped because its value is empty, and {UNCLOSED because it has no closing
    // brace. CARD_ID passes on the text under "Card" unchanged.
    EXPECT_EQ(m_manager->FindTokens("[ID_WIN_BODY]", data),
              (Banner::TokenMap{{"DAYS", "3"}, {"CARD_ID", "2736"}, {"CARD_NAME", name}}));
    EXPECT_TRUE(m_manager->FindTokens("[ID_PLAIN]", data).empty());
    // A text that is no known key has nothing to search for tokens, so the result is empty and not
    // an error.
    EXPECT_TRUE(m_manager->FindTokens("x", data).empty());

    // A name the card lookups cannot fill falls back to the data key of that name.
    JsonDictionary noCard;
    noCard.Set("CARD_NAME", "Somebody");
    EXPECT_EQ(m_manager->FindTokens("[ID_WIN_TITLE]", noCard), (Banner::TokenMap{{"CARD_NAME", "Somebody"}}));

    JsonDictionary message = BannerData();
    message.Set("Body", "[ID_WIN_BODY]");
    message.Set("DAYS", "3");
    m_manager->SetNewBanner(*MakeMessage(std::move(message)));
    ASSERT_TRUE(m_record->CurrentBanner->Tokens);
    // The name is looked up by card id. No card has the id 342 and the message has no CARD_NAME
    // key, so that token is left out, while CARD_ID still gives "342". The title's only token is
    // the name, so both tokens here come from the body.
    EXPECT_EQ(*m_record->CurrentBanner->Tokens, (Banner::TokenMap{{"DAYS", "3"}, {"CARD_ID", "342"}}));
}

TEST_F(BannerManagerTest, InboxBannerTypesPickThePrizeCardTheChampionPackOrSourceThree)
{
    OfferHad();
    auto* rewards = engine::SceneObject::Create("EventRewards")->AddComponent<FakeEventRewards>();
    JsonDictionary tournament = BannerData("com.tarnby.dwk/multiplayer");
    tournament.Set("InboxBannerType", "1");
    m_manager->SetNewBanner(*MakeMessage(tournament));
    // Type 1 asks for the player's prize card. As m_prize is still empty, the champion pack
    // picture takes its place and the card id is negative.
    EXPECT_EQ(m_record->CurrentBanner->m_backgroundImage, BannerManager::CHAMPION_PACK_BACKGROUND);
    EXPECT_LT(m_record->CurrentBanner->m_cardId, 0);

    rewards->m_prize = std::make_shared<CardInstance>(-1, m_model.Database().GetCardDataByCardID(17), 1);
    m_manager->SetNewBanner(*MakeMessage(tournament));
    EXPECT_EQ(m_record->CurrentBanner->m_cardId, 17);
    // With a prize card to show, the pack picture from the message before must be gone.
    EXPECT_EQ(m_record->CurrentBanner->m_backgroundImage, "");

    JsonDictionary sourceThree = BannerData();
    sourceThree.Set("InboxBannerType", "3");
    m_manager->SetNewBanner(*MakeMessage(sourceThree));
    // The value 3 has no name in the enum, so it is compared as a number. It must be kept as it
    // is, and the card still comes from the card id.
    EXPECT_EQ(static_cast<int>(m_record->CurrentBanner->m_cardSource), 3);
    EXPECT_EQ(m_record->CurrentBanner->PopulateCard()->GetID(), 2738);
}

// A card source, the card id stored in the banner, and the id of the card that PopulateCard should
// return.
struct PopulateCase
{
    BANNER_CARD_SOURCE m_source;
    int m_cardId;
    int m_expected;
};

class BannerPopulateCardTest : public BannerManagerTest, public ::testing::WithParamInterface<PopulateCase>
{
};

TEST_P(BannerPopulateCardTest, CardOfTheSourceAtItsFinalEvolutionAndMaximumLevel)
{
    auto* rewards = engine::SceneObject::Create("EventRewards")->AddComponent<FakeEventRewards>();
    EventRewardTier first;
    // In the tournament case the first tier's 16 must be picked, which ends at 17. Both 2737
    // beside it and 2736 in the second tier would end at 2738, so a wrong choice shows in the
    // result.
    first.CardIds = {2737, 16};
    EventRewardTier second;
    second.CardIds = {2736};
    rewards->m_tiers = {first, second};
    // Takes a real list from the fixture file so that the other fields load, then replaces its
    // athletes. 16 stands first and leads to 17, while 2736 would lead to 2738.
    JsonDictionary list = JSON::Deserialise(DataTableFixture::ReadFixture("draft_lists.json"))
                              .AsDictionary()
                              .At("DWKDraftLists")
                              .AsList()
                              .at(0)
                              .AsDictionary();
    JsonDictionary athletes;
    athletes.Set("k0", "16");
    athletes.Set("k1", "2736");
    list.Set("select_from_athlete_ids", std::move(athletes));
    auto draft = std::make_shared<DraftList>();
    ASSERT_TRUE(draft->Load(list));
    m_manager->SetPremiumDraftList(draft);

    Banner banner("[ID_T]", "[ID_B]", std::nullopt, "", "", 0, GetParam().m_cardId, false, GetParam().m_source);
    const std::shared_ptr<CardInstance> card = banner.PopulateCard();
    ASSERT_TRUE(card);
    EXPECT_EQ(card->GetID(), GetParam().m_expected);
    EXPECT_EQ(card->GetInstanceID(), -1);
    EXPECT_EQ(card->GetLevel(), card->GetCardData().GetMaxLevel());
}

// Card 2736 climbs to 2738. 999 is not in the table, so the fallback card 30 appears, which has no
// evolution. The third case ignores the stored 2736 and takes 16 from the premium list, which
// becomes 17. The last takes 16 from the first tier, which becomes 17 as well.
INSTANTIATE_TEST_SUITE_P(Sources, BannerPopulateCardTest,
                         ::testing::Values(PopulateCase{BANNER_CARD_SOURCE::BANNER_CARD_ID, 2736, 2738},
                                           PopulateCase{BANNER_CARD_SOURCE::BANNER_CARD_ID, 999, 30},
                                           PopulateCase{BANNER_CARD_SOURCE::BANNER_CARD_COTW, 2736, 17},
                                           PopulateCase{BANNER_CARD_SOURCE::BANNER_CARD_TOURNAMENT, -1, 17}));

TEST_F(BannerManagerTest, SeasonEndReplacesOnlyTheMultiplayerBanner)
{
    OfferHad();
    m_manager->SetNewBanner(*MakeMessage(BannerData("com.tarnby.dwk/draft")));
    m_manager->OnTournamentEnded(16);
    // This banner links to the draft, so the end of a season must not touch it.
    EXPECT_EQ(m_record->CurrentBanner->m_title, "[ID_WIN_TITLE]");

    m_manager->SetNewBanner(*MakeMessage(BannerData("com.tarnby.dwk/multiplayer")));
    m_manager->OnTournamentEnded(16);
    const Banner& banner = *m_record->CurrentBanner;
    EXPECT_EQ(banner.m_title, "[ID_LEGENDARY_RARE]");
    EXPECT_EQ(banner.m_body, "[ID_DEFAULT_BANNER_BODY]");
    EXPECT_EQ(banner.m_deepLink, "com.tarnby.dwk/draft");
    // The card given by the event is stored as it is: 16, not its evolution 17.
    EXPECT_EQ(banner.m_cardId, 16);
    EXPECT_EQ(banner.m_endTime, 0);
    EXPECT_FALSE(banner.m_showTimer);
    // The default banner has a token map that is present but empty, which differs from having
    // none. The check comes first because reading an absent optional is undefined.
    ASSERT_TRUE(banner.Tokens);
    EXPECT_TRUE(banner.Tokens->empty());
}

TEST_F(BannerManagerTest, SaleAndCampaignExpiriesStayInServerSeconds)
{
    m_manager->SaleBannerReceived(NOW + 600);
    EXPECT_EQ(m_record->SaleBanner.Expiry_time, NOW + 600);
    EXPECT_TRUE(m_record->SaleBanner.Enabled);
    // The largest 64-bit number of seconds cannot be turned into milliseconds. The expected
    // 9,223,372,036,854,775 is what remains when the milliseconds are held at the maximum and then
    // divided by 1000, where an overflow would give some other value.
    m_manager->SaleBannerReceived(std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(m_record->SaleBanner.Expiry_time, std::numeric_limits<std::int64_t>::max() / 1000);

    JsonDictionary data;
    data.Set("BannerType", "AdCampaign");
    data.Set("Deeplink", "com.tarnby.dwk/adcampaign");
    m_manager->AdCampaignBannerReceived(*MakeMessage(std::move(data), NOW + 90'000));
    EXPECT_EQ(m_record->AdCampaignBanner.Expiry_time, NOW + 90'000);
    EXPECT_EQ(m_record->AdCampaignBanner.Deeplink, "com.tarnby.dwk/adcampaign");
    // A message without a link clears the earlier one, so an old campaign's link cannot stay
    // behind with a new expiry.
    m_manager->AdCampaignBannerReceived(*MakeMessage(JsonDictionary(), NOW));
    EXPECT_EQ(m_record->AdCampaignBanner.Deeplink, "");
}

TEST_F(BannerManagerTest, CampaignCountdownNeedsAReliableClock)
{
    AdCampaignBanner campaign;
    campaign.Expiry_time = NOW + 3661;
    // No backend runs yet, so there is no server time to count from and the text is empty.
    EXPECT_EQ(campaign.GetTimeToExpiry(), "");
    StartBackend(Reliability::TimeUnreliableDisconnected);
    EXPECT_EQ(campaign.GetTimeToExpiry(), "");
    m_time->SetServerTimeReliability(Reliability::TimeReliable);
    // 3661 seconds are one hour, one minute and one second; the odd second is not shown.
    EXPECT_EQ(campaign.GetTimeToExpiry(), "1h 1m");
    EXPECT_FALSE(campaign.HasExpired());

    // An expiry equal to the current time already counts as expired.
    campaign.Expiry_time = NOW;
    EXPECT_EQ(campaign.GetTimeToExpiry(), "");
    EXPECT_TRUE(campaign.HasExpired());
}

}  // namespace
