"""Shared measures of the house and the shop."""

FLOOR_Y = 0.0
UPPER_Y = 3.6
WALL_H = 3.4
WALL_T = 0.2

WALL = "#f3e6cf"
WALL_UP = "#dfe9f3"
FLOOR = "#b87c50"
FLOOR_UP = "#b98052"
FLOOR_SEAM = "#9d6a44"
WOOD = "#8d5a3b"
SHOP_FLOOR = "#c9d8cf"
SHOP_WALL = "#fff3e0"

# Each room its own warm paint.
KITCHEN = "#d8f0dc"
LIVING = "#fbdcc3"
DINING = "#fdeec2"
LANDING = "#f7e3cf"
HARRY = "#cfe6fb"
PARENTS = "#eadcf2"

