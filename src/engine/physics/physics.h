#pragma once
// The physics module's face: colliders and rigid bodies on Bullet, trigger events, ray and sphere
// casts with layer masks, physics materials, and flat 2D trigger volumes for screen-space pieces.
//
// Scene file, a player and a zone:
//
//   { "name": "Player", "layer": 8,
//     "components": [ { "type": "PhysicsBody", "mass": 60, "freezeRotation": true },
//                     { "type": "CapsuleCollider", "radius": 0.3, "height": 1.7, "center": [0, 0.85, 0],
//                       "material": { "name": "frictionPhysics", "dynamicFriction": 0.25,
//                                     "staticFriction": 0.25, "frictionCombine": "Multiply" } } ] },
//   { "name": "kitchen", "tag": "milkpick",
//     "components": [ { "type": "BoxCollider", "size": [2, 2, 2], "isTrigger": true } ] }
//
// A puzzle piece: { "type": "BoxCollider2D", "size": [120, 120], "isTrigger": true }.
#include "engine/physics/bounds.h"
#include "engine/physics/collider.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics2d_system.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/queries.h"
#include "engine/physics/surface_material.h"
