#include "match/SalaryCapReachedPopUp.h"

#include <vector>

#include "app/hud/HUDLayout.h"
#include "app/navigation/UITransitionManager.h"
#include "core/singletons/SingletonsManager.h"
#include "core/util/StringUtils.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/localisation/LocalisationManager.h"

namespace {

std::vector<std::string_view> SplitKeys(std::string_view message)
{
    std::vector<std::string_view> parts;
    for (std::size_t at = message.find("\n\n"); at != std::string_view::npos; at = message.find("\n\n")) {
        parts.push_back(message.substr(0, at));
        message.remove_prefix(at + 2);
    }
    parts.push_back(message);
    return parts;
}

void BuildPopup(engine::Scene)
{
    engine::SceneObject* root = engine::ui::CreateUIObject(SalaryCapReachedPopUp::SCENE_NAME);
    HUDLayout::MakeScreenCanvas(*root, 10);
    auto* popup = root->AddComponent<SalaryCapReachedPopUp>();
    popup->m_popUpText = engine::SceneObject::Create("PopUpText", root->GetTransform())->AddComponent<engine::ui::Text>();
}

}  // namespace

std::string SalaryCapReachedPopUp::StripKey(std::string_view text)
{
    std::string key = text.size() >= 2 ? std::string(text.substr(1, text.size() - 2)) : std::string();
    StringUtils::ReplaceAll(key, "ID_", "");
    return key;
}

std::optional<SalaryCapReachedPopUp::SalaryCapReachedPopUpData>& SalaryCapReachedPopUp::Slot()
{
    static std::optional<SalaryCapReachedPopUpData> s_data;
    return s_data;
}

void SalaryCapReachedPopUp::Register()
{
    engine::SceneManager::RegisterScene(SCENE_NAME, BuildPopup);
}

void SalaryCapReachedPopUp::LaunchPopup(SalaryCapReachedPopUpData launchData)
{
    Slot() = std::move(launchData);
    if (UITransitionManager* transitions = FindSingleton<UITransitionManager>())
        transitions->ShowPopup(SCENE_NAME);
}

std::string SalaryCapReachedPopUp::BuildMessage(const SalaryCapReachedPopUpData& data,
                                                const std::function<std::string(std::string_view)>& translate)
{
    if (data.IsDeckSizeValid || data.IsTeamValueValid)
        return translate(StripKey(data.Message));
    std::string text = TWO_KEY_TEMPLATE;
    const std::vector<std::string_view> parts = SplitKeys(data.Message);
    for (std::size_t i = 0; i < parts.size(); ++i)
        StringUtils::ReplaceAll(text, i == 0 ? "%i" : "%s", translate(StripKey(parts[i])));
    return text;
}

void SalaryCapReachedPopUp::Start()
{
    if (!Slot())
        return;
    m_textKey = TWO_KEY_TEMPLATE;
    const std::string text = BuildMessage(*Slot(), [](std::string_view key) {
        using Tarnby::Localisation::LocalisationManager;
        return LocalisationManager::Exists() ? LocalisationManager::Instance()->Translate(key) : std::string(key);
    });
    if (engine::ui::Text* label = m_popUpText.Get())
        label->SetText(text);
}

void SalaryCapReachedPopUp::OnDestroy()
{
    Slot().reset();
}
