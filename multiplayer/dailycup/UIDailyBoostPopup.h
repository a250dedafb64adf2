#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "gamedata/DailyBoost.h"

class DailyBoostData;
class LocaliseText;
namespace engine {
class SceneObject;
namespace ui {
class Text;
}  // namespace ui
}  // namespace engine

/// "DailyBoostPopup": the week of daily boosts, day 1 to 7, today's node lit with its time left
/// (following every frame). The extra-silver boost is not a day of its own: the tournament's last
/// day stands for it. Main thread only.
class UIDailyBoostPopup : public engine::Behaviour
{
public:
    static constexpr const char* SCENE_NAME = "DailyBoostPopup";
    static constexpr const char* DAY_TEMPLATE_KEY = "DAILY_BOOST_TEMPLATE";
    static constexpr const char* SELECTED_CLIP = "daily_event_selected";

    UIDailyBoostPopup();

    /// The popup's scene: the component over named widgets.
    static void Register();

    /// The days in order.
    std::vector<DailyBoostEffect> m_boostSecuence;
    // Set up with the scene; the daily boost manager's record when not set.
    std::shared_ptr<::DailyBoostData> DailyBoostData;
    /// One of each per day, in day order; any may be absent.
    std::vector<engine::Ref<engine::SceneObject>> BoostNodes;
    std::vector<engine::Ref<engine::ui::Text>> Timers;
    std::vector<engine::Ref<LocaliseText>> TxtDaysNonActive;
    std::vector<engine::Ref<LocaliseText>> TxtDaysActive;
    std::vector<engine::Ref<engine::ui::Text>> m_descriptions;
    /// The day number the next day label gets; 1 between uses.
    std::int32_t dayReplacerIntController = 1;

    /// Numbers the day labels 1 to n in order.
    void FormatDayTexts();
    engine::Routine WaitAndFormatDayTexts();
    /// Today's day (0 based), or -1 when today's boost is no day of the week.
    int ActiveDay() const { return m_activeDay; }

protected:
    void Awake() override;
    void Update() override;

private:
    std::shared_ptr<::DailyBoostData> Record() const;
    void WriteTimeLeft();

    int m_activeDay = -1;
};
