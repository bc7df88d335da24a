#include "CResourceImageSequence.h"

#include "BlendingParam.h"
#include "CRender.h"
#include "FlatPicture.h"
#include "ResourceNeeds.h"

#include <iostream>

CResourceImageSequence::CResourceImageSequence()
    : color(1, 1, 1, 1),
      frameWidth(0),
      frameHeight(0),
      stretch(false),
      fps(12.0f),
      framePeriod(1.0f / 12.0f),
      currentFrame(0),
      speedX(0),
      speedY(0),
      iniPosX(0),
      iniPosY(0),
      blendEnabled(false),
      blendIndex(0) {}

void CResourceImageSequence::play(float t) {
    // Song time of the last switch of any sequence: the shared time makes all flip-books
    // step together, at most one of them per frame and period.
    static float lastSwitchTime = 0;
    // Nothing to show: a sequence without frames takes no part in the stepping either.
    if (frameTextures.empty()) return;

    const int frameCount = static_cast<int>(frameTextures.size());
    // One switch per call at most, timed from now: a slow demo slows the sequence down
    // rather than skipping frames.
    if (t - lastSwitchTime > framePeriod) {
        lastSwitchTime = t;
        // Compared before the step, so a frame a modifier set to the largest int wraps to 0
        // instead of overflowing.
        currentFrame = currentFrame >= frameCount - 1 ? 0 : currentFrame + 1;
    }
    if (currentFrame < 0 || currentFrame >= frameCount) return;

    PicturePlacement place;
    // Song time itself, not the time since the effect's start as for an image.
    place.centreX = t * speedX + iniPosX;
    place.centreY = t * speedY + iniPosY;
    place.halfWidth = stretch ? renderer->getWidth() * 0.5f : frameWidth / 2;
    place.halfHeight = stretch ? renderer->getHeight() * 0.5f : frameHeight / 2;
    drawFlatPicture(*renderer, frameTextures[currentFrame], {color, alpha, blendEnabled, blendIndex}, place);
}

void CResourceImageSequence::init() {
    currentFrame = 0;
    for (size_t i = 0; i < frameNames.size(); ++i) {
        const int handle = renderer->loadTexture(framePath + frameNames[i]);
        if (handle < 0) {
            std::cout << "Bad donut for " << frameNames[i] << std::endl;
            continue;
        }
        frameTextures.push_back(static_cast<unsigned>(handle));
        if (i == 0) {
            frameWidth = static_cast<float>(renderer->getTextureWidth(static_cast<unsigned>(handle)));
            frameHeight = static_cast<float>(renderer->getTextureHeight(static_cast<unsigned>(handle)));
        }
    }
}

void CResourceImageSequence::start() {}

void CResourceImageSequence::deInit() {}

std::string CResourceImageSequence::getType() {
    return "CResourceImageSequence";
}

void CResourceImageSequence::setParam(std::string name, std::string value) {
    ParamReader param(name, value);
    if (param.is("frame")) {
        frameNames.push_back(value);
        return;
    }
    if (param.is("fps")) {
        fps = param.asReal();
        // A rate of 0 would mean an endless frame: the period stays as it was.
        if (fps != 0) framePeriod = 1.0f / fps;
        return;
    }
    readBlending(param, renderer, blendEnabled, blendIndex) || param.colour(color) ||
        param.text("path", framePath) || param.real("speed_x", speedX) || param.real("speed_y", speedY) ||
        param.real("ini_pos_x", iniPosX) || param.real("ini_pos_y", iniPosY) || param.flag("stretch", stretch) ||
        param.integer("currentFrame", currentFrame);
}

ResourceNeeds CResourceImageSequence::needs() const {
    ResourceNeeds frames;
    for (const std::string& name : frameNames) {
        frames.files.push_back({NeededFile::Kind::Picture, "flip-book frame", framePath + name, "frame", name});
    }
    return frames;
}
