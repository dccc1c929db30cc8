// Every fault switch of every simulated frame grabber, alone and at each exchange of a session of the
// captures that people make: a snap, a frame of live video, an average and a time lapse. Whatever strikes,
// the driver answers a documented failure or the picture that the board's memory holds, leaves nothing
// behind, and its next capture without the fault is the camera's own picture.
#include "acquisition/grabbers/testing/driver_checks.h"
#include "common/acquire.h"
#include "common/image.h"
#include "formats/library/toviff.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/module.h"
#include "platform/kernel/path.h"
#include "platform/kernel/profile.h"
#include "platform/kernel/scope.h"
#include "platform/machine/power.h"
#include "testing/hardware_pictures.h"
#include "testing/machine.h"
#include "testing/scratch.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv::test {
namespace {

using ::testing::AnyOf;

/// The exports of one build of the driver, found as a front end finds them.
struct Acquire {
    explicit Acquire(const std::string& build) : module(LoadLibrary(build)) {}

    template <class Function>
    Function* entry(std::string_view name) const
    {
        return findExport<Function>(module.get(), name);
    }

    Library module;
    decltype(&ACQOPEN) open = entry<decltype(ACQOPEN)>("ACQOPEN");
    decltype(&ACQCLOSE) close = entry<decltype(ACQCLOSE)>("ACQCLOSE");
    decltype(&ACQSNAP) snap = entry<decltype(ACQSNAP)>("ACQSNAP");
    decltype(&ACQSTART) start = entry<decltype(ACQSTART)>("ACQSTART");
    decltype(&ACQFREEZE) freeze = entry<decltype(ACQFREEZE)>("ACQFREEZE");
    decltype(&ACQGETIMAGE) getImage = entry<decltype(ACQGETIMAGE)>("ACQGETIMAGE");
    decltype(&ACQADD) add = entry<decltype(ACQADD)>("ACQADD");
    decltype(&ACQTIMELAPSE) timeLapse = entry<decltype(ACQTIMELAPSE)>("ACQTIMELAPSE");
};

/// A fault switch, and the exchanges of a session at which it can strike: a snap, a live frame, an average
/// of two and a time lapse of two, counted in the unit that the board's header gives. None for a switch that
/// strikes whenever it is on. A fault at the exchange after them would strike the capture that must be good.
struct Switch {
    std::string_view name;
    int exchanges;
};

/// A board as the sweep plugs it in, and the picture that its driver delivers.
struct Board {
    std::string_view build;
    /// The machine's configuration, ending in the board's section, to which the faults are added.
    std::string_view machine;
    /// The switches that the board offers besides absent.
    std::vector<Switch> switches;
    int width;
    int height;
    int channels;
    /// The bits of a sample that the board's pixels keep.
    int kept = 0xFF;
};

// The units: a grab (Scorpion, IP-8, MFG), a snap (PCgrab, whose memory runs out at the open), a field
// waited for (Targa+), a freeze (SNAPplus), a grab or stop (Oculus), an acquisition or allocation (DT3851)
// and a packet that the board sends (MS-900; its short and long packets only while it boots).
const Board kBoards[] = {
    {"acqscorpion", "[Grabber]\nDevice=scorpion\nModule=stbdll\n", {{"busy", 6}}, 640, 480, 1},
    {"acqpcgrab", "[Grabber]\nDevice=pcgrab\nModule=mvwpcg\n", {{"busy", 5}, {"memory", 0}}, 768, 512, 1},
    {"acqtarga", "[Grabber]\nDevice=targa\nModule=tpdll\n", {{"busy", 17}}, 512, 480, 3, 0xF8},
    {"acqip8", "[Grabber]\nDevice=ip8\nModule=mxboard\n", {{"busy", 6}}, 640, 480, 1},
    {"acqsnapplus", "[Grabber]\nDevice=snapplus\nModule=snap\n", {{"busy", 6}}, 640, 480, 3},
    {"acqoculus", "[Grabber]\nDevice=oculus\nModule=odxtcx\n", {{"busy", 6}}, 640, 480, 1},
    {"acqms900",
     "[Machine]\nKeys=y\n[Grabber]\nDevice=ms900\nModule=ms900board\nWidth=64\nHeight=4\n",
     {{"busy", 89}, {"short", 89}, {"long", 89}},
     64,
     4,
     1},
    {"acqdt3851", "[Grabber]\nDevice=dt3851\nModule=dt51dll\n", {{"busy", 16}, {"memory", 16}}, 640, 480, 1},
    {"acqmfg", "[Grabber]\nDevice=mfg\nModule=mfgmm\n", {{"busy", 5}}, 640, 480, 1},
};

struct SweepCase {
    const Board* board;
    std::string fault; ///< "busy", or "busy@3"
};

std::vector<SweepCase> everyCase()
{
    std::vector<SweepCase> cases;
    for (const Board& board : kBoards) {
        cases.push_back({&board, "absent"});
        for (const Switch& each : board.switches) {
            const std::string name(each.name);
            cases.push_back({&board, name});
            for (int n = 1; n <= each.exchanges; ++n)
                cases.push_back({&board, name + "@" + std::to_string(n)});
        }
    }
    return cases;
}

std::string caseName(const ::testing::TestParamInfo<SweepCase>& info)
{
    std::string name = std::string(info.param.board->build.substr(3)) + "_" + info.param.fault;
    std::replace(name.begin(), name.end(), '@', '_');
    return name;
}

/// What a board's memory holds: a frame of the camera, or nothing since power-on (zeros).
using Held = std::optional<uint32_t>;

/// Sample c of pixel (x, y) of a memory that holds the frame.
int pixel(const Board& board, Held frame, int x, int y, int c)
{
    return frame ? expectedCameraSample(*frame, x, y, board.channels == 1 ? 0 : c) & board.kept : 0;
}

/// A delivered picture's samples, line by line, each pixel's channels together.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> samples;

