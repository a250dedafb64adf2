#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

/// The reveal screen "CardRevealTest": the pack model "CardReveal/card_reveal" of the built-in
/// resources (the pack on "3dPack" with the draft animator, the card, the scissors, the burn
/// background, three particle emitters, the swipe trail and the five pack materials), with the
/// reveal's controller, receivers and UI wired over it.
struct CardRevealScene
{
    static constexpr std::string_view MODEL_NAME = "CardReveal/card_reveal";
    static constexpr std::string_view SKILLS_CLIPS = "UIAnim/CardRevealTest/SkillsPanel";
    static constexpr std::string_view BACKGROUND_CLIPS = "UIAnim/CardRevealTest/Background";
    /// The pack materials, in the order of their indices.
    static constexpr std::array<std::string_view, 5> PACK_MATERIALS = {"Friend", "Gold", "Premium", "Super", "Champion"};
    /// The most cards a draft reveals; the draft animator calls "SkillIn" for each index below it.
    static constexpr int MAX_CARDS = 5;

    static void Register();
    /// What the reveal's content lacks, one line each naming the asset and the part or state;
    /// empty when the screen can run. Needs a running engine; builds the model once and removes it.
    static std::vector<std::string> CheckContent();
};
