// The inbox's two hot paths: receiving a refresh of 1,000 backend messages, and the expiry check
// that runs every frame over the live list (500 items, none due).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/Message.h"
#include "engine/Console.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "rules/inbox/InboxManager.h"
#include "rules/inbox/InboxManagerSave.h"
#include "rules/inbox/InboxMessaging.h"

namespace {

using Tarnby::Orvane::Services::Message;
using Tarnby::Orvane::Services::MessageRecipientType;

constexpr int MESSAGES = 1000;
constexpr int LIVE_ITEMS = 500;
/// 2100-01-01: nothing the benchmark keeps is due.
constexpr std::int64_t FAR_EXPIRY = 4'102'444'800;

/// Answers every refresh at once with a fixed list.
class FixedMessaging final : public IInboxMessaging
{
public:
    // The callback runs before this returns, so a refresh finishes within the caller's own call
    // and the timed section covers all the work of receiving, with no waiting.
    bool RefreshMessages(std::function<void(bool)> completed, const std::string&) override
    {
        completed(true);
        return true;
    }
    const MessageList& Messages() const override { return m_messages; }

    MessageList m_messages;
};

/// A refresh as the backend sends one: mostly shown messages (type 1) of several kinds, some
/// kept-only ones (type 2) and a few applied on receipt (type 0).
IInboxMessaging::MessageList ThousandMessages()
{
    // Numbers and one spelled-out name are mixed, so both forms of the effect field are parsed.
    static const char* effects[] = {"2", "INBOX_ITEM_EFFECT_ENERGY", "3", "11", "0", "14"};
    IInboxMessaging::MessageList messages;
    for (int i = 0; i < MESSAGES; ++i) {
        JsonDictionary data;
        data.Set("version", "1");
        data.Set("title", "[ID_INBOX_TITLE_" + std::to_string(i % 20) + "]");
        data.Set("text", "[ID_INBOX_BODY_" + std::to_string(i % 20) + "]");
        data.Set("effect", effects[i % 6]);
        data.Set("param_0", std::to_string(50 + i % 7));
        // Tied to the effect cycle: i % 6 == 5 picks effect "14" and gets a code, such as "CODE5"
        // for i = 5; the other effects carry the number list.
        data.Set("param_1", i % 6 == 5 ? "CODE" + std::to_string(i) : std::string("2728,2729"));
        if (i % 10 == 3)
            data.Set("support_msg", "1");
        if (i % 25 == 0)
            data.Set("ad_campaign", "Summer");
        JsonDictionary tree;
        tree.Set("guid", "m" + std::to_string(i));
        // The type 0 test comes first and wins where both match, as at i = 157. Over 1,000
        // messages this gives 20 of type 0, 109 of type 2 and 871 of type 1.
        tree.Set("type", i % 50 == 7 ? 0 : (i % 9 == 4 ? 2 : 1));
        tree.Set("expires", FAR_EXPIRY);
        tree.Set("id", -1);
        tree.Set("data", JsonValue(std::move(data)));
        tree.Set("localisation", JsonValue());
        // The empty weak pointer means these messages have no service through which to be marked
        // as read.
        messages.push_back(Message::CreateFromDataTree(std::weak_ptr<Tarnby::Orvane::Services::IMessageMarkReadService>(),
                                                       &tree, MessageRecipientType::App, 0));
    }
    return messages;
}

// Members are initialised in declaration order before the constructor body, so the engine exists
// when the inbox object is created, and the record and messaging are ready to be handed over.
struct InboxScene
{
    InboxScene()
    {
        engine::Console::SetFilter(engine::LogSeverity::Error);
        m_inbox = engine::SceneObject::Create("Inbox")->AddComponent<InboxManager>();
        m_inbox->SetInboxManagerSave(m_record);
        m_inbox->SetMessaging(m_messaging);
    }

    engine::Engine m_engine;
    std::shared_ptr<InboxManagerSave> m_record = std::make_shared<InboxManagerSave>();
    std::shared_ptr<FixedMessaging> m_messaging = std::make_shared<FixedMessaging>();
    InboxManager* m_inbox = nullptr;
};

void BM_ReceiveThousandMessages(benchmark::State& state)
{
    InboxScene scene;
    // Built once outside the loop, so making the messages is not timed; each refresh delivers the
    // same list with the same guids.
    scene.m_messaging->m_messages = ThousandMessages();
    for (auto _ : state) {
        // The record is emptied and loaded again off the clock, so that each refresh is received
        // from a cleared record instead of on top of the messages kept by the pass before.
        state.PauseTiming();
        scene.m_record->Reset();
        scene.m_inbox->LoadSavedData();
        state.ResumeTiming();
        scene.m_inbox->RefreshMessages();
        benchmark::DoNotOptimize(scene.m_inbox->InboxItems().size());
    }
    if (scene.m_inbox->InboxItems().empty())
        state.SkipWithError("no message was received");
    // Read after the loop, so it shows what the last refresh left in the inbox, to compare with
    // the 1,000 sent.
    state.counters["kept"] = static_cast<double>(scene.m_inbox->InboxItems().size());
    state.counters["messages"] = MESSAGES;
}
BENCHMARK(BM_ReceiveThousandMessages)->Unit(benchmark::kMillisecond);

void BM_ExpiryCheckOver500Items(benchmark::State& state)
{
    InboxScene scene;
    // Every third item, 167 of the 500, has expiry 0 and the other 333 have distinct far dates, so
    // the check meets both kinds.
    for (int i = 0; i < LIVE_ITEMS; ++i)
        scene.m_inbox->DebugAddItem(1, "[ID_TITLE]", "[ID_BODY]", "", "", "", "", InboxItemEffect::INBOX_ITEM_EFFECT_ENERGY, 5,
                                    "", i % 3 == 0 ? 0 : FAR_EXPIRY + i, "", InboxItemType::INBOX_ITEM_TYPE_LOCAL);
    // With nothing due, the list stays the same from pass to pass and needs no reset between them.
    for (auto _ : state)
        benchmark::DoNotOptimize(scene.m_inbox->RemoveExpiredItems());
    // Counted after the loop: a figure below 500 would mean that items were removed and the passes
    // did not do equal work.
    state.counters["items"] = static_cast<double>(scene.m_inbox->InboxItems().size());
}
BENCHMARK(BM_ExpiryCheckOver500Items)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
