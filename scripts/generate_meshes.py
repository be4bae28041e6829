#!/usr/bin/env python3
"""Writes the first arena's meshes to resources/Meshes/ and its lane texture to resources/Textures/.

Run once after changing the shapes below; the output is committed, and every run writes the same
bytes. The meshes are Wavefront .obj files in the engine's axes (metres, y up, +z down the lane,
left-handed), every face wound so that (b - a) x (c - a) points out of its drawn side, with smooth
normals where a surface is round. A part drawn in its own colour is a material of the .mtl file
beside the .obj (its diffuse colour, "d" its opacity), which the engine's mesh reader turns into
vertex colours: the renderer's material tints the whole mesh over them.

  Pin                the regulation ten-pin profile turned on a lathe, white with two red neck
                     stripes; origin at the centre of its base
  Ball               a ball of the ball collider's radius (0.108 m) with three finger holes;
                     origin at its centre
  ShadowDisc         a flat disc one unit across, facing up, opaque in its middle and fading out
                     towards its rim, under the ball
  Lane               the lane of Arena_0 with its approach, foul line, arrows and dots, the pin
                     deck, the rounded gutters and their walls, the kickbacks, the pit and its back
                     wall, laid over the colliders of resources/Scenes/Arena_0.json
  ArenaSurroundings  what the thrower sees around the lane: the floor, neighbouring lanes, side
                     walls, the masking unit over the pins, the back wall and the ceiling

  Textures/LaneWood  the lane's boards and grain, lighter than white nowhere; the strip at its
                     right edge is plain white for the lane mesh's faces that are not wood
"""

import math
import pathlib
import struct
import zlib

ROOT = pathlib.Path(__file__).resolve().parent.parent / "resources"

INCH = 0.0254


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def scale(a, s):
    return (a[0] * s, a[1] * s, a[2] * s)


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def unit(a):
    length = math.sqrt(dot(a, a))
    return scale(a, 1.0 / length) if length > 0.0 else a


def number(value):
    text = "%.5f" % value
    return "0.00000" if text == "-0.00000" else text


