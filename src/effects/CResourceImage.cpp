#include "CResourceImage.h"

#include "BlendingParam.h"
#include "CRender.h"
#include "FlatPicture.h"

#include <iostream>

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
    place.centreX = elapsed * speedX + iniPosX;
    place.centreY = elapsed * speedY + iniPosY;
    place.halfWidth = stretch ? renderer->getWidth() * 0.5f : imageWidth / 2;
    place.halfHeight = stretch ? renderer->getHeight() * 0.5f : imageHeight / 2;
    drawFlatPicture(*renderer, static_cast<unsigned>(textureIndex), {color, alpha, blendEnabled, blendIndex}, place);
}

void CResourceImage::init() {
    textureIndex = renderer->loadTexture(imagePath);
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

void CResourceImage::start() {}

void CResourceImage::deInit() {}

std::string CResourceImage::getType() {
    return "CResourceImage";
}

void CResourceImage::setParam(std::string name, std::string value) {
    ParamReader param(name, value);
    readBlending(param, renderer, blendEnabled, blendIndex) || param.colour(color) ||
        param.text("src", imagePath) || param.real("speed_x", speedX) || param.real("speed_y", speedY) ||
        param.real("ini_pos_x", iniPosX) || param.real("ini_pos_y", iniPosY) ||
        param.real("scale_x", scaleX) || param.real("scale_y", scaleY) || param.flag("stretch", stretch);
}