    int at(const Board& board, int x, int y, int c) const
    {
        return samples[(static_cast<size_t>(y) * width + x) * board.channels + c];
    }
};

Picture pictureOf(const Board& board, ImageId image)
{
    const OpenInstance instance(image, IMA_READ);
    Picture picture{instance.width(), instance.height(), {}};
    for (int y = 0; instance && y < picture.height; ++y) {
        const std::span<const uint8_t> line = instance.line<uint8_t>(y);
        picture.samples.insert(picture.samples.end(), line.begin(),
                               line.begin() + static_cast<std::ptrdiff_t>(picture.width * board.channels));
    }
    return picture;
}

Picture pictureOf(const Board& board, const std::string& path)
{
    ImageFileDesc desc{"FMTTIFF.DLL"};
    if (TOVIFFOPEN(&desc, path.c_str(), IFFMODE_READ) != IFF_OK)
        return {};
    const AtScopeEnd close([&] { TOVIFFCLOSE(&desc); });
    Picture picture{desc.width, desc.height, {}};
    std::vector<uint8_t> line(static_cast<size_t>(desc.width) * board.channels);
    for (int y = 0; y < desc.height; ++y) {
        if (TOVIFFREAD(&desc, line.data(), 1) != IFF_OK)
            return {};
        picture.samples.insert(picture.samples.end(), line.begin(), line.end());
    }
    return picture;
}

/// Whether the picture is the mean of the memories, as averaging makes it.
bool isMeanOf(const Board& board, const Picture& picture, const std::vector<Held>& memories)
{
    if (picture.width != board.width || picture.height != board.height || picture.samples.empty())
        return false;
    for (int y = 0; y < board.height; ++y)
        for (int x = 0; x < board.width; ++x)
            for (int c = 0; c < board.channels; ++c) {
                int sum = 0;
                for (const Held memory : memories)
                    sum += pixel(board, memory, x, y, c);
                if (picture.at(board, x, y, c) != sum / static_cast<int>(memories.size()))
                    return false;
            }
    return true;
}

bool holds(const Board& board, const Picture& picture, Held memory)
{
    return isMeanOf(board, picture, {memory});
}

/// What the memory holds as far as the captures show it: a frame, or after an average that a board made on
/// its own, that average, which a grab that fails leaves in place.
struct Memory {
    Held frame;
    std::optional<Picture> averaged;
};

bool shows(const Board& board, const Picture& picture, const Memory& memory)
{
    const bool isAverage = memory.averaged && picture.width == memory.averaged->width &&
                           picture.height == memory.averaged->height &&
                           picture.samples == memory.averaged->samples;
    return isAverage || holds(board, picture, memory.frame);
}

/// The frame that the picture holds whole, found among the frames up to `last`.
std::optional<Held> frameOf(const Board& board, const Picture& picture, uint32_t last)
{
    if (holds(board, picture, std::nullopt))
        return Held{};
    if (picture.width != board.width || picture.height != board.height || picture.samples.empty())
        return std::nullopt;
    for (uint32_t frame = 0; frame <= last; ++frame) {
        if (picture.at(board, 1, 1, 0) == pixel(board, frame, 1, 1, 0) && holds(board, picture, frame))
            return Held{frame};
    }
    return std::nullopt;
}

