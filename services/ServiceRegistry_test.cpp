/*
 * Checks how the server manager builds, starts, replaces and finds its services, and how its
 * facade behaves when a service is absent. The first two tests use the real table of
 * registrations, while the fixture swaps in two counting services so that starts and object
 * identity can be observed. A rig supplies the manager, and a registry test has to call Initialise
 * before it can expect a service to be found. The last tests cover inventory ids and the rule for
 * what counts as a super draft.
 */
#include <gtest/gtest.h>

#include <set>
#include <typeinfo>

#include "services/DWKServerManager.h"
#include "services/ServiceRegistrations.h"
#include "engine/SceneObject.h"
#include "gamedata/cards/CardModelServices.h"
#include "services/testing/ServerManagerRig.h"
#include "storage/records/NextInventoryID.h"
#include "storage/records/NextInventoryIdSave.h"

namespace {

using services::testing::ServerManagerRig;

class CountedService : public DWKOnlineService
{
public:
    void Start() override
    {
        ++m_starts;
        DWKOnlineService::Start();
    }
    int m_starts = 0;
    int m_argument = 0;
};

class LaterService : public CountedService
{
};

class AddedLaterService : public CountedService
{
};

const std::array<ServiceRegistration, 2> TEST_ROWS = {{
    {"CountedService", &MakeService<CountedService>},
    {"LaterService", &MakeService<LaterService>},
}};

// Spot-checks the first, last and three middle positions, then proves the names unique: a set
// drops duplicates, so one repeated name would give 53 entries against 54 rows.
TEST(ServiceRegistrationsTest, HoldTheFiftyFourServicesOnceEachInRegistrationOrder)
{
    const auto& rows = ServiceRegistrations();
    EXPECT_EQ(rows.front().m_name, "DailyCupsPostUserStateService");
    EXPECT_EQ(rows[14].m_name, "ModifyPremiumCurrencyTask");
    EXPECT_EQ(rows[29].m_name, "DraftService");
    EXPECT_EQ(rows[44].m_name, "RestoreProfileService");
    EXPECT_EQ(rows.back().m_name, "SetPVPEventPartitionService");
    std::set<std::string_view> names;
    for (const auto& row : rows)
        names.insert(row.m_name);
    EXPECT_EQ(names.size(), rows.size());
}

// Compares dynamic types, because the manager holds its services through the base class. A
// throwaway instance from each row supplies the expected type, and the size check before the
// indexing keeps a short list from being read past its end.
TEST(ServiceRegistrationsTest, InitialiseBuildsEveryRowInTableOrder)
{
    ServerManagerRig rig;
    rig.Manager().Initialise();
    const auto& services = rig.Manager().Services();
    std::size_t built = 0;
    for (const auto& row : ServiceRegistrations()) {
        ASSERT_NE(row.m_create, nullptr) << row.m_name;
        ASSERT_LT(built, services.size()) << row.m_name;
        const auto expected = row.m_create();
        EXPECT_EQ(typeid(*services[built]), typeid(*expected)) << row.m_name;
        ++built;
    }
    EXPECT_EQ(built, NUM_REGISTERED_SERVICES);
    EXPECT_EQ(services.size(), built);
}

class ServiceRegistryTest : public ::testing::Test
{
protected:
    // The rows must be swapped before Initialise, which builds from them. GoogleTest makes a new
    // fixture for each test, so each starts with its own rig and nothing built.
    void SetUp() override { Manager().SetServiceRegistrations(TEST_ROWS); }
    DWKServerManager& Manager() { return m_rig.Manager(); }

    ServerManagerRig m_rig;
};

TEST_F(ServiceRegistryTest, IsEmptyUntilBuiltThenKeepsTableOrderAndStartsEveryService)
{
    EXPECT_EQ(Manager().GetService<CountedService>(), nullptr);
    EXPECT_FALSE(Manager().Initialized());

    Manager().Initialise();
    ASSERT_EQ(Manager().Services().size(), 2u);
    auto* first = dynamic_cast<CountedService*>(Manager().Services()[0].get());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Manager().GetService<CountedService>(), first);
    EXPECT_NE(Manager().GetService<LaterService>(), nullptr);
    EXPECT_EQ(Manager().GetService<CountedService>()->m_starts, 1);
    EXPECT_EQ(Manager().GetService<LaterService>()->m_starts, 1);
    EXPECT_TRUE(Manager().Initialized());
}

