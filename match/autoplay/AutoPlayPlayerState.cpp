#include "match/autoplay/AutoPlayPlayerState.h"

#include <algorithm>
#include <exception>
#include <string>

#include "core/singletons/SingletonsManager.h"
#include "engine/Console.h"
#include "gamedata/cards/CardCollectionSave.h"
#include "gamedata/decks/DeckManagerSave.h"
#include "rules/achievements/AchievementsManager.h"
#include "storage/SaveManager.h"
#include "storage/records/NextInventoryIdSave.h"

// A record whose reading takes what an earlier record's reading made or left: the collection
// raises the inventory counter past its cards, a deck's slots hold the collection's own card
// objects, and the achievements count the cards the collection has seen. Putting the earlier one
// back leaves those stale, so they are put back after it.
AutoPlayPlayerState::Takes AutoPlayPlayerState::TakesOf(const SaveRecord& record)
{
    if (dynamic_cast<const NextInventoryIdSave*>(&record))
        return Takes::IsTheCounter;
    if (dynamic_cast<const CardCollectionSave*>(&record))
        return Takes::IsTheCollection;
    if (dynamic_cast<const DeckManagerSave*>(&record) || dynamic_cast<const AchievementsManager*>(&record))
        return Takes::FromTheCollection;
    return Takes::Nothing;
}

void AutoPlayPlayerState::BeginRound()
{
    if (m_roundOpen)
        PutBack();
    Keep();
    m_roundOpen = true;
}

void AutoPlayPlayerState::EndRound(bool lastRound)
{
    PutBack();
    m_roundOpen = false;
    if (lastRound)
        Forget();
}

void AutoPlayPlayerState::Abandon()
{
    if (m_roundOpen)
        PutBack();
    m_roundOpen = false;
    Forget();
}

void AutoPlayPlayerState::Keep()
{
    if (m_kept)
        return;
    m_records.clear();
    m_kept = true;
    m_readAll = true;
    SaveManager* saves = FindSingleton<SaveManager>();
    if (!saves)
        return;
    // The store takes the records as they are, then nothing of the run reaches it.
    saves->SaveDataTree();
    m_hold.emplace();
    for (const NamedSaveRecord& binding : saves->ObjectsToSave)
        if (binding.recordToSave)
            m_records.push_back({binding.recordToSave, TakesOf(*binding.recordToSave), binding.recordToSave->Save(),
                                 binding.recordToSave->Changes(), nullptr});
}

bool AutoPlayPlayerState::Changed(const KeptRecord& entry)
{
    // A record that reports its changes needs no serialising to tell.
    SaveRecord& record = *entry.m_record;
    return record.ReportsChanges() ? record.Changes() != entry.m_changes : record.Save() != entry.m_text;
}

void AutoPlayPlayerState::PutBack()
{
    const SaveManager* saves = FindSingleton<SaveManager>();
    if (!m_kept || m_records.empty() || !saves)
        return;
    // Only the records still bound, so a save manager that replaced its records keeps those.
    std::vector<KeptRecord*> bound;
    for (const NamedSaveRecord& binding : saves->ObjectsToSave) {
        const auto kept = std::find_if(m_records.begin(), m_records.end(),
                                       [&binding](const KeptRecord& entry) { return entry.m_record == binding.recordToSave; });
        if (kept != m_records.end())
            bound.push_back(&*kept);
    }
    if (std::none_of(bound.begin(), bound.end(), [](const KeptRecord* entry) { return Changed(*entry); }))
        return;
    // In binding order, as a load reads them, so a record comes back after those it takes from. A
    // record that did not change since it was read is as its text reads. The saves are held, so
    // the store still has these texts and nothing is written.
    bool counterBack = false;
    bool collectionBack = false;
    for (KeptRecord* entry : bound) {
        SaveRecord& record = *entry->m_record;
        const bool due = m_readAll || Changed(*entry) || (entry->m_takes == Takes::IsTheCollection && counterBack) ||
                         (entry->m_takes == Takes::FromTheCollection && collectionBack);
        if (!due)
            continue;
        if (!entry->m_read || !record.RestoreState(*entry->m_read)) {
            entry->m_read.reset();
            try {
                record.Read(entry->m_text);
                entry->m_read = record.KeepState();
            } catch (const std::exception& error) {
                engine::Console::Error(std::string("AutoPlay: a save record could not be put back: ") + error.what());
            }
        }
        record.MarkChanged();
        entry->m_changes = record.Changes();
        counterBack = counterBack || entry->m_takes == Takes::IsTheCounter;
        collectionBack = collectionBack || entry->m_takes == Takes::IsTheCollection;
    }
    m_readAll = false;
}

void AutoPlayPlayerState::Forget()
{
    m_records.clear();
    m_kept = false;
    m_hold.reset();
}
