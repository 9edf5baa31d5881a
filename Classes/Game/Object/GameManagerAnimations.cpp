/*
 * Reads animation and action lists from JSON files into the shared caches and the manager.
 * LoadActionList first has LoadFrameAnimationList load the animation file it names, then maps each
 * action name to six animation names, one per facing, and keeps the result under its path. Both go
 * through readJsonDocument, which accepts only a document whose root is an object, and through the
 * member helpers, which turn a missing or mistyped value into null. The names of added animations
 * are recorded so that the manager's destructor can remove them.
 */
#include "Game/Object/GameManager.h"

#include "Engine/Assets/Animation.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Assets/SpriteFrame.h"
#include "Engine/Core/Log.h"

#include "Engine/Core/JsonDepthLimit.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <array>
#include <string_view>

// The lists are data that may be damaged or hand-edited. The parser's accessors stop the program on
// a missing member or a value of another type, so every key and type is tested before it is read;
// what is malformed is reported and skipped, and the rest of the file still loads.

namespace {

// The order is the order of animationNames in every action, so a facing is found by its position:
// "left_back" is 0 and "right_front" is 5. Reordering the keys would show actors facing the wrong
// way.
const std::array<const char*, 6> kFacingKeys = {"left_back",  "back",  "right_back",
                                                "left_front", "front", "right_front"};

// On false the cause has been logged and the caller must not use the document.
bool readJsonDocument(const std::string& path, rapidjson::Document& document) {
    if (!engine::Assets::instance().exists(path)) {
        engine::log("[ERROR][FILE IO] Json File Not Found.");
        return false;
    }
    const std::string text = engine::Assets::instance().readText(path);
    // The view points into text, so text has to live until parsing has ended.
    std::string_view json = text;
    // A whole byte-order mark is an editor's habit; part of one is a damaged file.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    // On a text shorter than the mark, substr gives what there is and the comparison simply fails.
    if (json.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        json.remove_prefix(kByteOrderMark.size());
    } else if (!json.empty() && json.front() == kByteOrderMark.front()) {
        engine::log("[ERROR][FILE IO] %s: begins with part of a byte-order mark; nothing loaded.",
                    path.c_str());
        return false;
    }
    engine::LimitedJsonParse<> parse(json);
    document.Populate(parse);
    // Tested before the general parse error, so that a file nested too deeply is logged with the
    // limit and not just with an error code.
    if (parse.tooDeep()) {
        engine::log("[ERROR][FILE IO] %s: nested deeper than %d levels; nothing loaded.", path.c_str(),
                    engine::kDeepestJsonNesting);
        return false;
    }
    if (parse.error() != rapidjson::kParseErrorNone) {
        engine::log("[ERROR][FILE IO] Json Parse Error. Error Code %d.", static_cast<int>(parse.error()));
        return false;
    }
    if (!document.IsObject()) {
        engine::log("[ERROR][FILE IO] %s: the document is not an object; nothing loaded.", path.c_str());
        return false;
    }
    return true;
}

// The pointer refers into the document and is valid only while that document lives. A value that
// is no object gives null, so callers may pass any list entry without testing it first.
const rapidjson::Value* memberOf(const rapidjson::Value& object, const char* key) {
    if (!object.IsObject()) {
        return nullptr;
    }
    const auto found = object.FindMember(key);
    return found == object.MemberEnd() ? nullptr : &found->value;
}

const char* stringMember(const rapidjson::Value& object, const char* key) {
    const rapidjson::Value* value = memberOf(object, key);
    return value && value->IsString() ? value->GetString() : nullptr;
}

const rapidjson::Value* arrayMember(const rapidjson::Value& object, const char* key) {
    const rapidjson::Value* value = memberOf(object, key);
    return value && value->IsArray() ? value : nullptr;
}

void skipped(const std::string& path, const char* list, rapidjson::SizeType entry, const char* what) {
    engine::log("[ERROR][FILE IO] %s: \"%s\" entry %u %s; skipped.", path.c_str(), list, entry, what);
}

} // namespace

