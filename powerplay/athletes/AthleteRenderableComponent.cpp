/*
 * Dresses an athlete model from a card and keeps its materials lit. Load is the entry point: it
 * cuts the model down to one head, instantiates the numbered parts, writes skin, tattoos and shirt
 * number, and ends by passing the live parts to the animation component. The surfaces it finds are
 * held as members, which the lighting, visibility, reset and screenshot methods use through null
 * checks. Inside Load the order matters: surfaces have to be stored before skin is applied, and
 * skin before tattoos.
 */
#include "powerplay/athletes/AthleteRenderableComponent.h"

#include <algorithm>
#include <cmath>

#include "core/game/DWKConstants.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Camera.h"
#include "engine/Console.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/MeshRenderer.h"
#include "engine/Renderer.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "gamedata/cards/CardInstance.h"
#include "powerplay/athletes/AthleteAnimationComponent.h"
#include "powerplay/athletes/AthleteFactory.h"
#include "powerplay/athletes/DecalUtilities.h"
#include "powerplay/ball/FindInChildren.h"

using engine::Renderer;
using engine::SceneObject;
using engine::Transform;

namespace {

// Body accessory colours whose accessories keep their own texture.
constexpr int OWN_TEXTURE_COLOURS[] = {-1, 24, 46, 72};

// Pads the digits to at least two and puts the sign in front of the padding: 7 gives "07", -3
// gives "-03", and 123 stays "123" because nothing is cut.
std::string D2(int value)
{
    const std::string digits = std::to_string(value < 0 ? -value : value);
    return (value < 0 ? "-" : "") + std::string(digits.size() < 2 ? 2 - digits.size() : 0, '0') + digits;
}

Renderer* FirstSurface(const SceneObject* part)
{
    return part ? part->GetComponentInChildren<Renderer>(true) : nullptr;
}

std::shared_ptr<engine::Material> MaterialOf(Renderer* surface)
{
    return surface ? surface->GetMaterial() : nullptr;
}

std::shared_ptr<engine::Mesh> MeshOf(Renderer* surface)
{
    if (auto* skinned = dynamic_cast<engine::SkinnedMeshRenderer*>(surface))
        return skinned->SharedMesh();
    if (auto* plain = dynamic_cast<engine::MeshRenderer*>(surface))
        return plain->DrawnMesh();
    return nullptr;
}

void ShowMesh(Renderer* surface, std::shared_ptr<engine::Mesh> mesh)
{
    if (auto* skinned = dynamic_cast<engine::SkinnedMeshRenderer*>(surface))
        skinned->SetSharedMesh(std::move(mesh));
    else if (auto* filter = surface ? surface->GetSceneObject()->GetComponent<engine::MeshFilter>() : nullptr)
        filter->SetSharedMesh(std::move(mesh));
}

void SetRim(Renderer* surface, const std::string& dirName, const engine::Vector4& dir, const engine::Color& colour)
{
    if (const auto material = MaterialOf(surface)) {
        material->SetVector(dirName, dir);
        material->SetColor(AthleteRenderableComponent::RIM_COLOUR, colour);
    }
}

}  // namespace

// Body accessories depend on the body type and variant alone, so headVariant plays no part in
// their path. The other three kinds put the head number both in the folder and in the file name,
// so guard, head 3, hair 7 gives "Athletes/guard/Hair/03/player_guard_01_head_03_hair_07".
std::string AthleteRenderableComponent::PartPath(EPart kind, const std::string& bodyType, int headVariant, int variant)
{
    const std::string root = "Athletes/" + bodyType;
    const std::string head = "/player_" + bodyType + "_01_head_" + D2(headVariant);
    switch (kind) {
    case EPart::BodyAcc: return root + "/BodyAcc/player_" + bodyType + "_01_body_acc_" + D2(variant);
    case EPart::Hair: return root + "/Hair/" + D2(headVariant) + head + "_hair_" + D2(variant);
    case EPart::Beard: return root + "/Beard/" + D2(headVariant) + head + "_beard_" + D2(variant);
    case EPart::HeadAcc: return root + "/Accesories/" + D2(headVariant) + head + "_head_acc_" + D2(variant);
    }
    return {};
}

std::string AthleteRenderableComponent::HeadName(int headVariant)
{
    return "Head" + D2(headVariant);
}

