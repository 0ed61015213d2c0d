#!/usr/bin/env python3
"""Builds the resource folder from the asset sources.

Every file under assets/<root>/ for the roots content, studio, animation and sounds lands at the same relative
path in the output: SVG drawings become PNG images (rsvg-convert), everything else is copied as it is. Then the
generators in assets/tools/generators/ run; each writes its family of images or sounds straight into the output.
Files whose source is unchanged are left alone, so a second build is quick.
"""
import argparse
import importlib.util
import os
import shutil
import subprocess
import sys

ROOTS = ("content", "studio", "animation", "sounds")


def newer(source, target):
    return not os.path.exists(target) or os.path.getmtime(source) > os.path.getmtime(target)


def convert_svg(source, target):
    os.makedirs(os.path.dirname(target), exist_ok=True)
    subprocess.run(["rsvg-convert", "--format", "png", "--output", target, source], check=True)


def copy_sources(assets, out):
    count = 0
    for root in ROOTS:
        top = os.path.join(assets, root)
        for folder, _, files in os.walk(top):
            for name in files:
                source = os.path.join(folder, name)
                relative = os.path.relpath(source, assets)
                if name.endswith(".svg"):
                    target = os.path.join(out, relative[: -len(".svg")] + ".png")
                    if newer(source, target):
                        convert_svg(source, target)
                        count += 1
                else:
                    target = os.path.join(out, relative)
                    if newer(source, target):
                        os.makedirs(os.path.dirname(target), exist_ok=True)
                        shutil.copy2(source, target)
                        count += 1
    return count


def run_generators(assets, out):
    folder = os.path.join(assets, "tools", "generators")
    if not os.path.isdir(folder):
        return
    sys.path.insert(0, os.path.join(assets, "tools"))
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".py"):
            continue
        spec = importlib.util.spec_from_file_location(name[:-3], os.path.join(folder, name))
        module = importlib.util.module_from_spec(spec)
        spec.loader.exec_module(module)
        module.generate(out)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    assets = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    for root in ROOTS:
        os.makedirs(os.path.join(args.out, root), exist_ok=True)
    copy_sources(assets, args.out)
    run_generators(assets, args.out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
