/*
 * Checks a camera's conversions between world points, screen pixels and rays against hand-worked
 * geometry and against each other. The fixture sets up one tagged camera at the origin, looking
 * along +z on a 1080 by 1920 screen; the tests then turn it, make it orthographic, or switch
 * cameras and screen size. A screen point carries the depth in front of the camera as z, which
 * lets a pixel be turned back into a world point.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tolerance = 1e-2f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

struct CameraFixture : ::testing::Test {
    CameraFixture() {
        Screen::SetSize(1080, 1920);
        object = GameObject::Create("Main Camera");
        object->tag = "MainCamera";
        camera = &object->AddComponent<Camera>();
    }
    // Members are built before the constructor body runs, so the engine exists by the time the
    // object is created.
    Engine engine;
    GameObject* object = nullptr;
    Camera* camera = nullptr;
};

TEST_F(CameraFixture, WorldPointsMapToScreenPixels) {
    const float top = std::tan(glm::radians(30.f)) * 10.f; // half the view's height at depth 10
    struct Case {
        const char* what;
        glm::vec3 world;
        glm::vec3 screen;
    } cases[] = {
        {"straight ahead", {0, 0, 10}, {540, 960, 10}},
        {"top edge", {0, top, 10}, {540, 1920, 10}},
        {"right edge", {top * 1080.f / 1920.f, 0, 10}, {1080, 960, 10}},
        {"bottom-left quarter", {-top * 0.5f * 1080.f / 1920.f, -top * 0.5f, 10}, {270, 480, 10}},
        {"behind, mirrored",
         {1, 1, -10},
         {540 - (1080 - 540) / (top * 1080.f / 1920.f), 960 - 960 / top, -10}},
    };
    // Behind the camera the division by a negative depth flips both offsets: 960 / 5.77 is about
    // 166, so (1, 1, -10) lands near (374, 794), left of and below the centre.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectNear(camera->WorldToScreenPoint(c.world), c.screen);
        ExpectNear(camera->ScreenToWorldPoint(c.screen), c.world);
    }
    ExpectNear(camera->WorldToViewportPoint({0, 0, 10}), {0.5f, 0.5f, 10.f}, 1e-4f);
}

TEST_F(CameraFixture, RayThroughAPixelComesBackToThatPixel) {
    object->transform().SetPosition({3, 12, -8});
    object->transform().LookAt({0, 0, 0});
    ExpectNear(camera->WorldToScreenPoint({0, 0, 0}), {540, 960, glm::length(glm::vec3(3, 12, -8))});

    for (glm::vec3 pixel : {glm::vec3(200, 300, 0), glm::vec3(1000, 1800, 0), glm::vec3(540, 960, 0)}) {
        const Ray ray = camera->ScreenPointToRay(pixel);
        EXPECT_NEAR(glm::length(ray.direction), 1.f, 1e-5f);
        EXPECT_NEAR(camera->WorldToScreenPoint(ray.origin).z, camera->nearClipPlane, 1e-3f);
        // Moving along the ray may change the depth but not the pixel, near or far.
        for (float d : {1.f, 25.f, 400.f}) {
            const glm::vec3 back = camera->WorldToScreenPoint(ray.GetPoint(d));
            EXPECT_NEAR(back.x, pixel.x, 0.05f);
            EXPECT_NEAR(back.y, pixel.y, 0.05f);
            EXPECT_GT(back.z, 0.f);
        }
    }
}

TEST_F(CameraFixture, OrthographicKeepsSizeWithDistance) {
    camera->orthographic = true;
    camera->orthographicSize = 10.f;
    // The orthographic size is half the view's height, so y = 10 is the top edge at both depths,
    // and half the width is 10 * 1080 / 1920 = 5.625.
    for (float depth : {1.f, 50.f}) {
        ExpectNear(camera->WorldToScreenPoint({0, 10, depth}), {540, 1920, depth});
        ExpectNear(camera->WorldToScreenPoint({10.f * 1080.f / 1920.f, 0, depth}), {1080, 960, depth});
    }
    const Ray ray = camera->ScreenPointToRay({0, 0, 0});
    ExpectNear(ray.direction, {0, 0, 1}, 1e-5f);
    ExpectNear(ray.origin, {-10.f * 1080.f / 1920.f, -10, camera->nearClipPlane}, 1e-4f);
}

TEST_F(CameraFixture, MainCameraFollowsTheTagAndTheScreen) {
    auto* other = GameObject::Create("Other");
    auto& second = other->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), camera);
    object->SetActive(false);
    EXPECT_EQ(Camera::main(), &second) << "an untagged camera stands in when no tagged one is on";
    other->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    object->SetActive(true);

    Screen::SetSize(1920, 1080);
    EXPECT_EQ(camera->pixelRect(), glm::vec4(0, 0, 1920, 1080));
    EXPECT_NEAR(camera->aspect(), 16.f / 9.f, 1e-6f);
    ExpectNear(camera->WorldToScreenPoint({0, 0, 5}), {960, 540, 5});
    // The screen size is shared static state, so the portrait size is put back for later tests.
    Screen::SetSize(1080, 1920);
}

} // namespace