class MeshWriter:
    """Collects one mesh's faces by material and writes them as .obj and .mtl text."""

    def __init__(self, name, materials):
        """materials: name to (r, g, b) or (r, g, b, opacity)."""
        self.name = name
        self.positions = []
        self.normals = []
        self.uvs = []
        self.lookup = ({}, {}, {})
        self.faces = {}  # material: [[(position, uv, normal) indexes], ...]
        self.materials = {material: tuple(colour) + (1.0,) * (4 - len(colour)) for material, colour in materials.items()}

    def _index(self, table, items, key):
        found = self.lookup[table].get(key)
        if found is None:
            items.append(key)
            found = len(items)
            self.lookup[table][key] = found
        return found

    def corner(self, position, normal, uv):
        p = self._index(0, self.positions, tuple(number(c) for c in position))
        t = self._index(1, self.uvs, tuple(number(c) for c in uv))
        n = self._index(2, self.normals, tuple(number(c) for c in unit(normal)))
        return (p, t, n, position, normal)

    def face(self, material, corners):
        """A triangle or convex polygon; its order is turned so that it faces its normals' way."""
        assert material in self.materials, material
        a, b, c = corners[0][3], corners[1][3], corners[2][3]
        facing = cross(sub(b, a), sub(c, a))
        outward = (0.0, 0.0, 0.0)
        for corner in corners:
            outward = add(outward, corner[4])
        if dot(facing, facing) < 1e-18:
            return
        if dot(facing, outward) < 0.0:
            corners = [corners[0]] + corners[:0:-1]
        self.faces.setdefault(material, []).append([corner[:3] for corner in corners])

    def quad(self, material, a, b, c, d, normal, uvs=((0, 0), (1, 0), (1, 1), (0, 1))):
        self.face(material, [self.corner(p, normal, uv) for p, uv in zip((a, b, c, d), uvs)])

    def box(self, material, low, high, skip=(), uv=(0.0, 0.0)):
        """An axis-aligned box; `skip` names the sides left out ("-x", "+y", ...)."""
        x0, y0, z0 = low
        x1, y1, z1 = high
        sides = {
            "-x": ((x0, y0, z0), (x0, y1, z0), (x0, y1, z1), (x0, y0, z1), (-1, 0, 0)),
            "+x": ((x1, y0, z0), (x1, y1, z0), (x1, y1, z1), (x1, y0, z1), (1, 0, 0)),
            "-y": ((x0, y0, z0), (x1, y0, z0), (x1, y0, z1), (x0, y0, z1), (0, -1, 0)),
            "+y": ((x0, y1, z0), (x1, y1, z0), (x1, y1, z1), (x0, y1, z1), (0, 1, 0)),
            "-z": ((x0, y0, z0), (x1, y0, z0), (x1, y1, z0), (x0, y1, z0), (0, 0, -1)),
            "+z": ((x0, y0, z1), (x1, y0, z1), (x1, y1, z1), (x0, y1, z1), (0, 0, 1)),
        }
        for side, (a, b, c, d, normal) in sides.items():
            if side not in skip:
                self.quad(material, a, b, c, d, normal, (uv, uv, uv, uv))

    def disc_on_plane(self, material, centre, radius, segments, lift=0.0, uv=(0.0, 0.0)):
        """A flat disc lying on a horizontal plane, facing up."""
        ring = []
        for s in range(segments):
            angle = 2.0 * math.pi * s / segments
            ring.append((centre[0] + radius * math.cos(angle), centre[1] + lift, centre[2] + radius * math.sin(angle)))
        self.face(material, [self.corner(p, (0, 1, 0), uv) for p in ring])

    def bounds(self):
        points = [tuple(float(c) for c in p) for p in self.positions]
        low = tuple(min(p[i] for p in points) for i in range(3))
        high = tuple(max(p[i] for p in points) for i in range(3))
        return low, high

    def triangle_count(self):
        return sum(len(face) - 2 for faces in self.faces.values() for face in faces)

    def write(self, folder):
        folder.mkdir(parents=True, exist_ok=True)
        lines = ["# %s: written by scripts/generate_meshes.py" % self.name, "mtllib %s.mtl" % self.name]
        lines += ["v %s %s %s" % p for p in self.positions]
        lines += ["vt %s %s" % t for t in self.uvs]
        lines += ["vn %s %s %s" % n for n in self.normals]
        for material in sorted(self.faces):
            lines.append("usemtl %s" % material)
            for face in self.faces[material]:
                lines.append("f " + " ".join("%d/%d/%d" % corner for corner in face))
        (folder / (self.name + ".obj")).write_text("\n".join(lines) + "\n")
        mtl = ["# %s: written by scripts/generate_meshes.py" % self.name]
        for material in sorted(self.materials):
            r, g, b, opacity = self.materials[material]
            mtl += ["newmtl %s" % material, "Kd %s %s %s" % (number(r), number(g), number(b)), "d %s" % number(opacity)]
        (folder / (self.name + ".mtl")).write_text("\n".join(mtl) + "\n")


def lathe(mesh, profile, segments, material_of):
    """Turns a profile of (radius, height) points, bottom to top, about the y axis. The normals come
    from the profile's slope; each band between two points takes material_of(lower, upper)."""
    normals = []
    for i, (r, y) in enumerate(profile):
        before = profile[max(i - 1, 0)]
        after = profile[min(i + 1, len(profile) - 1)]
        dr, dy = after[0] - before[0], after[1] - before[1]
        length = math.hypot(dr, dy)
        normals.append((dy / length, -dr / length))
    rows = []
    for i, (r, y) in enumerate(profile):
        row = []
        for s in range(segments + 1):
            angle = 2.0 * math.pi * s / segments
            around = (math.cos(angle), math.sin(angle))
            position = (r * around[0], y, r * around[1])
            normal = (normals[i][0] * around[0], normals[i][1], normals[i][0] * around[1])
            row.append((position, normal, (s / segments, i / (len(profile) - 1))))
        rows.append(row)
    for i in range(len(profile) - 1):
        material = material_of(profile[i], profile[i + 1])
        for s in range(segments):
            corners = [rows[i][s], rows[i][s + 1], rows[i + 1][s + 1], rows[i + 1][s]]
            corners = [mesh.corner(p, n, t) for p, n, t in corners]
            if profile[i + 1][0] < 1e-9:
                mesh.face(material, [corners[0], corners[1], corners[2]])
            elif profile[i][0] < 1e-9:
                mesh.face(material, [corners[0], corners[2], corners[3]])
            else:
                mesh.face(material, corners)


# ---- the pin -------------------------------------------------------------------------------

