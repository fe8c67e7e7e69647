#!/usr/bin/env python3
"""The solver's corpus in bench/worlds: rooms a player could build in the
editor, each a text layout (worlds/layouts/README.md tells the letters).

- The three bench rooms, room-WxH.txt, drawn by hand, are kept as they are.
- Ten variants of each, made from it here:
  - the Guy in each of the room's four corners (-guy-top-left, ...);
  - its Holes in a row in front of the door, the last one in the doorway
    (-holes-row), and in a column across the door, on the room's edge beside
    it (-holes-column); the doorway otherwise plain Floor up to the Ending;
  - its Rocks on other cells, four ways (-rocks-1 to -rocks-4).
- Random rooms (random-NN.txt) of 12 x 10 to 30 x 20 cells inside their
  Walls, with 3 to 8 Rocks, 1 to 4 Holes (some in the doorway that leads to
  the Ending, the others in the room), a few Walls and Black cells inside.

Everything comes from one seed through a generator written out here, so
that the same script gives the same rooms on every machine and version.

Usage: scripts/make-bench-worlds.py [--check]
  writes the variants and the random rooms into bench/worlds (and removes
  generated rooms it no longer makes); --check writes nothing and fails,
  naming the first file, where the folder differs from what it would write.
"""

import os
import sys

SEED = 24
RANDOM_ROOMS = 24
COLUMNS, ROWS = 58, 40
BENCH_ROOMS = ["room-20x12", "room-30x20", "room-50x36"]
FOLDER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "bench", "worlds")


class Random:
    """splitmix64: small, and the same everywhere."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFFFFFFFFFF

    def next(self):
        self.state = (self.state + 0x9E3779B97F4A7C15) & 0xFFFFFFFFFFFFFFFF
        z = self.state
        z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & 0xFFFFFFFFFFFFFFFF
        z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & 0xFFFFFFFFFFFFFFFF
        return z ^ (z >> 31)

    def below(self, n):
        return self.next() % n

    def between(self, low, high):
        return low + self.below(high - low + 1)


def read_layout(name):
    with open(os.path.join(FOLDER, name + ".txt"), encoding="ascii") as f:
        grid = [list(line.rstrip("\r\n")) for line in f]
    assert len(grid) == ROWS and all(len(row) == COLUMNS for row in grid), name
    return grid


def text_of(grid):
    return "".join("".join(row) + "\n" for row in grid)


def copy(grid):
    return [row[:] for row in grid]


def cells(grid, letter):
    return [(x, y) for y in range(ROWS) for x in range(COLUMNS) if grid[y][x] == letter]


class Room:
    """The room of a bench layout: its inside, its door and its doorway."""

    def __init__(self, grid):
        self.grid = grid
        (ending,) = cells(grid, "E")
        inside = [(x, y) for (x, y) in cells(grid, ".") + cells(grid, "o") + cells(grid, "@")]
        self.left = min(x for x, _ in inside)
        self.right = max(x for x, _ in inside)
        self.top = min(y for _, y in inside)
        self.bottom = max(y for _, y in inside)
        self.ending = ending
        # The doorway runs from the room's right side to the Ending.
        self.door_row = ending[1]
        self.doorway = [(x, self.door_row) for x in range(self.right + 1, ending[0])]

    def inside(self):
        return [(x, y) for y in range(self.top, self.bottom + 1)
                for x in range(self.left, self.right + 1)]

    def corners(self):
        return {"top-left": (self.left, self.top), "top-right": (self.right, self.top),
                "bottom-left": (self.left, self.bottom),
                "bottom-right": (self.right, self.bottom)}


def guy_in_corner(grid, corner):
    room = Room(grid)
    out = copy(grid)
    for x, y in cells(out, "@"):
        out[y][x] = "."
    x, y = room.corners()[corner]
    assert out[y][x] == ".", corner
    out[y][x] = "@"
    return out


def holes_moved(grid, shape):
    """Every Hole of the room moved: in a row ending in the doorway, or in a
    column on the room's edge across the door."""
    room = Room(grid)
    out = copy(grid)
    holes = cells(out, "O")
    for x, y in holes:
        out[y][x] = "."
    for x, y in room.doorway:
        out[y][x] = "."
    door = room.doorway[0]
    if shape == "row":
        places = [(door[0] - i, door[1]) for i in range(len(holes))]
    else:
        half = len(holes) // 2
        places = [(room.right, room.door_row - half + i) for i in range(len(holes))]
    for x, y in places:
        assert out[y][x] == ".", (shape, x, y)
        out[y][x] = "O"
    return out


