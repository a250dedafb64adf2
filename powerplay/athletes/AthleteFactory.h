#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "app/cards/AthletePictures.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "gamedata/athletes/AthleteDataResource.h"
#include "powerplay/athletes/AthleteLinks.h"
#include "powerplay/athletes/AthletePortraitCache.h"
#include "powerplay/court/CourtLinks.h"

class AthleteComponent;
class AthleteComponentBase;
class CardCameraDefaultsDataResource;
struct CardCameraDefaults;
class CardInstance;
class DWKGameWorld;
class IAthleteModel;

namespace engine {
class Camera;
class Material;
class Template;
class Texture;
namespace ui {
class RawImage;
class RectTransform;
}  // namespace ui
}  // namespace engine

/// Makes the 3D athletes from cards and keeps a match's athletes: both line-ups' models (which it
/// owns, as children), the athletes on the court in activation order and the player's athlete.
/// Found through the singleton registry. The lists hold Refs: a model destroyed elsewhere drops
/// out of every lookup. Main thread only.
class AthleteFactory : public engine::Behaviour, public ICourtAthleteFactory
{
public:
    using EAthletePreThrowMovement = AthleteDataResource::EAthletePreThrowMovement;

    static constexpr int NUMBERS_PER_PAGE = 23;
    static constexpr float numbersPixelSizeX = 0.25f;
    static constexpr float numbersPixelSizeY = 1.0f / 6.0f;
    static constexpr int NUM_TATTOO_SHEETS = 6;
    static constexpr float CENTER_HEIGHT_SCALE = 1.078f;
    static constexpr float GUARD_HEIGHT_SCALE = 0.913f;
    static constexpr float FORWARD_HEIGHT_SCALE = 1.0f;
    static constexpr float COURT_HALF_WIDTH = 7.6f;
    static constexpr float COURT_HALF_LENGTH = 14.35f;

    /// A model of the card's position (centre, guard or forward), switched off, under the
    /// factory; with an athlete data component when asked. Throws std::invalid_argument for a
    /// card of any other position.
    engine::SceneObject* CreateAthlete(const std::shared_ptr<CardInstance>& cardInstance, bool addAthleteData);
    void CreateTeamAthletes() override;
    void SetTeamStrip(bool playersTeam);
    /// Takes every athlete off the court, then destroys both line-ups' models.
    void CleanUpModels();
    void Initialise() override;

    void SetPlayerNumberInMat(engine::Material& mat, int stripNumber);
    void SetTattooSheet(engine::Material& mat, const std::string& sheetName);

    /// Stands it on the floor at the position, turned `rotation` degrees about y, switched on.
    void ActivateAthlete(engine::SceneObject* athlete, const engine::Vector3& position, float rotation, bool setVisible);
    void DeactivateAthlete(engine::SceneObject* athlete);
    void RemoveAthlete(engine::SceneObject* athlete) { DeactivateAthlete(athlete); }
    void RemoveAllAthletes();
    void SetAthleteHeightInPowerPlay(engine::SceneObject* athlete);

    // Role placements: each returns the athlete placed, or none (changing nothing) when the id
    // names no athlete of that side. The behaviour components are those registered for the roles
    // (AthleteRoles); a role nobody registered leaves its athlete placed without one.
    engine::SceneObject* AddPlayerAthlete(int athleteId, EAthletePreThrowMovement prethrowMovement, const engine::Vector3& position,
                                          float prethrowMovementSpeedScalar, const engine::Vector3& destination, float rotation,
                                          float destinationRotation, float prethrowMovementStartT);
    engine::SceneObject* AddReceiver(int athleteId, EAthletePreThrowMovement prethrowMovement, const engine::Vector3& position,
                                     float prethrowMovementSpeedScalar, const engine::Vector3& destination, float rotation,
                                     float destinationRotation, float prethrowMovementStartT);
    engine::SceneObject* AddOppositionBlocker(int athleteId, EAthletePreThrowMovement prethrowMovement, const engine::Vector3& position,
                                              float prethrowMovementSpeedScalar, const engine::Vector3& destination, float rotation,
                                              float destinationRotation, float prethrowMovementStartT);
    engine::SceneObject* AddOppositionAttacker(int athleteId, EAthletePreThrowMovement prethrowMovement, const engine::Vector3& position,
                                               float prethrowMovementSpeedScalar, const engine::Vector3& destination, float rotation,
                                               float destinationRotation, float prethrowMovementStartT);
    engine::SceneObject* AddOppositionPasser(int athleteId, EAthletePreThrowMovement prethrowMovement, const engine::Vector3& position,
                                             float prethrowMovementSpeedScalar, const engine::Vector3& destination, float rotation,
                                             float destinationRotation, float prethrowMovementStartT);
    engine::SceneObject* AddOppositionShooter(int athleteId, EAthletePreThrowMovement prethrowMovement, const engine::Vector3& position,
                                              float prethrowMovementSpeedScalar, const engine::Vector3& destination, float rotation,
                                              float destinationRotation, float prethrowMovementStartT);
    engine::SceneObject* AddFriendlyPasser(int athleteId, EAthletePreThrowMovement prethrowMovement, const engine::Vector3& position,
                                           float prethrowMovementSpeedScalar, const engine::Vector3& destination, float rotation,
                                           float destinationRotation, float prethrowMovementStartT);
    engine::SceneObject* AddCutsceneAthlete(int athleteId, bool friendly, const engine::Vector3& position, const std::string& animName,
                                            bool attachBall);
    static bool IsAthletePositionValid(const engine::Vector3& position);
    /// Has the receivers and blockers on the court turn toward where the ball will go: the ball
    /// holder's destination when it has a behaviour, else the ball (the origin without a court).
    void UpdateAllAthleteTransforms();

