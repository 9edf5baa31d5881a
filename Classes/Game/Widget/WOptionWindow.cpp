/*
 * Lets the player change two settings by slider and reach two further actions by row. init reads
 * the ranges from the configuration first, because building the sliders maps the current settings
 * onto 0..1 with them. From then on a slider's change event maps its value back, hands it to the
 * game manager and writes it to the key-value store. Subscriptions to the sliders and to the
 * give-up dialog are gathered in m_subscriptions, which close clears before it removes the window.
 */
#include "Game/Widget/WOptionWindow.h"

#include "Engine/Core/Log.h"
#include "Engine/Scene/Label.h"
#include "Engine/Scene/NineSliceSprite.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Storage/KeyValueStore.h"
#include "Game/Config.h"
#include "Game/GameFunctions.h"
#include "Game/Object/GameManager.h"
#include "Game/Widget/WModalDialog.h"
#include "Game/Widget/WindowParts.h"

#include <algorithm>
#include <cmath>

namespace {

const engine::Size kWindowSize(514.0f, 742.0f);
const engine::Size kCaptionSize(220.0f, 40.0f);
const engine::Size kRowSize(473.0f, 99.0f);
constexpr float kCaptionTextSize = 30.0f;
constexpr float kRowTextSize = 24.0f;
constexpr float kKeyListTextSize = 17.0f;
// The keyboard's keys, for a player at a desktop.
const char* const kKeyList = "キー操作\n"
                             "Q W E / A S D・テンキー: 移動・攻撃　Shift+方向: 向き\n"
                             "Space・テンキー5: 待機　> / Enter: 階段\n"
                             "G: 足元　T: ダーツ　I: アイテム　M: マップ　L: ログ\n"
                             "O: オプション　Y / N: はい / いいえ　Esc: 閉じる";

// An opacity from the configuration, kept to what a byte holds: the slider turns it into one.
float opacitySetting(const std::string& key, float defaultValue) {
    const float value = Config::GetFloatParameter(key, defaultValue);
    // NaN is tested first: it compares false with both limits, so clamp would not bring it into
    // range. NaN also differs from every number, so the check below logs it too. A value of 300
    // becomes 255, and NaN becomes the default.
    const float kept = std::isnan(value) ? defaultValue : std::clamp(value, 0.0f, 255.0f);
    if (kept != value) {
        engine::log("WOptionWindow: \"%s\" of %g is no opacity from 0 to 255; using %g", key.c_str(),
                    static_cast<double>(value), static_cast<double>(kept));
    }
    return kept;
}

} // namespace

WOptionWindow* WOptionWindow::create() {
    return engine::makeObject<WOptionWindow>();
}

bool WOptionWindow::init() {
    if (!engine::Node::init()) {
        return false;
    }
    readSettings();
    initializeLayout();
    initializeTouchEvent();
    return true;
}

void WOptionWindow::readSettings() {
    m_minOpacity = opacitySetting("System/Option/MinMiniMapOpacity", 15.0f);
    m_maxOpacity = opacitySetting("System/Option/MaxMiniMapOpacity", 255.0f);
    // The keys speak of speed but the values are seconds per action, so the Min key holds the
    // larger number: by default 0.7 s for the slowest walk and 0.1 s for the fastest.
    m_slowActionSecond = Config::GetFloatParameter("System/Option/MinActionSpeed", 0.7f);
    m_fastActionSecond = Config::GetFloatParameter("System/Option/MaxActionSpeed", 0.1f);
    // Counts of slider positions, both ends included: 11 positions make 10 steps, by default of
    // 0.06 s each.
    m_opacityDivNum = Config::GetFloatParameter("System/Option/MiniMapOpacitySliderDivNum", 251.0f);
    m_actionSpeedDivNum = Config::GetFloatParameter("System/Option/ActionSpeedSliderDivNum", 11.0f);
}

