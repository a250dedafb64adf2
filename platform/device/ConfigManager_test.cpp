/*
 * Checks how the config registry is obtained and how its entries are looked up and replaced. The
 * tests that call Instance create an Engine first, which begins a run of its own; the others work
 * on a local ConfigManager and need none. Lookup goes by list order and accepts derived classes,
 * while replacement goes by exact class, and several tests set a base beside its derived class to
 * keep the two rules apart.
 */
#include "platform/device/ConfigManager.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Resources.h"

namespace {

// These config classes are empty because only their dynamic types matter: GetConfig matches by
// cast, SetConfig by typeid.
class BaseConfig : public engine::Asset
{
};
class DerivedConfig : public BaseConfig
{
};
class OtherConfig : public engine::Asset
{
};
class ConnectionConfigLike : public engine::Asset
{
};
class DerivedConnectionConfig : public ConnectionConfigLike
{
};
class CrossPromoConfigLike : public engine::Asset
{
};
class DerivedCrossPromoConfig : public CrossPromoConfigLike
{
};

TEST(ConfigManagerTest, WithoutTheResourceTheRegistryIsEmpty)
{
    engine::Engine engine;
    EXPECT_NE(ConfigManager::Instance(), nullptr);
    EXPECT_EQ(ConfigManager::Instance()->GetConfig<BaseConfig>(), nullptr);
}

TEST(ConfigManagerTest, TheResourceIsLoadedOnFirstUse)
{
    engine::Engine engine;
    auto shipped = std::make_shared<ConfigManager>();
    shipped->AllConfigs.push_back(std::make_shared<OtherConfig>());
    // Must happen before the first Instance call of the run, since whatever that call finds is
    // kept.
    engine::Resources::Add(std::string(ConfigManager::ASSET_NAME), shipped);
    EXPECT_EQ(ConfigManager::Instance(), shipped);
    EXPECT_NE(ConfigManager::Instance()->GetConfig<OtherConfig>(), nullptr);
}

TEST(ConfigManagerTest, FirstMatchingConfigAnswersAndSetReplacesTheExactClass)
{
    ConfigManager manager;
    auto derived = std::make_shared<DerivedConfig>();
    auto base = std::make_shared<BaseConfig>();
    // The null entry is passed over by the cast, and `derived` answers for BaseConfig because it
    // stands before `base`.
    manager.AllConfigs = {nullptr, derived, base};
    EXPECT_EQ(manager.GetConfig<BaseConfig>(), derived);

    auto newBase = std::make_shared<BaseConfig>();
    manager.SetConfig(newBase);
    // Three entries lose the null and `base` and gain `newBase`, which leaves two.
    ASSERT_EQ(manager.AllConfigs.size(), 2u);
    EXPECT_EQ(manager.AllConfigs[0], derived);
    EXPECT_EQ(manager.AllConfigs[1], newBase);
    manager.Clear();
    EXPECT_TRUE(manager.AllConfigs.empty());
}

TEST(ConfigManagerTest, TheFirstOfABaseAndItsDerivedClassAnswers)
{
    ConfigManager manager;
    auto base = std::make_shared<ConnectionConfigLike>();
    auto derived = std::make_shared<DerivedConnectionConfig>();
    // Position decides, not closeness of type: the same two configs in the other order give the
    // other answer below.
    manager.AllConfigs = {base, derived};
    EXPECT_EQ(manager.GetConfig<ConnectionConfigLike>(), base);
    EXPECT_EQ(manager.GetConfig<DerivedConnectionConfig>(), derived);
    manager.AllConfigs = {derived, base};
    EXPECT_EQ(manager.GetConfig<ConnectionConfigLike>(), derived);
    EXPECT_EQ(manager.GetConfig<OtherConfig>(), nullptr);
}

TEST(ConfigManagerTest, SetConfigReplacesTheExactClassOnly)
{
    ConfigManager manager;
    auto old = std::make_shared<CrossPromoConfigLike>();
    auto derived = std::make_shared<DerivedCrossPromoConfig>();
    auto other = std::make_shared<OtherConfig>();
    manager.AllConfigs = {old, derived, other};

    auto replacement = std::make_shared<CrossPromoConfigLike>();
    manager.SetConfig(replacement);

    EXPECT_EQ(manager.AllConfigs, (std::vector<std::shared_ptr<engine::Asset>>{derived, other, replacement}));
    // The replacement went to the end, so the derived config, now first in the list, answers for
    // the base class even though a base config was just set.
    EXPECT_EQ(manager.GetConfig<CrossPromoConfigLike>(), derived);
}

TEST(ConfigManagerTest, AResourceOfAnotherKindGivesAnEmptyRegistryKeptForTheRun)
{
    // Held outside the block so that the first registry stays alive; a new one cannot then reuse
    // its address, which keeps the later inequality meaningful.
    std::shared_ptr<ConfigManager> first;
    {
        engine::Engine engine;
        engine::Resources::Add(std::string(ConfigManager::ASSET_NAME), std::make_shared<OtherConfig>());
        first = ConfigManager::Instance();
        ASSERT_NE(first, nullptr);
        EXPECT_TRUE(first->AllConfigs.empty());
        // Marks the registry, so the last check can tell that the next run starts without this
        // entry.
        first->SetConfig(std::make_shared<OtherConfig>());
        EXPECT_EQ(ConfigManager::Instance(), first);
    }
    engine::Engine next;
    EXPECT_NE(ConfigManager::Instance(), first);
    EXPECT_EQ(ConfigManager::Instance()->GetConfig<OtherConfig>(), nullptr);
}

}  // namespace
