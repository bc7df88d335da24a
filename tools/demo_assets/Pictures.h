// The sample demo's pictures. Each writer returns false when its file cannot be written.
#pragma once
#include <string>

bool writeLoaderPicture(const std::string& path);    // the loading screen, TGA
bool writeTitlePicture(const std::string& path);     // "QUORVANE / FIRST LIGHT" on transparency, TGA
bool writeGreetingsBanner(const std::string& path);  // "GREETINGS" on transparency, TGA
bool writeHorizonPicture(const std::string& path);   // sunrise over mountains, PNG
// The flip-book: frame k of `frameCount` of turning sun rays, TGA; the last frame leads
// back into the first.
bool writeRaysFrame(const std::string& path, int frame, int frameCount);
bool writeSnowFlake(const std::string& path);         // soft white disc with alpha, TGA
bool writeDotMatrixPicture(const std::string& path);  // a 4 x 4 pattern, TGA