    engine::SceneObject* GetFriendlyAthleteById(int athleteId);
    engine::SceneObject* GetOppositionAthleteById(int athleteId);
    engine::SceneObject* GetInactiveFriendlyAthlete() const;
    /// Shuffles the opponent's line-up list in place first.
    engine::SceneObject* GetInactiveOppositionAthlete();
    void SetPlayerAthlete(engine::SceneObject* athlete) { m_playerAthlete = engine::Ref<engine::SceneObject>(athlete); }
    engine::SceneObject* GetPlayerAthlete() const override { return m_playerAthlete.Get(); }
    /// A new list: the player's models, then the opponent's. Valid for the current frame.
    std::vector<engine::SceneObject*> GetAthletes() const;
    std::vector<engine::SceneObject*> GetTeamAthletes(bool playersTeam) const;
    std::vector<engine::SceneObject*> GetActiveAthletes(bool bothTeams, bool playersTeam, bool includePlayerAthlete) override;
    ICourtAthlete* GetAthleteBase(engine::SceneObject* athlete) override;
    AthleteComponentBase* GetAthleteBaseComponent(engine::SceneObject* athlete) const;
    /// The first component of T on the athlete not marked destroyed, or none.
    template <class T>
    static T* GetAthleteComponent(engine::SceneObject* athlete);
    /// The first athlete on the court with an attacker, shooter or passer behaviour or the tip-off marker.
    engine::SceneObject* GetOppositionAttacker() const override;
    /// The first athlete on the court holding the ball.
    engine::SceneObject* GetBallHolder() const;
    int GetReceiverCount() const;
    int GetTeamTotalStat(bool defense, bool playersTeam) const;
    bool IsActive(const engine::SceneObject* athlete) const;

    // Card portraits: a model posed by the card camera table and rendered into a widget's texture,
    // once (still) or every frame under a camera (animated).
    using ImageConfigPtr = std::shared_ptr<AthleteImageConfig>;
    static constexpr float PORTRAIT_MIN_CAMERA_HEIGHT = 1.8f;
    static constexpr float PORTRAIT_MIN_CAMERA_Z = 2.4f;
    static constexpr float QUEUED_YAW_MIN = 140.0f;
    static constexpr float QUEUED_YAW_MAX = 170.0f;
    static constexpr const char* ANIMATED_MODEL_NAME = "Athlete3d";

    /// A new texture of `dimensions`, measured from the image where a dimension is negative; the
    /// default size when either side is then 0.
    static std::shared_ptr<engine::RenderTexture> CreateAthleteTextureForImage(const engine::ui::RawImage& image,
                                                                               const float (&dimensions)[2]);
    static engine::Vector2 GetPixelSize(const engine::ui::RectTransform& rect);
    /// Renders a still portrait now; nothing without a card, a texture or the pose camera.
    void TakeAthleteImage2(const AthleteImageConfig& imageConfig);
    /// Queues a still portrait. The requester cancels it by clearing its card; a request whose
    /// card or texture is gone when its turn comes is dropped.
    void TakeAthleteImage(ImageConfigPtr imageConfig);
    /// Replaces the animated portrait of the factory's UI camera; `animName` is not used, the
    /// clip comes from the camera table.
    void AnimateAthleteImage(const AthleteImageConfig& imageConfig, const std::string& animName);
    /// One more animated portrait through the caller's camera, ball and ball light, kept beside
    /// the others and moved along x by the digit in the camera's name.
    void AnimateAthleteImageMultiple(const AthleteImageConfig& imageConfig, const std::string& animName, engine::Camera* camera,
                                     engine::SceneObject* ballUi, LightingBallUpdate* ballLight);
    void DisableAnimRender();
    void DisableAnimRenderByForce();
    void DisableAnimRenderMultiple();
    /// The cameras and ball portraits use, made under the factory; called once by the set-up.
    void CreatePortraitRig();

