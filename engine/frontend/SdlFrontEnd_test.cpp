/*
 * Exercises the SDL front end by running a small real scene through it and judging the pixels,
 * input and app state that come out. The fixture owns an Engine and one front end; a test starts
 * the scene, steps whole frames (events, engine step, present), and takes a screenshot by asking
 * for a read-back and running one more frame. Windowed tests push SDL events and look at Input,
 * App and Screen, while drawing tests mostly run headless at a fixed size and sample pixels at
 * places worked out from the layout. Screen, Input, App and SceneManager are static state shared
 * with the code under test, so the fixture's setup and teardown order matters.
 */
#include "engine/frontend/SdlFrontEnd.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "engine/App.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Material.h"
#include "engine/Shader.h"
#include "engine/Mesh.h"
#include "engine/MeshRenderer.h"
#include "engine/RenderTexture.h"
#include "engine/Rendering.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/Screen.h"
#include "engine/Texture2D.h"
#include "engine/TrailRenderer.h"
#include "engine/Sprite.h"
#include "engine/frontend/SdlRenderer.h"
#include "engine/testing/TempPersistentData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/testing/UITestDriver.h"
#include "engine/ui/testing/UITestScene.h"

namespace engine {
namespace {

// A loaded machine's X server can refuse a connection for a moment; the window tests are about
// the window, so they try again a few times before giving up.
std::unique_ptr<SdlFrontEnd> OpenTestWindow()
{
    // The loop has no end condition of its own: the return inside ends it, either with a window or
    // with null after the fifth try.
    for (int attempt = 0;; ++attempt)
    {
        std::unique_ptr<SdlFrontEnd> frontEnd = SdlFrontEnd::OpenWindow("frontend test");
        // Tested before the sleep, so a failed last try returns at once. Attempts 0 to 4 make five
        // tries with four waits of 200 ms, about 0.8 s of sleeping at worst. The null is left for
        // the caller to assert on.
        if (frontEnd || attempt == 4)
            return frontEnd;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
}

using ui::UITestScene;

// The engine is stepped by this fixed time rather than by the clock, so a slow machine does not
// change what a frame contains.
constexpr float FRAME = 1.0f / 60.0f;
constexpr const char* START_SCENE = "FrontEndStart";
constexpr const char* NEXT_SCENE = "FrontEndNext";

// A camera on a lit cube over a solid background, a panel with an image, and a labelled button
// that loads the next scene.
void BuildStartScene(std::shared_ptr<Texture2D> checker)
{
    // Tests look the object up by this name to switch it off, and reach the camera itself through
    // Camera::Main().
    SceneObject* cameraObject = SceneObject::Create("Main Camera");
    cameraObject->SetTag(Camera::MAIN_CAMERA_TAG);
    Camera* camera = cameraObject->AddComponent<Camera>();
    camera->SetClearFlags(CameraClearFlags::SolidColor);
    // Blue 0.4 becomes 0.4 * 255 = 102 in a read-back, the number the screenshot test expects;
    // change both together.
    camera->SetBackgroundColor(Color{0.1f, 0.2f, 0.4f, 1.0f});

    // No name is set here, yet tests find this object as "Cube", so they depend on the name
    // CreatePrimitive gives it.
    SceneObject* cube = Primitives::CreatePrimitive(PrimitiveType::Cube);
    cube->GetTransform()->SetPosition({0.0f, 1.0f, 4.0f});
    cube->GetTransform()->SetRotation(Quaternion::Euler(30.0f, 40.0f, 0.0f));
    auto material = std::make_shared<Material>(nullptr);
    material->SetMainColor(Color{0.9f, 0.5f, 0.1f, 1.0f});
    cube->GetComponent<MeshRenderer>()->SetSharedMaterial(material);

    ui::Canvas& canvas = UITestScene::AddCanvas("Canvas");
    Transform& root = *canvas.GetRectTransform();
    // Positions are those of the rect's centre, measured from its anchor. On the 540 x 960 screen
    // this one is centred on (270, 150) and covers x 70 to 470, y 50 to 250.
    auto& panel = UITestScene::AddRect("Panel", root, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 150.0f}, {400.0f, 200.0f});
    auto* image = panel.GetSceneObject()->AddComponent<ui::Image>();
    // The sprite refers to the shared checker texture, so a test that changes m_checker changes
    // what this panel shows.
    image->SetSprite(std::make_shared<Sprite>("checker", checker, Rect{0, 0, 8, 8}));

    // A translucent veil over part of the cube and the background.
    auto& veil = UITestScene::AddRect("Veil", root, {0.0f, 1.0f}, {0.0f, 1.0f}, {135.0f, -240.0f}, {270.0f, 300.0f});
    // Half alpha over the background gives blue (102 + 255) / 2 = 178. The veil covers x 0 to 270
    // and y 570 to 870, which takes in the sampled pixel (5, 760).
    veil.GetSceneObject()->AddComponent<ui::Image>()->SetColor(Color{1.0f, 1.0f, 1.0f, 0.5f});
    // The veil is there to be seen; it must not take pointer hits.
    veil.GetSceneObject()->GetComponent<ui::Image>()->SetRaycastTarget(false);

    // Centred on (270, 330), covering x 120 to 420 and y 280 to 380. The tests that sample or
    // click the button rely on this place.
    auto& buttonRect = UITestScene::AddRect("NextButton", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -150.0f}, {300.0f, 100.0f});
    buttonRect.GetSceneObject()->AddComponent<ui::Image>()->SetColor(Color{0.2f, 0.8f, 0.3f, 1.0f});
    auto* button = buttonRect.GetSceneObject()->AddComponent<ui::Button>();
    // The mouse test sees the click through this scene change: NextMarker appears and NextButton
    // is gone.
    button->OnClick().AddListener([] { SceneManager::LoadScene(NEXT_SCENE); });
    // Anchors from corner to corner with no extra size make the label fill the button, so centred
    // text sits in the button's middle.
    auto& labelRect = UITestScene::AddRect("Label", buttonRect, {0.0f, 0.0f}, {1.0f, 1.0f}, {}, {});
    auto* label = labelRect.GetSceneObject()->AddComponent<ui::Text>();
    label->SetFont(ui::Font::Default());
    label->SetFontSize(40.0f);
    label->SetText("Next");
    label->SetColor(Color::Black());
    label->SetAlignment(ui::TextAnchor::MiddleCenter);
    // The label lies over the button's image; as a raycast target it could take the press meant
    // for the button.
    label->SetRaycastTarget(false);

