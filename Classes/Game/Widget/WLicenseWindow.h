#pragma once

#include "Engine/Scene/Node.h"

namespace engine {
class HtmlView;
class Label;
} // namespace engine

// The licences of everything the game ships or links, from "License.html", over the dungeon. The
// page scrolls under the finger; a release anywhere else closes the window. Without a page to show,
// it says so in one line.
class WLicenseWindow : public engine::Node {
public:
    static WLicenseWindow* create();
    bool init() override;

    engine::HtmlView* getHtmlView() const { return m_htmlView; }
    // The line shown instead of the page when there is none; null while the page is shown.
    engine::Label* getNotice() const { return m_notice; }

protected:
    ~WLicenseWindow() override = default;

private:
    void initializeLayout();
    void initializeTouchEvent();

    engine::HtmlView* m_htmlView = nullptr; // a child of the panel
    engine::Label* m_notice = nullptr;
};
