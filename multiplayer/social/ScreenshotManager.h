#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/Behaviour.h"
#include "engine/Routine.h"
#include "engine/Texture2D.h"
#include "engine/math/Rect.h"
#include "economy/ResultsLinks.h"

/// Captures the screen, stores the picture in the app's data folder and offers it on the system's
/// share sheet with the invitation text. Screens reach it through the singleton registry, by this
/// class or by IResultsScreenshot. Every share ends with its callback, also when a step fails
/// (logged), so a screen always leaves its sharing look. Main thread only.
class ScreenshotManager : public engine::Behaviour, public IResultsScreenshot
{
public:
    using OnScreenshotFinish = std::function<void()>;

    static constexpr std::string_view FILE_PROVIDER_AUTHORITY = "com.tarnby.dwk.play.provider";
    static constexpr std::string_view SHARE_TYPE = "image/png";
    static constexpr std::string_view CHOOSER_TITLE = "Share your high score";

    /// The three lines of the share text around a download link (the link may be empty).
    static std::string ShareMessage(std::string_view downloadLink);

    ScreenshotManager();

    /// Captures `screenshotAreaZeroToOne` (x, y, width, height as fractions of the screen) at the
    /// end of this frame and shares it; `rotate` has no effect.
    void GAShareScreenshotOnClick(const engine::Rect& screenshotAreaZeroToOne, float constrainAspectRatio,
                                  OnScreenshotFinish callback, bool rotate);
    void GAShareScreenshotOnClick(float x, float y, float width, float height, float constrainAspectRatio,
                                  std::function<void()> finished, bool rotate) override;
    /// Writes the picture as PNG to ScreenshotPath (replacing the last one), then ShareScreenshot.
    void StoreScreenshot(std::shared_ptr<engine::Texture2D> texture, OnScreenshotFinish callback);
    /// Starts the share routine and returns at once.
    void ShareScreenshot(const std::string& screenshotPath, OnScreenshotFinish callback);
    /// Ends once the app has its focus (at once when it has).
    static engine::Routine WaitForAppFocus();
    void OnShareComplete(const OnScreenshotFinish& callback);

    /// The persistent data folder + "/" + m_screenshotFolder + "/" + m_screenshotName.
    std::string ScreenshotPath() const;

    std::string m_shareSubject;
    std::string m_shareMessage;
    std::string m_screenshotFolder = "Screenshots";
    std::string m_screenshotName = "ShareScreenshot.png";

private:
    engine::Routine ShareRoutine(std::string screenshotPath, OnScreenshotFinish callback);
    /// The share failed at `step`: logged, and the caller still hears the end.
    static void Fail(const std::string& step, const OnScreenshotFinish& callback);
};

/// The team hub's group-photo settings; nothing reads them.
class TeamScreenshotManager : public engine::Behaviour
{
public:
    static constexpr std::string_view TEAM_RENDER_TARGET_TAG = "TeamRenderTarget";
    static constexpr std::string_view CAMERA_RESOURCE = "share_team_camera";

    std::shared_ptr<engine::Texture2D> m_teamAthletesRenderer;
    bool m_enabled = false;
};

/// The screen-recording hook of another platform; it does nothing here.
class ZUNReplayKit : public engine::Behaviour
{
};
