"""Frame-animation lists and action lists in the JSON the game manager loads."""

import json
import os

from art.pose import ACTIONS, FACINGS


def animation(name, frames, seconds):
    return {"name": name, "frames": list(frames), "frameSeconds": seconds}


def write_json(resources, rel, data):
    path = os.path.join(resources, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False, indent=2)
        f.write("\n")


def write_animation_list(resources, rel, plist_rel, animations):
    write_json(resources, rel, {
        "SpriteSheet": {"plist": plist_rel, "png": plist_rel[:-len(".plist")] + ".png"},
        "Animations": animations,
    })


def character_frame(body, facing, action, n):
    return "%s_%s_%s_%d.png" % (body, facing, action, n)


def character_animation_name(body, action, facing):
    return "%s_%s_%s" % (body, action, facing)


def character_paths(body):
    return {
        "plist": "Texture/SpriteSheet/Characters/%s.plist" % body,
        "animations": "FrameAnimations/Characters/%s.json" % body,
        "actions": "ActionList/%s.json" % body,
    }


def write_character_lists(resources, body):
    paths = character_paths(body)
    anims = []
    for action, count, seconds in ACTIONS:
        for facing, _ in FACINGS:
            frames = [character_frame(body, facing, action, n) for n in range(1, count + 1)]
            anims.append(animation(character_animation_name(body, action, facing), frames,
                                   seconds))
    write_animation_list(resources, paths["animations"], paths["plist"], anims)
    actions = []
    for action, _, _ in ACTIONS:
        entry = {"name": action}
        for facing, _ in FACINGS:
            entry[facing] = character_animation_name(body, action, facing)
        actions.append(entry)
    write_json(resources, paths["actions"],
               {"AnimationFile": paths["animations"], "Actions": actions})
