#pragma once

namespace engine {

/// Work that finishes on a later frame: loading a scene or a bundle, unloading, fetching an asset.
/// Its state is read on the main thread; whatever runs elsewhere is taken in when it is read.
class AsyncOperation
{
public:
    virtual ~AsyncOperation() = default;

    bool IsDone() const
    {
        Refresh();
        return m_done;
    }
    /// 0 to 1; 1 once done.
    float Progress() const
    {
        Refresh();
        return m_done ? 1.0f : m_progress;
    }

protected:
    /// Called before the state is read; takes in work finished elsewhere.
    virtual void Refresh() const {}
    void SetProgress(float progress) const { m_progress = progress; }
    void MarkDone() const { m_done = true; }
    /// The state as it stands, without a Refresh.
    bool Finished() const { return m_done; }

private:
    mutable bool m_done = false;
    mutable float m_progress = 0.0f;
};

}  // namespace engine
