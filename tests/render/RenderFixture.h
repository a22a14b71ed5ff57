#pragma once
// A GL context shared by the render tests, a renderer and a small offscreen target. Tests
// skip when this machine has no way to make a context (no display and no EGL).

#include "platform/render/Framebuffer.h"
#include "platform/render/GlContext.h"
#include "platform/render/ImageFile.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class RenderFixture : public ::testing::Test {
protected:
    static constexpr int Width = 320;
    static constexpr int Height = 240;

    static GlContext* context() {
        static std::string why;
        static std::unique_ptr<GlContext> shared = GlContext::createOffscreen(&why);
        return shared.get();
    }

    void SetUp() override {
        if (!context()) GTEST_SKIP() << "no OpenGL context on this machine";
        // A test of the desktop's own window closes it and leaves no context current.
        context()->makeCurrent();
        std::string error;
        ASSERT_TRUE(renderer.init(nullptr, &error)) << error;
        ASSERT_TRUE(target.create(Width, Height, &error)) << error;
        cameraObject = &scene.createObject("Main Camera");
        camera = &cameraObject->addComponent<Camera>();
    }

    RgbaImage draw() {
        target.bind();
        renderer.render(scene, *camera, Width, Height, 1.0f / 60);
        RgbaImage image;
        image.width = Width;
        image.height = Height;
        image.rgba = target.readPixels();
        return image;
    }

    Scene scene;
    Renderer renderer;
    Framebuffer target;
    GameObject* cameraObject = nullptr;
    Camera* camera = nullptr;
};
