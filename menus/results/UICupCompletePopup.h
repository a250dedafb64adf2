#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "match/PopupShare.h"

class DraftTokensDataResource;
class LocaliseText;
class SinglePlayerMatchesDataResource;
class UIAnimCleaner;
class UIAnimationComp;
class UICard;

namespace engine {
class SceneObject;
class Sprite;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

/// "CupCompletePopup": announces a cleared campaign cup and shows its prize, which already waits
/// in the inbox; its button leads there. Opened by the campaign map after the cup's story.
class UICupCompletePopup : public engine::Behaviour, public PopupShareHandlers<UICupCompletePopup>
{
public:
    static constexpr std::string_view SCENE_NAME = "CupCompletePopup";
    static constexpr std::string_view OFFICE_MENU = "OfficeMenu";
    static constexpr std::string_view SHARE_SEQUENCE = "CupCompleteShare";

    // Layout, set by the scene builder.
    engine::Ref<UIAnimationComp> m_windowAnim, m_shareAnim;
    engine::Ref<engine::ui::Text> m_cupNumber, m_currencyLabel;
    engine::Ref<UICard> m_athleteCard;
    engine::Ref<engine::SceneObject> m_inventoryCardHolder, m_cardHolderNode;
    /// One per map block.
    std::vector<std::shared_ptr<engine::Sprite>> m_zoneImages;
    engine::Ref<engine::ui::Image> m_zoneImage;
    /// One per draft type, by `DraftType`.
    std::vector<engine::Ref<engine::SceneObject>> m_draftTokenNodes;
    engine::Ref<engine::SceneObject> m_googleBadge, m_iosBadge;
    /// The data controller's tables when not set.
    const SinglePlayerMatchesDataResource* m_matchesTable = nullptr;
    const DraftTokensDataResource* m_draftTokensTable = nullptr;

    void GADoCupCompletePopup();
    void GAGoToInboxFromCupComplete();
    void ChangeToOffice();
    PopupShare Share() const;

protected:
    void Start() override { GADoCupCompletePopup(); }

private:
    void ShowPrize(const struct SinglePlayerMatch& record);
};

/// "CupCompletePopupElite": announces a cleared elite cup with one to three stars and the items
/// of each newly reached star level.
class UICupCompletePopupElite : public engine::Behaviour, public PopupShareHandlers<UICupCompletePopupElite>
{
public:
    static constexpr std::string_view SCENE_NAME = "CupCompletePopupElite";
    static constexpr int STAR_LEVELS = 3;
    static constexpr std::string_view SHARE_SEQUENCE = "CupCompleteEliteShare";

    // Layout, set by the scene builder.
    engine::Ref<UIAnimationComp> m_windowAnim, m_shareAnim;
    engine::Ref<engine::ui::Text> m_cupNumber;
    engine::Ref<LocaliseText> m_clearedLabel;
    /// The layouts for one, two and three prizes.
    std::array<engine::Ref<engine::SceneObject>, STAR_LEVELS> m_prizeNodes;
    /// Bronze, silver, gold.
    std::array<std::shared_ptr<engine::Sprite>, STAR_LEVELS> m_starSprites;
    std::vector<engine::Ref<engine::ui::Image>> m_starImages;
    engine::Ref<engine::SceneObject> m_googleBadge, m_iosBadge;
    engine::Ref<UIAnimCleaner> m_animCleaner;
    /// The data controller's table when not set.
    const SinglePlayerMatchesDataResource* m_matchesTable = nullptr;

    void GADoCupCompletePopupElite();
    void GAGoToInboxFromCupComplete();
    void ChangeToOffice();

    PopupShare Share() const;

protected:
    void Start() override { GADoCupCompletePopupElite(); }
};
