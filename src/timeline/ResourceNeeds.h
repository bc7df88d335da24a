#pragma once
#include <cstddef>
#include <string>
#include <vector>

// A file a resource's init reads, as its parameters named it.
struct NeededFile {
    enum class Kind {
        Picture,    // decoded as a picture (TGA, PNG, JPEG, BMP)
        HeightMap,  // raw bytes, of which `bytesRead` are read
        Text,       // read whole as text (a shader), when it is no larger than its bound
    };
    Kind kind;
    // What it is, for messages: "picture", "flip-book frame", "height map".
    const char* what;
    // As init opens it, relative to the demo folder; empty when no parameter named one.
    std::string path;
    // The parameter that named it and the text it was given, so a message can point at it.
    const char* keyword;
    std::string value;
    // Height maps: how many bytes the declared size reads.
    std::size_t bytesRead = 0;
};

// What a resource takes from outside its own parameters, as the parameters it received so
// far leave it: the files its init will read and the resources its start looks up by id.
// The script check reports a missing one before the demo plays.
struct ResourceNeeds {
    std::vector<NeededFile> files;
    std::vector<std::string> resourceIds;
};
