#pragma once

#include <vector>

#include "engine/math/Vector2.h"
#include "tutorial/NUFSidePathScenes.h"

/// The gallery's one-story side path. Its story stands clear of the page buttons, so the player
/// sees and can reach what it talks about. Main thread only.
class NUFGallery : public NUFSidePathScene
{
public:
    static constexpr const char* OBJECT_NAME = "NUFGallery";
    void GALLERY_OnWindowEnterIntroComplete();

protected:
    void OnWindowIntro() override { GALLERY_OnWindowEnterIntroComplete(); }
    void OnDestroy() override;

private:
    void KeepPageButtonsInSight();

    std::vector<engine::Vector2> m_keptInSight;
};
