/*
 * Checks what a finished match leaves behind: currencies, fame, win and loss counts, inbox
 * rewards, medals and popup flags. The shared fixture loads generated XML tables, starts a server
 * with registered services and puts fakes in place of the boost, daily cup, match-ups, inbox and
 * challenges. A typical test picks a mode through the cup index, sets a final score and then calls
 * a results method on the setup component. It compares the results data with the stored player
 * record and with what the fakes counted, so a value that is computed but not saved shows up.
 */
#include "match/MatchSetupManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/CoreObjectManager.h"
#include "backend/IOnlineServiceManager.h"
#include "backend/User.h"
#include "backend/UserService.h"
#include "core/game/SharedVariables.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/SceneObject.h"
#include "engine/testing/ConsoleCapture.h"
#include "gamedata/cards/CardData.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/tables/GameSettingsData.h"
#include "gamedata/tables/SinglePlayerMatchesDataResource.h"
#include "gamedata/testing/CardModelFixture.h"
#include "model/CampaignMapLinks.h"
#include "match/testing/FakeResultsLinks.h"
#include "rules/achievements/AchievementsManager.h"
#include "rules/challenges/ChallengeTypes.h"
#include "rules/inbox/InboxTypes.h"
#include "platform/gameservices/DesktopGameServices.h"
#include "platform/gameservices/NativeGameServices.h"
#include "services/DWKServerManager.h"
#include "services/RewardService.h"
#include "services/ServiceRegistrations.h"
#include "services/transactions/CurrencyTransactions.h"
#include "services/transactions/PlayerStateSettings.h"
#include "storage/playerstate/ProgressionCurves.h"
#include "storage/playerstate/UserState.h"
#include "storage/playerstate/UserStateSave.h"
#include "storage/testing/FakePlayerStateServices.h"

namespace {

using Tarnby::Orvane::Services::UserService;

constexpr int NUM_MATCHES = 16;
// Energy cost times rate is the base silver: 10 * 25 = 250 for a win and 10 * 8 = 80 for a loss.
// Many expected sums below are literals built on these two bases, so a change here means redoing
// them.
constexpr int ENERGY_COST = 10;
constexpr int WIN_RATE = 25;
constexpr int LOSE_RATE = 8;

// Four cups of four matches; cups 0 and 1 are map block 0, cups 2 and 3 map block 1. Only the
// fourth match of each cup carries cup rewards (the card 332 is read as the card id 2656); the
// first of each cup carries the elite prizes.
std::string MatchesTable()
{
    std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<single_player_matches>\n";
    for (int id = 0; id < NUM_MATCHES; ++id) {
        // Ids 3, 7, 11 and 15 close their cups. Integer division places each row: id 5 is in cup 5
        // / 4 = 1 and block 5 / 8 = 0.
        const bool last = id % 4 == 3;
        const auto reward = [&](int value) { return std::to_string(last ? value : -1); };
        // Elite prizes are 100, 200 or 300 plus the id, so an item id seen in the inbox tells both
        // medal and row: 204 can only be silver from match 4.
        text += "<single_player_match id=\"" + std::to_string(id) + "\" map_block=\"" + std::to_string(id / 8) +
                "\" locator_index=\"0\" cup_id=\"" + std::to_string(id / 4) +
                "\" checkpoint_icon=\"0\" fame_required=\"0\" card_reward=\"" + reward(332) + "\" inventory_reward=\"" +
                reward(7) + "\" draft_token_reward=\"" + reward(2) + "\" premium_currency_reward=\"" +
                std::to_string(last ? 25 : 0) + "\" opponent_id=\"0\" clutch_rewards_draft_list=\"clutch\"" +
                " victory_draft_list=\"victory\" elite_opponent_id=\"0\" elite_bronze_inventory_reward=\"" +
                std::to_string(100 + id) + "\" elite_silver_inventory_reward=\"" + std::to_string(200 + id) +
                "\" elite_gold_inventory_reward=\"" + std::to_string(300 + id) + "\"/>\n";
    }
    return text + "</single_player_matches>\n";
}

// The win rate comes in as text so that a test can install a value that is not a number; the other
// settings are fixed.
std::string Settings(const std::string& winRate)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<KelEVDSContainer version=\"2\">\n  <events>\n";
    const std::pair<const char*, std::string> settings[] = {{"cash_per_energy_for_win", winRate},
                                                            {"cash_per_energy_for_lose", std::to_string(LOSE_RATE)},
                                                            {"fp_reward_results_authenticated", "10"},
                                                            {"fp_reward_results_noauth", "4"}};
    for (const auto& [name, value] : settings)
        text += std::string("    <KelEVDSEvent>\n      <name>") + name +
                "</name>\n      <properties>\n        <property><name>value</name><val>" + value +
                "</val></property>\n      </properties>\n    </KelEVDSEvent>\n";
    return text + "  </events>\n</KelEVDSContainer>\n";
}

