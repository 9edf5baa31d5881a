#include "Game/Widget/WLogWindow.h"

#include "Engine/Scene/Label.h"
#include "Engine/Scene/NineSliceSprite.h"
#include "Engine/Scene/ScrollView.h"
#include "Game/GameFunctions.h"
#include "Game/Object/GameManager.h"
#include "Game/Widget/WindowParts.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

const engine::Size kWindowSize(514.0f, 612.0f);
const engine::Size kListSize(434.0f, 552.0f);
constexpr int kShownLines = GameManager::kSavedMessageLines;
constexpr float kLineStep = 24.0f;
constexpr float kLineTextSize = 20.0f;

} // namespace

WLogWindow* WLogWindow::create() {
    return engine::makeObject<WLogWindow>();
}

bool WLogWindow::init() {
    if (!engine::Node::init()) {
        return false;
    }
    initializeLayout();
    initializeTouchEvent();
    return true;
}

void WLogWindow::initializeLayout() {
    engine::NineSliceSprite* panel = LayOutWindow(*this, kWindowSize);

    m_scrollView = engine::ScrollView::create(kListSize);
    m_scrollView->setAnchorPoint(engine::ScreenPoint(0.5f, 0.5f));
    m_scrollView->setPosition(CalcPosition(engine::ScreenPoint(), panel, eOriginPositionType::Center));
    m_scrollView->setBounceEnabled(false);
    panel->addChild(m_scrollView);

    std::vector<std::string> lines;
    if (const GameManager* manager = GetGameManager()) {
        manager->GetMessageLogs(lines, kShownLines);
    }
    // A message wider than the list (a long name in a long format) wraps rather than run past the
    // clip, and takes one step of 24 points per line, so that it overlaps nothing.
    std::vector<engine::Label*> labels;
    int rows = 0;
    for (const std::string& line : lines) {
        // The text comes last: it is measured once, for the final width and line height.
        engine::Label* label = engine::Label::create(std::string(), kInterfaceFontFile, kLineTextSize);
        label->setAnchorPoint(engine::ScreenPoint(0.0f, 1.0f));
        label->setMaxLineWidth(kListSize.width);
        label->setLineHeight(kLineStep);
        label->setString(line);
        labels.push_back(label);
        rows += std::max(label->getLineCount(), 1);
    }
    engine::Node* container = engine::Node::create();
    const float height = std::max(kListSize.height, kLineStep * static_cast<float>(rows));
    container->setContentSize(engine::Size(kListSize.width, height));
    float top = height;
    for (engine::Label* label : labels) {
        label->setPosition(0.0f, top);
        container->addChild(label);
        top -= kLineStep * static_cast<float>(std::max(label->getLineCount(), 1));
    }
    m_scrollView->setContainer(container);
}

void WLogWindow::initializeTouchEvent() {
    ListenToEveryTouch(this, [this](engine::Touch*) { removeFromParent(); });
    CloseOnEscape(this);
}
