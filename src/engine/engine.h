#pragma once
// The engine's face for game code: objects, components, scenes, time, scheduling, routines,
// reflection, the debug log, resources, cameras and shapes, audio sources and the canvas UI.
// Physics, navigation, animation and input each have a face of their own.
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/reflection.h"
#include "engine/core/resources.h"
#include "engine/core/routine.h"
#include "engine/core/scene_writer.h"
#include "engine/core/screen.h"
#include "engine/core/single_instance.h"
#include "engine/engine_types.h"
#include "engine/render/render.h"
#include "engine/ui/pointer.h"
#include "engine/ui/ui.h"