# The regulation profile: height above the base and diameter, in inches. Widest (4.766 in, 0.121 m)
# at 4.5 in (0.114 m); the neck (1.797 in, 0.046 m) at 10 in (0.254 m); the head (2.547 in,
# 0.065 m) at 13.5 in; 15 in (0.381 m) high.
PIN_PROFILE_INCHES = [
    (0.0, 1.969), (0.375, 2.547), (0.75, 2.828), (1.375, 3.406), (1.875, 3.906), (2.375, 4.233),
    (3.375, 4.610), (4.5, 4.766), (5.875, 4.563), (7.25, 3.703), (8.625, 2.472), (9.375, 1.965),
    (10.0, 1.797), (10.875, 1.870), (11.75, 2.180), (12.5, 2.415), (13.5, 2.547), (14.25, 2.340),
]
PIN_HEIGHT = 0.381
# The two red stripes round the neck, as heights (m) from the base.
PIN_STRIPES = [(0.2245, 0.2365), (0.2495, 0.2615)]


def catmull_rom(points, t):
    """A point of the smooth curve through `points` at t in [0, len - 1]."""
    i = min(int(t), len(points) - 2)
    u = t - i
    p0 = points[max(i - 1, 0)]
    p1, p2 = points[i], points[i + 1]
    p3 = points[min(i + 2, len(points) - 1)]
    return tuple(
        0.5 * (2 * p1[k] + (-p0[k] + p2[k]) * u + (2 * p0[k] - 5 * p1[k] + 4 * p2[k] - p3[k]) * u * u
               + (-p0[k] + 3 * p1[k] - 3 * p2[k] + p3[k]) * u * u * u)
        for k in range(2))


def pin_profile():
    """(radius, height) from the base's rim up the side and over the round top to the axis."""
    known = [(d * INCH / 2.0, h * INCH) for h, d in PIN_PROFILE_INCHES]
    side = []
    steps = 3
    for i in range(len(known) - 1):
        for s in range(steps):
            side.append(catmull_rom(known, i + s / steps))
    side.append(known[-1])
    # Heights where bands must begin and end, so that each stripe is whole faces.
    cuts = sorted(y for stripe in PIN_STRIPES for y in stripe)
    profile = []
    for point in side:
        while cuts and cuts[0] < point[1] - 1e-9:
            y = cuts.pop(0)
            previous = profile[-1]
            f = (y - previous[1]) / (point[1] - previous[1])
            profile.append((previous[0] + (point[0] - previous[0]) * f, y))
        profile.append(point)
    # The top: a round cap from the last known point, meeting the axis at the full height.
    r0, y0 = profile[-1]
    centre = PIN_HEIGHT - (r0 * r0 + (PIN_HEIGHT - y0) ** 2) / (2.0 * (PIN_HEIGHT - y0))
    radius = PIN_HEIGHT - centre
    start = math.atan2(y0 - centre, r0)
    for s in range(1, 9):
        angle = start + (math.pi / 2.0 - start) * s / 8
        profile.append((radius * math.cos(angle) if s < 8 else 0.0, centre + radius * math.sin(angle)))
    return profile


def write_pin(folder):
    mesh = MeshWriter("Pin", {"PinWhite": (0.96, 0.95, 0.92), "PinStripe": (0.80, 0.06, 0.07)})
    profile = pin_profile()

    def material_of(lower, upper):
        middle = (lower[1] + upper[1]) / 2.0
        return "PinStripe" if any(low < middle < high for low, high in PIN_STRIPES) else "PinWhite"

    segments = 20
    lathe(mesh, profile, segments, material_of)
    # The base: a flat disc facing down.
    base = profile[0][0]
    ring = [mesh.corner((base * math.cos(2 * math.pi * s / segments), 0.0, base * math.sin(2 * math.pi * s / segments)),
                        (0, -1, 0), (0.5, 0.5)) for s in range(segments)]
    mesh.face("PinWhite", ring)
    mesh.write(folder)
    return mesh


# ---- the ball ------------------------------------------------------------------------------

BALL_RADIUS = 0.108
# The grip: two finger holes side by side and the thumb hole a span away, as directions from the
# ball's centre and angular radii (degrees).
BALL_HOLES = [((-0.13, 0.99, 0.0), 5.8), ((0.13, 0.99, 0.0), 5.8), ((0.0, 0.62, -0.78), 7.0)]


def sphere_point(latitude, longitude):
    return (math.cos(latitude) * math.cos(longitude), math.sin(latitude), math.cos(latitude) * math.sin(longitude))


