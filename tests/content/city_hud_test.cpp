// The city's HUD as the build makes it.
#include <gtest/gtest.h>

#include "content/city/city_parts.hpp"
#include "engine/io/services.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/image.hpp"

namespace content::city {
namespace {

using namespace eng;

// The ramp's pointer turns the arrow's +x axis at the ramp; the picture's tip, the top of its
// triangle, must lie along that axis, whichever way the arrow is turned.
TEST(CityHudTest, TheRampArrowsTipPointsAlongTheAxisItsPointerAims) {
    ServicesScope services{{.screen = {390, 844}}};
    Scene scene;
    const CityHud hud = BuildCityHud(scene, nullptr);
    Transform* arrow = hud.rampArrow->transform();
    const Image* image = hud.rampArrow->gameObject()->GetComponentInChildren<Image>(true);
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->sprite, "arrow");
    const Transform* picture = image->transform();
    for (float angle : {0.0f, 35.0f, 90.0f, -150.0f}) {
        arrow->SetRotation(Quat::Euler(0, 0, angle));
        EXPECT_LT(Vec3::Distance(picture->up(), arrow->right()), 1e-4f) << "turned " << angle << " degrees";
    }
}

}  // namespace
}  // namespace content::city
