#pragma once
// The screen's size moved to core (render and ui both measure against it). This path stays only
// until the last includers outside the engine point at engine/core/screen.h.
#include "engine/core/screen.h"
