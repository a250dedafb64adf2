#pragma once

#include <concepts>
#include <coroutine>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

class IRoutine;

/// A "keep waiting" object: the routine that yields it resumes in the first frame in which
/// KeepWaiting() answers false. It is asked once per frame, after Update.
class CustomYieldInstruction
{
public:
    virtual ~CustomYieldInstruction() = default;
    virtual bool KeepWaiting() = 0;
};

struct NextFrameWait
{
};
struct EndOfFrameWait
{
};

/// Resume in the next frame, after Update.
inline constexpr NextFrameWait NextFrame{};
/// Resume at the end of the current frame, after drawing.
inline constexpr EndOfFrameWait WaitForEndOfFrame{};

/// Resume after this many frames (1 or less is the next frame).
struct WaitFrames
{
    int m_frames = 1;
};

/// Counts scaled time: never finishes while the time scale is 0.
struct WaitForSeconds
{
    float m_seconds = 0.0f;
};

/// Counts real time, whatever the time scale.
struct WaitForSecondsRealtime
{
    float m_seconds = 0.0f;
};

/// Resume in the first frame whose check (after Update) finds the predicate true.
struct WaitUntil
{
    std::function<bool()> m_predicate;
};

/// Resume in the first frame whose check (after Update) finds the predicate false.
struct WaitWhile
{
    std::function<bool()> m_predicate;
};

enum class WaitKind { NextFrame, Frames, Seconds, SecondsRealtime, EndOfFrame, Until, While, Custom, Routine };

/// What a routine waits for before its next step. A nested routine or custom object is either
/// shared (kept alive by the wait) or borrowed (a plain reference: it must outlive the wait).
class WaitValue
{
public:
    WaitValue() = default;
    WaitValue(std::nullptr_t) {}
    WaitValue(NextFrameWait) {}
    WaitValue(EndOfFrameWait) : m_kind(WaitKind::EndOfFrame) {}
    WaitValue(WaitFrames wait) : m_kind(WaitKind::Frames), m_frames(wait.m_frames) {}
    WaitValue(WaitForSeconds wait) : m_kind(WaitKind::Seconds), m_seconds(wait.m_seconds) {}
    WaitValue(WaitForSecondsRealtime wait) : m_kind(WaitKind::SecondsRealtime), m_seconds(wait.m_seconds) {}
    WaitValue(WaitUntil wait) : m_kind(WaitKind::Until), m_predicate(std::move(wait.m_predicate)) {}
    WaitValue(WaitWhile wait) : m_kind(WaitKind::While), m_predicate(std::move(wait.m_predicate)) {}

    /// A nested routine given by value (a call of a function returning engine::Routine, say):
    /// the wait owns it. Given as an lvalue it is borrowed.
    template <class R>
        requires std::derived_from<std::remove_cvref_t<R>, IRoutine>
    WaitValue(R&& routine) : m_kind(WaitKind::Routine)
    {
        using Type = std::remove_cvref_t<R>;
        if constexpr (std::is_lvalue_reference_v<R>)
            m_routine = std::shared_ptr<IRoutine>(std::shared_ptr<void>{}, const_cast<Type*>(&routine));
        else
            m_routine = std::make_shared<Type>(std::forward<R>(routine));
    }

    /// An empty pointer waits one frame.
    template <class R>
        requires std::derived_from<R, IRoutine>
    WaitValue(std::shared_ptr<R> routine)
    {
        if (routine) {
            m_kind = WaitKind::Routine;
            m_routine = std::move(routine);
        }
    }

    template <class C>
        requires std::derived_from<std::remove_cvref_t<C>, CustomYieldInstruction>
    WaitValue(C&& instruction) : m_kind(WaitKind::Custom)
    {
        using Type = std::remove_cvref_t<C>;
        if constexpr (std::is_lvalue_reference_v<C>)
            m_custom = std::shared_ptr<CustomYieldInstruction>(std::shared_ptr<void>{}, const_cast<Type*>(&instruction));
        else
            m_custom = std::make_shared<Type>(std::forward<C>(instruction));
    }

    template <class C>
        requires std::derived_from<C, CustomYieldInstruction>
    WaitValue(std::shared_ptr<C> instruction)
    {
        if (instruction) {
            m_kind = WaitKind::Custom;
            m_custom = std::move(instruction);
        }
    }

    WaitKind Kind() const { return m_kind; }
    int Frames() const { return m_frames; }
    float Seconds() const { return m_seconds; }
    /// Set for WaitUntil and WaitWhile.
    const std::function<bool()>& Predicate() const { return m_predicate; }
    const std::shared_ptr<CustomYieldInstruction>& Custom() const { return m_custom; }
    const std::shared_ptr<IRoutine>& Nested() const { return m_routine; }

private:
    WaitKind m_kind = WaitKind::NextFrame;
    int m_frames = 1;
    float m_seconds = 0.0f;
    std::function<bool()> m_predicate;
    std::shared_ptr<CustomYieldInstruction> m_custom;
    std::shared_ptr<IRoutine> m_routine;
};

/// A step function: each MoveNext() runs one step and answers whether the routine goes on;
/// Current() then says what it waits for before the next step.
class IRoutine
{
public:
    virtual ~IRoutine() = default;
    virtual bool MoveNext() = 0;
    virtual WaitValue Current() const = 0;
    virtual void Reset() = 0;
};

/// The coroutine form of a routine: a function returning engine::Routine `co_yield`s wait values.
/// The body starts at the first MoveNext(). Destroying the Routine destroys the coroutine frame,
/// so the locals of a stopped routine run their destructors. Arguments are copied into the frame;
/// a reference parameter must outlive the routine.
class Routine final : public IRoutine
{
public:
    struct promise_type
    {
        WaitValue m_current;
        std::exception_ptr m_exception;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        std::suspend_always yield_value(WaitValue wait)
        {
            m_current = std::move(wait);
            return {};
        }
        void return_void() {}
        void unhandled_exception() { m_exception = std::current_exception(); }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept;
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() override;

    /// Runs the body to its next `co_yield`; an exception thrown by the body passes to the caller
    /// once, and the routine is then over.
    bool MoveNext() override;
    WaitValue Current() const override;
    /// A coroutine cannot go back to its start: throws std::logic_error.
    void Reset() override;

    /// True once the body has ended (or for an empty Routine).
    bool Done() const;

private:
    explicit Routine(std::coroutine_handle<promise_type> handle) : m_handle(handle) {}
    void Destroy();

    std::coroutine_handle<promise_type> m_handle;
    bool m_running = false;
};

}  // namespace engine
