"""Where things stand around a character seen from the front-top: facings, turning, the ground
plane. Screen coordinates are image coordinates (x right, y down) inside a 128 x 128 frame."""

import math

FRAME = 128
GROUND = 116  # feet stand 12 points above the frame's bottom edge
CENTER_X = 64

# facing name -> yaw in degrees: 0 looks at the viewer (down the screen), negative turns to the
# viewer's left, 180 looks away (up the screen)
FACINGS = [
    ("left_back", -120.0),
    ("back", 180.0),
    ("right_back", 120.0),
    ("left_front", -60.0),
    ("front", 0.0),
    ("right_front", 60.0),
]
ACTIONS = [("wait", 2, 0.35), ("walk", 4, 0.1), ("attack", 4, 0.1)]

GROUND_SQUASH = 0.5  # how much the ground plane is foreshortened on screen


class Pose:
    def __init__(self, yaw_deg, cx=CENTER_X, ground=GROUND):
        self.yaw = math.radians(yaw_deg)
        self.cx = cx
        self.ground = ground

    @property
    def fx(self):
        """Screen x of the facing (-1 left .. 1 right)."""
        return math.sin(self.yaw)

    @property
    def fy(self):
        """Towards the viewer (1) or away (-1)."""
        return math.cos(self.yaw)

    def around(self, lon_deg, radius):
        """A point on a vertical cylinder round the body: longitude 0 is the nose, positive
        longitudes turn to the character's left. Returns (x offset, depth), depth > 0 in front."""
        a = self.yaw + math.radians(lon_deg)
        return radius * math.sin(a), math.cos(a)

    def visible(self, lon_deg, threshold=0.0):
        return math.cos(self.yaw + math.radians(lon_deg)) > threshold

    def ground_offset(self, lateral, forward):
        """Screen offset of a point on the ground, `lateral` to the character's left and
        `forward` along its facing. Returns (dx, dy); dy > 0 is nearer the viewer."""
        c, s = math.cos(self.yaw), math.sin(self.yaw)
        dx = lateral * c + forward * s
        dy = (-lateral * s + forward * c) * GROUND_SQUASH
        return dx, dy

    def lunge(self, amount):
        """Screen offset of leaning `amount` points along the facing (the ground is foreshortened)."""
        return self.ground_offset(0.0, amount)
