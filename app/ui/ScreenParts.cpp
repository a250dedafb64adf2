/*
 * Creates the small pieces from which screens are built, and checks clip files for the content
 * check. Part is the base for labels, and AddAnimated serves both real nodes and the temporary one
 * that MissingClips builds, so the check reads a file exactly as a screen does.
 */
#include "app/ui/ScreenParts.h"

#include "app/animation/UIAnimClipLoader.h"
#include "app/animation/UIAnimationComp.h"
#include "app/ui/LocaliseText.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/TextAsset.h"
#include "engine/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

engine::SceneObject* ScreenParts::Part(engine::SceneObject& parent, const std::string& name, bool active)
{
    engine::SceneObject* node = engine::ui::CreateUIObject(name, parent.GetTransform());
    node->SetActive(active);
    return node;
}

// The key is set after the component has been added, so the label has no key yet at the moment it
// is attached.
engine::Ref<LocaliseText> ScreenParts::Localised(engine::SceneObject& parent, const std::string& name, const std::string& key)
{
    engine::SceneObject* node = Part(parent, name);
    node->AddComponent<engine::ui::Text>();
    auto* label = node->AddComponent<LocaliseText>();
    label->m_key = key;
    return engine::Ref<LocaliseText>(label);
}

void ScreenParts::Show(const engine::Ref<engine::SceneObject>& node, bool shown)
{
    if (engine::SceneObject* live = node.Get())
        live->SetActive(shown);
}

// A missing file isn't reported here: the component is returned without clips, and MissingClips is
// what names the problem.
UIAnimationComp* ScreenParts::AddAnimated(engine::SceneObject& node, std::string_view file)
{
    node.AddComponent<engine::ui::CanvasGroup>();
    auto* animations = node.AddComponent<UIAnimationComp>();
    if (const auto text = engine::Resources::Load<engine::TextAsset>(file))
        UIAnimClipLoader::LoadInto(*animations, text->Text(), std::string(file));
    return animations;
}

std::vector<std::string> ScreenParts::MissingClips(std::string_view file, const std::vector<std::string>& clips,
                                                   std::string_view screen, const std::vector<std::string>& parts)
{
    const std::string table = "error: table \"" + std::string(file) + "\": ";
    // Returns at once, so a missing file gives one line instead of one for each clip.
    if (!engine::Resources::Load<engine::TextAsset>(file))
        return {table + "the " + std::string(screen) + "'s clip file is missing"};
    engine::SceneObject* node = engine::ui::CreateUIObject("ContentCheckScreenParts");
    // The children must exist before the clips are read, because the clips animate them.
    for (const std::string& part : parts)
        engine::ui::CreateUIObject(part, node->GetTransform());
    UIAnimationComp* animations = AddAnimated(*node, file);
    std::vector<std::string> problems;
    for (const std::string& clip : clips)
        if (!animations->GetAnimation(clip))
            problems.push_back(table + "the " + std::string(screen) + "'s clip \"" + clip + "\" is missing");
    // The animation component belongs to this temporary node, so it goes only after the last clip
    // lookup.
    engine::Object::DestroyImmediate(node);
    return problems;
}

// Inactive children match too, and a null parent gives null.
engine::SceneObject* ScreenParts::FirstChildNamed(const std::string& name, engine::SceneObject* parent)
{
    if (!parent)
        return nullptr;
    engine::Transform* transform = parent->GetTransform();
    for (int index = 0; index < transform->ChildCount(); ++index)
        if (engine::SceneObject* child = transform->GetChild(index)->GetSceneObject(); child->Name() == name)
            return child;
    return nullptr;
}
