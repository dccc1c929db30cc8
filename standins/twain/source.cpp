/*
 * Answers the TWAIN triplets sent to one open scanner. `call` sorts them by group and type and
 * passes each to a handler, which checks `state_` before acting and reports a refusal through
 * `fail`; the condition then waits for a status call. Enabling opens the dialog, whose Scan button
 * leads through `scanRequested` to `scanPage`, which fills `page_` and moves to state 6. A
 * transfer hands out `page_` and moves to state 7, and `MSG_ENDXFER` either scans the next page or
 * returns to state 5. Word of a ready page or a wish to close reaches the application through
 * `notice_`, with the next event that it passes in.
 */
#include "standins/twain/source.h"
#include "platform/dialogs/dialogs.h"
#include "platform/kernel/file.h"
#include "platform/kernel/path.h"
#include "platform/kernel/profile.h"
#include "platform/kernel/text.h"
#include "standins/twain/capabilities.h"
#include "standins/twain/page_formats.h"
#include "standins/twain/source_dialog.h"

#include <algorithm>
#include <cstring>

namespace qv::twain {
namespace {

// Looks at the samples alone, so gray of 1, 8 or 16 bits passes and colour does not. Only such
// pages are inverted for `TWPF_VANILLA`.
bool isBlackAndWhiteOrGray(const Frame& page)
{
    return page.samples == 1;
}

} // namespace

Source::Source(const TW_IDENTITY& identity, std::unique_ptr<SaneDevice> device)
    : identity_(identity), device_(std::move(device))
{
    // Runs in the body because it needs both members: the product name picks the section, and the
    // feeder setting is made through a capability of this source.
    configure();
}

/// What the configuration says of this source: the mechanisms and file formats that it offers, and
/// whether it starts with the document feeder.
void Source::configure()
{
    const std::string path = joinPath(configurationDirectory(), "twain.ini");
    // Each source has a section of its own in the file, headed by its product name.
    const std::string section = identity_.ProductName;
    const auto listed = [&](const char* key, std::initializer_list<std::pair<const char*, TW_UINT16>> names,
                            std::vector<uint32_t>& offered) {
        const std::string text = lowerCase(GetPrivateProfileString(section, key, "", path));
        if (text.empty())
            return;
        // The order comes from `names`, not from the file: "Memory, File" is found as file, then
        // memory, so file becomes the current mechanism below.
        std::vector<uint32_t> chosen;
        for (const auto& [name, value] : names)
            if (text.find(name) != std::string::npos)
                chosen.push_back(value);
        // A value with no known name in it leaves the built-in list. The lists are therefore never
        // empty, which the calls of `front` below rely on.
        if (!chosen.empty())
            offered = chosen;
    };
    listed("Mechanisms", {{"native", TWSX_NATIVE}, {"file", TWSX_FILE}, {"memory", TWSX_MEMORY}},
           mechanisms_);
    listed("FileFormats", {{"tiff", TWFF_TIFF}, {"bmp", TWFF_BMP}}, fileFormats_);
    mechanism_ = static_cast<TW_UINT16>(mechanisms_.front());
    fileFormat_ = static_cast<TW_UINT16>(fileFormats_.front());
    // The condition that `set` returns is not looked at, so a device that refuses the feeder still
    // opens as a source.
    if (GetPrivateProfileInt(section, "Feeder", 0, path) != 0)
        Capabilities::set(*this, CAP_FEEDERENABLED, Offer{.type = TWTY_BOOL, .items = {1}});
}

// Asks the configured list, not `mechanism_`: a transfer may use whatever is offered, whichever
// mechanism is current.
bool Source::offers(TW_UINT16 mechanism) const
{
    return std::find(mechanisms_.begin(), mechanisms_.end(), mechanism) != mechanisms_.end();
}

Source::~Source()
{
    // The dialog keeps a plain pointer to this source, so the window has to go before the source
    // does.
    endDialog();
}

// Keeps the condition until `condition` takes it or a later failure replaces it; a success in
// between does not clear it. Handlers return its result directly.
TW_UINT16 Source::fail(TW_UINT16 condition)
{
    condition_ = condition;
    return TWRC_FAILURE;
}

TW_UINT16 Source::call(TW_UINT32 group, TW_UINT16 type, TW_UINT16 message, void* data)
{
    // The handlers below dereference `data`, so null is turned away here. A file transfer is the
    // one triplet let through without it, since its file was named earlier by `DAT_SETUPFILEXFER`.
    if (!data && !(group == DG_IMAGE && type == DAT_IMAGEFILEXFER))
        return fail(TWCC_BADVALUE);
    if (group == DG_CONTROL) {
        switch (type) {
        case DAT_CAPABILITY:
            return capability(message, *static_cast<TW_CAPABILITY*>(data));
        case DAT_USERINTERFACE:
            return userInterface(message, *static_cast<TW_USERINTERFACE*>(data));
        case DAT_EVENT:
            return message == MSG_PROCESSEVENT ? processEvent(*static_cast<TW_EVENT*>(data))
                                               : fail(TWCC_BADPROTOCOL);
        case DAT_PENDINGXFERS:
            return pendingTransfers(message, *static_cast<TW_PENDINGXFERS*>(data));
        case DAT_SETUPMEMXFER:
            return message == MSG_GET ? setupMemory(*static_cast<TW_SETUPMEMXFER*>(data))
                                      : fail(TWCC_BADPROTOCOL);
        case DAT_SETUPFILEXFER:
            return setupFile(message, *static_cast<TW_SETUPFILEXFER*>(data));
        case DAT_STATUS:
            // Reading takes the condition away: a second status call gives `TWCC_SUCCESS` unless
            // something failed in between.
            static_cast<TW_STATUS*>(data)->ConditionCode = condition();
            return TWRC_SUCCESS;
        default:
            return fail(TWCC_BADPROTOCOL);
        }
    }
    if (group == DG_IMAGE) {
        switch (type) {
        case DAT_IMAGEINFO:
            return message == MSG_GET ? imageInfo(*static_cast<TW_IMAGEINFO*>(data)) : fail(TWCC_BADPROTOCOL);
        case DAT_IMAGELAYOUT:
            return imageLayout(message, *static_cast<TW_IMAGELAYOUT*>(data));
        case DAT_IMAGENATIVEXFER:
            return message == MSG_GET ? nativeTransfer(*static_cast<TW_UINT32*>(data))
                                      : fail(TWCC_BADPROTOCOL);
        case DAT_IMAGEMEMXFER:
            return message == MSG_GET ? memoryTransfer(*static_cast<TW_IMAGEMEMXFER*>(data))
                                      : fail(TWCC_BADPROTOCOL);
        case DAT_IMAGEFILEXFER:
            return message == MSG_GET ? fileTransfer() : fail(TWCC_BADPROTOCOL);
        default:
            return fail(TWCC_BADPROTOCOL);
        }
    }
    return fail(TWCC_BADPROTOCOL);
}

TW_UINT16 Source::capability(TW_UINT16 message, TW_CAPABILITY& capability)
{
    switch (message) {
    case MSG_GET:
    case MSG_GETCURRENT:
    case MSG_GETDEFAULT: {
        std::optional<Offer> offer = Capabilities::offer(*this, capability.Cap);
        if (!offer)
            return fail(TWCC_BADCAP);
        // `MSG_GET` sends the whole container, the other two a single value. In an enumeration
        // `current` and `fallback` are indices: with items 100, 200, 300 and `current` 1, the
        // answer is 200. In a range, below, they are the values themselves.
        if (message != MSG_GET && offer->container == TWON_ENUMERATION) {
            const size_t index = message == MSG_GETCURRENT ? offer->current : offer->fallback;
            offer = Offer{.type = offer->type, .items = {offer->items.at(index)}};
        } else if (message != MSG_GET && offer->container == TWON_RANGE) {
            offer = Offer{.type = offer->type,
                          .items = {message == MSG_GETCURRENT ? offer->current : offer->fallback}};
        }
        // A new block for each answer. By TWAIN's rules the application frees it.
        capability.hContainer = packContainer(*offer);
        capability.ConType = offer->container;
        return capability.hContainer ? TWRC_SUCCESS : fail(TWCC_LOWMEMORY);
    }
    case MSG_SET: {
        // Settings belong to state 4. The capabilities listed in `extended_` may also be set in
        // states 5 and 6, but none while a page is being transferred.
        if (state_ != 4 && !(state_ <= 6 && std::find(extended_.begin(), extended_.end(), capability.Cap) !=
                                                extended_.end()))
            return fail(TWCC_SEQERROR);
        const std::optional<Offer> value = unpackContainer(capability.hContainer, capability.ConType);
        if (!value)
            return fail(TWCC_BADVALUE);
        const TW_UINT16 condition = Capabilities::set(*this, capability.Cap, *value);
        return condition == TWCC_SUCCESS ? TWRC_SUCCESS : fail(condition);
    }
    case MSG_RESET: {
        if (state_ != 4)
            return fail(TWCC_SEQERROR);
        const TW_UINT16 condition = Capabilities::reset(*this, capability.Cap);
        // A reset answers with the value now in force, packed by the `MSG_GETCURRENT` branch
        // above.
        return condition == TWCC_SUCCESS ? this->capability(MSG_GETCURRENT, capability) : fail(condition);
    }
    default:
        return fail(TWCC_BADPROTOCOL);
    }
}

TW_UINT16 Source::userInterface(TW_UINT16 message, const TW_USERINTERFACE& request)
{
    if (message == MSG_ENABLEDS) {
        if (state_ != 4)
            return fail(TWCC_SEQERROR);
        if (!request.ShowUI)
            return fail(TWCC_BADVALUE); // a source without its dialog would have nothing to scan
        dialog_ = openSourceDialog(*this, request.hParent);
        // The state moves to 5 only once the window exists, so a failure leaves the source in
        // state 4, ready to be enabled again.
        if (!dialog_)
            return fail(TWCC_LOWMEMORY);
        state_ = 5;
        return TWRC_SUCCESS;
    }
    if (message == MSG_DISABLEDS) {
        // A page that waits or is in transfer must first be ended with `MSG_ENDXFER` or
        // `MSG_RESET`, which lead back to state 5.
        if (state_ != 5)
            return fail(TWCC_SEQERROR);
        endDialog();
        state_ = 4;
        return TWRC_SUCCESS;
    }
    return fail(TWCC_BADPROTOCOL);
}

void Source::endDialog()
{
    // `dialog_` is already empty while `DestroyWindow` runs, so a second call finds nothing to
    // destroy. The undelivered notice goes too; otherwise the next enabling would begin with an
    // old one.
    if (dialog_)
        DestroyWindow(std::exchange(dialog_, HWND{}));
    notice_ = MSG_NULL;
}

TW_UINT16 Source::processEvent(TW_EVENT& event)
{
    if (state_ < 5)
        return fail(TWCC_SEQERROR);
    // The dialog gets the event before the notice is read, because handling it may press Scan or
    // Close and set `notice_`; that notice then leaves with this same event. The exchange delivers
    // each notice once, even with an event that is not the dialog's.
    const bool ours = dialog_ && event.pEvent && IsDialogMessage(dialog_, event.pEvent);
    event.TWMessage = std::exchange(notice_, MSG_NULL);
    return ours ? TWRC_DSEVENT : TWRC_NOTDSEVENT;
}

// There is one slot: a notice sent before the last was fetched replaces it.
void Source::notify(TW_UINT16 message)
{
    notice_ = message;
    PostMessage(dialog_, WM_NULL, 0, 0); // an event for the application's loop to hand over
}

void Source::scanRequested(int pages)
{
    // A press of Scan while a page waits or is in transfer is ignored, so `page_` is not
    // overwritten under the application.
    if (state_ != 5)
        return;
    pagesLeft_ = pages;
    // Each batch starts the application's limit afresh; -1 sets no limit.
    transfersLeft_ = transferCount_;
    if (scanPage())
        notify(MSG_XFERREADY);
}

// Only passes the wish on. The dialog stays and the state remains 5 until the application sends
// `MSG_DISABLEDS`.
void Source::closeRequested()
{
    if (state_ == 5)
        notify(MSG_CLOSEDSREQ);
}

/// Scans the next page; a failure leaves the source enabled and tells the person why.
bool Source::scanPage()
{
    const SANE_Status status = device_->scan(page_);
    // Memory transfers begin again at the top of the new page.
    rowsSent_ = 0;
    if (status == SANE_STATUS_GOOD) {
        state_ = 6;
        return true;
    }
    // An empty feeder is the usual end of a batch, so it brings no message.
    if (status != SANE_STATUS_NO_DOCS)
        MessageBox(dialog_, sane_strstatus(status), identity_.ProductName, MB_OK | MB_ICONSTOP);
    state_ = 5;
    return false;
}

TW_UINT16 Source::pendingTransfers(TW_UINT16 message, TW_PENDINGXFERS& pending)
{
    switch (message) {
    case MSG_GET:
        // The page in hand counts as pending in state 7 as well, until `MSG_ENDXFER`.
        pending.Count = state_ >= 6 ? 1 : 0;
        return TWRC_SUCCESS;
    case MSG_ENDXFER: {
        if (state_ < 6)
            return fail(TWCC_SEQERROR);
        // `transfersLeft_` counts the page just ended, so it is lowered before the test;
        // `pagesLeft_` counts the pages after it, so it is lowered afterwards. For three pages
        // `pagesLeft_` starts at 2: the first two ends scan again and leave 1 and 0, and the third
        // stops. A transfer count of 2 falls to 1, then 0, and stops after two pages. A value of
        // -1 is never lowered and sets no limit.
        if (transfersLeft_ > 0)
            --transfersLeft_;
        const bool more = pagesLeft_ != 0 && transfersLeft_ != 0 && autoFeed_;
        if (pagesLeft_ > 0)
            --pagesLeft_;
        state_ = 5;
        if (more && scanPage()) {
            // TWAIN's count for more pages of unknown number. The next one is already scanned and
            // waits in state 6.
            pending.Count = 0xFFFF;
            return TWRC_SUCCESS;
        }
        pending.Count = 0;
        return TWRC_SUCCESS;
    }
    case MSG_RESET:
        // Drops a waiting page. One in transfer has to be ended with `MSG_ENDXFER` instead.
        if (state_ != 6)
            return fail(TWCC_SEQERROR);
        state_ = 5;
        pending.Count = 0;
        return TWRC_SUCCESS;
    default:
        return fail(TWCC_BADPROTOCOL);
    }
}

TW_UINT16 Source::imageInfo(TW_IMAGEINFO& info) const
{
    // The method is const but a failure has to be recorded, hence the cast.
    if (state_ != 6)
        return const_cast<Source*>(this)->fail(TWCC_SEQERROR);
    const TW_FIX32 dpi = toFix32(Capabilities::resolution(const_cast<Source&>(*this)));
    info = TW_IMAGEINFO{.XResolution = dpi, .YResolution = dpi};
    info.ImageWidth = page_.width;
    info.ImageLength = page_.height;
    info.SamplesPerPixel = static_cast<TW_INT16>(page_.samples);
    for (int c = 0; c < page_.samples; ++c)
        info.BitsPerSample[c] = static_cast<TW_INT16>(page_.bits);
    // Counts the whole pixel: colour with 8 bits a sample gives 24.
    info.BitsPerPixel = static_cast<TW_INT16>(page_.samples * page_.bits);
    info.PixelType = static_cast<TW_INT16>(page_.samples == 3 ? TWPT_RGB
                                           : page_.bits == 1  ? TWPT_BW
                                                              : TWPT_GRAY);
    return TWRC_SUCCESS;
}

TW_UINT16 Source::imageLayout(TW_UINT16 message, TW_IMAGELAYOUT& layout)
{
    // The two arrays run in step: each option's name stands at the index of the edge that it
    // fills. SANE's side is in millimetres and TWAIN's in inches, so 215.9 becomes 8.5.
    constexpr const char* kEdges[] = {"tl-x", "tl-y", "br-x", "br-y"};
    TW_FIX32* const edges[] = {&layout.Frame.Left, &layout.Frame.Top, &layout.Frame.Right,
                               &layout.Frame.Bottom};
    if (message == MSG_GET) {
        for (size_t i = 0; i < 4; ++i) {
            const std::optional<SANE_Word> millimetres = device_->number(kEdges[i]);
            if (!millimetres)
                return fail(TWCC_BADCAP);
            *edges[i] = toFix32(SANE_UNFIX(*millimetres) / 25.4);
        }
        layout.DocumentNumber = layout.PageNumber = layout.FrameNumber = 1;
        return TWRC_SUCCESS;
    }
    if (message != MSG_SET)
        return fail(TWCC_BADPROTOCOL);
    if (state_ != 4)
        return fail(TWCC_SEQERROR);
    // `setNumber` stands left of `&&`, so the remaining edges are still set after one is refused.
    // The failure then means that at least one edge was not taken, not that none was.
    bool all = true;
    for (size_t i = 0; i < 4; ++i)
        all = device_->setNumber(kEdges[i], fixedWord(fromFix32(*edges[i]) * 25.4)) && all;
    return all ? TWRC_SUCCESS : fail(TWCC_BADVALUE);
}

TW_UINT16 Source::setupMemory(TW_SETUPMEMXFER& setup) const
{
    // Before the first scan there is no row length, and 1 keeps the smallest size above zero. A
    // row of 2550 bytes gives 2550, 65536 and 20000; one of 100000 gives 100000 for all three.
    const size_t row = page_.bytesPerRow ? page_.bytesPerRow : 1;
    setup.MinBufSize = static_cast<TW_UINT32>(row);
    setup.MaxBufSize = static_cast<TW_UINT32>(std::max<size_t>(row, 65536));
    setup.Preferred = static_cast<TW_UINT32>(std::max<size_t>(row, 20000));
    return TWRC_SUCCESS;
}

TW_UINT16 Source::setupFile(TW_UINT16 message, TW_SETUPFILEXFER& setup)
{
    if (message == MSG_GET || message == MSG_GETDEFAULT) {
        setup = file_;
        return TWRC_SUCCESS;
    }
    if (message != MSG_SET)
        return fail(TWCC_BADPROTOCOL);
    if (state_ != 4 && state_ != 5 && state_ != 6)
        return fail(TWCC_SEQERROR);
    // The name must end within its field, because `fileTransfer` reads it as a C string.
    if (std::find(fileFormats_.begin(), fileFormats_.end(), setup.Format) == fileFormats_.end() ||
        std::memchr(setup.FileName, 0, sizeof setup.FileName) == nullptr)
        return fail(TWCC_BADVALUE);
    file_ = setup;
    return TWRC_SUCCESS;
}

TW_UINT16 Source::nativeTransfer(TW_UINT32& handle)
{
    if (!offers(TWSX_NATIVE))
        return fail(TWCC_BADPROTOCOL);
    if (state_ != 6 || rowsSent_ != 0)
        return fail(TWCC_SEQERROR);
    // Only gray and black-and-white pages are inverted for `TWPF_VANILLA`; colour is packed as it
    // is.
    const std::vector<uint8_t> dib =
        packedDib(page_, flavour_ == TWPF_VANILLA && isBlackAndWhiteOrGray(page_));
    if (dib.empty())
        return fail(TWCC_BADVALUE);
    const HGLOBAL block = GlobalAlloc(GHND, dib.size());
    if (const Locked<uint8_t> bytes(block); bytes)
        std::memcpy(bytes.items().data(), dib.data(), dib.size());
    if (!block)
        return fail(TWCC_LOWMEMORY);
    // The block passes to the application, which frees it by TWAIN's rules. `page_` stays until
    // the next scan.
    handle = block.value;
    state_ = 7;
    return TWRC_XFERDONE;
}

TW_UINT16 Source::memoryTransfer(TW_IMAGEMEMXFER& strip)
{
    if (!offers(TWSX_MEMORY))
        return fail(TWCC_BADPROTOCOL);
    // The first strip finds state 6 and the later ones state 7. After the last row a further call
    // is out of sequence.
    if ((state_ != 6 && state_ != 7) || rowsSent_ >= page_.height)
        return fail(TWCC_SEQERROR);
    const size_t row = page_.bytesPerRow;
    // Strips hold whole rows, so a buffer shorter than one row could never move the page on.
    if (!strip.Memory.TheMem || strip.Memory.Length < row)
        return fail(TWCC_BADVALUE);
    // A buffer of 20000 bytes with rows of 2550 takes 7 rows. A page of 3300 rows then goes in 471
    // full strips and a last one of 3.
    const int rows = static_cast<int>(
        std::min<size_t>(strip.Memory.Length / row, static_cast<size_t>(page_.height - rowsSent_)));
    auto* to = static_cast<uint8_t*>(strip.Memory.TheMem);
    for (int y = 0; y < rows; ++y) {
        std::memcpy(to + static_cast<size_t>(y) * row, page_.row(rowsSent_ + y).data(), row);
        // Inverts the copy in the application's buffer and leaves `page_` as scanned.
        if (flavour_ == TWPF_VANILLA && isBlackAndWhiteOrGray(page_))
            invertLevels({to + static_cast<size_t>(y) * row, row});
    }
    strip.Compression = 0;
    strip.BytesPerRow = static_cast<TW_UINT32>(row);
    strip.Columns = static_cast<TW_UINT32>(page_.width);
    strip.Rows = static_cast<TW_UINT32>(rows);
    strip.XOffset = 0;
    // The strip's first row, so it must be stored before `rowsSent_` moves on.
    strip.YOffset = static_cast<TW_UINT32>(rowsSent_);
    strip.BytesWritten = static_cast<TW_UINT32>(static_cast<size_t>(rows) * row);
    rowsSent_ += rows;
    state_ = 7;
    // `TWRC_XFERDONE` comes with the strip that holds the last row, not with an extra call after
    // it.
    return rowsSent_ == page_.height ? TWRC_XFERDONE : TWRC_SUCCESS;
}

TW_UINT16 Source::fileTransfer()
{
    if (!offers(TWSX_FILE))
        return fail(TWCC_BADPROTOCOL);
    if (state_ != 6)
        return fail(TWCC_SEQERROR);
    // `file_` starts out zeroed, so this also catches an application that never set a file.
    if (!file_.FileName[0])
        return fail(TWCC_BADVALUE);
    const bool written =
        file_.Format == TWFF_BMP ? writeBmp(file_.FileName, page_) : writeTiff(file_.FileName, page_);
    if (!written) {
        // Leaves no partly written file behind. The state stays 6, so the application can name
        // another file and try the same page again.
        removeFile(file_.FileName);
        return fail(TWCC_OPERATIONERROR);
    }
    state_ = 7;
    return TWRC_XFERDONE;
}

} // namespace qv::twain
