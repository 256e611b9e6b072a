#!/usr/bin/python3
"""Shows a screenshot as a player with a colour-vision deficiency sees it, to check that colour is never the only
signal (the golfer's bars, the warning marks). Uses the Machado, Oliveira and Fernandes (2009) matrices at full
severity, applied in linear RGB.

    tests/colour_vision.py shot.png out.png                     # deuteranopia
    tests/colour_vision.py shot.png out.png --type protanopia --side-by-side

Run it with Debian's python3 (python3-pil and python3-numpy, installed by scripts/setup).
"""
import argparse
import sys

import numpy
from PIL import Image

MATRICES = {
    "deuteranopia": [[0.367322, 0.860646, -0.227968], [0.280085, 0.672501, 0.047413], [-0.011820, 0.042940, 0.968881]],
    "protanopia": [[0.152286, 1.052583, -0.204868], [0.114503, 0.786281, 0.099216], [-0.003882, -0.048116, 1.051998]],
    "tritanopia": [[1.255528, -0.076749, -0.178779], [-0.078411, 0.930809, 0.147602], [0.004733, 0.691367, 0.303900]],
}


def to_linear(srgb):
    return numpy.where(srgb <= 0.04045, srgb / 12.92, ((srgb + 0.055) / 1.055) ** 2.4)


def to_srgb(linear):
    linear = numpy.clip(linear, 0.0, 1.0)
    return numpy.where(linear <= 0.0031308, linear * 12.92, 1.055 * linear ** (1 / 2.4) - 0.055)


def simulate(image, kind):
    rgb = numpy.asarray(image.convert("RGB"), dtype=numpy.float64) / 255.0
    seen = to_srgb(to_linear(rgb) @ numpy.array(MATRICES[kind]).T)
    return Image.fromarray(numpy.round(seen * 255.0).astype(numpy.uint8), "RGB")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("input", help="a PNG screenshot (e.g. from a --script screenshot line)")
    parser.add_argument("output", help="where the simulated PNG goes")
    parser.add_argument("--type", choices=sorted(MATRICES), default="deuteranopia")
    parser.add_argument("--side-by-side", action="store_true", help="the original on the left, the simulation right")
    args = parser.parse_args()
    try:
        original = Image.open(args.input)
        original.load()
    except OSError as error:
        print(f"colour_vision: cannot read {args.input}: {error}", file=sys.stderr)
        return 1
    seen = simulate(original, args.type)
    if args.side_by_side:
        both = Image.new("RGB", (original.width * 2, original.height))
        both.paste(original.convert("RGB"), (0, 0))
        both.paste(seen, (original.width, 0))
        seen = both
    seen.save(args.output)
    return 0


if __name__ == "__main__":
    sys.exit(main())
