#pragma once
// The canvas's WebGL 2 context (GL ES 3.0 to the renderer). The browser may take it away at any
// time (a phone short of memory, a GPU reset, a tab long in the background) and give it back
// later with every GL object gone: lost() says when there is nothing to draw with, and
// backPending() when the renderer must let go of its objects, remake() the context, and build
// them all again.
#include <memory>
#include <string>

namespace web {

class GlContext {
 public:
  // Null with a reason when the browser has no WebGL 2.
  static std::unique_ptr<GlContext> Create(const std::string& canvasSelector, std::string* error);
  ~GlContext();
  GlContext(const GlContext&) = delete;
  GlContext& operator=(const GlContext&) = delete;

  bool lost() const { return lost_; }
  // The browser gave the context back since it was lost.
  bool backPending() const { return restored_; }
  // Once what was built before the loss is deleted: makes the context current again, to build
  // everything anew. False, with the reason logged, when that fails.
  bool remake();

 private:
  explicit GlContext(std::string selector) : selector_(std::move(selector)) {}
  bool make(std::string* error);

  std::string selector_;
  int handle_ = 0;
  bool lost_ = false;
  bool restored_ = false;
};

}  // namespace web
