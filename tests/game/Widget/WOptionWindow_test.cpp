/*
 * Plays the option window through injected touches and checks what it shows, what it changes and
 * what it stores. A test calls open(), which puts a window into the running world, then taps at a
 * fraction of a slider's track or at the middle of a row. Slider changes are followed to the knob
 * and fill, to the running manager and to the key-value store. restartGame() rereads the store and
 * builds a new manager, which shows what was really saved. The fixture holds on to the window
 * after it closes, so its state can still be read.
 */
#include "Game/Widget/WOptionWindow.h"

#include "Engine/Assets/Assets.h"
#include "Engine/Scene/Label.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Storage/KeyValueStore.h"
#include "Game/Config.h"
#include "Game/GameFunctions.h"
#include "Game/Widget/WModalDialog.h"
#include "game/Widget/WindowTestWorld.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using Slider = WOptionWindow::Slider;

class OptionWindowTest : public windowtest::WindowWorld {
protected:
    // Lets go of the window before the base class takes the world down, so no window outlives the
    // world it was opened in.
    void TearDown() override {
        keep.reset();
        WindowWorld::TearDown();
    }

    // Leaves the new window in `window` and a counted reference to it in `keep`. Opening again in
    // the same test replaces both, and the event counters carry on from their old values.
    WOptionWindow* open() {
        window = WOptionWindow::create();
        keep = window; // a closed window is freed at the end of the frame
        subscriptions += window->GiveupEvent.Subscribe([this]() { ++giveups; });
        subscriptions += window->LicenseEvent.Subscribe([this]() { ++licences; });
        manager->AddToViewport(window, 10000);
        stepFrames(1);
        return window;
    }
    // The point `fraction` of the way along the slider's track.
    static engine::ScreenPoint along(const Slider* slider, float fraction) {
        // The track is 330 points long in the slider's own coordinates, so a fraction of 0.5 is x
        // = 165. The height of 20 stays the same for all fractions.
        return slider->convertToWorldSpace(engine::ScreenPoint(330.0f * fraction, 20.0f));
    }
    // Searches the window's direct children and returns null when no dialog is up, so the tests
    // use it both to find the dialog and to show that it has gone.
    WModalDialog* dialog() const {
        for (engine::Node* child : window->getChildren()) {
            if (auto* found = dynamic_cast<WModalDialog*>(child)) {
                return found;
            }
        }
        return nullptr;
    }
    // Closing takes the window off its parent. Asking this after a close is valid because `keep`
    // still holds the window.
    bool isOpen() const { return window->getParent() != nullptr; }
    // Tells whether a settings file exists at all, so it proves that nothing was written only in a
    // test that has stored nothing itself.
    static bool settingsWritten() {
        return std::filesystem::exists(engine::KeyValueStore::instance().getFilePath());
    }
    // The whole file as text, for comparing before and after. It is empty when the file cannot be
    // opened.
    static std::string settingsFile() {
        std::ifstream in(engine::KeyValueStore::instance().getFilePath());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Starts the game again: the store is read from its file, and a new manager reads the settings.
    void restartGame() {
        // The reload comes first because the new manager takes its settings from the store.
        engine::KeyValueStore::instance().reload();
        restartManager();
    }
    // The fallback of -1 lies outside the 0.1 to 0.7 s that the slider can give, so a missing key
    // cannot pass for a stored value.
    static float storedActionTime() {
        return engine::KeyValueStore::instance().getFloat("ActionTime", -1.0f);
    }
    static int storedOpacity() { return engine::KeyValueStore::instance().getInteger("MiniMapOpacity", -1); }

    // A plain pointer for the tests to use; the reference in `keep` is what makes it valid after
    // the window has closed.
    WOptionWindow* window = nullptr;
    engine::Ref<WOptionWindow> keep;
    int giveups = 0;
    int licences = 0;
};

// Eleven positions lie a tenth apart. A touch at 0.25 is 2.5 steps along and goes up to 0.3: the
// knob stands at 99 points, the fill is scaled to 0.3, and a step takes 0.1 + 0.6 × 0.7 = 0.52 s.
// The cases share one window, so each starts from the position the last one left.
TEST_F(OptionWindowTest, TheWalkingSpeedSnapsToTheNearestOfElevenPositionsAndTakesEffectAtOnce) {
    const Slider* slider = open()->getActionSpeedSlider();
    ASSERT_FLOAT_EQ(slider->getDivNum(), 11.0f);
    struct Case {
        float touched;
        float snapped;
    };
    // A touch halfway between two positions goes to the upper one.
    for (const Case& c : {Case{0.25f, 0.3f}, Case{0.24f, 0.2f}, Case{0.0f, 0.0f}, Case{1.0f, 1.0f},
                          Case{0.05f, 0.1f}, Case{0.96f, 1.0f}}) {
        SCOPED_TRACE(c.touched);
        tap(along(slider, c.touched));
        EXPECT_FLOAT_EQ(slider->getValue(), c.snapped);
        EXPECT_FLOAT_EQ(slider->getKnob()->getPosition().x, 330.0f * c.snapped);
        EXPECT_FLOAT_EQ(slider->getFill()->getScaleX(), c.snapped);
        // The right end is the fastest walk: 0.1 s per action; the left end 0.7 s.
        const float seconds = 0.1f + 0.6f * (1.0f - c.snapped);
        // The manager and the store are both checked while the window is still open, since the
        // change must not wait for it to close.
        EXPECT_NEAR(manager->GetActionSecond(), seconds, 1e-5f);
        EXPECT_NEAR(storedActionTime(), seconds, 1e-5f);
    }
    // No tap on the slider may reach the listener under the window, where the floor would take it
    // for a move.
    EXPECT_EQ(heardBelow, 0);
    EXPECT_TRUE(isOpen());
}

TEST_F(OptionWindowTest, ADragRaisesEachPositionOnceAndOvershootingThePanelKeepsTheWindowOpen) {
    Slider* slider = open()->getActionSpeedSlider();
    int changes = 0;
    subscriptions += slider->ValueChangedEvent.Subscribe([&changes](float) { ++changes; });
    const engine::ScreenPoint start = along(slider, 0.0f);
    // The finger ends near the right edge of the screen and 300 points below the track, yet the
    // slider goes on following it. Positions are 33 points apart; the forty moves are short enough
    // that none is jumped over, which would make the count below fall short of 11.
    drag(start, engine::ScreenPoint(GetVisibleSize().width - 2.0f, start.y - 300.0f), 40);
    EXPECT_EQ(changes, 11); // from the middle to the left end, then each of the ten steps to the right
    EXPECT_FLOAT_EQ(slider->getValue(), 1.0f);
    EXPECT_NEAR(storedActionTime(), 0.1f, 1e-5f);
    EXPECT_TRUE(isOpen());
}

// Opacity runs evenly from 15 to 255, so the middle of the track gives 15 + 240 × 0.5 = 135.
TEST_F(OptionWindowTest, MapBrightnessTakesEffectAtOnceWithinTheConfiguredRange) {
    const Slider* slider = open()->getOpacitySlider();
    struct Case {
        float touched;
        int opacity;
    };
    for (const Case& c : {Case{0.0f, 15}, Case{1.0f, 255}, Case{0.5f, 135}}) {
        SCOPED_TRACE(c.touched);
        tap(along(slider, c.touched));
        EXPECT_EQ(manager->GetMiniMapOpacity(), c.opacity);
        EXPECT_EQ(storedOpacity(), c.opacity);
    }
}

TEST_F(OptionWindowTest, ATouchOnTheCurrentPositionChangesNothingAndWritesNothing) {
    open();
    int changes = 0;
    for (Slider* slider : {window->getActionSpeedSlider(), window->getOpacitySlider()}) {
        subscriptions += slider->ValueChangedEvent.Subscribe([&changes](float) { ++changes; });
    }
    // 0.4 s is the middle; 127 is (127 − 15) / 240 of the way, which snaps to 117 of 250 steps.
    tap(along(window->getActionSpeedSlider(), 0.5f));
    // 0.53 is 5.3 steps along and snaps back to 5, the position already shown, so this tap must be
    // as silent as the one on the exact middle.
    tap(along(window->getActionSpeedSlider(), 0.53f));
    tap(along(window->getOpacitySlider(), 117.0f / 250.0f));
    EXPECT_EQ(changes, 0);
    // Position 117 stands for 15 + 240 × 0.468 = 127.32, which is again 127. A needless write
    // would therefore not show in the value, and the absence of the file is what proves there was
    // none.
    EXPECT_FALSE(settingsWritten());
    EXPECT_FLOAT_EQ(manager->GetActionSecond(), 0.4f);
    EXPECT_EQ(manager->GetMiniMapOpacity(), 127);
}

// Moves both sliders to an end away from their defaults, so that values read back after the
// restart cannot be the defaults.
TEST_F(OptionWindowTest, TheSettingsSurviveARestartOfTheGame) {
    open();
    tap(along(window->getActionSpeedSlider(), 1.0f));
    tap(along(window->getOpacitySlider(), 0.0f));
    tap(engine::ScreenPoint(5.0f, 5.0f)); // closes
    ASSERT_FALSE(isOpen());

    restartGame();
    EXPECT_NEAR(manager->GetActionSecond(), 0.1f, 1e-5f);
    EXPECT_EQ(manager->GetMiniMapOpacity(), 15);
    open();
    EXPECT_FLOAT_EQ(window->getActionSpeedSlider()->getValue(), 1.0f);
    EXPECT_FLOAT_EQ(window->getOpacitySlider()->getValue(), 0.0f);
}

// The stored 127 falls between two slider positions, and the window shows the nearest, 117 of 250.
// Placing the knob there on opening must not count as a change by the player, or opening the
// window would write to the file.
TEST_F(OptionWindowTest, OpeningShowsTheStoredSettingsAndWritesNothing) {
    engine::KeyValueStore::instance().setFloat("ActionTime", 0.4f);
    engine::KeyValueStore::instance().setInteger("MiniMapOpacity", 127);
    restartGame();
    const std::string before = settingsFile();

    open();
    EXPECT_FLOAT_EQ(window->getActionSpeedSlider()->getValue(), 0.5f);
    EXPECT_FLOAT_EQ(window->getActionSpeedSlider()->getKnob()->getPosition().x, 165.0f);
    EXPECT_FLOAT_EQ(window->getOpacitySlider()->getValue(), 117.0f / 250.0f);
    EXPECT_EQ(settingsFile(), before);
    EXPECT_EQ(manager->GetMiniMapOpacity(), 127);
    // Reads the file once more, so the last check is on what was saved and not on what the store
    // held in memory.
    restartGame();
    EXPECT_EQ(storedOpacity(), 127);
}

TEST_F(OptionWindowTest, ATouchOutsideThePanelClosesTheWindowAndOneOnThePanelBetweenRowsDoesNothing) {
    open();
    const engine::Node* panel = window->getPanel();
    const engine::ScreenPoint centre = middleOf(panel);
    // The panel's top edge on screen. Heights grow upward, so the points below are found by
    // subtraction: the first slider row ends 164 + 49.5 = 213.5 below the top, the second starts
    // at 279 - 49.5 = 229.5, and 221.5 is the middle of that gap.
    const float top = panel->convertToWorldSpace(engine::ScreenPoint(0.0f, panel->getContentSize().height)).y;
    // Between the two slider rows (centred 164 and 279 below the top, 99 high), beside the caption,
    // and on the walking-speed row away from its slider.
    for (const engine::ScreenPoint& onPanel :
         {engine::ScreenPoint(centre.x, top - 221.5f), engine::ScreenPoint(centre.x + 200.0f, top - 60.0f),
          middleOf(window->getActionSpeedSlider()->getParent()) + engine::ScreenPoint(-200.0f, 30.0f)}) {
        tap(onPanel);
        EXPECT_TRUE(isOpen());
    }
    // Neither counter goes down, so a sum of 0 means that neither event was raised.
    EXPECT_EQ(giveups + licences, 0);
    EXPECT_EQ(pressOK(), 0);
    EXPECT_FALSE(settingsWritten());

    // Twenty points above the panel is outside it. The touch closes the window and is used up by
    // that, so the listener below still hears nothing.
    tap(engine::ScreenPoint(centre.x, top + 20.0f));
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(heardBelow, 0);
    // Closed, it hears its sliders no more.
    EXPECT_EQ(window->getActionSpeedSlider()->ValueChangedEvent.GetSubscriberCount(), 0u);
}

TEST_F(OptionWindowTest, GivingUpAsksFirstAndNoReturnsToTheWindowYesRaisesTheEvent) {
    open();
    tap(middleOf(window->getGiveupRow()));
    WModalDialog* asked = dialog();
    ASSERT_NE(asked, nullptr);
    EXPECT_EQ(pressOK(), 1);
    EXPECT_EQ(window->getChildrenCount(), 4u); // backdrop, panel, the dialog's backdrop, the dialog
    EXPECT_EQ(middleOf(asked), middleOf(window));
    // The question is the first child of the dialog's first child. A change to how the dialog is
    // built breaks this lookup before it breaks the text check.
    const auto* question =
        dynamic_cast<const engine::Label*>(asked->getChildren().front()->getChildren().front());
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->getString(), Config::GetStringParameter("InGame/GiveupModalDialogText", "?"));

