#pragma once

#include "Engine/Input/Key.h"
#include "Engine/Scene/Node.h"
#include "Game/TDelegate.h"

namespace engine {
class Sprite;
class Touch;
} // namespace engine
class WModalDialog;

// The options, over the dungeon: walking speed and map brightness, which take effect at once and
// are kept across runs ("ActionTime", "MiniMapOpacity"), a give-up row guarded by a yes/no dialog,
// and a licence row. A release outside the panel closes the window; one on the panel between the
// rows does nothing.
class WOptionWindow : public engine::Node {
public:
    // A horizontal slider of 330 × 40 points that snaps to evenly spaced positions from 0 to 1.
    // Touching it inside moves the knob to the nearest position, and so does every move of that
    // touch; each new position raises ValueChangedEvent once.
    class Slider : public engine::Node {
    public:
        static Slider* create();
        bool init() override;

        TDelegate<void(float)> ValueChangedEvent;

        // The number of positions, both ends included; it takes effect at the next update.
        void setDivNum(float positions);
        // Snaps the value to a position; raises ValueChangedEvent when that is a new one.
        void setValue(float value);
        void updateValue(float x);
        void updateValue(const engine::Touch* touch);

        float getDivNum() const { return m_divNum; }
        float getValue() const { return m_value; }
        const engine::Sprite* getKnob() const { return m_knob; }
        const engine::Sprite* getFill() const { return m_fill; }

    protected:
        ~Slider() override = default;

    private:
        void initializeLayout();
        void initializeTouchEvent();

        engine::Sprite* m_fill = nullptr; // children of the track
        engine::Sprite* m_track = nullptr;
        engine::Sprite* m_knob = nullptr;
        float m_divNum = 5.0f;
        float m_value = 0.5f;
    };

    static WOptionWindow* create();
    bool init() override;

    // The player confirmed giving up in the dialog.
    TDelegate<void()> GiveupEvent;
    // The licence row was touched; the window stays open under what the caller shows.
    TDelegate<void()> LicenseEvent;

    engine::Node* getPanel() const { return m_panel; }
    engine::Node* getGiveupRow() const { return m_giveupRow; }
    engine::Node* getLicenseRow() const { return m_licenseRow; }
    Slider* getActionSpeedSlider() const { return m_actionSpeedSlider; }
    Slider* getOpacitySlider() const { return m_opacitySlider; }
    // The slider the keyboard's Left / Right move (Up / Down choose it); null before the first key.
    Slider* getHighlightedSlider() const { return m_highlightedSlider; }

protected:
    ~WOptionWindow() override = default;

private:
    void readSettings();
    void initializeLayout();
    void initializeSliders();
    void initializeTouchEvent();
    Slider* createSlider(engine::Node* row, float positions);
    engine::Node* createRow(const char* icon, const char* caption, float offsetY, bool withSlider);
    void onActionSpeedSliderValueChanged(float x);
    void onOpacitySliderValueChanged(float x);
    void onTouchEnded(const engine::Touch* touch);
    void onKeyPressed(const engine::KeyPress& press);
    void highlightSlider(Slider* slider);
    void openGiveupDialog();
    void close();

    engine::Node* m_panel = nullptr; // children of the window
    engine::Node* m_giveupRow = nullptr;
    engine::Node* m_licenseRow = nullptr;
    Slider* m_actionSpeedSlider = nullptr;
    Slider* m_opacitySlider = nullptr;
    Slider* m_highlightedSlider = nullptr;
    engine::Sprite* m_sliderHighlight = nullptr; // on the highlighted slider's row

    // Read from the configuration when the window is made.
    float m_minOpacity = 15.0f;
    float m_maxOpacity = 255.0f;
    float m_slowActionSecond = 0.7f; // the left end of the walking-speed slider
    float m_fastActionSecond = 0.1f; // its right end
    float m_opacityDivNum = 251.0f;
    float m_actionSpeedDivNum = 11.0f;

    TSubscriptions m_subscriptions; // to the sliders and the give-up dialog
};
