#!/usr/bin/env python3
"""Writes the game's placeholder sound clips to resources/Audio/ as small WAV files.

Run once after changing the table below; the output is committed. Each clip is a short tone
pattern (8-bit mono, 8 kHz) so that the files stay a few kilobytes and their lengths are real
when the engine decodes them. The file names are the sound keys the audio configuration uses.
"""

import math
import pathlib
import struct
import wave

RATE = 8000

# name: (seconds, base frequency in Hz, shape)
CLIPS = {
    "button_click": (0.08, 1200, "click"),
    "strike_result": (0.6, 660, "rise"),
    # the other result texts' stings
    "spare_result": (0.5, 590, "rise"),
    "split_result": (0.45, 440, "chirp"),
    "foul_result": (0.4, 160, "buzz"),
    "miss_result": (0.4, 330, "fall"),
    "ufo_in": (0.5, 300, "rise"),
    "ufo_collect": (0.3, 880, "chirp"),
    "ufo_out": (0.5, 600, "fall"),
    "timer": (0.15, 1000, "click"),
    "incorrect_input": (0.3, 180, "buzz"),
    "ball_whoosh": (0.4, 0, "noise"),
    "coinsSound": (0.25, 1320, "chirp"),
    "gemsSound": (0.25, 1760, "chirp"),
    # the end of a match: the result's stings, and the bowlers' cheers and sighs in the closing shot
    "you_win": (0.6, 784, "rise"),
    "match_win": (0.8, 523, "rise"),
    "you_loose": (0.6, 392, "fall"),
    "match_lose": (0.8, 262, "fall"),
    "match_draw": (0.6, 440, "chirp"),
    "yeah_male": (0.5, 220, "rise"),
    "yeah_female": (0.5, 440, "rise"),
    "sigh_male": (0.6, 196, "fall"),
    "sigh_female": (0.6, 392, "fall"),
    # the matchmaking screen's rolling avatar draw and its landing on the opponent
    "drawing_loop": (1.0, 523, "loop"),
    "drawing_end": (0.3, 784, "rise"),
    # the ball on the lane: its rolling loop and its hits
    "ball_running_1": (1.0, 0, "ambient"),
    "hit_ground": (0.2, 90, "click"),
    "hit_border": (0.25, 140, "buzz"),
    "hit_finish": (0.3, 70, "click"),
    # the pins knocking each other
    "strikes": (0.35, 0, "noise"),
    # the ball's first hit into the rack
    "pin_hits": (0.3, 0, "noise"),
    # the announcer's calls on a scored throw: a strike, a spare, a good hit and a split
    "perfectHit": (0.7, 330, "rise"),
    "greatHit": (0.6, 294, "rise"),
    "goodHit": (0.5, 262, "chirp"),
    "oughh": (0.6, 196, "fall"),
    "crowd_almost": (0.8, 0, "crowd"),
    "crowd_miss": (0.8, 0, "crowd"),
    "crowd_negative": (0.8, 0, "crowd"),
    "crowd_positive": (0.8, 0, "crowd"),
    "crowd_score": (0.8, 0, "crowd"),
    "crowd_woo": (0.8, 0, "crowd"),
    # three takes of one crowd reaction, for a group
    "crowd_positive_1": (0.7, 0, "crowd"),
    "crowd_positive_2": (0.8, 0, "crowd"),
    "crowd_positive_3": (0.9, 0, "crowd"),
    # the in-match emotes: sending, receiving, the bubble's pop and each emote's own sound
    "message_send": (0.15, 990, "chirp"),
    "message_received": (0.2, 740, "chirp"),
    "message_pop": (0.12, 1400, "click"),
    "emote_angry": (0.35, 150, "buzz"),
    "emote_sad": (0.4, 392, "fall"),
    "emote_facepalm": (0.25, 120, "click"),
    "emote_thumbs": (0.3, 523, "rise"),
    "emote_clap": (0.3, 0, "noise"),
    "emote_cool": (0.35, 466, "chirp"),
    "emote_heart": (0.4, 659, "rise"),
    "emote_laugh": (0.45, 587, "chirp"),
    "emote_wink": (0.2, 880, "click"),
    "emote_dance": (0.5, 349, "loop"),
    # music and ambience loops
    "menu_loop_1": (1.0, 220, "loop"),
    "menu_loop_retro": (1.0, 247, "loop"),
    "menu_loop_pub": (1.0, 262, "loop"),
    "menu_loop_aztec": (1.0, 196, "loop"),
    "ingame_loop_1": (1.0, 294, "loop"),
    "gameplay_ambient_retro": (1.0, 0, "ambient"),
    "gameplay_ambient_pub": (1.0, 0, "ambient"),
    "gameplay_ambient_aztec": (1.0, 0, "ambient"),
    "gameplay_crowd_1": (1.0, 0, "crowd"),
}


class Noise:
    """A fixed linear congruential sequence, so that every run writes the same bytes."""

    def __init__(self, seed):
        self.state = seed

    def next(self):
        self.state = (self.state * 1103515245 + 12345) & 0x7FFFFFFF
        return self.state / 0x7FFFFFFF * 2.0 - 1.0


def sample(shape, frequency, t, length, noise):
    progress = t / length
    envelope = min(1.0, t / 0.005, (length - t) / 0.01) if shape != "loop" and shape != "ambient" else 1.0
    if shape == "click":
        value = math.sin(2 * math.pi * frequency * t) * math.exp(-t * 40)
    elif shape == "rise":
        value = math.sin(2 * math.pi * frequency * (1 + progress) * t)
    elif shape == "fall":
        value = math.sin(2 * math.pi * frequency * (2 - progress) * t)
    elif shape == "chirp":
        value = math.sin(2 * math.pi * frequency * (1 + 0.5 * progress) * t) * (1 - progress)
    elif shape == "buzz":
        value = 1.0 if math.sin(2 * math.pi * frequency * t) >= 0 else -1.0
    elif shape == "noise":
        value = noise.next() * math.sin(math.pi * progress)
    elif shape == "crowd":
        value = noise.next() * (0.5 + 0.5 * math.sin(math.pi * progress))
    elif shape == "ambient":
        value = noise.next() * 0.3
    else:  # loop: a chord whose cycles fit the length, so the loop point does not click
        value = (math.sin(2 * math.pi * frequency * t) + 0.5 * math.sin(2 * math.pi * frequency * 1.5 * t)) / 1.5
    return value * envelope * 0.6


def write(folder, name, seconds, frequency, shape):
    noise = Noise(sum(map(ord, name)))
    count = int(round(seconds * RATE))
    frames = bytearray()
    for i in range(count):
        value = sample(shape, frequency, i / RATE, seconds, noise)
        frames += struct.pack("B", max(0, min(255, int(round(128 + value * 127)))))
    with wave.open(str(folder / f"{name}.wav"), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(1)
        out.setframerate(RATE)
        out.writeframes(bytes(frames))


def main():
    folder = pathlib.Path(__file__).resolve().parent.parent / "resources" / "Audio"
    folder.mkdir(parents=True, exist_ok=True)
    for name, (seconds, frequency, shape) in CLIPS.items():
        write(folder, name, seconds, frequency, shape)


if __name__ == "__main__":
    main()
