"""Every character body: one sheet of 128 x 128 frames per body, its frame-animation list and
its action list."""

from multiprocessing import Pool

from art import animations
from art.body_beast import draw_bat, draw_ghost, draw_golem, draw_rat, draw_slime
from art.body_humanoid import draw_player, draw_skeleton
from art.pose import ACTIONS, FACINGS, FRAME
from art.raster import Canvas
from art.sheet import write_sheet

BODIES = {
    "Player": draw_player,
    "Slime": draw_slime,
    "Bat": draw_bat,
    "Rat": draw_rat,
    "Skeleton": draw_skeleton,
    "Ghost": draw_ghost,
    "Golem": draw_golem,
}


def _render(task):
    body, yaw, action, n = task
    cv = Canvas(FRAME, FRAME)
    BODIES[body](cv, yaw, action, n)
    return cv.render()


def character_tasks(body):
    """(frame name, render task) in sheet order: one row per facing."""
    out = []
    for facing, yaw in FACINGS:
        for action, count, _ in ACTIONS:
            for n in range(count):
                out.append((animations.character_frame(body, facing, action, n + 1),
                            (body, yaw, action, n)))
    return out


def render_all(pool):
    """{body: [(frame name, image)]} for every body."""
    result = {}
    for body in BODIES:
        tasks = character_tasks(body)
        images = pool.map(_render, [t for _, t in tasks])
        result[body] = [(name, im) for (name, _), im in zip(tasks, images)]
    return result


def write_all(resources, pool=None):
    own_pool = pool is None
    pool = pool or Pool()
    try:
        rendered = render_all(pool)
    finally:
        if own_pool:
            pool.close()
    per_row = sum(count for _, count, _ in ACTIONS)
    for body, frames in rendered.items():
        write_sheet(resources, animations.character_paths(body)["plist"], frames,
                    max_width=per_row * (FRAME + 2) + 2)
        animations.write_character_lists(resources, body)
    return rendered