    tap(middleOf(asked->getNoButton()));
    EXPECT_EQ(dialog(), nullptr);
    // The dialog's backdrop has to go together with the dialog; left behind, it would be a third
    // child here.
    EXPECT_EQ(window->getChildrenCount(), 2u);
    EXPECT_EQ(giveups, 0);
    EXPECT_TRUE(isOpen());
    tap(middleOf(window->getLicenseRow())); // the window answers again
    EXPECT_EQ(licences, 1);

    tap(middleOf(window->getGiveupRow()));
    ASSERT_NE(dialog(), nullptr);
    // The dialog is looked up afresh, because `asked` points to the first one, which has been
    // closed.
    tap(middleOf(dialog()->getYesButton()));
    EXPECT_EQ(giveups, 1);
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(window->getChildrenCount(), 2u);
    EXPECT_FALSE(isOpen()) << "given up, the window closes: the ending is not shown over it";
    EXPECT_EQ(window->getActionSpeedSlider()->ValueChangedEvent.GetSubscriberCount(), 0u);
    EXPECT_EQ(licences, 1);
    EXPECT_EQ(heardBelow, 0);
}

// The three touches are a screen corner, the dialog's own middle and the licence row behind it.
// The single OK sound at the end is the one from the give-up row, so none of them pressed
// anything.
TEST_F(OptionWindowTest, TheGiveupDialogStaysOpenOnATouchOutsideItsButtons) {
    open();
    tap(middleOf(window->getGiveupRow()));
    ASSERT_NE(dialog(), nullptr);
    // Outside the options panel too: the dialog takes the touch, so the window does not close.
    for (const engine::ScreenPoint& at :
         {engine::ScreenPoint(5.0f, 5.0f), middleOf(dialog()), middleOf(window->getLicenseRow())}) {
        tap(at);
        EXPECT_NE(dialog(), nullptr);
        EXPECT_TRUE(isOpen());
    }
    EXPECT_EQ(giveups + licences, 0);
    EXPECT_EQ(pressOK(), 1);
}

