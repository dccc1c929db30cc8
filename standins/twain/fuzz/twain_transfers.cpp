// Whatever a TWAIN application hands the source over SANE's test device, in whatever order (capabilities,
// layouts, file set-ups, strips of any length, transfers, pending transfers), the source answers within what
// it was given, every strip fits its buffer and lies inside the image, and closing the source leaves nothing
// behind.

#include "common/twain.h"
#include "platform/dialogs/message_box.h"
#include "platform/kernel/census.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/memory.h"
#include "platform/kernel/module.h"
#include "platform/user/user.h"

#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <sane/sane.h>
#include <span>
#include <unistd.h>
#include <vector>

namespace {

/// The input as the operands of the calls; past its end every operand is 0.
class Operands {
public:
    explicit Operands(std::span<const uint8_t> bytes) : bytes_(bytes) {}
    bool more() const { return at_ < bytes_.size(); }
    uint8_t byte() { return at_ < bytes_.size() ? bytes_[at_++] : 0; }
    uint16_t word() { return static_cast<uint16_t>(byte() | byte() << 8); }
    uint32_t dword() { return word() | uint32_t{word()} << 16; }
    template <size_t N>
    const auto& pick(const std::array<uint16_t, N>& choices)
    {
        return choices[byte() % N];
    }

private:
    std::span<const uint8_t> bytes_;
    size_t at_ = 0;
};

constexpr std::array<uint16_t, 13> kCapabilities{
    CAP_XFERCOUNT,    ICAP_PIXELTYPE,   ICAP_UNITS,       ICAP_XFERMECH,        CAP_FEEDERENABLED,
    CAP_FEEDERLOADED, CAP_EXTENDEDCAPS, CAP_AUTOFEED,     ICAP_IMAGEFILEFORMAT, ICAP_XRESOLUTION,
    ICAP_YRESOLUTION, ICAP_PIXELFLAVOR, ICAP_PLANARCHUNKY};
constexpr std::array<uint16_t, 5> kContainers{TWON_ONEVALUE, TWON_ENUMERATION, TWON_RANGE, TWON_ARRAY, 0};
constexpr std::array<uint16_t, 6> kGets{MSG_GET, MSG_GETCURRENT, MSG_GETDEFAULT, MSG_RESET, MSG_SET, 0};

/// A directory of this process, removed when it ends: SANE's configuration, the profiles, the files.
struct Home {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("quintavo-twain-fuzz-" + std::to_string(getpid()));
    Home()
    {
        std::filesystem::create_directories(path);
        std::ofstream(path / "dll.conf") << "test\n";
        std::ofstream(path / "test.conf") << "number_of_devices 1\nresolution 25.0\n";
        setenv("SANE_CONFIG_DIR", path.c_str(), 1);
        setenv("XDG_CONFIG_HOME", path.c_str(), 1);
        qv::useVirtualClock();
        keepBackendLoaded();
    }

    /// SANE's test backend loses a few bytes at every open; kept loaded, it can be named by the leak
    /// check, which lets it pass.
    static void keepBackendLoaded()
    {
        SANE_Handle handle = nullptr;
        if (sane_init(nullptr, nullptr) != SANE_STATUS_GOOD)
            std::abort();
        if (sane_open("test:0", &handle) != SANE_STATUS_GOOD ||
            !dlopen("libsane-test.so.1", RTLD_NOW | RTLD_NOLOAD))
            std::abort();
        sane_close(handle);
        sane_exit();
    }
    ~Home()
    {
        std::error_code error;
        std::filesystem::remove_all(path, error);
    }
};

const Home& home()
{
    static const Home made;
    return made;
}

class Application {
public:
    Application()
        : module_(LoadLibrary("TWAIN.DLL")),
          entry_(qv::findExport<decltype(DSM_ENTRY)>(module_.get(), "DSM_ENTRY")),
          parent_(CreateWindow("STATIC", "Application", WS_POPUP, 0, 0, 200, 100, {}, {}, {}))
    {
        if (!entry_)
            std::abort();
        std::strcpy(application_.ProductName, "Fuzzed");
        application_.SupportedGroups = DG_SUPPORTED;
        HWND parent = parent_.get();
        std::strcpy(source_.ProductName, "test:0");
        if (manager(DAT_PARENT, MSG_OPENDSM, &parent) != TWRC_SUCCESS ||
            manager(DAT_IDENTITY, MSG_OPENDS, &source_) != TWRC_SUCCESS)
            std::abort();
    }
    ~Application()
    {
        TW_USERINTERFACE ui{.ShowUI = 0, .hParent = parent_.get()};
        TW_PENDINGXFERS pending{};
        (*this)(DG_CONTROL, DAT_PENDINGXFERS, MSG_ENDXFER, &pending);
        (*this)(DG_CONTROL, DAT_PENDINGXFERS, MSG_RESET, &pending);
        (*this)(DG_CONTROL, DAT_USERINTERFACE, MSG_DISABLEDS, &ui);
        HWND parent = parent_.get();
        if (manager(DAT_IDENTITY, MSG_CLOSEDS, &source_) != TWRC_SUCCESS ||
            manager(DAT_PARENT, MSG_CLOSEDSM, &parent) != TWRC_SUCCESS)
            std::abort();
    }
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    TW_UINT16 operator()(TW_UINT32 group, TW_UINT16 type, TW_UINT16 message, void* data)
    {
        return entry_(&application_, &source_, group, type, message, data);
    }
    HWND parent() const { return parent_.get(); }

