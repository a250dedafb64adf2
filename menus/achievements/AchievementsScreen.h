#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "rules/achievements/AchievementsLinks.h"

class LocaliseText;
class UIAnimationComp;

namespace engine {
class SceneObject;
namespace ui {
class Text;
}
}  // namespace engine

/// One row of the achievements list: an achievement's tier marks, reward and progress, or the
/// gallery achievement's. Every reference is set up with the row and may be none; the part it
/// drives is then skipped. Main thread.
class AchievementTemplete : public engine::Behaviour, public IAchievementRow
{
public:
    static constexpr std::string_view FAME_ACHIEVEMENT = "reach_fame_level";
    static constexpr const char* COMPLETE_ANIMATION = "achievement_setpos_complete";
    static constexpr const char* TIER_COMPLETE_ANIMATION = "achievement_setpos_tier_complete";
    static constexpr const char* ACTIVE_ANIMATION = "achievement_setpos_active";
    static constexpr const char* GALLERY_SUFFIX = "_gallery";
    static constexpr const char* COMPLETE_KEY = "ACHIEVEMENT_COMPLETE";
    static constexpr const char* DONE_SUFFIX = "_DONE";
    static constexpr const char* GALLERY_NAME_KEY = "GALLERY_ACHIEVEMENT_NAME";
    static constexpr const char* GALLERY_COMPLETE_KEY = "GALLERY_ACHIEVEMENT_COMPLETE";
    static constexpr const char* GALLERY_DESCRIPTION_KEY = "GALLERY_ACHIEVEMENT_DESCRIPTION";

    const std::string& Id() const { return id; }
    void Id(std::string value) { id = std::move(value); }

    void RefreshAchievement() override;
    UIAnimationComp* GetAnimComp() const { return m_uiAnimComp.Get(); }
    std::string GetId() const override { return id; }
    /// Stops the row's clips, then plays the sequence "achievement_collect": "achievement_claim_reward",
    /// the active pose ("_gallery" for the gallery row), the claim, the row's refresh while it is
    /// live, and "achievement_new_tier", each clip 0.3 s before the next step. False without a
    /// sequence manager.
    bool PlayCollectSequence(bool gallery, std::function<void()> claim) override;
    /// The collect button: the click, then the manager's claim of the row's tier.
    void OnAchievementCollectClick();
    /// Every reward label shows the amount with thousands separators.
    void SetRewardText(int amount);
    /// The first direct child of `parent` named `name`; none without one.
    static engine::SceneObject* GetFirstChildWithTag(const std::string& name, engine::SceneObject* parent);
    bool IsGallery() const { return id.empty() || id == "none"; }

    std::string id;
    bool m_isGallery = false;
    engine::Ref<UIAnimationComp> m_uiAnimComp;
    engine::Ref<engine::SceneObject> m_tierlevels;
    engine::Ref<engine::SceneObject> m_reward;
    engine::Ref<engine::SceneObject> m_cash, m_card, m_gold, m_cardCoin;
    engine::Ref<engine::SceneObject> m_cardHolder;
    engine::Ref<engine::SceneObject> m_progress;
    engine::Ref<engine::SceneObject> m_progressBar;
    engine::Ref<LocaliseText> m_headingText, m_descriptionText;
    engine::Ref<engine::ui::Text> m_progressText;
    std::vector<engine::Ref<engine::ui::Text>> m_rewardTexts;

protected:
    void Start() override;

private:
    void Play(const std::string& clip);
};

/// The achievements list "AchievementsList": the fame achievement first, the others in table
/// order, then the gallery row. Filled each time it is enabled. Main thread.
class AchievementsPopulator : public engine::Behaviour
{
public:
    static constexpr const char* SCENE_NAME = "AchievementsList";
    static constexpr std::string_view CLIPS = "UIAnim/AchievementsList/Row";

    /// Gives the rows their ids: the table's order with the fame achievement swapped into the
    /// first place; rows past the table's ids keep theirs.
    void Populate();
    void Refresh();
    void PopulateAndRefresh();

    static void Register();
    /// The text keys the list shows by name.
    static std::vector<std::string> Keys();
    /// One line per clip the rows play that their clip file lacks.
    static std::vector<std::string> CheckContent();

    std::vector<engine::Ref<AchievementTemplete>> m_achievements;
    engine::Ref<AchievementTemplete> galleryAchievement;
    engine::Ref<engine::SceneObject> achievementList;

protected:
    void OnEnable() override;
};