def write_ball(folder):
    mesh = MeshWriter("Ball", {"BallShell": (1.0, 1.0, 1.0), "BallHole": (0.04, 0.04, 0.05)})
    rings, segments = 20, 32
    grid = []
    for i in range(rings + 1):
        latitude = -math.pi / 2.0 + math.pi * i / rings
        grid.append([sphere_point(latitude, 2.0 * math.pi * s / segments) for s in range(segments + 1)])
    for i in range(rings):
        for s in range(segments):
            points = [grid[i][s], grid[i][s + 1], grid[i + 1][s + 1], grid[i + 1][s]]
            uvs = [(s / segments, i / rings), ((s + 1) / segments, i / rings),
                   ((s + 1) / segments, (i + 1) / rings), (s / segments, (i + 1) / rings)]
            corners = [mesh.corner(scale(p, BALL_RADIUS), p, t) for p, t in zip(points, uvs)]
            if i == 0:
                mesh.face("BallShell", [corners[0], corners[2], corners[3]])
            elif i == rings - 1:
                mesh.face("BallShell", corners[:3])
            else:
                mesh.face("BallShell", corners)
    # Each hole is a dark cap lying just over the shell, in rings so that it follows the curve.
    for direction, degrees in BALL_HOLES:
        axis = unit(direction)
        side = unit(cross(axis, (0.0, 0.0, 1.0) if abs(axis[2]) < 0.9 else (1.0, 0.0, 0.0)))
        other = cross(axis, side)
        lifted = BALL_RADIUS * 1.003
        steps, segments_around = 3, 20
        centre = mesh.corner(scale(axis, lifted), axis, (0.5, 0.5))
        previous = None
        for step in range(1, steps + 1):
            angle = math.radians(degrees) * step / steps
            ring = []
            for s in range(segments_around):
                turn = 2.0 * math.pi * s / segments_around
                outward = unit(add(scale(axis, math.cos(angle)),
                                   scale(add(scale(side, math.cos(turn)), scale(other, math.sin(turn))), math.sin(angle))))
                ring.append(mesh.corner(scale(outward, lifted), outward, (0.5, 0.5)))
            for s in range(segments_around):
                t = (s + 1) % segments_around
                if previous is None:
                    mesh.face("BallHole", [centre, ring[s], ring[t]])
                else:
                    mesh.face("BallHole", [previous[s], ring[s], ring[t], previous[t]])
            previous = ring
    mesh.write(folder)
    return mesh


def write_shadow(folder):
    # Opacity by ring, from the middle out; the material's colour and opacity scale it.
    bands = [(0.22, "ShadowCore", 1.0), (0.30, "ShadowBand1", 0.85), (0.36, "ShadowBand2", 0.65),
             (0.42, "ShadowBand3", 0.45), (0.47, "ShadowBand4", 0.25), (0.5, "ShadowRim", 0.1)]
    mesh = MeshWriter("ShadowDisc", {name: (1.0, 1.0, 1.0, opacity) for _, name, opacity in bands})
    segments = 32
    up = (0.0, 1.0, 0.0)

    def ring(radius):
        return [mesh.corner((radius * math.cos(2 * math.pi * s / segments), 0.0, radius * math.sin(2 * math.pi * s / segments)),
                            up, (0.5 + 0.5 * math.cos(2 * math.pi * s / segments) * radius / 0.5,
                                 0.5 + 0.5 * math.sin(2 * math.pi * s / segments) * radius / 0.5)) for s in range(segments)]

    inner = None
    for radius, name, _ in bands:
        outer = ring(radius)
        for s in range(segments):
            t = (s + 1) % segments
            if inner is None:
                mesh.face(name, [mesh.corner((0.0, 0.0, 0.0), up, (0.5, 0.5)), outer[s], outer[t]])
            else:
                mesh.face(name, [inner[s], outer[s], outer[t], inner[t]])
        inner = outer
    mesh.write(folder)
    return mesh


# ---- the lane ------------------------------------------------------------------------------

LANE_HALF_WIDTH = 0.5
LANE_START, FOUL_LINE, LANE_END = -3.0, 0.0, 17.6
DECK_HALF_WIDTH, DECK_END = 0.53, 19.2
GUTTER_OUTER, GUTTER_DEPTH = 0.75, 0.05
WALL_OUTER, WALL_TOP, WALL_END = 0.8, 0.25, 17.0
KICKBACK_OUTER, KICKBACK_BOTTOM, KICKBACK_TOP, KICKBACK_START, KICKBACK_END = 0.9, -0.25, 0.6, 17.0, 21.2
PIT_TOP, PIT_END, PIT_BACK = -0.25, 21.2, 21.4
BOARDS = 39
# The lane texture's wood lies left of this u; right of it the texture is plain white, which the
# lane mesh's other faces sample.
WOOD_U = 0.96
PLAIN_UV = (0.985, 0.5)
DECAL_LIFT = 0.002


