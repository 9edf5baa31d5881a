#include "Game/Widget/WModalDialog.h"

#include "Engine/Input/TouchListener.h"
#include "Engine/Runtime/Runtime.h"
#include "game/actors/ActorWorld.h"

namespace {

class ModalDialogTest : public actortest::ActorWorld {
protected:
    void SetUp() override {
        ActorWorld::SetUp();
        dialog = WModalDialog::create("Go down?");
        ASSERT_NE(dialog, nullptr);
        keep = dialog; // a closed dialog is freed at the end of the frame
        subscriptions += dialog->YesEvent.Subscribe([this]() { ++yes; });
        subscriptions += dialog->NoEvent.Subscribe([this]() { ++no; });
        manager->AddToViewport(dialog, 10000);

        // A listener below the dialog, as the floor's would be.
        below = engine::Node::create();
        scene->addChild(below, 1);
        engine::TouchListener* listener = engine::TouchListener::create();
        listener->onTouchBegan = [this](engine::Touch*, engine::TouchEvent*) {
            ++heardBelow;
            return true;
        };
        below->addTouchListener(listener);
    }

    static engine::ScreenPoint middleOf(const engine::Node* node) {
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace(engine::ScreenPoint(size.width / 2.0f, size.height / 2.0f));
    }
    void touch(const engine::ScreenPoint& began, const engine::ScreenPoint& ended) {
        engine::Runtime::instance().injectTouchBegan(began);
        engine::Runtime::instance().injectTouchEnded(ended);
        stepFrames(1);
    }
    int pressOK() const { return audio().count("playEffect", "Sound/SE/InGame/PressOK.mp3"); }

    WModalDialog* dialog = nullptr;
    engine::Ref<WModalDialog> keep;
    engine::Node* below = nullptr;
    int yes = 0;
    int no = 0;
    int heardBelow = 0;
};

} // namespace

TEST_F(ModalDialogTest, SitsAtTheCentreWithItsButtonsBelowTheMessage) {
    EXPECT_EQ(dialog->getContentSize(), engine::Size(514.0f, 135.0f));
    EXPECT_EQ(dialog->getPosition(), engine::ScreenPoint(320.0f, 480.0f));
    EXPECT_EQ(middleOf(dialog->getYesButton()), engine::ScreenPoint(320.0f - 150.0f, 480.0f - 128.0f));
    EXPECT_EQ(middleOf(dialog->getNoButton()), engine::ScreenPoint(320.0f + 150.0f, 480.0f - 128.0f));
    EXPECT_EQ(dialog->getYesButton()->getContentSize(), engine::Size(275.0f, 99.0f));
}

TEST_F(ModalDialogTest, ReleaseOnAButtonRaisesItsEventOnceThenTheDialogCloses) {
    struct Case {
        const char* button;
        bool yesButton;
    };
    for (const Case& c : {Case{"はい", true}, Case{"いいえ", false}}) {
        SCOPED_TRACE(c.button);
        keep.reset();
        TearDown();
        SetUp();
        yes = no = 0;
        const engine::ScreenPoint on = middleOf(c.yesButton ? dialog->getYesButton() : dialog->getNoButton());
        touch(on, on);
        EXPECT_EQ(yes, c.yesButton ? 1 : 0);
        EXPECT_EQ(no, c.yesButton ? 0 : 1);
        EXPECT_EQ(dialog->getParent(), nullptr);
        EXPECT_EQ(pressOK(), 1);
        touch(on, on); // the closed dialog hears nothing more
        EXPECT_EQ(yes + no, 1);
    }
}

TEST_F(ModalDialogTest, ReleaseOutsideTheButtonsKeepsItOpenAndSwallowsTheTouch) {
    const engine::ScreenPoint yesButton = middleOf(dialog->getYesButton());
    touch(engine::ScreenPoint(320.0f, 900.0f), engine::ScreenPoint(320.0f, 900.0f));
    touch(yesButton, engine::ScreenPoint(320.0f, 100.0f)); // pressed on a button, slid off it
    EXPECT_EQ(yes + no, 0);
    EXPECT_NE(dialog->getParent(), nullptr);
    EXPECT_EQ(pressOK(), 0);
    EXPECT_EQ(heardBelow, 0);
}
