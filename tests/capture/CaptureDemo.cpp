/*
 * Writes the capture tests' demo into a folder: a 16-bit PCM WAV tone song, two TGA pictures and
 * an XML script whose timeline lengths follow the song's length.
 */
#include "CaptureDemo.h"

#include "SongWriter.h"

#include <sndfile.h>

#include <stdexcept>
#include <string>

void writeCaptureDemo(const DemoFolder& folder, double songSeconds) {
    ToneSong song{SF_FORMAT_WAV | SF_FORMAT_PCM_16, songSeconds};
    song.frequency = toneFrequency;
    song.silence = toneStart;
    // Throws so that a test stops before starting a player on a demo without its song.
    if (!writeToneSong(folder.path() + "/data/song.wav", song)) throw std::runtime_error("cannot write the song");
    folder.writeTga("data/loader.tga", 16, 16, 0, 0, 0);
    folder.writeTga("data/square.tga", 40, 40, 0, 255, 0);
    // std::to_string prints six decimals, so 2.0 becomes "2.000000"; it is every whole-song length
    // and the red plane's fade-in.
    const std::string length = std::to_string(songSeconds);
    // Layers 0 to 3 draw in order, and each coloured layer is blended with "over"; the blue plane
    // lasts from 1 s to 2 s.
    folder.writeScript(
        R"(<script><config><param name="song" value="data/song.wav"/>)"
        R"(<param name="screenwidth" value="160"/><param name="screenheight" value="120"/></config>)"
        R"(<globals><blendings><b name="over" src="SRC_ALPHA" dst="ONE_MINUS_SRC_ALPHA"/></blendings></globals>)"
        R"(<resources><r type="empty" id="clear"/>)"
        R"(<r type="colorplane" id="red" r="1" g="0" b="0" blending="over"/>)"
        R"(<r type="colorplane" id="blue" r="0" g="0" b="1" blending="over"/>)"
        R"(<r type="image" id="square" src="data/square.tga" blending="over"/></resources>)"
        R"(<timeline><e resource="clear" layer="0" length=")" +
        length +
        R"("/>)"
        R"(<e resource="red" layer="1" length=")" +
        length + R"(" fadein=")" + length +
        R"("/>)"
        R"(<e resource="blue" layer="2" start="1" length="1" fadein="0.5" fadeout="0.5"/>)"
        R"(<e resource="square" layer="3" length=")" +
        length +
        R"(">)"
        R"(<param name="ini_pos_y" value="25"/><param name="speed_x" value="10"/></e></timeline></script>)");
}
