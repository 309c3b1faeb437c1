#!/usr/bin/env python3
"""Writes qml/sounds/beep.wav, the short beep of the interface's sounds.

A 120 ms 880 Hz tone with a second harmonic, 16-bit mono at 48000 Hz (the
rate most audio outputs take as is), faded in and out so that it does not
click. Run from the repository root.
"""
import math
import struct
import sys
import wave

RATE = 48000
SECONDS = 0.12
FADE = 0.012
FREQUENCY = 880.0


def main(path="qml/sounds/beep.wav"):
    count = int(RATE * SECONDS)
    frames = bytearray()
    for i in range(count):
        t = i / RATE
        envelope = min(1.0, t / FADE, (SECONDS - t) / FADE)
        value = 0.8 * math.sin(2 * math.pi * FREQUENCY * t) + 0.2 * math.sin(4 * math.pi * FREQUENCY * t)
        frames += struct.pack("<h", int(0.45 * 32767 * envelope * value))
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(bytes(frames))


if __name__ == "__main__":
    main(*sys.argv[1:])
