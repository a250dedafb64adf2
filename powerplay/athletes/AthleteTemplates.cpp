#include "powerplay/athletes/AthleteTemplates.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/App.h"
#include "engine/Console.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/Texture.h"
#include "engine/Transform.h"
#include "engine/io/Files.h"
#include "powerplay/athletes/AnimationInfo.h"
#include "powerplay/athletes/AthleteAnimationComponent.h"
#include "powerplay/athletes/AthleteFactory.h"

using engine::SceneObject;

namespace {

constexpr const char* TATTOO_SHEETS[AthleteFactory::NUM_TATTOO_SHEETS] = {
    "Athletes/tattoo_sheet_a", "Athletes/tattoo_sheet_b", "Athletes/tattoo_sheet_c",
    "Athletes/tattoo_sheet_d", "Athletes/tattoo_sheet_e", "Athletes/tattoo_sheet_f"};

std::string NumberPage(bool alpha, int page)
{
    return std::string(alpha ? "Athletes/numbers_alpha_page_" : "Athletes/numbers_page_") + std::to_string(page);
}

// Every copy shares one table, read once per registration.
std::shared_ptr<AnimationInfo>& Lengths()
{
    static std::shared_ptr<AnimationInfo> lengths;
    return lengths;
}

void Build(SceneObject& root)
{
    if (const auto model = engine::Resources::Load<engine::Template>(AthleteTemplates::MODEL_NAME))
        model->Build(root);
    else
        engine::Console::Error("The athlete template has no model \"" + std::string(AthleteTemplates::MODEL_NAME) + "\"");
    auto* anim = root.AddComponent<AthleteAnimationComponent>();
    anim->m_animationInfo = Lengths();
    if (engine::Animator* body = root.GetComponent<engine::Animator>())
        anim->m_animationPlayers.emplace_back(body);
    if (engine::Transform* head = root.GetTransform()->Find(AthleteTemplates::HEAD_LOCATOR))
        anim->m_bodyHeadLocator = engine::Ref<engine::Transform>(head);
    root.AddComponent<AnimationEventComponent>()->m_animComp = engine::Ref<AthleteAnimationComponent>(anim);
}

bool Report(bool ok, const std::string& fault)
{
    if (!ok)
        engine::Console::Error("The athletes' content: " + fault);
    return ok;
}

}  // namespace

void AthleteTemplates::Register()
{
    Lengths() = LoadLengths();
    for (const std::string_view name : {FORWARD_TEMPLATE, CENTER_TEMPLATE, GUARD_TEMPLATE})
        engine::Resources::AddTemplate(std::string(name), Build);
}

void AthleteTemplates::Configure(AthleteFactory& factory)
{
    if (!engine::Resources::Load<engine::Template>(FORWARD_TEMPLATE))
        Register();
    factory.m_forwardAthleteTemplate = engine::Resources::Load<engine::Template>(FORWARD_TEMPLATE);
    factory.m_centerAthleteTemplate = engine::Resources::Load<engine::Template>(CENTER_TEMPLATE);
    factory.m_guardAthleteTemplate = engine::Resources::Load<engine::Template>(GUARD_TEMPLATE);
    factory.m_textureNumbers.clear();
    factory.m_textureNumbersAlpha.clear();
    factory.m_textureTattoo.clear();
    for (int page = 0; page < NUMBER_PAGES; ++page) {
        factory.m_textureNumbers.push_back(engine::Resources::Load<engine::Texture>(NumberPage(false, page)));
        factory.m_textureNumbersAlpha.push_back(engine::Resources::Load<engine::Texture>(NumberPage(true, page)));
    }
    for (const char* sheet : TATTOO_SHEETS)
        factory.m_textureTattoo.push_back(engine::Resources::Load<engine::Texture>(sheet));
}

std::shared_ptr<AnimationInfo> AthleteTemplates::LoadLengths()
{
    const auto path = engine::App::ContentPath() / "Resources" / LENGTHS_FILE;
    const auto bytes = engine::io::ReadAllBytes(path);
    std::shared_ptr<AnimationInfo> lengths;
    if (!bytes)
        engine::Console::Error("The athletes' length table " + path.string() + " cannot be read");
    else
        lengths = AnimationInfo::FromJson(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()),
                                          std::string(LENGTHS_FILE));
    return lengths ? lengths : std::make_shared<AnimationInfo>(std::string(LENGTHS_FILE));
}

bool AthleteTemplates::CheckContent()
{
    Register();
    bool ok = Report(Lengths()->m_animationInfo.Count() > 0, "the length table is empty");
    // The templates share one controller and one table: those are compared once.
    bool tableChecked = false;
    for (const std::string_view name : {FORWARD_TEMPLATE, CENTER_TEMPLATE, GUARD_TEMPLATE}) {
        SceneObject* athlete = engine::Object::Instantiate(engine::Resources::Load<engine::Template>(name));
        const auto* anim = athlete->GetComponent<AthleteAnimationComponent>();
        const engine::Animator* body = anim && !anim->m_animationPlayers.empty() ? anim->m_animationPlayers.front().Get() : nullptr;
        const auto controller = body ? body->RuntimeAnimatorController() : nullptr;
        ok = Report(controller && !controller->Layers().empty(), std::string(name) + " has no animated body") && ok;
        ok = Report(anim && anim->m_bodyHeadLocator, std::string(name) + " has no head locator") && ok;
        if (controller && !controller->Layers().empty() && !tableChecked) {
            tableChecked = true;
            const engine::AnimatorLayer& layer = controller->Layers().front();
            for (const auto& [stateName, length] : Lengths()->m_animationInfo.GetDictionary()) {
                const engine::AnimatorState* state = layer.FindState(stateName);
                const float clipLength = state && state->m_clip ? state->m_clip->Length() : -1.0f;
                ok = Report(state != nullptr, "the state \"" + stateName + "\" of the length table is not in the controller") && ok;
                ok = Report(!state || std::abs(clipLength - length) < 1e-3f,
                            "the state \"" + stateName + "\" lasts " + std::to_string(clipLength) + " s, not " +
                                std::to_string(length) + " s as the length table says") &&
                     ok;
            }
            for (const engine::AnimatorState& state : layer.m_states)
                ok = Report(Lengths()->GetAnimationlength(state.m_name) > 0.0f,
                            "the state \"" + state.m_name + "\" has no length in the length table") &&
                     ok;
        }
        engine::Object::DestroyImmediate(athlete);
    }
    for (int page = 0; page < NUMBER_PAGES; ++page)
        for (const bool alpha : {false, true})
            ok = Report(engine::Resources::Load<engine::Texture>(NumberPage(alpha, page)) != nullptr,
                        "no number page \"" + NumberPage(alpha, page) + "\"") &&
                 ok;
    for (const char* sheet : TATTOO_SHEETS)
        ok = Report(engine::Resources::Load<engine::Texture>(sheet) != nullptr, std::string("no tattoo sheet \"") + sheet + "\"") && ok;
    return ok;
}