    // Pointer input reaches the button through this object, so the click test needs it in the
    // scene.
    SceneObject::Create("EventSystem")->AddComponent<ui::EventSystem>();
}

std::shared_ptr<Texture2D> MakeChecker()
{
    // Eight by eight texels match the Rect{0, 0, 8, 8} that the sprites cut from this texture.
    auto texture = std::make_shared<Texture2D>(8, 8, TextureFormat::RGBA32);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            texture->SetPixel(x, y, (x + y) % 2 ? Color32{250, 250, 250, 255} : Color32{200, 30, 30, 255});
    // SetPixel alone does not make the renderer upload an image; Apply does, as the upload test
    // checks.
    texture->Apply();
    return texture;
}

// Holds the engine and the front end for one test and has the helpers that run frames, push events
// and take screenshots.
class SdlFrontEndTest : public ::testing::Test
{
protected:
    // The members have been built by their initialisers before this body runs, so the Engine
    // already exists when the scenes are registered.
    SdlFrontEndTest()
    {
        m_checker = MakeChecker();
        // The lambda holds its own shared pointer to the same texture, so the scene can be built
        // later and still shows the one a test edits through m_checker.
        SceneManager::RegisterScene(START_SCENE, [checker = m_checker](Scene) { BuildStartScene(checker); });
        SceneManager::RegisterScene(NEXT_SCENE, [](Scene) { SceneObject::Create("NextMarker"); });
    }

    ~SdlFrontEndTest() override
    {
        // The front end goes first, while the engine it works with is still alive; the static
        // Screen and Input are put back last, so sizes and touches do not leak into the next test.
        m_frontEnd.reset();
        m_engine.reset();
        Screen::Reset();
        Input::Reset();
    }

    // A failed assert here returns from this helper alone, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well.
    void Start(std::unique_ptr<SdlFrontEnd> frontEnd)
    {
        ASSERT_NE(frontEnd, nullptr);
        // Stored before the scene is loaded because Frames works through this member.
        m_frontEnd = std::move(frontEnd);
        SceneManager::LoadScene(START_SCENE);
        // Leaves the scene loaded and drawn twice, so tests that count uploads start from a
        // settled picture.
        Frames(2);
    }

    // Keeps the order of a running game. Events polled first are seen by the same frame's step,
    // and Present comes after the step, so what it shows or reads back is that frame's drawing.
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            m_frontEnd->PollEvents();
            m_engine->Step(FRAME);
            m_frontEnd->Present();
        }
    }

    /// Software GL with only the start scene's canvas drawing, over an opaque backdrop at its back.
    void StartCanvasOverBackdrop()
    {
        // Set before opening, since the headless surface takes its size from the Screen.
        Screen::SetResolution(SdlFrontEnd::DEFAULT_WIDTH, SdlFrontEnd::DEFAULT_HEIGHT);
        ASSERT_NO_FATAL_FAILURE(Start(SdlFrontEnd::OpenSoftware()));
        // The canvas tests that use this are about the GL renderer, so they stop here if the front
        // end fell back to the SDL one.
        ASSERT_TRUE(m_frontEnd->DrawsWithGl());
        // With the camera's view and the cube gone, what remains comes from the canvas, and the
        // backdrop added below gives it an opaque ground over the whole screen.
        SceneObject::Find("Main Camera")->SetActive(false);
        SceneObject::Find("Cube")->SetActive(false);
        auto& backdrop = UITestScene::AddRect("Backdrop", CanvasRoot(), {0.0f, 0.0f}, {1.0f, 1.0f}, {}, {});
        backdrop.GetSceneObject()->AddComponent<ui::Image>()->SetColor(Color{0.2f, 0.3f, 0.5f, 1.0f});
        // Siblings are drawn in order, so moving it to the front of the list puts it behind the
        // panel, veil and button that were added earlier.
        backdrop.SetAsFirstSibling();
    }

    static Transform& CanvasRoot() { return *SceneObject::Find("Canvas")->GetTransform(); }

    // Asks for the whole screen first and then runs a frame, because the request is answered by a
    // frame drawn after it. A screenshot therefore also moves the game on by one frame, which
    // counts in tests about what changes from frame to frame.
    std::shared_ptr<Texture2D> Screenshot()
    {
        auto request = Screen::ReadPixels(Rect{0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())});
        Frames(1);
        return request->Texture();
    }

    void Push(SDL_Event event)
    {
        // SDL copies the event into its queue, so the address of the parameter is enough. It
        // returns 1 when queued, 0 when a filter dropped it and a negative number on an error, so
        // comparing with 1 catches both failures.
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }

    // Takes a point in Screen coordinates, with the origin at the bottom left, and sends it the
    // way SDL reports a mouse.
    void PushMouseButton(Uint32 type, const Vector2& screenPoint)
    {
        SDL_Event event{};
        event.type = type;
        event.button.windowID = m_frontEnd->WindowId();
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.x = static_cast<Sint32>(screenPoint.x);
        // SDL counts y down from the top: on a 960 high screen, y 330 is sent as 960 - 330 = 630.
        // The front end flips it back, so a test gets its own point again in Input.
        event.button.y = Screen::Height() - static_cast<Sint32>(screenPoint.y);
        Push(event);
    }

    void PushWindowEvent(Uint8 what)
    {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        // The event carries the id of the window under test, as a real one would.
        event.window.windowID = m_frontEnd->WindowId();
        event.window.event = what;
        Push(event);
    }

    // Declared first, so it is built before the engine and destroyed after it.
    testing::TempPersistentData m_data;
    std::shared_ptr<Texture2D> m_checker;
    // Built before the front end, and released before it would be only by the order in the
    // destructor, which resets the front end first.
    std::unique_ptr<Engine> m_engine = std::make_unique<Engine>();
    std::unique_ptr<SdlFrontEnd> m_frontEnd;
};

// True when the picture is one flat colour, which the tests take as nothing having been drawn. An
// image of one pixel or none also counts as flat.
bool SingleColour(const Texture2D& image)
{
    const auto& pixels = image.PixelData();
    // The data is a flat run of three channels a pixel, so i % 3 picks the same channel of the
    // first pixel. Byte 7, the second channel of the third pixel, is compared with byte 1.
    for (std::size_t i = 3; i < pixels.size(); ++i)
        if (pixels[i] != pixels[i % 3])
            return false;
    return true;
}

