/*
 * Turns the state of two managers and the time waited into a fill amount, recomputed every frame
 * while the panel is enabled.
 */
#include "app/startup/StartUpProgress.h"

#include <algorithm>
#include <cmath>

#include "app/content/DWKDataController.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "services/DWKServerManager.h"

namespace {

// The creep slows as it goes, so a long wait never looks finished.
constexpr float CREEP_SECONDS = 4.0f;

}  // namespace

float StartUpProgress::Progress(bool serverReady, bool contentLoaded, float waited)
{
    if (contentLoaded)
        return 1.0f;
    if (serverReady)
        return 0.9f;
    // Starts at 0.1 and nears 0.5: after 4 s it gives about 0.35, after 8 s about 0.45. A negative
    // wait counts as zero.
    return 0.1f + 0.4f * (1.0f - std::exp(-std::max(waited, 0.0f) / CREEP_SECONDS));
}

void StartUpProgress::OnEnable()
{
    m_waited = 0.0f;
    // Draws at once, so a reopened panel does not show the fill of its last use.
    Update();
}

void StartUpProgress::Update()
{
    // Unscaled time keeps the bar moving when the game's time scale is zero.
    m_waited += engine::Time::UnscaledDeltaTime();
    const auto* server = FindSingleton<DWKServerManager>();
    const auto* data = FindSingleton<DWKDataController>();
    const float shown = Progress(server && server->Initialized(), data && data->Initialized(), m_waited);
    if (engine::ui::Image* fill = m_fill.Get()) {
        fill->SetType(engine::ui::Image::Type::Filled);
        fill->SetFillMethod(engine::ui::Image::FillMethod::Horizontal);
        fill->SetFillAmount(shown);
    }
}
