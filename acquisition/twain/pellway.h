// What the TWAIN program keeps for its one run: the conversation with the scan extension, the session with
// the Source Manager and its source, the negotiated transfer and the image that goes back.
#pragma once

#include "common/scan_conversation.h"
#include "common/twain.h"
#include "platform/dialogs/dialogs.h"
#include "platform/kernel/module.h"

#include <string>
#include <vector>

namespace qv::pellway {

inline constexpr uint16_t WM_SCANIMAGEREADY = WM_USER + 100;
inline constexpr uint16_t WM_SCANSOURCECLOSED = WM_USER + 101;

enum class ConversationState { Idle, Connected, SettingsReceived, SourceEnabled, Closing };

/// The Source Manager and the one source that the scan extension named.
class SourceSession {
public:
    bool openManager();
    void closeManager();
    bool openSource();
    void closeSource();
    bool enable();
    void disable();
    /// Disables, closes the source and closes the Source Manager, as far as each is open.
    void close();
    /// The source's condition code of its last failure.
    TW_UINT16 status();
    TW_UINT16 toSource(TW_UINT32 group, TW_UINT16 type, TW_UINT16 message, void* data);

    bool managerOpen() const { return managerOpen_; }
    bool sourceOpen() const { return sourceOpen_; }
    bool enabled() const { return enabled_; }

    TW_IDENTITY application;
    TW_IDENTITY source;
    HWND parent;

private:
    TW_UINT16 toManager(TW_UINT16 type, TW_UINT16 message, void* data);

    Library library_;
    decltype(DSM_ENTRY)* entry_ = nullptr;
    bool managerOpen_ = false;
    bool sourceOpen_ = false;
    bool enabled_ = false;
};

/// What the negotiation leaves for the transfer.
struct Negotiated {
    std::vector<TW_UINT16> mechanisms; ///< file, native, memory: those the source has, in that order
    int mechanism = -1;                ///< `TWSX_`, or -1 to choose at transfer time
    int readableFormats = 0;
    TW_UINT16 fileFormat = TWFF_TIFF;
    TW_UINT16 flavour = TWPF_CHOCOLATE;
    bool multiImage = false;
    int preferredPixelType = -1;
    int pixelTypeKind = 0; ///< of the saved settings: 0 not settable, 1 an enumeration, 2 a range
    int resolutionKind = 0;
};

struct Program {
    HINSTANCE instance;
    HWND main;
    HWND client;
    ConversationState state = ConversationState::Idle;
    scan::ScanRequest settings;
    int16_t image = -1;
    uint16_t requestFormat = 0;
    uint16_t imageFormat = 0;
    SourceSession session;
    Negotiated negotiated;
    TW_SETUPFILEXFER file{}; ///< the file of a file transfer, or the first of a feeder run
    bool transferStarted = false;
    std::string reservedName; ///< the file that keeps the temporary name for this program
};

Program& program();

/// The error box of every part of the program; text 105 shows nothing.
void showTwainError(HWND owner, int text, uint16_t style = MB_ICONSTOP);

// The conversation's server side.
LRESULT serve(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam);

// The capabilities.
/// 0 when the source can be used, 1 when nothing that it offers can be, -1 without memory.
int negotiate();
void loadSettings();
void saveSettings();
/// Sets a one-value; false when the source refuses or memory runs out.
bool setOneValue(TW_UINT16 capability, TW_UINT16 type, uint32_t value);
void chooseByList();

// The transfers.
void transfer(HWND owner);
void runFileSelection(HWND owner);
void transferMultipleImages(HWND owner);
/// A name for the single file of a file transfer, in the set-up record.
void makeTemporaryName();
void releaseTemporaryName();

// The progress window.
void openProgress(const char* text);
void closeProgress();
void setProgressRange(int16_t low, int16_t high);
/// True when the person has cancelled.
bool stepProgress(int16_t value);

} // namespace qv::pellway