TEST_F(SdlFrontEndTest, WindowAndHeadlessScreenshotsAgree)
{
    ASSERT_NO_FATAL_FAILURE(Start(OpenTestWindow()));
    ASSERT_TRUE(m_frontEnd->HasWindow());
    EXPECT_EQ(Screen::Width(), SdlFrontEnd::DEFAULT_WIDTH);
    EXPECT_EQ(Screen::Height(), SdlFrontEnd::DEFAULT_HEIGHT);
    const std::shared_ptr<Texture2D> windowed = Screenshot();
    ASSERT_NE(windowed, nullptr);

    // Reset before opening the next one, because there may be one front end at a time and a plain
    // assignment would build the second before destroying the first. The scene and the Screen's
    // size stay, so both shots are of the same picture.
    m_frontEnd.reset();
    m_frontEnd = SdlFrontEnd::OpenSoftware();
    ASSERT_NE(m_frontEnd, nullptr);
    EXPECT_FALSE(m_frontEnd->HasWindow());
    const std::shared_ptr<Texture2D> headless = Screenshot();
    ASSERT_NE(headless, nullptr);

    for (const auto& image : {windowed, headless}) {
        EXPECT_EQ(image->Width(), SdlFrontEnd::DEFAULT_WIDTH);
        EXPECT_EQ(image->Height(), SdlFrontEnd::DEFAULT_HEIGHT);
        EXPECT_FALSE(SingleColour(*image));
    }
    // The background, the lit cube, the checker, the button and its label all show.
    const Color32 background = headless->GetPixel(Screen::Width() - 5, Screen::Height() - 5);
    // The sample is 5 pixels in from the top right corner, clear of the cube and the canvas items.
    // 0.4 * 255 = 102.
    EXPECT_NEAR(background.b, 102, 2);
    const Color32 veiled = headless->GetPixel(5, Screen::Height() - 200);
    // White at half alpha over blue 102 gives 178 after integer division; the margin of 2 covers
    // rounding in the blend.
    EXPECT_NEAR(veiled.b, (102 + 255) / 2, 2);
    const Color32 button = headless->GetPixel(Screen::Width() / 2 - 140, Screen::Height() / 2 - 150);
    // The pixel (130, 330) lies 10 pixels inside the button's left edge, well away from the
    // centred label. Its green is 0.8 * 255 = 204.
    EXPECT_NEAR(button.g, 204, 2);

    // Window drivers may filter and round differently; the picture must be the same.
    const auto& a = windowed->PixelData();
    const auto& b = headless->PixelData();
    // The loop below indexes both arrays by the first one's size, so they must be equal before it
    // runs.
    ASSERT_EQ(a.size(), b.size());
    std::size_t different = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::abs(int{a[i]} - int{b[i]}) > 40)
            ++different;
    // At 540 x 960 with three channels there are 1,555,200 values, so fewer than 15,552 may differ
    // by more than 40. Edges may shift a little, but a missing item would pass the limit.
    EXPECT_LT(different, a.size() / 100) << "more than 1% of the channels differ";
}

TEST_F(SdlFrontEndTest, MouseEventsPressAButtonWhoseHandlerLoadsTheNextScene)
{
    ASSERT_NO_FATAL_FAILURE(Start(OpenTestWindow()));
    const std::optional<Vector2> centre = ui::UITestDriver::ScreenPointOf("Canvas/NextButton");
    // The point is optional, so this also guards the dereferences below.
    ASSERT_TRUE(centre.has_value());

    PushMouseButton(SDL_MOUSEBUTTONDOWN, *centre);
    // A frame between press and release lets the step see the button held down, so that the two
    // events make a click.
    Frames(1);
    ASSERT_EQ(Input::TouchCount(), 1);
    // The mouse is reported as finger 0.
    EXPECT_EQ(Input::GetTouch(0).m_fingerId, 0);
    EXPECT_NEAR(Input::GetTouch(0).m_position.y, centre->y, 1.0f) << "y is flipped to the bottom-left origin";
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    PushMouseButton(SDL_MOUSEBUTTONUP, *centre);
    // Gives the click handler, the scene load it asks for and the new scene's first frames time to
    // run before the objects are looked up.
    Frames(3);

    EXPECT_NE(SceneObject::Find("NextMarker"), nullptr);
    EXPECT_EQ(SceneObject::Find("NextButton"), nullptr);
}

TEST_F(SdlFrontEndTest, EscapeReachesInputAsTheBackKey)
{
    ASSERT_NO_FATAL_FAILURE(Start(OpenTestWindow()));
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.windowID = m_frontEnd->WindowId();
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = SDLK_ESCAPE;
    event.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    Push(event);
    Frames(1);
    // One frame only has passed since the key was pushed; GetKeyDown tells of the frame in which a
    // key goes down, so further frames would lose it.
    EXPECT_TRUE(Input::GetKeyDown(Input::BACK_KEY));
}

// SDL would otherwise "open" an off-screen window that nobody sees, and dwk would not run headless.
TEST_F(SdlFrontEndTest, NoWindowOpensWithoutADisplay)
{
    // Copied into a string because the pointer from getenv may no longer be good once the
    // environment is changed.
    const std::string display = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
    ::unsetenv("DISPLAY");
    // Calls OpenWindow directly: null is the expected answer, and OpenTestWindow would retry and
    // wait for it.
    EXPECT_EQ(SdlFrontEnd::OpenWindow("frontend test"), nullptr);
    if (!display.empty())
        ::setenv("DISPLAY", display.c_str(), 1);
    // With the display back, a window opens again, so the refused attempt has left nothing behind
    // that blocks the next.
    EXPECT_NE(OpenTestWindow(), nullptr);
}

TEST_F(SdlFrontEndTest, WindowEventsReachTheApp)
{
    ASSERT_NO_FATAL_FAILURE(Start(OpenTestWindow()));
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    Frames(1);
    EXPECT_FALSE(App::IsFocused());
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    // Sent in the same frame as the focus event, to show that focus and pause are kept apart: the
    // app ends up focused and paused at once.
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    Frames(1);
    EXPECT_TRUE(App::IsFocused());
    EXPECT_TRUE(App::IsPaused());
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    Frames(1);
    EXPECT_FALSE(App::IsPaused());

    bool pausedBeforeQuit = false;
    // Becomes true only if the pause is announced while no quit has been requested yet, which is
    // how the test tells the order of the two.
    App::OnPause().Add([&](bool paused) { pausedBeforeQuit = paused && !App::IsQuitRequested(); });
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    // Polls without stepping or presenting, so both changes must come from handling the event
    // itself.
    m_frontEnd->PollEvents();
    EXPECT_TRUE(pausedBeforeQuit) << "closing pauses first, so the pause save runs";
    EXPECT_TRUE(App::IsQuitRequested());
    // Undoes the pause that closing left on the static App, while the local that the listener
    // writes to still exists.
    App::SetPaused(false);
}

