#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Behaviour.h"

namespace engine::testing {

class RecordingBehaviour;

/// Collects "<object name>.<Hook>" lines from every RecordingBehaviour while it lives (one at a
/// time). `m_onHook` runs after each line is recorded, so a test can act from inside a hook.
class HookLog
{
public:
    HookLog();
    ~HookLog();
    HookLog(const HookLog&) = delete;
    HookLog& operator=(const HookLog&) = delete;

    static HookLog* Current();

    const std::vector<std::string>& Lines() const { return m_lines; }
    /// The lines of one hook ("Update"), in order.
    std::vector<std::string> Of(std::string_view hook) const;
    /// The lines of one object, as bare hook names.
    std::vector<std::string> For(std::string_view objectName) const;
    int Count(std::string_view line) const;
    void Clear() { m_lines.clear(); }

    std::function<void(RecordingBehaviour& behaviour, std::string_view hook)> m_onHook;

private:
    friend class RecordingBehaviour;
    void Record(RecordingBehaviour& behaviour, std::string_view hook);

    std::vector<std::string> m_lines;
    HookLog* m_previous = nullptr;
};

/// A behaviour that records every hook it gets into the current HookLog.
class RecordingBehaviour : public Behaviour
{
protected:
    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void FixedUpdate() override { Record("FixedUpdate"); }
    void Update() override { Record("Update"); }
    void LateUpdate() override { Record("LateUpdate"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Record(paused ? "OnApplicationPause(true)" : "OnApplicationPause(false)"); }
    void OnApplicationFocus(bool focused) override { Record(focused ? "OnApplicationFocus(true)" : "OnApplicationFocus(false)"); }
    void OnApplicationQuit() override { Record("OnApplicationQuit"); }

private:
    void Record(std::string_view hook);
};

/// A recording behaviour of a class with its own execution order.
template <int ORDER>
class OrderedRecorder : public RecordingBehaviour
{
public:
    static constexpr int EXECUTION_ORDER = ORDER;
};

}  // namespace engine::testing
