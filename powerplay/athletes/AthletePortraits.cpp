/*
 * Renders athletes into textures for the card widgets by posing a temporary model in front of a
 * camera. Shared stills go through the portrait cache and are drawn by Update within a time
 * budget; single queued requests run as a coroutine spread over frames; animated portraits keep a
 * live model and an enabled camera until they are switched off. While the factory is enabled, its
 * pictures object is installed as the provider that widgets call, and it falls back to a drawn
 * placeholder when there is no renderer. CreatePortraitRig must have made the cameras and the ball
 * first, since the paths that use the factory's own cameras draw nothing without them.
 */
#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "app/content/DWKDataController.h"
#include "app/skin/FlexibleUIData.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Camera.h"
#include "engine/Console.h"
#include "engine/Random.h"
#include "engine/Rendering.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/decks/DeckData.h"
#include "gamedata/tables/CardCameraDefaultsDataResource.h"
#include "gamedata/teams/TeamManager.h"
#include "powerplay/athletes/AthleteAnimationComponent.h"
#include "powerplay/athletes/AthleteFactory.h"
#include "powerplay/athletes/AthleteRenderableComponent.h"
#include "powerplay/ball/LightingUpdates.h"
#include "powerplay/court/ScreenFitting.h"

using engine::SceneObject;
using engine::Vector3;

namespace {

// Size names that select the camera defaults row: stills use this one, animated portraits the
// next.
constexpr const char* MED = "med";
constexpr const char* LRG = "lrg";
// Appended to the clip name in the camera defaults: "attacker_shot01" is looked up as
// "attacker_shot01Source".
constexpr const char* CLIP_SUFFIX = "Source";
// Where the queued portrait's model stands in front of the pose camera.
const Vector3 QUEUED_MODEL_OFFSET(0.0f, -1.85f, 0.6f);
// Animated portraits through the callers' cameras stand apart so that none sees another.
constexpr float MULTIPLE_SPACING = 100.0f;

// Packs the colour as RGBA with red in the top byte, so that cache keys compare colours as
// integers. Bytes 255, 128, 0, 255 become 0xFF8000FF.
std::uint32_t Packed(const engine::Color& colour)
{
    const engine::Color32 bytes = colour;
    return static_cast<std::uint32_t>(bytes.r) << 24 | static_cast<std::uint32_t>(bytes.g) << 16 |
           static_cast<std::uint32_t>(bytes.b) << 8 | bytes.a;
}

/// Card widgets show the factory's renders while it is enabled and something can draw them; the
/// drawn portrait stands in where nothing can (no GL).
class FactoryAthletePictures final : public IAthletePictures
{
public:
    explicit FactoryAthletePictures(AthleteFactory& factory) : m_factory(&factory) {}

    std::shared_ptr<engine::RenderTexture> CreateAthleteTexture(int width, int height) override
    {
        // Width and height fall back separately, so a size of 0 by 300 keeps the 300.
        auto texture = std::make_shared<engine::RenderTexture>(width > 0 ? width : DEFAULT_WIDTH,
                                                               height > 0 ? height : DEFAULT_HEIGHT, 16);
        texture->Create();
        return texture;
    }
    bool RendersModels() const override { return Rendering() != nullptr; }
    std::shared_ptr<engine::RenderTexture> SharedStillImage(const AthleteImageConfig& config, int width, int height) override
    {
        AthleteFactory* factory = Rendering();
        if (!factory || !config.Athlete)
            return nullptr;
        // The current frame number goes along so that the render waits for a later frame than the
        // request. The lambda may capture `this` because the cache calls it during the request and
        // does not store it.
        return factory->StillPortrait(AthleteFactory::StillPortraitKey(*config.Athlete, width, height), config,
                                      [this](int w, int h) { return CreateAthleteTexture(w, h); }, engine::Time::FrameCount());
    }
    void TakeAthleteImage(const AthleteImageConfig& config) override
    {
        if (AthleteFactory* factory = Rendering())
            factory->TakeAthleteImage2(config);
        else
            m_drawn.TakeAthleteImage(config);
    }
    void AnimateAthleteImage(const AthleteImageConfig& config, const std::string& clip) override
    {
        // The placeholder has no animation, so without a renderer an animated request gets its
        // still drawing. The clip name is passed on, but the factory takes the clip from the
        // card's camera defaults.
        if (AthleteFactory* factory = Rendering())
            factory->AnimateAthleteImage(config, clip);
        else
            m_drawn.TakeAthleteImage(config);
    }
    void AnimateAthleteImageMultiple(const AthleteImageConfig& config, const std::string& clip, engine::Camera* camera,
                                     SceneObject* ballUi, LightingBallUpdate* ballLight) override
    {
        if (AthleteFactory* factory = Rendering())
            factory->AnimateAthleteImageMultiple(config, clip, camera, ballUi, ballLight);
        else
            m_drawn.TakeAthleteImage(config);
    }
    void DisableAnimRender() override
    {
        // Asks for the factory directly, not through Rendering(), so that an animated portrait can
        // be switched off even after the renderer has gone.
        if (AthleteFactory* factory = m_factory.Get())
            factory->DisableAnimRender();
    }

private:
    // Looked up on each call, because both the renderer and the factory can go away while a widget
    // still holds this object.
    AthleteFactory* Rendering() const { return engine::Rendering::GetRenderer() ? m_factory.Get() : nullptr; }