    TW_IMAGEINFO page{};

    /// What an application's loop does while the source is up: hands it every waiting message.
    void pump()
    {
        MSG message{.hwnd = parent_.get(), .message = WM_NULL};
        for (int turns = 0; turns < 100 && (turns == 0 || PeekMessage(&message, {}, 0, 0, PM_REMOVE));
             ++turns) {
            TW_EVENT event{&message, MSG_NULL};
            if ((*this)(DG_CONTROL, DAT_EVENT, MSG_PROCESSEVENT, &event) == TWRC_NOTDSEVENT)
                DispatchMessage(&message);
        }
    }

private:
    TW_UINT16 manager(TW_UINT16 type, TW_UINT16 message, void* data)
    {
        return entry_(&application_, nullptr, DG_CONTROL, type, message, data);
    }

    qv::Library module_;
    decltype(DSM_ENTRY)* entry_;
    qv::OwnedWindow parent_;
    TW_IDENTITY application_{};
    TW_IDENTITY source_{};
};

void capability(Application& twain, Operands& in)
{
    TW_CAPABILITY request{in.pick(kCapabilities), in.pick(kContainers)};
    const TW_UINT16 message = in.pick(kGets);
    if (message == MSG_SET) {
        std::vector<uint8_t> bytes(in.byte() % 48);
        for (uint8_t& byte : bytes)
            byte = in.byte();
        request.hContainer = GlobalAlloc(GHND, bytes.size());
        if (const qv::Locked<uint8_t> block(request.hContainer); block && !bytes.empty())
            std::memcpy(block.items().data(), bytes.data(), bytes.size());
        twain(DG_CONTROL, DAT_CAPABILITY, MSG_SET, &request);
        GlobalFree(request.hContainer);
        return;
    }
    if (twain(DG_CONTROL, DAT_CAPABILITY, message, &request) == TWRC_SUCCESS)
        GlobalFree(request.hContainer);
}

void layout(Application& twain, Operands& in)
{
    TW_IMAGELAYOUT frame{};
    for (TW_FIX32* edge : {&frame.Frame.Left, &frame.Frame.Top, &frame.Frame.Right, &frame.Frame.Bottom})
        *edge = {static_cast<TW_INT16>(in.word()), in.word()};
    twain(DG_IMAGE, DAT_IMAGELAYOUT, in.byte() % 2 ? MSG_SET : MSG_GET, &frame);
}

/// A file inside the home, or a name without its terminating zero.
void fileSetup(Application& twain, Operands& in)
{
    TW_SETUPFILEXFER setup{};
    setup.Format = in.byte() % 2 ? TWFF_BMP : static_cast<TW_UINT16>(in.byte() % 4);
    if (in.byte() % 8 == 0)
        std::memset(setup.FileName, 'a', sizeof setup.FileName);
    else
        std::strcpy(setup.FileName, (home().path / ("page" + std::to_string(in.byte() % 3))).c_str());
    twain(DG_CONTROL, DAT_SETUPFILEXFER, in.byte() % 2 ? MSG_SET : MSG_GET, &setup);
}

/// The page that waits, as the source describes it before its transfer starts; kept for the strips.
void imageInfo(Application& twain)
{
    TW_IMAGEINFO info{};
    if (twain(DG_IMAGE, DAT_IMAGEINFO, MSG_GET, &info) == TWRC_SUCCESS)
        twain.page = info;
}

/// A strip of any length into a buffer of exactly that length; what comes back must lie inside both.
void strip(Application& twain, Operands& in)
{
    imageInfo(twain);
    const TW_IMAGEINFO& info = twain.page;
    const uint32_t length = in.dword() % (1U << 16);
    std::vector<uint8_t> buffer(length);
    TW_IMAGEMEMXFER strip{
        .Memory = {TWMF_APPOWNS | TWMF_POINTER, length, in.byte() % 16 ? buffer.data() : nullptr}};
    const TW_UINT16 answer = twain(DG_IMAGE, DAT_IMAGEMEMXFER, MSG_GET, &strip);
    if (answer != TWRC_SUCCESS && answer != TWRC_XFERDONE)
        return;
    if (strip.BytesWritten > length || strip.BytesWritten != uint64_t{strip.Rows} * strip.BytesPerRow)
        std::abort();
    const bool described = info.ImageLength > 0; // not when a native transfer took the page first
    if (described && (uint64_t{strip.YOffset} + strip.Rows > static_cast<uint64_t>(info.ImageLength) ||
                      strip.Columns != static_cast<uint32_t>(info.ImageWidth)))
        std::abort();
}

void native(Application& twain)
{
    TW_UINT32 handle = 0;
    if (twain(DG_IMAGE, DAT_IMAGENATIVEXFER, MSG_GET, &handle) == TWRC_XFERDONE)
        GlobalFree(HGLOBAL{static_cast<uint16_t>(handle)});
}

void pending(Application& twain, Operands& in)
{
    constexpr std::array<uint16_t, 4> kMessages{MSG_GET, MSG_ENDXFER, MSG_RESET, 0};
    TW_PENDINGXFERS count{};
    twain(DG_CONTROL, DAT_PENDINGXFERS, in.pick(kMessages), &count);
}

/// Presses the source dialog's Scan or Close, as the person would, and lets the application's loop run.
void press(Application& twain, Operands& in)
{
    if (const HWND dialog = FindWindow(nullptr, "test:0"); dialog)
        PostMessage(dialog, WM_COMMAND, in.byte() % 4 ? IDOK : IDCANCEL, 0);
    twain.pump();
}

void enable(Application& twain, Operands& in)
{
    const bool on = in.byte() % 2 != 0;
    TW_USERINTERFACE ui{.ShowUI = static_cast<TW_BOOL>(in.byte() % 4 != 0), .hParent = twain.parent()};
    twain(DG_CONTROL, DAT_USERINTERFACE, on ? MSG_ENABLEDS : MSG_DISABLEDS, &ui);
}

void step(Application& twain, Operands& in)
{
    TW_SETUPMEMXFER memory{};
    switch (in.byte() % 12) {
    case 0:
    case 1:
        return capability(twain, in);
    case 2:
        return layout(twain, in);
    case 3:
        return fileSetup(twain, in);
    case 4:
        return enable(twain, in);
    case 5:
        return press(twain, in);
    case 6:
        return imageInfo(twain);
    case 7:
        return native(twain);
    case 8:
        return strip(twain, in);
    case 9:
        twain(DG_IMAGE, DAT_IMAGEFILEXFER, MSG_GET, nullptr);
        return;
    case 10:
        return pending(twain, in);
    default:
        twain(DG_CONTROL, DAT_SETUPMEMXFER, MSG_GET, &memory);
        return;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    home();
    const qv::MessageBoxHook boxes(
        [](std::string_view, std::string_view, uint16_t style) { return qv::cautiousAnswer(style); });
    const std::vector<std::string> before = qv::liveObjects();
    {
        Application twain;
        Operands in({data, size});
        for (int steps = 0; in.more() && steps < 64; ++steps)
            step(twain, in);
    }
    if (qv::liveObjects() != before)
        std::abort();
    return 0;
}
