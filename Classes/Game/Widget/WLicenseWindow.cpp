/*
 * Shows an HTML page from a file inside a window panel. init builds the panel, colours an HTML
 * view, centres it on the panel and only then loads the page; the result of that load decides
 * whether a notice is added. The window's own listeners, registered last, remove it from its
 * parent.
 */
#include "Game/Widget/WLicenseWindow.h"

#include "Engine/Scene/HtmlView.h"
#include "Engine/Scene/Label.h"
#include "Engine/Scene/NineSliceSprite.h"
#include "Game/GameFunctions.h"
#include "Game/Widget/WindowParts.h"

namespace {

const engine::Size kWindowSize(514.0f, 612.0f);
// Centred, the page leaves (514 - 504) / 2 = 5 points free at each side and (612 - 552) / 2 = 30
// at top and bottom.
const engine::Size kPageSize(504.0f, 552.0f);
constexpr float kNoticeTextSize = 24.0f;

// Headings in the title teal and the gauge olive, text in the parchment of the log lines.
void applyPalette(engine::HtmlView* view) {
    const auto colour = [view](engine::HtmlBlockKind kind, const engine::Color3B& color) {
        // Reads the whole style of the block kind and writes it back, so that only the colour
        // changes.
        engine::HtmlTextStyle style = view->getTextStyle(kind);
        style.color = color;
        view->setTextStyle(kind, style);
    };
    colour(engine::HtmlBlockKind::Heading1, engine::Color3B(9, 175, 168));
    colour(engine::HtmlBlockKind::Heading2, engine::Color3B(9, 175, 168));
    colour(engine::HtmlBlockKind::Heading3, engine::Color3B(197, 206, 124));
    colour(engine::HtmlBlockKind::Paragraph, engine::Color3B(211, 215, 185));
    colour(engine::HtmlBlockKind::ListItem, engine::Color3B(211, 215, 185));
    colour(engine::HtmlBlockKind::Preformatted, engine::Color3B(190, 194, 170));
}

} // namespace

WLicenseWindow* WLicenseWindow::create() {
    return engine::makeObject<WLicenseWindow>();
}

bool WLicenseWindow::init() {
    if (!engine::Node::init()) {
        return false;
    }
    initializeLayout();
    initializeTouchEvent();
    return true;
}

void WLicenseWindow::initializeLayout() {
    engine::NineSliceSprite* panel = LayOutWindow(*this, kWindowSize);

    m_htmlView = engine::HtmlView::create(kPageSize, kInterfaceFontFile);
    applyPalette(m_htmlView);
    m_htmlView->setAnchorPoint(engine::ScreenPoint(0.5f, 0.5f));
    m_htmlView->setPosition(CalcPosition(engine::ScreenPoint(), panel, eOriginPositionType::Center));
    panel->addChild(m_htmlView);
    // The view stays on the panel even when the load fails, so m_htmlView is set either way and
    // m_notice alone tells the two outcomes apart.
    if (!m_htmlView->loadFile("License.html")) {
        m_notice = AddCentredLabel(panel, "ライセンスを表示できません", kNoticeTextSize);
    }
}

void WLicenseWindow::initializeTouchEvent() {
    ListenToEveryTouch(this, [this](engine::Touch*) { removeFromParent(); });
    CloseOnEscape(this);
}
