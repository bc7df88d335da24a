#include "CFrequencyAnalyser.h"
#include "CSoundSystem.h"
#include "ScopedEnv.h"
#include "SongWriter.h"

#include <sndfile.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

// A child process started with extra environment variables and, if given, its standard
// output in a file; stopped with `signal` and reaped by the destructor.
class ChildProcess {
public:
    ChildProcess(const std::vector<std::string>& arguments, const std::vector<std::string>& extraEnv,
                 const std::string& outputPath = "", int stopSignal = SIGTERM)
        : stopSignal(stopSignal) {
        std::vector<std::string> env(extraEnv);
        for (char** entry = environ; *entry; entry++) {
            env.push_back(*entry);
        }
        std::vector<char*> argv;
        for (const std::string& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (const std::string& entry : env) {
            envp.push_back(const_cast<char*>(entry.c_str()));
        }
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (!outputPath.empty()) {
            posix_spawn_file_actions_addopen(&actions, 1, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        }
        if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) {
            pid = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
    }
    ~ChildProcess() { stop(); }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return pid > 0; }
    bool running() { return pid > 0 && waitpid(pid, nullptr, WNOHANG) == 0; }
    void stop() {
        if (pid > 0) {
            kill(pid, stopSignal);
            waitpid(pid, nullptr, 0);
            pid = -1;
        }
    }

private:
    pid_t pid = -1;
    int stopSignal;
};

// A PulseAudio server of this test's own, with a null sink: sound really flows through
// it and can be recorded from the sink's monitor. Its runtime directory is private, so
// it neither finds nor disturbs another server on the machine.
class PrivatePulseServer {
public:
    explicit PrivatePulseServer(const std::string& directory)
        : socketPath(directory + "/native"),
          server({"pulseaudio", "--daemonize=no", "--exit-idle-time=-1", "--disallow-exit", "--system=false",
                  "--disable-shm=yes", "--log-level=error", "-n",
                  "--load=module-null-sink sink_name=quorvane_null rate=44100 channels=2",
                  "--load=module-native-protocol-unix auth-anonymous=1 socket=" + socketPath},
                 {"PULSE_RUNTIME_PATH=" + directory, "PULSE_STATE_PATH=" + directory, "HOME=" + directory,
                  "XDG_CONFIG_HOME=" + directory}) {}

    std::string address() const { return "unix:" + socketPath; }

    // Waits for the server to answer; on failure says why.
    bool ready(std::string& failure) {
        if (!server.started()) {
            failure = "pulseaudio could not be started (is it installed?)";
            return false;
        }
        std::string probe = "pactl --server=" + address() + " info >/dev/null 2>&1";
        for (int attempt = 0; attempt < 100; attempt++) {
            if (!server.running()) {
                failure = "pulseaudio exited at start-up";
                return false;
            }
            if (std::system(probe.c_str()) == 0) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        failure = "pulseaudio did not answer within 10 s";
        return false;
    }

    void stop() { server.stop(); }

private:
    std::string socketPath;
    ChildProcess server;
};

// A private server started for each test, and the player's sound layer pointed at it.
class PulseAudioOutput : public ::testing::Test {
protected:
    void SetUp() override {
        mkdir(dir.path("pulse").c_str(), 0700);
        pulse.reset(new PrivatePulseServer(dir.path("pulse")));
        std::string failure;
        if (!pulse->ready(failure)) {
            // In CI the sound path must be proven; elsewhere a machine may lack PulseAudio.
            const char* ci = std::getenv("CI");
            if (ci && std::string(ci) == "true") {
                FAIL() << failure;
            }
            GTEST_SKIP() << "No PulseAudio server for the real sound path: " << failure;
        }
        driver.reset(new ScopedEnv("SDL_AUDIODRIVER", "pulseaudio"));
        server.reset(new ScopedEnv("PULSE_SERVER", pulse->address()));
    }