/// The memories that `count` snaps may have averaged while the frames `grabbed` landed in order: each snap
/// reads what the memory holds then, the frame before them all or one that landed since the snap before. A
/// snap that failed reads the same as the one before it; a board that averaged on its own and gave up, or
/// that was started again during a snap, grabbed frames that no snap read. The last snap reads the last.
std::vector<std::vector<Held>> possibleSnaps(int count, Held before, const std::vector<uint32_t>& grabbed)
{
    std::vector<Held> states{before};
    states.insert(states.end(), grabbed.begin(), grabbed.end());
    std::vector<std::vector<Held>> all;
    std::vector<size_t> chosen(static_cast<size_t>(count), 0);
    for (;;) {
        // The last snap reads what the memory holds at the end.
        if (chosen.back() + 1 == states.size()) {
            std::vector<Held> memories;
            for (const size_t index : chosen)
                memories.push_back(states[index]);
            all.push_back(std::move(memories));
        }
        // The next non-decreasing choice of states.
        size_t i = chosen.size();
        while (i > 0 && chosen[i - 1] + 1 == states.size())
            --i;
        if (i == 0)
            return all;
        ++chosen[i - 1];
        std::fill(chosen.begin() + static_cast<std::ptrdiff_t>(i), chosen.end(), chosen[i - 1]);
    }
}

/// Every build stays loaded for the whole sweep, as a front end keeps its driver, and ODX.INI beside the
/// desktop's profile names the Oculus TCX's board driver.
class FaultSweep : public ::testing::TestWithParam<SweepCase> {
protected:
    static void SetUpTestSuite()
    {
        WritePrivateProfileString("ODX", "Driver", "odxtcx.dll", driverList());
        for (const Board& each : kBoards)
            drivers().emplace_back(std::make_unique<Acquire>(std::string(each.build)));
    }

    static void TearDownTestSuite()
    {
        drivers().clear();
        WritePrivateProfileString("ODX", "Driver", std::nullopt, driverList());
    }

    static std::string driverList() { return joinPath(configurationDirectory(), "ODX.INI"); }

    static std::vector<std::unique_ptr<Acquire>>& drivers()
    {
        static std::vector<std::unique_ptr<Acquire>> loaded;
        return loaded;
    }

    const Board& board = *GetParam().board;
    const Acquire& acquire = *drivers()[static_cast<size_t>(GetParam().board - std::begin(kBoards))];
    DriverLog log{"Grabber"};
    /// What the board's memory holds, as far as the captures so far show it.
    Memory memory;
    size_t known = 0;

    std::string configuration(std::string_view fault) const
    {
        return std::string(board.machine) + "Faults=" + std::string(fault) + "\n";
    }

    /// The frames that the board grabbed since the last look.
    std::vector<uint32_t> newFrames()
    {
        const std::vector<uint32_t> all = log.grabbedFrames();
        std::vector<uint32_t> fresh(all.begin() + static_cast<std::ptrdiff_t>(std::min(known, all.size())),
                                    all.end());
        known = all.size();
        return fresh;
    }

    /// After a grab the memory holds its frame; after one that failed, what it held before.
    Memory afterGrab()
    {
        const std::vector<uint32_t> fresh = newFrames();
        if (!fresh.empty())
            memory = {fresh.back(), std::nullopt};
        return memory;
    }

    /// The driver's answer must be an image of the memory.
    void expectImageOf(int16_t answer, const Memory& held)
    {
        ASSERT_GT(answer, 0) << "no image";
        const OwnedImage image(ImageId{answer});
        EXPECT_TRUE(shows(board, pictureOf(board, image.get()), held))
            << "the image is not what the memory held: frame "
            << (held.frame ? std::to_string(*held.frame) : "of power-on");
    }

    void snapOnce()
    {
        acquire.snap();
        expectImageOf(acquire.getImage(-1), afterGrab());
    }

    /// Live video lands frames in the memory without telling which: the image must be one whole frame.
    void liveFrame()
    {
        acquire.start();
        acquire.freeze();
        const int16_t answer = acquire.getImage(-1);
        ASSERT_GT(answer, 0) << "no image";
        const OwnedImage image(ImageId{answer});
        const std::optional<Held> frame = frameOf(board, pictureOf(board, image.get()),
                                                  static_cast<uint32_t>(milliseconds() * 30 / 1000 + 2));
        ASSERT_TRUE(frame) << "live video left no whole frame";
        memory = {*frame, std::nullopt};
        newFrames();
    }

    void average()
    {
        const Held before = memory.frame;
        const int16_t answer = acquire.add(2, 2, nullptr);
        const std::vector<uint32_t> grabbed = newFrames();
        if (!grabbed.empty())
            memory = {grabbed.back(), std::nullopt};
        if (answer < 0) {
            EXPECT_THAT(answer, AnyOf(IMGERR_NOMEMORY, IMGERR_NOACCESS)) << "averaging";
            return;
        }
        const OwnedImage image(ImageId{answer});
        const Picture picture = pictureOf(board, image.get());
        bool matched = false;
        for (const std::vector<Held>& memories : possibleSnaps(2, before, grabbed))
            matched = matched || isMeanOf(board, picture, memories);
        EXPECT_TRUE(matched) << "the average is not the mean of what the snaps left";
        if (!grabbed.empty())
            memory.averaged = picture;
    }

