/*
 * Builds the athlete templates, hands them with their textures to the factory, and checks that the
 * content behind them fits together. Register loads the length table, then adds three templates
 * whose builder assembles the model first, then the animation component, then the references into
 * the model. WithHead derives a one-head variant from those built-in templates. The length table
 * and the registered templates live in function-local statics that Register overwrites.
 * CheckContent and CheckCardLooks instantiate templates to inspect them and destroy the instances
 * again.
 */
#include "powerplay/athletes/AthleteTemplates.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <type_traits>
#include <string>
#include <vector>

#include "powerplay/skin/FlexibleUI.h"
#include "engine/Animator.h"
#include "engine/Material.h"
#include "engine/ModelTemplate.h"
#include "engine/Renderer.h"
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
#include "powerplay/athletes/AthleteLinks.h"
#include "powerplay/athletes/AthleteRenderableComponent.h"
#include "powerplay/athletes/DecalUtilities.h"
#include "gamedata/cards/CardDatabase.h"

using engine::SceneObject;

namespace {

// The two skin materials differ in the skin set the shader blends toward.
constexpr const char* SKIN_SET = "_SkinSetBlack";
constexpr std::string_view SKIN_MATERIAL = "AthleteSkin";
constexpr engine::Color RIM_COLOUR{1.0f, 0.95f, 0.88f, 1.0f};

// The order here becomes the order of m_textureTattoo in the factory, so moving a name changes
// which sheet an index picks.
constexpr const char* TATTOO_SHEETS[AthleteFactory::NUM_TATTOO_SHEETS] = {
    "Athletes/tattoo_sheet_a", "Athletes/tattoo_sheet_b", "Athletes/tattoo_sheet_c",
    "Athletes/tattoo_sheet_d", "Athletes/tattoo_sheet_e", "Athletes/tattoo_sheet_f"};

// Pages count from 0: NumberPage(true, 2) gives "Athletes/numbers_alpha_page_2".
std::string NumberPage(bool alpha, int page)
{
    return std::string(alpha ? "Athletes/numbers_alpha_page_" : "Athletes/numbers_page_") + std::to_string(page);
}

// Every copy shares one table, read once per registration.
std::shared_ptr<AnimationInfo>& Lengths()
{
    // Empty until Register assigns it. Build copies the pointer, so an athlete built before a
    // later Register keeps the older table.
    static std::shared_ptr<AnimationInfo> lengths;
    return lengths;
}

// A path the model lacks gives null, which leaves the reference empty for CheckContent to report.
engine::Renderer* SurfaceAt(const engine::Transform& root, std::string_view path)
{
    const engine::Transform* node = root.Find(path);
    return node ? node->GetSceneObject()->GetComponent<engine::Renderer>() : nullptr;
}

// The three templates as Register last added them.
std::array<std::shared_ptr<engine::Template>, 3>& Registered()
{
    // WithHead compares against these pointers by identity. The slots are null until Register has
    // run.
    static std::array<std::shared_ptr<engine::Template>, 3> templates;
    return templates;
}

// A Transform reference is made from the node itself, any other kind from the node's scene object.
// A path that is not found gives a reference made from null, so wiring goes on with the remaining
// parts.
template <class T>
engine::Ref<T> RefAt(const engine::Transform& root, std::string_view path)
{
    engine::Transform* node = root.Find(path);
    if constexpr (std::is_same_v<T, engine::Transform>)
        return engine::Ref<T>(node);
    else
        return engine::Ref<T>(node ? node->GetSceneObject() : nullptr);
}

// The model assembly's parts by the names the body model gives them.
void WireModel(SceneObject& root)
{
    const engine::Transform& t = *root.GetTransform();
    auto* model = root.AddComponent<AthleteRenderableComponent>();
    model->m_body = RefAt<SceneObject>(t, "Body");
    // This is the holder of the heads, not one head: CheckContent and CheckCardLooks count its
    // children.
    model->m_head = RefAt<engine::Transform>(t, AthleteTemplates::HEADS);
    model->m_bodyAccesories = RefAt<engine::Transform>(t, "BodyAccessories");
    model->LeftToes = RefAt<engine::Transform>(t, "LeftToes");
    model->CameraLookAt = RefAt<engine::Transform>(t, "CameraLookAt");
    model->BallLocator = RefAt<engine::Transform>(t, "BallLocator");
    model->m_bodySurface = engine::Ref<engine::Renderer>(SurfaceAt(t, "Body"));
    model->m_armPitSurface = engine::Ref<engine::Renderer>(SurfaceAt(t, "Body/Armpits"));
    model->m_uniformSurface = engine::Ref<engine::Renderer>(SurfaceAt(t, "Body/Uniform"));
    model->m_limbs = RefAt<SceneObject>(t, "Limbs");
    // The material name tells the limb surfaces that show skin from the other limb renderers.
    // Without a "Limbs" node the list stays empty, and CheckContent does not ask for it.
    if (const SceneObject* limbs = model->m_limbs.Get())
        for (engine::Renderer* surface : limbs->GetComponentsInChildren<engine::Renderer>(true))
            if (const auto& material = surface->SharedMaterial(); material && material->Name() == SKIN_MATERIAL)
                model->m_limbSkinSurfaces.emplace_back(surface);
    // The uniform wears the team colours and strip of the skin data.
    if (engine::Renderer* uniform = model->m_uniformSurface.Get())
        model->m_flexibleAthleteShaderChar =
            engine::Ref<engine::Behaviour>(uniform->GetSceneObject()->AddComponent<FlexibleAthleteShaderChar>());
    // Both materials are copies, so setting the skin set on the second leaves the model's shared
    // material as it was. Without a body material both stay null, which CheckContent reports.
    if (const engine::Renderer* body = model->m_bodySurface.Get(); body && body->SharedMaterial()) {
        model->m_whiteSkinMaterial = std::make_shared<engine::Material>(*body->SharedMaterial());
        model->m_blackSkinMaterial = std::make_shared<engine::Material>(*body->SharedMaterial());
        model->m_blackSkinMaterial->SetFloat(SKIN_SET, 1.0f);
    }
    model->m_hairAndAccAltTextures = engine::Resources::Load<engine::Texture>(AthleteTemplates::COLOUR_ATLAS);
    model->m_RimColor = RIM_COLOUR;
}

// The model with only the head of that number among its heads; false, with nothing built, when
// the model has no such head.
bool BuildWithHead(const engine::Template& model, SceneObject& root, int headVariant)
{
    // The trailing slash keeps the holder's own path from passing the prefix test in the callback
    // below.
    const std::string heads = std::string(AthleteTemplates::HEADS) + "/";
    const std::string kept = heads + AthleteRenderableComponent::HeadName(headVariant);
    if (!engine::ModelTemplate::HasPart(model, kept))
        return false;
    // The callback returns true for a part to leave out: a direct child of the holder other than
    // the kept head. With a holder "H", "H/a" is a head, while "H/a/b" has a second slash and is
    // not, so the parts below the kept head are not filtered.
    return engine::ModelTemplate::Build(model, root, [&](std::string_view path) {
        const bool isHead = path.starts_with(heads) && path.find('/', heads.size()) == std::string_view::npos;
        return isHead && path != kept;
    });
}

// Head number 0 builds every head.
void Build(SceneObject& root, int headVariant)
{
    if (const auto model = engine::Resources::Load<engine::Template>(AthleteTemplates::MODEL_NAME)) {
        // A head number the model does not have falls back to the whole model. That relies on
        // BuildWithHead leaving root untouched when it returns false; otherwise parts would be
        // built twice.
        if (headVariant == 0 || !BuildWithHead(*model, root, headVariant))
            model->Build(root);
    } else
        engine::Console::Error("The athlete template has no model \"" + std::string(AthleteTemplates::MODEL_NAME) + "\"");
    auto* anim = root.AddComponent<AthleteAnimationComponent>();
    anim->m_animationInfo = Lengths();
    // The animator and the head locator come with the model, so these lookups must follow the
    // model build. When the model failed to load, the components are still added, with no
    // animation player.
    if (engine::Animator* body = root.GetComponent<engine::Animator>())
        anim->m_animationPlayers.emplace_back(body);
    if (engine::Transform* head = root.GetTransform()->Find(AthleteTemplates::HEAD_LOCATOR))
        anim->m_bodyHeadLocator = engine::Ref<engine::Transform>(head);
    root.AddComponent<AnimationEventComponent>()->m_animComp = engine::Ref<AthleteAnimationComponent>(anim);
    WireModel(root);
}

}  // namespace