// False means that the file or its "Animations" list could not be read. Skipped entries and a
// missing sprite sheet still give true.
bool GameManager::LoadFrameAnimationList(const std::string& path) {
    rapidjson::Document document;
    if (!readJsonDocument(path, document)) {
        return false;
    }
    const rapidjson::Value* sheet = memberOf(document, "SpriteSheet");
    const char* plist = sheet ? stringMember(*sheet, "plist") : nullptr;
    const char* png = sheet ? stringMember(*sheet, "png") : nullptr;
    if (plist && png) {
        // The sheet has to be loaded before the entries are read, because their frames are looked
        // up by name in this cache.
        engine::SpriteFrameCache::instance().addSpriteFramesWithFile(plist, png);
    } else {
        engine::log("[ERROR][FILE IO] %s: no \"SpriteSheet\" with \"plist\" and \"png\"; only frames loaded "
                    "already can be shown.",
                    path.c_str());
    }
    const rapidjson::Value* animations = arrayMember(document, "Animations");
    if (!animations) {
        engine::log("[ERROR][FILE IO] %s: no \"Animations\" list; nothing loaded.", path.c_str());
        return false;
    }
    for (rapidjson::SizeType i = 0; i < animations->Size(); ++i) {
        const rapidjson::Value& entry = (*animations)[i];
        const char* name = stringMember(entry, "name");
        const rapidjson::Value* frames = arrayMember(entry, "frames");
        const rapidjson::Value* seconds = memberOf(entry, "frameSeconds");
        // The whole entry is checked before an animation is created, so a skipped entry leaves
        // nothing in the cache.
        if (!name || !frames || !seconds || !seconds->IsNumber()) {
            skipped(path, "Animations", i, "needs \"name\", \"frames\" and \"frameSeconds\"");
            continue;
        }
        engine::Animation* animation = engine::Animation::create();
        for (const rapidjson::Value& frame : frames->GetArray()) {
            // A frame that is not a string is passed over without a log line: a list of two names
            // and a number makes two lookups, and the animation is still added.
            if (frame.IsString()) {
                animation->addSpriteFrame(
                    engine::SpriteFrameCache::instance().getSpriteFrameByName(frame.GetString()));
            }
        }
        // GetDouble accepts whole numbers too, so a "frameSeconds" of 1 is as good as 1.0.
        animation->setDelayPerUnit(static_cast<float>(seconds->GetDouble()));
        engine::AnimationCache::instance().addAnimation(animation, name);
        // Loading a file again adds its animations to the cache again, but each name is recorded
        // once.
        if (std::find(m_loadedAnimationNames.begin(), m_loadedAnimationNames.end(), name) ==
            m_loadedAnimationNames.end()) {
            m_loadedAnimationNames.emplace_back(name);
        }
    }
    return true;
}

// The output is written only on success. Failures are not cached, so the next call for that path
// reads the file again.
bool GameManager::LoadActionList(ActionList& out, const std::string& path) {
    const auto cached = m_actionListCache.find(path);
    if (cached != m_actionListCache.end()) {
        out = cached->second;
        return true;
    }
    rapidjson::Document document;
    if (!readJsonDocument(path, document)) {
        return false;
    }
    if (const char* animationFile = stringMember(document, "AnimationFile")) {
        // The result is ignored on purpose of loading: without its animations the action list is
        // still read and cached.
        LoadFrameAnimationList(animationFile);
    } else {
        engine::log("[ERROR][FILE IO] %s: no \"AnimationFile\"; only animations loaded already can be shown.",
                    path.c_str());
    }
    const rapidjson::Value* actions = arrayMember(document, "Actions");
    if (!actions) {
        engine::log("[ERROR][FILE IO] %s: no \"Actions\" list; nothing loaded.", path.c_str());
        return false;
    }
    ActionList list;
    for (rapidjson::SizeType i = 0; i < actions->Size(); ++i) {
        const rapidjson::Value& entry = (*actions)[i];
        const char* name = stringMember(entry, "name");
        // This also catches entries that are not objects, since stringMember gives null for them.
        if (!name) {
            skipped(path, "Actions", i, "has no \"name\"");
            continue;
        }
        tActionAnimationNames names{name, {}};
        for (const char* key : kFacingKeys) {
            const char* animation = stringMember(entry, key);
            if (!animation) {
                engine::log("[ERROR][FILE IO] %s: action \"%s\" has no \"%s\" animation.", path.c_str(), name,
                            key);
            }
            // A missing facing adds an empty name to hold its place. Without "right_back",
            // position 2 is empty and "left_front" stays at 3; leaving it out would shift the
            // later facings by one.
            names.animationNames.emplace_back(animation ? animation : "");
        }
        // The first entry of a name wins.
        list.emplace(names.name, names);
    }
    // The copy must come before the next line, which moves the list into the cache.
    out = list;
    m_actionListCache.emplace(path, std::move(list));
    return true;
}
