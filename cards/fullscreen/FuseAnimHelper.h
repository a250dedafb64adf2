#pragma once

#include "engine/AnimationClip.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"

class CardFullScreenPopulator;

/// On the full-screen card's evolve effect: the clip's "ShowHiddenCardFuse" event reveals the
/// trade-up result hidden behind its silhouette.
class FuseAnimHelper : public engine::Behaviour, public engine::IAnimationEventReceiver
{
public:
    static constexpr const char* SHOW_HIDDEN_CARD = "ShowHiddenCardFuse";

    void ShowHiddenCardFuse();
    bool ReceiveAnimationEvent(const engine::AnimationEvent& event) override;

    engine::Ref<CardFullScreenPopulator> m_cardFullScreen;
};