TEST_F(SdlFrontEndTest, ResizingTheWindowResizesTheScreen)
{
    ASSERT_NO_FATAL_FAILURE(Start(OpenTestWindow()));
    SDL_Window* window = SDL_GetWindowFromID(m_frontEnd->WindowId());
    ASSERT_NE(window, nullptr);
    SDL_SetWindowSize(window, 600, 800);
    // The window system may apply the new size some time after the call, so frames are run until
    // the event arrives. A hundred rounds with 10 ms sleeps allow at least a second before the
    // checks below fail.
    for (int i = 0; i < 100 && Screen::Width() != 600; ++i) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(Screen::Width(), 600);
    EXPECT_EQ(Screen::Height(), 800);
    const std::shared_ptr<Texture2D> shot = Screenshot();
    // The read-back must have followed the new size too, not just the Screen's numbers.
    EXPECT_EQ(shot->Width(), 600);
    EXPECT_FALSE(SingleColour(*shot));
}

TEST_F(SdlFrontEndTest, ImagesAreUploadedAgainOnlyWhenTheirCounterMoves)
{
    Screen::SetResolution(SdlFrontEnd::DEFAULT_WIDTH, SdlFrontEnd::DEFAULT_HEIGHT);
    ASSERT_NO_FATAL_FAILURE(Start(SdlFrontEnd::OpenSoftware()));
    // Taken after Start's two frames, when the scene's images have been uploaded; the checks below
    // are about the growth from here.
    const long long uploads = m_frontEnd->Renderer().UploadCount();
    Frames(3);
    EXPECT_EQ(m_frontEnd->Renderer().UploadCount(), uploads);

    m_checker->SetPixel(0, 0, Color32{0, 0, 255, 255});
    Frames(1);
    EXPECT_EQ(m_frontEnd->Renderer().UploadCount(), uploads) << "no Apply, no upload";
    m_checker->Apply();
    Frames(2);
    // Two frames follow the Apply, yet the count rises by one: the first frame uploads and the
    // second finds nothing new.
    EXPECT_EQ(m_frontEnd->Renderer().UploadCount(), uploads + 1);
}

TEST_F(SdlFrontEndTest, TheDrawStatesBuiltAheadAfterTheFirstFrameLeaveNoMarkOnTheNext)
{
    Screen::SetResolution(SdlFrontEnd::DEFAULT_WIDTH, SdlFrontEnd::DEFAULT_HEIGHT);
    // Opened by hand instead of through Start, which would run two frames and so pass the very
    // frame this test wants to see.
    m_frontEnd = SdlFrontEnd::OpenSoftware();
    ASSERT_NE(m_frontEnd, nullptr);
    ASSERT_TRUE(m_frontEnd->DrawsWithGl());
    SceneManager::LoadScene(START_SCENE);
    Frames(1);
    // The second frame begins with them: it draws as the third does.
    const std::shared_ptr<Texture2D> second = Screenshot();
    const std::shared_ptr<Texture2D> third = Screenshot();
    EXPECT_FALSE(SingleColour(*second));
    // Exact equality is fair here, since the same renderer draws the same still scene both times.
    EXPECT_EQ(second->PixelData(), third->PixelData());
}

TEST_F(SdlFrontEndTest, PreparingHiddenModelsUploadsThemAndLeavesTheFrameAsItWas)
{
    Screen::SetResolution(SdlFrontEnd::DEFAULT_WIDTH, SdlFrontEnd::DEFAULT_HEIGHT);
    ASSERT_NO_FATAL_FAILURE(Start(SdlFrontEnd::OpenSoftware()));
    ASSERT_TRUE(m_frontEnd->DrawsWithGl());
    SceneObject* hidden = Primitives::CreatePrimitive(PrimitiveType::Cube);
    // Nearer than the start scene's cube and in front of the camera, so it would be seen if
    // preparing it drew anything into the frame.
    hidden->GetTransform()->SetPosition({0.0f, 1.0f, 3.0f});
    auto material = std::make_shared<Material>(nullptr);
    // A checker of its own rather than m_checker, which is already uploaded and would leave the
    // count unchanged.
    material->SetMainTexture(MakeChecker());
    auto* renderer = hidden->GetComponent<MeshRenderer>();
    renderer->SetSharedMaterial(material);
    hidden->SetActive(false);
    // Taken with the hidden cube already in the scene, so the later shot differs from it by the
    // Prepare call alone.
    const std::shared_ptr<Texture2D> before = Screenshot();

    const long long uploads = m_frontEnd->Renderer().UploadCount();
    // The steps of Screenshot are written out here because Prepare has to come between polling and
    // the engine's step, inside the frame that is read back.
    auto request = Screen::ReadPixels(Rect{0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())});
    m_frontEnd->PollEvents();
    Rendering::Prepare(*Camera::Main(), {renderer});
    m_engine->Step(FRAME);
    m_frontEnd->Present();
    EXPECT_EQ(m_frontEnd->Renderer().UploadCount(), uploads + 1) << "the hidden model's image";
    ASSERT_TRUE(request->IsDone());
    EXPECT_EQ(request->Texture()->PixelData(), before->PixelData()) << "nothing of it shows";

    hidden->SetActive(true);
    const std::shared_ptr<Texture2D> shown = Screenshot();
    EXPECT_EQ(m_frontEnd->Renderer().UploadCount(), uploads + 1) << "shown, it is not uploaded again";
    // Proves that the cube is visible from this camera, without which the equality above would
    // show nothing.
    EXPECT_NE(shown->PixelData(), before->PixelData());
}

TEST_F(SdlFrontEndTest, WhatAPopupsVeilCoversIsDrawnOnceWhileItHoldsStillAndAgainWhenItChanges)
{
    // A screen under a popup: its backdrop first, the veil over it, the popup's panel last.
    ASSERT_NO_FATAL_FAILURE(StartCanvasOverBackdrop());
    Transform& root = CanvasRoot();
    // Added after the start scene's items, so it covers them, while the panel added next lies
    // above the veil.
    auto& veil = UITestScene::AddRect("PopupVeil", root, {0.0f, 0.0f}, {1.0f, 1.0f}, {}, {});
    veil.GetSceneObject()->AddComponent<ui::Image>()->SetColor(Color{0.0f, 0.0f, 0.0f, 0.6f});
    auto& panel = UITestScene::AddRect("PopupPanel", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 200.0f}, {300.0f, 200.0f});
    panel.GetSceneObject()->AddComponent<ui::Image>()->SetColor(Color{0.9f, 0.9f, 0.2f, 0.9f});

    const std::shared_ptr<Texture2D> drawn = Screenshot();
    // Several still frames give the renderer the chance to reuse what it drew under the veil
    // before the next shot is compared with the first.
    Frames(3);
    const std::shared_ptr<Texture2D> copied = Screenshot();
    EXPECT_EQ(copied->PixelData(), drawn->PixelData()) << "the copy is the drawing, pixel for pixel";

    // Lies below the veil and is changed without touching the veil or the panel, so a copy kept
    // for too long would show the old colour.
    auto* under = SceneObject::Find("NextButton")->GetComponent<ui::Image>();
    under->SetColor(Color{0.9f, 0.1f, 0.1f, 1.0f});
    // The middle of NextButton, (270, 330) on the 540 x 960 screen.
    const Vector2 at{Screen::Width() / 2.0f, Screen::Height() / 2.0f - 150.0f};
    const std::shared_ptr<Texture2D> changed = Screenshot();
    EXPECT_NE(changed->GetPixel(static_cast<int>(at.x), static_cast<int>(at.y)),
              drawn->GetPixel(static_cast<int>(at.x), static_cast<int>(at.y)))
        << "a change under the veil shows at once";
    Frames(3);
    const std::shared_ptr<Texture2D> settled = Screenshot();
    // The picture must also hold once the changed one has been kept and reused.
    EXPECT_EQ(settled->PixelData(), changed->PixelData());
}

