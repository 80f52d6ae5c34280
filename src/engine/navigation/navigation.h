#pragma once
// The navigation module's face: a mesh built from each scene's walkable static colliders when the
// scene becomes active, agents that plan, steer and walk on it, and path queries.
//
// Scene file: an optional { "type": "NavMeshSettings", "agentRadius": 0.25 } anywhere in the
// scene, and agents such as { "type": "PathAgent", "speed": 1.2, "stoppingDistance": 0.3 } or,
// for a guidance arrow that only steers, { "type": "PathAgent", "updatePosition": false }.
#include "engine/navigation/navigation_system.h"
#include "engine/navigation/navmesh_queries.h"
#include "engine/navigation/navmesh_settings.h"
#include "engine/navigation/path_agent.h"