    engine::Ref<AthleteFactory> m_factory;
    PlaceholderAthletePictures m_drawn;
};

// Places the camera and turns it to the target. When position and target coincide there is no
// direction to look in, so the former rotation stays.
void Aim(engine::Camera& camera, const Vector3& position, const Vector3& lookAt, float fov)
{
    engine::Transform* transform = camera.GetTransform();
    transform->SetPosition(position);
    const Vector3 forward = lookAt - position;
    if (forward.SqrMagnitude() > 0.0f)
        transform->SetRotation(engine::Quaternion::LookRotation(forward));
    camera.SetFieldOfView(fov);
}

void Light(SceneObject& model, const CardCameraDefaults& defaults, engine::Camera& camera)
{
    if (auto* renderable = model.GetComponent<AthleteRenderableComponent>()) {
        // The rim colour and the camera are set before the lighting update so that it works with
        // this portrait's values.
        renderable->SetRimColor(defaults.RimLightColour);
        renderable->SetCamera(&camera);
        renderable->UpdateLighthing();
    }
}

// Gives each numbered camera its own place along x: a name containing 3 yields 300, one without a
// digit from 1 to 5 yields 0. The search goes by digit, not by position in the name, so "Camera31"
// yields 100. Cameras used at the same time need different lowest digits to stay apart.
float MultipleOffset(const std::string& cameraName)
{
    for (int digit = 1; digit <= 5; ++digit)
        if (cameraName.find(static_cast<char>('0' + digit)) != std::string::npos)
            return MULTIPLE_SPACING * static_cast<float>(digit);
    return 0.0f;
}

}  // namespace

engine::Vector2 AthleteFactory::GetPixelSize(const engine::ui::RectTransform& rect)
{
    return ScreenFitting::GetPixelSize(rect);
}

std::shared_ptr<engine::RenderTexture> AthleteFactory::CreateAthleteTextureForImage(const engine::ui::RawImage& image,
                                                                                    const float (&dimensions)[2])
{
    const auto [width, height] = IAthletePictures::TextureSizeForImage(image, dimensions);
    auto texture = std::make_shared<engine::RenderTexture>(width, height, 16);
    texture->Create();
    return texture;
}

void AthleteFactory::OnEnable()
{
    // Requests left waiting when the factory was disabled are dropped here; OnDisable leaves them
    // in the queue.
    m_pendingImages.clear();
    m_pictures = std::make_shared<FactoryAthletePictures>(*this);
    IAthletePictures::Install(m_pictures);
}

void AthleteFactory::OnDisable()
{
    // Uninstalls only its own pictures object, so a provider that someone else installed in the
    // meantime stays in place.
    if (m_pictures && &IAthletePictures::Current() == m_pictures.get())
        IAthletePictures::Install(nullptr);
    m_pictures.reset();
    m_currentImage.reset();
    m_stillPortraits.Clear();
}

