#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/animation/UIAnimSequence.h"
#include "engine/Behaviour.h"

/// Creates sequences and advances them in its per-frame update with the frame's scaled delta,
/// from the last to the first; finished and deleted ones are dropped. A sequence created during
/// the pass is first updated in the next frame. Screens may keep the returned sequence; the
/// manager lets go of it once it is dropped.
class UIAnimSequenceManager : public engine::Behaviour
{
public:
    std::shared_ptr<UIAnimSequence> CreateSequence(bool looping, const std::string& sequence_name);
    void RemoveSequence(UIAnimSequence* sequence);
    void UpdateDeletedSequences();
    std::shared_ptr<UIAnimSequence> GetSequenceByName(const std::string& sequence_name) const;
    std::shared_ptr<UIAnimSequence> GetSequenceByIndex(int index) const;
    int GetSequenceCount() const { return static_cast<int>(m_Sequences.size()); }
    void PauseAllSequences(bool pause);
    /// Drops every sequence; nothing fires.
    void Clear() { m_Sequences.clear(); }
    void DebugSequences() const;
    void UpdateSequences(float deltaTime);

protected:
    void Update() override;

private:
    std::vector<std::shared_ptr<UIAnimSequence>> m_Sequences;
    // The pass's copy of the list, kept for its capacity; a pass started from inside a pass
    // takes a copy of its own.
    std::vector<std::shared_ptr<UIAnimSequence>> m_passList;
    bool m_inPass = false;
};

/// The manager through the singleton registry; null while none is live. Valid for this frame.
UIAnimSequenceManager* FindUIAnimSequenceManager();
