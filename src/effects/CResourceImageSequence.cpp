#include "CResourceImageSequence.h"

#include "BlendingParam.h"
#include "CRender.h"
#include "DemoContext.h"
#include "FlatPicture.h"
#include "ParamTable.h"
#include "ResourceNeeds.h"
#include "ShownText.h"

#include <iostream>

namespace {

// What every flip-book of the demo shares: the song time of the last switch of any of
// them, so that all flip-books step together, at most one of them per frame and period.
struct FlipBooks {
    float lastSwitchTime = 0;
};

}  // namespace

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
    float& lastSwitchTime = demo->shared<FlipBooks>().lastSwitchTime;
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
            std::cout << "Bad donut for " << shownText(frameNames[i]) << std::endl;
            continue;
        }
        frameTextures.push_back(static_cast<unsigned>(handle));
        if (i == 0) {
            frameWidth = static_cast<float>(renderer->getTextureWidth(static_cast<unsigned>(handle)));
            frameHeight = static_cast<float>(renderer->getTextureHeight(static_cast<unsigned>(handle)));
        }
    }
}

std::string CResourceImageSequence::getType() {
    return "CResourceImageSequence";
}

const ParamTable& CResourceImageSequence::params() const {
    using Self = CResourceImageSequence;
    const auto load = ParamTiming::Load, frame = ParamTiming::Frame;
    static const ParamTable table{
        colourParams<&Self::color>(),
        {
            blendingParam<&Self::blendEnabled, &Self::blendIndex>(),
            {"frame",
             ParamKind::File,
             "",
             {},
             load,
             "one frame; every \"frame\" adds one, in order",
             [](CResource& resource, const ParamReader& param) {
                 static_cast<Self&>(resource).frameNames.push_back(param.asText());
             }},
            {"path",
             ParamKind::Text,
             "",
             {},
             load,
             "put in front of every frame name, as written",
             setField<&Self::framePath>},
            {"fps",
             ParamKind::Real,
             "12",
             {false, 0, 0, false, "0 keeps the previous rate"},
             frame,
             "frames per second",
             [](CResource& resource, const ParamReader& param) {
                 Self& self = static_cast<Self&>(resource);
                 self.fps = param.asReal();
                 // A rate of 0 would mean an endless frame: the period stays as it was.
                 if (self.fps != 0) self.framePeriod = 1.0f / self.fps;
             }},
            {"stretch",
             ParamKind::Flag,
             "no",
             {},
             frame,
             "\"yes\" draws the frames over the whole window",
             setField<&Self::stretch>},
            {"currentFrame",
             ParamKind::Whole,
             "0",
             {false, 0, 0, false, "outside the loaded frames nothing is drawn until the next step"},
             frame,
             "the frame shown, 0 the first",
             setField<&Self::currentFrame>},
            {"speed_x",
             ParamKind::Real,
             "0",
             {},
             frame,
             "pixels per second to the right, from song time 0",
             setField<&Self::speedX>},
            {"speed_y",
             ParamKind::Real,
             "0",
             {},
             frame,
             "pixels per second upwards, from song time 0",
             setField<&Self::speedY>},
            {"ini_pos_x",
             ParamKind::Real,
             "0",
             {},
             frame,
             "centre's offset from the window's centre at song time 0",
             setField<&Self::iniPosX>},
            {"ini_pos_y",
             ParamKind::Real,
             "0",
             {},
             frame,
             "centre's offset from the window's centre at song time 0",
             setField<&Self::iniPosY>},
        },
    };
    return table;
}

ResourceNeeds CResourceImageSequence::needs() const {
    ResourceNeeds frames;
    for (const std::string& name : frameNames) {
        frames.files.push_back({NeededFile::Kind::Picture, "flip-book frame", framePath + name, "frame", name});
    }
    return frames;
}
