#pragma once
#include <string>

// The folder a PNG capture writes its pictures and sound into, held by this capture
// alone: two captures into one folder would mix their frames. The claim is a lock on the
// folder, which the system gives back when the process ends however it ends, so nothing
// is left behind to remove.
class PngFolder {
public:
    PngFolder(std::string folder, bool overwrite) : folder(std::move(folder)), overwrite(overwrite) {}
    // Gives the folder back; removes it when this capture made it and wrote nothing in it.
    ~PngFolder();
    PngFolder(const PngFolder&) = delete;
    PngFolder& operator=(const PngFolder&) = delete;

    // Makes the folder when missing and claims it. False, with `failure` saying why, when
    // it is not a folder, cannot be made or written, another capture holds it, or it
    // holds an earlier capture and --overwrite was not given.
    bool claim(std::string& failure);
    // Removes the earlier capture's pictures and sound (overwriting), so that none of
    // them is mistaken for part of this one.
    bool clearEarlierCapture(std::string& failure);
    // The capture has written into the folder: it stays.
    void keep() { made = false; }

    const std::string& path() const { return folder; }

private:
    std::string folder;
    bool overwrite;
    bool made = false;
    int lock = -1;
};
