#include "OverlayBackend.h"

#include "CWindow.h"
#include "GLStateScope.h"

#include <backends/imgui_impl_glfw.h>
#include <backends/imgui_impl_opengl2.h>
#include <imgui.h>

OverlayBackend::~OverlayBackend() {
    stop();
}

bool OverlayBackend::start(CWindow& window) {
    if (started || !window.handle()) return started;
    ImGui::CreateContext();
    // No imgui.ini in the demo folder: the overlay's layout is fixed.
    ImGui::GetIO().IniFilename = nullptr;
    ImGui::StyleColorsDark();
    // The anti-aliased fringes of lines and shapes (the band and track curves above all) took
    // about a third of the panels' frame on a software rasteriser; they stay crisp without.
    ImGui::GetStyle().AntiAliasedLines = false;
    ImGui::GetStyle().AntiAliasedFill = false;
    glfwStarted = ImGui_ImplGlfw_InitForOpenGL(window.handle(), true);
    started = glfwStarted && ImGui_ImplOpenGL2_Init();
    if (!started) stop();
    return started;
}

void OverlayBackend::stop() {
    if (!ImGui::GetCurrentContext()) return;
    if (started) ImGui_ImplOpenGL2_Shutdown();
    if (glfwStarted) ImGui_ImplGlfw_Shutdown();
    ImGui::DestroyContext();
    started = false;
    glfwStarted = false;
}

void OverlayBackend::beginFrame() {
    {
        // The first frame makes the font texture.
        GLStateScope scope;
        ImGui_ImplOpenGL2_NewFrame();
    }
    ImGui_ImplGlfw_NewFrame();
    ImGui::NewFrame();
}

void OverlayBackend::endFrame() {
    ImGui::Render();
    GLStateScope scope;
    ImGui_ImplOpenGL2_RenderDrawData(ImGui::GetDrawData());
}
