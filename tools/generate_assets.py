#!/usr/bin/python3
"""Regenerates every image, sprite sheet, animation list, sound and piece of music under
Resources/, checks that every reference resolves, and writes the review images under docs/art/.
Deterministic: fixed seeds, the same output on every run.

    /usr/bin/python3 tools/generate_assets.py [--only art|audio] [--no-review]
"""

import argparse
import os
import sys
from multiprocessing import Pool

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from art import catalog, characters, icon, screens, tiles, validate  # noqa: E402
from audio import music, sfx  # noqa: E402

ROOT = os.path.dirname(HERE)
RESOURCES = os.path.join(ROOT, "Resources")
DOCS = os.path.join(ROOT, "docs", "art")


def write_images(resources):
    for rel, image in (("Texture/Splash.png", screens.splash()),
                       ("Texture/Title.png", screens.title()),
                       ("test/TX_MAP_Gradation.png", tiles.gradation())):
        path = os.path.join(resources, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        image.save(path, optimize=True)


def write_icons(resources):
    """The window's icon and the desktop menu's, one file a size."""
    folder = os.path.join(resources, "Icon")
    os.makedirs(folder, exist_ok=True)
    for size, image in icon.icons().items():
        image.save(os.path.join(folder, "gloomhold-%d.png" % size), optimize=True)


def generate_art(pool):
    print("characters ...", flush=True)
    bodies = characters.write_all(RESOURCES, pool)
    print("sheets ...", flush=True)
    sheets = catalog.write_all(RESOURCES)
    write_images(RESOURCES)
    write_icons(RESOURCES)
    return bodies, sheets


def generate_audio(pool):
    print("sounds ...", flush=True)
    sfx.write_all(RESOURCES)
    print("music ...", flush=True)
    for line in music.write_all(RESOURCES, pool):
        print("  " + line)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--only", choices=("art", "audio"))
    parser.add_argument("--no-review", action="store_true",
                        help="skip the contact sheet and the mock screen")
    args = parser.parse_args()
    with Pool() as pool:
        if args.only != "audio":
            bodies, sheets = generate_art(pool)
            if not args.no_review:
                from art import review
                print("review images ...", flush=True)
                review.write_all(DOCS, RESOURCES, bodies, sheets)
        if args.only != "art":
            generate_audio(pool)
    problems, _ = validate.run(RESOURCES)
    for p in problems:
        print("PROBLEM: " + p, file=sys.stderr)
    if problems:
        print("%d problem(s) in the generated content" % len(problems), file=sys.stderr)
        return 1
    print("all references resolve")
    return 0


if __name__ == "__main__":
    sys.exit(main())
