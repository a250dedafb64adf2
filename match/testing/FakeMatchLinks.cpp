/*
 * Creates each fake handler on its own child object and records it, so a test can inspect it
 * later.
 */
#include "match/testing/FakeMatchLinks.h"

#include "engine/SceneObject.h"

IMatchPlayHandler* FakeMatchPlays::CreateHandler(int baseType, engine::SceneObject& parent)
{
    auto* handler = engine::SceneObject::Create("Handler" + std::to_string(baseType), parent.GetTransform())
                        ->AddComponent<FakePlayHandler>();
    m_handlers.push_back(handler);
    return handler;
}