namespace {

// Logs a failed check and hands the result back. Callers write Report(...) && ok with the call on
// the left, because with ok first the short circuit would silence every report after the first
// failure.
bool Report(bool ok, const std::string& fault)
{
    if (!ok)
        engine::Console::Error("The athletes' content: " + fault);
    return ok;
}

}  // namespace

void AthleteTemplates::Register()
{
    // The table is replaced before the templates are added, so that whatever is built from them
    // has lengths to take.
    Lengths() = LoadLengths();
    std::size_t i = 0;
    // The three templates share one builder and differ in name alone. The index i is not checked,
    // so this list must stay as long as the array in Registered.
    for (const std::string_view name : {FORWARD_TEMPLATE, CENTER_TEMPLATE, GUARD_TEMPLATE})
        Registered()[i++] = engine::Resources::AddTemplate(std::string(name), [](SceneObject& root) { Build(root, 0); });
}

std::shared_ptr<engine::Template> AthleteTemplates::WithHead(const std::shared_ptr<engine::Template>& athlete, int headVariant)
{
    const auto& builtIn = Registered();
    // Null is tested first because unfilled slots are null too and would match it. A template from
    // elsewhere is returned as it is, since Build would put the built-in model in its place.
    if (!athlete || std::find(builtIn.begin(), builtIn.end(), athlete) == builtIn.end())
        return athlete;
    // The result is not stored in Registered, so passing it to WithHead again returns it
    // unchanged, with the first head number still in force.
    return std::make_shared<engine::Template>(athlete->Name(), [headVariant](SceneObject& root) { Build(root, headVariant); });
}

