#!/usr/bin/env python3
"""Writes the small models of brick destruction as OBJ text under
assets/xml/smash/: chunks, shreds, slivers and the crack decals.

Run from the repository root; the output is committed, and the same seed
gives the same files. Coordinates are written y-up (the game's OBJ reader
flips y and v).

Chunks draw with the brick's own picture, whose frame may be only part of
its texture: their uvs stay inside 0.05 .. 0.45 so they pick a patch of the
brick face. The crack decals draw with the "smash_cracks" texture; each
model's uvs pick its own region of it.
"""

import math
import os
import random

OUT = os.path.join("assets", "xml", "smash")


def fmt(x):
    s = "%.4f" % x
    s = s.rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def cross(u, w):
    return [u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0]]


def write_obj(name, verts, uvs, faces, orient=True, double=False):
    """faces: triangles of (vertex index, uv index) corners. With orient,
    each is turned counter-clockwise seen from outside (away from the
    centre), which the game's y flip makes its front face; double adds the
    back of every triangle (for thin sheets that tumble). One flat normal
    per face."""
    centre = [sum(v[i] for v in verts) / len(verts) for i in range(3)]
    tris = []
    for f in faces:
        a, b, c = (verts[f[i][0]] for i in range(3))
        n = cross([b[i] - a[i] for i in range(3)], [c[i] - a[i] for i in range(3)])
        mid = [(a[i] + b[i] + c[i]) / 3 - centre[i] for i in range(3)]
        if orient and sum(n[i] * mid[i] for i in range(3)) < 0:
            f = [f[0], f[2], f[1]]
            n = [-x for x in n]
        ln = math.sqrt(sum(x * x for x in n)) or 1.0
        tris.append((f, [x / ln for x in n]))
        if double:
            tris.append(([f[0], f[2], f[1]], [-x / ln for x in n]))
    lines = ["# %s" % name]
    for v in verts:
        lines.append("v %s %s %s" % tuple(fmt(c) for c in v))
    for t in uvs:
        lines.append("vt %s %s" % (fmt(t[0]), fmt(1.0 - t[1])))
    for _, n in tris:
        lines.append("vn %s %s %s" % tuple(fmt(c) for c in n))
    for k, (f, _) in enumerate(tris):
        lines.append("f " + " ".join("%d/%d/%d" % (v + 1, t + 1, k + 1) for v, t in f))
    with open(os.path.join(OUT, name + ".obj"), "w") as out:
        out.write("\n".join(lines) + "\n")


def face_uv(rng, verts):
    """A planar patch of the brick face for a chunk: x, y mapped into a
    random square inside 0.05 .. 0.45."""
    size = 0.14
    u0 = rng.uniform(0.05, 0.45 - size)
    v0 = rng.uniform(0.05, 0.45 - size)
    xs = [v[0] for v in verts]
    ys = [v[1] for v in verts]
    span = max(max(xs) - min(xs), max(ys) - min(ys)) or 1.0
    return [(u0 + size * (v[0] - min(xs)) / span, v0 + size * (max(ys) - v[1]) / span) for v in verts]


# A box: 8 corners, 6 quads as 12 triangles (counter-clockwise from outside).
BOX_FACES = [
    (0, 2, 3, 1), (4, 5, 7, 6), (0, 1, 5, 4), (2, 6, 7, 3), (0, 4, 6, 2), (1, 3, 7, 5),
]


def chunk(name, rng, sx, sy, sz, jitter=0.3, taper=0.0):
    verts = []
    for i in range(8):
        x = (1 if i & 1 else -1) * sx / 2
        y = (1 if i & 2 else -1) * sy / 2
        z = (1 if i & 4 else -1) * sz / 2
        if taper and (i & 2):
            x *= 1 - taper
            z *= 1 - taper
        verts.append([x * (1 + rng.uniform(-jitter, jitter)),
                      y * (1 + rng.uniform(-jitter, jitter)),
                      z * (1 + rng.uniform(-jitter, jitter))])
    uvs = face_uv(rng, verts)
    faces = []
    for q in BOX_FACES:
        faces.append([(q[0], q[0]), (q[1], q[1]), (q[2], q[2])])
        faces.append([(q[0], q[0]), (q[2], q[2]), (q[3], q[3])])
    write_obj(name, verts, uvs, faces)


def blob(name, rng, radius, stretch=(1.0, 1.0, 1.0), bumps=0.25):
    """A lumpy octahedron split once: 18 corners, 32 faces, for soft things
    (popcorn, peanuts, snow, crumpled paper)."""
    base = [(1, 0, 0), (-1, 0, 0), (0, 1, 0), (0, -1, 0), (0, 0, 1), (0, 0, -1)]
    tris = [(0, 2, 4), (2, 1, 4), (1, 3, 4), (3, 0, 4), (2, 0, 5), (1, 2, 5), (3, 1, 5), (0, 3, 5)]
    verts = [list(v) for v in base]
    mids = {}

    def mid(a, b):
        key = (min(a, b), max(a, b))
        if key not in mids:
            m = [(verts[a][i] + verts[b][i]) / 2 for i in range(3)]
            ln = math.sqrt(sum(x * x for x in m))
            verts.append([x / ln for x in m])
            mids[key] = len(verts) - 1
        return mids[key]

    faces = []
    for a, b, c in tris:
        ab, bc, ca = mid(a, b), mid(b, c), mid(c, a)
        faces += [(a, ab, ca), (ab, b, bc), (ca, bc, c), (ab, bc, ca)]
    verts = [[v[i] * radius * stretch[i] * (1 + rng.uniform(-bumps, bumps)) for i in range(3)] for v in verts]
    uvs = face_uv(rng, verts)
    write_obj(name, verts, uvs, [[(i, i) for i in f] for f in faces])