/// The backend's registry with a user service, installed while it lives.
class BackendUsers final : public Tarnby::Orvane::IOnlineServiceManager
{
public:
    // Registers this object globally, which is why copying is deleted and the destructor sets the
    // registry back to null: a later test must not find a pointer to a dead local.
    BackendUsers() { Tarnby::Orvane::CoreObjectManager::SetServiceManager(this); }
    ~BackendUsers() override { Tarnby::Orvane::CoreObjectManager::SetServiceManager(nullptr); }
    BackendUsers(const BackendUsers&) = delete;
    BackendUsers& operator=(const BackendUsers&) = delete;

    std::shared_ptr<Tarnby::Orvane::OnlineService> FindFirstService(const ServiceMatch& matches) const override
    {
        return matches(*m_users) ? m_users : nullptr;
    }
    void AddServiceObject(std::shared_ptr<Tarnby::Orvane::OnlineService>) override {}
    // Both kinds of sign-in set a current user, but only the authenticated one has a session id. A
    // test that never calls this covers the third state, nobody signed in.
    void SignIn(bool authenticated)
    {
        auto user = std::make_shared<Tarnby::Orvane::User>("guid", "device-id", "token");
        if (authenticated)
            user->SetSessionID("session");
        m_users->SetCurrentUser(std::move(user));
    }

    std::shared_ptr<UserService> m_users = std::make_shared<UserService>();
};

// Builds a skill whose amount and threshold sit in entry 1, the same number the tests pair with it
// in { Skill(...), 1 }. Keep the two in step. The threshold is for activations that compare
// against it, such as AthletePoints.
std::shared_ptr<const SkillData> Skill(SkillAffectedStat stat, float amount, bool percentage,
                                       SkillActivation activation = SkillActivation::None, float threshold = 0.0f)
{
    auto skill = std::make_shared<SkillData>();
    skill->AffectedStat = stat;
    skill->IsPercentage = percentage;
    skill->ActivatedBy = activation;
    skill->Amounts[1] = amount;
    skill->Data[1] = threshold;
    return skill;
}

// Ordinary and captain skills go into separate lists because they count under different
// conditions. The cards share card id 1 and are told apart by instance id.
std::shared_ptr<CardInstance> Card(int instanceId, std::vector<SkillsDataResource::Skill> skills = {},
                                   std::vector<SkillsDataResource::Skill> captainSkills = {})
{
    auto data = std::make_shared<CardData>();
    data->m_cardId = 1;
    data->m_cardMetaData.max_level = 10;
    data->m_skills = std::move(skills);
    data->m_captainSkills = std::move(captainSkills);
    return std::make_shared<CardInstance>(instanceId, data, 1);
}

