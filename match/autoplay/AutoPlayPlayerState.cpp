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
            m_records.emplace_back(binding.recordToSave, binding.recordToSave->Save());
}

void AutoPlayPlayerState::PutBack()
{
    const SaveManager* saves = FindSingleton<SaveManager>();
    if (!m_kept || m_records.empty() || !saves)
        return;
    // Only the records still bound, so a save manager that replaced its records keeps those.
    std::vector<const std::pair<std::shared_ptr<SaveRecord>, std::string>*> bound;
    bool changed = false;
    for (const NamedSaveRecord& binding : saves->ObjectsToSave) {
        const auto kept = std::find_if(m_records.begin(), m_records.end(),
                                       [&binding](const auto& entry) { return entry.first == binding.recordToSave; });
        if (kept == m_records.end())
            continue;
        bound.push_back(&*kept);
        // One changed record has them all read again, so the rest need no comparing.
        changed = changed || kept->first->Save() != kept->second;
    }
    if (!changed)
        return;
    // All of them, in binding order as a load reads them: a line-up holds the cards its collection
    // made, so a collection read again needs its line-up read after it. The saves are held, so
    // the store still has these texts and nothing is written.
    for (const auto* entry : bound) {
        try {
            entry->first->Read(entry->second);
        } catch (const std::exception& error) {
            engine::Console::Error(std::string("AutoPlay: a save record could not be put back: ") + error.what());
        }
    }
}

void AutoPlayPlayerState::Forget()
{
    m_records.clear();
    m_kept = false;
    m_hold.reset();
}