void AthleteTemplates::Configure(AthleteFactory& factory)
{
    AthleteBehaviours::RegisterRoles();
    // Looking up one name is enough, because Register adds all three together. When it is found,
    // the length table is not read again.
    if (!engine::Resources::Load<engine::Template>(FORWARD_TEMPLATE))
        Register();
    factory.m_forwardAthleteTemplate = engine::Resources::Load<engine::Template>(FORWARD_TEMPLATE);
    factory.m_centerAthleteTemplate = engine::Resources::Load<engine::Template>(CENTER_TEMPLATE);
    factory.m_guardAthleteTemplate = engine::Resources::Load<engine::Template>(GUARD_TEMPLATE);
    // Cleared first so that configuring the same factory twice does not append a second set and
    // shift the indexes.
    factory.m_textureNumbers.clear();
    factory.m_textureNumbersAlpha.clear();
    factory.m_textureTattoo.clear();
    // Each page adds one entry to both lists even when a load gives null, so index n means page n
    // in each.
    for (int page = 0; page < NUMBER_PAGES; ++page) {
        factory.m_textureNumbers.push_back(engine::Resources::Load<engine::Texture>(NumberPage(false, page)));
        factory.m_textureNumbersAlpha.push_back(engine::Resources::Load<engine::Texture>(NumberPage(true, page)));
    }
    for (const char* sheet : TATTOO_SHEETS)
        factory.m_textureTattoo.push_back(engine::Resources::Load<engine::Texture>(sheet));
    if (!factory.m_PoseCamera)
        factory.CreatePortraitRig();
}

