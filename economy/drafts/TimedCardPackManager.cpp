/*
 * Runs a saved state machine that counts down to a free draft token. Update takes the record from
 * NewSequence through CountingDown and the two ReadyToCollect states to Collected, then round
 * again. RequestNewCountdown writes the times of a new interval, and Validate compares them with
 * the recorded server start before anything is granted. Update does nothing until Init or SetReady
 * has run and the record, table and player state are there.
 */
#include "economy/drafts/TimedCardPackManager.h"

#include "backend/OrvaneManager.h"
#include "backend/TimeService.h"
#include "core/singletons/SingletonsManager.h"
#include "gamedata/tables/TimedPackDataResource.h"
#include "services/DWKServerManager.h"
#include "services/transactions/CurrencyTransactions.h"
#include "storage/SaveManager.h"
#include "storage/playerstate/PlayerStateServices.h"
#include "storage/playerstate/UserState.h"

using Tarnby::Orvane::OrvaneManager;
using Tarnby::Orvane::Services::TimeService;

namespace {

constexpr std::int64_t SECONDS_PER_HOUR = 3600;

// Null without a backend; an ended countdown then stays where it is until one exists.
std::shared_ptr<TimeService> BackendTime()
{
    OrvaneManager* backend = FindSingleton<OrvaneManager>();
    return backend ? backend->GetServiceShared<TimeService>() : nullptr;
}

// The server manager's time when there is one, else the player state's clock. The countdown's
// times all come from here, so they can be compared with each other.
std::int64_t Now()
{
    const DWKServerManager* server = FindSingleton<DWKServerManager>();
    return server ? server->GetServerTime() : PlayerStateServices::ServerTime();
}

}  // namespace

void TimedCardPackManager::Init()
{
    m_ready = true;
    // A record in any other state was saved part way and carries on from there.
    if (m_timeCardManagement && m_timeCardManagement->PackState == CardPackState::None) {
        m_timeCardManagement->ServerTimeState = ServerTimeState::Invalid;
        m_timeCardManagement->PackState = CardPackState::NewSequence;
        m_timeCardManagement->MarkChanged();
    }
}

void TimedCardPackManager::Update()
{
    TimeCardPackageManagement* record = m_timeCardManagement.get();
    const UserState* user = PlayerStateServices::FindLiveUserState();
    if (!m_ready || !record || !m_table || !m_table->Enabled() || !user)
        return;
    // No pack counts down before the tutorial is done: off the Update pass until a record changes
    // (the tutorial's progress is the player's record).
    if (user->GetNUFPathProgress(0) < TUTORIAL_DONE_PROGRESS) {
        SetNeedsUpdate(false);
        return;
    }
    // A pass makes at most one transition. After a countdown ends, the first pass marks it
    // unvalidated, the second validates it and the third grants the token.
    switch (record->PackState) {
    case CardPackState::NewSequence:
        // Set by RequestNewCountdown on an earlier pass. The new times are saved at once, so a
        // restart continues this countdown.
        if (record->ServerTimeState == ServerTimeState::Finished) {
            record->PackState = CardPackState::CountingDown;
            record->MarkChanged();
            if (SaveManager* saves = FindSingleton<SaveManager>())
                saves->SaveUserData();
        } else if (!m_awaitingServerTime) {
            RequestNewCountdown();
        }
        break;
    case CardPackState::CountingDown: {
        const std::shared_ptr<TimeService> time = BackendTime();
        if (!time)
            break;
        const std::int64_t now = Now();
        const std::int64_t interval = record->EndTime - record->StartTime;
        const std::int64_t remaining = record->EndTime - now;
        // With start 100, end 200 and now 50, 150 remain of an interval of 100, so the countdown
        // becomes 50 to 150. ServerStartTime is left alone, which lets Validate still measure from
        // the first start.
        if (remaining > 0 && remaining > interval) {
            // The server time lies before the start: the countdown starts again from now.
            record->StartTime = now;
            record->EndTime = now + interval;
            record->MarkChanged();
        } else if (remaining <= 0) {
            const TimeService::Reliability reliability = time->ServerTimeReliability();
            // With any other reliability the pack stays in CountingDown and is looked at again on
            // the next pass.
            if (reliability == TimeService::Reliability::TimeUnreliableDisconnected || reliability == TimeService::Reliability::TimeReliable) {
                record->PackState = CardPackState::ReadyToCollectNotValidated;
                record->MarkChanged();
            }
        }
        break;
    }
    case CardPackState::ReadyToCollectNotValidated:
        if (!m_attemptingValidate)
            Validate();
        break;
    case CardPackState::ReadyToCollectValidated:
        // Has to be cleared here: a leftover Finished would send the next NewSequence straight
        // into CountingDown with the old times.
        record->ServerTimeState = ServerTimeState::Invalid;
        // The state moves on before the token is given and listeners run, so the next pass does
        // not grant it again.
        record->PackState = CardPackState::Collected;
        // Also chooses the next interval, since the table is asked by packs already taken.
        ++record->PacksGot;
        record->MarkChanged();
        if (auto* tokens = FindGameService<ModifyDraftTokenCountsService>())
            tokens->ModifyDraftTokenCounts({{PREMIUM_DRAFT_TOKEN, 1}});
        GotFreePack.Raise();
        break;
    case CardPackState::Collected:
        record->PackState = CardPackState::NewSequence;
        record->MarkChanged();
        break;
    default:
        break;
    }
}