// Collects everything that separates one shared still from another. The strip index and colours of
// the card's side are part of it, so after a change of strip the same card misses the cache and is
// rendered again instead of showing the old colours.
AthletePortraitCache::Key AthleteFactory::StillPortraitKey(const CardInstance& card, int width, int height)
{
    AthletePortraitCache::Key key;
    key.m_cardId = card.GetCardData().GetID();
    key.m_width = width;
    key.m_height = height;
    key.m_opponent = IAthletePictures::IsOpponentsCard(card);
    const std::shared_ptr<FlexibleUIData> skin = FlexibleUIData::Shared();
    key.m_stripIndex = key.m_opponent ? skin->CurOponentStripIdx : skin->CurPlayerStripIdx;
    key.m_primary = Packed(key.m_opponent ? skin->OpponentPrimaryColour : skin->PlayerPrimaryColour);
    key.m_secondary = Packed(key.m_opponent ? skin->OpponentSecondaryColour : skin->PlayerSecondaryColour);
    return key;
}

std::shared_ptr<engine::RenderTexture> AthleteFactory::StillPortrait(const AthletePortraitCache::Key& key,
                                                                     const AthleteImageConfig& config,
                                                                     const AthletePortraitCache::MakeTexture& make, int frame)
{
    std::shared_ptr<engine::RenderTexture> texture = m_stillPortraits.Get(key, config, make, frame);
    // Update switches itself off when nothing waits, so a newly queued still has to switch it on
    // again. A cache hit does so too while other stills are waiting.
    if (m_stillPortraits.PendingCount() > 0)
        SetNeedsUpdate(true);
    return texture;
}

void AthleteFactory::Update()
{
    // Without a renderer the stills stay queued. The frame number holds back those requested in
    // this same frame, and the budget spreads a long queue over several frames.
    if (engine::Rendering::GetRenderer())
        m_stillPortraits.RenderPending([this](const AthleteImageConfig& config) { TakeAthleteImage2(config); },
                                       STILL_PORTRAIT_BUDGET_SECONDS, engine::Time::FrameCount());
    // Starts the next queued request only while m_currentImage is empty; that pointer marks the
    // request in progress.
    if (!m_currentImage && !m_pendingImages.empty()) {
        m_currentImage = m_pendingImages.front();
        m_pendingImages.pop_front();
        StartCoroutine(RenderQueuedImage(m_currentImage));
    }
    // Off the Update pass until a portrait is queued; one waiting keeps it on, renderer or not.
    if (m_pendingImages.empty() && m_stillPortraits.PendingCount() == 0)
        SetNeedsUpdate(false);
}

void AthleteFactory::CreatePortraitRig()
{
    auto makeCamera = [this](const char* name) {
        SceneObject* node = SceneObject::Create(name, GetTransform());
        auto* camera = node->AddComponent<engine::Camera>();
        // Disabled until a portrait needs it, so that it does not draw on its own. The clear
        // colour is fully transparent, which leaves the area around the athlete see-through in the
        // texture.
        camera->SetEnabled(false);
        camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
        camera->SetBackgroundColor({0.0f, 0.0f, 0.0f, 0.0f});
        return camera;
    };
    m_PoseCamera = makeCamera("PoseCamera");
    m_PoseCameraUI = makeCamera("PoseCameraUI");
    SceneObject* ball = SceneObject::Create("BallUI", GetTransform());
    m_ballRimLight = ball->AddComponent<LightingBallUpdate>();
    // Hidden until PoseAnimated puts it into a model's hand.
    ball->SetActive(false);
    m_ballUI = ball;
}

