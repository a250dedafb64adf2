#include "core/async/RoutineNode.h"

#include <utility>

ObjectPool<RoutineNode>& RoutineNode::s_objectPool()
{
    // Never destroyed, so schedulers that outlive static destruction still have their pool.
    static auto* pool = new ObjectPool<RoutineNode>();
    return *pool;
}

RoutineNode* RoutineNode::Get(std::shared_ptr<engine::IRoutine> fiber)
{
    RoutineNode* node = s_objectPool().Get();
    node->Fiber = std::move(fiber);
    node->m_refCount = 1;
    return node;
}

void RoutineNode::Release()
{
    if (m_refCount <= 0)
        return;
    if (--m_refCount > 0)
        return;
    // Moved out first: destroying the routine runs its locals' destructors, which may use the scheduler.
    std::shared_ptr<engine::IRoutine> fiber = std::move(Fiber);
    ListPrevious = nullptr;
    ListNext = nullptr;
    m_linked = false;
    Finished = false;
    Interrupted = false;
    WaitForFrame = -1;
    WaitForTime = -1.0f;
    WaitForNextUpdate = false;
    Callback = nullptr;
    SetWaitForRoutine(nullptr);
    ++m_generation;
    s_objectPool().Release(this);
    fiber.reset();
}

void RoutineNode::SetWaitForRoutine(RoutineNode* node)
{
    if (RoutineNode* previous = std::exchange(m_waitForRoutine, nullptr))
        previous->Release();
    if (!node)
        return;
    if (node->m_refCount <= 0) {
        WaitForNextUpdate = true;
        return;
    }
    node->AddReference();
    m_waitForRoutine = node;
}
