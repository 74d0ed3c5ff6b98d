#pragma once
// Internal: the engine's own template components (besides "AudioSource"), added to the template
// builders by Bundles.cpp. Scalar props are text; lists are ';'-separated, vectors "x,y,z".
//   "Transform"            position, euler, scale (local)
//   "Animation"            clips "Idle:1.0:loop;Atk1:1.2", clip, playAutomatically
//   "CharacterController"  radius, height, center, slopeLimit, stepOffset, isTrigger
//   "SphereCollider"       radius, center, isTrigger, enabled
//   "BoxCollider"          size, center, isTrigger, enabled
//   "NavMeshAgent"         radius, height, speed, acceleration, enabled
//   "NavMeshObstacle"      radius, height, carving, enabled
//   "BlobShadow"
//   "SkinnedMeshRenderer"  quality (0, 1, 2, 4), size (bounds)
//   "ParticleSystem"       loop, duration, rate, startSize, playOnAwake
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Bundles.h"

namespace eng::detail {
void AddBuiltInTemplates(std::map<std::string, TemplateComponentBuilder, std::less<>>& builders);
// Parse helpers shared with game template builders.
float PropFloat(const TemplateComponent& c, std::string_view key, float fallback);
bool PropBool(const TemplateComponent& c, std::string_view key, bool fallback);
Vector3 PropVector(const TemplateComponent& c, std::string_view key, Vector3 fallback);
std::vector<std::string> PropList(const TemplateComponent& c, std::string_view key);
}  // namespace eng::detail
