#pragma once

#include <string>

#include "engine/Behaviour.h"
#include "powerplay/handlers/OpportunityLinks.h"

/// The match flow manager: the chain of plays of a clutch event. Until its play choice is in,
/// the current play is whatever was last set, and a clutch event starts no chain by itself.
class MatchManager : public engine::Behaviour, public IOpportunityMatchFlow
{
public:
    void Initialise() {}
    void UpdateManager() {}
    void StartClutchEvent(bool buzzerShot) { m_buzzerShot = buzzerShot; }

    /// Makes a play the current one; the previous current play becomes the previous one.
    void SetCurrentOpportunity(std::string type, std::string layoutFilename, bool mirrored, int difficulty)
    {
        m_previousOpportunityType = std::move(m_currentOpportunityType);
        m_currentOpportunityType = std::move(type);
        m_currentLayoutFilename = std::move(layoutFilename);
        m_currentMirrored = mirrored;
        m_currentDifficulty = difficulty;
    }

    const std::string& GetCurrentOpportunityType() const { return m_currentOpportunityType; }
    const std::string& GetCurrentOpportunityLayoutFilename() const { return m_currentLayoutFilename; }
    bool GetCurrentOpportunityMirrored() const { return m_currentMirrored; }
    int GetCurrentOpportunityDifficulty() const override { return m_currentDifficulty; }
    const std::string& GetPreviousOpportunityType() const { return m_previousOpportunityType; }
    int GetNextBallHolderId() const { return m_nextBallHolderId; }
    bool IsBuzzerShot() const { return m_buzzerShot; }

private:
    std::string m_currentOpportunityType;
    std::string m_currentLayoutFilename;
    bool m_currentMirrored = false;
    int m_currentDifficulty = 0;
    std::string m_previousOpportunityType;
    int m_nextBallHolderId = -1;
    bool m_buzzerShot = false;
};
