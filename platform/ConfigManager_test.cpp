/*
 * Checks how the shared registry is found, then how lookup and replacement treat related classes
 * on a registry of its own.
 */
#include "platform/ConfigManager.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Resources.h"

namespace {

class BaseConfig : public engine::Asset
{
};
class DerivedConfig : public BaseConfig
{
};
class OtherConfig : public engine::Asset
{
};

// Relies on no shipped registry having been loaded earlier in the process, because Instance keeps
// a loaded one from then on.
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
    // Added before the first Instance call on this engine, which then returns this very object.
    engine::Resources::Add(std::string(ConfigManager::ASSET_NAME), shipped);
    EXPECT_EQ(ConfigManager::Instance(), shipped);
    EXPECT_NE(ConfigManager::Instance()->GetConfig<OtherConfig>(), nullptr);
}

TEST(ConfigManagerTest, FirstMatchingConfigAnswersAndSetReplacesTheExactClass)
{
    ConfigManager manager;
    auto derived = std::make_shared<DerivedConfig>();
    auto base = std::make_shared<BaseConfig>();
    // The null entry is passed over, and the derived config answers for its base because it comes
    // first.
    manager.AllConfigs = {nullptr, derived, base};
    EXPECT_EQ(manager.GetConfig<BaseConfig>(), derived);

    auto newBase = std::make_shared<BaseConfig>();
    manager.SetConfig(newBase);
    // Of three entries, the null and the old base go, the derived one stays and the new base is
    // appended: two remain.
    ASSERT_EQ(manager.AllConfigs.size(), 2u);
    EXPECT_EQ(manager.AllConfigs[0], derived);
    EXPECT_EQ(manager.AllConfigs[1], newBase);
    manager.Clear();
    EXPECT_TRUE(manager.AllConfigs.empty());
}

}  // namespace
