/*
 * Runs the modal dialog that picks a print queue or a PDF file and hands the choice back in global
 * memory blocks. PrintDlg keeps a PrinterChooser on its stack, which the dialog procedure reaches
 * through a pointer in the window's user data. The chooser reads the caller's blocks once, fills
 * the controls from them, and on OK builds new blocks from the controls. The request is altered
 * only after everything asked for has been made, so cancelling or a failure leaves it as it was.
 */
#include "platform/dialogs/print_dialog.h"

#include "platform/dialogs/internal/manager.h"
#include "platform/kernel/path.h"
#include "platform/kernel/text.h"

#include <cstring>

using namespace qv;
using namespace qv::ui;

namespace {

const Dialog chooser{
    "PRINT", "Print",
    Column{Grid{2, Label{"&Printer:"}, Combo{kPrinterListId, Chars{32}, Stretch}, Label{"&File name:"},
                Edit{kPrintFileId, Stretch}, Label{"P&aper:"}, Combo{kPaperListId, Stretch}},
           Group{"Orientation", Row{Radio{kPortraitId, "P&ortrait"}, Radio{kLandscapeId, "&Landscape"}}},
           Buttons{Button{IDOK, "Print", Default}, Button{IDCANCEL, "Cancel"}}}};

constexpr const char* kDefaultFile = "print.pdf";

/// The printer and the settings that the dialog shows and answers.
struct Choice {
    std::string driver;
    std::string device;
    std::string output;
    DEVMODE mode{.dmFields = DM_PAPERSIZE | DM_ORIENTATION};
};

/// The string at an offset of a block, which need not end inside it.
std::string textAt(std::span<const char> block, size_t offset)
{
    if (offset >= block.size())
        return {};
    // The scan stops at the block's end if no terminator comes first: offset 8 of a 20-byte block
    // yields at most 12 characters.
    return {block.data() + offset, strnlen(block.data() + offset, block.size() - offset)};
}

/// What the caller's blocks name, as far as they are sound.
Choice givenChoice(const PRINTDLG& request)
{
    Choice choice;
    // A block too small for the record counts as not given.
    if (const Locked<char> names(request.hDevNames); names.items().size() >= sizeof(DEVNAMES)) {
        DEVNAMES offsets;
        std::memcpy(&offsets, names.items().data(), sizeof offsets);
        // This assignment also resets mode to its defaults, so it has to come before the caller's
        // DEVMODE is read.
        choice = {textAt(names.items(), offsets.wDriverOffset), textAt(names.items(), offsets.wDeviceOffset),
                  textAt(names.items(), offsets.wOutputOffset)};
    }
    if (const Locked<DEVMODE> mode(request.hDevMode); mode) {
        choice.mode = *mode;
        choice.mode.dmFields |= DM_PAPERSIZE | DM_ORIENTATION;
    }
    return choice;
}

/// A block of the record followed by its strings.
HGLOBAL namesBlock(const Choice& choice, bool isDefault)
{
    // Offsets count from the start of the 8-byte record. With driver "abc", device "xy" and an
    // empty output they are 8, 12 and 15, and the block takes 16 bytes.
    std::string strings;
    DEVNAMES offsets{.wDefault = isDefault ? DN_DEFAULTPRN : uint16_t{0}};
    for (auto [offset, text] : {std::pair{&offsets.wDriverOffset, &choice.driver},
                                {&offsets.wDeviceOffset, &choice.device},
                                {&offsets.wOutputOffset, &choice.output}}) {
        *offset = static_cast<uint16_t>(sizeof offsets + strings.size());
        strings.append(*text).push_back('\0');
    }
    HGLOBAL block = GlobalAlloc(GHND, sizeof offsets + strings.size());
    if (const Locked<char> locked(block); locked) {
        std::memcpy(locked.items().data(), &offsets, sizeof offsets);
        std::ranges::copy(strings, locked.items().data() + sizeof offsets);
    }
    // Null if the allocation failed, which answer checks.
    return block;
}

HGLOBAL modeBlock(const Choice& choice)
{
    HGLOBAL block = GlobalAlloc(GHND, sizeof(DEVMODE));
    if (const Locked<DEVMODE> locked(block); locked)
        *locked = choice.mode;
    return block;
}

// Rows of the printer list match queues_ by index, with the file item one past the last queue, so
// queues_ must not change while the dialog is open.
class PrinterChooser {
public:
    explicit PrinterChooser(PRINTDLG& request)
        : request_(request),
          queues_(printQueues()),
          choice_(givenChoice(request)),
          modeGiven_(Locked<DEVMODE>(request.hDevMode))
    {
    }