void WOptionWindow::initializeLayout() {
    // The panel has to exist before the caption, the rows and the key list, which are all placed
    // against it and added to it.
    m_panel = LayOutWindow(*this, kWindowSize, 1);
    addChild(CreateBackdrop(CalcPosition(engine::ScreenPoint(), this, eOriginPositionType::Center)), 0);

    engine::NineSliceSprite* caption =
        engine::NineSliceSprite::createWithSpriteFrameName("WindowCaptionBG.png", engine::Rect(20, 20, 0, 0));
    caption->setContentSize(kCaptionSize);
    caption->setPosition(
        CalcPosition(engine::ScreenPoint(0.0f, -60.0f), m_panel, eOriginPositionType::TopCenter));
    m_panel->addChild(caption);
    AddCentredLabel(caption, "オプション", kCaptionTextSize);

    // The four rows sit 115 points apart (-164, -279, -394, -509) and are 99 high, which leaves 16
    // between neighbours.
    initializeSliders();
    m_giveupRow = createRow("GiveUpButtonIcon.png", "諦める", -394.0f, false);
    m_licenseRow = createRow("LicenseButtonIcon.png", "ライセンス", -509.0f, false);

    engine::Label* keys = CreateInterfaceLabel(kKeyList, kKeyListTextSize, engine::Color3B(200, 210, 210));
    keys->setAnchorPoint(engine::ScreenPoint(0.5f, 1.0f));
    keys->setPosition(
        CalcPosition(engine::ScreenPoint(0.0f, -582.0f), m_panel, eOriginPositionType::TopCenter));
    m_panel->addChild(keys);
}

void WOptionWindow::initializeSliders() {
    m_actionSpeedSlider =
        createSlider(createRow("ActionSpeedIcon.png", "歩行速度", -164.0f, true), m_actionSpeedDivNum);
    m_opacitySlider =
        createSlider(createRow("MinimapOpacityIcon.png", "マップ輝度", -279.0f, true), m_opacityDivNum);
    // The sliders show the settings before their reactions are bound: opening the window writes nothing.
    if (const GameManager* manager = GetGameManager()) {
        // Fewer seconds put the slider further right, hence the 1 minus. With limits of 0.1 and
        // 0.7, a setting of 0.25 s gives 1 - 0.15 / 0.6 = 0.75.
        m_actionSpeedSlider->setValue(1.0f - (manager->GetActionSecond() - m_fastActionSecond) /
                                                 (m_slowActionSecond - m_fastActionSecond));
        // Linear between the limits: with 15 and 255, an opacity of 135 sits at 120 / 240 = 0.5.
        m_opacitySlider->setValue((static_cast<float>(manager->GetMiniMapOpacity()) - m_minOpacity) /
                                  (m_maxOpacity - m_minOpacity));
    } else {
        engine::logAssert("WOptionWindow", "opened outside the in-game scene; the sliders show no setting");
    }
    m_subscriptions += m_actionSpeedSlider->ValueChangedEvent.Subscribe(
        [this](float x) { onActionSpeedSliderValueChanged(x); });
    m_subscriptions +=
        m_opacitySlider->ValueChangedEvent.Subscribe([this](float x) { onOpacitySliderValueChanged(x); });
}

WOptionWindow::Slider* WOptionWindow::createSlider(engine::Node* row, float positions) {
    Slider* slider = Slider::create();
    slider->setPosition(CalcPosition(engine::ScreenPoint(21.0f, -14.0f), row, eOriginPositionType::Center));
    // highlightSlider finds the row through the slider's parent, so the slider has to be a direct
    // child of its row.
    row->addChild(slider);
    slider->setDivNum(positions);
    return slider;
}

engine::Node* WOptionWindow::createRow(const char* icon, const char* caption, float offsetY,
                                       bool withSlider) {
    engine::NineSliceSprite* row = CreateRowButton("ButtonBG_M_Enable.png", kRowSize);
    row->setPosition(
        CalcPosition(engine::ScreenPoint(0.0f, offsetY), m_panel, eOriginPositionType::TopCenter));
    m_panel->addChild(row);

    engine::Sprite* image = engine::Sprite::createWithSpriteFrameName(icon);
    image->setPosition(CalcPosition(engine::ScreenPoint(-185.0f, 0.0f), row, eOriginPositionType::Center));
    row->addChild(image);

    engine::Label* label = engine::Label::create(caption, kInterfaceFontFile, kRowTextSize);
    label->setAnchorPoint(engine::ScreenPoint(0.0f, 0.5f));
    // With a slider in the row the caption moves up by 23 points, clear of the slider placed 14
    // below the centre.
    label->setPosition(CalcPosition(engine::ScreenPoint(-145.0f, withSlider ? 23.0f : 0.0f), row,
                                    eOriginPositionType::Center));
    row->addChild(label);
    return row;
}

void WOptionWindow::initializeTouchEvent() {
    ListenToEveryTouch(this, [this](engine::Touch* touch) { onTouchEnded(touch); });
    ListenToEveryKey(this, [this](const engine::KeyPress& press) { onKeyPressed(press); });
}