def sheet(name, rng, w, h, cols=3, rows=4, uv=None):
    """A flat grid in the x-y plane centred on the origin; the shred's curl
    bends it by moving vertices along z."""
    verts, uvs = [], []
    u0, v0, du, dv = uv if uv else (rng.uniform(0.05, 0.25), rng.uniform(0.05, 0.2), 0.2, 0.25)
    for r in range(rows + 1):
        for c in range(cols + 1):
            x = -w / 2 + w * c / cols
            y = h / 2 - h * r / rows
            verts.append([x, y, 0.0])
            uvs.append((u0 + du * c / cols, v0 + dv * r / rows))
    faces = []
    for r in range(rows):
        for c in range(cols):
            a = r * (cols + 1) + c
            b, d, e = a + 1, a + cols + 1, a + cols + 2
            faces.append([(a, a), (d, d), (e, e)])
            faces.append([(a, a), (e, e), (b, b)])
    write_obj(name, verts, uvs, faces, orient=False, double=True)


def sliver(name, rng, length, width):
    """A thin three-sided splinter along y, pointed at both ends."""
    ring = []
    for k in range(3):
        a = 2 * math.pi * k / 3 + rng.uniform(-0.3, 0.3)
        ring.append((math.cos(a) * width / 2, math.sin(a) * width / 2))
    top = [0.0, length / 2, 0.0]
    bottom = [rng.uniform(-1, 1), -length / 2, rng.uniform(-1, 1)]
    verts = [top, bottom] + [[x, rng.uniform(-length * 0.1, length * 0.1), z] for x, z in ring]
    uvs = face_uv(rng, verts)
    faces = []
    for k in range(3):
        a, b = 2 + k, 2 + (k + 1) % 3
        faces.append([(0, 0), (b, b), (a, a)])
        faces.append([(1, 1), (a, a), (b, b)])
    write_obj(name, verts, uvs, faces)


def crack(name, w, h, region):
    """A decal quad from (0, 0) to (w, h) in the game's y-down units (the
    crack's centring offset is minus half its size); region is the uv box
    (u0, v0, u1, v1) of its picture in "smash_cracks"."""
    u0, v0, u1, v1 = region
    verts = [[0, 0, 0], [w, 0, 0], [w, -h, 0], [0, -h, 0]]
    uvs = [(u0, v0), (u1, v0), (u1, v1), (u0, v1)]
    # Counter-clockwise in y-up: the front faces the camera (towards -z).
    write_obj(name, verts, uvs, [[(0, 0), (1, 1), (2, 2)], [(0, 0), (2, 2), (3, 3)]], orient=False)


def main():
    os.makedirs(OUT, exist_ok=True)
    rng = random.Random(20261226)
    for i in range(3):
        chunk("bit%d" % i, rng, 34 + 6 * i, 30 + 4 * i, 28)
        sheet("paper%d" % i, rng, 44 + 6 * i, 56 + 4 * i)
        sliver("sliver%d" % i, rng, 56 + 8 * i, 7 + i)
        chunk("shard%d" % i, rng, 40 + 4 * i, 26, 10, jitter=0.45, taper=0.7)
        chunk("candy%d" % i, rng, 30, 30, 30, jitter=0.15)
        chunk("arcade_chunk%d" % i, rng, 36, 30, 24, jitter=0.2)
        chunk("paint_chunk%d" % i, rng, 38, 20, 16, jitter=0.4)
        blob("popcorn_chunk%d" % i, rng, 18 + 2 * i, bumps=0.35)
        chunk("toilet_chunk%d" % i, rng, 40, 32, 12, jitter=0.35)
        chunk("xylophone_chunk%d" % i, rng, 16, 60, 10, jitter=0.1)
        chunk("zombie_chunk%d" % i, rng, 34, 32, 26, jitter=0.4)
        chunk("giftbox_chunk%d" % i, rng, 34, 34, 8, jitter=0.2)
        blob("snowman_chunk%d" % i, rng, 18 + 3 * i, bumps=0.2)
        chunk("santa_chunk%d" % i, rng, 34, 30, 22, jitter=0.3)
        blob("wad_chunk%d" % i, rng, 16 + 2 * i, bumps=0.45)
    for i in range(4):
        chunk("scrap%d" % i, rng, 44, 30, 6, jitter=0.4, taper=0.4)
        chunk("egg_chunk%d" % i, rng, 38, 34, 8, jitter=0.35, taper=0.5)
        blob("ducky_chunk%d" % i, rng, 18, stretch=(1.2, 1.0, 1.0), bumps=0.2)
        chunk("soap_chunk%d" % i, rng, 32, 22, 18, jitter=0.15)
        chunk("christmastree_chunk%d" % i, rng, 40, 34, 14, jitter=0.2, taper=0.8)
        chunk("gingerbreadman_chunk%d" % i, rng, 34, 30, 10, jitter=0.3)
        blob("ornament_chunk%d" % i, rng, 16, bumps=0.1)
    blob("peanut0", rng, 16, stretch=(1.0, 1.8, 1.0), bumps=0.15)
    # Regions of the crack texture (512 x 512): big crack on the left, the
    # two small ones stacked on the right.
    crack("crack_1", 224, 150, (0.75, 0.0, 1.0, 0.17))
    crack("crack_2", 250, 372, (0.75, 0.2, 1.0, 0.57))
    crack("crack_3", 450, 600, (0.0, 0.0, 0.75, 1.0))


if __name__ == "__main__":
    main()
