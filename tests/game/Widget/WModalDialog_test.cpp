/*
 * Answers a yes/no dialog by touch and checks where its buttons are, which event each raises and
 * what keeps it open. SetUp subscribes two counters before the dialog goes to the viewport, and
 * the tests touch a point and compare the counters, the sound count and the dialog's parent.
 */
#include "Game/Widget/WModalDialog.h"

#include "game/Widget/WidgetWorld.h"

namespace {

class ModalDialogTest : public widgettest::WidgetWorld {
protected:
    void SetUp() override {
        WidgetWorld::SetUp();
        dialog = WModalDialog::create("Go down?");
        ASSERT_NE(dialog, nullptr);
        keep = dialog; // a closed dialog is freed at the end of the frame
        subscriptions += dialog->YesEvent.Subscribe([this]() { ++yes; });
        subscriptions += dialog->NoEvent.Subscribe([this]() { ++no; });
        manager->AddToViewport(dialog, 10000);
    }

    WModalDialog* dialog = nullptr;
    engine::Ref<WModalDialog> keep;
    int yes = 0;
    int no = 0;
};

} // namespace

TEST_F(ModalDialogTest, SitsAtTheCentreWithItsButtonsBelowTheMessage) {
    EXPECT_EQ(dialog->getContentSize(), engine::Size(514.0f, 135.0f));
    EXPECT_EQ(dialog->getPosition(), engine::ScreenPoint(320.0f, 480.0f));
    // The buttons hang below the dialog's own box: that ends 67.5 under the centre, while a button
    // 99 high centred 128 under it begins at 78.5.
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
        // Each case needs a dialog that is still open, so the world is taken down and built again.
        // The calls stay paired with the SetUp and TearDown that the test framework makes itself,
        // and keep is emptied before its dialog's world goes.
        keep.reset();
        TearDown();
        SetUp();
        // The counters belong to the fixture and are not reset by SetUp.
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
    // The release decides, not the press: starting on the yes button is not enough to answer.
    touch(yesButton, engine::ScreenPoint(320.0f, 100.0f)); // pressed on a button, slid off it
    EXPECT_EQ(yes + no, 0);
    EXPECT_NE(dialog->getParent(), nullptr);
    EXPECT_EQ(pressOK(), 0);
    EXPECT_EQ(heardBelow, 0);
}