// The largest difference of one colour channel between two shots of one size.
int LargestDifference(const Texture2D& a, const Texture2D& b)
{
    // Starts at zero, so equal shots give 0. The loop runs to the end of the shorter array and
    // does not itself report a difference in size.
    int largest = 0;
    for (std::size_t i = 0; i < a.PixelData().size() && i < b.PixelData().size(); ++i)
        largest = std::max(largest, std::abs(static_cast<int>(a.PixelData()[i]) - static_cast<int>(b.PixelData()[i])));
    return largest;
}

TEST_F(SdlFrontEndTest, AScrolledListLooksAsDrawnItemByItemWhereverItStops)
{
    ASSERT_NO_FATAL_FAILURE(StartCanvasOverBackdrop());
    Transform& root = CanvasRoot();
    // A masked view over a column of translucent, textured, labelled rows taller than it.
    auto& view = UITestScene::AddRect("View", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {300.0f, 400.0f});
    view.GetSceneObject()->AddComponent<ui::Image>()->SetColor(Color{0.1f, 0.1f, 0.1f, 1.0f});
    view.GetSceneObject()->AddComponent<ui::RectMask2D>();
    // Anchor and pivot are both at the top middle, so at offset 0 the list's top meets the view's
    // top, and a positive y scrolls it up. It is 900 high in a view of 400, which leaves 500 to
    // scroll.
    auto& content = UITestScene::AddRect("Content", view, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, 0.0f}, {280.0f, 900.0f});
    content.SetPivot({0.5f, 1.0f});
    for (int i = 0; i < 9; ++i) {
        // Row i is centred 50 + 100 * i below the top: row 0 at -50, row 8 at -850. Being 90 high,
        // the rows leave gaps of 10 through which the view's own colour shows.
        auto& row = UITestScene::AddRect("Row" + std::to_string(i), content, {0.5f, 1.0f}, {0.5f, 1.0f},
                                         {0.0f, -50.0f - 100.0f * static_cast<float>(i)}, {260.0f, 90.0f});
        auto* image = row.GetSceneObject()->AddComponent<ui::Image>();
        image->SetSprite(std::make_shared<Sprite>("checker", m_checker, Rect{0, 0, 8, 8}));
        // Translucent rows would show a wrong blend if a copied list were laid over an old one or
        // blended twice.
        image->SetColor(Color{1.0f, 1.0f, 1.0f, 0.8f});
        auto& labelRect = UITestScene::AddRect("Label", row, {0.0f, 0.0f}, {1.0f, 1.0f}, {}, {});
        auto* label = labelRect.GetSceneObject()->AddComponent<ui::Text>();
        label->SetFont(ui::Font::Default());
        label->SetFontSize(30.0f);
        label->SetText("Row " + std::to_string(i));
        label->SetColor(Color{0.0f, 0.0f, 0.0f, 0.9f});
        label->SetAlignment(ui::TextAnchor::MiddleCenter);
    }
    // Moves the content alone; the view and its mask stay where they are.
    const auto scrollTo = [&content](float y) { content.SetAnchoredPosition({0.0f, y}); };
    const std::shared_ptr<Texture2D> drawn = Screenshot();
    // Scrolled away and back a few pixels a frame, the list is copied from what it drew while moving.
    for (int y = 7; y <= 70; y += 7) {
        scrollTo(static_cast<float>(y));
        Frames(1);
    }
    // Goes 63, 56 and so on down to 0, so the list ends exactly where the first shot was taken and
    // the two can be compared.
    for (int y = 63; y >= 0; y -= 7) {
        scrollTo(static_cast<float>(y));
        Frames(1);
    }
    const std::shared_ptr<Texture2D> back = Screenshot();
    // Two steps of a channel are allowed because translucent items blended into a copy first may
    // round differently from items blended straight onto the screen.
    EXPECT_LE(LargestDifference(*back, *drawn), 2) << "the copy is the drawing, within rounding";
    // An offset of 0.4 is nearest to whole pixel 0, so the picture should again match the first;
    // smeared text or edges would exceed the margin.
    scrollTo(0.4f);
    const std::shared_ptr<Texture2D> between = Screenshot();
    EXPECT_LE(LargestDifference(*between, *drawn), 2) << "it stops on the nearest whole pixel";

    // A change inside the moving list shows at once.
    SceneObject::Find("Row0")->GetComponent<ui::Image>()->SetColor(Color{0.0f, 1.0f, 0.0f, 1.0f});
    const std::shared_ptr<Texture2D> changed = Screenshot();
    // This is (170, 630). The view's top is at 480 + 200 = 680 and row 0 is centred 50 below it; x
    // 170 is 30 pixels inside the row's left edge, clear of its label.
    const int x = Screen::Width() / 2 - 100, y = Screen::Height() / 2 + 150;
    EXPECT_NE(changed->GetPixel(x, y), drawn->GetPixel(x, y));
}

TEST_F(SdlFrontEndTest, ACameraRendersIntoATextureThatTheUIShows)
{
    Screen::SetResolution(SdlFrontEnd::DEFAULT_WIDTH, SdlFrontEnd::DEFAULT_HEIGHT);
    ASSERT_NO_FATAL_FAILURE(Start(SdlFrontEnd::OpenSoftware()));
    auto target = std::make_shared<RenderTexture>(64, 64);
    Camera* portrait = SceneObject::Create("Portrait Camera")->AddComponent<Camera>();
    portrait->SetClearFlags(CameraClearFlags::SolidColor);
    portrait->SetBackgroundColor(Color{1.0f, 1.0f, 0.0f, 1.0f});
    // Sends this camera's picture into the texture instead of the screen, so its yellow background
    // can reach the shot only through the RawImage.
    portrait->SetTargetTexture(target);
    auto& rect = UITestScene::AddRect("Portrait", *SceneObject::Find("Canvas")->GetTransform(), {0.0f, 1.0f},
                                      {0.0f, 1.0f}, {50.0f, -50.0f}, {64.0f, 64.0f});
    // The same texture object is the camera's target and the UI's source, with no copy made by the
    // test.
    rect.GetSceneObject()->AddComponent<ui::RawImage>()->SetTexture(target);

    const std::shared_ptr<Texture2D> shot = Screenshot();
    // The middle of the 64 x 64 image, which is centred on (50, 910) and covers x 18 to 82.
    const Color32 shown = shot->GetPixel(50, Screen::Height() - 50);
    EXPECT_GT(shown.r, 240);
    EXPECT_GT(shown.g, 240);
    EXPECT_LT(shown.b, 15);
}

