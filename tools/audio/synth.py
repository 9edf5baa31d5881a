"""A small additive synthesiser in plain Python: wavetable voices with envelopes, filtered noise,
WAV output, and the sox / lame steps that finish a sound. Everything is seeded."""

import math
import os
import random
import struct
import subprocess
import wave

RATE = 44100
TABLE = 4096


def _table(harmonics):
    t = [0.0] * TABLE
    for k, amp in harmonics:
        for i in range(TABLE):
            t[i] += amp * math.sin(2 * math.pi * k * i / TABLE)
    peak = max(abs(v) for v in t) or 1.0
    return [v / peak for v in t]


WAVES = {
    "sine": _table([(1, 1.0)]),
    "soft": _table([(1, 1.0), (2, 0.25), (3, 0.1)]),
    "warm": _table([(1, 1.0), (2, 0.45), (3, 0.22), (4, 0.1), (5, 0.05)]),
    "glass": _table([(1, 1.0), (3, 0.18), (5, 0.08), (7, 0.04)]),
    "bell": _table([(1, 1.0), (2, 0.6), (3, 0.28), (4.0, 0.12), (6, 0.05)]),
}


def note_freq(midi):
    return 440.0 * 2 ** ((midi - 69) / 12.0)


def buffer(seconds):
    return [0.0] * int(seconds * RATE)


def add_tone(buf, start, length, freq, amp, wave="sine", attack=0.01, release=0.1,
             decay=None, glide=None, vibrato=0.0, wrap=False):
    """Mixes a tone into buf. decay: exponential fall time constant (plucked sounds);
    glide: end frequency (a sweep); wrap: tails past the end continue at the start (loops)."""
    table = WAVES[wave]
    n0 = int(start * RATE)
    n = int((length + release) * RATE)
    a_n, sus_n = max(1, int(attack * RATE)), int(length * RATE)
    rel_n = max(1, int(release * RATE))
    size = len(buf)
    phase = 0.0
    f1 = glide if glide else freq
    for i in range(n):
        t = i / RATE
        if i < a_n:
            env = i / a_n
        elif i < sus_n:
            env = 1.0
        else:
            env = max(0.0, 1.0 - (i - sus_n) / rel_n)
        if decay:
            env *= math.exp(-t / decay)
        f = freq + (f1 - freq) * min(1.0, i / max(1, sus_n))
        if vibrato:
            f *= 1.0 + vibrato * math.sin(2 * math.pi * 5.0 * t)
        phase += f * TABLE / RATE
        j = n0 + i
        if j >= size:
            if not wrap:
                break
            j %= size
        buf[j] += amp * env * table[int(phase) % TABLE]


def add_noise(buf, start, length, amp, seed, low=0.2, high=0.0, attack=0.005, release=0.05,
              wrap=False, swell=None):
    """Filtered noise: `low` is a one-pole low-pass coefficient (smaller = darker), `high`
    subtracts a slower low-pass (removes rumble). swell: a function of t in [0, 1] for the level."""
    rng = random.Random(seed)
    n0, n = int(start * RATE), int((length + release) * RATE)
    a_n, sus_n = max(1, int(attack * RATE)), int(length * RATE)
    rel_n = max(1, int(release * RATE))
    lp = slow = 0.0
    size = len(buf)
    for i in range(n):
        x = rng.uniform(-1.0, 1.0)
        lp += low * (x - lp)
        slow += 0.01 * (lp - slow)
        v = lp - high * slow
        env = i / a_n if i < a_n else (1.0 if i < sus_n else max(0.0, 1 - (i - sus_n) / rel_n))
        if swell:
            env *= swell(i / n)
        j = n0 + i
        if j >= size:
            if not wrap:
                break
            j %= size
        buf[j] += amp * env * v


def normalize(buf, peak_db):
    peak = max(abs(v) for v in buf) or 1.0
    gain = 10 ** (peak_db / 20.0) / peak
    return [v * gain for v in buf]


def fade_edges(buf, seconds):
    n = int(seconds * RATE)
    for i in range(min(n, len(buf))):
        g = i / n
        buf[i] *= g
        buf[-1 - i] *= g
    return buf


def write_wav(path, buf):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", max(-32767, min(32767, int(v * 32767))))
                               for v in buf))


def read_raw(path):
    """Decodes any file sox reads into mono floats."""
    raw = subprocess.run(["sox", "-R", "-D", path, "-t", "raw", "-e", "signed", "-b", "16",
                          "-c", "1", "-r", str(RATE), "-"], check=True,
                         capture_output=True).stdout
    count = len(raw) // 2
    return [v / 32768.0 for v in struct.unpack("<%dh" % count, raw[:count * 2])]


def sox(args):
    subprocess.run(["sox", "-R", "-D"] + args, check=True, capture_output=True)


def encode_mp3(wav_path, mp3_path, bitrate=96):
    os.makedirs(os.path.dirname(mp3_path), exist_ok=True)
    subprocess.run(["lame", "--quiet", "-m", "m", "-b", str(bitrate), "--noreplaygain",
                    wav_path, mp3_path], check=True)
