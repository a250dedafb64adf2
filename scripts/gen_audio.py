#!/usr/bin/env python3
"""Synthesises the game's sounds and its two music loops, and encodes them as OGG Vorbis.

Every sound is made here from oscillators and filtered noise, seeded by its event path, so a run
gives the same files. Each event path is matched to a recipe by the words of its name (a bounce,
a rim, a swish, a crowd cheer, a coin, ...). Loudness is evened out: every sound's loudest
300 ms sits near one RMS level with its peak below full scale. A loop is made seamless: the music
is written round a circle (what rings past the end sounds at the start) and the noise loops are
cross-faded over their seam. Needs oggenc (vorbis-tools). Prints each file's figures.

Run on its own (scripts/gen_audio.py) or through gen_content.py.
"""

import array
import cmath
import json
import math
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
import wave
import zlib
from concurrent.futures import ProcessPoolExecutor
from pathlib import Path

SEED = 4421
RATE = 44100
TWO_PI = 2 * math.pi

# Loudness: the RMS of the loudest 300 ms window, and the peak, in dBFS.
TARGET_RMS_DB = -16.0
PEAK_CEILING_DB = -1.0
# What the content check accepts (mirrored in root/ContentCheckRules.cpp).
RMS_BOUNDS_DB = (-30.0, -9.0)

MENU_MUSIC = "event:/master/music/music_no_lyrics"
MATCH_MUSIC = "event:/master/music/match_play_loop"

# Held sounds that repeat until the game stops them.
LOOPING = {
    MENU_MUSIC, MATCH_MUSIC,
    "event:/master/sfx/game/crowd/crowd_loop",
    "event:/master/sfx/game/crowd/defence_loop_when_opposition_has_ball",
    "event:/master/sfx/game/crowd/choose your attacker loop",
    "event:/master/sfx/game/match_play/match_over_sounds/fame_counter",
    "event:/master/sfx/ui/enhance_player/sweep",
}


# --- building blocks --------------------------------------------------------------------------

def zeros(seconds):
    return [0.0] * int(seconds * RATE)


def midi_hz(note):
    return 440.0 * 2 ** ((note - 69) / 12)


def add_at(out, sound, start, gain=1.0, wrap=False):
    """Mixes `sound` into `out` from sample `start`; with `wrap` what passes the end comes round."""
    n = len(out)
    for i, v in enumerate(sound):
        j = start + i
        if j >= n:
            if not wrap:
                break
            j %= n
        out[j] += v * gain


def noise(seconds, rng):
    g = rng.random
    return [2 * g() - 1 for _ in range(int(seconds * RATE))]


def lowpass(x, hz):
    a = 1 - math.exp(-TWO_PI * hz / RATE)
    y, out = 0.0, []
    for v in x:
        y += a * (v - y)
        out.append(y)
    return out


def highpass(x, hz):
    low = lowpass(x, hz)
    return [a - b for a, b in zip(x, low)]


def bandpass(x, hz, q=2.0):
    """A two-pole resonant band-pass (constant peak gain)."""
    w = TWO_PI * min(hz, RATE * 0.45) / RATE
    alpha = math.sin(w) / (2 * q)
    b0, a0, a1, a2 = alpha, 1 + alpha, -2 * math.cos(w), 1 - alpha
    b0, a1, a2 = b0 / a0, a1 / a0, a2 / a0
    x1 = x2 = y1 = y2 = 0.0
    out = []
    for v in x:
        y = b0 * v - b0 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, v, y1, y
        out.append(y)
    return out


def sweep_bandpass(x, start_hz, end_hz, q=2.0):
    """A band-pass whose centre glides exponentially (a state-variable filter)."""
    n = len(x)
    low = band = 0.0
    out = []
    damp = 1.0 / q
    for i, v in enumerate(x):
        hz = start_hz * (end_hz / start_hz) ** (i / max(1, n - 1))
        f = 2 * math.sin(math.pi * min(hz, RATE * 0.2) / RATE)
        high = v - low - damp * band
        band += f * high
        low += f * band
        out.append(band)
    return out


def env_exp(n, decay, attack=0.002):
    a = max(1, int(attack * RATE))
    k = math.exp(-1.0 / (decay * RATE))
    out, level = [], 1.0
    for i in range(n):
        if i < a:
            out.append(i / a)
        else:
            level *= k
            out.append(level)
    return out


def env_adsr(n, attack, release, sustain=1.0):
    a, r = max(1, int(attack * RATE)), max(1, int(release * RATE))
    out = []
    for i in range(n):
        if i < a:
            out.append(sustain * i / a)
        elif i > n - r:
            out.append(sustain * max(0.0, (n - i) / r))
        else:
            out.append(sustain)
    return out


def mul(x, e):
    return [a * b for a, b in zip(x, e)]


def mix(*parts):
    n = max(len(p) for p, _ in parts)
    out = [0.0] * n
    for p, g in parts:
        for i, v in enumerate(p):
            out[i] += v * g
    return out


def tone(seconds, hz, partials=((1, 1.0),), glide_to=None, vibrato=(0.0, 0.0), phase_rng=None):
    """Additive partials of a (gliding, wobbling) pitch."""
    n = int(seconds * RATE)
    out = [0.0] * n
    for mult, amp in partials:
        phase = phase_rng.random() * TWO_PI if phase_rng else 0.0
        for i in range(n):
            t = i / n
            f = hz if glide_to is None else hz * (glide_to / hz) ** t
            if vibrato[0]:
                f *= 1 + vibrato[1] * math.sin(TWO_PI * vibrato[0] * i / RATE)
            if f * mult < RATE * 0.45:
                phase += TWO_PI * f * mult / RATE
                out[i] += amp * math.sin(phase)
    return out


def pluck(seconds, hz, decay, bright=6):
    """A plucked or struck note: harmonics that fade faster the higher they are."""
    n = int(seconds * RATE)
    out = [0.0] * n
    for h in range(1, bright + 1):
        f = hz * h
        if f > RATE * 0.45:
            break
        k = math.exp(-h / (decay * RATE))
        amp, step, phase = 1.0 / h, TWO_PI * f / RATE, 0.0
        for i in range(n):
            phase += step
            out[i] += amp * math.sin(phase)
            amp *= k
    return mul(out, env_adsr(n, 0.003, 0.01))


def bell(seconds, hz, decay, ratio=3.5, index=2.0):
    """FM bell: bright at the strike, mellow as it fades."""
    n = int(seconds * RATE)
    out = []
    k = math.exp(-1.0 / (decay * RATE))
    level, pc, pm = 1.0, 0.0, 0.0
    sc, sm = TWO_PI * hz / RATE, TWO_PI * hz * ratio / RATE
    for i in range(n):
        pm += sm
        pc += sc
        out.append(level * math.sin(pc + index * level * math.sin(pm)))
        level *= k
    return mul(out, env_adsr(n, 0.002, 0.01))


def metal(seconds, base, rng, decay=0.4, count=6):
    """A struck piece of metal: inharmonic partials, each with its own fade."""
    parts = []
    for j in range(count):
        f = base * (1 + j * 1.37 + rng.uniform(-0.08, 0.08)) * (1.0 + 0.09 * j * j)
        parts.append(mul(tone(seconds, f, phase_rng=rng), env_exp(int(seconds * RATE), decay / (1 + 0.5 * j), 0.0005)))
    return mix(*[(p, 1.0 / (1 + 0.4 * j)) for j, p in enumerate(parts)])


