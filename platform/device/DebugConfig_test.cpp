#include "platform/device/DebugConfig.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/util/Exceptions.h"
#include "engine/Asset.h"
#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/Preferences.h"
#include "engine/testing/ConsoleCapture.h"
#include "platform/device/ProjectConfig.h"
#include "platform/testing/DesktopDeviceScope.h"

TEST(DebugConfigBuildTest, DebugSettingsAreBuiltIntoDebugBuildsOnly)
{
#ifdef NDEBUG
    EXPECT_EQ(DWK_DEBUG_SETTINGS, 0);
#else
    EXPECT_EQ(DWK_DEBUG_SETTINGS, 1);
#endif
}

#if DWK_DEBUG_SETTINGS

namespace Game {

enum class Quality { Low, Medium, High };

struct Retry : IConfigObject
{
    std::int64_t m_attempts = 3;
    void DescribeFields(ConfigFieldList& fields) override { fields.Add("attempts", m_attempts); }
};

struct Network : IConfigObject
{
    std::int32_t m_timeout = 10;
    Retry m_retry;
    void DescribeFields(ConfigFieldList& fields) override
    {
        fields.Add("timeout", m_timeout, {{"Short", "5"}, {"Long", "60"}});
        fields.Add("retry", m_retry);
    }
};

class NetConfig : public engine::Asset, public IConfigObject
{
public:
    bool m_enabled = true;
    std::int32_t m_timeout = 30;
    float m_scale = 1.0f;
    std::string m_host = "example.test";
    double m_ratio = 0.5;
    Quality m_quality = Quality::Low;
    Network m_network;
    std::unique_ptr<Network> m_fallback;
    std::shared_ptr<NetConfig> m_self;

    void DescribeFields(ConfigFieldList& fields) override
    {
        fields.Add("enabled", m_enabled);
        fields.Add("timeout", m_timeout);
        fields.Add("scale", m_scale);
        fields.Add("host", m_host);
        fields.Add("ratio", m_ratio);
        fields.Add("quality", m_quality, {{"Low", Quality::Low}, {"Medium", Quality::Medium}, {"High", Quality::High}});
        fields.Add("network", m_network);
        fields.Add("fallback", m_fallback);
        fields.Add("self", m_self);
    }
};

class DebugMenu : public engine::Behaviour
{
};

class MenuConfig : public engine::Asset, public IConfigObject
{
public:
    std::int32_t m_level = 1;
    Network m_network;
    void DescribeFields(ConfigFieldList& fields) override
    {
        fields.Add("level", m_level);
        fields.Add("network", m_network);
    }
    std::optional<ConfigMetaData> MetaData() const override { return ConfigMetaData{"Menu", "Tools"}; }
};

}  // namespace Game