TEST_F(SdlFrontEndTest, AMaskClipsWhatItsChildrenDraw)
{
    Screen::SetResolution(SdlFrontEnd::DEFAULT_WIDTH, SdlFrontEnd::DEFAULT_HEIGHT);
    ASSERT_NO_FATAL_FAILURE(Start(SdlFrontEnd::OpenSoftware()));
    Transform& root = *SceneObject::Find("Canvas")->GetTransform();
    // Centred on (100, 100), so the mask lets through x and y from 50 to 150.
    auto& window = UITestScene::AddRect("Window", root, {0.0f, 0.0f}, {0.0f, 0.0f}, {100.0f, 100.0f}, {100.0f, 100.0f});
    window.GetSceneObject()->AddComponent<ui::RectMask2D>();
    // Larger than its parent on purpose: 180 wide around the same centre, it would cover 10 to 190
    // if nothing clipped it.
    auto& content = UITestScene::AddRect("Content", window, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {180.0f, 180.0f});
    content.GetSceneObject()->AddComponent<ui::Image>()->SetColor(Color{1.0f, 0.0f, 1.0f, 1.0f});

    const std::shared_ptr<Texture2D> shot = Screenshot();
    EXPECT_EQ(shot->GetPixel(60, 60), (Color32{255, 0, 255, 255})) << "inside the mask";
    EXPECT_EQ(shot->GetPixel(140, 140), (Color32{255, 0, 255, 255}));
    // (30, 30), like (170, 100) below, lies inside the content's 10 to 190 but outside the mask's
    // 50 to 150, so the mask alone keeps the magenta away.
    EXPECT_NE(shot->GetPixel(30, 30), (Color32{255, 0, 255, 255})) << "outside the mask";
    EXPECT_NE(shot->GetPixel(170, 100), (Color32{255, 0, 255, 255}));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Two boards crossing in an X in front of the camera: each is nearer on one side of the middle,
// so only a depth test (not an order of drawing) shows the right one on both sides.
TEST_F(SdlFrontEndTest, CrossingModelsShowTheNearerSurfaceOnEachSide)
{
    Screen::SetResolution(SdlFrontEnd::DEFAULT_WIDTH, SdlFrontEnd::DEFAULT_HEIGHT);
    ASSERT_NO_FATAL_FAILURE(Start(SdlFrontEnd::OpenSoftware()));
    ASSERT_TRUE(m_frontEnd->DrawsWithGl()) << "headless frames are drawn with off-screen GL";
    // The canvas would cover the sampled pixels and the start cube could stand in front of the
    // boards.
    SceneObject::Find("Canvas")->SetActive(false);
    SceneObject::Find("Cube")->SetActive(false);
    const auto board = [](const char* name, float turn, const Color& colour) {
        SceneObject* object = Primitives::CreatePrimitive(PrimitiveType::Cube);
        object->SetName(name);
        object->GetTransform()->SetPosition({0.0f, 0.0f, 6.0f});
        object->GetTransform()->SetRotation(Quaternion::Euler(0.0f, turn, 0.0f));
        // Thin boards, 4 wide and 2 high, sharing one centre, so that they cross along a vertical
        // line in the middle of the view.
        object->GetTransform()->SetLocalScale({4.0f, 2.0f, 0.05f});
        auto material = std::make_shared<Material>(nullptr);
        material->SetMainColor(colour);
        object->GetComponent<MeshRenderer>()->SetSharedMaterial(material);
    };
    // Turned clockwise seen from above, a board's right end comes toward the camera.
    board("RightNear", 30.0f, Color{1.0f, 0.0f, 0.0f, 1.0f});
    // The opposite turn, so whichever board is drawn last would win on both sides if depth were
    // not tested.
    board("LeftNear", -30.0f, Color{0.0f, 0.0f, 1.0f, 1.0f});

    const std::shared_ptr<Texture2D> shot = Screenshot();
    const int y = Screen::Height() / 2;
    // Sixty pixels from the middle the two surfaces are about half a unit apart in depth, enough
    // for a clear answer.
    const Color32 left = shot->GetPixel(Screen::Width() / 2 - 60, y);
    const Color32 right = shot->GetPixel(Screen::Width() / 2 + 60, y);
    // A low bound, because lighting darkens the board; the strict check is that the other board's
    // colour is nearly absent.
    EXPECT_GT(left.b, 60);
    EXPECT_LT(left.r, 20) << "the blue board is nearer left of the middle";
    EXPECT_GT(right.r, 60);
    EXPECT_LT(right.b, 20) << "the red board is nearer right of the middle";
}

// The camera looks along +z from the origin; its key light stands to the upper left, the fill to
// the right and the rim behind, so a grey ball is brightest on its left and ringed at its edge.
TEST_F(SdlFrontEndTest, AFigureIsLitByAKeyFromTheLeftAndARimAtItsEdge)
{
    Screen::SetResolution(SdlFrontEnd::DEFAULT_WIDTH, SdlFrontEnd::DEFAULT_HEIGHT);
    ASSERT_NO_FATAL_FAILURE(Start(SdlFrontEnd::OpenSoftware()));
    SceneObject::Find("Canvas")->SetActive(false);
    SceneObject::Find("Cube")->SetActive(false);
    SceneObject* ball = Primitives::CreatePrimitive(PrimitiveType::Sphere);
    ball->GetTransform()->SetPosition({0.0f, 0.0f, 6.0f});
    // Makes the ball 3 across, radius 1.5, which is the 1.5 in the projection below.
    ball->GetTransform()->SetLocalScale({3.0f, 3.0f, 3.0f});
    auto material = std::make_shared<Material>(std::make_shared<Shader>("Athlete"));
    material->SetMainColor(Color{0.5f, 0.5f, 0.5f, 1.0f});
    ball->GetComponent<MeshRenderer>()->SetSharedMaterial(material);

    const std::shared_ptr<Texture2D> shot = Screenshot();
    const auto brightness = [&shot](int x, int y) {
        const Color32 pixel = shot->GetPixel(x, y);
        // The sum of three channels, from 0 to 765, so the margins below are in that scale.
        return pixel.r + pixel.g + pixel.b;
    };
    const int cx = Screen::Width() / 2, cy = Screen::Height() / 2;
    // Projects the ball's radius to pixels for a vertical view of 60 degrees: half the height,
    // 480, times 1.5 / (6 * tan 30) gives about 207. A sphere's outline in perspective lies
    // slightly outside this, so a point 5 pixels further in is still on the ball.
    const int radius = static_cast<int>(0.5f * Screen::Height() * 1.5f / (6.0f * std::tan(0.5f * 60.0f * 3.14159265f / 180.0f)));
    const int inside = radius / 2;
    EXPECT_GT(brightness(cx - inside, cy), brightness(cx + inside, cy) + 60) << "the key lights the left side";
    EXPECT_GT(brightness(cx + inside, cy), 0) << "the fill keeps the right side from black";
    // Takes the brighter of the top and bottom edge, so the test does not depend on which of them
    // the rim light favours.
    const int edge = std::max(brightness(cx, cy + radius - 5), brightness(cx, cy - radius + 5));
    const int halfway = std::max(brightness(cx, cy + radius / 2), brightness(cx, cy - radius / 2));
    EXPECT_GT(edge, halfway) << "the rim brightens the top edge";
}

TEST_F(SdlFrontEndTest, AMovingTrailLeavesARibbonBehindIt)
{
    Screen::SetResolution(SdlFrontEnd::DEFAULT_WIDTH, SdlFrontEnd::DEFAULT_HEIGHT);
    ASSERT_NO_FATAL_FAILURE(Start(SdlFrontEnd::OpenSoftware()));
    SceneObject::Find("Canvas")->SetActive(false);
    SceneObject::Find("Cube")->SetActive(false);
    SceneObject* head = SceneObject::Create("TrailHead");
    // No positions are handed to the trail; it has to gather them from the object's movement
    // between frames.
    auto* trail = head->AddComponent<TrailRenderer>();
    trail->SetWidthMultiplier(0.4f);
    auto material = std::make_shared<Material>(nullptr);
    material->SetMainColor(Color{0.0f, 1.0f, 0.0f, 1.0f});
    trail->SetSharedMaterial(material);
    // Eleven steps of 0.4 carry the head from x -2 to 2, with a frame after each so the trail can
    // record the place.
    for (int i = 0; i <= 10; ++i) {
        head->GetTransform()->SetPosition({-2.0f + 0.4f * static_cast<float>(i), 0.0f, 6.0f});
        Frames(1);
    }
    // Asks for more than 5 points rather than all 11, leaving the trail free to merge or drop
    // some.
    ASSERT_GT(trail->PositionCount(), 5);
    const std::shared_ptr<Texture2D> shot = Screenshot();
    // The head is now at x 2 and passed the middle five steps ago, so what is seen here is the
    // ribbon it left.
    const Color32 middle = shot->GetPixel(Screen::Width() / 2, Screen::Height() / 2);
    // The background's green is 0.2 * 255 = 51, so a value above 100 cannot be the empty view.
    EXPECT_GT(middle.g, 100) << "the ribbon crosses the middle of the view";
    EXPECT_LT(middle.r, 40);
}

// A board faces the camera with its back (-z) face, whose second uv channel puts a decal on its
// left half. The decal page is four cells, counted from the top left; the tile picks one, and
// where the cover page is clear the board's own colour stays.
struct DecalCase
{
    // An offset in page units, with zero at the top left cell: x 0.5 moves one cell right and y
    // -0.5 one cell down.
    Vector2 m_tile;
    Color32 m_expected;
};

// Four cells of 2 x 2 texels; rows run from the bottom, so the top cells are the upper rows. The
// bottom right cell covers nothing.
struct DecalPages
{
    // The two pages are built by these initialisers before the constructor fills them, and are
    // shared with the materials that use them.
    std::shared_ptr<Texture2D> m_colour = std::make_shared<Texture2D>(4, 4, TextureFormat::RGBA32);
    std::shared_ptr<Texture2D> m_cover = std::make_shared<Texture2D>(4, 4, TextureFormat::RGBA32);

    DecalPages()
    {
        // Indexed by row, then column, with row 0 at the top: red and green above, blue and yellow
        // below.
        const Color32 cells[2][2] = {{{250, 0, 0, 255}, {0, 250, 0, 255}}, {{0, 0, 250, 255}, {250, 250, 0, 255}}};
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) {
                // Texture y grows upward, so y 2 and 3 belong to the top row. Texel (3, 0) gives
                // row 1, column 1: the yellow cell.
                const int row = y >= 2 ? 0 : 1, column = x / 2;
                m_colour->SetPixel(x, y, cells[row][column]);
                // Zero cover for the bottom right cell, though its colour is yellow: if the cover
                // page were ignored, yellow would show where the test expects the board's grey.
                const std::uint8_t c = row == 1 && column == 1 ? 0 : 255;
                m_cover->SetPixel(x, y, Color32{c, c, c, 255});
            }
        m_colour->Apply();
        m_cover->Apply();
    }
};