// Head numbers start at 1 while the table starts at 0, so head 1 reads entry 0. Head 0, a negative
// number or one past the table gives an empty tone, which SkinRowForTone treats like any tone
// other than white or asian.
std::string_view AthleteRenderableComponent::HeadTone(int headVariant)
{
    const int h = headVariant - 1;
    if (h < 0 || h >= static_cast<int>(DWKConstants::ATHLETE_HEAD_SKIN_COLOUR.size()))
        return {};
    return DWKConstants::ATHLETE_HEAD_SKIN_COLOUR[static_cast<std::size_t>(h)];
}

// White maps to row 1 and asian to row 2, both without the black material. Any other text, the
// empty tone included, gets row 0 with it, so the row is valid for every input.
int AthleteRenderableComponent::SkinRowForTone(std::string_view tone, bool& blackMaterialOut)
{
    blackMaterialOut = tone != "white" && tone != "asian";
    return tone == "white" ? 1 : tone == "asian" ? 2 : 0;
}

void AthleteRenderableComponent::Load(const AthleteDataResource::AthleteBodyData& bodyData, const CardInstance& cardInstance,
                                      bool useTattos)
{
    // Keeps a copy of its own, so GetCardInstance and GetAthleteType stay valid after the caller's
    // card is gone.
    m_cardInstance = std::make_shared<CardInstance>(cardInstance);
    const CardData& card = cardInstance.GetCardData();

    m_heads.clear();
    if (Transform* holder = m_head.Get()) {
        for (int i = 0; i < holder->ChildCount(); ++i) {
            SceneObject* head = holder->GetChild(i)->GetSceneObject();
            head->SetActive(false);
            m_heads.emplace_back(head);
        }
    }
    switch (card.GetAthletePosition()) {
    case PositionData::EAthletePosition::AthletePositionCenter: m_bodyType = "center"; break;
    case PositionData::EAthletePosition::AthletePositionGuard: m_bodyType = "guard"; break;
    case PositionData::EAthletePosition::AthletePositionForward: m_bodyType = "forward"; break;
    default: break;
    }

    // The template may have built the card's head alone; it is found by its name either way.
    const std::string headName = HeadName(bodyData.HeadVariant);
    // The search ends at m_heads.size() when no live head bears the name, and that value doubles
    // as the not-found mark. An empty holder ends there too: the message is logged and chosenHead
    // stays null.
    std::size_t h = 0;
    while (h < m_heads.size() && !(m_heads[h] && m_heads[h]->Name() == headName))
        ++h;
    if (h == m_heads.size()) {
        // A card naming a head the model lacks still gets a face rather than none.
        engine::Console::Error("AthleteRenderableComponent: card " + std::to_string(cardInstance.GetID()) + " names head " +
                                   std::to_string(bodyData.HeadVariant) + " of " + std::to_string(m_heads.size()) +
                                   "; the first is shown",
                               this);
        h = 0;
    }
    SceneObject* chosenHead = nullptr;
    if (!m_heads.empty()) {
        chosenHead = m_heads[h].Get();
        // The chosen head leaves the list before the loop, which destroys whatever is still in it.
        // DestroyImmediate takes the others away at once, so the holder has just the chosen head
        // for the rest of Load.
        m_heads.erase(m_heads.begin() + static_cast<std::ptrdiff_t>(h));
        chosenHead->SetActive(true);
        for (auto it = m_heads.rbegin(); it != m_heads.rend(); ++it)
            if (SceneObject* other = it->Get())
                engine::Object::DestroyImmediate(other);
        m_heads.clear();
    }
    if (SceneObject* body = m_body.Get())
        ActiveRenderComponents.emplace_back(body);
    if (chosenHead)
        ActiveRenderComponents.emplace_back(chosenHead);
    Transform* headTransform = chosenHead ? chosenHead->GetTransform() : nullptr;

    if (bodyData.BodyAcc != 0) {
        if (SceneObject* acc = AttachPart(PartPath(EPart::BodyAcc, m_bodyType, bodyData.HeadVariant, bodyData.BodyAcc),
                                          m_bodyAccesories.Get())) {
            m_bodyAccesory = engine::Ref<SceneObject>(acc);
            m_accSurface = engine::Ref<Renderer>(FirstSurface(acc));
            const int colour = card.GetBodyAccessoryColour();
            if (std::find(std::begin(OWN_TEXTURE_COLOURS), std::end(OWN_TEXTURE_COLOURS), colour) == std::end(OWN_TEXTURE_COLOURS))
                ColourPart(m_accSurface.Get(), colour);
            ActiveRenderComponents.emplace_back(acc);
        }
    }
    // Hair, beard and head accessory sit on the chosen head; the accessory keeps its own colours
    // and becomes the accessory surface that is lit.
    struct HeadPart
    {
        EPart kind;
        int variant;
        int colour;
        // part and surface refer to the component's members, so assigning through the const loop
        // variable still fills m_hair, m_beard and the rest.
        engine::Ref<SceneObject>& part;
        engine::Ref<Renderer>& surface;
    };
    for (const HeadPart& p : {HeadPart{EPart::Hair, bodyData.HairVariant, card.GetHairColour(), m_hair, m_hairSurface},
                              HeadPart{EPart::Beard, bodyData.BeardVariant, card.GetBeardColour(), m_beard, m_beardSurface},
                              HeadPart{EPart::HeadAcc, bodyData.HeadAcc, -1, m_headAcc, m_accSurface}}) {
        if (p.variant == 0)
            continue;
        SceneObject* part = AttachPart(PartPath(p.kind, m_bodyType, bodyData.HeadVariant, p.variant), headTransform);
        if (!part)
            continue;
        p.part = engine::Ref<SceneObject>(part);
        p.surface = engine::Ref<Renderer>(FirstSurface(part));
        if (p.colour != -1)
            ColourPart(p.surface.Get(), p.colour);
        ActiveRenderComponents.emplace_back(part);
    }

    // Has to be stored before ApplySkin, which tints the head through m_headSurface.
    m_headSurface = engine::Ref<Renderer>(FirstSurface(chosenHead));
    ApplySkin(bodyData.HeadVariant, bodyData.SkinColour);

    // Cleared first, so a head without eye nodes ends with no eye surfaces. The eyes are looked
    // for only among the children of the head's first child; nodes at other depths are not found.
    m_leftEyeSurface = {};
    m_rightEyeSurface = {};
    if (headTransform && headTransform->ChildCount() > 0) {
        const Transform* face = headTransform->GetChild(0);
        for (int i = 0; i < face->ChildCount(); ++i) {
            SceneObject* node = face->GetChild(i)->GetSceneObject();
            if (node->Name() == "left_eye")
                m_leftEyeSurface = engine::Ref<Renderer>(node->GetComponent<Renderer>());
            else if (node->Name() == "right_eye")
                m_rightEyeSurface = engine::Ref<Renderer>(node->GetComponent<Renderer>());
        }
    }

    // Comes after ApplySkin because that may swap the body's material, and tattoo settings written
    // earlier would stay on the replaced one.
    if (useTattos)
        ApplyTattoos(cardInstance);

    if (AthleteFactory* factory = FindSingleton<AthleteFactory>()) {
        if (const auto uniform = MaterialOf(m_uniformSurface.Get()))
            factory->SetPlayerNumberInMat(*uniform, card.GetStripNumber());
    }

    const Renderer* headSurface = m_headSurface.Get();
    const Transform* headParent = headSurface ? headSurface->GetTransform()->Parent() : nullptr;
    Transform* headLocator = FindInChildren::Find(headParent ? headParent->Parent() : nullptr, HEAD_LOCATOR);
    if (AthleteAnimationComponent* anim = GetSceneObject()->GetComponent<AthleteAnimationComponent>()) {
        std::vector<SceneObject*> parts;
        for (const auto& part : ActiveRenderComponents)
            if (SceneObject* live = part.Get())
                parts.push_back(live);
        anim->Initialise(headLocator, parts);
    }
}

