"""The two music loops. Each is rendered as an exactly periodic signal: note tails that run past
the end continue at the start, and the reverb is applied to two copies back to back with the
second kept, so the end flows into the start. MP3 encoders add a few milliseconds of padding at
both ends, which a player may or may not skip; each piece therefore breathes out at the loop
point (a lull in the music and a short dip in level) so that a padded seam stays inaudible.
The check decodes the MP3 again and measures the seam."""

import math
import os
import random
import tempfile

from audio.synth import (RATE, add_noise, add_tone, encode_mp3, fade_edges, normalize, note_freq,
                         read_raw, sox, write_wav)

MIN_SECONDS = 40.0
SEAM_DIP_SECONDS = 1.1
SEAM_DIP_DEPTH = 0.94
SEAM_MAX_DB = -24.0


class Piece:
    def __init__(self, rel, bpm, bars, chords, scale, reverb, seed):
        self.rel = rel
        self.beat = 60.0 / bpm
        self.bars = bars
        self.chords = chords
        self.scale = scale
        self.reverb = reverb
        self.seed = seed

    @property
    def seconds(self):
        return self.bars * 4 * self.beat


D_MAJOR = {"D": [50, 57, 62, 66], "Bm": [47, 54, 59, 62], "G": [43, 55, 59, 62],
           "A": [45, 52, 57, 61], "Em": [40, 52, 55, 59], "F#m": [42, 54, 57, 61]}
A_MINOR = {"Am9": [45, 52, 59, 60], "Fmaj7": [41, 48, 52, 57], "Dm9": [38, 45, 52, 53],
           "Em7": [40, 47, 50, 55]}

TITLE = Piece("Sound/BGM/title.mp3", 84,
              16, [D_MAJOR[c] for c in "D Bm G A D Bm Em A G A F#m Bm G Em A A".split()],
              [74, 76, 78, 81, 83, 86, 88, 90], ["reverb", "55", "40", "80", "100", "20", "-4"],
              seed=41)
DUNGEON = Piece("Sound/BGM/soft_rime.mp3", 60,
                12, [A_MINOR[c] for c in
                     "Am9 Am9 Fmaj7 Fmaj7 Dm9 Dm9 Em7 Em7 Am9 Fmaj7 Dm9 Em7".split()],
                [81, 83, 84, 86, 88, 91, 93], ["reverb", "85", "70", "100", "100", "40", "-1"],
                seed=77)


def _title(p, buf):
    bar = 4 * p.beat
    rng = random.Random(p.seed)
    for i, chord in enumerate(p.chords):
        t = i * bar
        for m in chord[1:]:
            add_tone(buf, t, bar, note_freq(m), 0.07, "warm", attack=0.5, release=1.2, wrap=True)
        for beat in (0, 2):
            add_tone(buf, t + beat * p.beat, 1.4 * p.beat, note_freq(chord[0] - 12), 0.2, "soft",
                     attack=0.02, release=0.5, decay=1.1, wrap=True)
    note = 3
    for i, chord in enumerate(p.chords):
        if i == len(p.chords) - 1:
            break  # the last bar rests: the loop breathes here
        t = i * bar
        rhythm = rng.choice([(0, 1, 2, 3), (0, 1.5, 2, 3), (0, 2, 2.5, 3), (0, 1, 1.5, 2, 3)])
        for r in rhythm:
            note = max(0, min(len(p.scale) - 1, note + rng.choice((-2, -1, -1, 1, 1, 2))))
            m = p.scale[note]
            if r == 0:  # downbeats land on a chord tone
                m = min(p.scale, key=lambda s: min(abs(s - c - 24) for c in chord[1:]))
            add_tone(buf, t + r * p.beat, 0.1, note_freq(m), 0.15, "bell", attack=0.004,
                     release=0.9, decay=0.55, wrap=True)
        if i % 2 == 1:
            add_tone(buf, t + 3.5 * p.beat, 0.05, note_freq(p.scale[-1] + 12), 0.05, "bell",
                     attack=0.003, release=1.0, decay=0.7, wrap=True)


