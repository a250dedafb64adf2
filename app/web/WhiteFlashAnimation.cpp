/*
 * Each update adds the frame time and writes the curve's value as alpha, until the time reaches 1;
 * the last one may read slightly beyond it.
 */
#include "app/web/WhiteFlashAnimation.h"

#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"

void WhiteFlashAnimation::Start() { image = engine::Ref<engine::ui::Image>(GetSceneObject()->GetComponent<engine::ui::Image>()); }

void WhiteFlashAnimation::Update()
{
    if (time >= 1.0f)
        return;
    time += engine::Time::DeltaTime();
    if (engine::ui::Image* target = image.Get())
        target->SetColor(engine::Color(1.0f, 1.0f, 1.0f, curve ? curve(time) : 1.0f));
}
