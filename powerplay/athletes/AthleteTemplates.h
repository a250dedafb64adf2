#pragma once

#include <memory>
#include <string_view>

class AnimationInfo;
class AthleteFactory;

/// The athlete templates of the built-in resources: one per card position, each the body model
/// "Athletes/athlete_model" (animated by "Athletes/athlete_controller") with the animation driver,
/// its length table "Athletes/athlete_lengths" and the marker receiver that relays the body's
/// clip events. The model assembly adds the chosen parts later.
class AthleteTemplates
{
public:
    static constexpr std::string_view FORWARD_TEMPLATE = "Athlete Forward";
    static constexpr std::string_view CENTER_TEMPLATE = "Athlete Center";
    static constexpr std::string_view GUARD_TEMPLATE = "Athlete Guard";
    static constexpr std::string_view MODEL_NAME = "Athletes/athlete_model";
    static constexpr std::string_view LENGTHS_FILE = "Athletes/athlete_lengths.json";
    static constexpr std::string_view HEAD_LOCATOR = "HeadLocator";
    static constexpr int NUMBER_PAGES = 5;

    /// Adds the three templates to Resources (replacing any of those names).
    static void Register();
    /// Gives the factory the templates (registering them when needed), the number atlas pages
    /// and the tattoo sheets.
    static void Configure(AthleteFactory& factory);
    /// The length table from the content folder; an empty one, logged, when it is missing or bad.
    static std::shared_ptr<AnimationInfo> LoadLengths();
    /// Builds each template, checks that every state of the length table is in the controller
    /// with that length and every controller state has a length, and that the number pages and
    /// tattoo sheets load, logging an error for each fault. True when nothing is wrong.
    static bool CheckContent();
};
