"""The two-legged bodies: the hero (full colour, orange scarf) and the skeleton (neutral bone,
tinted per enemy kind). Each draw function fills a Canvas for one facing, action and frame."""

import math

from art import palette as P
from art.pose import Pose

WALK_STRIDE = [5.0, 0.0, -5.0, 0.0]
WALK_BOB = [0.0, -2.5, 0.0, -2.5]
WAIT_BOB = [0.0, 1.2]
ATTACK_LEAN = [-4.0, 7.0, 5.0, 1.0]
ATTACK_BOB = [1.0, -1.0, 0.0, 0.0]


def _motion(action, n):
    """(bob, stride, lean) for a frame. "stairs" is the five-step cycle of the floor
    transition."""
    if action == "stairs":
        phase = 2 * math.pi * n / 5
        return -2.5 * abs(math.sin(phase)), 5.0 * math.cos(phase), 0.0
    if action == "walk":
        return WALK_BOB[n], WALK_STRIDE[n], 0.0
    if action == "attack":
        return ATTACK_BOB[n], 0.0, ATTACK_LEAN[n]
    return WAIT_BOB[n], 0.0, 0.0


def _feet(cv, pose, lean_x, lean_y, stride, spread, color, rx, ry, z_base=-2):
    for side in (1, -1):
        dx, dy = pose.ground_offset(side * spread, stride * side)
        x = pose.cx + dx + lean_x * 0.3
        y = pose.ground - ry + dy + lean_y * 0.3
        cv.ellipse(x, y, rx, ry, color, z=z_base + dy * 0.2, shade_depth=0.3)


def _blade_tip(pose, action, n, hand, length):
    """Where the blade points for the pose: resting down-out, raised, thrust, swept."""
    hx, hy = hand
    out = -1.0 if pose.fx <= 0.05 else 1.0  # the blade rests on the side away from the facing
    if action == "attack":
        if n == 0:
            return hx - pose.fx * 6 - out * 4, hy - length
        if n == 1:
            return hx + pose.fx * length, hy + pose.fy * length * 0.45 - 6
        if n == 2:
            return hx + pose.fx * length * 0.7 + out * 6, hy + length * 0.6
    return hx + out * 6, hy + length * 0.85


def draw_player(cv, yaw, action, n):
    pose = Pose(yaw)
    bob, stride, lean = _motion(action, n)
    lx, ly = pose.lunge(lean)
    bx, by = pose.cx + lx, 94 + bob + ly

    _feet(cv, pose, lx, ly, stride, 10.5, P.HERO_BOOT, 8.5, 5.5)

    # coat: a round body with a belt
    cv.ellipse(bx, by, 26, 20, P.HERO_COAT, z=0)
    cv.line([(bx - 24, by + 5), (bx + 24, by + 5)], 3.4, P.HERO_BOOT, z=0.5, outline=False,
            shade=False)
    bx_buckle, _ = pose.around(0, 18)
    if pose.visible(0, 0.3):
        cv.ellipse(bx + bx_buckle, by + 5, 3.0, 2.8, P.GOLD, z=0.6, outline=False, rim=False)

    # hands; the right one holds a short sword
    for lon, side in ((90, 1), (-90, -1)):
        ox, depth = pose.around(lon, 25)
        hx = bx + ox + (pose.fx * lean * 0.6 if side < 0 and action == "attack" else 0)
        hy = by + 4 + (-(n == 0) * 10 + (n == 1) * 2 if side < 0 and action == "attack" else 0)
        z = 2 + depth * 4
        cv.ellipse(hx, hy, 6.5, 6.0, P.HERO_COAT_DARK, z=z, shade_depth=0.3)
        if side < 0:
            tip = _blade_tip(pose, action, n, (hx, hy), 25)
            cv.line([(hx, hy), tip], 4.6, P.STEEL, z=z - 0.1, shade_depth=0.4)
            cv.line([(hx - 4, hy - 1), (hx + 4, hy + 1)], 3.0, P.GOLD, z=z + 0.05, shade=False)

    # scarf: band round the neck and a tail streaming behind
    cv.ellipse(bx, by - 17, 21, 7, P.SCARF, z=3, shade_depth=0.35)
    tx, tdepth = pose.around(160, 16)
    flutter = [0, 2, 0, -2][n % 4] if action != "wait" else n
    tail_root = (bx + tx, by - 15)
    tail_end = (bx + tx - pose.fx * 13 + flutter, by + 4 - abs(pose.fx) * 4)
    cv.line([tail_root, tail_end], 7.5, P.SCARF, z=3 + tdepth * 3, shade_depth=0.35)

    # hooded head
    hx, hy = bx + lx * 0.2, by - 39 + bob * 0.3
    tipx, _ = pose.around(180, 17)
    cv.poly([(hx + tipx * 0.6 - 9, hy - 16), (hx + tipx * 1.4, hy - 28),
             (hx + tipx * 0.6 + 9, hy - 14)], P.HERO_HOOD, z=4.9)
    cv.ellipse(hx, hy, 27, 23, P.HERO_HOOD, z=5)
    if pose.fy > -0.3:
        fx_off, _ = pose.around(0, 11)
        frx = 18 * (0.62 + 0.38 * abs(pose.fy))
        cv.ellipse(hx + fx_off, hy + 5, frx, 14.5, P.SKIN, z=5.5, outline=False, shade_depth=0.28)
        cv.poly([(hx + fx_off - frx * 0.8, hy - 4), (hx + fx_off + frx * 0.8, hy - 4),
                 (hx + fx_off + frx * 0.3, hy + 1), (hx + fx_off - frx * 0.1, hy - 1)],
                P.HERO_HAIR, z=5.6, outline=False, shade=False)
        _eyes(cv, pose, hx, hy + 6, 12.5, 3.1, 4.4, z=6)


