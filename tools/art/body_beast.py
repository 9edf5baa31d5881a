"""The enemy bodies that are not two-legged: slime, bat, rat, ghost and golem. All are drawn in
light, desaturated neutrals so that an enemy kind's overlay colour can tint them."""

import math

from art import palette as P
from art.body_humanoid import _eyes
from art.pose import Pose

WAIT_BOB = [0.0, 1.5]


def _face_dots(cv, pose, x, y, radius, size, z, color=P.INK):
    _eyes(cv, pose, x, y, radius, size, size * 1.25, z, color=color, glint=True, spread=28)


# --- slime -------------------------------------------------------------------------------------

SLIME_SHAPE = {  # (width factor, height factor, lift, lunge)
    "wait": [(1.0, 1.0, 0, 0), (1.06, 0.93, 0, 0)],
    "walk": [(1.14, 0.85, 0, 0), (0.9, 1.12, 6, 2), (1.0, 1.0, 3, 3), (1.16, 0.84, 0, 1)],
    "attack": [(1.22, 0.76, 0, -3), (0.84, 1.2, 9, 9), (1.08, 0.92, 3, 7), (1.0, 1.0, 0, 1)],
}


def draw_slime(cv, yaw, action, n):
    pose = Pose(yaw)
    sx, sy, lift, lunge = SLIME_SHAPE[action][n]
    lx, ly = pose.lunge(lunge)
    rx, ry = 34 * sx, 25 * sy
    cx, cy = pose.cx + lx, pose.ground - ry - lift + ly + 2
    body = P.NEUTRAL_2
    lean = -pose.fx * (4 if action != "wait" else 1)
    cv.poly([(cx + lean - 7, cy - ry + 4), (cx + lean * 2.2, cy - ry - 11),
             (cx + lean + 7, cy - ry + 3)], body, z=-0.1)
    cv.ellipse(cx, cy, rx, ry, body, z=0, shade_depth=0.25)
    cv.ellipse(cx - rx * 0.42, cy - ry * 0.45, rx * 0.2, ry * 0.16, P.RIME, z=0.4,
               outline=False, shade=False, alpha=220)
    if pose.fy > -0.3:
        _face_dots(cv, pose, cx, cy - ry * 0.08, rx * 0.5, 3.6, z=1)
        mx, _ = pose.around(0, rx * 0.62)
        if action == "attack" and n in (1, 2):
            cv.ellipse(cx + mx, cy + ry * 0.42, 8, 6, P.INK, z=1, outline=False, shade=False)
        else:
            cv.ellipse(cx + mx, cy + ry * 0.38, 4.5, 2.2, P.INK, z=1, outline=False, shade=False)
    else:
        for bx, by, r in ((-10, 2, 3.2), (8, -4, 2.4), (3, 9, 2.0)):
            cv.ellipse(cx + bx * sx, cy + by * sy, r, r, P.NEUTRAL_3, z=1, outline=False,
                       shade=False)


# --- bat ---------------------------------------------------------------------------------------

BAT_FLAP = {  # wing-tip height above the shoulder, body hover offset, lunge
    "wait": [(14, 0, 0), (-8, 3, 0)],
    "walk": [(18, -1, 0), (4, 1, 1), (-12, 4, 2), (4, 1, 1)],
    "attack": [(22, -4, -4), (-4, 6, 10), (-10, 6, 8), (8, 2, 2)],
}