def board_x(board):
    """The middle of a board counted 1 to 39 from the left edge."""
    return -LANE_HALF_WIDTH + (board - 0.5) * 2.0 * LANE_HALF_WIDTH / BOARDS


def wood_uv(x, z):
    return ((x + LANE_HALF_WIDTH) / (2.0 * LANE_HALF_WIDTH) * WOOD_U, (z - LANE_START) / (DECK_END - LANE_START))


def wood_quad(mesh, material, x0, x1, z0, z1, y=0.0):
    corners = [(x0, y, z0), (x1, y, z0), (x1, y, z1), (x0, y, z1)]
    mesh.quad(material, *corners, (0, 1, 0), [wood_uv(p[0], p[2]) for p in corners])


def gutter(mesh, sign, z0, z1, steps=10):
    """A rounded channel from the lane's edge to the wall, along z."""
    centre = sign * (LANE_HALF_WIDTH + GUTTER_OUTER) / 2.0
    half = (GUTTER_OUTER - LANE_HALF_WIDTH) / 2.0
    points = []
    for i in range(steps + 1):
        t = math.pi * i / steps
        x = centre - sign * half * math.cos(t)
        y = -GUTTER_DEPTH * math.sin(t)
        # Towards the channel's middle: the inward normal of the half ellipse.
        normal = unit((-(x - centre) / (half * half), -y / (GUTTER_DEPTH * GUTTER_DEPTH), 0.0))
        points.append(((x, y), normal))
    for i in range(steps):
        (xa, ya), na = points[i]
        (xb, yb), nb = points[i + 1]
        corners = [mesh.corner((xa, ya, z0), na, PLAIN_UV), mesh.corner((xb, yb, z0), nb, PLAIN_UV),
                   mesh.corner((xb, yb, z1), nb, PLAIN_UV), mesh.corner((xa, ya, z1), na, PLAIN_UV)]
        mesh.face("Gutter", corners)


def arrow(mesh, x, tip_z, length=0.30, width=0.05):
    y = DECAL_LIFT
    corners = [(x, y, tip_z), (x - width / 2.0, y, tip_z - length), (x + width / 2.0, y, tip_z - length)]
    mesh.face("LaneMark", [mesh.corner(p, (0, 1, 0), wood_uv(p[0], p[2])) for p in corners])


# The lane's parts by colour (diffuse, linear 0 to 1).
LANE_COLOURS = {
    "LaneWood": (0.93, 0.74, 0.50),
    "ApproachWood": (0.82, 0.62, 0.40),
    "DeckWood": (0.97, 0.86, 0.66),
    "FoulLine": (0.06, 0.06, 0.07),
    "LaneMark": (0.50, 0.13, 0.07),
    "Gutter": (0.55, 0.56, 0.60),
    "GutterWall": (0.40, 0.41, 0.47),
    "Kickback": (0.30, 0.26, 0.36),
    "Pit": (0.06, 0.06, 0.07),
    "PitCurtain": (0.12, 0.12, 0.15),
}


