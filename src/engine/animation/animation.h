#pragma once
// The animation module: state controllers (`Animator`) and clip players (`Animation`), stepped by
// the AnimationSystem after game OnFrame, scheduled calls and routines — or in the fixed step for
// animators in InPhysicsStep mode. Both run on scaled time, so a time scale of 0 freezes them.
//
// Scene file, an animator with its controller inline (or `"controller": "player"` for the
// shared file animation/player.json under the asset root):
//
//   { "type": "Animator", "updateMode": "InPhysicsStep",
//     "controller": {
//       "parameters": [ { "name": "state", "type": "Int" }, { "name": "babypick", "type": "Bool" } ],
//       "defaultState": "Idle",
//       "states": [ { "name": "Idle", "clip": "Idle", "loop": true },
//                   { "name": "Talk", "duration": 2, "loop": true },
//                   { "name": "Locomotion", "loop": true,
//                     "blend": { "parameter": "InputMagnitude",
//                                "motions": [ { "clip": "Idle", "threshold": 0 }, { "clip": "Run", "threshold": 1 } ] } } ],
//       "transitions": [ { "from": "*", "to": "Talk", "duration": 0.25,
//                          "conditions": [ { "parameter": "state", "mode": "Equals", "threshold": 2 } ] },
//                        { "from": "Talk", "to": "Idle", "hasExitTime": true, "exitTime": 1 } ] } }
//
// A clip player with a door swing and an event at its end (clips may also be shared files,
// named by a string entry of "clips"):
//
//   { "type": "Animation", "clip": "door", "playAutomatically": false,
//     "clips": [ { "name": "door", "wrapMode": "ClampForever",
//                  "curves": [ { "path": "Hinge", "property": "rotation", "keys": [[0, 0, 0, 0], [1, 0, 90, 0]] } ],
//                  "events": [ { "time": 1, "function": "opened" } ] } ] }
#include "engine/animation/animation_system.h"
#include "engine/animation/animator.h"
#include "engine/animation/clip_player.h"
