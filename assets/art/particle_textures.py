"""Textures of the particle effects; the property lists in assets/particles name
them by file name. White or light, so each effect's colours tint them."""

import icons
from jobs import Image
from svgkit import circle, document, path, radial_gradient, star_points, poly_d, heart_d


def steam():
    defs = radial_gradient("puff", [(0, "#ffffff", 1), (0.6, "#ffffff", 0.7), (1, "#ffffff", 0)])
    return document(32, 32, circle(16, 16, 16, "url(#puff)", 0), defs)


def heart():
    return document(32, 32, path(heart_d(16, 17, 13), "#ffffff", 2.2, "#d0d0d0"))


def sparkle():
    defs = radial_gradient("glow", [(0, "#ffffff", 1), (0.35, "#ffffff", 0.6), (1, "#ffffff", 0)])
    rays = path("M16,1 L18.5,13.5 L31,16 L18.5,18.5 L16,31 L13.5,18.5 L1,16 L13.5,13.5 Z", "#ffffff", 0)
    return document(32, 32, circle(16, 16, 15, "url(#glow)", 0) + rays, defs)


def star():
    return document(32, 32, path(poly_d(star_points(16, 17, 15, 7)), "#ffffff", 2, "#d8d8d8"))


def jobs():
    yield Image("Particle_Steam.png", 32, 32, steam())
    yield Image("Particle_Heart.png", 32, 32, heart())
    yield Image("Particle_Sparkle.png", 32, 32, sparkle())
    yield Image("Particle_Star.png", 32, 32, star())