def write_lane(folder):
    mesh = MeshWriter("Lane", LANE_COLOURS)

    # The lane's top: the approach up to the foul line, the lane in strips (so that long faces stay
    # short for the drawing's depth), the deck under the pins.
    wood_quad(mesh, "ApproachWood", -LANE_HALF_WIDTH, LANE_HALF_WIDTH, LANE_START, FOUL_LINE)
    strips = 8
    for i in range(strips):
        z0 = FOUL_LINE + (LANE_END - FOUL_LINE) * i / strips
        z1 = FOUL_LINE + (LANE_END - FOUL_LINE) * (i + 1) / strips
        wood_quad(mesh, "LaneWood", -LANE_HALF_WIDTH, LANE_HALF_WIDTH, z0, z1)
    wood_quad(mesh, "DeckWood", -DECK_HALF_WIDTH, DECK_HALF_WIDTH, LANE_END, DECK_END)
    for sign in (-1.0, 1.0):
        # The deck's sides over the gutters.
        x = sign * DECK_HALF_WIDTH
        mesh.quad("DeckWood", (x, -0.1, LANE_END), (x, 0.0, LANE_END), (x, 0.0, DECK_END), (x, -0.1, DECK_END),
                  (sign, 0, 0), [PLAIN_UV] * 4)

    # The marks: the foul line, the dots before the arrows, the arrows, the approach dots.
    y = DECAL_LIFT
    foul = [(-LANE_HALF_WIDTH, y, FOUL_LINE), (LANE_HALF_WIDTH, y, FOUL_LINE),
            (LANE_HALF_WIDTH, y, FOUL_LINE + 0.025), (-LANE_HALF_WIDTH, y, FOUL_LINE + 0.025)]
    mesh.quad("FoulLine", *foul, (0, 1, 0), [wood_uv(p[0], p[2]) for p in foul])
    for board in (3, 5, 8, 11, 14, 26, 29, 32, 35, 37):
        mesh.disc_on_plane("LaneMark", (board_x(board), 0.0, 2.13), 0.014, 10, DECAL_LIFT, wood_uv(board_x(board), 2.13))
    for k, board in enumerate((5, 10, 15, 20, 25, 30, 35)):
        tip = 4.88 - 0.105 * abs(k - 3)
        arrow(mesh, board_x(board), tip)
    for board in (3, 5, 8, 11, 14, 20, 26, 29, 32, 35, 37):
        for z in (-0.12, -2.6):
            mesh.disc_on_plane("LaneMark", (board_x(board), 0.0, z), 0.012, 10, DECAL_LIFT, wood_uv(board_x(board), z))

    for sign in (-1.0, 1.0):
        gutter(mesh, sign, LANE_START, DECK_END)
        inner, outer = sorted((sign * GUTTER_OUTER, sign * WALL_OUTER))
        mesh.box("GutterWall", (inner, -GUTTER_DEPTH, LANE_START), (outer, WALL_TOP, WALL_END), skip=("-y",), uv=PLAIN_UV)
        inner, outer = sorted((sign * WALL_OUTER, sign * KICKBACK_OUTER))
        mesh.box("Kickback", (inner, KICKBACK_BOTTOM, KICKBACK_START), (outer, KICKBACK_TOP, KICKBACK_END),
                 skip=("-y",), uv=PLAIN_UV)
    mesh.quad("Pit", (-WALL_OUTER, PIT_TOP, DECK_END), (WALL_OUTER, PIT_TOP, DECK_END), (WALL_OUTER, PIT_TOP, PIT_END),
              (-WALL_OUTER, PIT_TOP, PIT_END), (0, 1, 0), [PLAIN_UV] * 4)
    mesh.box("PitCurtain", (-KICKBACK_OUTER, PIT_TOP, PIT_END), (KICKBACK_OUTER, KICKBACK_TOP, PIT_BACK),
             skip=("-y",), uv=PLAIN_UV)
    mesh.write(folder)
    return mesh


# ---- around the lane -----------------------------------------------------------------------

LANE_PITCH = 1.9  # from one lane's middle to the next one's
NEIGHBOURS = (-2, -1, 1, 2)
ROOM_HALF_WIDTH, ROOM_FRONT, ROOM_BACK, ROOM_HEIGHT = 5.0, -9.0, 21.8, 3.2
MASKING_FRONT, MASKING_BACK, MASKING_BOTTOM, MASKING_TOP = 16.6, 17.0, 1.6, 2.5


# What stands around the lane, by colour.
SURROUNDINGS_COLOURS = {
    "Floor": (0.45, 0.33, 0.24),
    "NeighbourWood": (0.84, 0.66, 0.45),
    "NeighbourDeck": (0.90, 0.78, 0.60),
    "NeighbourGutter": (0.45, 0.46, 0.50),
    "Divider": (0.34, 0.33, 0.40),
    "Wall": (0.32, 0.28, 0.42),
    "WallStripe": (0.85, 0.55, 0.15),
    "BackWall": (0.20, 0.18, 0.26),
    "Ceiling": (0.50, 0.48, 0.56),
    "CeilingLight": (1.0, 1.0, 0.95),
    "Masking": (0.10, 0.16, 0.42),
    "MaskingStripe": (0.95, 0.72, 0.20),
    "PitDark": (0.03, 0.03, 0.03),
}


