/*
 * Stands in for five services with plain in-memory objects, so a test can choose what the match
 * end reads and check what it reported. Getters return public fields that the test sets
 * beforehand, while calls that would change something only add to counters or lists. Nothing
 * resets these records, so they run over the whole life of the object.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/Behaviour.h"
#include "powerplay/MatchLinks.h"
#include "services/ServerManagerLinks.h"

/// The daily boost, daily cup, match-ups, inbox and challenges the match end and
/// its results talk to, each recording what it is told.
class FakeDailyBoost : public engine::Behaviour, public IMatchDailyBoost
{
public:
    DailyBoostEffect GetActiveBoostEffect() const override { return m_effect; }
    float GetActiveBoostValue() const override { return m_value; }
    float GetExtraSilverValue() const override { return m_extraSilver; }

    DailyBoostEffect m_effect = DailyBoostEffect::BOOST_EFFECT_NOT_SET;
    float m_value = 1.0f;
    float m_extraSilver = 1.0f;
};

class FakeDailyCup : public engine::Behaviour, public IMatchDailyCup
{
public:
    int GetGoldPrizeAmount() const override { return m_goldPrize; }
    // Only counts the call: m_nextMatchIndex stays as the test set it, so GetNextMatchIndex
    // returns the same value before and after an advance.
    void AdvanceCurrentMatch() override { ++m_advances; }
    int GetNextMatchIndex() const override { return m_nextMatchIndex; }

    int m_goldPrize = 0;
    int m_nextMatchIndex = 0;
    int m_advances = 0;
};

class FakeMatchUps : public engine::Behaviour, public IMatchMatchUps
{
public:
    void OnMatchComplete(int myScore, int opponentsScore) override { m_results.emplace_back(myScore, opponentsScore); }
    // Counts the clear and leaves m_results alone, so results recorded earlier can still be
    // checked.
    void ClearPointsStolenLastMatchup() override { ++m_clears; }

    std::vector<std::pair<int, int>> m_results;
    int m_clears = 0;
};

class FakeResultsInbox : public engine::Behaviour, public IServerInbox
{
public:
    struct Item
    {
        std::string m_title;
        std::string m_body;
        std::vector<std::string> m_bodyParams;
        int m_effect = 0;
        std::string m_effectParam0;
        std::string m_effectParam1;
        int m_itemType = 0;
    };

    void Initialize() override {}
    void DebugAddItem(int, const std::string& titleString, const std::string& bodyString, const std::string& bodyParam0,
                      const std::string& bodyParam1, const std::string& bodyParam2, const std::string&, int effect,
                      const std::string& effectParam0, const std::string& effectParam1, long long, const std::string&,
                      int itemType) override
    {
        // The three body parameters are kept as a list of exactly three, with unused ones as empty
        // strings, so a test can index them by position. The unnamed arguments are dropped.
        m_items.push_back({titleString, bodyString, {bodyParam0, bodyParam1, bodyParam2}, effect, effectParam0, effectParam1, itemType});
    }

    std::vector<Item> m_items;
};

class FakeResultsChallenges : public engine::Behaviour, public IServerChallenges
{
public:
    void LogEvent(int type, int amount, int numTimesToLog, bool) override
    {
        // The list grows on demand and new slots start at zero: on an empty list, type 5 with
        // amount 2 logged 3 times resizes it to 6 and adds 6 to slot 5. The type is used directly
        // as an index, so it must not be negative.
        if (type >= static_cast<int>(m_counts.size()))
            m_counts.resize(static_cast<std::size_t>(type) + 1);
        m_counts[static_cast<std::size_t>(type)] += amount * numTimesToLog;
    }
    // A type beyond the list was never logged and counts as 0, so a test can ask about it without
    // an out-of-range read.
    int Count(int type) const { return type < static_cast<int>(m_counts.size()) ? m_counts[type] : 0; }

    std::vector<int> m_counts;
};