def rocks_moved(grid, random):
    """The same Rocks on other Floor cells of the room, not next to the Guy."""
    room = Room(grid)
    out = copy(grid)
    rocks = cells(out, "o")
    for x, y in rocks:
        out[y][x] = "."
    (guy,) = cells(out, "@")
    free = [(x, y) for (x, y) in room.inside()
            if out[y][x] == "." and abs(x - guy[0]) + abs(y - guy[1]) > 1]
    for _ in rocks:
        x, y = free.pop(random.below(len(free)))
        out[y][x] = "o"
    return out


def random_room(random):
    width = random.between(12, 30)
    height = random.between(10, 20)
    rocks = random.between(3, 8)
    holes = random.between(1, 4)
    grid = [["#"] * COLUMNS for _ in range(ROWS)]
    left, top = 1, 1
    for y in range(top, top + height):
        for x in range(left, left + width):
            grid[y][x] = "."
    # The doorway: on the right side or the bottom, as long as its Holes and
    # one cell more, then the Ending.
    in_doorway = random.between(1, holes)
    if random.below(2) == 0:
        row = random.between(top + 1, top + height - 2)
        way = [(left + width + i, row) for i in range(in_doorway + 1)]
    else:
        column = random.between(left + 1, left + width - 2)
        way = [(column, top + height + i) for i in range(in_doorway + 1)]
    for i, (x, y) in enumerate(way):
        grid[y][x] = "O" if i < in_doorway else "."
    x, y = way[-1]
    step = (x - way[-2][0], y - way[-2][1]) if len(way) > 1 else (1, 0)
    grid[y + step[1]][x + step[0]] = "E"

    inside = [(x, y) for y in range(top, top + height) for x in range(left, left + width)]

    def place(letter, count, clear_of_walls):
        for _ in range(count):
            while True:
                x, y = inside[random.below(len(inside))]
                if grid[y][x] != ".":
                    continue
                # Rocks and the Guy off the room's edge, where most would stick.
                if clear_of_walls and (x in (left, left + width - 1) or
                                       y in (top, top + height - 1)):
                    continue
                grid[y][x] = letter
                break

    place("O", holes - in_doorway, True)
    place("#", random.between(0, 6), False)
    place("x", random.between(0, 3), True)
    place("o", rocks, True)
    place("@", 1, False)
    return grid


def corpus():
    random = Random(SEED)
    made = {}
    for name in BENCH_ROOMS:
        grid = read_layout(name)
        for corner in ["top-left", "top-right", "bottom-left", "bottom-right"]:
            made[f"{name}-guy-{corner}"] = guy_in_corner(grid, corner)
        for shape in ["row", "column"]:
            made[f"{name}-holes-{shape}"] = holes_moved(grid, shape)
        for i in range(1, 5):
            made[f"{name}-rocks-{i}"] = rocks_moved(grid, random)
    for i in range(1, RANDOM_ROOMS + 1):
        made[f"random-{i:02d}"] = random_room(random)
    return {name + ".txt": text_of(grid) for name, grid in made.items()}


def generated(name):
    return name.endswith(".txt") and name[:-4] not in BENCH_ROOMS


def main():
    check = sys.argv[1:] == ["--check"]
    if sys.argv[1:] and not check:
        print(__doc__.strip().split("\n\n")[-1], file=sys.stderr)
        return 2
    rooms = corpus()
    present = sorted(n for n in os.listdir(FOLDER) if generated(n))
    for name in present:
        if name not in rooms:
            if check:
                print(f"bench/worlds/{name} is no room this script makes", file=sys.stderr)
                return 1
            os.remove(os.path.join(FOLDER, name))
    for name, text in sorted(rooms.items()):
        path = os.path.join(FOLDER, name)
        old = open(path, encoding="ascii").read() if os.path.exists(path) else None
        if old == text:
            continue
        if check:
            print(f"bench/worlds/{name} differs from what scripts/make-bench-worlds.py makes",
                  file=sys.stderr)
            return 1
        with open(path, "w", encoding="ascii") as f:
            f.write(text)
    if not check:
        print(f"bench/worlds: {len(rooms) + len(BENCH_ROOMS)} rooms")
    return 0


if __name__ == "__main__":
    sys.exit(main())
