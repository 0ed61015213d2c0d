#!/usr/bin/env python3
"""Prints one line per figure from a run of engine_bench (and, when given, the headless play-through).

Every figure of a benchmark was measured in alternating blocks in one process (PairedBlocks.h): a ratio is the
median of neighbouring-block ratios (ours / baseline) with its inter-quartile range; a budget is the median
time of one unit with its inter-quartile range. A benchmark that failed (its sides drew different pixels, a
scene did not build) fails the whole run.

    ratios.py bench.json [--play play.log --play-seconds 3.4 [--floor floor.log]]
"""
import argparse
import json
import re
import sys

# figure, benchmark, target ratio (ours time / baseline time, at most)
RATIOS = [
    ("frame of 200 sprites at 720x1280, vs raw in one draw", "BM_SceneFrame200Sprites", 1.05),
    ("10 skeletons of 40 slots, vs raw premultiplied, one draw a page", "BM_Skeletons10x40", 1.10),
    ("stamps into a 512x512 render texture, vs raw in one draw", "BM_RenderTextureStamps/limit", 1.10),
    ("stamps into a 512x512 render texture, vs raw one pass a stamp", "BM_RenderTextureStamps/naive", 1 / 1.4),
    ("brush stamps, 32x32 into 512x512, vs raw in one draw", "BM_ScribbleStamps/limit", 1.10),
    ("brush stamps, 32x32 into 512x512, vs raw one pass a stamp", "BM_ScribbleStamps/naive", 1 / 1.4),
    ("a 960-point stroke of a 16-point brush, vs raw in one draw", "BM_ScribbleStroke960/limit", 1.10),
    ("a 960-point stroke of a 16-point brush, vs raw one pass a stamp", "BM_ScribbleStroke960/naive", 1 / 1.4),
    ("tool table of 2000 rows, vs reading the file", "BM_ToolTableRows", 2.0),
    ("flood fill 2048x2048, open areas, vs cv::floodFill", "BM_FloodFillOpenAreas", 1.0),
    ("flood fill 2048x2048, a maze of one-pixel passages, vs cv::floodFill", "BM_FloodFillMaze", 1.0),
    ("recolouring 2048x2048 RGBA, one thread, vs ImageMagick's modulate", "BM_RecolourAgainstImageMagick", 1 / 3),
]

# figure, benchmark, budget in milliseconds for one unit
BUDGETS = [
    ("one frame of strokes into 6 painters", "BM_ScribbleFrameOfStrokes", 16.7),
    # A destination scene may take a tenth of the loading scene's 2 s minimum to build, from a cold cache.
    ("building the home scene, cold", "BM_BuildSceneCold<HomeScene>", 200),
    ("building the reception scene, cold", "BM_BuildSceneCold<ReceptionScene>", 200),
    ("building the map scene, cold", "BM_BuildSceneCold<MapScene>", 200),
    ("building the hair spa scene, cold", "BM_BuildSceneCold<HairSpaScene>", 200),
    ("one frame of the home scene", "BM_ScreenFrame<HomeScene>", 16.7),
    ("one frame of the reception scene", "BM_ScreenFrame<ReceptionScene>", 16.7),
    ("one frame of the map scene", "BM_ScreenFrame<MapScene>", 16.7),
    ("one frame of the hair spa scene", "BM_ScreenFrame<HairSpaScene>", 16.7),
]

# The play-through's peak resident memory may be at most this many times the most texture bytes alive. The
# platform's floor (the JVM, the GL context and its software rasteriser, measured by `runner --floor`) is
# itself more than twice the game's textures, so the target is also judged on what the game adds above it.
MEMORY_TARGET = 2.0


def verdict(met):
    return "met" if met else "NOT met"


