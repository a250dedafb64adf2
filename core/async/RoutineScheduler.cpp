/*
 * Keeps running routines in a linked list of pooled nodes and steps those whose wait is over. An
 * update stores the frame and time, finds the nodes that are due, clears their wait and moves each
 * one a step on; the value yielded then becomes the node's next wait. A routine that ends is
 * marked finished before it is unlinked, and a waiter sees that mark because it holds its own
 * reference to the node.
 */
#include "core/async/RoutineScheduler.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cxxabi.h>
#include <string>
#include <typeinfo>

#include "core/util/Exceptions.h"

namespace {

std::string TypeName(const std::type_info& type)
{
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    // The demangler allocates this buffer with malloc, so it is freed here, after the name was
    // copied; freeing null does nothing.
    std::free(demangled);
    return name;
}

std::string KindName(const engine::WaitValue& wait)
{
    switch (wait.Kind()) {
    case engine::WaitKind::EndOfFrame:
        return "WaitForEndOfFrame";
    case engine::WaitKind::SecondsRealtime:
        return "WaitForSecondsRealtime";
    case engine::WaitKind::Until:
        return "WaitUntil";
    case engine::WaitKind::While:
        return "WaitWhile";
    case engine::WaitKind::Custom:
        // Dereferenced so that typeid names the object's dynamic type, not the pointer's declared
        // one.
        return TypeName(typeid(*wait.Custom()));
    default:
        return "unknown";
    }
}

}  // namespace

RoutineScheduler::~RoutineScheduler() { StopAllRoutines(); }

RoutineNode* RoutineScheduler::StartRoutine(engine::Routine fiber, std::function<void()> callback)
{
    return StartRoutine(std::make_shared<engine::Routine>(std::move(fiber)), std::move(callback));
}

RoutineNode* RoutineScheduler::StartRoutine(std::shared_ptr<engine::IRoutine> fiber, std::function<void()> callback)
{
    if (!fiber)
        return nullptr;
    RoutineNode* node = RoutineNode::Get(std::move(fiber));
    node->Callback = std::move(callback);
    // Linked before the first step, because UpdateRoutine takes an unlinked node for a stopped one
    // and would ignore what the step yielded.
    AddRoutine(node);
    UpdateRoutine(node);
    return node;
}

void RoutineScheduler::UpdateRoutine(RoutineNode* node)
{
    // The step may stop this very routine, or start others that reuse its node once released.
    const std::uint64_t generation = node->m_generation;
    // This share keeps the routine alive while its own step runs, even if that step stops it and
    // the node lets go.
    const std::shared_ptr<engine::IRoutine> fiber = node->Fiber;
    if (!fiber)
        return;
    const bool goesOn = fiber->MoveNext();
    // A changed generation means the node went back to the pool; an unlinked node with the same
    // generation was stopped while somebody else held a reference.
    if (node->m_generation != generation || !node->m_linked)
        return;
    if (!goesOn) {
        node->Finished = true;
        if (node->Callback)
            node->Callback();
        // Comes last, as dropping the final reference clears Finished and Callback.
        RemoveRoutine(node);
        return;
    }
    const engine::WaitValue wait = fiber->Current();
    // Adds in 64 bits and caps at INT_MAX, so a huge wait cannot overflow: frame 10 and 3 frames
    // give 13.
    const auto frameAfter = [this](std::int64_t frames) {
        return static_cast<int>(std::min<std::int64_t>(std::int64_t{m_currentFrame} + frames, INT_MAX));
    };
    switch (wait.Kind()) {
    case engine::WaitKind::NextFrame:
        node->WaitForFrame = frameAfter(1);
        break;
    case engine::WaitKind::Frames:
        // A wait of 0 frames would ask for the current frame, which has been handled already.
        if (wait.Frames() <= 0 || frameAfter(wait.Frames()) < 1)
            node->WaitForNextUpdate = true;
        else
            node->WaitForFrame = frameAfter(wait.Frames());
        break;
    case engine::WaitKind::Seconds:
        // The negated comparisons also catch NaN, which then goes on at the next update. At time
        // 2.0 a wait of 0.5 gives 2.5.
        if (!(wait.Seconds() > 0.0f) || !(m_currentTime + wait.Seconds() > 0.0f))
            node->WaitForNextUpdate = true;
        else
            node->WaitForTime = m_currentTime + wait.Seconds();
        break;
    case engine::WaitKind::Routine:
        // The nested routine runs its first step inside this call and is linked ahead of its
        // waiter. A later update therefore reaches it first, and the waiter can resume in the same
        // pass.
        node->SetWaitForRoutine(StartRoutine(wait.Nested()));
        break;
    case engine::WaitKind::Custom:
        if (auto* awaited = dynamic_cast<RoutineNode*>(wait.Custom().get())) {
            node->SetWaitForRoutine(awaited);
            break;
        }
        [[fallthrough]];
    default:
        throw ArgumentException("Unexpected value yielded by a scheduled routine: " + KindName(wait));
    }
}

void RoutineScheduler::UpdateAllRoutines(int frame, float time)
{
    m_currentFrame = frame;
    m_currentTime = time;
    RoutineNode* node = m_first;
    while (node) {
        // Read before the step, since a routine that ends has its links cleared.
        RoutineNode* next = node->ListNext;
        if (node->WaitForNextUpdate) {
            // Each wait is cleared before the step, because the step may set a new one that
            // clearing afterwards would wipe out.
            node->WaitForNextUpdate = false;
            UpdateRoutine(node);
        } else if (node->WaitForFrame >= 1 && node->WaitForFrame <= frame) {
            node->WaitForFrame = -1;
            UpdateRoutine(node);
        } else if (node->WaitForTime > 0.0f && node->WaitForTime <= time) {
            node->WaitForTime = -1.0f;
            UpdateRoutine(node);
        } else if (node->WaitForRoutine() && node->WaitForRoutine()->Finished) {
            node->SetWaitForRoutine(nullptr);
            UpdateRoutine(node);
        }
        node = next;
    }
}

void RoutineScheduler::AddRoutine(RoutineNode* node)
{
    node->ListPrevious = nullptr;
    node->ListNext = m_first;
    if (m_first)
        m_first->ListPrevious = node;
    m_first = node;
    node->m_linked = true;
}

void RoutineScheduler::RemoveRoutine(RoutineNode* node)
{
    // The linked flag makes a repeated removal harmless, so the list's reference is given back
    // once.
    if (!node || !node->m_linked)
        return;
    if (node->ListPrevious)
        node->ListPrevious->ListNext = node->ListNext;
    else
        m_first = node->ListNext;
    if (node->ListNext)
        node->ListNext->ListPrevious = node->ListPrevious;
    node->ListPrevious = nullptr;
    node->ListNext = nullptr;
    node->m_linked = false;
    node->Release();
}

void RoutineScheduler::StopRoutine(RoutineNode* node)
{
    if (!node || !node->m_linked)
        return;
    if (RoutineNode* awaited = node->WaitForRoutine())
        StopRoutine(awaited);
    node->Interrupted = true;
    RemoveRoutine(node);
}

void RoutineScheduler::StopAllRoutines()
{
    // The head is unlinked before its release, as destroying a routine runs destructors that may
    // use this scheduler. Reading the head afresh each round also stops routines they start.
    while (RoutineNode* node = m_first) {
        m_first = node->ListNext;
        if (m_first)
            m_first->ListPrevious = nullptr;
        node->ListPrevious = nullptr;
        node->ListNext = nullptr;
        node->m_linked = false;
        node->Interrupted = true;
        node->Release();
    }
}