// Unlike giving up, this row asks no question and does not close the window.
TEST_F(OptionWindowTest, TheLicenceRowRaisesItsEventAndLeavesTheWindowOpen) {
    open();
    tap(middleOf(window->getLicenseRow()));
    EXPECT_EQ(licences, 1);
    EXPECT_EQ(pressOK(), 1);
    EXPECT_TRUE(isOpen());
}

TEST_F(OptionWindowTest, UnusableSliderSettingsAreLoggedOnceAndTheWindowStillWorks) {
    // One bad line of configuration, the text its log line must contain, the number of positions
    // each slider falls back to, and the result of one touch on each slider.
    struct Case {
        const char* setting; // under System/Option in config.yml
        const char* logged;
        float speedPositions;
        float opacityPositions;
        float speedTouched; // and what that does
        float seconds;
        float opacityTouched;
        int opacity;
    };
    const std::string folder = scratchFolder();
    // Text in place of a number gives the usual value: "eleven" leaves 11 positions, so 0.25 snaps
    // to 0.3 and 0.52 s. Counts of 1, 0 and not-a-number become 2 positions, where 0.7 snaps to
    // the right end. 6.5 becomes 7, and an opacity of 400 is held to 255.
    for (const Case& c : {
             Case{"ActionSpeedSliderDivNum: eleven", "ActionSpeedSliderDivNum", 11, 251, 0.25f, 0.52f, 1,
                  255},
             Case{"ActionSpeedSliderDivNum: 1", "positions", 2, 251, 0.7f, 0.1f, 1, 255},
             Case{"ActionSpeedSliderDivNum: 0", "positions", 2, 251, 1.0f, 0.1f, 1, 255},
             Case{"ActionSpeedSliderDivNum: 6.5", "positions", 7, 251, 1.0f, 0.1f, 1, 255},
             Case{"MiniMapOpacitySliderDivNum: .nan", "positions", 11, 2, 1.0f, 0.1f, 0.6f, 255},
             Case{"MaxMiniMapOpacity: 400", "MaxMiniMapOpacity", 11, 251, 1.0f, 0.1f, 1, 255},
             Case{"MinActionSpeed: slow", "MinActionSpeed", 11, 251, 0.0f, 0.7f, 0, 15},
         }) {
        SCOPED_TRACE(c.setting);
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before the configuration is read.
        std::ofstream(std::filesystem::path(folder) / "config.yml")
            << "System:\n  Option:\n    " << c.setting << "\n";
        // The scratch folder stands first, so the config.yml just written is found ahead of the
        // one in the resources.
        engine::Assets::instance().setSearchPaths(
            {folder, std::string(GLOOMHOLD_FIXTURES) + "/game/actors", GLOOMHOLD_RESOURCES});
        Config::Initialize();
        // Counted after the configuration is read and before the window opens, so exactly one line
        // must come from the opening itself.
        const size_t logged = log->lines().size();
        open();
        ASSERT_EQ(log->lines().size(), logged + 1);
        EXPECT_NE(log->lines().back().find(c.logged), std::string::npos) << log->lines().back();
        EXPECT_FLOAT_EQ(window->getActionSpeedSlider()->getDivNum(), c.speedPositions);
        EXPECT_FLOAT_EQ(window->getOpacitySlider()->getDivNum(), c.opacityPositions);

        tap(along(window->getActionSpeedSlider(), c.speedTouched));
        tap(along(window->getOpacitySlider(), c.opacityTouched));
        EXPECT_NEAR(storedActionTime(), c.seconds, 1e-5f);
        EXPECT_NEAR(manager->GetActionSecond(), c.seconds, 1e-5f);
        EXPECT_EQ(storedOpacity(), c.opacity);
        tap(engine::ScreenPoint(5.0f, 5.0f));
        EXPECT_FALSE(isOpen());
        // Each case starts from the stored defaults.
        engine::KeyValueStore::instance().setFloat("ActionTime", 0.4f);
        engine::KeyValueStore::instance().setInteger("MiniMapOpacity", 127);
        restartGame();
    }
}

} // namespace