// The result is never null: a file that cannot be read, or one FromJson gives nothing for, yields
// an empty table. Other code dereferences Lengths() without a test and relies on this, while
// CheckContent reports the empty table.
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
    // Registering afresh rereads the length file and makes sure Lengths() is set before the next
    // line dereferences it, even if Configure has not run.
    Register();
    bool ok = Report(Lengths()->m_animationInfo.Count() > 0, "the length table is empty");
    // The templates share one controller and one table: those are compared once.
    bool tableChecked = false;
    for (const std::string_view name : {FORWARD_TEMPLATE, CENTER_TEMPLATE, GUARD_TEMPLATE}) {
        SceneObject* athlete = engine::Object::Instantiate(engine::Resources::Load<engine::Template>(name));
        const auto* anim = athlete->GetComponent<AthleteAnimationComponent>();
        // The emptiness test has to come before front(), which is undefined on an empty vector.
        const engine::Animator* body = anim && !anim->m_animationPlayers.empty() ? anim->m_animationPlayers.front().Get() : nullptr;
        const auto controller = body ? body->RuntimeAnimatorController() : nullptr;
        ok = Report(controller && !controller->Layers().empty(), std::string(name) + " has no animated body") && ok;
        ok = Report(anim && anim->m_bodyHeadLocator, std::string(name) + " has no head locator") && ok;
        const auto* model = athlete->GetComponent<AthleteRenderableComponent>();
        ok = Report(model && model->m_body && model->m_bodySurface && model->m_armPitSurface && model->m_uniformSurface &&
                        model->m_head && model->m_head->ChildCount() > 0 && model->m_bodyAccesories && model->BallLocator &&
                        model->LeftToes && model->CameraLookAt && model->m_whiteSkinMaterial && model->m_blackSkinMaterial,
                    std::string(name) + " lacks a part of its model (body, armpits, uniform, heads, holders or locators)") &&
             ok;
        // The flag is set just when a controller with a layer turns up, so if the first athlete
        // has none, the table is compared on a later one.
        if (controller && !controller->Layers().empty() && !tableChecked) {
            tableChecked = true;
            const engine::AnimatorLayer& layer = controller->Layers().front();
            for (const auto& [stateName, length] : Lengths()->m_animationInfo.GetDictionary()) {
                const engine::AnimatorState* state = layer.FindState(stateName);
                // A missing state or clip counts as -1, which cannot come within the tolerance of
                // any length of zero or more. A table length of 1.2 against a state with no clip
                // differs by 2.2 and is reported.
                const float clipLength = state && state->m_clip ? state->m_clip->Length() : -1.0f;
                ok = Report(state != nullptr, "the state \"" + stateName + "\" of the length table is not in the controller") && ok;
                // A missing state was reported just above, so it passes here instead of being
                // reported twice. For the others 1.2004 s against 1.2 s is accepted, and 1.25 s is
                // not.
                ok = Report(!state || std::abs(clipLength - length) < 1e-3f,
                            "the state \"" + stateName + "\" lasts " + std::to_string(clipLength) + " s, not " +
                                std::to_string(length) + " s as the length table says") &&
                     ok;
            }
            // The loop above goes from table to controller; this one goes back, to catch states
            // the table does not cover. A length of zero or below counts as none.
            for (const engine::AnimatorState& state : layer.m_states)
                ok = Report(Lengths()->GetAnimationlength(state.m_name) > 0.0f,
                            "the state \"" + state.m_name + "\" has no length in the length table") &&
                     ok;
        }
        engine::Object::DestroyImmediate(athlete);
    }
    // The shirt numbers are read as cells of a four by six grid, so a page of another shape shows
    // the wrong numbers.
    for (int page = 0; page < NUMBER_PAGES; ++page) {
        const auto colour = engine::Resources::Load<engine::Texture>(NumberPage(false, page));
        const auto cover = engine::Resources::Load<engine::Texture>(NumberPage(true, page));
        for (const bool alpha : {false, true})
            ok = Report((alpha ? cover : colour) != nullptr, "no number page \"" + NumberPage(alpha, page) + "\"") && ok;
        // The missing page is already reported, and the size checks below would dereference null.
        if (!colour || !cover)
            continue;
        // Four cells across and six down are square when width / 4 equals height / 6, written as a
        // product to avoid rounding. A page 1024 wide must be 1536 high: 1024 * 6 = 6144 = 1536 *
        // 4, with cells of 256 by 256.
        ok = Report(colour->Width() % 4 == 0 && colour->Width() * 6 == colour->Height() * 4,
                    "the number page \"" + NumberPage(false, page) + "\" is not four by six square cells") &&
             ok;
        ok = Report(cover->Width() == colour->Width() && cover->Height() == colour->Height(),
                    "the number page \"" + NumberPage(true, page) + "\" is not the size of its colour page") &&
             ok;
    }
    for (const char* sheet : TATTOO_SHEETS)
        ok = Report(engine::Resources::Load<engine::Texture>(sheet) != nullptr, std::string("no tattoo sheet \"") + sheet + "\"") && ok;
    ok = Report(engine::Resources::Load<engine::Texture>(COLOUR_ATLAS) != nullptr,
                "no colour atlas \"" + std::string(COLOUR_ATLAS) + "\"") &&
         ok;
    return ok;
}