// Finds the camera row by evolution level, position and size name, preferring the table set on the
// factory over the one of the data controller. A missing table or row gives a warning and default
// values, so callers can use the result without a check.
const CardCameraDefaults& AthleteFactory::PortraitDefaults(const CardInstance& card, std::string_view cardSize) const
{
    // Static because it is returned by reference and must outlive the call.
    static const CardCameraDefaults none;
    const CardCameraDefaultsDataResource* table = m_cardCameraDefaults;
    if (!table)
        if (const DWKDataController* data = FindSingleton<DWKDataController>())
            table = data->GetCardCameraDefaultsDataResource();
    const CardData& data = card.GetCardData();
    const CardCameraDefaults* row =
        table ? table->GetCardCameraDefaultsData(data.GetEvoLevel(), static_cast<int>(data.GetAthletePosition()), cardSize) : nullptr;
    if (!row) {
        engine::Console::Warning("AthleteFactory: no camera defaults for card " + std::to_string(data.GetID()) + " at size " +
                                     std::string(cardSize),
                                 this);
        return none;
    }
    return *row;
}

// Turns a card that CreateAthlete rejects into a logged error and null, so that one bad card costs
// its own portrait and does not stop the caller. Other exceptions pass through.
SceneObject* AthleteFactory::CreatePortraitModel(const std::shared_ptr<CardInstance>& card)
{
    try {
        return CreateAthlete(card, true);
    } catch (const std::invalid_argument& error) {
        engine::Console::Error(std::string("AthleteFactory: no portrait: ") + error.what(), this);
        return nullptr;
    }
}

// Changes only an opponent's card; the player's strip has to come from the caller or from the
// model itself.
void AthleteFactory::SetOpponentStripIfInDeck(SceneObject& model, const CardInstance& card) const
{
    if (IAthleteModel* look = model.GetComponent<IAthleteModel>(); look && IAthletePictures::IsOpponentsCard(card))
        look->SetStripColor(false);
}

// Renders one still completely within the call: builds the model, poses it, draws once and
// destroys it. Nothing is built when the athlete, the texture or the camera is missing. The call
// returns no result, so a texture whose render was skipped keeps its earlier content.
void AthleteFactory::TakeAthleteImage2(const AthleteImageConfig& imageConfig)
{
    engine::Camera* camera = m_PoseCamera.Get();
    if (!imageConfig.Athlete || !imageConfig.Texture || !camera)
        return;
    SceneObject* model = CreatePortraitModel(imageConfig.Athlete);
    if (!model)
        return;
    const CardInstance& card = *imageConfig.Athlete;
    m_poseAthlete = model;
    if (IAthleteModel* look = model->GetComponent<IAthleteModel>())
        look->SetStripColor(true);
    // Must follow the player's strip set above, which would otherwise overwrite the opponent's.
    SetOpponentStripIfInDeck(*model, card);

    const CardCameraDefaults& defaults = PortraitDefaults(card, MED);
    engine::Transform* transform = model->GetTransform();
    transform->SetEulerAngles({0.0f, defaults.Rotation, 0.0f});
    model->SetActive(true);
    transform->SetPosition(Vector3::Zero());
    // Forwards and guards have their own offsets, and every other position uses the centre's. The
    // offset is added to the card's own translation.
    Vector3 offset = m_offsetCenter;
    if (card.GetCardData().GetAthletePosition() == PositionData::EAthletePosition::AthletePositionForward)
        offset = m_offsetForward;
    else if (card.GetCardData().GetAthletePosition() == PositionData::EAthletePosition::AthletePositionGuard)
        offset = m_offsetGuard;
    transform->SetPosition(card.GetCardData().GetTranslation() + offset);

    camera->SetEnabled(true);
    const engine::RenderTexture& texture = *imageConfig.Texture;
    // Follows the texture so that the athlete is not stretched: 200 by 400 gives 0.5. A height of
    // 0 gives 1 and avoids the division.
    const float aspect = texture.Height() > 0 ? static_cast<float>(texture.Width()) / static_cast<float>(texture.Height()) : 1.0f;
    if (camera->Aspect() != aspect)
        camera->SetAspect(aspect);
    Light(*model, defaults, *camera);
    if (auto* animation = model->GetComponent<AthleteAnimationComponent>())
        animation->ForceSetTime(defaults.AnimClip + CLIP_SUFFIX, defaults.FrameScrubTime, AnimationFlag::AnimationNormal);
    Aim(*camera, defaults.CamPos, defaults.CamLookat, defaults.Fov);

    SceneObject* animated = m_poseAthleteCardUI.Get();
    // The animated card's model is hidden during the render so that it cannot appear in the still.
    // Its state is remembered, since one that was already hidden must not be shown afterwards.
    const bool animatedShown = animated && animated->ActiveSelf();
    if (animated)
        animated->SetActive(false);
    camera->SetTargetTexture(imageConfig.Texture);
    camera->Render();
    // Detached so that nothing drawn later through this camera lands in the finished portrait.
    camera->SetTargetTexture(nullptr);

    m_currentImage.reset();
    // Hidden before the destroy, so that another still rendered in the same Update cannot show
    // this model even if its removal takes effect later.
    model->SetActive(false);
    engine::Object::Destroy(model);
    m_poseAthlete.Reset();
    camera->SetEnabled(false);
    if (animated && animatedShown)
        animated->SetActive(true);
}