// The first Up, Down, Left or Right highlights the walking speed; Left / Right then move the
// highlighted slider by one of its positions, or by a tenth of it when it has finer ones.
void WOptionWindow::onKeyPressed(const engine::KeyPress& press) {
    if (IsBackKey(press.key)) {
        close();
        return;
    }
    const int down = KeyStepDown(press.key);
    const int across = KeyStepAcross(press.key);
    if (down == 0 && across == 0) {
        return;
    }
    // A positive down picks the opacity slider, even when nothing is highlighted yet; a negative
    // one, or a first sideways key, picks the walking speed. A sideways key with a highlight
    // already showing skips this.
    if (!m_highlightedSlider || down != 0) {
        highlightSlider(down > 0                             ? m_opacitySlider
                        : (down < 0 || !m_highlightedSlider) ? m_actionSpeedSlider
                                                             : m_highlightedSlider);
    }
    if (across != 0) {
        // A highlight is sure to exist here, so a first sideways key both shows it and moves the
        // slider. Neighbouring positions lie 1 / (n - 1) apart: 0.1 for 11 of them, but 0.004 for
        // 251, where the minimum of 0.1 takes over; 5 would give 0.25.
        const float step = std::max(1.0f / (m_highlightedSlider->getDivNum() - 1.0f), 0.1f);
        m_highlightedSlider->updateValue(m_highlightedSlider->getValue() + static_cast<float>(across) * step);
    }
}

void WOptionWindow::highlightSlider(Slider* slider) {
    m_highlightedSlider = slider;
    engine::Node* row = slider->getParent();
    // One highlight exists at a time: the old one leaves its row, and a new one is made to the
    // size of the row it goes on.
    if (m_sliderHighlight) {
        m_sliderHighlight->removeFromParent();
    }
    m_sliderHighlight = CreateKeyHighlight(row->getContentSize());
    row->addChild(m_sliderHighlight, 5);
}

// The right end of the slider is the fastest walk: the fewest seconds per action.
void WOptionWindow::onActionSpeedSliderValueChanged(float x) {
    // The inverse of the mapping in initializeSliders; the two have to change together. An x of
    // 0.75 gives 0.1 + 0.6 * 0.25 = 0.25 s.
    const float seconds = m_fastActionSecond + (m_slowActionSecond - m_fastActionSecond) * (1.0f - x);
    if (GameManager* manager = GetGameManager()) {
        manager->SetActionSecond(seconds);
    }
    engine::KeyValueStore::instance().setFloat("ActionTime", seconds);
}

void WOptionWindow::onOpacitySliderValueChanged(float x) {
    // Both ends lie within 0..255 (readSettings), so the integer part is a byte.
    const auto opacity = static_cast<unsigned char>((m_maxOpacity - m_minOpacity) * x + m_minOpacity);
    if (GameManager* manager = GetGameManager()) {
        manager->SetMiniMapOpacity(opacity);
    }
    engine::KeyValueStore::instance().setInteger("MiniMapOpacity", opacity);
}

void WOptionWindow::onTouchEnded(const engine::Touch* touch) {
    // The rows lie on the panel, so they are tested before it. A release on the panel but off
    // these two rows, such as on a slider, does nothing here.
    if (NodeHitTest(m_giveupRow, touch)) {
        openGiveupDialog();
    } else if (NodeHitTest(m_licenseRow, touch)) {
        PlayConfirmSound();
        LicenseEvent();
    } else if (!NodeHitTest(m_panel, touch)) {
        close();
    }
}

void WOptionWindow::openGiveupDialog() {
    WModalDialog* dialog =
        WModalDialog::create(Config::GetStringParameter("InGame/GiveupModalDialogText", ""));
    const engine::ScreenPoint centre = CalcPosition(engine::ScreenPoint(), this, eOriginPositionType::Center);
    // The dialog removes only itself, so either answer has to take the backdrop down. The
    // reference captured by both handlers keeps the node alive for that.
    const engine::Ref<engine::Sprite> backdrop(CreateBackdrop(centre));
    PlayConfirmSound();
    // Given up, the window has done its job: the ending is shown over the dungeon, not over the rows.
    m_subscriptions += dialog->YesEvent.Subscribe([this, backdrop]() {
        backdrop->removeFromParent();
        GiveupEvent();
        close();
    });
    m_subscriptions += dialog->NoEvent.Subscribe([backdrop]() { backdrop->removeFromParent(); });
    // Replaces the place the dialog chose for itself: as a child of this window it is positioned
    // in the window's coordinates.
    dialog->setPosition(centre);
    addChild(backdrop.get(), 10000);
    addChild(dialog, 10001);
}

void WOptionWindow::close() {
    // The handlers bound to the sliders capture this, so they are dropped before the window leaves
    // its parent.
    m_subscriptions.Clear();
    removeFromParent();
}