namespace {

std::vector<std::string> Keys(const std::vector<DebugConfig::Value>& values)
{
    std::vector<std::string> keys;
    for (const auto& value : values)
        keys.push_back(value.Key());
    return keys;
}

TEST(DebugConfigTest, ValuesAreKeyedByClassParentsAndField)
{
    Game::NetConfig config;
    std::vector<DebugConfig::Value> values;
    DebugConfig::FindValues(config, values);

    EXPECT_EQ(Keys(values), (std::vector<std::string>{
                                "Game.NetConfig/enabled", "Game.NetConfig/timeout", "Game.NetConfig/scale",
                                "Game.NetConfig/host", "Game.NetConfig/ratio", "Game.NetConfig/quality",
                                "Game.NetConfig/network.timeout", "Game.NetConfig/network.retry.attempts"}));
    const DebugConfig::Value& nested = values[6];
    EXPECT_EQ(nested.Owner, std::type_index(typeid(Game::NetConfig)));
    EXPECT_EQ(nested.CurrentValue, &config.m_network);
    ASSERT_EQ(nested.Parents.size(), 1u);
    EXPECT_EQ(nested.Parents[0].Name(), "network");
    ASSERT_EQ(nested.AlternateValues().size(), 2u);
    EXPECT_EQ(nested.AlternateValues()[1].Name, "Long");
    EXPECT_TRUE(values[0].AlternateValues().empty());
}

TEST(DebugConfigTest, HeldObjectsAreWalkedAndAGraphThatRefersBackStops)
{
    auto config = std::make_shared<Game::NetConfig>();
    config->m_fallback = std::make_unique<Game::Network>();
    config->m_self = config;  // refers back to itself
    std::vector<DebugConfig::Value> values;
    DebugConfig::FindValues(*config, values);
    config->m_self.reset();

    EXPECT_EQ(values.size(), 10u);
    EXPECT_EQ(values[8].Key(), "Game.NetConfig/fallback.timeout");
    EXPECT_EQ(values[9].Key(), "Game.NetConfig/fallback.retry.attempts");
}

TEST(DebugConfigTest, SettingsTreeFollowsTheClassAnnotationAndAlternatesGroupsAndScreens)
{
    Game::MenuConfig menu;
    Game::NetConfig net;
    DebugConfig::Group root("root");
    DebugConfig::FindSettings(menu, root);
    DebugConfig::FindSettings(net, root);

    ASSERT_EQ(root.Settings.size(), 2u);
    auto* tools = dynamic_cast<DebugConfig::Group*>(root.Settings[0].get());
    ASSERT_NE(tools, nullptr);
    EXPECT_EQ(tools->Name, "Tools");
    EXPECT_EQ(dynamic_cast<DebugConfig::Screen*>(tools), nullptr);
    auto* screen = dynamic_cast<DebugConfig::Screen*>(tools->Settings.at(0).get());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->Name, "Menu");
    ASSERT_EQ(screen->Settings.size(), 2u);
    EXPECT_EQ(screen->Settings[0]->TextName(), "level");
    auto* network = dynamic_cast<DebugConfig::Group*>(screen->Settings[1].get());
    ASSERT_NE(network, nullptr);
    EXPECT_EQ(dynamic_cast<DebugConfig::Screen*>(network), nullptr) << "inside a screen a nested field opens a group";

    auto* netGroup = dynamic_cast<DebugConfig::Group*>(root.Settings[1].get());
    ASSERT_NE(netGroup, nullptr);
    EXPECT_EQ(netGroup->Name, "NetConfig");
    auto* netNetwork = dynamic_cast<DebugConfig::Screen*>(netGroup->Settings.back().get());
    ASSERT_NE(netNetwork, nullptr) << "inside a group a nested field opens a screen";
    EXPECT_EQ(netNetwork->Name, "network");
}

TEST(DebugConfigTest, GetCreateGroupFindsAGroupOfAnyKindByName)
{
    DebugConfig::Group root("root");
    DebugConfig::Group& plain = root.GetCreateGroup<DebugConfig::Group>("Shared");
    EXPECT_EQ(&root.GetCreateGroup<DebugConfig::Screen>("Shared"), &plain);
    EXPECT_EQ(root.Settings.size(), 1u);
    DebugConfig::Group& screen = root.GetCreateGroup<DebugConfig::Screen>("Other");
    EXPECT_NE(dynamic_cast<DebugConfig::Screen*>(&screen), nullptr);
    EXPECT_EQ(root.Settings.size(), 2u);
}

class RecordingWriter : public DebugConfig::IDebugConfigWriter
{
public:
    void Save(DebugConfig::Screen& screen) override { m_saved.push_back("screen " + screen.Name); }
    void Save(DebugConfig::Group& group) override { m_saved.push_back("group " + group.Name); }
    void Save(DebugConfig::Value& value) override { m_saved.push_back("value " + value.Name); }
    std::vector<std::string> m_saved;
};

TEST(DebugConfigTest, EachSettingSavesThroughItsOwnWriterForm)
{
    Game::MenuConfig menu;
    DebugConfig::Group root("root");
    DebugConfig::FindSettings(menu, root);
    RecordingWriter writer;
    root.Save(writer);
    for (const auto& setting : root.Settings)
        setting->Save(writer);
    auto* screen = static_cast<DebugConfig::Group*>(static_cast<DebugConfig::Group*>(root.Settings[0].get())->Settings[0].get());
    screen->Save(writer);
    screen->Settings[0]->Save(writer);
    EXPECT_EQ(writer.m_saved, (std::vector<std::string>{"group root", "group Tools", "screen Menu", "value level"}));
}

TEST(DebugConfigTest, GetTypeFindsRegisteredClassesByEitherSpelling)
{
    const engine::TypeInfo& known = engine::TypeRegistry::Of<Game::DebugMenu>();
    EXPECT_EQ(DebugConfig::GetType("Game::DebugMenu"), &known);
    EXPECT_EQ(DebugConfig::GetType("Game.DebugMenu"), &known);
    EXPECT_EQ(DebugConfig::GetType("No.Such.Class"), nullptr);
}