// Asked again after each wait of the queued render, because a request can lose its purpose between
// frames.
bool AthleteFactory::IsImageWanted(const AthleteImageConfig& imageConfig)
{
    return imageConfig.Athlete && imageConfig.Texture && engine::Ref<engine::RenderTexture>(imageConfig.Texture.get());
}

// Starts the request at once when nothing is running or waiting. If the first waiting request
// draws into the same texture, it takes over the new values, so only the latest card is rendered
// there. Otherwise the request joins the end of the queue. Only the first one is compared: with
// textures A and B waiting, a new request for B becomes a third entry.
void AthleteFactory::TakeAthleteImage(ImageConfigPtr imageConfig)
{
    if (!imageConfig)
        return;
    if (!m_currentImage && m_pendingImages.empty()) {
        // Kept in the member as the busy mark, while the routine holds its own pointer to the same
        // request.
        m_currentImage = imageConfig;
        StartCoroutine(RenderQueuedImage(std::move(imageConfig)));
        return;
    }
    if (!m_pendingImages.empty() && m_pendingImages.front()->Texture == imageConfig->Texture) {
        AthleteImageConfig& front = *m_pendingImages.front();
        front.Athlete = imageConfig->Athlete;
        front.IsOpponent = imageConfig->IsOpponent;
        for (int i = 0; i < 3; ++i)
            front.Offset[i] = imageConfig->Offset[i];
        front.SkipSetup = imageConfig->SkipSetup;
        return;
    }
    m_pendingImages.push_back(std::move(imageConfig));
    SetNeedsUpdate(true);
}

// Renders one queued request over several frames: a frame's wait, then model setup and another
// wait unless SkipSetup is set, then the draw. With SkipSetup it draws whatever model
// m_poseAthlete still refers to.
engine::Routine AthleteFactory::RenderQueuedImage(ImageConfigPtr imageConfig)
{
    // A stopped routine must not leave the queue waiting on it.
    struct Release
    {
        // A Ref, not a plain pointer, since the guard may run after the factory has been
        // destroyed.
        engine::Ref<AthleteFactory> factory;
        const AthleteImageConfig* config;
        ~Release()
        {
            // Compared with the guard's own request so that a routine ending late does not clear
            // the mark of a newer one. The raw pointer stays valid because the coroutine frame
            // holds the shared pointer longer than this guard.
            if (AthleteFactory* live = factory.Get())
                if (live->m_currentImage.get() == config)
                    live->m_currentImage.reset();
        }
    } release{engine::Ref<AthleteFactory>(this), imageConfig.get()};

    co_yield engine::NextFrame;
    if (!IsImageWanted(*imageConfig))
        co_return;
    if (!imageConfig->SkipSetup) {
        SceneObject* model = CreatePortraitModel(imageConfig->Athlete);
        if (!model)
            co_return;
        m_poseAthlete = model;
        SetOpponentStripIfInDeck(*model, *imageConfig->Athlete);
        // The yaw is drawn anew for each setup, so the same card can come out turned differently.
        model->GetTransform()->SetEulerAngles({0.0f, engine::Random::Range(QUEUED_YAW_MIN, QUEUED_YAW_MAX), 0.0f});
        model->SetActive(true);
        model->GetTransform()->SetPosition(Vector3::Zero());
        model->GetTransform()->SetLocalPosition({imageConfig->Offset[0], imageConfig->Offset[1], imageConfig->Offset[2]});
        co_yield engine::NextFrame;
        // The request may have become void during the wait, in which case the model just built has
        // to go, as no later step would remove it.
        if (!IsImageWanted(*imageConfig)) {
            if (SceneObject* posed = m_poseAthlete.Get())
                engine::Object::Destroy(posed);
            m_poseAthlete.Reset();
            co_return;
        }
    }
    engine::Camera* camera = m_PoseCamera.Get();
    if (!camera)
        co_return;
    camera->SetEnabled(true);
    const engine::RenderTexture& texture = *imageConfig->Texture;
    // With a height of 0 the camera keeps its former aspect.
    if (texture.Height() > 0)
        camera->SetAspect(static_cast<float>(texture.Width()) / static_cast<float>(texture.Height()));
    SceneObject* model = m_poseAthlete.Get();
    // The offset is in world axes and does not turn with the camera: a camera at (10, 2, 5) puts
    // the model at (10, 0.15, 5.6).
    if (model)
        model->GetTransform()->SetPosition(camera->GetTransform()->Position() + QUEUED_MODEL_OFFSET);
    camera->SetTargetTexture(imageConfig->Texture);
    camera->Render();
    camera->SetTargetTexture(nullptr);
    // Cleared as soon as the picture is drawn, so that Update can start the next request; the
    // guard then finds nothing left to clear.
    m_currentImage.reset();
    if (model) {
        model->SetActive(false);
        engine::Object::Destroy(model);
    }
    m_poseAthlete.Reset();
    camera->SetEnabled(false);
}

