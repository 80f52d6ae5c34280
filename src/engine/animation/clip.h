#pragma once
// Private to the animation module: a clip as written in scene files, and its validated form.
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/animation/clip_player.h"

namespace engine::anim {

enum class ClipProperty { Position, Rotation, Scale };

}  // namespace engine::anim

KEL_ENUM_NAMES(engine::anim::ClipProperty, {"position", engine::anim::ClipProperty::Position},
               {"rotation", engine::anim::ClipProperty::Rotation}, {"scale", engine::anim::ClipProperty::Scale})

namespace engine::anim {

struct CurveDesc {
  std::string path;  // of a child below the clip player's object; empty for the object itself
  ClipProperty property = ClipProperty::Position;
  std::vector<glm::vec4> keys;  // [time, x, y, z]; local position, Euler degrees or scale
  static void ReflectRecord(RecordBuilder<CurveDesc>& r) { r.KEL_FIELD(path).KEL_FIELD(property).KEL_FIELD(keys); }
};

struct EventDesc {
  float time = 0;
  std::string function;  // an operation of the object's components, called by name
  int intParameter = 0;
  std::string stringParameter;
  static void ReflectRecord(RecordBuilder<EventDesc>& r) {
    r.KEL_FIELD(time).KEL_FIELD(function).KEL_FIELD_AS("int", intParameter).KEL_FIELD_AS("string", stringParameter);
  }
};

struct ClipDesc {
  std::string name;
  float length = 0;  // 0: up to the last key or event
  WrapMode wrapMode = WrapMode::Default;
  std::vector<CurveDesc> curves;
  std::vector<EventDesc> events;
  static void ReflectRecord(RecordBuilder<ClipDesc>& r) {
    r.KEL_FIELD(name).KEL_FIELD(length).KEL_FIELD(wrapMode).KEL_FIELD(curves).KEL_FIELD(events);
  }
};

struct Curve {
  std::string path;
  ClipProperty property;
  std::vector<glm::vec4> keys;
};

struct ClipEvent {
  float time;
  std::string function;
  int intParameter;
  std::string stringParameter;
};

// Throws FieldError naming the field at fault.
AnimationClip Compile(const ClipDesc& desc);

// Linear between keys, held before the first and after the last.
glm::vec3 Sample(const Curve& curve, float time);

}  // namespace engine::anim

namespace engine {

struct AnimationClip {
  std::string name;
  float length = 0;
  WrapMode wrapMode = WrapMode::Default;
  std::vector<anim::Curve> curves;
  std::vector<anim::ClipEvent> events;  // by time
  json source;
  std::string sharedName;
};

}  // namespace engine
