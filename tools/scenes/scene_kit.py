"""Small builders for the game's JSON scene files: objects, shapes, canvas widgets.

The scene writer leaves out every value equal to its default when the file is written (see
write_scene), so a builder may pass a default along; the written scene stays short and diffs
stay readable either way.
"""

import json
import os
import subprocess
import sys

UI_LAYER = 5


def _vec(v):
    return [round(float(x), 5) for x in v]


def obj(name, pos=None, rot=None, scale=None, active=True, tag=None, layer=None, comps=(), children=()):
    o = {"name": name}
    if tag is not None:
        o["tag"] = tag
    if layer is not None:
        o["layer"] = layer
    o["active"] = active
    if pos is not None:
        o["position"] = _vec(pos)
    if rot is not None:
        o["rotation"] = _vec(rot)
    if scale is not None:
        o["scale"] = _vec(scale)
    comps = [c for c in comps if c]
    if comps:
        o["components"] = comps
    children = [c for c in children if c]
    if children:
        o["children"] = children
    return o


def comp(type_name, **fields):
    c = {"type": type_name}
    for k, v in fields.items():
        if v is None:
            continue
        if isinstance(v, tuple):
            v = list(v)
        c[k] = v
    return c


def color(hex_rgb, alpha=1.0):
    h = hex_rgb.lstrip("#")
    return [round(int(h[i:i + 2], 16) / 255.0, 4) for i in (0, 2, 4)] + [alpha]


# --- 3D -------------------------------------------------------------------------------------

def shape(name, pos, size, col, kind="Box", rot=None, collider=True, trigger=False, emission=0.0,
          active=True, layer=None, tag=None, extra=(), children=(), offset=None):
    """A coloured primitive; with `collider` a box collider of the same size (static)."""
    comps = [comp("MeshRenderer", shape=kind, size=_vec(size),
                  color=color(col) if isinstance(col, str) else col,
                  emission=emission, offset=_vec(offset) if offset else None)]
    if collider:
        comps.append(box_collider(size, trigger=trigger))
    comps.extend(extra)
    return obj(name, pos=pos, rot=rot, active=active, layer=layer, tag=tag, comps=comps, children=children)


COLLIDERS = True


def box_collider(size, center=None, trigger=False):
    if not COLLIDERS:
        return None
    return comp("BoxCollider", size=_vec(size), center=_vec(center) if center else None,
                isTrigger=trigger)


def group(name, children, pos=None, rot=None, active=True, comps=()):
    return obj(name, pos=pos, rot=rot, active=active, comps=comps, children=children)


# --- canvas ---------------------------------------------------------------------------------

def rect(anchor=(0.5, 0.5), size=(100, 100), pos=(0, 0), pivot=None, stretch=False):
    if stretch:
        return comp("LayoutRect", anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0])
    return comp("LayoutRect", anchorMin=list(anchor), anchorMax=list(anchor),
                pivot=list(pivot) if pivot else None,
                anchoredPosition=list(pos), sizeDelta=list(size))


def panel(name, anchor=(0.5, 0.5), size=(100, 100), pos=(0, 0), col="#ffffff", alpha=1.0, radius=0,
          active=True, children=(), stretch=False, raycast=True, extra=(), sprite=None):
    comps = [rect(anchor, size, pos, stretch=stretch),
             comp("Image", color=color(col, alpha), cornerRadius=radius, catchesPointer=raycast,
                  sprite=sprite)]
    comps.extend(extra)
    return obj(name, layer=UI_LAYER, active=active, comps=comps, children=children)


def node(name, anchor=(0.5, 0.5), size=(100, 100), pos=(0, 0), active=True, children=(), stretch=False, extra=()):
    return obj(name, layer=UI_LAYER, active=active, comps=[rect(anchor, size, pos, stretch=stretch), *extra],
               children=children)


def label(name, text="", anchor=(0.5, 0.5), size=(400, 80), pos=(0, 0), font=40, col="#333333", bold=False,
          align=None, active=True, stretch=False):
    return obj(name, layer=UI_LAYER, active=active, comps=[
        rect(anchor, size, pos, stretch=stretch),
        comp("Text", text=text, fontSize=font, color=color(col), bold=bold, alignment=align)])


def call(target, method, component=None, arg=None):
    c = {"target": target, "method": method}
    if component:
        c["component"] = component
    if isinstance(arg, int):
        c["int"] = arg
    elif isinstance(arg, str):
        c["string"] = arg
    return c


# The engine's Pause key: a keyboard's Pause, a game controller's Start.
PAUSE_KEY = 19
# Backspace, and the number keys: '0' to '9' are their characters.
BACKSPACE_KEY = 8
DIGIT_KEY_0 = 48


def button(name, text, calls, anchor=(0.5, 0.5), size=(300, 110), pos=(0, 0), col="#4caf50", text_col="#ffffff",
           font=44, radius=28, active=True, interactable=True, shortcut=None, back=False, focus_first=False,
           children=()):
    kids = [label("Label", text, stretch=True, font=font, col=text_col, bold=True)] if text else []
    kids.extend(children)
    return obj(name, layer=UI_LAYER, active=active, comps=[
        rect(anchor, size, pos),
        comp("Image", color=color(col), cornerRadius=radius),
        comp("Button", onClick=calls, interactable=interactable, shortcut=shortcut, backKey=back,
             focusFirst=focus_first)],
               children=kids)


# The scene writer (tools/scenewriter, built with the game) lays the file out and leaves out
# every value equal to its default: the defaults are the engine's and the game's types', known
# there once. KEL_SCENEWRITER names the program; by default it is the one in build/.
DEFAULT_WRITER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "build", "tools",
                              "scenewriter", "scenewriter")


def writer_program():
    program = os.environ.get("KEL_SCENEWRITER") or os.path.normpath(DEFAULT_WRITER)
    if not os.access(program, os.X_OK):
        sys.exit(f"no scene writer at {program}: build it first (cmake --build build --target scenewriter) "
                 "or name it in KEL_SCENEWRITER")
    return program


def write_scene(path, roots):
    doc = {"objects": roots}
    run = subprocess.run([writer_program(), path], input=json.dumps(doc, ensure_ascii=False).encode("utf-8"),
                         stderr=subprocess.PIPE)
    if run.returncode != 0:
        sys.exit(run.stderr.decode("utf-8", "replace").strip() or f"the scene writer failed on {path}")