// Shared setup of both kinds of animated portrait: builds and poses the model, then points the
// given camera at it. Unlike the still paths it leaves the camera enabled with the texture as its
// target and the model alive, so the caller must keep the returned model and remove it later. Null
// means that the model could not be built and the camera was left untouched.
SceneObject* AthleteFactory::PoseAnimated(const AthleteImageConfig& imageConfig, engine::Camera& camera, SceneObject* ballUi,
                                          LightingBallUpdate* ballLight)
{
    SceneObject* model = CreatePortraitModel(imageConfig.Athlete);
    if (!model)
        return nullptr;
    const CardInstance& card = *imageConfig.Athlete;
    model->SetName(ANIMATED_MODEL_NAME);
    const CardCameraDefaults& defaults = PortraitDefaults(card, LRG);
    if (IAthleteModel* look = model->GetComponent<IAthleteModel>())
        look->SetStripColor(true);
    SetOpponentStripIfInDeck(*model, card);
    model->GetTransform()->SetEulerAngles({0.0f, defaults.Rotation, 0.0f});
    model->SetActive(true);
    model->GetTransform()->SetPosition(card.GetCardData().GetTranslation());

    // The ball appears only if the row asks for it, the caller passed one and the model has a hand
    // node; otherwise its parent and visibility stay as they were.
    if (defaults.HasBall && ballUi) {
        const auto* locator = model->GetComponent<IAthleteBallLocator>();
        if (engine::Transform* hand = locator ? locator->GetBallLocator() : nullptr) {
            ballUi->GetTransform()->SetParent(hand, false);
            ballUi->GetTransform()->SetLocalPosition(Vector3::Zero());
            ballUi->SetActive(true);
            if (ballLight)
                ballLight->SetRinLightColor(defaults.RimLightColour);
        }
    }
    Vector3 position = defaults.CamPos;
    // Lower limits for y and z: a smaller value from the row is raised to the limit, a larger one
    // is kept. x is taken as it is.
    position.y = std::max(position.y, PORTRAIT_MIN_CAMERA_HEIGHT);
    position.z = std::max(position.z, PORTRAIT_MIN_CAMERA_Z);
    Aim(camera, position, defaults.CamLookat, defaults.Fov);
    if (auto* animation = model->GetComponent<AthleteAnimationComponent>())
        animation->PlayAnimation(defaults.AnimClip + CLIP_SUFFIX, defaults.FrameScrubTime, AnimationFlag::AnimationNormal);
    camera.SetEnabled(true);
    // A camera passed in by a caller may sit on an inactive object, where enabling the component
    // alone would not be enough.
    camera.GetSceneObject()->SetActive(true);
    // Fixed at square whatever the texture's shape, unlike the stills, which follow the texture.
    camera.SetAspect(1.0f);
    Light(*model, defaults, camera);
    camera.SetTargetTexture(imageConfig.Texture);
    return model;
}

