// A TWAIN source over a SANE device: its states, capabilities, dialog and transfers.
//
// States as TWAIN counts them: 4 open, 5 enabled (its dialog is up), 6 a page is scanned and waits, 7 the
// page is being transferred. A page is scanned whole when the person presses Scan, and the next one of the
// feeder when a transfer ends; the transfers hand out that page.
#pragma once

#include "common/twain.h"
#include "standins/twain/sane_device.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qv::twain {

class Source {
public:
    Source(const TW_IDENTITY& identity, std::unique_ptr<SaneDevice> device);
    ~Source();
    Source(const Source&) = delete;
    Source& operator=(const Source&) = delete;

    const TW_IDENTITY& identity() const { return identity_; }
    TW_UINT16 condition() { return std::exchange(condition_, TWCC_SUCCESS); }

    /// Every operation of the source: one triplet, with the source as the destination.
    TW_UINT16 call(TW_UINT32 group, TW_UINT16 type, TW_UINT16 message, void* data);

    // What its dialog does.
    SaneDevice& device() { return *device_; }
    int pagesLeft() const { return pagesLeft_; }
    void scanRequested(int pages);
    void closeRequested();

private:
    TW_UINT16 fail(TW_UINT16 condition);
    TW_UINT16 capability(TW_UINT16 message, TW_CAPABILITY& capability);
    TW_UINT16 userInterface(TW_UINT16 message, const TW_USERINTERFACE& request);
    TW_UINT16 processEvent(TW_EVENT& event);
    TW_UINT16 pendingTransfers(TW_UINT16 message, TW_PENDINGXFERS& pending);
    TW_UINT16 imageInfo(TW_IMAGEINFO& info) const;
    TW_UINT16 imageLayout(TW_UINT16 message, TW_IMAGELAYOUT& layout);
    TW_UINT16 setupMemory(TW_SETUPMEMXFER& setup) const;
    TW_UINT16 setupFile(TW_UINT16 message, TW_SETUPFILEXFER& setup);
    TW_UINT16 nativeTransfer(TW_UINT32& handle);
    TW_UINT16 memoryTransfer(TW_IMAGEMEMXFER& strip);
    TW_UINT16 fileTransfer();
    bool offers(TW_UINT16 mechanism) const;
    void configure();
    bool scanPage();
    void notify(TW_UINT16 message);
    void endDialog();

    TW_IDENTITY identity_;
    std::unique_ptr<SaneDevice> device_;
    TW_UINT16 condition_ = TWCC_SUCCESS;
    int state_ = 4;
    HWND dialog_;
    TW_UINT16 notice_ = MSG_NULL;
    Frame page_;
    int rowsSent_ = 0;
    int pagesLeft_ = -1; ///< after this one, for the feeder; -1 for as many as it holds
    int transfersLeft_ = -1;

    // The capabilities that SANE does not keep. What the source offers comes from its configuration.
    std::vector<uint32_t> mechanisms_{TWSX_NATIVE, TWSX_FILE, TWSX_MEMORY};
    std::vector<uint32_t> fileFormats_{TWFF_TIFF, TWFF_BMP};
    TW_UINT16 flavour_ = TWPF_CHOCOLATE;
    TW_UINT16 mechanism_ = TWSX_NATIVE;
    TW_UINT16 fileFormat_ = TWFF_TIFF;
    TW_INT16 transferCount_ = -1;
    bool autoFeed_ = true;
    std::vector<TW_UINT16> extended_;
    TW_SETUPFILEXFER file_{};

    friend class Capabilities;
};

} // namespace qv::twain