// Owns the table, settings and line-up that the setup component only points to. A test can
// therefore swap a card in m_lineUp or reload m_settings after construction, and the component
// works with the change without being given the pointer again.
class MatchResultsTest : public ::testing::Test
{
protected:
    MatchResultsTest()
    {
        static const ServiceRegistration ROWS[] = {{"RewardService", &MakeService<RewardService>},
                                                   {"ChangeStatService", &MakeService<ChangeStatService>},
                                                   {"SetFameLevelService", &MakeService<SetFameLevelService>},
                                                   {"SetSinglePlayerMatchIndexService", &MakeService<SetSinglePlayerMatchIndexService>}};
        // The bundle has to be in place before the matches resource is built and the settings are
        // allocated, since both take their rows from the text installed here.
        m_model.m_tables.InstallBundle({{std::string(SinglePlayerMatchesDataResource::TABLE_NAME), MatchesTable()},
                                        {std::string(GameSettingsData::TABLE_NAME), Settings(std::to_string(WIN_RATE))}});
        m_table = std::make_unique<SinglePlayerMatchesDataResource>();
        m_settings.Allocate();
        m_playerState.m_userState = &User();
        m_playerState.m_numSinglePlayerMatches = NUM_MATCHES;
        // Far enough through the tutorial for daily boosts to apply; one silver case lowers it to
        // 5 to show the boost held back.
        Record().NUFPathProgress[0] = 10;

        m_server = engine::SceneObject::Create("Server")->AddComponent<DWKServerManager>();
        m_server->SetServiceRegistrations(ROWS);
        m_server->Initialise();
        engine::SceneObject* links = engine::SceneObject::Create("Links");
        m_boost = links->AddComponent<FakeDailyBoost>();
        m_dailyCup = links->AddComponent<FakeDailyCup>();
        m_matchUps = links->AddComponent<FakeMatchUps>();
            m_inbox = links->AddComponent<FakeResultsInbox>();
        m_challenges = links->AddComponent<FakeResultsChallenges>();

        // Slots 0 to 4 get instance ids 40 to 44, so a test that replaces slot 1 passes 41 to keep
        // the pattern. Slot 0 is the captain.
        for (int slot = 0; slot < 5; ++slot)
            m_lineUp.push_back(Card(40 + slot));
        m_setup = engine::SceneObject::Create("MatchSetup")->AddComponent<MatchSetupManager>();
        m_setup->m_matchesTable = m_table.get();
        m_setup->m_gameSettings = &m_settings;
        m_setup->m_playerLineUp = &m_lineUp;
        // Silver is worked out from this cost. It is set directly because these tests do not go
        // through SetCup or RefreshEnergyCost.
        m_setup->m_originalEnergyCost = ENERGY_COST;
    }
    // Elite mode is a static flag, so a test that turns it on would otherwise change the campaign
    // tests that run after it in the same process.
    ~MatchResultsTest() override { CampaignMapMode::EliteModeStatic = false; }

    UserState& User() { return *SingletonsManager::p_instance()->GetSingleton<UserState>().Get(); }
    UserStateSave& Record() { return *User().GetUserStateSave(); }
    // Follows the table's id / 4 rule for the cup and sets a 60-50 win or a 40-50 loss. An id with
    // the elite offset does not fit that rule, so such a caller must set the cup again afterwards.
    void Campaign(int matchId, bool won)
    {
        m_setup->m_currentCupIndex = matchId / 4;
        m_setup->m_currentMatchIndex = matchId;
        m_setup->SetMatchFinalScore(won ? 60 : 40, 50);
    }
    const MatchResultsdata& Results() const { return m_setup->GetMatchResultsData(); }

    engine::testing::ConsoleCapture m_console;
    CardModelFixture m_model;
    storage::testing::FakePlayerStateServices m_playerState;
    std::unique_ptr<SinglePlayerMatchesDataResource> m_table;
    GameSettingsData m_settings;
    DWKServerManager* m_server = nullptr;
    FakeDailyBoost* m_boost = nullptr;
    FakeDailyCup* m_dailyCup = nullptr;
    FakeMatchUps* m_matchUps = nullptr;
    FakeResultsInbox* m_inbox = nullptr;
    FakeResultsChallenges* m_challenges = nullptr;
    std::vector<std::shared_ptr<CardInstance>> m_lineUp;
    MatchSetupManager* m_setup = nullptr;
};

struct SilverCase
{
    bool m_won;
    bool m_skills;
    bool m_boost;
    int m_nufProgress;
    int m_expectedCash;
};

class MatchSilverTest : public MatchResultsTest, public ::testing::WithParamInterface<SilverCase> {};

