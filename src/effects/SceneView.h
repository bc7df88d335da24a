#pragma once
class CCamera;
class CPoint;
class CRender;

// What the scenes share around the content they play: their own view, their camera and
// the lighting of the tube scenes.

// Marks a scene as playing for its scope. A scene may name itself as its content, or two
// scenes each other: a scene asked to play while it is already playing draws nothing,
// so no cycle of scenes recurses, however it is made.
class ScenePlaying {
public:
    explicit ScenePlaying(bool& playing) : flag(playing), entered(!playing) { flag = true; }
    ~ScenePlaying() {
        if (entered) flag = false;
    }
    ScenePlaying(const ScenePlaying&) = delete;
    ScenePlaying& operator=(const ScenePlaying&) = delete;

    bool alreadyPlaying() const { return !entered; }

private:
    bool& flag;
    bool entered;
};

// For its scope: projection pushed and reset, model-view pushed (and reset when asked).
// On leaving, the model-view is popped and then the projection, which stays selected.
class SceneMatrices {
public:
    SceneMatrices(CRender& renderer, bool resetModelView);
    ~SceneMatrices();

    // Scene views open right now: more than none while a scene plays another one.
    static int openCount();
    SceneMatrices(const SceneMatrices&) = delete;
    SceneMatrices& operator=(const SceneMatrices&) = delete;

private:
    CRender& render;
};

// Places the camera, writes it into the projection matrix and makes it the one the
// renderer's camera-facing effects turn to.
void aimSceneCamera(CRender& renderer, CCamera& camera, const CPoint& position, const CPoint& look, const CPoint& up);

// Gives the renderer its own camera back when `camera` is the active one: a scene's camera
// goes with the scene, and what plays after it (in this demo or the next one loaded) must
// not turn to it.
void withdrawSceneCamera(CRender& renderer, const CCamera& camera);

// Light 1 with its colour (ambient and diffuse) at `position`, in the current model-view.
void placeLight1(const float color[4], const float position[4]);

// Fresh depth: clear depth 1.0 and the depth buffer cleared.
void clearSceneDepth();

// Lighting on, with white, sharp highlights on front faces.
void lightShinyFronts();

// What a tube scene leaves behind: flat shading; light 1, lighting and the depth test off.
void switchSceneLightingOff();
