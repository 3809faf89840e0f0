/*
 * Checks which mesh renderers the scene's registry lists, and that a copy takes over the
 * template's mesh and material. Listing needs both an enabled component and an object active
 * through its parents, and it follows changes to either at once.
 */
#include "engine/view/mesh_renderer.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/scene/scene.hpp"

using namespace eng;

TEST(MeshRenderer, TheRegistryHoldsEnabledRenderersOfActiveObjects) {
    Scene scene;
    GameObject* root = scene.CreateObject("arena");
    auto* ground = scene.CreateObject("ground", root->transform())->AddComponent<MeshRenderer>();
    auto* food = scene.CreateObject("food")->AddComponent<MeshRenderer>();
    // Fetches the list on each call, since the membership changes between the checks.
    auto has = [&](MeshRenderer* r) {
        const auto& items = scene.registry<MeshRenderer>().items();
        return std::find(items.begin(), items.end(), r) != items.end();
    };
    EXPECT_TRUE(has(ground) && has(food));
    root->SetActive(false);
    // The ground's own object was never switched off; its inactive parent is enough to drop it.
    EXPECT_FALSE(has(ground));
    food->SetEnabled(false);
    EXPECT_FALSE(has(food));
    root->SetActive(true);
    EXPECT_TRUE(has(ground));
    scene.Destroy(ground->gameObject());
    scene.Frame(0.1f);
    // Empty because the food renderer is still disabled and the destroyed ground is gone once the
    // frame ends.
    EXPECT_TRUE(scene.registry<MeshRenderer>().items().empty());
}

TEST(MeshRenderer, ACopyCarriesMeshAndMaterial) {
    Scene scene;
    GameObject* tpl = scene.CreateTemplate("giant");
    auto* r = tpl->AddComponent<MeshRenderer>();
    r->mesh = "giant";
    r->material = {"skin3", Color::Rgb(200, 40, 40), "stripes"};
    auto* copy = scene.Instantiate(tpl)->GetComponent<MeshRenderer>();
    EXPECT_EQ(copy->mesh, "giant");
    EXPECT_EQ(copy->material, r->material);
}