// Fixes the order of the calculation. A win with skills and boost is (250 + 25 + 30) * 1.5 =
// 457.5, cut to 457; boosting the base alone would give 375 + 55 = 430. A loss runs the same way
// from 80: (80 + 8 + 30) * 1.5 = 177.
TEST_P(MatchSilverTest, SilverIsTheBaseCostTimesTheRatePlusSkillsThenTheBoost)
{
    const SilverCase& c = GetParam();
    if (c.m_skills) {
        // A tenth of the base from a percentage skill, and a flat 30.7 that counts as 30.
        m_lineUp[1] = Card(41, {{Skill(SkillAffectedStat::Silver, 0.1f, true), 1}});
        m_lineUp[2] = Card(42, {{Skill(SkillAffectedStat::Silver, 30.7f, false), 1}});
    }
    if (c.m_boost) {
        m_boost->m_effect = DailyBoostEffect::BOOST_EFFECT_EXTRA_SILVER_FOR_MATCHES;
        m_boost->m_extraSilver = 1.5f;
    }
    Record().NUFPathProgress[0] = c.m_nufProgress;
    Record().Cash = 100;
    m_setup->m_currentCupIndex = 0;
    m_setup->SetMatchFinalScore(c.m_won ? 60 : 40, 50);
    // The final score has to be set first, because the choice between the win and the lose rate
    // depends on it.
    m_setup->AwardResultsCurrency();

    EXPECT_EQ(m_setup->GetPlayerWon(), c.m_won);
    EXPECT_EQ(Results().CashAwarded, c.m_expectedCash);
    EXPECT_EQ(Record().Cash, 100 + c.m_expectedCash);
    EXPECT_EQ(Results().FpAwarded, 0);
    EXPECT_EQ(m_challenges->Count(static_cast<int>(ChallengeType::earnXSilverCoinsFromMatches)), c.m_expectedCash);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MatchSilverTest,
    ::testing::Values(SilverCase{true, false, false, 10, ENERGY_COST * WIN_RATE},
                      SilverCase{false, false, false, 10, ENERGY_COST * LOSE_RATE},
                      SilverCase{true, true, false, 10, 250 + 25 + 30}, SilverCase{false, true, false, 10, 80 + 8 + 30},
                      SilverCase{true, false, true, 10, 375}, SilverCase{true, true, true, 10, 457},
                      SilverCase{false, true, true, 10, 177},
                      // The boost waits for the tutorial.
                      SilverCase{true, false, true, 5, 250}));

// The base is 250 throughout. At 9 points the captain's 50 makes 300; at 10 the other card's 7
// joins for 307, so the threshold is inclusive; with captain skills blocked, 250 + 7 = 257
// remains. The fame skill of 900 on the same card must not leak into silver.
TEST_F(MatchResultsTest, TheCaptainsOwnSkillsCountUnlessBlockedAndPointSkillsNeedTheirPoints)
{
    m_lineUp[0] = Card(40, {}, {{Skill(SkillAffectedStat::Silver, 50.0f, false), 1}});
    m_lineUp[3] = Card(43, {{Skill(SkillAffectedStat::Silver, 7.0f, false, SkillActivation::AthletePoints, 10.0f), 1},
                            {Skill(SkillAffectedStat::Fame, 900.0f, false), 1}});
    // Captain skills of another card do not count.
    m_lineUp[4] = Card(44, {}, {{Skill(SkillAffectedStat::Silver, 1000.0f, false), 1}});
    m_setup->SetMatchFinalScore(60, 50);
    struct Case
    {
        bool m_blocked;
        int m_athletePoints;
        int m_expected;
    };
    // CashAwarded is replaced on each round while the cash in the record piles up, so the check is
    // on the former.
    for (const Case c : {Case{false, 9, 300}, Case{false, 10, 307}, Case{true, 12, 257}}) {
        m_setup->m_opponentBlocksCaptainSkills = c.m_blocked;
        m_setup->SetPlayerAthleteScore(3, c.m_athletePoints);
        m_setup->AwardResultsCurrency();
        EXPECT_EQ(Results().CashAwarded, c.m_expected) << c.m_blocked << " " << c.m_athletePoints;
    }
}

TEST_F(MatchResultsTest, AMissingOrBrokenRateGrantsNothingAndSaysWhy)
{
    m_model.m_tables.InstallBundle({{std::string(GameSettingsData::TABLE_NAME), Settings("lots")}});
    // Loading again in place keeps the setup's pointer valid, and it now sees a win rate that
    // cannot be read.
    m_settings.Allocate();
    Record().Cash = 100;
    m_setup->SetMatchFinalScore(60, 50);
    m_setup->AwardResultsCurrency();
    // A bad rate ends in zero silver and an untouched balance, and the logged error names the
    // setting so that the broken row can be found.
    EXPECT_EQ(Record().Cash, 100);
    EXPECT_EQ(Results().CashAwarded, 0);
    EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Error, "cash_per_energy_for_win"));
}

struct FriendPointsCase
{
    bool m_signedIn;
    bool m_authenticated;
    bool m_socialBoost;
    int m_expected;
};

class MatchFriendPointsTest : public MatchResultsTest, public ::testing::WithParamInterface<FriendPointsCase> {};

