#include "match/autoplay/AutoPlayPlayerState.h"

#include <algorithm>
#include <exception>
#include <string>

#include "core/singletons/SingletonsManager.h"
#include "engine/Console.h"
#include "storage/SaveManager.h"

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
    SaveManager* saves = FindSingleton<SaveManager>();
    if (!saves)
        return;
    // The store takes the records as they are, then nothing of the run reaches it.
    saves->SaveDataTree();
    m_hold.emplace();
    for (const NamedSaveRecord& binding : saves->ObjectsToSave)
        if (binding.recordToSave)
            m_records.push_back({binding.recordToSave, binding.recordToSave->Save(), binding.recordToSave->Changes()});
}

void AutoPlayPlayerState::PutBack()
{
    const SaveManager* saves = FindSingleton<SaveManager>();
    if (!m_kept || m_records.empty() || !saves)
        return;
    // Only the records still bound, so a save manager that replaced its records keeps those.
    std::vector<KeptRecord*> bound;
    bool changed = false;
    for (const NamedSaveRecord& binding : saves->ObjectsToSave) {
        const auto kept = std::find_if(m_records.begin(), m_records.end(),
                                       [&binding](const KeptRecord& entry) { return entry.m_record == binding.recordToSave; });
        if (kept == m_records.end())
            continue;
        bound.push_back(&*kept);
        // One changed record has them all read again, so the rest need no comparing; a record
        // that reports its changes needs no serialising to tell.
        const SaveRecord& record = *kept->m_record;
        changed = changed || (record.ReportsChanges() ? record.Changes() != kept->m_changes : kept->m_record->Save() != kept->m_text);
    }
    if (!changed)
        return;
    // All of them, in binding order as a load reads them: a line-up holds the cards its collection
    // made, so a collection read again needs its line-up read after it. The saves are held, so
    // the store still has these texts and nothing is written.
    for (KeptRecord* entry : bound) {
        try {
            entry->m_record->Read(entry->m_text);
        } catch (const std::exception& error) {
            engine::Console::Error(std::string("AutoPlay: a save record could not be put back: ") + error.what());
        }
        entry->m_record->MarkChanged();
        entry->m_changes = entry->m_record->Changes();
    }
}

void AutoPlayPlayerState::Forget()
{
    m_records.clear();
    m_kept = false;
    m_hold.reset();
}