def write_surroundings(folder):
    mesh = MeshWriter("ArenaSurroundings", SURROUNDINGS_COLOURS)

    # The floor of the approach area, behind and beside the lanes' starts.
    mesh.quad("Floor", (-ROOM_HALF_WIDTH, 0.0, ROOM_FRONT), (ROOM_HALF_WIDTH, 0.0, ROOM_FRONT),
              (ROOM_HALF_WIDTH, 0.0, LANE_START), (-ROOM_HALF_WIDTH, 0.0, LANE_START), (0, 1, 0))

    # The neighbouring lanes, drawn simply: wood, deck, flat gutters, dark pits.
    for n in NEIGHBOURS:
        middle = n * LANE_PITCH
        mesh.box("NeighbourWood", (middle - 0.5, -0.1, LANE_START), (middle + 0.5, 0.0, LANE_END), skip=("-y", "+z"))
        mesh.box("NeighbourDeck", (middle - 0.53, -0.1, LANE_END), (middle + 0.53, 0.0, DECK_END), skip=("-y", "-z"))
        for sign in (-1.0, 1.0):
            lo, hi = sorted((middle + sign * 0.5, middle + sign * 0.8))
            mesh.quad("NeighbourGutter", (lo, -0.05, LANE_START), (hi, -0.05, LANE_START), (hi, -0.05, DECK_END),
                      (lo, -0.05, DECK_END), (0, 1, 0))
        mesh.quad("PitDark", (middle - 0.95, PIT_TOP, DECK_END), (middle + 0.95, PIT_TOP, DECK_END),
                  (middle + 0.95, PIT_TOP, PIT_BACK), (middle - 0.95, PIT_TOP, PIT_BACK), (0, 1, 0))
    # The dividers between the lanes (over the kickbacks' line) and at the side walls.
    # Each gap runs from one lane's outer gutter edge to the next one's (or the side wall): low
    # along the lane, as high as the kickbacks beside the pins. This lane's own walls and kickbacks
    # fill the first gap's inner side.
    outermost = max(NEIGHBOURS)
    for sign in (-1.0, 1.0):
        for n in range(outermost + 1):
            inner = n * LANE_PITCH + WALL_OUTER
            outer = ROOM_HALF_WIDTH if n == outermost else (n + 1) * LANE_PITCH - WALL_OUTER
            tall_inner = KICKBACK_OUTER if n == 0 else inner
            lo, hi = sorted((sign * inner, sign * outer))
            mesh.box("Divider", (lo, 0.0, LANE_START), (hi, 0.06, KICKBACK_START), skip=("-y",))
            lo, hi = sorted((sign * tall_inner, sign * outer))
            mesh.box("Divider", (lo, 0.0, KICKBACK_START), (hi, KICKBACK_TOP, KICKBACK_END), skip=("-y",))

    # The side walls with a stripe at eye height, the back wall behind the pits, the ceiling.
    for sign in (-1.0, 1.0):
        x = sign * ROOM_HALF_WIDTH
        normal = (-sign, 0.0, 0.0)
        for material, y0, y1 in (("Wall", 0.0, 1.1), ("WallStripe", 1.1, 1.25), ("Wall", 1.25, ROOM_HEIGHT)):
            mesh.quad(material, (x, y0, ROOM_FRONT), (x, y1, ROOM_FRONT), (x, y1, ROOM_BACK), (x, y0, ROOM_BACK), normal)
    mesh.quad("BackWall", (-ROOM_HALF_WIDTH, PIT_TOP, ROOM_BACK), (ROOM_HALF_WIDTH, PIT_TOP, ROOM_BACK),
              (ROOM_HALF_WIDTH, ROOM_HEIGHT, ROOM_BACK), (-ROOM_HALF_WIDTH, ROOM_HEIGHT, ROOM_BACK), (0, 0, -1))
    mesh.quad("Ceiling", (-ROOM_HALF_WIDTH, ROOM_HEIGHT, ROOM_FRONT), (ROOM_HALF_WIDTH, ROOM_HEIGHT, ROOM_FRONT),
              (ROOM_HALF_WIDTH, ROOM_HEIGHT, ROOM_BACK), (-ROOM_HALF_WIDTH, ROOM_HEIGHT, ROOM_BACK), (0, -1, 0))
    # Light panels under the ceiling, a row over each lane.
    for n in (-2, -1, 0, 1, 2):
        for z0 in (-6.0, -1.0, 4.0, 9.0, 14.0):
            x0, x1 = n * LANE_PITCH - 0.4, n * LANE_PITCH + 0.4
            y = ROOM_HEIGHT - 0.01
            mesh.quad("CeilingLight", (x0, y, z0), (x1, y, z0), (x1, y, z0 + 1.2), (x0, y, z0 + 1.2), (0, -1, 0))
    # The masking unit over the pins: a panel per lane, with a stripe along its lower edge.
    mesh.box("Masking", (-ROOM_HALF_WIDTH, MASKING_BOTTOM, MASKING_FRONT), (ROOM_HALF_WIDTH, MASKING_TOP, MASKING_BACK))
    # The panels stand just in front of the unit, so that they never fight it for the depth.
    z = MASKING_FRONT - 0.005
    for n in (-2, -1, 0, 1, 2):
        middle = n * LANE_PITCH
        lo, hi = middle - LANE_PITCH / 2.0 + 0.03, middle + LANE_PITCH / 2.0 - 0.03
        mesh.quad("Masking", (lo, MASKING_BOTTOM + 0.12, z), (hi, MASKING_BOTTOM + 0.12, z), (hi, MASKING_TOP, z),
                  (lo, MASKING_TOP, z), (0, 0, -1))
        mesh.quad("MaskingStripe", (lo, MASKING_BOTTOM, z), (hi, MASKING_BOTTOM, z), (hi, MASKING_BOTTOM + 0.12, z),
                  (lo, MASKING_BOTTOM + 0.12, z), (0, 0, -1))
    # Between the panels, the unit's frame.
    for n in (-3, -2, -1, 0, 1, 2):
        x = n * LANE_PITCH + LANE_PITCH / 2.0
        lo, hi = max(x - 0.03, -ROOM_HALF_WIDTH), min(x + 0.03, ROOM_HALF_WIDTH)
        mesh.quad("Divider", (lo, MASKING_BOTTOM, z), (hi, MASKING_BOTTOM, z), (hi, MASKING_TOP, z), (lo, MASKING_TOP, z),
                  (0, 0, -1))
    mesh.write(folder)
    return mesh