void TimedCardPackManager::RequestNewCountdown()
{
    TimeCardPackageManagement* record = m_timeCardManagement.get();
    if (!record)
        return;
    record->ServerTimeState = ServerTimeState::WaitingForTime;
    record->MarkChanged();
    // Stops Update from asking again on each pass. It is released below once the times are
    // written.
    m_awaitingServerTime = true;
    if (!FindSingleton<OrvaneManager>())
        return;
    const std::int64_t now = Now();
    const int hours = m_table ? m_table->GetHoursForPacksAlreadyTaken(record->PacksGot) : PACK_TIME_LENGTH_HOURS;
    record->StartTime = record->EndTime = record->ServerStartTime = record->ServerEndTime = 0;
    record->MarkChanged();
    const DWKServerManager* server = FindSingleton<DWKServerManager>();
    // Without usable time the times stay zero and the flag stays set, so the next attempt comes
    // from the delayed retry and not from Update.
    if (!m_table || !server || !server->IsTimeSemiReliable()) {
        record->ServerTimeState = ServerTimeState::Invalid;
        StartCoroutine(RetryAfterDelay());
        return;
    }
    record->StartTime = record->ServerStartTime = now;
    // Hours become seconds in 64 bits: 24 hours add 86'400.
    record->EndTime = record->ServerEndTime = now + hours * SECONDS_PER_HOUR;
    record->ServerTimeState = ServerTimeState::Finished;
    record->MarkChanged();
    m_awaitingServerTime = false;
}

// Makes one attempt, and a failed attempt starts this routine again, so tries repeat at
// RETRY_TIME_SECONDS until time is usable.
engine::Routine TimedCardPackManager::RetryAfterDelay()
{
    co_yield engine::WaitForSecondsRealtime{RETRY_TIME_SECONDS};
    RequestNewCountdown();
}

void TimedCardPackManager::AttemptValidate() { Validate(); }

void TimedCardPackManager::Validate()
{
    m_attemptingValidate = false;
    TimeCardPackageManagement* record = m_timeCardManagement.get();
    if (!record)
        return;
    const std::int64_t now = Now();
    record->MarkChanged();
    // Measured from ServerStartTime, which a restarted countdown does not move. With a recorded
    // start 10 hours ago and an interval of 24, the pack goes back to counting, from 10 hours ago
    // to 14 hours ahead.
    const std::int64_t elapsed = now - record->ServerStartTime;
    const std::int64_t interval = record->EndTime - record->StartTime;
    if (elapsed < interval) {
        // Less has passed since the recorded start than the interval: count on from there.
        record->PackState = CardPackState::CountingDown;
        record->StartTime = now - elapsed;
        record->EndTime = now - elapsed + interval;
    } else {
        record->PackState = CardPackState::ReadyToCollectValidated;
    }
}