def _bat_wing(cv, pose, bx, by, side, tip_up, color):
    """One wing: a membrane from the shoulder to a tip, with a scalloped trailing edge."""
    c = math.cos(pose.yaw)
    c = math.copysign(max(abs(c), 0.9), c if c != 0 else 1.0)
    s = math.sin(pose.yaw)
    _, depth = pose.around(90 * side, 1)
    span = 1.0 if depth >= -0.1 else 0.88  # the far wing looks a little shorter

    def pt(lateral, up, fwd):
        x = bx + lateral * span * side * c + fwd * s
        y = by - up + (-lateral * side * s + fwd * c) * 0.12
        return x, y

    root_hi, root_lo = pt(9, 6, 0), pt(9, -6, 0)
    tip = pt(44, tip_up, -4)
    fingers = [pt(36, tip_up * 0.35 - 12, -3), pt(26, tip_up * 0.15 - 10, -2),
               pt(16, -10, -1)]
    pts = [root_hi, pt(24, tip_up * 0.7 + 6, -2), tip]
    prev = tip
    for f in fingers:
        mid = ((prev[0] + f[0]) / 2, (prev[1] + f[1]) / 2 - 4)
        pts += [mid, f]
        prev = f
    pts.append(root_lo)
    cv.poly(pts, color, z=depth * 4, shade_depth=0.16)
    cv.line([root_hi, tip], 2.2, P.NEUTRAL_0, z=depth * 4 + 0.1, outline=False, shade=False)


def draw_bat(cv, yaw, action, n):
    pose = Pose(yaw)
    tip_up, hover, lunge = BAT_FLAP[action][n]
    lx, ly = pose.lunge(lunge)
    bx, by = pose.cx + lx, 66 + hover + ly
    for side in (1, -1):
        _bat_wing(cv, pose, bx, by - 2, side, tip_up, P.NEUTRAL_1)
    cv.ellipse(bx, by + 7, 15, 14, P.NEUTRAL_2, z=0.5)
    hx, hy = bx + pose.fx * 3, by - 9
    for lon in (40, -40):
        ox, depth = pose.around(lon, 9)
        cv.poly([(hx + ox - 5, hy - 6), (hx + ox * 1.5, hy - 21), (hx + ox + 5, hy - 7)],
                P.NEUTRAL_2, z=0.6 + depth * 0.1)
    cv.ellipse(hx, hy, 16, 13, P.NEUTRAL_2, z=1)
    if pose.fy > -0.3:
        _eyes(cv, pose, hx, hy - 1, 8, 3.6, 4.0, z=1.5, color=P.RIME, glint=False, spread=32)
        _eyes(cv, pose, hx, hy - 0.5, 8.3, 1.6, 2.2, z=1.6, color=P.INK, glint=False, spread=32)
        mx, _ = pose.around(0, 9)
        open_mouth = action == "attack" and n in (1, 2)
        mh = 4.5 if open_mouth else 1.8
        cv.ellipse(hx + mx, hy + 6, 5, mh, P.INK, z=1.7, outline=False, shade=False)
        for fang in (-2.4, 2.4):
            fx0 = hx + mx + fang
            cv.poly([(fx0 - 1.3, hy + 5), (fx0 + 1.3, hy + 5), (fx0, hy + 5 + mh + 2)],
                    P.RIME, z=1.8, outline=False, shade=False)


# --- rat ---------------------------------------------------------------------------------------

RAT_MOTION = {"wait": [(0, 0), (1, 0)], "walk": [(0, 0), (-2, 1), (0, 2), (-2, 1)],
              "attack": [(1, -4), (-1, 10), (0, 7), (0, 1)]}