    void start(HWND dialog)
    {
        dialog_ = dialog;
        for (const PrintQueue& queue : queues_)
            addListItem(item(kPrinterListId), queue.name);
        addListItem(item(kPrinterListId), kPrintToFile);
        for (const Paper& paper : papers())
            addListItem(item(kPaperListId), paper.name);

        // The rows must exist before one can be selected, and the selection must stand before
        // selectedQueue is asked below.
        SendMessage(item(kPrinterListId), CB_SETCURSEL, static_cast<WPARAM>(firstChoice()));
        // The caller's output is shown again only if it came with the file driver; otherwise the
        // field proposes the default file in the current directory.
        const bool toFile = equalsIgnoringCase(choice_.driver, kFileDriver) && !choice_.output.empty();
        SetWindowText(item(kPrintFileId),
                      toFile ? choice_.output : joinPath(currentDirectory(), kDefaultFile));
        if (!modeGiven_)
            choice_.mode.dmPaperSize = selectedQueue() ? selectedQueue()->paper : DMPAPER_A4;
        showMode();
        // Setting the row by message raises no CBN_SELCHANGE, so the file field has to be matched
        // to the printer here.
        followPrinter();
    }

    void command(int id, int code)
    {
        if (id == IDCANCEL)
            EndDialog(dialog_, IDCANCEL);
        else if (id == IDOK)
            accept();
        else if (id == kPrinterListId && code == CBN_SELCHANGE)
            changePrinter();
    }

private:
    HWND item(int id) const { return GetDlgItem(dialog_, id); }

    /// The caller's printer, else the server's default queue, else a file.
    size_t firstChoice() const
    {
        // A queue that the caller names but the server does not list leads to the file item, not
        // to the default queue, since the driver is then not empty. With three queues the file
        // item is row 3.
        const auto named = std::ranges::find(queues_, choice_.device, &PrintQueue::name);
        if (equalsIgnoringCase(choice_.driver, kQueueDriver) && named != queues_.end())
            return named - queues_.begin();
        const auto usual = std::ranges::find(queues_, true, &PrintQueue::isDefault);
        return choice_.driver.empty() && usual != queues_.end() ? usual - queues_.begin() : queues_.size();
    }

    /// Null for a file.
    const PrintQueue* selectedQueue() const
    {
        // CB_ERR becomes a huge index in the cast, so having no selection also counts as a file.
        const auto index = static_cast<size_t>(SendMessage(item(kPrinterListId), CB_GETCURSEL));
        return index < queues_.size() ? &queues_[index] : nullptr;
    }

    void showMode() const
    {
        // A paper that the list lacks shows as the first row, which accept then answers unless the
        // user picks another.
        const auto paper = std::ranges::find(papers(), choice_.mode.dmPaperSize, &Paper::id);
        SendMessage(item(kPaperListId), CB_SETCURSEL,
                    static_cast<WPARAM>(paper != papers().end() ? paper - papers().begin() : 0));
        const bool landscape = choice_.mode.dmOrientation == DMORIENT_LANDSCAPE;
        CheckRadioButton(dialog_, kPortraitId, kLandscapeId, landscape ? kLandscapeId : kPortraitId);
    }

    void followPrinter() const { enableItem(dialog_, kPrintFileId, selectedQueue() == nullptr); }

    void changePrinter()
    {
        if (const PrintQueue* queue = selectedQueue()) {
            choice_.mode.dmPaperSize = queue->paper;
            showMode();
        }
        followPrinter();
    }