    struct Series {
        FaultSweep* sweep;
        std::vector<Memory> held;
    };

    static int16_t noteHeldFrame(int16_t /*frame*/, int16_t phase, intptr_t user)
    {
        auto& series = *reinterpret_cast<Series*>(user);
        if (phase == 0)
            series.held.push_back(series.sweep->afterGrab());
        return 0;
    }

    void timeLapse()
    {
        const ScratchDirectory files;
        Series series{this, {}};
        EXPECT_EQ(acquire.timeLapse((files / "F").c_str(), 2, 1, 2, nullptr, noteHeldFrame,
                                    reinterpret_cast<intptr_t>(&series)),
                  ACQTL_DONE);
        ASSERT_EQ(series.held.size(), 2U);
        for (size_t i = 0; i < 2; ++i)
            EXPECT_TRUE(shows(board, pictureOf(board, files / ("F" + std::to_string(i + 1) + ".TIF")),
                              series.held[i]))
                << "file " << i + 1;
    }

    /// The board's wire log, which tells what the fault struck.
    void showLogOnFailure() const
    {
        if (!HasFailure())
            return;
        std::string text;
        for (const std::string& line : machine::wireLog("Grabber"))
            text += line + "\n";
        ADD_FAILURE() << "The board's log:\n" << text;
    }

    /// Every capture once, with the driver open.
    void session()
    {
        snapOnce();
        liveFrame();
        average();
        timeLapse();
    }

    /// A snap that must grab a new frame of the camera.
    void goodSnap()
    {
        acquire.snap();
        ASSERT_EQ(newFrames().size(), 1U) << "no frame grabbed";
        memory = {log.grabbedFrames().back(), std::nullopt};
        expectImageOf(acquire.getImage(-1), memory);
    }
};

TEST_P(FaultSweep, EndsInADocumentedFailureOrTheHeldPictureAndTheNextCaptureIsGood)
{
    ASSERT_TRUE(acquire.module) << board.build;
    const std::string& fault = GetParam().fault;
    {
        const PoweredMachine machine(configuration(fault));
        const AtScopeEnd report([&] { showLogOnFailure(); });
        int16_t opened = acquire.open();
        if (opened != ACQOPEN_OK) {
            EXPECT_THAT(opened, AnyOf(ACQOPEN_NOINIT, ACQOPEN_NOSETTINGS, ACQOPEN_NOFILE, ACQOPEN_NOMEMORY,
                                      ACQOPEN_UNUSABLE, ACQOPEN_NOBOARD));
            opened = acquire.open();
        }
        if (fault == "absent" && opened == ACQOPEN_OK) {
            // A library that cannot tell an empty slot opens, and its pictures are what the bus reads.
            acquire.snap();
            const OwnedImage image(ImageId{acquire.getImage(-1)});
            EXPECT_TRUE(image);
        } else if (opened == ACQOPEN_OK) {
            session();
        }
        if (fault.find('@') != std::string::npos) {
            ASSERT_EQ(opened, ACQOPEN_OK) << "the fault has passed";
            goodSnap();
        }
        acquire.close();
    }
    const PoweredMachine machine(configuration(""));
    memory = {};
    known = 0;
    ASSERT_EQ(acquire.open(), ACQOPEN_OK);
    goodSnap();
    acquire.close();
}

INSTANTIATE_TEST_SUITE_P(EveryBoard, FaultSweep, ::testing::ValuesIn(everyCase()), caseName);

/// The busy switch at the exchange after a session's last, which must strike the snap that follows it.
std::vector<SweepCase> busyAfterEachSession()
{
    std::vector<SweepCase> cases;
    for (const Board& board : kBoards) {
        for (const Switch& each : board.switches)
            if (each.name == "busy")
                cases.push_back({&board, "busy@" + std::to_string(each.exchanges + 1)});
    }
    return cases;
}

class SessionLength : public FaultSweep {};

TEST_P(SessionLength, TheSweptExchangesAreAllThoseOfTheSession)
{
    const PoweredMachine machine(configuration(GetParam().fault));
    const AtScopeEnd report([&] { showLogOnFailure(); });
    ASSERT_EQ(acquire.open(), ACQOPEN_OK);
    session();
    acquire.snap();
    EXPECT_TRUE(newFrames().empty()) << "the session took fewer exchanges than are swept";
    acquire.close();
}

INSTANTIATE_TEST_SUITE_P(EveryBoard, SessionLength, ::testing::ValuesIn(busyAfterEachSession()), caseName);

} // namespace
} // namespace qv::test
