#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Template;
}  // namespace engine

class AnimationInfo;
class AthleteFactory;
class CardDatabase;

/// The athlete templates of the built-in resources: one per card position, each the body model
/// "Athletes/athlete_model" (animated by "Athletes/athlete_controller") with the animation driver,
/// its length table "Athletes/athlete_lengths", the marker receiver that relays the body's clip
/// events and the model assembly wired to the model's named parts, which adds the card's parts
/// when the athlete is made.
class AthleteTemplates
{
public:
    static constexpr std::string_view FORWARD_TEMPLATE = "Athlete Forward";
    static constexpr std::string_view CENTER_TEMPLATE = "Athlete Center";
    static constexpr std::string_view GUARD_TEMPLATE = "Athlete Guard";
    static constexpr std::string_view MODEL_NAME = "Athletes/athlete_model";
    static constexpr std::string_view LENGTHS_FILE = "Athletes/athlete_lengths.json";
    static constexpr std::string_view HEAD_LOCATOR = "HeadLocator";
    /// The holder of the model's heads, named "Head01", "Head02", … by their head numbers.
    static constexpr std::string_view HEADS = "Heads";
    static constexpr std::string_view COLOUR_ATLAS = "Athletes/hair_acc_colour_atlas";
    static constexpr int NUMBER_PAGES = 5;

    /// Adds the three templates to Resources (replacing any of those names).
    static void Register();
    /// The template to make a card's athlete of: for one of the three, a copy of the same name that
    /// builds only the model's head of that number (every head when the model has no such head,
    /// for Load to fall back on); any other template as it is.
    static std::shared_ptr<engine::Template> WithHead(const std::shared_ptr<engine::Template>& athlete, int headVariant);
    /// Gives the factory the templates (registering them when needed), the number atlas pages
    /// and the tattoo sheets.
    static void Configure(AthleteFactory& factory);
    /// The length table from the content folder; an empty one, logged, when it is missing or bad.
    static std::shared_ptr<AnimationInfo> LoadLengths();
    /// Builds each template, checks that every state of the length table is in the controller
    /// with that length and every controller state has a length, and that the number pages and
    /// tattoo sheets load, logging an error for each fault. True when nothing is wrong.
    static bool CheckContent();
    /// Checks that every card's looks name parts the models have: a head of the template, and
    /// hair, beard and accessory models at the paths the model assembly builds, colours within
    /// the atlas and tattoos within a sheet. One line per fault.
    static std::vector<std::string> CheckCardLooks(const CardDatabase& cards);
};