# ---- the lane's texture --------------------------------------------------------------------

def hashed(*values):
    """A fixed pseudo-random number in [0, 1) from integers, the same on every run."""
    h = 2166136261
    for value in values:
        h = ((h ^ (value & 0xFFFFFFFF)) * 16777619) & 0xFFFFFFFF
        h ^= h >> 13
        h = (h * 0x5BD1E995) & 0xFFFFFFFF
        h ^= h >> 15
    return h / 4294967296.0


def smooth_noise(seed, x, period):
    """Value noise along one axis: smooth, with features about `period` pixels apart."""
    cell = x / period
    i = int(math.floor(cell))
    f = cell - i
    f = f * f * (3.0 - 2.0 * f)
    return hashed(seed, i) * (1.0 - f) + hashed(seed, i + 1) * f


def write_png(path, width, height, pixel):
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(pixel(x, y))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(png)


def write_lane_texture(path):
    width, height = 256, 256
    wood_width = int(round(width * WOOD_U))

    def pixel(x, y):
        if x >= wood_width:
            return (255, 255, 255)
        board = int(x * BOARDS / wood_width)
        inside = x * BOARDS / wood_width - board
        shade = 0.90 + 0.08 * hashed(7, board)
        shade *= 0.95 + 0.05 * smooth_noise(board * 31 + 3, y, 9.0)
        shade *= 0.97 + 0.03 * smooth_noise(x * 17 + 5, y, 3.0)
        if inside < 0.12:
            shade *= 0.86
        value = max(0, min(255, int(round(255 * shade))))
        # Warmer in the dark: grain shows as a brown, not a grey.
        return (value, max(0, value - int(round((255 - value) * 0.4))), max(0, value - int(round((255 - value) * 0.9))))

    write_png(path, width, height, pixel)


def main():
    folder = ROOT / "Meshes"
    for write in (write_pin, write_ball, write_shadow, write_lane, write_surroundings):
        mesh = write(folder)
        low, high = mesh.bounds()
        centre = tuple((l + h) / 2.0 for l, h in zip(low, high))
        extents = tuple((h - l) / 2.0 for l, h in zip(low, high))
        print("%-18s %5d triangles, bounds centre (%.4f, %.4f, %.4f) extents (%.4f, %.4f, %.4f)"
              % ((mesh.name, mesh.triangle_count()) + centre + extents))
    write_lane_texture(ROOT / "Textures" / "LaneWood.png")


if __name__ == "__main__":
    main()