def draw_rat(cv, yaw, action, n):
    pose = Pose(yaw)
    bob, lunge = RAT_MOTION[action][n]
    lx, ly = pose.lunge(lunge)
    cx, cy = pose.cx + lx, 96 + bob + ly
    body, light = P.NEUTRAL_2, P.NEUTRAL_3
    along, across = 27, 21
    rx = along * abs(pose.fx) + across * abs(pose.fy)
    step = [0, 3, 0, -3][n] if action == "walk" else 0

    for lat, fwd, ph in ((1, 1, 1), (-1, 1, -1), (1, -1, -1), (-1, -1, 1)):
        dx, dy = pose.ground_offset(lat * 13, fwd * 14 + step * ph)
        cv.ellipse(cx + dx, pose.ground - 3 + dy * 0.6, 5, 3.2, P.NEUTRAL_1,
                   z=-1 + dy * 0.05)

    # tail: from the rump, curling up and away
    rdx, rdy = pose.ground_offset(0, -along + 2)
    wave = [0, 3, 0, -3][n % 4]
    root = (cx + rdx, cy + 4 + rdy)
    bend = pose.ground_offset(wave, -along - 14)
    tail = [root, (cx + bend[0], cy - 2 + bend[1]),
            (cx + bend[0] * 1.25 - pose.fx * 6, cy - 18 + bend[1] * 1.2)]
    cv.line(tail, 3.4, P.NEUTRAL_1, z=-0.5 if pose.fy > 0 else 2.5, shade=False)

    cv.ellipse(cx, cy, rx, 18, body, z=0)
    cv.ellipse(cx - pose.fx * 3, cy + 6, rx * 0.6, 8, light, z=0.1, outline=False, shade=False,
               alpha=150)

    hdx, hdy = pose.ground_offset(0, along - 4)
    hx, hy = cx + hdx, cy - 8 + hdy * 1.6
    hz = 2 if pose.fy > -0.2 else -0.8
    for lat in (1, -1):
        ox, depth = pose.ground_offset(lat * 10, -4)
        cv.ellipse(hx + ox, hy - 12 + depth * 0.5, 7.5, 7.5, body, z=hz - 0.2)
        cv.ellipse(hx + ox, hy - 12 + depth * 0.5, 4, 4, P.NEUTRAL_3, z=hz - 0.15,
                   outline=False, shade=False)
    snout_dx, snout_dy = pose.ground_offset(0, 15)
    tip = (hx + snout_dx * 1.1, hy + 4 + snout_dy)
    cv.poly([(hx - 9, hy), (tip[0], tip[1]), (hx + 9, hy), (hx, hy + 9)], body, z=hz + 0.1)
    cv.ellipse(hx, hy, 13, 11, body, z=hz)
    if pose.fy > -0.3:
        cv.ellipse(tip[0], tip[1], 2.8, 2.4, P.INK, z=hz + 0.3, outline=False, shade=False)
        _eyes(cv, pose, hx, hy - 2, 8.5, 2.6, 3.2, z=hz + 0.3, spread=38)
        if action == "attack" and n in (1, 2):
            for t in (-1.6, 1.6):
                cv.poly([(tip[0] + t - 1.4, tip[1] + 2), (tip[0] + t + 1.4, tip[1] + 2),
                         (tip[0] + t, tip[1] + 7)], P.RIME, z=hz + 0.35, outline=False,
                        shade=False)


# --- ghost -------------------------------------------------------------------------------------

GHOST_MOTION = {"wait": [(0, 0, 0), (3, 2, 0)], "walk": [(0, -4, 1), (2, 0, 2), (0, 4, 2),
                                                         (-2, 0, 1)],
                "attack": [(-2, 0, -4), (-3, 0, 12), (-1, 0, 8), (0, 0, 1)]}


def draw_ghost(cv, yaw, action, n):
    pose = Pose(yaw)
    bob, sway, lunge = GHOST_MOTION[action][n]
    lx, ly = pose.lunge(lunge)
    cx, cy = pose.cx + lx, 62 + bob + ly
    body = P.NEUTRAL_3
    trail = -pose.fx * 10 + sway
    tail = [(cx - 25, cy + 2), (cx - 22, cy + 22), (cx - 10 + trail * 0.5, cy + 34),
            (cx + trail, cy + 48), (cx + 4 + trail * 0.6, cy + 36), (cx + 18, cy + 26),
            (cx + 25, cy + 2)]
    cv.poly(tail, body, z=0, alpha=236, shade_depth=0.3)
    cv.ellipse(cx, cy, 26, 25, body, z=0.1, alpha=236)
    reach = 6 if action == "attack" and n in (1, 2) else 0
    for lon in (90, -90):
        ox, depth = pose.around(lon, 25)
        ax = cx + ox + pose.fx * reach
        cv.ellipse(ax, cy + 10 - reach * 0.5, 7, 5.5, body, z=0.2 + depth * 0.5, alpha=236)
    if pose.fy > -0.3:
        _eyes(cv, pose, cx, cy - 2, 12, 4.4, 6.0, z=1, color=P.INK, glint=False, spread=26)
        mx, _ = pose.around(0, 14)
        big = action == "attack" and n in (1, 2)
        cv.ellipse(cx + mx, cy + 12, 5.5 if big else 3.2, 6.5 if big else 3.6, P.INK, z=1,
                   outline=False, shade=False)