    /// Time the still portraits waiting for their render may take in one frame (at least one renders).
    static constexpr double STILL_PORTRAIT_BUDGET_SECONDS = 0.004;
    /// The shared still portraits of the card widgets, rendered from the factory's Update.
    const AthletePortraitCache& StillPortraits() const { return m_stillPortraits; }
    /// The still portrait of `key` from the shared ones (see AthletePortraitCache::Get); one queued
    /// for its render brings the factory's Update back.
    std::shared_ptr<engine::RenderTexture> StillPortrait(const AthletePortraitCache::Key& key, const AthleteImageConfig& config,
                                                         const AthletePortraitCache::MakeTexture& make, int frame);
    /// The card's athlete at that size in the strip it wears now (the opponent's for a card of the
    /// opponent's deck, in that team's current strip and colours).
    static AthletePortraitCache::Key StillPortraitKey(const CardInstance& card, int width, int height);

    const ImageConfigPtr& CurrentImage() const { return m_currentImage; }
    const std::deque<ImageConfigPtr>& PendingImages() const { return m_pendingImages; }
    engine::SceneObject* PoseAthleteCardUI() const { return m_poseAthleteCardUI.Get(); }
    std::vector<engine::SceneObject*> PoseAthletesCardUIMultiple() const { return Live(m_poseAthleteCardUIMultiple); }

    engine::Ref<engine::Camera> m_PoseCamera;
    engine::Ref<engine::Camera> m_PoseCameraUI;
    engine::Ref<engine::SceneObject> m_ballUI;
    engine::Ref<LightingBallUpdate> m_ballRimLight;
    engine::Vector3 m_offsetCenter;
    engine::Vector3 m_offsetGuard;
    engine::Vector3 m_offsetForward;
    /// The card camera table; the data controller's while none is set.
    const CardCameraDefaultsDataResource* m_cardCameraDefaults = nullptr;

    std::shared_ptr<engine::Template> m_forwardAthleteTemplate;
    std::shared_ptr<engine::Template> m_centerAthleteTemplate;
    std::shared_ptr<engine::Template> m_guardAthleteTemplate;
    std::vector<std::shared_ptr<engine::Texture>> m_textureNumbers;
    std::vector<std::shared_ptr<engine::Texture>> m_textureNumbersAlpha;
    std::vector<std::shared_ptr<engine::Texture>> m_textureTattoo;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    using AthleteList = std::vector<engine::Ref<engine::SceneObject>>;

    // Portraits.
    const CardCameraDefaults& PortraitDefaults(const CardInstance& card, std::string_view cardSize) const;
    /// A portrait model of the card, switched off; none (logged) when the card has no model.
    engine::SceneObject* CreatePortraitModel(const std::shared_ptr<CardInstance>& card);
    /// The opponent's strip when the card sits in the opponent's deck.
    void SetOpponentStripIfInDeck(engine::SceneObject& model, const CardInstance& card) const;
    engine::SceneObject* PoseAnimated(const AthleteImageConfig& imageConfig, engine::Camera& camera, engine::SceneObject* ballUi,
                                      LightingBallUpdate* ballLight);
    engine::Routine RenderQueuedImage(ImageConfigPtr imageConfig);
    static bool IsImageWanted(const AthleteImageConfig& imageConfig);

    engine::SceneObject* PlaceForRole(engine::SceneObject* athlete, EAthleteRole role, const AthleteRolePlacement& placement,
                                      bool visible, bool holdsBall);
    static void HoldBall(engine::SceneObject* athlete);
    static engine::SceneObject* FindById(const AthleteList& list, int athleteId);
    static bool Contains(const AthleteList& list, const engine::SceneObject* athlete);
    static std::vector<engine::SceneObject*> Live(const AthleteList& list);

    engine::Ref<DWKGameWorld> m_gameWorld;
    engine::Ref<engine::SceneObject> m_playerAthlete;
    AthleteList m_activeAthletes;
    AthleteList m_friendlyAthletes;
    AthleteList m_oppositionAthletes;

    ImageConfigPtr m_currentImage;
    std::deque<ImageConfigPtr> m_pendingImages;
    engine::Ref<engine::SceneObject> m_poseAthlete;
    engine::Ref<engine::SceneObject> m_poseAthleteCardUI;
    AthleteList m_poseAthleteCardUIMultiple;
    std::shared_ptr<IAthletePictures> m_pictures;
    AthletePortraitCache m_stillPortraits;
};

template <class T>
T* AthleteFactory::GetAthleteComponent(engine::SceneObject* athlete)
{
    if (!athlete)
        return nullptr;
    for (T* component : athlete->GetComponents<T>()) {
        if (!component->IsDestroyed())
            return component;
    }
    return nullptr;
}
