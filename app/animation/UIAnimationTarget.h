#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/animation/AnimationTypes.h"
#include "engine/Material.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

/// One animated UI element of a clip and the parts found on it. Every part may be absent; a
/// property whose part is absent does nothing. Graphs is none only in broken data (logged when
/// applied); a null entry in it is a missing graph. A graph is never changed once made, so every
/// clip loaded from one file shares that file's graphs.
struct UIAnimationTarget
{
    bool IsPlaying = false;
    engine::Ref<engine::ui::RectTransform> Target;
    engine::Ref<engine::Transform> TargetTransfrom;
    std::optional<std::vector<std::shared_ptr<const EVDSGraph>>> Graphs = std::vector<std::shared_ptr<const EVDSGraph>>{};
    engine::Ref<engine::ui::Image> Img;
    engine::Ref<engine::ui::RawImage> ImgRaw;
    engine::Ref<engine::ui::Text> TextPro;
    engine::Ref<engine::ui::CanvasGroup> FadeGroup;
    bool IsFadeGroup = false;
    std::shared_ptr<engine::Material> MeshMat;
    std::string ParentName;

    void SetIsplaying(bool value) { IsPlaying = value; }
};
