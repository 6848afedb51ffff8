#!/usr/bin/env python3
"""Synthesises the game's sound clips and music tracks into assets/Audio/ (8-bit mono WAV files).

Run once after changing a recipe: ./scripts/make_sounds.py. The output is deterministic, so the files in
the repository only change when a recipe does. It also prints the "Sounds" list of the SoundsOptions
section for assets/scenes/MainScene.json with --entries.
"""
import json
import math
import os
import random
import struct
import sys
import wave

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Audio")
SFX_RATE = 11025
MUSIC_RATE = 8000


def write(path, samples, rate):
    full = os.path.join(ROOT, path + ".wav")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    peak = max(1e-6, max(abs(s) for s in samples))
    scale = min(1.0, 0.95 / peak)
    data = bytes(int(max(0, min(255, 128 + 127 * s * scale))) for s in samples)
    with wave.open(full, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(1)
        w.setframerate(rate)
        w.writeframes(data)


def env(t, length, attack=0.005, release=None):
    if t < attack:
        return t / attack
    if release is None:
        return max(0.0, 1.0 - (t - attack) / max(1e-6, length - attack))
    return max(0.0, min(1.0, (length - t) / release))


def tone(freq, t, shape="sine"):
    phase = (freq * t) % 1.0
    if shape == "square":
        return 1.0 if phase < 0.5 else -1.0
    if shape == "saw":
        return 2.0 * phase - 1.0
    if shape == "tri":
        return 4.0 * abs(phase - 0.5) - 1.0
    return math.sin(2 * math.pi * phase)


def shot(length, noise, thump_freq, decay, rng):
    out, low = [], 0.0
    n = int(length * SFX_RATE)
    for i in range(n):
        t = i / SFX_RATE
        white = rng.uniform(-1, 1)
        low += (white - low) * noise  # a one-pole filter: lower `noise` is darker
        body = math.sin(2 * math.pi * thump_freq * t * (1.0 - 0.5 * t / length))
        out.append((low * 0.8 + body * 0.6) * math.exp(-t * decay))
    return out


def sweep(length, f0, f1, shape="square", vol=0.6):
    n = int(length * SFX_RATE)
    out, phase = [], 0.0
    for i in range(n):
        t = i / SFX_RATE
        f = f0 + (f1 - f0) * t / length
        phase += f / SFX_RATE
        out.append(tone(1.0, phase, shape) * vol * env(t, length))
    return out


def notes(freqs, each, shape="square", vol=0.5):
    out = []
    for f in freqs:
        n = int(each * SFX_RATE)
        for i in range(n):
            t = i / SFX_RATE
            out.append(tone(f, t, shape) * vol * env(t, each, release=each * 0.6))
    return out


def loop(length, base, wobble, shape, noise, rng):
    """A seamless loop: whole cycles of the base and of the wobble fit the length."""
    n = int(length * SFX_RATE)
    base = round(base * length) / length
    wobble = max(1, round(wobble * length)) / length
    out, low = [], 0.0
    for i in range(n):
        t = i / SFX_RATE
        low += (rng.uniform(-1, 1) - low) * 0.2
        amp = 0.6 + 0.4 * math.sin(2 * math.pi * wobble * t)
        out.append((tone(base, t, shape) * 0.5 + low * noise) * amp)
    return out


def steps(length, count, rng):
    out = [0.0] * int(length * SFX_RATE)
    for k in range(count):
        start = int(k * len(out) / count)
        for i in range(int(0.06 * SFX_RATE)):
            t = i / SFX_RATE
            if start + i < len(out):
                out[start + i] += rng.uniform(-1, 1) * math.exp(-t * 60) * 0.7
    return out


def music(seed, bpm, root, minor, lead_shape, length=5.0):
    rng = random.Random(seed)
    beat = 60.0 / bpm
    scale = [0, 2, 3, 5, 7, 8, 10] if minor else [0, 2, 4, 5, 7, 9, 11]
    chords = [0, 5, 3, 4] if minor else [0, 3, 4, 0]
    n = int(length * MUSIC_RATE)
    bar = length / len(chords)
    melody = [rng.choice(scale) + 12 * rng.choice([0, 0, 1]) for _ in range(int(length / (beat / 2)) + 1)]
    out = []
    for i in range(n):
        t = i / MUSIC_RATE
        chord = chords[min(len(chords) - 1, int(t / bar))]
        degree = scale[chord % 7]
        bass_f = root * 2 ** ((degree - 12) / 12)
        step = int(t / (beat / 2))
        lead_f = root * 2 ** ((melody[step] + degree % 12 * 0) / 12) * 2
        tb, tl = t % beat, t % (beat / 2)
        bass = tone(bass_f, t, "tri") * 0.5 * math.exp(-tb * 3)
        lead = tone(lead_f, t, lead_shape) * 0.22 * math.exp(-tl * 5)
        kick = math.sin(2 * math.pi * 60 * tb) * math.exp(-tb * 30) * 0.6
        # Fade the seam so that the loop does not click.
        edge = min(1.0, t / 0.02, (length - t) / 0.02)
        out.append((bass + lead + kick) * edge)
    return out


def build():
    rng = random.Random(7)
    S = {}  # type name -> (paths, entry extras)

    def sfx(name, path, samples, **extra):
        write(path, samples, SFX_RATE)
        S.setdefault(name, ([], extra))[0].append(path)

    sfx("WeaponPistol", "Sounds/Weapons/Pistol", shot(0.18, 0.5, 180, 28, rng), MinMaxPitch=[0.95, 1.05])
    sfx("WeaponShotgun", "Sounds/Weapons/Shotgun", shot(0.32, 0.35, 110, 14, rng), MinMaxPitch=[0.95, 1.05])
    sfx("WeaponRifle", "Sounds/Weapons/Rifle", shot(0.2, 0.6, 220, 24, rng), MinMaxPitch=[0.95, 1.05])
    sfx("WeaponMachineGun", "Sounds/Weapons/MachineGun", shot(0.12, 0.6, 240, 36, rng), MinMaxPitch=[0.9, 1.1])
    sfx("WeaponGrenadeGun", "Sounds/Weapons/GrenadeGun", shot(0.35, 0.25, 90, 10, rng))
    sfx("WeaponUnlock", "Sounds/Ui/WeaponUnlock", notes([523, 659, 784, 1046], 0.09), SpatialBlend=0)
    sfx("WeaponChange", "Sounds/Ui/WeaponChange", sweep(0.12, 300, 900, "tri"), SpatialBlend=0)
    sfx("WeaponBuyUpgrade", "Sounds/Ui/WeaponBuyUpgrade", notes([659, 880], 0.08), SpatialBlend=0)
    sfx("EnemyAttackStart", "Sounds/Enemies/AttackStart", notes([196, 196, 262], 0.14, "saw"), SpatialBlend=0)
    for k in range(3):
        sfx("EnemyDeath", "Sounds/Enemies/Death%d" % (k + 1), sweep(0.22 + 0.04 * k, 420 - 60 * k, 90, "saw", 0.5))
    sfx("EnemyExplode", "Sounds/Enemies/Explode", shot(0.5, 0.2, 60, 7, rng))
    sfx("EnemySplashHit", "Sounds/Enemies/SplashHit", shot(0.15, 0.8, 400, 30, rng))
    sfx("EnemyPlane", "Sounds/Enemies/Plane", loop(0.5, 140, 2, "saw", 0.3, rng), Loopable=True, TrackPosition=True)
    sfx("EnemyHelicopter", "Sounds/Enemies/Helicopter", loop(0.5, 70, 10, "square", 0.5, rng), Loopable=True, TrackPosition=True)
    sfx("EnemyTank", "Sounds/Enemies/Tank", loop(0.5, 45, 5, "saw", 0.6, rng), Loopable=True, TrackPosition=True)
    sfx("TurretBuyUpgrade", "Sounds/Towers/BuyUpgrade", notes([392, 523, 659], 0.08), SpatialBlend=0)
    sfx("TurretBasicShoot", "Sounds/Towers/BasicShoot", shot(0.14, 0.55, 200, 30, rng), MinMaxPitch=[0.95, 1.05])
    sfx("TurretAdvancedShoot", "Sounds/Towers/AdvancedShoot", shot(0.2, 0.45, 150, 20, rng))
    sfx("TurretTeslaShoot", "Sounds/Towers/TeslaShoot", sweep(0.25, 1600, 300, "square", 0.4))
    sfx("TurretFlameThrower", "Sounds/Towers/FlameThrower", loop(0.6, 30, 3, "tri", 0.9, rng), Loopable=True)
    sfx("BaseUpgrade", "Sounds/Camp/Upgrade", notes([330, 440, 554, 659], 0.1), SpatialBlend=0)
    sfx("BaseLose", "Sounds/Camp/Lose", notes([392, 330, 262, 196], 0.18, "saw"), SpatialBlend=0)
    sfx("PlayerLevelUp", "Sounds/Hero/LevelUp", notes([523, 659, 784, 1046, 1318], 0.08), SpatialBlend=0)
    sfx("PlayerDeath", "Sounds/Hero/Death", sweep(0.6, 500, 60, "saw", 0.6), SpatialBlend=0)
    sfx("PlayerWin", "Sounds/Hero/Win", notes([523, 659, 784, 659, 1046], 0.11), SpatialBlend=0)
    sfx("PlayerPay", "Sounds/Hero/Pay", notes([1318, 1760], 0.04), SpatialBlend=0, MinMaxPitch=[0.95, 1.1])
    sfx("PlayerWalk", "Sounds/Hero/Walk", steps(0.6, 2, rng), Loopable=True, TrackPosition=True, Volume=0.3)
    sfx("BaseMove", "Sounds/Camp/Move", loop(1.0, 55, 4, "saw", 0.5, rng), Loopable=True, TrackPosition=True)
    sfx("BaseFireworks", "Sounds/Camp/Fireworks", shot(0.4, 0.7, 300, 9, rng))
    sfx("PlayerUpgrade", "Sounds/Hero/Upgrade", notes([440, 554, 659, 880], 0.08), SpatialBlend=0)
    sfx("UpgradePlayerPopupShow", "Sounds/Ui/UpgradePopupShow", sweep(0.15, 400, 800, "tri"), SpatialBlend=0)
    sfx("PopupClose", "Sounds/Ui/PopupClose", sweep(0.1, 700, 300, "tri"), SpatialBlend=0)
    sfx("LosePopupShow", "Sounds/Ui/LosePopupShow", notes([294, 262, 220], 0.15, "tri"), SpatialBlend=0)
    sfx("FlagChange", "Sounds/Battle/FlagChange", loop(0.5, 220, 8, "tri", 0.1, rng), Loopable=True, SpatialBlend=0)
    sfx("BaseHeal", "Sounds/Camp/Heal", sweep(0.3, 300, 700, "sine"), SpatialBlend=0)
    sfx("WinPopupShow", "Sounds/Ui/WinPopupShow", notes([784, 988, 1175, 1568], 0.09), SpatialBlend=0)
    sfx("WeaponMinigun", "Sounds/Weapons/Minigun", shot(0.09, 0.65, 260, 45, rng), MinMaxPitch=[0.9, 1.1])
    sfx("WeaponBMG", "Sounds/Weapons/BMG", shot(0.3, 0.3, 80, 12, rng))
    sfx("EnemyHummer", "Sounds/Enemies/Hummer", loop(0.5, 60, 6, "square", 0.4, rng), Loopable=True, TrackPosition=True)
    sfx("LuckyShot", "Sounds/Battle/LuckyShot", notes([1046, 1568], 0.07), SpatialBlend=0)
    sfx("WeaponFirethrower", "Sounds/Weapons/Firethrower", loop(0.6, 25, 3, "tri", 0.9, rng), Loopable=True, TrackPosition=True)
    sfx("BasicPopupShow", "Sounds/Ui/PopupShow", sweep(0.12, 500, 900, "tri"), SpatialBlend=0)
    sfx("PlayerPayHard", "Sounds/Hero/PayHard", notes([1568, 2093], 0.05, "tri"), SpatialBlend=0)
    sfx("DroneFly", "Sounds/Drone/Fly", loop(0.5, 180, 12, "saw", 0.2, rng), Loopable=True, TrackPosition=True)
    sfx("DroneShoot", "Sounds/Drone/Shoot", shot(0.1, 0.7, 320, 40, rng))
    sfx("WeaponUnlockWithHard", "Sounds/Ui/WeaponUnlockHard", notes([659, 784, 988, 1318], 0.09, "tri"), SpatialBlend=0)
    sfx("ShopPopupShow", "Sounds/Ui/ShopPopupShow", notes([523, 784], 0.09, "tri"), SpatialBlend=0)
    sfx("NotEnoughMoneyInShop", "Sounds/Ui/NotEnoughMoney", notes([220, 185], 0.12, "square"), SpatialBlend=0)
    sfx("SpeechBubble", "Sounds/Ui/SpeechBubble", notes([880, 988, 880], 0.04, "tri"), SpatialBlend=0)
    sfx("TurretBuyWithSoft", "Sounds/Towers/BuyWithSoft", notes([523, 659, 784], 0.07), SpatialBlend=0)
    sfx("TurretBuyWithHard", "Sounds/Towers/BuyWithHard", notes([659, 988, 1318], 0.07, "tri"), SpatialBlend=0)

    tracks = [
        ("MusicAttack1", "Music/Attack1", 1, (11, 150, 110.0, True, "square")),
        ("MusicAttack2", "Music/Attack2", 1, (12, 160, 98.0, True, "saw")),
        ("MusicAttack3", "Music/Attack3", 1, (13, 144, 123.5, True, "square")),
        ("MusicNoAttack1", "Music/Calm1", 2, (21, 96, 130.8, False, "tri")),
        ("MusicNoAttack2", "Music/Calm2", 2, (22, 88, 146.8, False, "tri")),
        ("MusicShop", "Music/Shop", 0, (31, 110, 164.8, False, "tri")),
    ]
    for name, path, genre, args in tracks:
        write(path, music(*args), MUSIC_RATE)
        S[name] = ([path], dict(Genre=genre, Loopable=True, SpatialBlend=0, Volume=0.35, LoopTimes=[2, 4]))
    return S


def entries(S):
    lines = []
    for name, (paths, extra) in S.items():
        e = {"Type": name, "Paths": paths}
        for k, v in extra.items():
            if k in ("MinMaxPitch", "LoopTimes"):
                v = {"min": v[0], "max": v[1]}
            if k == "SpatialBlend":
                e["OverrideSpatialBlend"] = True
            e[k] = v
        lines.append(e)
    return lines


if __name__ == "__main__":
    sounds = build()
    if "--entries" in sys.argv:
        print(json.dumps(entries(sounds)))
