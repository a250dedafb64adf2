/*
 * Carries a screen capture to the system's share sheet in a chain of steps: capture, encode and
 * store as PNG, open the sheet, then wait for the app to regain focus. The caller's callback is
 * handed from step to step, and a step that fails passes it to Fail and stops the chain, so it is
 * not called twice.
 */
#include "multiplayer/social/ScreenshotManager.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/App.h"
#include "engine/Console.h"
#include "engine/ImageConversion.h"
#include "engine/io/Files.h"
#include "platform/device/LinksConfig.h"
#include "platform/device/NativeDevice.h"
#include "platform/device/Screenshot.h"

std::string ScreenshotManager::ShareMessage(std::string_view downloadLink)
{
    return "You've been invited to a Basketball paradise!\nDownload now: " + std::string(downloadLink) +
           " \n#Grenmoor #basketball #free";
}

// The text is built once, so the links configuration must be available when the component is
// created, and a link changed later does not reach m_shareMessage.
ScreenshotManager::ScreenshotManager() : m_shareMessage(ShareMessage(LinksConfig::Current()->ShareDownloadLink)) {}

void ScreenshotManager::GAShareScreenshotOnClick(const engine::Rect& screenshotAreaZeroToOne, float constrainAspectRatio,
                                                 OnScreenshotFinish callback, bool /*rotate*/)
{
    Screenshot* capture = Screenshot::Instance();
    if (!capture) {
        Fail("no screen capture", callback);
        return;
    }
    // The picture arrives later, when the manager may be destroyed, so the lambda asks the Ref for
    // a live object first. Fail is static and can therefore report even without one.
    capture->GetScreenShot(screenshotAreaZeroToOne, constrainAspectRatio,
                           [self = engine::Ref<ScreenshotManager>(this),
                            callback = std::move(callback)](std::shared_ptr<engine::Texture2D> image) mutable {
                               if (ScreenshotManager* live = self.Get())
                                   live->StoreScreenshot(std::move(image), std::move(callback));
                               else
                                   Fail("the share manager is gone", callback);
                           });
}

void ScreenshotManager::GAShareScreenshotOnClick(float x, float y, float width, float height, float constrainAspectRatio,
                                                 std::function<void()> finished, bool rotate)
{
    GAShareScreenshotOnClick(engine::Rect(x, y, width, height), constrainAspectRatio, std::move(finished), rotate);
}

std::string ScreenshotManager::ScreenshotPath() const
{
    return (engine::App::PersistentDataPath() / m_screenshotFolder / m_screenshotName).string();
}

void ScreenshotManager::StoreScreenshot(std::shared_ptr<engine::Texture2D> texture, OnScreenshotFinish callback)
{
    if (!texture) {
        Fail("the capture gave no picture", callback);
        return;
    }
    // PNG, as the file's name and the type declared to the share sheet say.
    const std::vector<std::uint8_t> png = engine::ImageConversion::EncodeToPNG(*texture);
    if (png.empty()) {
        Fail("the picture could not be encoded", callback);
        return;
    }
    // Encoding comes before this, so a picture that cannot be encoded leaves the folder and the
    // previous file untouched.
    const std::filesystem::path folder = engine::App::PersistentDataPath() / m_screenshotFolder;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // A folder that already exists is no error. The second test makes sure that the path really is
    // a folder, not a plain file of that name.
    if (error || !std::filesystem::is_directory(folder, error)) {
        Fail("the folder " + folder.string() + " could not be made (" + error.message() + ")", callback);
        return;
    }
    const std::string path = ScreenshotPath();
    if (!engine::io::WriteAllBytes(path, png)) {
        Fail("the file " + path + " could not be written (" + engine::io::LastError() + ")", callback);
        return;
    }
    ShareScreenshot(path, std::move(callback));
}

void ScreenshotManager::ShareScreenshot(const std::string& screenshotPath, OnScreenshotFinish callback)
{
    StartCoroutine(ShareRoutine(screenshotPath, std::move(callback)));
}

// The path is taken by value because the coroutine outlives the ShareScreenshot call; a reference
// parameter could dangle after the first yield.
engine::Routine ScreenshotManager::ShareRoutine(std::string screenshotPath, OnScreenshotFinish callback)
{
    try {
        INativeDevice& device = NativeDevice::Get();
        NativeShareIntent intent;
        intent.m_action = std::string(NativeShareIntent::ACTION_SEND);
        intent.m_stream = device.getUriForFile(std::string(FILE_PROVIDER_AUTHORITY), screenshotPath);
        intent.m_type = std::string(SHARE_TYPE);
        intent.m_subject = m_shareSubject;
        intent.m_text = m_shareMessage;
        intent.m_grantReadUriPermission = true;
        device.startChooser(intent, std::string(CHOOSER_TITLE));
    } catch (const NativeException& error) {
        Fail(std::string("the share sheet failed: ") + error.what(), callback);
        co_return;
    }
    // The callback after this means only that the app has focus again, not that the user sent the
    // picture.
    co_yield WaitForAppFocus();
    if (callback)
        callback();
}

engine::Routine ScreenshotManager::WaitForAppFocus()
{
    // Tested before the first yield, so an app that never lost focus costs no frame in this loop.
    while (!engine::App::IsFocused())
        co_yield engine::NextFrame;
}

void ScreenshotManager::OnShareComplete(const OnScreenshotFinish& callback)
{
    if (callback)
        callback();
}

void ScreenshotManager::Fail(const std::string& step, const OnScreenshotFinish& callback)
{
    // An empty callback is allowed, and is checked for because calling an empty std::function
    // throws.
    engine::Console::Error("ScreenshotManager: " + step + "; nothing is shared");
    if (callback)
        callback();
}
