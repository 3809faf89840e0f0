/*
 * Keeps the scene's registry of mesh renderers in step with enabling and disabling.
 */
#include "engine/view/mesh_renderer.hpp"

#include "engine/scene/scene.hpp"

namespace eng {

void MeshRenderer::OnEnable() { scene().registry<MeshRenderer>().Add(this); }
void MeshRenderer::OnDisable() { scene().registry<MeshRenderer>().Remove(this); }

}  // namespace eng