    // Works on a copy, so a refused try leaves choice_ as it was and the dialog open.
    void accept()
    {
        const PrintQueue* queue = selectedQueue();
        Choice chosen = choice_;
        const auto paper = static_cast<size_t>(SendMessage(item(kPaperListId), CB_GETCURSEL));
        chosen.mode.dmPaperSize = papers()[std::min(paper, papers().size() - 1)].id;
        chosen.mode.dmOrientation =
            IsDlgButtonChecked(dialog_, kLandscapeId) ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
        if (queue) {
            chosen = {kQueueDriver, queue->name, "", chosen.mode};
        } else {
            // An empty or refused name puts the focus back into the field and ends nothing.
            const std::string name(trimmed(GetWindowText(item(kPrintFileId))));
            if (name.empty() || !choosable(fullPath(name)))
                return dialogs::focusControl(item(kPrintFileId));
            chosen = {kFileDriver, kPrintToFile, fullPath(name), chosen.mode};
        }
        std::memcpy(chosen.mode.dmDeviceName, chosen.device.c_str(),
                    std::min(chosen.device.size(), CCHDEVICENAME - 1));
        if (answer(chosen, queue && queue->isDefault))
            EndDialog(dialog_, IDOK);
    }

    /// A file that may be written, and replaced if the user says so.
    bool choosable(const std::string& path) const
    {
        const std::string caption = GetWindowText(dialog_);
        if (isDirectory(path) || !isDirectory(directoryOf(path))) {
            MessageBox(dialog_,
                       formatText("The folder %s does not exist.", std::string(directoryOf(path)).c_str()),
                       caption, MB_ICONEXCLAMATION);
            return false;
        }
        // No is the default button and also the answer to Esc, so a file is replaced only on a
        // deliberate Yes.
        return !pathExists(path) ||
               MessageBox(dialog_,
                          std::string(fileNameOf(path)) + " already exists.\nDo you want to replace it?",
                          caption, MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) == IDYES;
    }

    // Makes both blocks and any context first and touches the request last. On false, accept
    // leaves the dialog open for another try.
    bool answer(const Choice& chosen, bool isDefault) const
    {
        OwnedGlobal names(namesBlock(chosen, isDefault));
        OwnedGlobal mode(modeBlock(chosen));
        if (!names || !mode)
            return false;
        HDC dc;
        if (request_.Flags & (PD_RETURNDC | PD_RETURNIC)) {
            // With both flags set, PD_RETURNDC wins.
            const auto create = request_.Flags & PD_RETURNDC ? CreateDC : CreateIC;
            dc = create(chosen.driver.c_str(), chosen.device.c_str(), chosen.output.c_str(), &chosen.mode);
            if (!dc)
                return false;
        }
        // The caller's old handles end here, so copies of them must not be used after PrintDlg has
        // answered true.
        GlobalFree(request_.hDevNames);
        GlobalFree(request_.hDevMode);
        request_.hDevNames = names.take();
        request_.hDevMode = mode.take();
        request_.hDC = dc;
        return true;
    }

    PRINTDLG& request_;
    std::vector<PrintQueue> queues_;
    Choice choice_;
    // Without a DEVMODE from the caller, choice_.mode holds only defaults, and start takes the
    // paper from the selected queue, or A4 for a file.
    bool modeGiven_;
    HWND dialog_;
};

LRESULT chooserProcedure(HWND dialog, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        // Stored before start runs, because filling the controls can itself send WM_COMMAND, whose
        // branch needs the pointer.
        SetWindowLong(dialog, DWL_USER, lParam);
        pointerFrom<PrinterChooser>(lParam)->start(dialog);
    } else if (message == WM_COMMAND) {
        pointerFrom<PrinterChooser>(GetWindowLong(dialog, DWL_USER))->command(wParam, HIWORD(lParam));
    }
    return false;
}

} // namespace

bool PrintDlg(PRINTDLG& request)
try {
    // Stays alive until runDialog returns, as the window holds a bare pointer to it.
    PrinterChooser state(request);
    return runDialog(chooser, request.hwndOwner, chooserProcedure, toParam(&state)) == IDOK;
} catch (const std::bad_alloc&) {
    return false;
}