def whoosh(seconds, rng, start_hz, end_hz, q=1.5):
    n = int(seconds * RATE)
    body = sweep_bandpass(noise(seconds, rng), start_hz, end_hz, q)
    shape = [math.sin(math.pi * i / n) ** 2 for i in range(n)]
    return mul(body, shape)


def thump(seconds, hz_from, hz_to, decay):
    n = int(seconds * RATE)
    return mul(tone(seconds, hz_from, glide_to=hz_to), env_exp(n, decay, 0.001))


def clap(rng, bright=1.0):
    """One hand clap: a few quick bursts of band-passed noise."""
    seconds = 0.06
    n = int(seconds * RATE)
    body = bandpass(noise(seconds, rng), rng.uniform(900, 1900) * bright, 1.4)
    e = [0.0] * n
    for burst in range(rng.randint(1, 3)):
        start = int(burst * 0.006 * RATE)
        for i in range(start, n):
            e[i] = max(e[i], math.exp(-(i - start) / (0.008 * RATE)))
    return mul(body, e)


def crowd_bed(seconds, rng, vowel=(700, 1150), brightness=1.0, swell=0.0):
    """Many voices at once: noise through two formants, with slow random surges."""
    n = int(seconds * RATE)
    raw = noise(seconds, rng)
    body = mix((bandpass(raw, vowel[0], 1.2), 1.0), (bandpass(raw, vowel[1] * brightness, 1.6), 0.7),
               (bandpass(raw, 2600 * brightness, 2.0), 0.25))
    # Surges: a few slow random sines, plus a murmur of individual voices.
    lfo = [(rng.uniform(0.2, 0.9), rng.random() * TWO_PI) for _ in range(3)]
    out = []
    for i in range(n):
        t = i / RATE
        m = 1 + 0.25 * sum(math.sin(TWO_PI * f * t + p) for f, p in lfo) / 3 + swell * (i / n)
        out.append(body[i] * m)
    voices = [0.0] * n
    for _ in range(int(seconds * 6)):
        at = rng.randrange(0, max(1, n - RATE // 2))
        length = rng.uniform(0.2, 0.5)
        f = rng.uniform(150, 320)
        v = mul(tone(length, f, partials=((1, 1), (2, 0.5), (3, 0.35), (4, 0.2)), glide_to=f * rng.uniform(0.8, 1.3)),
                env_adsr(int(length * RATE), 0.05, 0.15))
        add_at(voices, bandpass(v, vowel[0] * 1.3, 0.8), at, 0.6)
    return mix((out, 1.0), (voices, 0.5))


def applause(seconds, rng, rate=60, brightness=1.0):
    n = int(seconds * RATE)
    out = [0.0] * n
    for _ in range(int(seconds * rate)):
        add_at(out, clap(rng, brightness), rng.randrange(0, n), rng.uniform(0.3, 1.0))
    return out


def fade(x, into=0.005, out=0.02):
    n = len(x)
    a, r = max(1, int(into * RATE)), max(1, int(out * RATE))
    return [v * min(1.0, i / a, (n - 1 - i) / r if n - 1 - i < r else 1.0) for i, v in enumerate(x)]


def seamless(x, overlap):
    """Folds the last `overlap` seconds over the start with an equal-power cross-fade."""
    f = int(overlap * RATE)
    body, tail = x[:-f], x[-f:]
    for i in range(f):
        t = i / f
        body[i] = body[i] * math.sin(0.5 * math.pi * t) + tail[i] * math.cos(0.5 * math.pi * t)
    return body


def arpeggio(notes, step, rng, voice="bell", decay=0.35, hold=0.6):
    out = zeros(step * len(notes) + hold)
    for j, note in enumerate(notes):
        if voice == "bell":
            s = bell(hold, midi_hz(note), decay, ratio=rng.choice([2.0, 3.0, 3.5]), index=1.5)
        else:
            s = pluck(hold, midi_hz(note), decay, bright=8)
        add_at(out, s, int(j * step * RATE))
    return out


def brass(seconds, hz, rng):
    """A brassy note: saw-like partials whose brightness swells in."""
    n = int(seconds * RATE)
    out = [0.0] * n
    for h in range(1, 12):
        if hz * h > RATE * 0.45:
            break
        amp = 1.0 / h
        phase = rng.random() * TWO_PI
        step = TWO_PI * hz * h / RATE
        rise = 0.02 + 0.012 * h
        for i in range(n):
            phase += step
            t = i / RATE
            out[i] += amp * min(1.0, t / rise) * math.sin(phase + 0.002 * h * math.sin(TWO_PI * 5.5 * t))
    return mul(out, env_adsr(n, 0.02, 0.12))


def fanfare(rng, key=60, minor=False, length=1.6):
    third = 3 if minor else 4
    chord = [key, key + third, key + 7, key + 12]
    out = zeros(length + 0.3)
    beat = 0.14
    for j, note in enumerate(chord[:3]):
        add_at(out, brass(beat * 0.9, midi_hz(note + 12), rng), int(j * beat * RATE), 0.7)
    held = length - 3 * beat
    for note in chord:
        add_at(out, brass(held, midi_hz(note), rng), int(3 * beat * RATE), 0.5)
    add_at(out, mul(noise(0.4, rng), env_exp(int(0.4 * RATE), 0.12)), int(3 * beat * RATE), 0.25)  # cymbal
    return highpass(out, 60)


def organ(notes, step, rng, hold_last=0.6):
    """A stadium organ phrase: drawbar partials, a little key click."""
    total = step * len(notes) + hold_last
    out = zeros(total + 0.1)
    for j, note in enumerate(notes):
        length = step * 0.9 if j < len(notes) - 1 else hold_last
        s = tone(length, midi_hz(note), partials=((0.5, 0.5), (1, 1.0), (2, 0.6), (3, 0.35), (4, 0.3), (6, 0.15), (8, 0.1)),
                 vibrato=(6.5, 0.004), phase_rng=rng)
        s = mul(s, env_adsr(len(s), 0.008, 0.04))
        add_at(out, s, int(j * step * RATE))
        add_at(out, mul(noise(0.01, rng), env_exp(int(0.01 * RATE), 0.002)), int(j * step * RATE), 0.2)
    return out


def thunder(seconds, rng, crack=True):
    n = int(seconds * RATE)
    rumble = lowpass(lowpass(noise(seconds, rng), 180), 240)
    shape = [min(1.0, i / (0.05 * RATE)) * math.exp(-i / (seconds * 0.35 * RATE)) * (1 + 0.5 * math.sin(TWO_PI * 2.3 * i / RATE))
             for i in range(n)]
    parts = [(mul(rumble, shape), 3.0)]
    if crack:
        c = highpass(noise(0.25, rng), 1200)
        parts.append((mul(c, env_exp(len(c), 0.05, 0.0005)), 0.6))
    return mix(*parts)


def boom(rng, seconds=1.2):
    body = thump(seconds, 110, 38, 0.3)
    hit = mul(lowpass(noise(seconds, rng), 900), env_exp(int(seconds * RATE), 0.25, 0.0005))
    rumble = mul(lowpass(noise(seconds, rng), 250), env_exp(int(seconds * RATE), 0.4, 0.01))
    return mix((body, 1.0), (hit, 1.5), (rumble, 2.5))


def shimmer(seconds, rng, low=72, high=96, density=14, rising=False):
    out = zeros(seconds + 0.5)
    count = int(seconds * density)
    for j in range(count):
        t = j / max(1, count - 1)
        top = low + (high - low) * (t if rising else rng.random())
        note = int(top)
        add_at(out, bell(0.5, midi_hz(note), 0.15, ratio=rng.choice([2.76, 3.5, 5.4]), index=1.2),
               int(j * seconds / count * RATE), rng.uniform(0.3, 0.7))
    return out


# --- the recipes ------------------------------------------------------------------------------

def ball_bounce(rng):
    body = thump(0.35, 150, 80, 0.06)
    ring = mul(tone(0.35, rng.uniform(480, 560), partials=((1, 1), (1.6, 0.4))), env_exp(int(0.35 * RATE), 0.03))
    slap = mul(bandpass(noise(0.35, rng), 1600, 0.8), env_exp(int(0.35 * RATE), 0.012, 0.0003))
    return mix((body, 1.0), (ring, 0.5), (slap, 2.2))


def ball_catch(rng):
    slap = mul(bandpass(noise(0.3, rng), 1300, 0.9), env_exp(int(0.3 * RATE), 0.035, 0.0005))
    body = thump(0.3, 180, 110, 0.04)
    return mix((slap, 1.0), (body, 0.5))


def rim_hit(rng):
    ring = metal(1.0, rng.uniform(580, 640), rng, decay=0.35)
    knock = thump(1.0, 220, 140, 0.03)
    rattle = mul(bandpass(noise(1.0, rng), 3200, 3), env_exp(int(RATE), 0.05))
    return mix((ring, 0.8), (knock, 0.6), (rattle, 0.3))


def backboard_hit(rng):
    n = int(0.7 * RATE)
    boom_ = thump(0.7, 130, 70, 0.09)
    board = mul(bandpass(noise(0.7, rng), 420, 2.5), env_exp(n, 0.08, 0.0005))
    rattle = metal(0.7, 260, rng, decay=0.15, count=4)
    return mix((boom_, 1.0), (board, 1.2), (rattle, 0.25))


def swish_net(rng):
    n = int(0.55 * RATE)
    body = sweep_bandpass(noise(0.55, rng), 6500, 2500, 1.2)
    shape = [(i / n) ** 0.5 * math.exp(-i / (0.12 * RATE)) * 3 for i in range(n)]
    flutter = [1 + 0.4 * math.sin(TWO_PI * 38 * i / RATE) for i in range(n)]
    return mul(mul(body, shape), flutter)


def shoe_squeak(rng):
    seconds = rng.uniform(0.16, 0.24)
    f = rng.uniform(1800, 2400)
    s = tone(seconds, f, partials=((1, 1), (2, 0.5), (3, 0.3), (4.1, 0.15)), glide_to=f * rng.uniform(1.1, 1.3), vibrato=(34, 0.04))
    grit = bandpass(noise(seconds, rng), f, 4)
    return mul(mix((s, 1.0), (grit, 1.5)), env_adsr(len(s), 0.01, 0.04))


def pass_sound(rng, missed=False):
    air = whoosh(0.3, rng, 400, 1800)
    out = zeros(0.5)
    add_at(out, air, 0, 1.2)
    if missed:
        add_at(out, ball_bounce(rng), int(0.25 * RATE), 0.6)
    else:
        add_at(out, ball_catch(rng), int(0.27 * RATE), 0.8)
    return out


def buzzer(rng, seconds=1.6):
    n = int(seconds * RATE)
    a = tone(seconds, 196, partials=[(h, 1.0 / h) for h in range(1, 24)], phase_rng=rng)
    b = tone(seconds, 277, partials=[(h, 0.8 / h) for h in range(1, 17)], phase_rng=rng)
    hum = [1 + 0.3 * math.sin(TWO_PI * 60 * i / RATE) for i in range(n)]
    return mul(mul(mix((a, 1.0), (b, 0.8)), hum), env_adsr(n, 0.01, 0.06))


def whistle(rng, seconds=0.9, short=False):
    n = int(seconds * RATE)
    f = rng.uniform(2700, 3100)
    out = []
    phase = 0.0
    roll = rng.uniform(22, 30)  # the pea rattling in the whistle
    for i in range(n):
        t = i / RATE
        m = math.sin(TWO_PI * roll * t)
        phase += TWO_PI * f * (1 + 0.05 * m) / RATE
        out.append(math.sin(phase) * (0.7 + 0.3 * m) + 0.25 * math.sin(2 * phase))
    breath = bandpass(noise(seconds, rng), f, 1.0)
    e = env_adsr(n, 0.02, 0.08)
    if short:
        e = [v * (0.35 if 0.3 * seconds < i / RATE < 0.4 * seconds else 1.0) for i, v in enumerate(e)]
    return mul(mix((out, 1.0), (breath, 0.6)), e)


def card_flip(rng, pitch=1.0):
    out = zeros(0.25)
    flick = mul(bandpass(noise(0.12, rng), 3000 * pitch, 0.8), env_exp(int(0.12 * RATE), 0.015, 0.001))
    slap = mul(bandpass(noise(0.1, rng), 1500 * pitch, 1.0), env_exp(int(0.1 * RATE), 0.01, 0.0005))
    add_at(out, flick, 0)
    add_at(out, slap, int(0.06 * RATE), 1.2)
    return out


def card_slide(rng, up=True):
    return whoosh(0.3, rng, 1200 if up else 3500, 3500 if up else 1200, 2.5)


def coin(rng, notes=(88, 93)):
    out = zeros(0.6)
    for j, note in enumerate(notes):
        add_at(out, bell(0.5, midi_hz(note), 0.12, ratio=2.4, index=1.8), int(j * 0.07 * RATE))
    return out


def tick(rng, hz=1800):
    s = mul(tone(0.07, hz, partials=((1, 1), (2.7, 0.4))), env_exp(int(0.07 * RATE), 0.012, 0.0005))
    click = mul(highpass(noise(0.07, rng), 3000), env_exp(int(0.07 * RATE), 0.002, 0.0002))
    return mix((s, 1.0), (click, 0.7))


def ui_tap(rng, hz=None, soft=False):
    hz = hz or rng.uniform(700, 1000)
    body = pluck(0.12, hz, 0.025, bright=5)
    click = mul(bandpass(noise(0.12, rng), 3500, 0.8), env_exp(int(0.12 * RATE), 0.008, 0.0002))
    wood = mul(tone(0.12, hz * 2.76, partials=((1, 1), (1.47, 0.6))), env_exp(int(0.12 * RATE), 0.02))
    return mix((body, 0.7 if soft else 1.0), (click, 1.6), (wood, 0.8))


def popup(rng, rising=True, notes=None):
    notes = notes or ([76, 83] if rising else [79, 72])
    out = zeros(0.5)
    for j, note in enumerate(notes):
        add_at(out, pluck(0.35, midi_hz(note), 0.12, bright=7), int(j * 0.08 * RATE))
    add_at(out, whoosh(0.15, rng, 1500, 4000), 0, 0.4)
    return out


def error_popup(rng):
    out = zeros(0.45)
    for j, note in enumerate([64, 58]):
        s = tone(0.16, midi_hz(note), partials=[(h, 1.0 / h) for h in (1, 2, 3, 4, 5, 6, 7)], phase_rng=rng)
        add_at(out, mul(s, env_adsr(len(s), 0.005, 0.03)), int(j * 0.18 * RATE))
    return out


def transition(rng):
    return mix((whoosh(0.45, rng, 600, 3000, 1.2), 1.0), (shimmer(0.25, rng, 84, 96, 20, True), 0.2))


def level_up(rng, step):
    base = 67 + step
    notes = [base, base + 4, base + 7, base + 12][: 2 + min(step, 3)] + ([base + 16] if step >= 4 else [])
    return mix((arpeggio(notes, 0.08, rng, "pluck", 0.25, 0.5), 1.0), (shimmer(0.3 + 0.05 * step, rng, 84, 100, 18, True), 0.25))


def fusing(rng, step):
    base = 60 + 2 * step
    sweep = mul(tone(0.6, midi_hz(base), partials=((1, 1), (2, 0.3), (3, 0.2)), glide_to=midi_hz(base + 12), vibrato=(7, 0.01)),
                env_adsr(int(0.6 * RATE), 0.1, 0.2))
    return mix((sweep, 0.5), (shimmer(0.5, rng, base + 12, base + 36, 20, True), 0.6))


def rise(rng, seconds, start, end, bright=True):
    n = int(seconds * RATE)
    s = tone(seconds, start, partials=[(h, 1.0 / h) for h in range(1, 8)], glide_to=end, phase_rng=rng)
    air = sweep_bandpass(noise(seconds, rng), start * 2, end * 2, 2)
    return mul(mix((s, 0.6), (air, 1.0 if bright else 0.5)), env_adsr(n, seconds * 0.6, seconds * 0.2))


def phaser(rng, seconds=2.5):
    n = int(seconds * RATE)
    src = tone(seconds, 110, partials=[(h, 1.0 / h) for h in range(1, 30)], glide_to=220, phase_rng=rng)
    out = []
    delay_buf = [0.0] * 2048
    for i in range(n):
        d = int(200 + 180 * math.sin(TWO_PI * 0.8 * i / RATE))
        delay_buf[i % 2048] = src[i]
        out.append(src[i] + delay_buf[(i - d) % 2048])
    return mul(out, env_adsr(n, 0.05, 0.5))


def ice(rng, seconds=1.2, melting=False):
    crackle = zeros(seconds)
    for _ in range(int(seconds * 30)):
        c = mul(highpass(noise(0.01, rng), 4000), env_exp(int(0.01 * RATE), 0.002, 0.0002))
        add_at(crackle, c, rng.randrange(0, len(crackle)), rng.uniform(0.2, 1))
    glass = shimmer(seconds * 0.8, rng, 90 if not melting else 80, 104 if not melting else 92, 16, not melting)
    return mix((crackle, 0.7), (glass, 0.6), (whoosh(seconds, rng, 5000, 2000 if melting else 8000), 0.5))


def chain(rng, links=4, seconds=0.9):
    out = zeros(seconds + 0.4)
    for j in range(links):
        add_at(out, metal(0.35, rng.uniform(1500, 2300), rng, decay=0.06, count=4), int(j * seconds / links * RATE), rng.uniform(0.6, 1))
    return out


def lock_impact(rng):
    out = zeros(0.9)
    add_at(out, boom(rng, 0.8), 0, 0.7)
    add_at(out, metal(0.8, 900, rng, decay=0.2), 0, 0.6)
    return out


def takeoff(rng, up=True):
    seconds = 1.6
    n = int(seconds * RATE)
    jet = sweep_bandpass(noise(seconds, rng), 300 if up else 2500, 2500 if up else 300, 1.0)
    hum = tone(seconds, 90 if up else 160, partials=((1, 1), (2, 0.5)), glide_to=160 if up else 70)
    shape = [math.sin(math.pi * i / n) for i in range(n)]
    return mul(mix((jet, 1.0), (hum, 0.3)), shape)


def slow_down(rng):
    seconds = 1.0
    s = tone(seconds, 520, partials=[(h, 1.0 / h) for h in range(1, 10)], glide_to=60, phase_rng=rng)
    return mul(mix((s, 0.6), (whoosh(seconds, rng, 3000, 300), 1.0)), env_adsr(int(seconds * RATE), 0.01, 0.3))


def scissor(rng, walk=False):
    out = zeros(1.0 if walk else 0.45)
    snips = 4 if walk else 2
    for j in range(snips):
        at = int(j * (0.22 if walk else 0.18) * RATE)
        add_at(out, mul(highpass(noise(0.05, rng), 2500), env_exp(int(0.05 * RATE), 0.008, 0.0005)), at)
        add_at(out, metal(0.15, 3200, rng, decay=0.03, count=3), at, 0.4)
    if walk:
        add_at(out, whoosh(0.9, rng, 800, 2400), 0, 0.5)
    return out


def cheer(rng, seconds=2.0, loud=False):
    n = int(seconds * RATE)
    voices = crowd_bed(seconds, rng, (750, 1300), 1.15 if loud else 1.0)
    claps = applause(seconds, rng, 90 if loud else 50)
    shape = [min(1.0, i / (0.15 * RATE)) * (1.0 if i < n * 0.6 else (n - i) / (n * 0.4)) for i in range(n)]
    whoops = zeros(seconds)
    for _ in range(3 if loud else 2):
        f = rng.uniform(500, 800)
        w = mul(tone(0.4, f, partials=((1, 1), (2, 0.4)), glide_to=f * 1.5, vibrato=(6, 0.02)), env_adsr(int(0.4 * RATE), 0.05, 0.15))
        add_at(whoops, w, rng.randrange(0, n // 2), 0.5)
    return mul(mix((voices, 1.0), (claps, 0.8), (whoops, 0.3)), shape)


def boo(rng, seconds=2.0):
    n = int(seconds * RATE)
    out = zeros(seconds)
    for _ in range(14):
        f = rng.uniform(95, 170)
        v = tone(seconds, f, partials=((1, 1), (2, 0.6), (3, 0.3), (4, 0.15)), glide_to=f * rng.uniform(0.85, 0.95), phase_rng=rng)
        add_at(out, v, 0, rng.uniform(0.4, 0.8))
    body = mix((bandpass(out, 330, 1.0), 1.0), (bandpass(noise(seconds, rng), 350, 1.5), 0.5))
    return mul(body, env_adsr(n, 0.25, 0.5))


def gasp(rng, seconds=1.2, mutter=False):
    n = int(seconds * RATE)
    if mutter:
        body = crowd_bed(seconds, rng, (450, 900), 0.8)
        return mul(body, env_adsr(n, 0.2, 0.4, 0.7))
    # "Ohhh": a falling vowel of many voices.
    out = zeros(seconds)
    for _ in range(12):
        f = rng.uniform(180, 300)
        v = tone(seconds, f, partials=((1, 1), (2, 0.5), (3, 0.35), (4, 0.2), (5, 0.1)), glide_to=f * rng.uniform(0.6, 0.75), phase_rng=rng)
        add_at(out, v, rng.randrange(0, int(0.08 * RATE)), rng.uniform(0.4, 0.8))
    body = mix((bandpass(out, 450, 1.2), 1.0), (bandpass(noise(seconds, rng), 500, 1.5), 0.4))
    return mul(body, env_adsr(n, 0.08, 0.6))


def chant(rng, seconds=3.2, syllables=((0.0, 0.2), (0.35, 0.2)), beat=0.8, vowel=(650, 1100)):
    """A crowd chanting a two-syllable call on the beat, with claps between."""
    n = int(seconds * RATE)
    voices = crowd_bed(seconds, rng, vowel, 1.0)
    e = [0.15] * n
    bars = int(seconds / beat)
    for b in range(bars):
        for at, length in syllables:
            s, l = int((b * beat + at) * RATE), int(length * RATE)
            for i in range(s, min(n, s + l)):
                e[i] = max(e[i], math.sin(math.pi * (i - s) / l))
    claps = zeros(seconds)
    for b in range(bars):
        for k in (0.55, 0.68):
            for _ in range(8):
                add_at(claps, clap(rng), int((b * beat + k) * RATE) + rng.randrange(0, 400), 0.4)
    return mix((mul(voices, e), 1.0), (claps, 0.7))


def ambience(rng, seconds, vowel=(600, 1000), claps=15):
    bed = crowd_bed(seconds + 1.0, rng, vowel, 0.95)
    return seamless(mix((bed, 1.0), (applause(seconds + 1.0, rng, claps), 0.4)), 1.0)


def fame_counter_loop(rng):
    # Quick rising ticks; the loop is a whole number of ticks long so the seam falls between two.
    out = zeros(0.6)
    for j in range(8):
        add_at(out, tick(rng, 1600 + 60 * (j % 4)), int(j * 0.075 * RATE), 0.8, wrap=True)
    return out


def sweep_loop(rng):
    seconds = 2.0
    n = int(seconds * RATE)
    out = [0.0] * n
    base = 220.0
    # A whole number of cycles in the loop for each partial, so it joins without a seam.
    for h, amp in ((1, 1.0), (2, 0.5), (3, 0.3), (5, 0.15)):
        phase = 0.0
        for i in range(n):
            f = base * h * (1 + 0.03 * math.sin(TWO_PI * i / n))
            phase += TWO_PI * f / RATE
            out[i] += amp * math.sin(phase) * (0.6 + 0.4 * math.sin(TWO_PI * 2 * i / n))
    air = seamless(sweep_bandpass(noise(seconds + 0.5, rng), 2000, 2000, 3), 0.5)
    sparkle = shimmer(seconds, rng, 84, 98, 6)
    sp = [0.0] * n
    add_at(sp, sparkle, 0, 1.0, wrap=True)
    return mix((out, 0.5), (air, 0.8), (sp, 0.3))


def reward(rng, big=False):
    notes = [72, 76, 79, 84, 88] if big else [79, 84, 88]
    return mix((arpeggio(notes, 0.07, rng, "bell", 0.3, 0.6), 1.0), (coin(rng, (96, 100)), 0.3))


def leaderboard_slam(rng):
    out = zeros(0.9)
    add_at(out, whoosh(0.25, rng, 800, 3000), 0, 0.8)
    add_at(out, boom(rng, 0.7), int(0.2 * RATE), 1.0)
    return out


def organ_build(rng, seconds=2.0):
    notes = [55, 57, 59, 60, 62, 64, 65, 67, 69, 71, 72]
    step = seconds / len(notes)
    return organ(notes, step, rng, 0.5)


def hot_streak(rng):
    fire = mul(lowpass(noise(1.2, rng), 1500), env_adsr(int(1.2 * RATE), 0.3, 0.5))
    return mix((fire, 1.2), (arpeggio([67, 71, 74, 79, 83], 0.09, rng, "pluck", 0.2, 0.6), 0.7), (rise(rng, 1.0, 200, 800), 0.5))


def buff(rng, up=True):
    out = zeros(1.2)
    add_at(out, rise(rng, 0.9, 300 if up else 900, 900 if up else 250), 0)
    add_at(out, shimmer(0.8, rng, 80 if up else 70, 98 if up else 84, 14, up), int(0.1 * RATE), 0.5)
    return out


def impact(rng, good=True):
    out = zeros(1.0)
    add_at(out, boom(rng, 0.9), 0, 0.8)
    add_at(out, arpeggio([72, 79] if good else [66, 60], 0.05, rng, "bell", 0.3, 0.6), 0, 0.5)
    return out


def lightning(rng, good=True):
    out = zeros(1.6)
    add_at(out, thunder(1.5, rng), 0, 1.0)
    add_at(out, shimmer(0.5, rng, 84 if good else 60, 100 if good else 72, 20, good), int(0.05 * RATE), 0.4)
    return out


def loss_sting(rng):
    notes = [67, 66, 65, 63]
    out = zeros(2.0)
    for j, note in enumerate(notes):
        length = 0.35 if j < 3 else 1.0
        add_at(out, brass(length, midi_hz(note - 12), rng), int(j * 0.38 * RATE), 0.6)
    return out


def opening(rng):
    out = zeros(2.6)
    add_at(out, fanfare(rng, 62, False, 1.8), 0, 1.0)
    add_at(out, cheer(rng, 2.4, True), int(0.2 * RATE), 0.5)
    return out


def recipe_for(path):
    """The recipe an event path's words name: its key and its maker (a random source to samples)."""
    name = path.lower()
    leaf = name.rsplit("/", 1)[-1]
    digits = re.findall(r"\d+", leaf)
    step = int(digits[-1]) if digits else 1
    table = [
        ("crowd_loop", lambda r: ambience(r, 8.0)),
        ("defence_loop", lambda r: seamless(chant(r, 7.4, ((0.0, 0.28), (0.4, 0.28)), 0.8, (500, 900)), 1.0)),
        ("choose your attacker loop", lambda r: ambience(r, 6.0, (700, 1200), 35)),
        ("fame_counter", fame_counter_loop),
        ("enhance_player/sweep", sweep_loop),
        ("ball_bounce", ball_bounce),
        ("ball_catch", ball_catch),
        ("rim_hit", rim_hit),
        ("backboard_hit", backboard_hit),
        ("backboard_miss", backboard_hit),
        ("basket_miss", rim_hit),
        ("swish_net", swish_net),
        ("shoe_squeek", shoe_squeak),
        ("court_miss_pass", lambda r: pass_sound(r, True)),
        ("pass_sound", pass_sound),
        ("pass_success_first", lambda r: arpeggio([72, 76], 0.07, r, "pluck", 0.2, 0.4)),
        ("pass_success_second", lambda r: arpeggio([74, 77, 81], 0.07, r, "pluck", 0.2, 0.4)),
        ("pass_success_third", lambda r: arpeggio([76, 79, 83, 88], 0.07, r, "pluck", 0.2, 0.5)),
        ("final_buzzer", buzzer),
        ("whistle", whistle),
        ("crowd_boo", boo),
        ("crowd_defence_chant", lambda r: chant(r, 3.2, ((0.0, 0.28), (0.4, 0.28)), 0.8, (500, 900))),
        ("letsgo_chant", lambda r: chant(r, 3.2, ((0.0, 0.15), (0.2, 0.3)), 0.8)),
        ("disappointed_gasp", gasp),
        ("ohhh", gasp),
        ("disappointed_mutter", lambda r: gasp(r, 1.6, True)),
        ("letdown", lambda r: mix((gasp(r, 1.4), 1.0), (boo(r, 1.4), 0.3))),
        ("crowd_fail_one_on_one", lambda r: mix((gasp(r, 1.4), 1.0), (boo(r, 1.4), 0.4))),
        ("crowd_loss", lambda r: mix((gasp(r, 2.0, True), 0.7), (boo(r, 2.0), 0.7))),
        ("loud_cheer", lambda r: cheer(r, 2.4, True)),
        ("star_cheer", lambda r: cheer(r, 2.2, True)),
        ("cheer", cheer),
        ("opening_applause", lambda r: mul(applause(2.5, r, 120), env_adsr(int(2.5 * RATE), 0.3, 0.8))),
        ("crowd_pass_success", lambda r: cheer(r, 1.2)),
        ("basket_made_crowd", lambda r: cheer(r, 2.0, True)),
        ("crowd_game_start", lambda r: cheer(r, 2.4, True)),
        ("distraction_noise", lambda r: mix((crowd_bed(2.0, r, (800, 1500), 1.3, 0.5), 1.0), (applause(2.0, r, 40), 0.5))),
        ("premium_draft/crowd", lambda r: cheer(r, 2.4, True)),
        ("basket_possitve", lambda r: mix((fanfare(r, 65, False, 1.0), 0.7), (cheer(r, 1.6), 0.6))),
        ("win_fan_fair", lambda r: fanfare(r, 60, False, 2.2)),
        ("fanfair", lambda r: fanfare(r, 67, False, 1.4)),
        ("match_over_sounds/loss", loss_sting),
        ("match_end_thunder", lambda r: thunder(2.2, r)),
        ("lightning_good", lambda r: lightning(r, True)),
        ("lightning_bad", lambda r: lightning(r, False)),
        ("max_level_up", lambda r: mix((fanfare(r, 64, False, 1.6), 0.7), (shimmer(1.2, r, 84, 100, 20, True), 0.4))),
        ("fame_level_up", lambda r: level_up(r, 4)),
        ("fame_increase", lambda r: rise(r, 0.6, 400, 1200)),
        ("fame_page_slide", lambda r: card_slide(r, True)),
        ("reward_popup", lambda r: popup(r, True, [79, 84, 91])),
        ("select_friend", lambda r: ui_tap(r, 880)),
        ("gift_friend", lambda r: reward(r)),
        ("leaderboard_slam", leaderboard_slam),
        ("level_up_sound", lambda r: level_up(r, step)),
        ("player_fusing", lambda r: fusing(r, step)),
        ("1st_spin_impact", lambda r: impact(r, True)),
        ("evolve_impact", lambda r: impact(r, True)),
        ("feed_star", lambda r: shimmer(0.5, r, 88, 100, 20, True)),
        ("feed_button", lambda r: ui_tap(r, 660)),
        ("feed_stat_up", lambda r: arpeggio([76, 83], 0.06, r, "bell", 0.2, 0.4)),
        ("friend_store_purchase", lambda r: coin(r, (84, 91, 96))),
        ("scissor_walk_across", lambda r: scissor(r, True)),
        ("scissor", scissor),
        ("card_swish", lambda r: card_slide(r, True)),
        ("premium_draft/swish", lambda r: whoosh(0.5, r, 700, 3500)),
        ("card_level_up", lambda r: level_up(r, 2)),
        ("card_rank_up", lambda r: level_up(r, 5)),
        ("card_page_forward", lambda r: card_flip(r, 1.1)),
        ("card_page_back", lambda r: card_flip(r, 0.9)),
        ("card_sell", lambda r: coin(r, (86, 91, 98))),
        ("card_pick_up", lambda r: card_flip(r, 1.2)),
        ("card_put_down", lambda r: card_flip(r, 0.8)),
        ("card_maximise_card", lambda r: card_slide(r, True)),
        ("draft_card_small", lambda r: card_flip(r, 1.2)),
        ("draft_card_medium", lambda r: mix((card_flip(r, 1.0), 1.0), (coin(r, (84,)), 0.4))),
        ("draft_card_large", lambda r: mix((card_flip(r, 0.9), 1.0), (reward(r), 0.5))),
        ("iap_purchase", lambda r: coin(r, (84, 88, 91, 96))),
        ("recieve_reward", lambda r: reward(r, True)),
        ("energy_", lambda r: rise(r, 0.7, 300, 1200)),
        ("opening_sequence", opening),
        ("menu_c2a_button_press", lambda r: mix((ui_tap(r, 990), 1.0), (popup(r, True, [83, 88]), 0.4))),
        ("menu_button_press", lambda r: ui_tap(r, 880)),
        ("menu_transition", transition),
        ("menu_delete_confirm", lambda r: popup(r, False, [72, 65])),
        ("menu_close", lambda r: popup(r, False, [79, 74])),
        ("mode_select_confirm", lambda r: popup(r, True, [76, 83])),
        ("cup_select_confirm", lambda r: popup(r, True, [74, 81, 86])),
        ("error_pop_up", error_popup),
        ("menu_match_select", lambda r: ui_tap(r, 740)),
        ("dunk_phaser", phaser),
        ("power_play_boom", boom),
        ("shot_sweep", lambda r: rise(r, 0.8, 300, 1500)),
        ("shot_made", lambda r: mix((swish_net(r), 1.0), (arpeggio([79, 84, 88], 0.06, r, "bell", 0.3, 0.5), 0.4))),
        ("power_play/success", lambda r: fanfare(r, 67, False, 1.2)),
        ("power_play/fail", lambda r: arpeggio([64, 60, 55], 0.15, r, "pluck", 0.3, 0.6)),
        ("power_play/organ", lambda r: organ([60, 64, 67, 72, 67, 72], 0.17, r)),
        ("opposition_dunk", lambda r: mix((backboard_hit(r), 1.0), (boo(r, 1.2), 0.4))),
        ("opposition_score", lambda r: mix((swish_net(r), 1.0), (gasp(r, 1.0, True), 0.4))),
        ("slow_down_basketball", slow_down),
        ("lock_start", lambda r: chain(r, 3, 0.5)),
        ("lock_impact", lock_impact),
        ("lock_chain", lambda r: chain(r, 6, 1.0)),
        ("team_buff_start", lambda r: buff(r, True)),
        ("team_buff_impact", lambda r: impact(r, True)),
        ("team_debuff_start", lambda r: buff(r, False)),
        ("team_debuff_impact", lambda r: impact(r, False)),
        ("ball_in_hoo", lambda r: mix((swish_net(r), 1.0), (rim_hit(r), 0.2))),
        ("ball_release", lambda r: whoosh(0.35, r, 500, 2200)),
        ("start_whistle", whistle),
        ("count_up", lambda r: tick(r, 1500)),
        ("one_on_one/start_ice", lambda r: ice(r)),
        ("finish_ice", lambda r: ice(r, 1.2, True)),
        ("success_organ", lambda r: organ([67, 72, 76, 79, 76, 79], 0.15, r, 0.7)),
        ("organ_build_up", organ_build),
        ("one_on_one/build_up", lambda r: rise(r, 1.6, 150, 900)),
        ("one_on_one/start", lambda r: mix((whistle(r, 0.5, True), 0.6), (cheer(r, 1.2), 0.6))),
        ("select_player", lambda r: ui_tap(r, 700)),
        ("hot_streak", hot_streak),
        ("slide_in", lambda r: whoosh(0.35, r, 500, 3000)),
        ("slide_out", lambda r: whoosh(0.35, r, 3000, 500)),
        ("tour takeoff", lambda r: takeoff(r, True)),
        ("tour landing", lambda r: takeoff(r, False)),
    ]
    for key, make in table:
        if key in name:
            return key, make
    return "ui tap", lambda r: ui_tap(r)


# --- music -------------------------------------------------------------------------------------

def wavetable(partials, size=2048):
    table = [0.0] * size
    for h, amp in partials:
        for i in range(size):
            table[i] += amp * math.sin(TWO_PI * h * i / size)
    return table


def render_note(table, hz, seconds, attack, release, decay=None, size=2048):
    n = int(seconds * RATE)
    step = hz * size / RATE
    a, r = max(1, int(attack * RATE)), max(1, int(release * RATE))
    k = math.exp(-1.0 / (decay * RATE)) if decay else 1.0
    out, phase, level = [], 0.0, 1.0
    mask = size - 1
    for i in range(n):
        e = level * (i / a if i < a else 1.0) * ((n - i) / r if i > n - r else 1.0)
        out.append(table[int(phase) & mask] * e)
        phase += step
        level *= k
    return out


def kick():
    return mix((thump(0.35, 120, 45, 0.09), 1.0), (mul(highpass(noise(0.01, random.Random(1)), 2000), env_exp(441, 0.002)), 0.3))


def snare(rng):
    n = int(0.25 * RATE)
    body = mul(tone(0.25, 190, glide_to=160), env_exp(n, 0.05, 0.001))
    rattle = mul(bandpass(noise(0.25, rng), 3500, 0.7), env_exp(n, 0.07, 0.001))
    return mix((body, 0.6), (rattle, 1.0))


def hat(rng, open_=False):
    seconds = 0.25 if open_ else 0.06
    return mul(highpass(noise(seconds, rng), 7000), env_exp(int(seconds * RATE), 0.08 if open_ else 0.015, 0.0005))


def music(rng, minor, tempo, root, seconds_min=60.0):
    """A loop of whole bars: pad chords, bass, drums and a lead over an eight-bar progression."""
    beat = 60.0 / tempo
    bar = 4 * beat
    cycle_bars = 8
    cycles = max(1, math.ceil(seconds_min / (bar * cycle_bars)))
    # Whole samples per beat keep the pattern on the grid.
    beat_n = int(round(beat * RATE))
    total_n = beat_n * 4 * cycle_bars * cycles
    out = [0.0] * total_n
    scale = [0, 2, 3, 5, 7, 8, 10] if minor else [0, 2, 4, 5, 7, 9, 11]
    # Chords as scale degrees: i-VI-III-VII / I-vi-IV-V flavours.
    progression = [0, 5, 2, 6, 0, 5, 3, 4] if minor else [0, 5, 3, 4, 0, 5, 1, 4]

    def degree(d, octave=0):
        return root + scale[d % 7] + 12 * (d // 7 + octave)

    pad_table = wavetable([(h, 1.0 / h ** 1.3) for h in range(1, 9)])
    bass_table = wavetable([(1, 1.0), (2, 0.45), (3, 0.2), (4, 0.1)])
    lead_table = wavetable([(1, 1.0), (2, 0.2), (3, 0.35), (5, 0.1)])
    k, s = kick(), snare(rng)
    hats = [hat(rng) for _ in range(4)]
    open_hat = hat(rng, True)

    def at(bar_index, beat_pos):
        return bar_index * 4 * beat_n + int(round(beat_pos * beat_n))

    bars_total = cycle_bars * cycles
    for b in range(bars_total):
        chord_degree = progression[b % cycle_bars]
        section = (b // cycle_bars) % 4  # 0 intro-ish, 1 full, 2 variation, 3 full
        triad = [degree(chord_degree + i * 2) for i in range(3)]
        # Pad: the triad held for the bar, a little detuned pair per note.
        for note in triad:
            for detune in (0.997, 1.003):
                add_at(out, render_note(pad_table, midi_hz(note) * detune, bar + 0.3, 0.25, 0.5), at(b, 0), 0.05, wrap=True)
        # Bass: root on the beats, octave and fifth pickups.
        bass_root = degree(chord_degree, -2)
        pattern = [(0, bass_root, 0.9), (1.5, bass_root, 0.4), (2, bass_root + 12, 0.9), (3, bass_root + 7, 0.4), (3.5, bass_root, 0.4)]
        for pos, note, length in pattern:
            add_at(out, render_note(bass_table, midi_hz(note), length * beat, 0.005, 0.05, decay=0.6), at(b, pos), 0.28, wrap=True)
        # Drums.
        if section != 0 or b % cycle_bars >= 4:
            for pos in (0, 2.5) if not minor else (0, 1.5, 2):
                add_at(out, k, at(b, pos), 0.55, wrap=True)
            for pos in (1, 3):
                add_at(out, s, at(b, pos), 0.32, wrap=True)
        for e in range(8):
            add_at(out, hats[(b + e) % 4], at(b, e * 0.5), 0.10 if e % 2 else 0.16, wrap=True)
        if b % 4 == 3:
            add_at(out, open_hat, at(b, 3.5), 0.12, wrap=True)
        # Lead: a phrase of chord and scale tones, new in each section.
        if section in (1, 2, 3):
            phrase_rng = random.Random(rng.random() if section != 3 else b % cycle_bars + 1000)
            pos = 0.0
            while pos < 4:
                length = phrase_rng.choice([0.5, 0.5, 1.0, 1.0, 1.5]) if section != 2 else phrase_rng.choice([0.5, 0.5, 0.5, 1.0])
                if phrase_rng.random() < 0.8:
                    if phrase_rng.random() < 0.6:
                        note = phrase_rng.choice(triad) + 12
                    else:
                        note = degree(chord_degree + phrase_rng.choice([1, 3, 5]), 1)
                    add_at(out, render_note(lead_table, midi_hz(note), min(length, 4 - pos) * beat * 0.95, 0.01, 0.08, decay=0.5),
                           at(b, pos), 0.14, wrap=True)
                pos += length
        # Arpeggio sparkle in the variation section.
        if section == 2:
            for e in range(8):
                note = triad[e % 3] + 24
                add_at(out, render_note(lead_table, midi_hz(note), beat * 0.4, 0.003, 0.05, decay=0.12), at(b, e * 0.5), 0.06, wrap=True)
    return out


# --- measuring ---------------------------------------------------------------------------------

def fft(x):
    n = len(x)
    if n == 1:
        return x
    even, odd = fft(x[0::2]), fft(x[1::2])
    tw = [cmath.exp(-2j * math.pi * k / n) * odd[k] for k in range(n // 2)]
    return [even[k] + tw[k] for k in range(n // 2)] + [even[k] - tw[k] for k in range(n // 2)]


def tone_fraction(x, frames=8, size=2048):
    """How much a sound is one plain tone: the smallest share of a frame's energy in its one
    spectral peak (+/-2 bins, Hann window) over a few frames spread across the sound, counting
    only frames within 20 dB of the loudest. Near 1 when every frame is a single sine; a sound with
    any noise, strike or chord in it comes well under."""
    if len(x) < size:
        x = x + [0.0] * (size - len(x))
    window = [0.5 - 0.5 * math.cos(TWO_PI * i / (size - 1)) for i in range(size)]
    starts = [int(j * (len(x) - size) / max(1, frames - 1)) for j in range(frames)]
    measured = []
    for s in starts:
        frame = x[s:s + size]
        measured.append((math.sqrt(sum(v * v for v in frame) / size), frame))
    loudest = max(r for r, _ in measured)
    shares = []
    for rms, frame in measured:
        if loudest <= 0 or rms < loudest * 0.1:
            continue
        spec = fft([complex(v * w) for v, w in zip(frame, window)])
        power = [abs(c) ** 2 for c in spec[1:size // 2]]
        total = sum(power) or 1.0
        k = max(range(len(power)), key=power.__getitem__)
        shares.append(sum(power[max(0, k - 2):k + 3]) / total)
    return min(shares) if shares else 0.0


def db(v):
    return 20 * math.log10(max(v, 1e-9))


def loud_window_rms(x, window=0.3):
    w = min(len(x), int(window * RATE))
    squares = [v * v for v in x]
    acc = sum(squares[:w])
    best = acc
    for i in range(w, len(x)):
        acc += squares[i] - squares[i - w]
        best = max(best, acc)
    return math.sqrt(max(best, 0.0) / max(1, w))


def level(x, loop):
    """Scales to the target loudness under the peak ceiling, softly limiting a peaky sound."""
    peak = max(abs(v) for v in x) or 1.0
    x = [v / peak for v in x]
    rms = loud_window_rms(x)
    ceiling = 10 ** (PEAK_CEILING_DB / 20)
    target = 10 ** (TARGET_RMS_DB / 20)
    if rms * ceiling < target:
        # Too peaky for the target: squash the peaks a little (tanh) and measure again.
        drive = min(4.0, target / (rms * ceiling))
        norm = math.tanh(drive)
        x = [math.tanh(drive * v) / norm for v in x]
        rms = loud_window_rms(x)
    gain = min(target / rms, ceiling / (max(abs(v) for v in x) or 1.0))
    if not loop:
        x = fade(x, 0.001, 0.01)
    return [v * gain for v in x]


def seam_jump(x):
    """The step across a loop's seam, against the sound's ordinary steps (its 99th percentile)."""
    steps = sorted(abs(x[i + 1] - x[i]) for i in range(0, len(x) - 1, 7))
    typical = steps[int(len(steps) * 0.99)] or 1e-9
    return abs(x[0] - x[-1]) / typical


# --- files -------------------------------------------------------------------------------------

def leaf_of(path):
    return re.sub(r"[^a-z0-9]+", "_", path[len("event:/master/"):].lower()).strip("_") or "sound"


def encode(samples, target, serial, quality):
    with tempfile.TemporaryDirectory() as folder:
        raw = Path(folder) / "in.wav"
        with wave.open(str(raw), "wb") as out:
            out.setnchannels(1)
            out.setsampwidth(2)
            out.setframerate(RATE)
            out.writeframes(array.array("h", (max(-32767, min(32767, int(round(v * 32767)))) for v in samples)).tobytes())
        subprocess.run(["oggenc", "-Q", "-q", str(quality), "--serial", str(serial), "--discard-comments", "-o", str(target), str(raw)],
                       check=True)


def make_one(job):
    path, folder = job
    loop = path in LOOPING
    rng = random.Random(zlib.crc32(path.encode()) ^ SEED)
    if path == MENU_MUSIC:
        recipe, samples = "music (major, 104 bpm)", music(rng, False, 104, 60)
    elif path == MATCH_MUSIC:
        recipe, samples = "music (minor, 124 bpm)", music(rng, True, 124, 57)
    else:
        recipe, make = recipe_for(path)
        samples = make(rng)
    samples = level(samples, loop)
    leaf = leaf_of(path)
    target = Path(folder) / f"{leaf}.ogg"
    encode(samples, target, zlib.crc32(leaf.encode()) & 0x7FFFFFFF, 3 if "/music/" in path else 2)
    figures = {
        "seconds": len(samples) / RATE,
        "peak_db": db(max(abs(v) for v in samples)),
        "rms_db": db(loud_window_rms(samples)),
        "tone": tone_fraction(samples),
        "seam": seam_jump(samples) if loop else None,
        "bytes": target.stat().st_size,
    }
    return path, leaf, recipe, loop, figures


def write_audio(folder, event_paths, workers=None):
    """Writes one OGG file per event path (plus the match music) into `folder` and returns the
    event map: {path: "Audio/leaf.ogg"} or, for a loop, {"file": ..., "loop": true}."""
    folder = Path(folder)
    folder.mkdir(parents=True, exist_ok=True)
    paths = list(event_paths)
    if MATCH_MUSIC not in paths:
        paths.append(MATCH_MUSIC)
    # The longest first, so the pool ends together.
    order = sorted(paths, key=lambda p: ("/music/" not in p, p not in LOOPING, p))
    workers = workers or min(8, os.cpu_count() or 1)
    with ProcessPoolExecutor(max_workers=workers) as pool:
        results = {r[0]: r for r in pool.map(make_one, [(p, str(folder)) for p in order])}
    events = {}
    total = 0
    print(f"{'file':<70} {'recipe':<24} {'sec':>6} {'peak':>6} {'rms':>6} {'tone':>5} {'seam':>5} {'KB':>5}")
    for path in paths:
        _, leaf, recipe, loop, f = results[path]
        file = f"Audio/{leaf}.ogg"
        events[path] = {"file": file, "loop": True} if loop else file
        total += f["bytes"]
        seam = f"{f['seam']:.2f}" if f["seam"] is not None else "-"
        print(f"{leaf + '.ogg':<70} {recipe[:24]:<24} {f['seconds']:6.2f} {f['peak_db']:6.1f} {f['rms_db']:6.1f} "
              f"{f['tone']:5.2f} {seam:>5} {f['bytes'] / 1024:5.0f}")
    figures = [results[p][4] for p in paths]
    print(f"{len(paths)} sounds, {total / 1024 / 1024:.2f} MB; peak {min(f['peak_db'] for f in figures):.1f} to "
          f"{max(f['peak_db'] for f in figures):.1f} dBFS; loudest-300ms RMS {min(f['rms_db'] for f in figures):.1f} to "
          f"{max(f['rms_db'] for f in figures):.1f} dBFS; largest tone share {max(f['tone'] for f in figures):.2f}; "
          f"largest seam step {max(f['seam'] or 0 for f in figures):.2f}")
    return events


def main():
    if not shutil.which("oggenc"):
        sys.exit("gen_audio.py needs oggenc (scripts/deps.sh installs vorbis-tools)")
    import gen_content
    folder = gen_content.ROOT / "Resources" / "Audio"
    for old in list(folder.glob("*.ogg")) + list(folder.glob("*.wav")):
        old.unlink()
    events = write_audio(folder, gen_content.audio_event_paths())
    gen_content.write(folder / "event_map.json", json.dumps({"events": events}, indent=1) + "\n")


if __name__ == "__main__":
    main()
