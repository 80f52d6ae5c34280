"""Shared measures of the house and the shop."""

FLOOR_Y = 0.0
UPPER_Y = 3.6
WALL_H = 3.4
WALL_T = 0.2

WALL = "#f3e6cf"
WALL_UP = "#dfe9f3"
FLOOR = "#c89f73"
FLOOR_UP = "#b7c9a8"
WOOD = "#8d5a3b"
SHOP_FLOOR = "#d9d9d9"
SHOP_WALL = "#fff3e0"