def _dungeon(p, buf):
    bar = 4 * p.beat
    rng = random.Random(p.seed)
    add_tone(buf, 0.0, p.seconds, note_freq(33), 0.13, "sine", attack=0.0, release=0.0,
             wrap=True)
    add_noise(buf, 0.0, p.seconds, 0.3, seed=p.seed, low=0.025, high=0.4, attack=0.0,
              release=0.0, wrap=True,
              swell=lambda t: 0.55 + 0.45 * math.sin(2 * math.pi * 3 * t) ** 2)
    for i, chord in enumerate(p.chords):
        t = i * bar
        for m in chord:
            add_tone(buf, t, bar, note_freq(m), 0.055, "glass", attack=1.6, release=2.4,
                     vibrato=0.0015, wrap=True)
    beat = 2.0
    while beat < p.bars * 4 - 4:  # sparse glassy notes; the last bar stays bare
        m = rng.choice(p.scale)
        add_tone(buf, beat * p.beat, 0.05, note_freq(m), 0.1, "glass", attack=0.01,
                 release=2.2, decay=1.3, wrap=True)
        beat += rng.choice((2.0, 3.0, 3.0, 4.0))


def _seam_gain(buf):
    """A short dip in level around the loop point (continuous, so the loop stays periodic)."""
    n = len(buf)
    w = SEAM_DIP_SECONDS * RATE
    for i in range(n):
        d = min(i, n - i) / w
        buf[i] *= 1.0 - SEAM_DIP_DEPTH * math.exp(-d * d)
    return buf


def render(piece):
    buf = [0.0] * int(round(piece.seconds * RATE))
    (_title if piece is TITLE else _dungeon)(piece, buf)
    return buf


def _render_task(name):
    return render({"title": TITLE, "dungeon": DUNGEON}[name])


def _db(x):
    return 20 * math.log10(max(x, 1e-9))


def _finish(piece, buf, resources, tmp):
    n = len(buf)
    twice = os.path.join(tmp, "twice.wav")
    wet = os.path.join(tmp, "wet.wav")
    write_wav(twice, normalize(buf + buf, -6.0))
    sox([twice, wet] + piece.reverb + ["trim", "%ds" % n, "%ds" % n])
    periodic = _seam_gain(normalize(read_raw(wet), -3.0))
    final = os.path.join(tmp, "loop.wav")
    write_wav(final, fade_edges(list(periodic), 0.004))
    mp3 = os.path.join(resources, piece.rel)
    encode_mp3(final, mp3, bitrate=96)
    return _measure(piece, periodic, read_raw(mp3))


def _rms(samples):
    return math.sqrt(sum(v * v for v in samples) / max(1, len(samples)))


def _measure(piece, pcm, decoded):
    """The loop must be long enough, continuous across its end (the jump from the last sample
    to the first no larger than the signal's own largest step near the seam), and quiet at the
    seam in the decoded MP3, padding included, with matching levels on both sides."""
    seconds = len(decoded) / float(RATE)
    window = int(0.05 * RATE)
    seam = max(max(abs(v) for v in decoded[:window]), max(abs(v) for v in decoded[-window:]))
    near = pcm[-window:] + pcm[:window]
    local_step = max(abs(b - a) for a, b in zip(near, near[1:]))
    jump = abs(pcm[0] - pcm[-1])
    tail, head = _rms(decoded[-4 * window:]), _rms(decoded[:4 * window])
    line = ("%s: %.1f s; decoded MP3 seam peak %.1f dBFS, RMS %.1f dBFS before and %.1f after "
            "the seam; PCM end-to-start jump %.5f (largest neighbouring step %.5f)"
            % (piece.rel, seconds, _db(seam), _db(tail), _db(head), jump, local_step))
    if seconds < MIN_SECONDS:
        raise RuntimeError(line + ": shorter than %.0f s" % MIN_SECONDS)
    if _db(seam) > SEAM_MAX_DB or jump > local_step or abs(_db(tail) - _db(head)) > 6.0:
        raise RuntimeError(line + ": the seam would be heard")
    return line


def write_all(resources, pool):
    buffers = pool.map(_render_task, ["title", "dungeon"])
    lines = []
    with tempfile.TemporaryDirectory() as tmp:
        for piece, buf in zip((TITLE, DUNGEON), buffers):
            lines.append(_finish(piece, buf, resources, tmp))
    return lines