def ratio_line(figure, run, target):
    c = run
    iqr = c["ratio_q3"] - c["ratio_q1"]
    line = (f"{figure}: ratio {c['ratio']:.3f} (IQR {c['ratio_q1']:.3f}-{c['ratio_q3']:.3f}, {iqr:.3f}); "
            f"{c['ours_us']:.4g} us vs {c['base_us']:.4g} us a unit")
    if "ours_cpu_us" in c:
        line += f" (own thread {c['ours_cpu_us']:.4g} vs {c['base_cpu_us']:.4g} us)"
    line += "; "
    if "megapixels" in c:
        line += f"{c['megapixels'] * 1e6 / c['ours_us']:.4g} vs {c['megapixels'] * 1e6 / c['base_us']:.4g} Mpix/s; "
    if target < 1:
        line += f"{1 / c['ratio']:.2f} x faster (target >= {1 / target:.2f} x)"
    else:
        line += f"target <= {target:.2f}"
    return line + " " + verdict(c["ratio"] <= target)


def budget_line(figure, run, budget):
    ms, q1, q3 = run["unit_us"] / 1e3, run["unit_us_q1"] / 1e3, run["unit_us_q3"] / 1e3
    return (f"{figure}: {ms:.3g} ms (IQR {q1:.3g}-{q3:.3g}) of the {budget} ms budget ({ms / budget:.0%}) "
            f"{verdict(ms <= budget)}")


def play_lines(path, seconds, floor_path=None):
    with open(path) as f:
        text = f.read()
    found = re.search(r"peak resident (\d+) bytes, at most (\d+) texture bytes alive", text)
    if not found:
        return ["headless play-through: no memory line in its output (did it finish?)"], False
    resident, textures = int(found.group(1)), int(found.group(2))
    mib = 2**20

    def times(part):
        ratio = part / textures if textures else float("inf")
        return f"{ratio:.2f} x (target <= {MEMORY_TARGET:.1f} x) {verdict(ratio <= MEMORY_TARGET)}"

    lines = [f"headless play-through: peak resident {resident / mib:.1f} MiB vs at most "
             f"{textures / mib:.1f} MiB of textures alive, {times(resident)}"]
    if floor_path:
        with open(floor_path) as f:
            floor = re.search(r"floor: +resident (\d+) bytes", f.read())
        if not floor:
            return lines + ["headless play-through: no floor line in its output"], False
        base = int(floor.group(1))
        lines.append(f"headless play-through: {(resident - base) / mib:.1f} MiB above the platform's floor of "
                     f"{base / mib:.1f} MiB (Java host, GL context, one frame), {times(resident - base)}")
    if seconds is not None:
        lines.append(f"headless play-through: run time {seconds:.2f} s")
    return lines, True


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("json")
    parser.add_argument("--play")
    parser.add_argument("--play-seconds", type=float)
    parser.add_argument("--floor")
    args = parser.parse_args()
    with open(args.json) as f:
        benchmarks = json.load(f)["benchmarks"]
    # Google Benchmark adds the iteration count and the timing to the names.
    runs = {re.sub(r"/(iterations:\d+|manual_time|real_time)", "", b["run_name"]): b for b in benchmarks}
    ok = True
    for b in benchmarks:
        if b.get("error_occurred"):
            print(f"FAILED {b['name']}: {b.get('error_message', '')}")
            ok = False
    for figure, name, target in RATIOS:
        run = runs.get(name)
        if not run or run.get("error_occurred") or "ratio" not in run:
            print(f"{figure}: not measured")
            continue
        line = ratio_line(figure, run, target)
        limit = runs.get(name.replace("/naive", "/limit")) if name.endswith("/naive") else None
        if limit and "base_us" in limit:
            # No implementation can beat the one-draw form: its own lead over the naive form bounds the figure
            # (the two were timed in different benchmarks, so this is a guide, not a paired ratio).
            line += f"; the raw one-draw form itself is {run['base_us'] / limit['base_us']:.2f} x faster here"
        print(line)
    for figure, name, budget in BUDGETS:
        run = runs.get(name)
        if not run or run.get("error_occurred") or "unit_us" not in run:
            print(f"{figure}: not measured")
            continue
        print(budget_line(figure, run, budget))
    if args.play:
        lines, found = play_lines(args.play, args.play_seconds, args.floor)
        print("\n".join(lines))
        ok = ok and found
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
