/*
 * Draws one loaded picture each frame through drawFlatPicture, at a centre that moves linearly
 * with the time since the effect's start. init loads the texture from the src file and reads its
 * sizes, and play skips drawing until that has worked. The parameter table maps the script's keys
 * onto the fields, and needs reports the picture file.
 */
#include "CResourceImage.h"

#include "BlendingParam.h"
#include "CRender.h"
#include "FlatPicture.h"
#include "ParamTable.h"
#include "ResourceNeeds.h"

#include <iostream>

// Starts white, with no texture and unit scale, so a loaded picture with no other keys set is
// drawn at its own size.
CResourceImage::CResourceImage()
    : color(1, 1, 1, 1),
      textureIndex(-1),
      textureWidth(0),
      textureHeight(0),
      imageWidth(0),
      imageHeight(0),
      speedX(0),
      speedY(0),
      iniPosX(0),
      iniPosY(0),
      scaleX(1),
      scaleY(1),
      stretch(false),
      blendEnabled(false),
      blendIndex(0) {}

void CResourceImage::play(float t) {
    if (textureIndex < 0) return;
    const float elapsed = t - startTime;
    PicturePlacement place;
    place.scaleX = scaleX;
    place.scaleY = scaleY;
    // At an elapsed time of 2 s, with speed_x 50 and ini_pos_x -100, the centre's x is 0.
    place.centreX = elapsed * speedX + iniPosX;
    place.centreY = elapsed * speedY + iniPosY;
    // Unstretched, a picture 256 pixels wide gets a half-width of 128; stretched in an 800-pixel
    // window it gets 400.
    place.halfWidth = stretch ? renderer->getWidth() * 0.5f : imageWidth / 2;
    place.halfHeight = stretch ? renderer->getHeight() * 0.5f : imageHeight / 2;
    drawFlatPicture(*renderer, static_cast<unsigned>(textureIndex), {color, alpha, blendEnabled, blendIndex}, place);
}

void CResourceImage::init() {
    textureIndex = renderer->loadTexture(imagePath);
    // On failure the sizes stay 0 and the index stays negative, so play draws nothing.
    if (textureIndex < 0) {
        std::cout << "CResourceImage--Bad donut " << std::endl;
        return;
    }
    const unsigned handle = static_cast<unsigned>(textureIndex);
    textureWidth = static_cast<float>(renderer->getTextureWidth(handle));
    textureHeight = static_cast<float>(renderer->getTextureHeight(handle));
    imageWidth = static_cast<float>(renderer->getTextureImgWidth(handle));
    imageHeight = static_cast<float>(renderer->getTextureImgHeight(handle));
}

std::string CResourceImage::getType() {
    return "CResourceImage";
}

const ParamTable& CResourceImage::params() const {
    using Self = CResourceImage;
    // Every key but src takes frame timing; src takes load timing, since init reads it.
    const auto frame = ParamTiming::Frame;
    static const ParamTable table{
        colourParams<&Self::color>(),
        {
            blendingParam<&Self::blendEnabled, &Self::blendIndex>(),
            {"src", ParamKind::File, "", {}, ParamTiming::Load, "the picture file", setField<&Self::imagePath>},
            {"speed_x",
             ParamKind::Real,
             "0",
             {},
             frame,
             "pixels per second to the right, from the effect's start",
             setField<&Self::speedX>},
            {"speed_y",
             ParamKind::Real,
             "0",
             {},
             frame,
             "pixels per second upwards, from the effect's start",
             setField<&Self::speedY>},
            {"ini_pos_x",
             ParamKind::Real,
             "0",
             {},
             frame,
             "centre's offset from the window's centre, pixels",
             setField<&Self::iniPosX>},
            {"ini_pos_y",
             ParamKind::Real,
             "0",
             {},
             frame,
             "centre's offset from the window's centre, pixels",
             setField<&Self::iniPosY>},
            {"scale_x", ParamKind::Real, "1", {}, frame, "horizontal scale", setField<&Self::scaleX>},
            {"scale_y", ParamKind::Real, "1", {}, frame, "vertical scale", setField<&Self::scaleY>},
            {"stretch",
             ParamKind::Flag,
             "no",
             {},
             frame,
             "\"yes\" draws the picture over the whole window",
             setField<&Self::stretch>},
        },
    };
    return table;
}

ResourceNeeds CResourceImage::needs() const {
    // Always returns one picture entry, for src, even when imagePath is empty.
    return {{{NeededFile::Kind::Picture, "picture", imagePath, "src", imagePath}}, {}};
}
