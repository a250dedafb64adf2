#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "rules/challenges/ChallengeInstance.h"
#include "rules/challenges/ChallengeTypes.h"

/// One challenge template.
struct ChallengeData
{
    ChallengeType Type = ChallengeType::noChallenge;
    /// Templates of one group are alternatives of each other.
    std::int32_t Group = 0;
    /// Shown fame levels the template is offered at.
    std::int32_t MinFame = 0;
    std::int32_t MaxFame = 0;
    std::int32_t XMin = 0;
    std::int32_t XMax = 0;
    std::int32_t XStep = 0;
    std::int32_t YMin = 0;
    std::int32_t YMax = 0;
    std::int32_t YStep = 0;
    std::int32_t ExactY = 0;
    ChallengeReward Reward;
};

/// The challenge templates: "challenges_data", the built-in resource first, else the core data
/// bundle. Four sections, each read in document order.
class ChallengeDataResource
{
public:
    static constexpr std::string_view TABLE_NAME = "challenges_data";
    static constexpr std::string_view m_fileName = "PayloadData/challenges_data";
    static constexpr std::string_view SECTIONS[NUM_CHALLENGE_SLOTS] = {"daily_easy", "daily_hard", "weekly", "monthly"};

    /// Reloads the four lists. A row with a missing or non-integer required attribute is logged
    /// and left out. False when the table is missing or not clean; the lists then hold what read.
    bool Allocate();
    void FreeAllocated();

    /// The list of the slot's section; empty for a slot outside the four.
    const std::vector<ChallengeData>& GetChallengesDataForSlot(ChallengeSlot slot) const;

    std::vector<ChallengeData> DailyChallengesEasy;
    std::vector<ChallengeData> DailyChallengesHard;
    std::vector<ChallengeData> WeeklyChallenges;
    std::vector<ChallengeData> MonthlyChallenges;
};
