#!/usr/bin/env python3
"""Prints one line per figure: the engine's time beside its baseline from the same run, and the ratio."""
import json
import sys

# figure, engine benchmark, baseline benchmark, target ratio (engine time / baseline time), how to read it
FIGURES = [
    ("frame of 200 sprites at 720x1280", "BM_SceneFrame200Sprites", "BM_RawGLES200Quads", 1.1, "<="),
    ("stamp into a 512x512 render texture", "BM_RenderTextureStamps", "BM_RawGLESStamps", 0.5, "<="),
    ("10 skeletons of 40 slots per frame", "BM_Skeletons10x40SlotsUpdatedAndDrawn", "BM_RawGLES10x40Quads", 1.1, "<="),
    ("brush stamps, 32x32 into 512x512 (64 a round)", "BM_ScribbleStamps/real_time", "BM_RawGLESScribbleStamps/real_time", 0.5, "<="),
    ("one 960-point stroke of a 16-point brush", "BM_ScribbleStroke960", "BM_RawGLESStroke960", 0.5, "<="),
    ("tool table of 2000 rows", "BM_ToolTableRows", "BM_ReadToolTableIntoMemory", 2.0, "<="),
]

# figure, benchmark, budget in milliseconds: the time it may take at most
BUDGETS = [
    ("one frame of strokes into 6 painters", "BM_ScribbleFrameOfStrokes", 16.7),
    # A destination scene may take a tenth of the loading scene's 2 s minimum to build.
    ("building the home scene", "BM_BuildScene<HomeScene>", 200),
    ("building the reception scene", "BM_BuildScene<ReceptionScene>", 200),
    ("building the map scene", "BM_BuildScene<MapScene>", 200),
    ("one frame of the home scene", "BM_ScreenFrame<HomeScene>", 16.7),
    ("one frame of the reception scene", "BM_ScreenFrame<ReceptionScene>", 16.7),
    ("one frame of the map scene", "BM_ScreenFrame<MapScene>", 16.7),
]

# figure, benchmark timing ours and the baseline in paired blocks, target ratio (ours / baseline), sense,
# the unit of the work rates
PAIRED = [
    ("flood fill 2048x2048, open areas, vs cv::floodFill", "BM_FloodFillOpenAreas/iterations:15", 1.0, "<=", "Mpix/s"),
    ("flood fill 2048x2048, one-pixel maze, vs cv::floodFill", "BM_FloodFillMaze/iterations:15", 1.0, "<=", "Mpix/s"),
    ("recolouring 2048x2048 RGBA, one thread, vs ImageMagick modulate", "BM_RecolourAgainstImageMagick/iterations:9",
     1 / 3, "<=", "Mpix/s"),
]

MILLISECONDS = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}


def main(path):
    with open(path) as f:
        benchmarks = json.load(f)["benchmarks"]
    # Repeated runs count by their median; a single run by itself.
    runs = {b["name"]: b for b in benchmarks if b.get("run_type") != "aggregate"}
    runs.update({b["run_name"]: b for b in benchmarks if b.get("aggregate_name") == "median"})
    for figure, ours, base, target, sense in FIGURES:
        if ours not in runs or base not in runs:
            print(f"{figure}: not measured")
            continue
        ratio = runs[ours]["real_time"] / runs[base]["real_time"]
        met = ratio <= target if sense == "<=" else ratio >= target
        unit = runs[ours]["time_unit"]
        print(f"{figure}: {runs[ours]['real_time']:.3g} {unit} vs baseline {runs[base]['real_time']:.3g} {unit}, "
              f"ratio {ratio:.2f} (target {sense} {target}) {'met' if met else 'NOT met'}")
    for figure, name, target, sense, unit in PAIRED:
        if name not in runs or "ratio" not in runs[name]:
            print(f"{figure}: not measured")
            continue
        run = runs[name]
        ratio = run["ratio"]
        met = ratio <= target if sense == "<=" else ratio >= target
        print(f"{figure}: ours {run['ours_per_s']:.4g} {unit} vs baseline {run['base_per_s']:.4g} {unit}, "
              f"ratio {ratio:.2f} (IQR {run['ratio_q1']:.2f}-{run['ratio_q3']:.2f}, target {sense} {target}) "
              f"{'met' if met else 'NOT met'}")
    for figure, ours, budget in BUDGETS:
        if ours not in runs:
            print(f"{figure}: not measured")
            continue
        ms = runs[ours]["real_time"] * MILLISECONDS[runs[ours]["time_unit"]]
        print(f"{figure}: {ms:.3g} ms of the {budget} ms budget ({ms / budget:.0%}) {'met' if ms <= budget else 'NOT met'}")


if __name__ == "__main__":
    main(sys.argv[1])
