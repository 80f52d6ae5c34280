// iconraster: paints the game's icon at one size, from its SVG file, as a PNG.
//
//   iconraster ICON.svg SIZE OUT.png
//
// The icon is drawn by hand in a small part of SVG: <rect> (with rx for round corners), <circle>
// and <polygon>, each with a solid fill="#rrggbb", on a square viewBox, later shapes over earlier
// ones. That is all this reads; anything else (a group, a path, a stroke) is refused by name, so
// the PNG sizes never drift from the SVG without a word. Comments are skipped.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/http/image.h"

namespace {

struct Point {
  double x = 0, y = 0;
};

struct Shape {
  enum class Kind { Rect, Circle, Polygon } kind = Kind::Rect;
  double x = 0, y = 0, w = 0, h = 0, r = 0;  // rect: x y w h and r = rx; circle: x y = centre, r
  std::vector<Point> points;
  std::array<std::uint8_t, 3> fill{};
};

struct Icon {
  double side = 0;  // the viewBox's width (and height)
  std::vector<Shape> shapes;
};

struct Refusal {
  std::string what;
};

std::optional<std::string> attribute(const std::string& tag, const std::string& name) {
  const std::regex pattern("\\s" + name + "=\"([^\"]*)\"");
  std::smatch m;
  if (!std::regex_search(tag, m, pattern)) return std::nullopt;
  return m[1].str();
}

double number(const std::string& tag, const std::string& name, std::optional<double> fallback = std::nullopt) {
  const auto text = attribute(tag, name);
  if (!text) {
    if (fallback) return *fallback;
    throw Refusal{"<" + tag.substr(0, tag.find(' ')) + "> has no " + name};
  }
  try {
    size_t used = 0;
    const double v = std::stod(*text, &used);
    if (used != text->size()) throw std::invalid_argument("trailing");
    return v;
  } catch (const std::exception&) {
    throw Refusal{name + "=\"" + *text + "\" is not a number"};
  }
}

std::array<std::uint8_t, 3> colour(const std::string& tag) {
  const auto text = attribute(tag, "fill");
  if (!text || !std::regex_match(*text, std::regex("#[0-9a-fA-F]{6}")))
    throw Refusal{"every shape needs fill=\"#rrggbb\" (" + tag + ")"};
  const unsigned long v = std::stoul(text->substr(1), nullptr, 16);
  return {static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)};
}

std::vector<Point> points(const std::string& tag) {
  const auto text = attribute(tag, "points");
  if (!text) throw Refusal{"<polygon> has no points"};
  std::vector<Point> out;
  std::string spaced = *text;
  std::replace(spaced.begin(), spaced.end(), ',', ' ');
  std::istringstream in(spaced);
  Point p;
  while (in >> p.x >> p.y) out.push_back(p);
  if (!in.eof() || out.size() < 3) throw Refusal{"<polygon> points=\"" + *text + "\" are not three or more x,y pairs"};
  return out;
}

Icon read(const std::string& file) {
  Icon icon;
  const std::string text = std::regex_replace(file, std::regex("<!--[\\s\\S]*?-->"), "");
  const std::regex element("<\\s*(/?)([a-zA-Z?!][^\\s>/]*)([^>]*)>");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), element); it != std::sregex_iterator(); ++it) {
    const std::string name = (*it)[2].str();
    const std::string tag = name + (*it)[3].str();
    if ((*it)[1].length() > 0 || name == "?xml") continue;
    if (name == "svg") {
      const auto box = attribute(tag, "viewBox");
      double x0 = 0, y0 = 0, w = 0, h = 0;
      if (!box || std::sscanf(box->c_str(), "%lf %lf %lf %lf", &x0, &y0, &w, &h) != 4 || x0 != 0 || y0 != 0 || w != h ||
          w <= 0)
        throw Refusal{"<svg> needs a square viewBox=\"0 0 N N\""};
      icon.side = w;
      continue;
    }
    if (tag.find(" stroke") != std::string::npos || tag.find(" transform") != std::string::npos ||
        tag.find(" opacity") != std::string::npos)
      throw Refusal{"strokes, transforms and opacity are not painted (" + tag + ")"};
    Shape s;
    s.fill = colour(tag);
    if (name == "rect") {
      s.kind = Shape::Kind::Rect;
      s.x = number(tag, "x", 0.0);
      s.y = number(tag, "y", 0.0);
      s.w = number(tag, "width");
      s.h = number(tag, "height");
      s.r = std::min({number(tag, "rx", 0.0), s.w / 2, s.h / 2});
    } else if (name == "circle") {
      s.kind = Shape::Kind::Circle;
      s.x = number(tag, "cx");
      s.y = number(tag, "cy");
      s.r = number(tag, "r");
    } else if (name == "polygon") {
      s.kind = Shape::Kind::Polygon;
      s.points = points(tag);
    } else {
      throw Refusal{"<" + name + "> is not one of the shapes painted (rect, circle, polygon)"};
    }
    icon.shapes.push_back(std::move(s));
  }
  if (icon.side <= 0) throw Refusal{"no <svg> element"};
  if (icon.shapes.empty()) throw Refusal{"no shapes"};
  return icon;
}

