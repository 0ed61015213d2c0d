#!/usr/bin/env python3
"""Prints one line per figure: the engine's time beside its baseline from the same run, and the ratio."""
import json
import sys

# figure, engine benchmark, baseline benchmark, target ratio (engine time / baseline time), how to read it
FIGURES = [
    ("frame of 200 sprites at 720x1280", "BM_SceneFrame200Sprites", "BM_RawGLES200Quads", 1.1, "<="),
    ("stamp into a 512x512 render texture", "BM_RenderTextureStamps", "BM_RawGLESStamps", 0.5, "<="),
    ("10 skeletons of 40 slots per frame", "BM_Skeletons10x40SlotsUpdatedAndDrawn", "BM_RawGLES10x40Quads", 1.1, "<="),
]


def main(path):
    with open(path) as f:
        runs = {b["name"]: b for b in json.load(f)["benchmarks"]}
    for figure, ours, base, target, sense in FIGURES:
        if ours not in runs or base not in runs:
            print(f"{figure}: not measured")
            continue
        ratio = runs[ours]["real_time"] / runs[base]["real_time"]
        met = ratio <= target if sense == "<=" else ratio >= target
        unit = runs[ours]["time_unit"]
        print(f"{figure}: {runs[ours]['real_time']:.3g} {unit} vs baseline {runs[base]['real_time']:.3g} {unit}, "
              f"ratio {ratio:.2f} (target {sense} {target}) {'met' if met else 'NOT met'}")


if __name__ == "__main__":
    main(sys.argv[1])