// The base is 10 with a session id and 4 without, and the social boost multiplies it: 10 * 2.5 =
// 25 and 4 * 2.5 = 10. Nobody signed in pays the same 4 as a user without a session. The match is
// lost 40-50, so friend points do not need a win.
TEST_P(MatchFriendPointsTest, MultiplayerGivesFriendPointsByTheBackendsSignInAndTheSocialBoost)
{
    const FriendPointsCase& c = GetParam();
    BackendUsers backend;
    if (c.m_signedIn)
        backend.SignIn(c.m_authenticated);
    if (c.m_socialBoost) {
        m_boost->m_effect = DailyBoostEffect::BOOST_EFFECT_SOCIAL;
        m_boost->m_value = 2.5f;
    }
    Record().FriendshipPoints = 3;
    m_setup->m_currentCupIndex = MatchSetupManager::MULTIPLAYER;
    m_setup->SetMatchFinalScore(40, 50);
    m_setup->AwardResultsCurrency();
    EXPECT_EQ(Results().FpAwarded, c.m_expected);
    EXPECT_EQ(Record().FriendshipPoints, 3 + c.m_expected);
    EXPECT_EQ(m_challenges->Count(static_cast<int>(ChallengeType::earnXFriendPoints)), c.m_expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, MatchFriendPointsTest,
                         ::testing::Values(FriendPointsCase{true, true, false, 10}, FriendPointsCase{true, false, false, 4},
                                           FriendPointsCase{false, false, false, 4}, FriendPointsCase{true, true, true, 25},
                                           FriendPointsCase{true, false, true, 10}));

struct FameCase
{
    int m_level;
    int m_fameInLevel;
    /// Of the fame needed for the next level, then of the one after.
    float m_awardShare;
    int m_expectedLevel;
    /// -1: what is left of the top level; -2: the award unchanged.
    int m_expectedRecord;
};

class MatchFameTest : public MatchResultsTest, public ::testing::WithParamInterface<FameCase> {};

// The award is a share of the next requirement, so the cases hold no totals from the curve. From
// level 148 with 5000 fame, twice the requirement is cut to the requirement minus 5000. From 147,
// three times the requirement raises the level to 148 and records 0.
TEST_P(MatchFameTest, FameIsCappedAtTheTopLevelsAndAnAwardSpanningTwoLevelsRaisesOne)
{
    const FameCase& c = GetParam();
    Record().FameLevel = c.m_level;
    Record().Fame = c.m_fameInLevel;
    // Clamped so that level 149 asks for its own requirement, min(150, 149) = 149, and not for a
    // level past the top.
    const int nextNeeds = ProgressionCurves::GetRequiredFameForNextLevel(std::min(c.m_level + 1, 149));
    const int award = static_cast<int>(c.m_awardShare * static_cast<float>(nextNeeds));
    m_setup->IncrementFameToAward(award);
    m_setup->ProcessResultsScreenFame();

    EXPECT_EQ(Record().FameLevel, c.m_expectedLevel);
    if (c.m_level == 149) {
        // Nothing is recorded and the award is kept.
        EXPECT_EQ(Results().FameToAward, 0);
        EXPECT_EQ(m_setup->GetFameToAward(), award);
        return;
    }
    // Turns the markers back into amounts: -1 becomes the requirement less the fame already
    // earned, -2 the award itself, and 0 is taken as it stands.
    const int expected = c.m_expectedRecord == -1 ? nextNeeds - c.m_fameInLevel : c.m_expectedRecord == -2 ? award : c.m_expectedRecord;
    EXPECT_EQ(Results().FameToAward, expected);
    EXPECT_EQ(m_setup->GetFameToAward(), 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, MatchFameTest,
                         ::testing::Values(FameCase{147, 100, 0.5f, 147, -2},
                                           // Kept as designed: two levels' worth raises one and awards 0.
                                           FameCase{147, 0, 3.0f, 148, 0},
                                           // The cap is what is left of the top level, not the level number.
                                           FameCase{148, 5000, 2.0f, 148, -1}, FameCase{148, 5000, 0.1f, 148, -2},
                                           FameCase{149, 0, 1.0f, 149, 0}));

TEST_F(MatchResultsTest, APercentageFameSkillAddsItsShareOfTheMatchsFameAndTheFameBoostMultiplies)
{
    // The skill takes its share before the boost: 50 * 0.2 = 10, then (50 + 10) * 2 = 120.
    // Boosting the 50 first and adding the 10 afterwards would give 110.
    m_lineUp[2] = Card(42, {{Skill(SkillAffectedStat::Fame, 0.2f, true), 1}});
    m_boost->m_effect = DailyBoostEffect::BOOST_EFFECT_FAME;
    m_boost->m_value = 2.0f;
    Record().FameLevel = 10;
    m_setup->IncrementFameToAward(50);
    m_setup->ProcessResultsScreenFame();
    EXPECT_EQ(Results().FameToAward, (50 + 10) * 2);
}

TEST_F(MatchResultsTest, DailyCupGoldIsRecordedWhenTheResultsOpenAndGrantedByAwardGold)
{
    m_dailyCup->m_goldPrize = 15;
    Record().PremiumCurrency = 1;
    m_setup->m_currentCupIndex = MatchSetupManager::DAILY_CUP;
    m_setup->SetMatchFinalScore(60, 50);
    m_setup->AwardResultsCurrency();
    // This call only notes the prize in the results. The balance stays at 1 until AwardGold pays
    // it, 1 + 15 = 16, so both steps must run for the player to get the gold.
    m_setup->OnMatchCompleted();
    EXPECT_EQ(Results().GoldAwarded, 15);
    EXPECT_EQ(Record().PremiumCurrency, 1);
    EXPECT_EQ(m_dailyCup->m_advances, 1);
    // A daily cup match counts as a single-player one in the record, both for this win and for the
    // loss below.
    EXPECT_EQ(Record().SpMatchesWon, 1);
    m_setup->AwardGold();
    EXPECT_EQ(Record().PremiumCurrency, 16);

    // A loss, and any other mode, grants no gold.
    for (const int cup : {MatchSetupManager::DAILY_CUP, MatchSetupManager::MULTIPLAYER, 0}) {
        m_setup->m_currentCupIndex = cup;
        // Cup 0 is played as a win, so the missing gold there comes from the mode and not from the
        // score.
        m_setup->SetMatchFinalScore(cup == 0 ? 60 : 40, 50);
        m_setup->OnMatchCompleted();
        m_setup->AwardGold();
        EXPECT_EQ(Results().GoldAwarded, 0) << cup;
    }
    EXPECT_EQ(Record().PremiumCurrency, 16);
    EXPECT_EQ(m_dailyCup->m_advances, 1);
    EXPECT_EQ(Record().SpMatchesLost, 1);
}

TEST_F(MatchResultsTest, MultiplayerCountsTheResultReportsWinsAndClearsTheStolenPointsOfALoss)
{
    // Installs the platform services and achievements for this test only. The destructor clears
    // both globals however the test body is left, in the reverse of the order they were installed.
    struct Installed
    {
        Installed()
        {
            NativeGameServices::Set(m_games);
            m_games->Authenticate(nullptr);
            AchievementsManager::Install(&m_achievements);
        }
        ~Installed()
        {
            AchievementsManager::Install(nullptr);
            NativeGameServices::Set(nullptr);
        }
        std::shared_ptr<DesktopGameServices> m_games = std::make_shared<DesktopGameServices>();
        AchievementsManager m_achievements;
    } installed;
    const std::shared_ptr<DesktopGameServices>& games = installed.m_games;
    // Six earlier wins make the reported score 7.0: the leaderboard gets the running total, not
    // the 1 of this match.
    Record().MpMatchesWon = 6;
    m_setup->m_currentCupIndex = MatchSetupManager::MULTIPLAYER;
    m_setup->SetMatchFinalScore(60, 50);
    m_setup->OnMatchCompleted();
    using Report = DesktopGameServices::Report;
    EXPECT_EQ(games->ScoreReports(), (std::vector<Report>{{m_setup->m_multiplayerWinsLeaderboardId, 7.0}}));
    EXPECT_EQ(Record().MpMatchesWon, 7);
    EXPECT_EQ(m_matchUps->m_clears, 0);
    EXPECT_EQ(m_challenges->Count(static_cast<int>(ChallengeType::winXMatches)), 1);

    m_setup->SetMatchFinalScore(40, 50);
    m_setup->OnMatchCompleted();
    EXPECT_EQ(Record().MpMatchesLost, 1);
    // Wins and losses both count here, so the two matches give 2.
    EXPECT_EQ(Record().MpMatchesThisTournament, 2);
    EXPECT_EQ(m_matchUps->m_clears, 1);
    EXPECT_EQ(games->ScoreReports().size(), 1u);
}

TEST_F(MatchResultsTest, AFirstCompletionAddsTheCupRewardsInTableOrderAndOpensTheNextMatch)
{
    // The id equals the next match index, which makes this a first completion. Winning moves the
    // index from 3 to 4.
    Record().SinglePlayerNextMatchIndex = 3;
    Campaign(3, true);
    m_setup->OnMatchCompleted();

    // ASSERT rather than EXPECT, since the lines below index into the list and must not run on a
    // shorter one.
    ASSERT_EQ(m_inbox->m_items.size(), 4u);
    const auto effect = [](InboxItemEffect e) { return static_cast<int>(e); };
    EXPECT_EQ(m_inbox->m_items[0].m_effect, effect(InboxItemEffect::INBOX_ITEM_EFFECT_ADD_CARDS));
    EXPECT_EQ(m_inbox->m_items[0].m_effectParam1, "2656");
    // Cup 0 is not the highest cup of map block 0.
    EXPECT_EQ(m_inbox->m_items[0].m_body, "[ID_CUP_REWARD_MESSAGE_BODY_CARD_STAGE]");
    EXPECT_EQ(m_inbox->m_items[1].m_effect, effect(InboxItemEffect::INBOX_ITEM_EFFECT_PREMIUM_CURRENCY));
    EXPECT_EQ(m_inbox->m_items[1].m_effectParam0, "25");
    EXPECT_EQ(m_inbox->m_items[1].m_bodyParams, (std::vector<std::string>{"25", "[ID_SP_ZONE_00]", "1"}));
    EXPECT_EQ(m_inbox->m_items[2].m_effect, effect(InboxItemEffect::INBOX_ITEM_EFFECT_ADD_INVENTORY_ITEMS));
    EXPECT_EQ(m_inbox->m_items[2].m_effectParam1, "7");
    EXPECT_EQ(m_inbox->m_items[3].m_effect, effect(InboxItemEffect::INBOX_ITEM_EFFECT_ADD_DRAFT_TOKENS));
    for (const FakeResultsInbox::Item& item : m_inbox->m_items)
        EXPECT_EQ(item.m_itemType, static_cast<int>(InboxItemType::INBOX_ITEM_TYPE_LOCAL));

    EXPECT_TRUE(m_setup->GetShowMatchComplete());
    EXPECT_TRUE(m_setup->GetShowCupComplete());
    EXPECT_TRUE(m_setup->GetShowCupCompleteStory());
    EXPECT_FALSE(m_setup->GetZoneComplete());
    EXPECT_EQ(Record().SinglePlayerNextMatchIndex, 4);
    EXPECT_EQ(Record().SpMatchesWon, 1);
    EXPECT_EQ(m_challenges->Count(static_cast<int>(ChallengeType::playXCampaignMatches)), 1);
    EXPECT_EQ(m_challenges->Count(static_cast<int>(ChallengeType::winXCampaignMatches)), 1);

    // The last match of map block 0 completes its zone; cup 1 is the block's highest.
    m_setup->ResetShowCupComplete();
    Record().SinglePlayerNextMatchIndex = 7;
    Campaign(7, true);
    m_setup->OnMatchCompleted();
    EXPECT_TRUE(m_setup->GetZoneComplete());
    // The first cup sent four items, so index 4 is the card of the second. Its text has no _STAGE
    // ending because cup 1 finishes the block.
    EXPECT_EQ(m_inbox->m_items[4].m_body, "[ID_CUP_REWARD_MESSAGE_BODY_CARD]");
}

TEST_F(MatchResultsTest, AReplayedWinAddsNoRewardsAndALostMatchOfACompletedCupSendsOnlyTheLoss)
{
    // With the next match at 8, ids 3 and 2 both lie behind the player's progress, so neither is a
    // first completion. The win and the loss are still counted; rewards, popups and progress are
    // withheld.
    Record().SinglePlayerNextMatchIndex = 8;
    Campaign(3, true);
    m_setup->OnMatchCompleted();
    EXPECT_TRUE(m_inbox->m_items.empty());
    EXPECT_FALSE(m_setup->GetShowMatchComplete());
    EXPECT_FALSE(m_setup->GetShowCupComplete());
    EXPECT_EQ(Record().SinglePlayerNextMatchIndex, 8);
    EXPECT_EQ(Record().SpMatchesWon, 1);

    Campaign(2, false);
    m_setup->OnMatchCompleted();
    EXPECT_TRUE(m_inbox->m_items.empty());
    EXPECT_EQ(Record().SpMatchesLost, 1);
    EXPECT_EQ(Record().SpMatchesWon, 1);
    EXPECT_FALSE(m_setup->GetShowMatchComplete());
    EXPECT_FALSE(m_setup->GetShowCupComplete());
    EXPECT_FALSE(m_setup->GetShowCupCompleteStory());
    EXPECT_EQ(Record().SinglePlayerNextMatchIndex, 8);
}

TEST_F(MatchResultsTest, AnEliteGoldOverOthersAtSilverGoldGoldRaisesTheCupToSilverWithOnePrize)
{
    // The cup's medal is the lowest of its four matches. Before this win that is bronze, from
    // match 4; with gold there it is the lowest of gold, silver, gold and gold, so silver.
    CampaignMapMode::EliteModeStatic = true;
    const int eliteFirst = 4 + MatchSetupManager::ELITE_MATCH_ID_OFFSET;
    const MatchComplete medals[] = {MatchComplete::MatchBronzeComplete, MatchComplete::MatchSilverComplete,
                                    MatchComplete::MatchGoldComplete, MatchComplete::MatchGoldComplete};
    for (int i = 0; i < 4; ++i)
        User().SetEliteMatchComplete(eliteFirst + i, medals[i]);
    m_setup->m_eliteMode = true;
    m_setup->m_eliteMatchPreviousCompleteStatus = MatchComplete::MatchBronzeComplete;
    m_setup->SetEliteMatchComplete(MatchComplete::MatchGoldComplete);
    Campaign(eliteFirst, true);
    // Replaces the cup that Campaign derived from the offset id, which would not be the real cup
    // 1.
    m_setup->m_currentCupIndex = 1;
    m_setup->OnMatchCompleted();

    ASSERT_EQ(m_inbox->m_items.size(), 1u);
    EXPECT_EQ(m_inbox->m_items[0].m_title, "[ID_ELITE_SILVER_PRIZE_INBOX_TITLE]");
    EXPECT_EQ(m_inbox->m_items[0].m_effectParam1, "204");
    EXPECT_FALSE(m_setup->ShowEliteBronzePrize());
    EXPECT_TRUE(m_setup->ShowEliteSilverPrize());
    EXPECT_FALSE(m_setup->ShowEliteGoldPrize());
    EXPECT_TRUE(m_setup->GetEliteShowMatchComplete());
    EXPECT_TRUE(m_setup->GetEliteShowCupComplete());
    // Stored where it is read.
    EXPECT_EQ(User().GetEliteMatchCompleteStatus(4), MatchComplete::MatchGoldComplete);
    EXPECT_EQ(Record().SpMatchesWon, 1);

    // No better medal: no prize, no popup, the stored medal stays.
    m_setup->SetEliteMatchComplete(MatchComplete::MatchSilverComplete);
    m_setup->OnMatchCompleted();
    EXPECT_EQ(m_inbox->m_items.size(), 1u);
    EXPECT_FALSE(m_setup->GetEliteShowCupComplete());
    EXPECT_EQ(User().GetEliteMatchCompleteStatus(4), MatchComplete::MatchGoldComplete);
}

TEST_F(MatchResultsTest, TheMVPsXPValueIsClampedAndDraftedCardsGoNewestFirstUntilReported)
{
    // The XP value is held between 5 and 1000: 3000 becomes 1000, 2 becomes 5 and 12 is left
    // alone.
    for (const auto& [value, expected] : {std::pair{3000, 1000}, std::pair{2, 5}, std::pair{12, 12}}) {
        m_setup->m_currentMatchXpCardValue = value;
        m_setup->SetMVP(1, 41);
        EXPECT_EQ(Results().MatchXPValue, expected);
    }
    // SetMVP takes the line-up position first and the card's instance id second; 41 is the card in
    // slot 1.
    EXPECT_EQ(m_setup->GetMVPIndex(), 1);
    EXPECT_EQ(Results().mvpId, 41);

    m_setup->AddMatchCardsDrafted({5, 6}, {34});
    EXPECT_EQ(Results().AthleteCardsWon, (std::vector<int>{5, 6}));
    EXPECT_EQ(Results().InventoryCardsWon, (std::vector<int>{34}));
    // The results keep the order given, 5 then 6, while the pending list is turned round so that
    // the latest card comes first. Reporting empties the pending lists.
    EXPECT_EQ(m_setup->GetAthleteCardsDrafted(), (std::vector<int>{6, 5}));
    m_setup->ProcessResultsScreenRewardCards();
    EXPECT_TRUE(m_setup->GetAthleteCardsDrafted().empty());
    EXPECT_TRUE(m_setup->GetInventoryItemsDrafted().empty());

    m_setup->ClearMatchResultData();
    EXPECT_TRUE(Results().AthleteCardsWon.empty());
    EXPECT_EQ(Results().mvpId, 0);
    EXPECT_EQ(Results().MatchXPValue, 0);
}

}  // namespace