// A grey board `width` wide at (x, 0, z) with the decal channel on its back face's left half; the
// decal shows only when `pages` are given.
SceneObject* DecalBoard(float x, float z, float width, const DecalPages* pages, const Vector2& tile)
{
    SceneObject* board = Primitives::CreatePrimitive(PrimitiveType::Cube);
    board->GetTransform()->SetPosition({x, 0.0f, z});
    board->GetTransform()->SetLocalScale({width, 4.0f, 0.05f});
    // Works on a copy, because the primitive's mesh may be shared and the new uv channel must not
    // reach other cubes.
    auto mesh = std::make_shared<Mesh>(*board->GetComponent<MeshFilter>()->SharedMesh());
    // The back face's corners (0, 0), (0, 1), (1, 1), (1, 0): the decal spans its left half.
    std::vector<Vector2> decal(static_cast<std::size_t>(mesh->VertexCount()), Vector2{-1.0f, -1.0f});
    // Over these four corners u runs from 0 to 2 and so reaches 1 in the middle of the face. The
    // left half lies in 0 to 1 and takes the decal; the right half, and the other faces at -1, lie
    // outside it.
    decal[0] = {0.0f, 0.0f};
    decal[1] = {0.0f, 1.0f};
    decal[2] = {2.0f, 1.0f};
    decal[3] = {2.0f, 0.0f};
    mesh->SetUVs(1, std::move(decal));
    board->GetComponent<MeshFilter>()->SetSharedMesh(mesh);
    auto material = std::make_shared<Material>(nullptr);
    material->SetMainColor(Color{0.5f, 0.5f, 0.5f, 1.0f});
    // Without pages the mesh still has its second uv channel, which lets a test check that the
    // channel alone shows nothing.
    if (pages) {
        material->SetTexture("_NumberTexture", pages->m_colour);
        material->SetTexture("_NumberAlpha", pages->m_cover);
        material->SetVector("_TilePos", Vector4{tile.x, tile.y, 0.0f, 0.0f});
        // Half the page each way, which is one cell of the two by two.
        material->SetVector("_TileSize", Vector4{0.5f, 0.5f, 0.0f, 0.0f});
    }
    board->GetComponent<MeshRenderer>()->SetSharedMaterial(material);
    return board;
}

