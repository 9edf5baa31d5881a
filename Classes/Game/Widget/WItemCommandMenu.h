#pragma once

#include "Engine/Input/Key.h"
#include "Engine/Scene/Node.h"
#include "Game/TDelegate.h"

#include <string>
#include <vector>

namespace engine {
class Sprite;
class Touch;
} // namespace engine

// A stack of buttons, one per command an item offers, first command at the top. A release level
// with a button (only the height counts) of a touch that began on the menu raises CommandEvent with
// that command's ID and plays the confirm sound; any release closes the menu, so a touch elsewhere
// only closes it. It claims every touch and every key while it is open: Up / Down move a highlight,
// Enter chooses, Esc closes.
//
// create() gives an empty menu anchored at its centre; the caller anchors and places it, fills it
// with UpdateScores and binds CommandEvent.
class WItemCommandMenu : public engine::Node {
public:
    static WItemCommandMenu* create();
    bool init() override;

    TDelegate<void(std::string)> CommandEvent;

    // One button per ID of commandIds not in excluded, in that order from the top. An ID the
    // command table does not know gets no button (one log line) and the others close up.
    void UpdateScores(const std::vector<std::string>& commandIds, const std::vector<std::string>& excluded);
    // The command's button (its caption from the command table), anchored at its bottom left; null
    // for an ID the table does not know.
    engine::Node* createCommandButton(const std::string& commandId) const;
    // The IDs that got a button, top to bottom.
    const std::vector<std::string>& getShownCommands() const { return m_shownCommands; }
    // Lays the keyboard's highlight over the top command (a menu opened by a key): Up / Down move
    // it, Enter chooses its command. Without it the first Up / Down shows it there.
    void HighlightFirstCommand();
    // -1 while no highlight shows.
    int getHighlightedIndex() const { return m_highlighted; }

protected:
    ~WItemCommandMenu() override = default;

private:
    void initializeTouchEvent();
    bool onTouchBegan(engine::Touch* touch);
    void onTouchEnded(engine::Touch* touch);
    // The shown command level with the point, or -1.
    int commandIndexAt(const engine::ScreenPoint& world) const;
    void onKeyPressed(const engine::KeyPress& press);
    void highlight(int index);
    // Raises the command's event (a valid index) and closes the menu, as a release does.
    void choose(int index);

    std::vector<std::string> m_shownCommands;
    engine::Size m_buttonSize; // of the last button made
    bool m_beganOutside = false;
    int m_highlighted = -1;
    engine::Sprite* m_highlight = nullptr; // a child of the menu while one shows
};
