/*
 * Fills and drives one friend row. UpdateUI writes the name, asks for the picture, which arrives
 * later through a callback, and then looks up the gift cooldown. A cooldown other than zero
 * unticks and disables the row, after which Toggle does nothing and SetSelected no longer touches
 * the check boxes.
 */
#include "multiplayer/social/FacebookFriendHolder.h"

#include <algorithm>
#include <limits>
#include <string>

#include "app/DWKUtils.h"
#include "backend/User.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "multiplayer/social/SocialGiftingLinks.h"
#include "multiplayer/social/SocialGiftingManager.h"

namespace {

/// Only an all-digit id goes into the address, so a friend's stored id cannot change its path.
bool AllDigits(const std::string& text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void Show(const engine::Ref<engine::SceneObject>& object, bool shown)
{
    if (object)
        object->SetActive(shown);
}

}  // namespace

void FacebookFriendHolder::SetSelected(bool value)
{
    // Stored even for a disabled row, so Selected() reports the value although the boxes stay
    // hidden.
    m_selected = value;
    if (!m_enabled)
        return;
    Show(CheckBoxFull, value);
    Show(CheckBoxEmpty, !value);
}

void FacebookFriendHolder::Toggle()
{
    if (m_enabled)
        SetSelected(!m_selected);
}

void FacebookFriendHolder::UpdateUI(ISocialGiftingLinks& links)
{
    if (!m_friendData)
        return;
    if (UsernameText)
        UsernameText->SetText(m_friendData->Name());

    const auto& service = m_friendData->PrimaryAuthService();
    if (service && service->ID() && AllDigits(*service->ID())) {
        // The picture may arrive after the row or its image is gone, so the callback holds a Ref
        // and tests it before use.
        engine::Ref<FacebookFriendHolder> self(this);
        links.RequestPicture(links.GraphBaseUrl() + *service->ID() + "/picture?type=large",
                             [self](const std::shared_ptr<engine::Texture2D>& texture) {
                                 if (!self || !texture || !self->ProfilePicture)
                                     return;
                                 self->ProfilePicture->SetSprite(std::make_shared<engine::Sprite>(
                                     "FriendPicture", texture, engine::Rect{0.0f, 0.0f, PICTURE_SIZE, PICTURE_SIZE},
                                     engine::Vector2{0.5f, 0.5f}, PICTURE_PIXELS_PER_UNIT));
                             });
    }

    // Without a gifting manager the cooldown counts as 0 and the row stays as it is.
    const auto* gifting = FindSingleton<SocialGiftingManager>();
    const std::int64_t remaining =
        gifting ? gifting->GetCooldownTimeRemainingForFriend(std::to_string(m_friendData->OrvaneID())) : 0;
    if (remaining == 0)
        return;
    m_selected = false;
    m_enabled = false;
    if (Btn)
        Btn->SetInteractable(false);
    Show(CheckBoxFull, false);
    Show(CheckBoxEmpty, false);
    Show(TextResend, true);
    Show(TextResendTime, true);
    if (TextResendTime) {
        if (auto* label = TextResendTime->GetComponent<engine::ui::Text>()) {
            // Clamped before narrowing: 3,000,000,000 becomes 2,147,483,647 instead of wrapping to
            // a negative time.
            const auto clamped = static_cast<std::int32_t>(
                std::clamp<std::int64_t>(remaining, std::numeric_limits<std::int32_t>::min(),
                                         std::numeric_limits<std::int32_t>::max()));
            label->SetText(DWKUtils::GetExpiryTimeFormattedAlternate(clamped, false));
        }
    }
}