    // Waits until the position reaches `ms`, for at most `timeoutSeconds`.
    bool waitForPosition(CSoundSystem& sound, CSoundStream* stream, int64_t ms, int timeoutSeconds) {
        auto start = std::chrono::steady_clock::now();
        while (sound.streamTime(stream) < ms) {
            if (std::chrono::steady_clock::now() - start > std::chrono::seconds(timeoutSeconds)) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }

    ScratchDir dir;
    std::unique_ptr<PrivatePulseServer> pulse;
    std::unique_ptr<ScopedEnv> driver;
    std::unique_ptr<ScopedEnv> server;
};

TEST_F(PulseAudioOutput, AToneReallyComesOutOfTheSink) {
    std::string songPath = dir.path("tone.wav");
    ASSERT_TRUE(writeToneSong(songPath, {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 8.0, 1000.0, 0.5}));
    std::string recordingPath = dir.path("recording.raw");
    ChildProcess recorder({"parec", "--server=" + pulse->address(), "--device=quorvane_null.monitor", "--format=s16le",
                           "--rate=44100", "--channels=2", "--raw", "--latency-msec=20"},
                          {}, recordingPath, SIGINT);
    ASSERT_TRUE(recorder.started()) << "parec could not be started";

    CSoundSystem sound;
    ::testing::internal::CaptureStdout();
    ASSERT_TRUE(sound.start(44100, 2));
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "") << "the device opened, so sound is on";
    CSoundStream* stream = sound.openStream(songPath);
    ASSERT_NE(stream, nullptr);
    ASSERT_TRUE(sound.playStream(stream));
    // The position follows what the sink consumes (a fresh null sink may take a second
    // to start), so once it reads 1.5 s that much tone has gone through.
    ASSERT_TRUE(waitForPosition(sound, stream, 1500, 8)) << "the sink never consumed 1.5 s of song";
    // Let the sink's monitor deliver what was played, then stop recording.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    double heardSeconds = sound.streamTime(stream) * 0.001;
    recorder.stop();
    sound.shutDown();

    std::string recorded = dir.read("recording.raw");
    std::vector<int16_t> recording(recorded.size() / 4 * 2);
    std::memcpy(recording.data(), recorded.data(), recording.size() * sizeof(int16_t));
    int64_t frames = int64_t(recording.size() / 2);
    CFrequencyAnalyser spectrum;
    int toneWindows = 0;
    float loudest = 0.0f;
    for (int64_t end = CFrequencyAnalyser::windowSize; end <= frames; end += CFrequencyAnalyser::windowSize) {
        spectrum.analyse(recording.data(), 2, frames, end);
        const float* magnitudes = spectrum.magnitudes();
        // 1 kHz lies between bins 23 and 24 (43.07 Hz apart).
        int peak = int(std::max_element(magnitudes, magnitudes + CFrequencyAnalyser::binCount) - magnitudes);
        if ((peak == 23 || peak == 24) && magnitudes[peak] > 0.3f) {
            toneWindows++;
        }
        loudest = std::max(loudest, magnitudes[peak]);
    }
    // 1.5 s of song is 64 windows; allow for the last one not yet through the monitor.
    EXPECT_GE(toneWindows, 55) << "recorded " << frames << " frames, loudest peak " << loudest;
    // What came out matches the position the player reported as heard.
    double recordedSeconds = toneWindows * double(CFrequencyAnalyser::windowSize) / 44100.0;
    EXPECT_NEAR(recordedSeconds, heardSeconds, 0.1);
}

TEST_F(PulseAudioOutput, ASoundServerThatGoesAwayLeavesTheClockRunningToTheEnd) {
    std::string songPath = dir.path("tone.wav");
    const double songSeconds = 2.0;
    ASSERT_TRUE(writeToneSong(songPath, {SF_FORMAT_WAV | SF_FORMAT_PCM_16, songSeconds}));
    CSoundSystem sound;
    ::testing::internal::CaptureStdout();
    ASSERT_TRUE(sound.start(44100, 2));
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    CSoundStream* stream = sound.openStream(songPath);
    ASSERT_NE(stream, nullptr);
    ASSERT_TRUE(sound.playStream(stream));
    ASSERT_TRUE(waitForPosition(sound, stream, 1000, 8));
    pulse->stop();
    int64_t lostAt = sound.streamTime(stream);
    // The rest of the song, about 1 s, plays on in real time, silently.
    auto lost = std::chrono::steady_clock::now();
    EXPECT_TRUE(waitForPosition(sound, stream, sound.streamLengthMs(stream), 5))
        << "stuck at " << sound.streamTime(stream);
    double rest = std::chrono::duration<double>(std::chrono::steady_clock::now() - lost).count();
    EXPECT_NEAR(rest, songSeconds - lostAt * 0.001, 0.3);
}