# --- golem -------------------------------------------------------------------------------------

GOLEM_MOTION = {  # (bob, tilt, fist lift, lunge)
    "wait": [(0, 0, 0, 0), (1.5, 0, -1, 0)],
    "walk": [(0, -2.5, 0, 0), (-2, 0, 2, 1), (0, 2.5, 0, 2), (-2, 0, 2, 1)],
    "attack": [(-2, 0, 34, -3), (2, 0, -6, 8), (3, 0, -10, 9), (0, 0, 4, 2)],
}


def draw_golem(cv, yaw, action, n):
    pose = Pose(yaw)
    bob, tilt, lift, lunge = GOLEM_MOTION[action][n]
    lx, ly = pose.lunge(lunge)
    cx, cy = pose.cx + lx, 84 + bob + ly
    stone, dark = P.NEUTRAL_1, P.NEUTRAL_0
    w = 32 * (0.8 + 0.2 * abs(pose.fy))

    for side in (1, -1):
        dx, dy = pose.ground_offset(side * 13, 0)
        lift_foot = 3 if action == "walk" and (n == 0) == (side > 0) else 0
        fx = pose.cx + dx + lx * 0.4
        fy = pose.ground - 6 + dy - lift_foot
        cv.poly([(fx - 9, fy - 12), (fx + 9, fy - 12), (fx + 11, fy + 6), (fx - 11, fy + 6)],
                dark, z=-1 + dy * 0.1)

    torso = [(cx - w + tilt, cy - 20), (cx + w + tilt, cy - 20), (cx + w * 0.78, cy + 18),
             (cx - w * 0.78, cy + 18)]
    cv.poly(torso, stone, z=0, shade_depth=0.3)
    cv.line([(cx - 10 + tilt, cy - 8), (cx - 3, cy + 2), (cx - 8, cy + 12)], 1.6, dark, z=0.1,
            outline=False, shade=False)
    hx, hy = cx + tilt * 1.3 + pose.fx * 4, cy - 29
    head = [(hx - 14, hy - 10), (hx + 14, hy - 10), (hx + 16, hy + 9), (hx - 16, hy + 9)]
    cv.poly(head, stone, z=1, shade_depth=0.3)
    cv.poly([(hx - 15, hy - 9), (hx - 6, hy - 16), (hx + 5, hy - 14), (hx + 15, hy - 9),
             (hx + 8, hy - 6), (hx - 2, hy - 8), (hx - 9, hy - 5)], P.RIME, z=1.2, rim=False)
    if pose.fy > -0.3:
        for lon in (30, -30):
            if pose.visible(lon, 0.2):
                ox, _ = pose.around(lon, 10)
                cv.line([(hx + ox - 3.5, hy + 1), (hx + ox + 3.5, hy + 1)], 3.2, P.FROST,
                        z=1.4, outline=False, shade=False)

    for lon, side in ((90, 1), (-90, -1)):
        ox, depth = pose.around(lon, w + 6)
        sx, sy = cx + ox * 0.85 + tilt, cy - 16
        fist_x = cx + ox + pose.fx * max(0, lunge) * 0.8
        fist_y = cy + 12 - lift + (max(0, lunge) * 0.6 if action == "attack" else 0)
        z = 2 + depth * 3
        cv.line([(sx, sy), (fist_x, fist_y)], 13, stone, z=z - 0.1, shade_depth=0.35)
        cv.ellipse(fist_x, fist_y, 11, 10, stone, z=z, shade_depth=0.3)
        cv.poly([(sx - 11, sy - 4), (sx - 2, sy - 11), (sx + 10, sy - 6), (sx + 4, sy)],
                P.RIME, z=z + 0.1, rim=False)
