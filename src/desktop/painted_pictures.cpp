/*
 * Holds small pictures as lists of coloured, rounded rectangles and finds them by sprite name. The
 * table in pictures is filled on the first lookup: most entries spell out their strokes, while the
 * portraits and the arrow come from face and pointer. Later strokes cover earlier ones, so the
 * order within a list is part of the picture. Callers get a pointer into the table and never own
 * it.
 */
#include "desktop/painted_pictures.h"

#include <map>
#include <string>

namespace desktop {
namespace {

// Splits 0xRRGGBB into channels from 0 to 1 with full alpha: 0xffb300 becomes about (1, 0.70, 0,
// 1).
glm::vec4 rgb(unsigned hex) {
  return {static_cast<float>((hex >> 16) & 0xff) / 255.0f, static_cast<float>((hex >> 8) & 0xff) / 255.0f,
          static_cast<float>(hex & 0xff) / 255.0f, 1.0f};
}

// Takes the lower left corner, then the upper right; without a roundness the corners stay square.
PaintStroke s(float x0, float y0, float x1, float y1, unsigned hex, float roundness = 0) {
  return {{x0, y0}, {x1, y1}, rgb(hex), roundness};
}

// A face for the dialogue bar: hair behind, the face, a fringe, eyes, cheeks and a smile.
std::vector<PaintStroke> face(unsigned hair, unsigned skin, bool longHair) {
  // Long hair reaches down to 0.08, past the chin at 0.12; short hair ends at 0.42, leaving the
  // lower face bare at the sides.
  std::vector<PaintStroke> f;
  if (longHair)
    f.push_back(s(0.14f, 0.08f, 0.86f, 0.9f, hair, 0.45f));
  else
    f.push_back(s(0.2f, 0.42f, 0.8f, 0.92f, hair, 0.5f));
  f.push_back(s(0.24f, 0.12f, 0.76f, 0.8f, skin, 0.5f));
  // The fringe must follow the skin: the two overlap from 0.64 to 0.8, where the skin would
  // otherwise hide it.
  f.push_back(s(0.26f, 0.64f, 0.74f, 0.86f, hair, 0.5f));
  // Eyes and cheeks are pairs mirrored about x = 0.5: 0.35 to 0.43 on one side answers 0.57 to
  // 0.65 on the other.
  f.push_back(s(0.35f, 0.44f, 0.43f, 0.55f, 0x3e2723, 0.5f));
  f.push_back(s(0.57f, 0.44f, 0.65f, 0.55f, 0x3e2723, 0.5f));
  f.push_back(s(0.29f, 0.33f, 0.39f, 0.4f, 0xff8a80, 0.5f));
  f.push_back(s(0.61f, 0.33f, 0.71f, 0.4f, 0xff8a80, 0.5f));
  f.push_back(s(0.42f, 0.24f, 0.58f, 0.3f, 0xc62828, 0.5f));
  return f;
}

// An arrowhead pointing along +x, in round dots so that it still reads when the picture is turned
// (strokes stay upright; only their places turn with the object).
std::vector<PaintStroke> pointer() {
  std::vector<PaintStroke> p;
  // Wider than the 0.11 between dot centres, so neighbours overlap and leave no gaps along rows
  // and columns.
  constexpr float dot = 0.13f;
  for (int column = 0; column < 5; ++column) {
    const float x = 0.3f + 0.11f * static_cast<float>(column);
    // Columns shrink from five dots at x = 0.3 to a single one at x = 0.74, the tip.
    const int rows = 5 - column;
    for (int row = 0; row < rows; ++row) {
      // Centres the column on y = 0.5: five rows sit at 0.28, 0.39, 0.5, 0.61 and 0.72, and a
      // single row at 0.5.
      const float y = 0.5f + (static_cast<float>(row) - static_cast<float>(rows - 1) * 0.5f) * 0.11f;
      p.push_back(s(x - dot / 2, y - dot / 2, x + dot / 2, y + dot / 2, 0xffb300, 0.5f));
    }
  }
  // The shaft: dots along the middle line from x = 0.12, stepping 0.09 so that they overlap and
  // run into the head.
  for (float x = 0.12f; x < 0.3f; x += 0.09f)
    p.push_back(s(x - dot / 2, 0.5f - dot / 2, x + dot / 2, 0.5f + dot / 2, 0xffb300, 0.5f));
  return p;
}

const std::map<std::string, std::vector<PaintStroke>, std::less<>>& pictures() {
  // Built once and constant from then on, so pointers handed out by PaintedPicture stay valid
  // until the program exits.
  static const std::map<std::string, std::vector<PaintStroke>, std::less<>> all = {
      {"milk",
       {s(0.28f, 0.08f, 0.72f, 0.7f, 0xe3f2fd, 0.08f), s(0.28f, 0.3f, 0.72f, 0.5f, 0x42a5f5),
        s(0.32f, 0.68f, 0.68f, 0.86f, 0xbbdefb, 0.1f), s(0.44f, 0.84f, 0.56f, 0.95f, 0x1e88e5, 0.2f)}},
      {"chips",
       {s(0.22f, 0.08f, 0.78f, 0.92f, 0xffca28, 0.15f), s(0.22f, 0.4f, 0.78f, 0.6f, 0xe53935),
        s(0.38f, 0.66f, 0.62f, 0.84f, 0xfff3c4, 0.5f)}},
      {"bread",
       {s(0.12f, 0.18f, 0.88f, 0.6f, 0xd7a35f, 0.25f), s(0.16f, 0.4f, 0.84f, 0.8f, 0xc68642, 0.5f),
        s(0.3f, 0.58f, 0.36f, 0.72f, 0xf0d9a8, 0.5f), s(0.47f, 0.6f, 0.53f, 0.74f, 0xf0d9a8, 0.5f),
        s(0.64f, 0.58f, 0.7f, 0.72f, 0xf0d9a8, 0.5f)}},
      {"soda",
       {s(0.3f, 0.08f, 0.7f, 0.9f, 0xe53935, 0.12f), s(0.3f, 0.4f, 0.7f, 0.58f, 0xfafafa),
        s(0.34f, 0.86f, 0.66f, 0.93f, 0xbdbdbd, 0.3f)}},
      {"apple",
       {s(0.16f, 0.08f, 0.84f, 0.76f, 0xe53935, 0.5f), s(0.47f, 0.7f, 0.53f, 0.9f, 0x6d4c41, 0.3f),
        s(0.53f, 0.76f, 0.75f, 0.87f, 0x43a047, 0.5f), s(0.28f, 0.46f, 0.38f, 0.62f, 0xff8a80, 0.5f)}},
      {"candy",
       {s(0.08f, 0.36f, 0.32f, 0.64f, 0xf48fb1, 0.25f), s(0.68f, 0.36f, 0.92f, 0.64f, 0xf48fb1, 0.25f),
        s(0.26f, 0.28f, 0.74f, 0.72f, 0xec407a, 0.5f), s(0.45f, 0.3f, 0.55f, 0.7f, 0xfce4ec)}},
      {"cheese",
       {s(0.12f, 0.2f, 0.88f, 0.7f, 0xffd54f, 0.08f), s(0.22f, 0.34f, 0.36f, 0.48f, 0xffb300, 0.5f),
        s(0.52f, 0.46f, 0.7f, 0.62f, 0xffb300, 0.5f), s(0.68f, 0.26f, 0.8f, 0.38f, 0xffb300, 0.5f)}},
      {"icecream",
       {s(0.4f, 0.06f, 0.6f, 0.56f, 0xd7a35f, 0.3f), s(0.24f, 0.44f, 0.76f, 0.86f, 0xf8bbd0, 0.5f),
        s(0.44f, 0.8f, 0.58f, 0.94f, 0xe53935, 0.5f)}},
      {"tomato",
       {s(0.12f, 0.1f, 0.88f, 0.76f, 0xef5350, 0.5f), s(0.36f, 0.68f, 0.64f, 0.8f, 0x43a047, 0.5f),
        s(0.47f, 0.74f, 0.53f, 0.88f, 0x2e7d32, 0.3f)}},
      {"fish",
       {s(0.1f, 0.3f, 0.72f, 0.7f, 0x4fc3f7, 0.5f), s(0.66f, 0.3f, 0.92f, 0.7f, 0x0288d1, 0.25f),
        s(0.36f, 0.62f, 0.52f, 0.78f, 0x0288d1, 0.4f), s(0.2f, 0.5f, 0.28f, 0.58f, 0x263238, 0.5f)}},
      {"rice",
       {s(0.18f, 0.36f, 0.82f, 0.74f, 0xfafafa, 0.5f), s(0.1f, 0.14f, 0.9f, 0.52f, 0x5c6bc0, 0.3f),
        s(0.1f, 0.3f, 0.9f, 0.36f, 0x9fa8da)}},
      {"pizza",
       {s(0.08f, 0.08f, 0.92f, 0.92f, 0xf6c453, 0.5f), s(0.15f, 0.15f, 0.85f, 0.85f, 0xe57350, 0.5f),
        s(0.2f, 0.2f, 0.8f, 0.8f, 0xffe082, 0.5f), s(0.3f, 0.52f, 0.44f, 0.66f, 0xc62828, 0.5f),
        s(0.56f, 0.56f, 0.7f, 0.7f, 0xc62828, 0.5f), s(0.44f, 0.26f, 0.58f, 0.4f, 0xc62828, 0.5f)}},
      {"pointer", pointer()},
      {"mother", face(0x6d4c41, 0xffd5b0, true)},
      {"mum", face(0x6d4c41, 0xffd5b0, true)},  // her own lines are signed "Mum:"
      {"harry", face(0xe65100, 0xffd5b0, false)},
  };
  return all;
}

}  // namespace

const std::vector<PaintStroke>* PaintedPicture(std::string_view sprite) {
  const auto& all = pictures();
  // std::less<> in the map's type lets find compare the string_view directly, without making a
  // std::string for each lookup. Names must match exactly, including case.
  const auto it = all.find(sprite);
  return it == all.end() ? nullptr : &it->second;
}

}  // namespace desktop
