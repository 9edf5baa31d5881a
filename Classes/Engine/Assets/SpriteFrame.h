#pragma once

#include "Engine/Assets/Texture.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Types.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// A named rectangle of a texture. `rect` is in texture pixels with its origin at the image's top-left
// corner (as image editors show it); the frame's size in design points equals its size in pixels.
class SpriteFrame : public Object {
public:
    static SpriteFrame* create(Texture* texture, const Rect& rect);

    Texture* getTexture() const { return texture_.get(); }
    const Rect& getRect() const { return rect_; }
    Size getSize() const { return rect_.size; }

private:
    Ref<Texture> texture_;
    Rect rect_;
};

// Sprite sheets: a PNG plus a property-list XML that names each frame's rectangle:
//
//   <plist version="1.0"><dict>
//     <key>frames</key>
//     <dict>
//       <key>Map_Normal.png</key>
//       <dict><key>frame</key><string>{{x,y},{w,h}}</string></dict>
//       ...
//     </dict>
//     <key>metadata</key>
//     <dict><key>textureFileName</key><string>Maptip.png</string>
//           <key>size</key><string>{w,h}</string></dict>
//   </dict></plist>
class SpriteFrameCache {
public:
    static SpriteFrameCache& instance();

    // Loads every frame of the sheet. Returns false (with a log line) when either file is missing
    // or the list is malformed; frames read before the fault are kept. Loading a sheet again is cheap.
    bool addSpriteFramesWithFile(const std::string& plistPath, const std::string& texturePath);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Null when no loaded sheet has the name.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    bool hasSpriteFrame(const std::string& name) const { return getSpriteFrameByName(name) != nullptr; }
    // Every frame name currently known (for content checks).
    std::vector<std::string> getSpriteFrameNames() const;
    void removeSpriteFrames();

private:
    std::unordered_map<std::string, Ref<SpriteFrame>> frames_;
    std::unordered_map<std::string, bool> loadedSheets_;
};

} // namespace engine
