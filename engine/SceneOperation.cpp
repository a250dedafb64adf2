#include "engine/SceneOperation.h"

#include <utility>

#include "engine/SceneManager.h"

namespace engine {
namespace {

// Where a load stands once the scene is ready and only its activation is left.
constexpr float READY_PROGRESS = 0.9f;

}  // namespace

SceneLoadOperation::SceneLoadOperation(std::string sceneName, LoadSceneMode mode)
    : m_sceneName(std::move(sceneName)), m_mode(mode)
{
}

void SceneLoadOperation::ReachReady()
{
    SetProgress(READY_PROGRESS);
}

void SceneLoadOperation::Activated(Scene scene)
{
    m_scene = scene;
    MarkDone();
}

}  // namespace engine