// The value 7 marks the first object. Reading 0 after the second build proves that the object is
// new, which comparing addresses could not, since freed memory may be reused. The old pointer must
// not be used after that build.
TEST_F(ServiceRegistryTest, EachBuildReplacesTheObjectsInsteadOfAddingToThem)
{
    Manager().Initialise();
    CountedService* old = Manager().GetService<CountedService>();
    old->m_argument = 7;
    Manager().Initialise();
    ASSERT_EQ(Manager().Services().size(), 2u);
    EXPECT_EQ(Manager().GetService<CountedService>()->m_argument, 0);
    EXPECT_EQ(Manager().GetService<CountedService>()->m_starts, 1);
}

// A service added to an empty registry is not started, and the next build leaves only the two
// table rows. One added after the build starts at once and goes to the end of the list.
TEST_F(ServiceRegistryTest, AddedServicesStartAtOnceOnlyBehindOthersAndEarlyOnesAreDropped)
{
    auto early = std::make_shared<CountedService>();
    Manager().AddService(early);
    EXPECT_EQ(early->m_starts, 0);
    Manager().Initialise();
    EXPECT_EQ(Manager().Services().size(), 2u);

    auto late = std::make_shared<CountedService>();
    Manager().AddService(late);
    EXPECT_EQ(late->m_starts, 1);
    EXPECT_EQ(Manager().Services().back(), late);

    // A class asked for while missing is found once added.
    EXPECT_EQ(Manager().GetService<AddedLaterService>(), nullptr);
    auto added = std::make_shared<AddedLaterService>();
    Manager().AddService(added);
    EXPECT_EQ(Manager().GetService<AddedLaterService>(), added.get());
}

// The counter hands out its current value and then advances: from 41 the calls give "41" and "42",
// and the record ends at 43. The card model's hook draws on the same record, so the two callers
// never share an id.
TEST_F(ServiceRegistryTest, NewInventoryIdsComeFromTheDataControllersCounterForTheCardModelToo)
{
    auto record = std::make_shared<NextInventoryIdSave>();
    record->NextInventoryID = 41;
    engine::SceneObject::Create("DataController")->AddComponent<NextInventoryID>()->SetNextInventoryIdSaveRecord(record);
    EXPECT_EQ(Manager().GetNextInventoryID(), "41");
    ASSERT_TRUE(CardModelServices::Current().m_getNextInventoryID);
    EXPECT_EQ(CardModelServices::Current().m_getNextInventoryID(), "42");
    EXPECT_EQ(record->NextInventoryID, 43);
}

// The first case is the only one that records; each other case changes a single input, so each
// condition is shown to be needed on its own: more than one card, a premium cost above zero, and
// the premium list.
TEST(EconomyFacadeTest, ASuperDraftIsAMultiCardPremiumDraftPaidInGold)
{
    struct Case
    {
        int m_numCards;
        int m_premiumCost;
        const char* m_list;
        bool m_records;
    };
    for (const Case& c : {Case{5, 300, "premium_draft", true}, Case{1, 300, "premium_draft", false},
                          Case{5, 0, "premium_draft", false}, Case{5, 300, "friend_draft", false}})
        EXPECT_EQ(DWKServerManager::RecordsBoughtSuperDraft(c.m_numCards, c.m_premiumCost, c.m_list), c.m_records)
            << c.m_numCards << " " << c.m_premiumCost << " " << c.m_list;
}

// The test rows hold none of the services behind these calls, so each must return false. The
// callback fails the test if it runs, which shows that a refusal does not report completion.
TEST_F(ServiceRegistryTest, FacadeOperationsReportARefusalWhileTheirServiceIsAbsent)
{
    Manager().Initialise();
    EXPECT_FALSE(Manager().DoDraft(5, 0, 300, 0, "premium_draft"));
    EXPECT_FALSE(Manager().RepairDeck("team"));
    EXPECT_FALSE(Manager().SaveCustomisations("Team", 1, 2, false, [] { FAIL() << "no change was made"; }));
    EXPECT_FALSE(Manager().ModifyPremiumCurrency(10, false, 0, 0.0));
}

}  // namespace
