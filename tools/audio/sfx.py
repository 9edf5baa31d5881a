"""The sound effects: short and soft, all below -6 dBFS, each with a little room around it."""

import os
import tempfile

from audio.synth import (add_noise, add_tone, buffer, encode_mp3, fade_edges, note_freq,
                         normalize, sox, write_wav)


def common_damage():
    b = buffer(0.35)
    add_tone(b, 0.0, 0.05, 150, 0.9, "soft", attack=0.002, release=0.2, decay=0.08, glide=55)
    add_noise(b, 0.0, 0.03, 0.5, seed=1, low=0.12, attack=0.001, release=0.06)
    return b, 0.12


def cure():
    b = buffer(0.9)
    for i, m in enumerate((84, 88, 91, 96)):
        add_tone(b, i * 0.08, 0.05, note_freq(m), 0.45, "bell", attack=0.004, release=0.4,
                 decay=0.25)
    return b, 0.5


def enemy_attack():
    b = buffer(0.4)
    add_noise(b, 0.0, 0.16, 0.7, seed=2, low=0.08, high=0.6, attack=0.03, release=0.1,
              swell=lambda t: 1.0 - t)
    add_tone(b, 0.0, 0.12, 95, 0.35, "warm", attack=0.01, release=0.12, glide=70,
             vibrato=0.04)
    return b, 0.15


def player_attack():
    b = buffer(0.35)
    add_noise(b, 0.0, 0.11, 0.7, seed=3, low=0.45, high=0.9, attack=0.015, release=0.06,
              swell=lambda t: 1.0 - t)
    add_tone(b, 0.04, 0.02, 2100, 0.18, "glass", attack=0.002, release=0.12, decay=0.06)
    return b, 0.15


def press_cancel():
    """Picking something up: a soft two-note pluck downwards, then up."""
    b = buffer(0.35)
    add_tone(b, 0.0, 0.03, note_freq(79), 0.5, "soft", attack=0.003, release=0.12, decay=0.07)
    add_tone(b, 0.06, 0.03, note_freq(84), 0.55, "soft", attack=0.003, release=0.16, decay=0.09)
    return b, 0.2


def press_ok():
    b = buffer(0.3)
    add_noise(b, 0.0, 0.004, 0.25, seed=4, low=0.6, attack=0.0005, release=0.01)
    add_tone(b, 0.0, 0.03, note_freq(81), 0.45, "sine", attack=0.002, release=0.1, decay=0.06)
    add_tone(b, 0.05, 0.03, note_freq(88), 0.45, "sine", attack=0.002, release=0.12, decay=0.07)
    return b, 0.2


def throw_darts():
    b = buffer(0.3)
    add_tone(b, 0.0, 0.1, 1800, 0.3, "sine", attack=0.005, release=0.05, glide=900)
    add_noise(b, 0.0, 0.1, 0.35, seed=5, low=0.5, high=0.9, attack=0.01, release=0.05,
              swell=lambda t: 1.0 - t)
    return b, 0.1


def throw_item():
    b = buffer(0.45)
    add_noise(b, 0.0, 0.22, 0.8, seed=6, low=0.1, high=0.5, attack=0.05, release=0.1,
              swell=lambda t: min(1.0, 2.5 * t) * (1.0 - t))
    return b, 0.12


def press_start():
    b = buffer(1.6)
    for i, m in enumerate((69, 73, 76, 81, 85, 88)):
        add_tone(b, i * 0.05, 0.1, note_freq(m), 0.3, "bell", attack=0.004, release=1.0,
                 decay=0.45)
    add_tone(b, 0.0, 0.8, note_freq(57), 0.2, "soft", attack=0.02, release=0.6)
    return b, 0.9


EFFECTS = [
    ("Sound/SE/InGame/CommonDamage.mp3", common_damage),
    ("Sound/SE/InGame/Cure.mp3", cure),
    ("Sound/SE/InGame/EnemyAttack.mp3", enemy_attack),
    ("Sound/SE/InGame/PlayerAttack.mp3", player_attack),
    ("Sound/SE/InGame/PressCancel.mp3", press_cancel),
    ("Sound/SE/InGame/PressOK.mp3", press_ok),
    ("Sound/SE/InGame/ThrowDarts.mp3", throw_darts),
    ("Sound/SE/InGame/ThrowItem.mp3", throw_item),
    ("Sound/SE/Title/PressStart.mp3", press_start),
]

PEAK_DB = -7.0


def write_all(resources):
    with tempfile.TemporaryDirectory() as tmp:
        for rel, make in EFFECTS:
            buf, room = make()
            dry = os.path.join(tmp, "dry.wav")
            wet = os.path.join(tmp, "wet.wav")
            write_wav(dry, fade_edges(normalize(buf, PEAK_DB), 0.003))
            # a small cold room; the tail is trimmed to the sound's own length plus `room`
            sox([dry, wet, "pad", "0", "%.3f" % room, "reverb", "35", "50", "60", "100", "0", "-3",
                 "trim", "0", "%.3f" % (len(buf) / 44100.0 + room), "fade", "t", "0", "-0",
                 "0.05", "norm", "%.1f" % PEAK_DB])
            encode_mp3(wet, os.path.join(resources, rel), bitrate=96)
