#pragma once

/// Keeps the screen awake while at least one scope is open. The first scope saves the screen's
/// sleep time-out and the last one to close restores it.
class SleepSupressionScope
{
public:
    SleepSupressionScope() { Push(); }
    ~SleepSupressionScope() { Pop(); }
    SleepSupressionScope(const SleepSupressionScope&) = delete;
    SleepSupressionScope& operator=(const SleepSupressionScope&) = delete;

    static void Push();
    /// An unbalanced pop is logged and the count goes back to 0.
    static void Pop();
};
