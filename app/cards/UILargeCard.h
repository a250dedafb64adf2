#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/animation/UIAnimationComp.h"
#include "app/cards/CardWidgetLinks.h"
#include "app/cards/UiAthleteCardImage.h"
#include "app/ui/LocaliseText.h"
#include "app/web/WhiteFlashAnimation.h"
#include "core/game/SharedVariables.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gamedata/cards/CardDatabase.h"
#include "gamedata/cards/CardInstance.h"

/// The large athlete card of the full-screen view, the reveals and the prize lists: full name,
/// stats, the long position name, a crest, frames and stars by the card's evolution range, and an
/// animated picture. Refilled in place: every Load resets the look it applies. Parts are bound by
/// the layout and may be absent.
class UILargeCard : public engine::Behaviour
{
public:
    using Node = engine::Ref<engine::SceneObject>;
    using Label = engine::Ref<engine::ui::Text>;

    static constexpr const char* FULL_STATS_SEQUENCE = "fullscreen_full_stats_anim_seq";
    static constexpr float FULL_STATS_DELAY = 0.2f;
    static constexpr engine::Color WHITE_TINT{0.9f, 0.85f, 0.9f, 1.0f};
    static constexpr engine::Color LEGEND_TINT{1.0f, 0.52f, 0.0f, 1.0f};

    /// Without an instance it shows the card of the shared id and level.
    void Load(std::shared_ptr<CardInstance> instance, bool stopAllAnimations);
    /// As Load for one of several cards animated at once, each through its own camera; neither
    /// the other pictures nor the card's clips are stopped.
    void LoadMultiple(engine::Camera* camera, engine::SceneObject* ballUi, LightingBallUpdate* ballLight,
                      std::shared_ptr<CardInstance> instance, bool stopAllAnimations);
    /// The text stays until the next Load, which brings the localised position back.
    void SetPositionText(const std::string& newText);
    /// Flashes the full-screen view over to the maximum stats or back.
    void UpdateFullscreenDisplayStatsImpl(bool full_stats);
    void UpdateFullscreenDisplayStats(bool /*full_stats*/) {}
    void GAOnFullscreenCardFullStatClick(bool /*show*/) {}

    /// None while nothing was shown or the card was unknown.
    const std::shared_ptr<CardInstance>& GetCardInstance() const { return m_cardInstance; }

    engine::Ref<UiAthleteCardImage> CardImage;
    std::shared_ptr<IntVariable> m_largeCardId;
    std::shared_ptr<IntVariable> m_largeCardlvl;
    Label m_name;
    Label m_attack;
    Label m_defense;
    Label m_level;
    Label m_heigth;
    Label m_maxLevel;
    engine::Ref<LocaliseText> m_positionShort;
    Node m_cardBlueFrame;
    engine::Ref<engine::ui::Image> m_cardTopFrame, m_cardBottomFrame;
    Node m_cardWhiteTopFrame, m_cardWhiteBottomFrame;
    Node m_frameBorderGold;
    Node m_crestBronze, m_crestSilver, m_crestGold, m_crestSuperGold, m_crestDiamond, m_crestMega;
    Node m_darkenator;
    Label m_cashValue;
    Node m_cashNode;
    std::vector<Node> m_starsSet;
    std::vector<Node> m_emptyStars;
    std::vector<Node> m_fillBronzeStars, m_fillSilverStars, m_fillGoldStars, m_fillSuperGoldStars,
        m_fillDiamondStars, m_fillLegendStars;
    Node FuseSiluete;
    Node CardImageNode;
    engine::Ref<ICardFullScreenView> CardFullScreenPopulator;
    engine::Ref<UIAnimationComp> m_animComponent;
    engine::Ref<WhiteFlashAnimation> m_3DWhiteFlash;
    Node maxStatInfo, maxStatPreview;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct PictureCamera
    {
        engine::Camera* camera = nullptr;
        engine::SceneObject* ballUi = nullptr;
        LightingBallUpdate* ballLight = nullptr;
    };

    void Fill(std::shared_ptr<CardInstance> instance, const PictureCamera* multiple, bool stopAllAnimations);
    void ResetLook();
    void ApplyLook(int range, int step);
    void ShowEmpty();

    std::shared_ptr<CardInstance> m_cardInstance;
    engine::Ref<CardDatabase> cardDatabase;
};