class DebugConfigLoadTest : public ::testing::Test
{
protected:
    DebugConfigLoadTest()
    {
        engine::Preferences::DeleteAll();
        m_project.Configs = {m_net, std::make_shared<engine::Asset>("not described")};
    }
    ~DebugConfigLoadTest() override { engine::Preferences::DeleteAll(); }

    platform::testing::DesktopDeviceScope m_device;
    engine::testing::ConsoleCapture m_console;
    std::shared_ptr<Game::NetConfig> m_net = std::make_shared<Game::NetConfig>();
    ProjectConfig m_project;
};

TEST_F(DebugConfigLoadTest, StoredPreferencesOverwriteTheFieldsTheAndroidReaderReads)
{
    engine::Preferences::SetString("Game.NetConfig/timeout", "45");
    engine::Preferences::SetString("Game.NetConfig/scale", "2.5");
    engine::Preferences::SetString("Game.NetConfig/host", "backend.test");
    engine::Preferences::SetString("Game.NetConfig/network.retry.attempts", "9000000000");
    // The reader offers nothing for these field types.
    engine::Preferences::SetString("Game.NetConfig/ratio", "0.25");
    engine::Preferences::SetString("Game.NetConfig/quality", "High");

    DebugConfig::Load(m_project);

    EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Info, "DebugSettings: Loading settings"));
    // A boolean without a stored entry reads as false.
    EXPECT_FALSE(m_net->m_enabled);
    EXPECT_EQ(m_net->m_timeout, 45);
    EXPECT_EQ(m_net->m_scale, 2.5f);
    EXPECT_EQ(m_net->m_host, "backend.test");
    EXPECT_EQ(m_net->m_network.m_timeout, 10);
    EXPECT_EQ(m_net->m_network.m_retry.m_attempts, 9000000000);
    EXPECT_EQ(m_net->m_ratio, 0.5);
    EXPECT_EQ(m_net->m_quality, Game::Quality::Low);
}

TEST_F(DebugConfigLoadTest, AValueThatCannotBeConvertedEndsTheLoadAndKeepsWhatWasSet)
{
    engine::Preferences::SetInt("Game.NetConfig/enabled", 1);
    engine::Preferences::SetString("Game.NetConfig/timeout", "soon");
    engine::Preferences::SetString("Game.NetConfig/host", "backend.test");

    EXPECT_THROW(DebugConfig::Load(m_project), FormatException);

    EXPECT_TRUE(m_net->m_enabled);
    EXPECT_EQ(m_net->m_timeout, 30);
    EXPECT_EQ(m_net->m_host, "example.test");
}

TEST(DebugConfigStubTest, ReadsNothing)
{
    Game::NetConfig config;
    std::vector<DebugConfig::Value> values;
    DebugConfig::FindValues(config, values);
    DebugConfig::DebugConfigReader_Stub stub;
    EXPECT_FALSE(stub.Load(values.front()).has_value());
}

TEST(ConfigFieldTest, AnswersConvertToTheFieldsType)
{
    Game::NetConfig config;
    ConfigFieldList fields;
    config.DescribeFields(fields);
    const auto& list = fields.Fields();

    list[5].Assign(std::string("Medium"));
    EXPECT_EQ(config.m_quality, Game::Quality::Medium);
    list[5].Assign(std::string("2"));
    EXPECT_EQ(config.m_quality, Game::Quality::High);
    EXPECT_THROW(list[5].Assign(std::string("Ultra")), FormatException);
    list[4].Assign(std::string("1e-3"));
    EXPECT_EQ(config.m_ratio, 0.001);
    list[1].Assign(true);
    EXPECT_EQ(config.m_timeout, 1);
    list[3].Assign(false);
    EXPECT_EQ(config.m_host, "False");
    list[0].Assign(std::string("TRUE"));
    EXPECT_TRUE(config.m_enabled);
    EXPECT_THROW(list[1].Assign(std::string("2147483648")), FormatException);
    EXPECT_EQ(list[6].Type(), ConfigFieldType::Object);
    EXPECT_EQ(list[6].Nested(), &config.m_network);
    EXPECT_EQ(list[7].Nested(), nullptr);
}

}  // namespace

#endif
