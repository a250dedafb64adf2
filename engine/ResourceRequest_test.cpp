/*
 * Checks that registered assets load through a request that is already done, that a wrong type or
 * unknown name gives none, and that a routine can wait on such a request.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/RoutineRunner.h"

namespace engine {
namespace {

struct ConfigManagerData : Asset
{
    using Asset::Asset;
    int m_value = 3;
};

// The routine writes through the pointer when it resumes, so the string must outlive it.
Routine LoadTable(std::string* text)
{
    // Held in the coroutine's frame, which keeps the request alive across the yield.
    std::shared_ptr<ResourceRequest> request = Resources::LoadAsync<TextAsset>("PayloadData/card_data");
    co_yield request;
    if (auto table = request->GetAsset<TextAsset>())
        *text = table->Text();
}

TEST(ResourceRequestTest, BuiltInAssetsLoadThroughAnOperationWithATypeCheck)
{
    Engine engine;
    Resources::AddText("PayloadData/card_data", "<cards/>");
    Resources::Add("ConfigManagerData", std::make_shared<ConfigManagerData>("ConfigManagerData"));

    std::shared_ptr<ResourceRequest> config = Resources::LoadAsync<ConfigManagerData>("ConfigManagerData");
    EXPECT_TRUE(config->IsDone());
    ASSERT_TRUE(config->GetAsset<ConfigManagerData>());
    EXPECT_EQ(config->GetAsset<ConfigManagerData>()->m_value, 3);
    EXPECT_EQ(Resources::LoadAsync("ConfigManagerData")->GetAsset()->Name(), "ConfigManagerData");

    // The name exists but holds another type, so the typed load gives no asset.
    EXPECT_FALSE(Resources::LoadAsync<TextAsset>("ConfigManagerData")->GetAsset());
    EXPECT_FALSE(Resources::LoadAsync("PayloadData/missing")->GetAsset());
    EXPECT_TRUE(Resources::UnloadUnusedAssets()->IsDone());

    RoutineRunner runner;
    const int key = 0;
    std::string text;
    runner.Start(LoadTable(&text), &key, &key);
    // No further call drives the runner: waiting on a finished request lets the routine end within
    // Start.
    EXPECT_EQ(text, "<cards/>");
    EXPECT_EQ(runner.Count(), 0u);
}

}  // namespace
}  // namespace engine
