#pragma once

#include "tutorial/NUFController.h"

class UIChangeSceneAnimated;

/// The one-story side paths of the evolve screen and the gallery: the first visit shows the
/// path's story and marks the path done; later visits show nothing. Each runs when its window's
/// intro has finished, or at its start on a screen without a window. Main thread only.
class NUFSidePathScene : public NUFControllerBase
{
public:
    /// Shows the path's story once: while its slot is 0 the story opens and 1 is saved.
    static void RunSidePath(NUFPathIndex pathIndex);

    void Initialise() override {}

protected:
    void Start() override;
    void OnDestroy() override;
    virtual void OnWindowIntro() = 0;

private:
    engine::Ref<UIChangeSceneAnimated> m_window;
};

class NUFEvolveMenuScene : public NUFSidePathScene
{
public:
    static constexpr const char* OBJECT_NAME = "NUFEvolveMenuScene";
    void EVOLVE_OnWindowIntroAnimFinished() { RunSidePath(NUFPathIndex::PathEvolving); }

protected:
    void OnWindowIntro() override { EVOLVE_OnWindowIntroAnimFinished(); }
};