// Collects every problem as text instead of logging it or stopping at the first, so one card can
// add several entries. An empty list means that no check failed.
std::vector<std::string> AthleteTemplates::CheckCardLooks(const CardDatabase& cards)
{
    using EPart = AthleteRenderableComponent::EPart;
    std::vector<std::string> faults;
    // Counted on the forward athlete alone, as the built-in templates share one model. If it
    // cannot be counted it stays 0, and then every card that reaches the head check is reported.
    int heads = 0;
    if (SceneObject* athlete = engine::Object::Instantiate(engine::Resources::Load<engine::Template>(FORWARD_TEMPLATE))) {
        const auto* model = athlete->GetComponent<AthleteRenderableComponent>();
        heads = model && model->m_head ? model->m_head->ChildCount() : 0;
        engine::Object::DestroyImmediate(athlete);
    }
    // For colours and tattoos alike, -1 is accepted beside the indexes from 0 up to, but not
    // including, the count. A sheet of 2 rows with 4 tattoos each would allow -1 to 7.
    auto colourOk = [](int colour) { return colour >= -1 && colour < DecalUtilities::NUM_ACCESSORY_COLOURS; };
    auto tattooOk = [](int tattoo) {
        return tattoo >= -1 && tattoo < DecalUtilities::NUM_TATTOO_TEXTURES_PER_ROW * DecalUtilities::NUM_TATTOO_TEXTURE_ROWS;
    };
    for (const auto& card : cards.Card_list()) {
        if (!card)
            continue;
        const std::string which = "card " + std::to_string(card->GetID()) + ": ";
        std::string bodyType;
        switch (card->GetAthletePosition()) {
        case PositionData::EAthletePosition::AthletePositionCenter: bodyType = "center"; break;
        case PositionData::EAthletePosition::AthletePositionGuard: bodyType = "guard"; break;
        case PositionData::EAthletePosition::AthletePositionForward: bodyType = "forward"; break;
        // The part paths below need the body type, so a card without a known position gets this
        // one entry and its other checks are skipped.
        default: faults.push_back(which + "no athlete position"); continue;
        }
        const AthleteDataResource::AthleteBodyData& body = card->GetBodyData();
        // Head numbers count from 1, so with 12 heads 1 to 12 pass. A card may not use 0, which
        // Build takes as every head.
        if (body.HeadVariant < 1 || body.HeadVariant > heads)
            faults.push_back(which + "head " + std::to_string(body.HeadVariant) + " is not one of the " + std::to_string(heads) +
                             " heads");
        const std::pair<EPart, int> parts[] = {
            {EPart::BodyAcc, body.BodyAcc}, {EPart::Hair, body.HairVariant}, {EPart::Beard, body.BeardVariant}, {EPart::HeadAcc, body.HeadAcc}};
        for (const auto& [kind, variant] : parts) {
            const std::string path = AthleteRenderableComponent::PartPath(kind, bodyType, body.HeadVariant, variant);
            // Variant 0 asks for no model. Any other number, a negative one included, must lead to
            // a template that loads.
            if (variant != 0 && !engine::Resources::Load<engine::Template>(path))
                faults.push_back(which + "no model \"" + path + "\"");
        }
        for (const int colour : {card->GetHairColour(), card->GetBeardColour(), card->GetHeadAccessoryColour(), card->GetBodyAccessoryColour()})
            if (!colourOk(colour))
                faults.push_back(which + "colour " + std::to_string(colour) + " is outside the atlas");
        for (const int tattoo : {card->GetRightArmTattoo(), card->GetLeftArmTattoo(), card->GetRightLegTattoo(), card->GetLeftLegTattoo()})
            if (!tattooOk(tattoo))
                faults.push_back(which + "tattoo " + std::to_string(tattoo) + " is outside the sheet");
        // As an int, a negative value stays negative and the lower bound can catch it.
        const int skin = static_cast<int>(body.SkinColour);
        if (skin < 0 || skin >= SkinColourData::NUM_SKIN_COLOURS)
            faults.push_back(which + "skin colour " + std::to_string(skin) + " is not in the table");
    }
    return faults;
}
