#pragma once
// The window's icon, painted here rather than shipped as a file: the house of the menu under its
// pink roof, on a rounded sky tile with a strip of lawn.
#include <cstdint>
#include <vector>

namespace desktop {

// `size` x `size` pixels of 8-bit RGBA, top row first, straight (not premultiplied) alpha:
// transparent outside the rounded tile. Sizes from 16 up paint alike.
std::vector<std::uint8_t> PaintWindowIcon(int size);

}  // namespace desktop