def _eyes(cv, pose, hx, y, radius, rx, ry, z, color=P.EYE, glint=True, spread=30):
    for lon in (spread, -spread):
        if not pose.visible(lon, 0.25):
            continue
        ox, depth = pose.around(lon, radius)
        w = rx * (0.55 + 0.45 * depth)
        cv.ellipse(hx + ox, y, w, ry, color, z=z, outline=False, shade=False)
        if glint:
            cv.ellipse(hx + ox - w * 0.3, y - ry * 0.35, 0.95, 0.95, P.RIME, z=z + 0.1,
                       outline=False, shade=False)


def draw_skeleton(cv, yaw, action, n):
    pose = Pose(yaw)
    bob, stride, lean = _motion(action, n)
    lx, ly = pose.lunge(lean)
    bx, by = pose.cx + lx, 90 + bob + ly
    bone, bone_dark = P.NEUTRAL_3, P.NEUTRAL_1

    # thin legs ending in small feet
    for side in (1, -1):
        dx, dy = pose.ground_offset(side * 9, stride * side)
        fx, fy = pose.cx + dx + lx * 0.3, pose.ground - 3 + dy + ly * 0.3
        cv.line([(bx + side * 6 * pose.fy, by + 11), (fx, fy - 2)], 4.6, bone, z=-1 + dy * 0.2,
                shade_depth=0.5)
        cv.ellipse(fx + pose.fx * 2, fy, 6.5, 3.8, bone, z=-0.9 + dy * 0.2)

    # pelvis, spine and a ribcage
    cv.ellipse(bx, by + 10, 14, 6, bone, z=0)
    cv.line([(bx, by + 8), (bx, by - 14)], 4.5, bone_dark, z=0.2)
    cv.ellipse(bx, by - 8, 19, 13.5, bone, z=0.5)
    for i, ry in enumerate((-15, -9.5, -4)):
        w = 16.5 - i * 2
        cv.line([(bx - w, by + ry), (bx + w, by + ry)], 1.6, P.NEUTRAL_0, z=0.6, outline=False,
                shade=False)

    # arms; the right hand holds a short blade, the left a small round buckler
    for lon, side in ((90, 1), (-90, -1)):
        ox, depth = pose.around(lon, 23)
        sx, sy = bx + ox * 0.75, by - 16
        hx = bx + ox + (pose.fx * lean * 0.6 if side < 0 and action == "attack" else 0)
        hy = by + 1 + (-(n == 0) * 12 if side < 0 and action == "attack" else 0)
        z = 2 + depth * 4
        cv.line([(sx, sy), (hx, hy)], 4.2, bone, z=z, shade_depth=0.5)
        if side < 0:
            tip = _blade_tip(pose, action, n, (hx, hy), 24)
            cv.line([(hx, hy), tip], 5.0, P.NEUTRAL_2, z=z - 0.1, shade_depth=0.45)
            cv.line([(hx - 4, hy), (hx + 4, hy)], 2.6, P.NEUTRAL_0, z=z + 0.05, shade=False)
        else:
            cv.ellipse(hx, hy + 1, 9.5, 10, P.NEUTRAL_1, z=z + 0.1, shade_depth=0.3)
            cv.ellipse(hx, hy + 1, 2.4, 2.4, P.NEUTRAL_3, z=z + 0.2, outline=False, shade=False)

    # skull with hollow eyes and a jaw that drops when it strikes
    hx, hy = bx + lx * 0.2, by - 40 + bob * 0.3
    jaw_drop = 3.0 if action == "attack" and n in (1, 2) else 0.0
    jx, _ = pose.around(0, 7)
    cv.ellipse(hx + jx, hy + 15 + jaw_drop, 12, 6.5, bone, z=4.8)
    cv.ellipse(hx, hy, 23.5, 21, bone, z=5)
    if pose.fy > -0.3:
        _eyes(cv, pose, hx, hy + 3, 11, 5.4, 5.8, z=5.5, color=P.INK, glint=False, spread=34)
        nx, _ = pose.around(0, 17)
        cv.poly([(hx + nx - 2.5, hy + 12), (hx + nx + 2.5, hy + 12), (hx + nx, hy + 7)], P.INK,
                z=5.5, outline=False, shade=False)
    else:
        cv.line([(hx - 11, hy - 7), (hx + 8, hy + 2)], 1.6, P.NEUTRAL_1, z=5.5, outline=False,
                shade=False)
