/*
 * Keeps a list of shared sequences and moves them forward once a frame. Update passes the frame's
 * delta to UpdateSequences, which walks a copy of the list backwards, updates what is still listed
 * and drops what has finished. RemoveSequence only sets a flag, so a marked sequence can still be
 * found by name or index until the next pass reaches it or UpdateDeletedSequences runs.
 */
#include "app/animation/UIAnimSequenceManager.h"

#include <algorithm>

#include "core/singletons/SingletonsManager.h"
#include "engine/Console.h"
#include "engine/Time.h"

UIAnimSequenceManager* FindUIAnimSequenceManager()
{
    return SingletonsManager::p_instance()->GetSingleton<UIAnimSequenceManager>().Get();
}

std::shared_ptr<UIAnimSequence> UIAnimSequenceManager::CreateSequence(bool looping, const std::string& sequence_name)
{
    m_Sequences.push_back(std::make_shared<UIAnimSequence>(looping, sequence_name));
    return m_Sequences.back();
}

void UIAnimSequenceManager::RemoveSequence(UIAnimSequence* sequence)
{
    if (sequence)
        sequence->Deleted = true;
}

void UIAnimSequenceManager::UpdateDeletedSequences()
{
    std::erase_if(m_Sequences, [](const auto& sequence) { return sequence->Deleted; });
}

std::shared_ptr<UIAnimSequence> UIAnimSequenceManager::GetSequenceByName(const std::string& sequence_name) const
{
    for (const auto& sequence : m_Sequences)
        if (sequence->SequenceName == sequence_name)
            return sequence;
    return nullptr;
}

std::shared_ptr<UIAnimSequence> UIAnimSequenceManager::GetSequenceByIndex(int index) const
{
    if (index < 0 || index >= GetSequenceCount())
        return nullptr;
    return m_Sequences[static_cast<std::size_t>(index)];
}

void UIAnimSequenceManager::PauseAllSequences(bool pause)
{
    for (const auto& sequence : m_Sequences)
        sequence->Pause(pause);
}

void UIAnimSequenceManager::DebugSequences() const
{
    engine::Console::Info("error pause: debuging active sequences");
    for (const auto& sequence : m_Sequences)
        engine::Console::Info(sequence->SequenceName);
}

void UIAnimSequenceManager::UpdateSequences(float deltaTime)
{
    // Over the list as it stood: sequences made by callbacks wait for the next frame, and ones
    // that callbacks removed are not updated again.
    if (m_Sequences.empty())
        return;
    // The copy also holds a reference to each sequence, so one that a callback takes off
    // m_Sequences stays alive while its own update is still running.
    std::vector<std::shared_ptr<UIAnimSequence>> nested;
    const bool outer = !m_inPass;
    std::vector<std::shared_ptr<UIAnimSequence>>& snapshot = outer ? m_passList : nested;
    snapshot.assign(m_Sequences.begin(), m_Sequences.end());
    m_inPass = true;
    // Runs on every way out of the function. Only the outermost pass empties m_passList, because a
    // nested one would otherwise clear the list being walked above it.
    struct PassEnd
    {
        UIAnimSequenceManager& m_manager;
        bool m_outer;
        ~PassEnd()
        {
            if (!m_outer)
                return;
            m_manager.m_passList.clear();
            m_manager.m_inPass = false;
        }
    } passEnd{*this, outer};
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
        const std::shared_ptr<UIAnimSequence>& sequence = *it;
        const auto listed = std::find(m_Sequences.begin(), m_Sequences.end(), sequence);
        if (listed == m_Sequences.end())
            continue;
        if (sequence->Deleted) {
            m_Sequences.erase(listed);
            continue;
        }
        sequence->UpdateSequence(deltaTime);
        // Erased by value, since callbacks inside the update may have added or removed entries and
        // left the iterator found above invalid.
        if (sequence->IsFinished)
            std::erase(m_Sequences, sequence);
    }
}

void UIAnimSequenceManager::Update()
{
    UpdateSequences(engine::Time::DeltaTime());
}
