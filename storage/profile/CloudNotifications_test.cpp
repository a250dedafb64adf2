/*
 * Checks that a key change without listeners does no harm and that a listener receives the key.
 */
#include "storage/profile/CloudNotifications.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/SceneObject.h"

namespace {

TEST(CloudNotificationsTest, AKeyChangeReachesTheListeners)
{
    engine::Engine engine;
    auto* notifications = engine::SceneObject::Create("Cloud")->AddComponent<CloudNotifications>();
    notifications->OnKeyValueChanged("nobody listens");
    std::vector<std::string> keys;
    const auto id = CloudNotifications::OnKeyValueChangedEvent.Add([&](const std::string& key) { keys.push_back(key); });
    notifications->OnKeyValueChanged("DWK:us");
    // The event is static and outlives this test, while the listener holds a reference to the
    // local list, so it must be removed.
    CloudNotifications::OnKeyValueChangedEvent.Remove(id);
    EXPECT_EQ(keys, std::vector<std::string>{"DWK:us"});
}

}  // namespace
