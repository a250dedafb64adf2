#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

class DraftList;

namespace engine {
class SceneObject;
namespace ui {
class Text;
}
}  // namespace engine

/// One group of odds rows in an odds popup.
struct ProbabilityLayout
{
    engine::Ref<engine::SceneObject> m_probability;
    std::vector<engine::Ref<engine::ui::Text>> m_probabiltyTexts;

    /// Row `index` shows the value rounded to a whole percent, a half to the even neighbour.
    void SetProbability(int index, float value);
    void SetActive(bool active);
};

/// The first server draft list of that name; none without the server manager or the list.
std::shared_ptr<const DraftList> FindServerDraftList(std::string_view name);

/// "AthletesOddsPopup": the rarity odds of the premium draft list, each scaled by the chance of
/// not drawing from its featured short list, and that chance itself.
class AthletesOddsPopup : public engine::Behaviour
{
public:
    static constexpr std::string_view SCENE_NAME = "AthletesOddsPopup";

    /// Fills the rows from the list; nothing without one.
    void Fill(const DraftList* list);

    ProbabilityLayout m_bronceProbability, m_silverProbability, m_goldProbability, m_platinumProbability,
        m_diamondProbability, m_legendsProbability;
    engine::Ref<engine::ui::Text> m_selectFromChanceText;

protected:
    void Start() override;
};

/// "FriendOddsPopup": the card-kind odds of today's friend draft list.
class FriendOddsPopup : public engine::Behaviour
{
public:
    static constexpr std::string_view SCENE_NAME = "FriendOddsPopup";

    void Fill(const DraftList* list);

    ProbabilityLayout m_athleteProbability, m_cashProbability, m_evoProbaility, m_expoProbabilty;

protected:
    void Start() override;
};