SceneObject* AthleteRenderableComponent::AttachPart(const std::string& path, Transform* parent)
{
    const auto model = engine::Resources::Load<engine::Template>(path);
    if (!model) {
        engine::Console::Error("AthleteRenderableComponent: no model \"" + path + "\"", this);
        return nullptr;
    }
    SceneObject* part = engine::Object::Instantiate(model, parent);
    part->SetActive(true);
    part->GetTransform()->SetPosition(engine::Vector3::Zero());
    return part;
}

// Writes whatever colour it is given: the callers filter out -1 and the own-texture colours
// beforehand. Colour 17 gives the offset (0.0625, -0.0625), stored in x and y of the vector.
void AthleteRenderableComponent::ColourPart(Renderer* surface, int colour) const
{
    const auto material = MaterialOf(surface);
    if (!material)
        return;
    const engine::Vector2 offset = DecalUtilities::GetUVOffsetForAccessoryColour(colour);
    material->SetVector(OFFSET_UV, engine::Vector4(offset.x, offset.y, 0.0f, 0.0f));
    material->SetTexture(ALT_TEXTURE, m_hairAndAccAltTextures);
}

const SkinColourData::SKIN_COLOUR_DATA& AthleteRenderableComponent::SkinEntry(const SkinColourData& table, int headVariant,
                                                                              SkinColourData::ESkinColour skinColour,
                                                                              bool& blackMaterialOut)
{
    // The row is one of 0 to 2 by construction, so only the column needs a range check. Head 10
    // with SKIN_COLOUR_DARK reads row 2, column 3.
    const int row = SkinRowForTone(HeadTone(headVariant), blackMaterialOut);
    int column = static_cast<int>(skinColour);
    if (column < 0 || column >= SkinColourData::NUM_SKIN_COLOURS) {
        engine::Console::Error("AthleteRenderableComponent: skin colour " + std::to_string(column) + " is not in the table; " +
                               "the first is used");
        column = 0;
    }
    return table.SKIN_COLOUR_DATA_VALUES[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

void AthleteRenderableComponent::ApplySkin(int headVariant, SkinColourData::ESkinColour skinColour)
{
    bool black = true;
    const SkinColourData::SKIN_COLOUR_DATA& entry = SkinEntry(m_skinColourData, headVariant, skinColour, black);
    // The tone material goes onto body and armpit before any tint is written, since a tint written
    // first would land on the material being replaced. A null tone leaves both surfaces with what
    // they had, and they are still tinted.
    const std::shared_ptr<engine::Material>& tone = black ? m_blackSkinMaterial : m_whiteSkinMaterial;
    for (Renderer* surface : {m_bodySurface.Get(), m_armPitSurface.Get()})
        if (surface && tone)
            surface->SetSharedMaterial(tone);
    if (const auto armpit = MaterialOf(m_armPitSurface.Get())) {
        armpit->SetColor(SKIN_TINT, entry.colour);
        if (black)
            armpit->SetFloat(SKIN_BLEND, entry.index_light_brightness);
    }
    for (Renderer* surface : {m_bodySurface.Get(), m_headSurface.Get()}) {
        if (const auto material = MaterialOf(surface)) {
            material->SetColor(SKIN_TINT, entry.colour);
            material->SetFloat(SKIN_BLEND, entry.index_light_brightness);
        }
    }
    // Runs last, so the limbs take over the body's material with the tint already in it rather
    // than being tinted one by one.
    if (const Renderer* body = m_bodySurface.Get())
        for (const engine::Ref<Renderer>& limb : m_limbSkinSurfaces)
            if (Renderer* surface = limb.Get())
                surface->SetSharedMaterial(body->SharedMaterial());
}

void AthleteRenderableComponent::ApplyTattoos(const CardInstance& cardInstance)
{
    const CardData& card = cardInstance.GetCardData();
    const int rightArm = card.GetRightArmTattoo();
    const int leftArm = card.GetLeftArmTattoo();
    const int rightLeg = card.GetRightLegTattoo();
    // The left leg's tattoo is not consulted: a card with only that one returns here, leaving mesh
    // and material as they were.
    if (rightArm == -1 && leftArm == -1 && rightLeg == -1)
        return;
    Renderer* body = m_bodySurface.Get();
    const auto material = MaterialOf(body);
    const auto source = MeshOf(body);
    // Both are needed before anything is written, so a body without a mesh does not end up with
    // the tattoo switch on.
    if (!material || !source)
        return;
    if (AthleteFactory* factory = FindSingleton<AthleteFactory>())
        factory->SetTattooSheet(*material, card.GetTattooSheetResourceName());
    material->SetFloat(TATTOOS_ON, 1.0f);

    // The mesh may be shared with other athletes, so the new coordinates go into a copy and the
    // source stays as it was.
    auto copy = std::make_shared<engine::Mesh>(*source);
    // Channels 1 to 4 carry the right arm, left arm and right leg (twice) regions.
    const int indices[] = {rightArm, leftArm, rightLeg, rightLeg};
    // (0, 0) marks a vertex without a tattoo, both as the starting value here and in the channels
    // read below. Results are collected apart because channel 1 is input and output at once.
    std::vector<engine::Vector2> out(copy->GetUVs(1).size(), engine::Vector2(0.0f, 0.0f));
    for (std::size_t v = 0; v < out.size(); ++v) {
        // A later channel overwrites an earlier one. With right leg tattoo 0, whose offset is (0,
        // 0.5), a vertex at (0.3, 0.3) in channel 3 first gets (0.3, 0.8), then (0.05, 0.55) if
        // channel 4 holds (0.05, 0.05).
        for (int c = 0; c < 4; ++c) {
            const int index = indices[c];
            const std::vector<engine::Vector2>& uvs = copy->GetUVs(c + 1);
            if (index == -1 || v >= uvs.size() || (uvs[v].x == 0.0f && uvs[v].y == 0.0f))
                continue;
            const engine::Vector2 offset = DecalUtilities::GetUVOffsetForTattoo(index);
            out[v] = engine::Vector2(uvs[v].x + offset.x, uvs[v].y + offset.y);
        }
    }
    copy->SetUVs(1, std::move(out));
    ShowMesh(body, std::move(copy));
}

void AthleteRenderableComponent::UpdateLighthing()
{
    const Transform* camera = m_camera.Get();
    float yaw = 0.0f;
    // Only the camera's heading counts; its pitch is dropped, so the light keeps its height.
    // Facing +x gives atan2(1, 0), or 90 degrees, and turns the default direction (0.8, -0.6,
    // -0.5) to (-0.5, -0.6, -0.8) before normalising. With no camera, or one looking straight up
    // or down, the yaw stays 0.
    if (camera) {
        const engine::Vector3 forward = camera->Forward();
        if (forward.x != 0.0f || forward.z != 0.0f)
            yaw = engine::Mathf::Atan2(forward.x, forward.z) * engine::Mathf::Rad2Deg;
    }
    const engine::Vector3 d = (engine::Quaternion::Euler(0.0f, yaw, 0.0f) * m_rimLightDir).Normalized();
    m_rimLightDirNorm = engine::Vector4(d.x, d.y, d.z, 0.0f);
    m_rimDirName = RIM_DIR_LIT;
    for (Renderer* surface : {m_bodySurface.Get(), m_armPitSurface.Get(), m_headSurface.Get(), m_hairSurface.Get(),
                              m_beardSurface.Get(), m_accSurface.Get()})
        SetRim(surface, m_rimDirName, m_rimLightDirNorm, m_RimColor);
    SetRim(m_uniformSurface.Get(), RIM_DIR_BODY, m_rimLightDirNorm, m_RimColor);
    if (m_leftEyeSurface && m_rightEyeSurface) {
        SetRim(m_leftEyeSurface.Get(), m_rimDirName, m_rimLightDirNorm, m_RimColor);
        SetRim(m_rightEyeSurface.Get(), m_rimDirName, m_rimLightDirNorm, m_RimColor);
    }
}

// Follows the camera each frame while there is one. UpdateLighthing itself also works without,
// using yaw 0.
void AthleteRenderableComponent::LateUpdate()
{
    if (m_camera)
        UpdateLighthing();
}

void AthleteRenderableComponent::SetStripColor(bool isPlayer)
{
    if (auto* skin = dynamic_cast<IAthleteStripSkin*>(m_flexibleAthleteShaderChar.Get())) {
        skin->SetIsPlayer(isPlayer);
        skin->updateui();
    }
}

// Hair, beard and head accessory hang below the head, so switching its holder hides them without
// touching their own active flags. A part that ResetAthlete switched off therefore stays off when
// the athlete is shown again.
void AthleteRenderableComponent::SetVisible(bool visible)
{
    for (SceneObject* part : {m_body.Get(), m_limbs.Get()})
        if (part)
            part->SetActive(visible);
    for (Transform* holder : {m_head.Get(), m_bodyAccesories.Get()})
        if (holder)
            holder->GetSceneObject()->SetActive(visible);
}

PositionData::EAthletePosition AthleteRenderableComponent::GetAthleteType() const
{
    return m_cardInstance ? m_cardInstance->GetCardData().GetAthletePosition() : PositionData::EAthletePosition::AthletePositionNotSet;
}

void AthleteRenderableComponent::SetCamera(engine::Camera* camera)
{
    m_camera = engine::Ref<Transform>(camera ? camera->GetTransform() : nullptr);
}

// Hides the parts without destroying them. The body accessory is switched off both itself and
// through its holder, so SetVisible(true) brings back the holder but not the accessory.
void AthleteRenderableComponent::ResetAthlete()
{
    for (SceneObject* part : {m_hair.Get(), m_beard.Get(), m_bodyAccesory.Get()})
        if (part)
            part->SetActive(false);
    if (Transform* holder = m_bodyAccesories.Get())
        holder->GetSceneObject()->SetActive(false);
}

void AthleteRenderableComponent::SetScreenShotMode()
{
    if (!m_beard)
        return;
    if (const auto material = MaterialOf(m_beardSurface.Get()))
        material->SetFloat(BEARD_RIM_SCALER, 0.01f);
}
