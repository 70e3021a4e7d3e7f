"""The sample sprites of the scenes, drawn in code: icons (star, play, gear) and the menu's two backgrounds.
Run: python3 scripts/scenes/sprites.py resources/Sprites"""

import math, struct, zlib, sys

def png(path, w, h, pixel):
    raw = bytearray()
    for y in range(h):
        raw.append(0)
        for x in range(w):
            raw.extend(pixel(x + 0.5, y + 0.5))
    def chunk(t, d):
        return struct.pack(">I", len(d)) + t + d + struct.pack(">I", zlib.crc32(t + d) & 0xffffffff)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)) + \
        chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    open(path, "wb").write(data)

def coverage(inside, x, y, n=4):
    c = sum(inside(x - 0.5 + (i + 0.5) / n, y - 0.5 + (j + 0.5) / n) for i in range(n) for j in range(n))
    return int(255 * c / (n * n))

def star(x, y, size=96):
    cx = cy = size / 2
    dx, dy = x - cx, cy - y
    r = math.hypot(dx, dy)
    a = math.atan2(dy, dx) - math.pi / 2
    k = (a % (2 * math.pi / 5)) / (2 * math.pi / 5)
    outer, inner = size * 0.48, size * 0.2
    t = abs(k - 0.5) * 2  # 1 at a tip, 0 between
    edge = inner + (outer - inner) * t
    return r <= edge

def play(x, y, size=96):
    # a disc with a play triangle cut out of it
    cx = cy = size / 2
    if math.hypot(x - cx, y - cy) > size * 0.47: return False
    (ax, ay), (bx, by), (qx, qy) = (cx - 0.14 * size, cy - 0.2 * size), (cx - 0.14 * size, cy + 0.2 * size), (cx + 0.22 * size, cy)
    def side(px, py, ux, uy, vx, vy): return (px - vx) * (uy - vy) - (ux - vx) * (py - vy)
    d1, d2, d3 = side(x, y, ax, ay, bx, by), side(x, y, bx, by, qx, qy), side(x, y, qx, qy, ax, ay)
    inside = not ((d1 < 0 or d2 < 0 or d3 < 0) and (d1 > 0 or d2 > 0 or d3 > 0))
    return not inside

def gear(x, y, size=96):
    cx = cy = size / 2
    dx, dy = x - cx, y - cy
    r = math.hypot(dx, dy)
    a = math.atan2(dy, dx)
    teeth = (math.cos(a * 8) > 0.3)
    outer = size * (0.47 if teeth else 0.38)
    return size * 0.16 < r <= outer

for name, shape in [("star", star), ("play", play), ("gear", gear)]:
    png(sys.argv[1] + "/" + name + ".png", 96, 96, lambda x, y, s=shape: (255, 255, 255, coverage(s, x, y)))

def background(w, h):
    def pixel(x, y):
        u, v = x / w, y / h
        # night sky fading to an ember glow at the bottom, darker at the edges
        glow = max(0.0, 1 - math.hypot((u - 0.5) * 1.4, (v - 1.05) * 1.6))
        edge = 1 - 0.55 * (abs(u - 0.5) * 2) ** 2
        r = (14 + 150 * glow ** 2) * edge
        g = (17 + 60 * glow ** 2) * edge
        b = (26 + 20 * glow) * edge + 12 * (1 - v)
        return (min(255, int(r)), min(255, int(g)), min(255, int(b)), 255)
    return pixel

png(sys.argv[1] + "/background_landscape.png", 320, 180, background(320, 180))
png(sys.argv[1] + "/background_portrait.png", 180, 320, background(180, 320))