bool covers(const Shape& s, Point p) {
  switch (s.kind) {
    case Shape::Kind::Rect: {
      if (p.x < s.x || p.y < s.y || p.x > s.x + s.w || p.y > s.y + s.h) return false;
      // Within a corner's square, only the quarter circle counts.
      const double cx = std::clamp(p.x, s.x + s.r, s.x + s.w - s.r);
      const double cy = std::clamp(p.y, s.y + s.r, s.y + s.h - s.r);
      return (p.x - cx) * (p.x - cx) + (p.y - cy) * (p.y - cy) <= s.r * s.r;
    }
    case Shape::Kind::Circle: return (p.x - s.x) * (p.x - s.x) + (p.y - s.y) * (p.y - s.y) <= s.r * s.r;
    case Shape::Kind::Polygon: {
      bool in = false;  // even-odd, SVG's other fill rule is not needed by plain convex shapes
      for (size_t i = 0, j = s.points.size() - 1; i < s.points.size(); j = i++) {
        const Point a = s.points[i], b = s.points[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
      }
      return in;
    }
  }
  return false;
}

// Each pixel is the mean of an 8x8 grid of samples, so edges are smooth at 16 pixels too.
platform::http::Image paint(const Icon& icon, int size) {
  constexpr int kGrid = 8;
  platform::http::Image image;
  image.width = image.height = size;
  image.rgba.assign(static_cast<size_t>(size) * size * 4, 0);
  const double scale = icon.side / size;
  for (int py = 0; py < size; ++py)
    for (int px = 0; px < size; ++px) {
      double sum[3] = {0, 0, 0};
      int hits = 0;
      for (int sy = 0; sy < kGrid; ++sy)
        for (int sx = 0; sx < kGrid; ++sx) {
          const Point p{(px + (sx + 0.5) / kGrid) * scale, (py + (sy + 0.5) / kGrid) * scale};
          for (auto s = icon.shapes.rbegin(); s != icon.shapes.rend(); ++s)
            if (covers(*s, p)) {
              for (int c = 0; c < 3; ++c) sum[c] += s->fill[c];
              ++hits;
              break;
            }
        }
      std::uint8_t* out = &image.rgba[(static_cast<size_t>(py) * size + px) * 4];
      for (int c = 0; c < 3 && hits > 0; ++c) out[c] = static_cast<std::uint8_t>(std::lround(sum[c] / hits));
      out[3] = static_cast<std::uint8_t>(std::lround(255.0 * hits / (kGrid * kGrid)));
    }
  return image;
}

int run(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: iconraster ICON.svg SIZE OUT.png\n";
    return 2;
  }
  const int size = std::atoi(argv[2]);
  if (size < 8 || size > 1024) {
    std::cerr << "iconraster: SIZE must be from 8 to 1024, not \"" << argv[2] << "\"\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::cerr << "iconraster: cannot read " << argv[1] << "\n";
    return 1;
  }
  std::stringstream text;
  text << in.rdbuf();
  try {
    const Icon icon = read(text.str());
    std::string error;
    if (!platform::http::encodePng(paint(icon, size), argv[3], &error)) {
      std::cerr << "iconraster: " << error << "\n";
      return 1;
    }
  } catch (const Refusal& r) {
    std::cerr << "iconraster: " << argv[1] << ": " << r.what << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

// Whatever the steps above did not expect (a file system error, memory) ends the program with its
// reason and a failed status, never an abort.
int main(int argc, char** argv) {
  try {
    return run(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "iconraster: " << e.what() << "\n";
    return 1;
  }
}