// Grey, a board's own colour, has no channel above the others.
bool LooksLike(const Color32& seen, const Color32& wanted)
{
    const int channels[3] = {seen.r, seen.g, seen.b}, asked[3] = {wanted.r, wanted.g, wanted.b};
    // Grey is asked for by three equal channels and is judged by a rule of its own, since none of
    // them should stand out.
    const bool grey = asked[0] == asked[1] && asked[1] == asked[2];
    // Goes over the channels in pairs, both ways round. For grey no two may differ by more than
    // 12. Otherwise a channel wanted higher must be at least 60 above the one wanted lower: for
    // (250, 250, 0), red and green must both beat blue, but are not compared. Brightness itself is
    // not checked, so lighting may darken the colour.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (grey ? std::abs(channels[i] - channels[j]) > 12 : asked[i] > asked[j] && channels[i] < channels[j] + 60)
                return false;
    return true;
}

// Gives failure messages the colour that was seen.
std::string Rgb(const Color32& c) { return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b); }

// Adds a DecalCase parameter to the fixture. Plain TEST_F tests can use it as well, but GetParam()
// has a value only in the TEST_P ones.
class GlDecalTest : public SdlFrontEndTest, public ::testing::WithParamInterface<DecalCase>
{
protected:
    // Leaves the main camera and its background, so the boards a test adds are the only models in
    // view.
    void StartBare()
    {
        Screen::SetResolution(SdlFrontEnd::DEFAULT_WIDTH, SdlFrontEnd::DEFAULT_HEIGHT);
        Start(SdlFrontEnd::OpenSoftware());
        ASSERT_TRUE(m_frontEnd->DrawsWithGl());
        SceneObject::Find("Canvas")->SetActive(false);
        SceneObject::Find("Cube")->SetActive(false);
    }
};

TEST_P(GlDecalTest, TheTileOfTheDecalPagesShowsWhereTheSecondUvChannelLies)
{
    StartBare();
    const DecalPages pages;
    // Four wide and centred, so the halves meet in the middle of the screen and the samples 80
    // pixels to either side fall well inside them.
    DecalBoard(0.0f, 6.0f, 4.0f, &pages, GetParam().m_tile);

    const std::shared_ptr<Texture2D> shot = Screenshot();
    const int y = Screen::Height() / 2;
    const Color32 left = shot->GetPixel(Screen::Width() / 2 - 80, y);
    const Color32 right = shot->GetPixel(Screen::Width() / 2 + 80, y);
    EXPECT_TRUE(LooksLike(left, GetParam().m_expected)) << "left half " << Rgb(left);
    EXPECT_TRUE(LooksLike(right, Color32{128, 128, 128, 255})) << "the right half keeps the board's grey";
}

// One case for each cell of the page. The last points at the yellow cell with no cover, so the
// expected colour is the board's own grey.
INSTANTIATE_TEST_SUITE_P(Tiles, GlDecalTest,
                         ::testing::Values(DecalCase{{0.0f, 0.0f}, {250, 0, 0, 255}}, DecalCase{{0.5f, 0.0f}, {0, 250, 0, 255}},
                                           DecalCase{{0.0f, -0.5f}, {0, 0, 250, 255}},
                                           DecalCase{{0.5f, -0.5f}, {128, 128, 128, 255}}));

// Numbered and plain surfaces draw with different programs in one pass, in the order of their
// distance: whichever comes first, each is placed and lit by the camera's settings, and a plain
// surface with a decal channel but no number pages shows none.
TEST_F(GlDecalTest, NumberedAndPlainSurfacesInOneFrameAreDrawnAndLitAlike)
{
    StartBare();
    const DecalPages pages;
    // Runs both depth orders, since the nearer board may be drawn first or last and a program
    // change between them must not lose the camera's settings.
    for (const bool numberedNearer : {true, false}) {
        SCOPED_TRACE(numberedNearer ? "the numbered board nearer" : "the plain board nearer");
        const float numberedZ = numberedNearer ? 6.0f : 6.5f, plainZ = numberedNearer ? 6.5f : 6.0f;
        // The boards are 2 wide around -1.1 and 1.1, so they cover -2.1 to -0.1 and 0.1 to 2.1 and
        // do not hide each other at either depth.
        SceneObject* numbered = DecalBoard(-1.1f, numberedZ, 2.0f, &pages, {0.0f, 0.0f});
        SceneObject* plain = DecalBoard(1.1f, plainZ, 2.0f, nullptr, {0.0f, 0.0f});

        const std::shared_ptr<Texture2D> shot = Screenshot();
        // The pixel where a point of a board's face lies.
        const auto at = [&](float x, float z) {
            // Projected through the camera instead of using fixed pixels, because the boards swap
            // distances between the rounds and their points move on screen.
            const Vector3 seen = Camera::Main()->WorldToScreenPoint({x, 0.0f, z});
            return shot->GetPixel(static_cast<int>(seen.x), static_cast<int>(seen.y));
        };
        // The numbered board's middle is at x -1.1, so -1.6 is in its decal half and -0.6 in its
        // plain half.
        const Color32 number = at(-1.6f, numberedZ), numberedGrey = at(-0.6f, numberedZ);
        // One point in each half around 1.1; the left one is where a decal would appear if the
        // plain board wrongly drew the numbered board's pages.
        const Color32 plainLeft = at(0.6f, plainZ), plainRight = at(1.6f, plainZ);
        EXPECT_TRUE(LooksLike(number, Color32{250, 0, 0, 255})) << "the number " << Rgb(number);
        EXPECT_TRUE(LooksLike(numberedGrey, Color32{128, 128, 128, 255})) << "beside the number " << Rgb(numberedGrey);
        EXPECT_TRUE(LooksLike(plainLeft, Color32{128, 128, 128, 255})) << "the plain board's left " << Rgb(plainLeft);
        EXPECT_TRUE(LooksLike(plainRight, Color32{128, 128, 128, 255})) << "the plain board's right " << Rgb(plainRight);
        // Both points show bare grey at similar distances from the middle, so a larger gap would
        // mean that one program missed the light settings.
        EXPECT_NEAR(plainLeft.r, numberedGrey.r, 6) << "both boards lit by the same light";
        // Removed at once, so the next round's picture holds its own two boards and not these.
        Object::DestroyImmediate(numbered);
        Object::DestroyImmediate(plain);
    }
}

}  // namespace
}  // namespace engine