void AthleteFactory::AnimateAthleteImage(const AthleteImageConfig& imageConfig, const std::string& /*animName*/)
{
    // The ball may sit in the old model's hand: it goes back under the factory first.
    if (SceneObject* ball = m_ballUI.Get())
        ball->GetTransform()->SetParent(GetTransform(), false);
    // Removed immediately so that the old and the new model never stand in front of the camera
    // together. This comes before the argument check below, so a request without an athlete or
    // texture still clears the previous portrait.
    if (SceneObject* previous = m_poseAthleteCardUI.Get())
        engine::Object::DestroyImmediate(previous);
    m_poseAthleteCardUI.Reset();
    engine::Camera* camera = m_PoseCameraUI.Get();
    if (!imageConfig.Athlete || !imageConfig.Texture || !camera)
        return;
    m_poseAthleteCardUI = PoseAnimated(imageConfig, *camera, m_ballUI.Get(), m_ballRimLight.Get());
}

// Poses a model for a camera supplied by the caller, so several animated portraits can run side by
// side. Earlier models stay in the list until DisableAnimRenderMultiple removes them.
void AthleteFactory::AnimateAthleteImageMultiple(const AthleteImageConfig& imageConfig, const std::string& /*animName*/,
                                                 engine::Camera* camera, SceneObject* ballUi, LightingBallUpdate* ballLight)
{
    if (!imageConfig.Athlete || !imageConfig.Texture || !camera)
        return;
    SceneObject* model = PoseAnimated(imageConfig, *camera, ballUi, ballLight);
    if (!model)
        return;
    // Model and camera move by the same amount, so the framing does not change: a camera named
    // with a 3 ends up with both shifted by 300 along x. Posing sets absolute positions first, so
    // repeated calls do not add up the shift.
    const Vector3 shift(MultipleOffset(camera->GetSceneObject()->Name()), 0.0f, 0.0f);
    model->GetTransform()->SetPosition(model->GetTransform()->Position() + shift);
    camera->GetTransform()->SetPosition(camera->GetTransform()->Position() + shift);
    m_poseAthleteCardUIMultiple.emplace_back(model);
}

// Switches the animated portrait off but keeps its hidden model, which the next
// AnimateAthleteImage or DisableAnimRenderByForce destroys.
void AthleteFactory::DisableAnimRender()
{
    engine::Camera* camera = m_PoseCameraUI.Get();
    if (camera)
        camera->SetTargetTexture(nullptr);
    m_currentImage.reset();
    if (SceneObject* ball = m_ballUI.Get()) {
        ball->SetActive(false);
        // The ball leaves the model's hand here, so that destroying the model later does not take
        // the shared ball with it.
        ball->GetTransform()->SetParent(GetTransform(), false);
    }
    if (SceneObject* model = m_poseAthleteCardUI.Get())
        model->SetActive(false);
    if (camera)
        camera->SetEnabled(false);
}

void AthleteFactory::DisableAnimRenderByForce()
{
    // Has to come first, because it moves the ball out of the model that is destroyed next.
    DisableAnimRender();
    if (SceneObject* model = m_poseAthleteCardUI.Get())
        engine::Object::DestroyImmediate(model);
    m_poseAthleteCardUI.Reset();
}

// Removes the models of all side-by-side portraits, passing over those already gone. The callers'
// cameras are not touched: they stay enabled and keep their target textures until their owners
// change that.
void AthleteFactory::DisableAnimRenderMultiple()
{
    for (SceneObject* model : Live(m_poseAthleteCardUIMultiple))
        engine::Object::DestroyImmediate(model);
    m_poseAthleteCardUIMultiple.clear();
}
