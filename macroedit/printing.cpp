/*
 * Prints a document's text line by line while a small window offers to cancel. After a printer is
 * chosen, print disables the frame, shows that window and runs the job through printer escapes.
 * During the job the printer support calls abortPrinting, which handles waiting messages; a press
 * of the button thus reaches PRINTDLGPROC, which sets the flag in the shared job record. The
 * printing code looks at this flag after its steps and abandons the document once it is set.
 */
#include "macroedit/printing.h"

#include "common/status.h"
#include "macroedit/editor.h"
#include "macroedit/resources.h"
#include "platform/controls/edit.h"
#include "platform/dialogs/dialogs.h"
#include "platform/dialogs/print_dialog.h"
#include "platform/gdi/gdi.h"

#include <cstring>

QV_EXPORT LRESULT PRINTDLGPROC(HWND dialog, uint16_t message, WPARAM wParam, LPARAM lParam);
/// The printer's abort procedure, exported as ABORTPROC, which in C++ is the name of its type.
QV_EXPORT bool abortPrinting(HDC dc, int16_t code) __asm__("ABORTPROC");

namespace qv::macroedit {
namespace {

using namespace ui;

constexpr size_t kLongestJobTitle = 31;

// The button is the default one, so Enter cancels too. The window starts hidden and is shown once
// its handle is in the job record.
const Dialog cancelDialog{
    600, "Print", Column{Label{100, "Printing...", Centred}, Buttons{Button{IDOK, "Cancel", Default}}},
    Hidden};

struct PrintJob {
    bool cancelled = false;
    HWND cancelWindow;
};

// The two callbacks have fixed parameters and reach the running job through this record, so one
// job can run at a time.
PrintJob& job()
{
    static PrintJob current;
    return current;
}

/// A context from the names and the mode that the dialog chose, when it made none itself.
HDC contextFromNames(HGLOBAL namesBlock, HGLOBAL modeBlock)
{
    const Locked<char> names(namesBlock);
    DEVNAMES offsets;
    // The block must hold more than the offsets and end in a zero, so that any name read from it
    // ends inside it.
    if (names.items().size() <= sizeof offsets || names.items().back() != '\0')
        return {};
    std::memcpy(&offsets, names.items().data(), sizeof offsets);
    const auto name = [&](uint16_t offset) {
        // An offset past the end is moved to the closing zero and gives an empty name: in a block
        // of 40 bytes, 100 becomes 39.
        return names.items().data() + std::min<size_t>(offset, names.items().size() - 1);
    };
    const Locked<DEVMODE> mode(modeBlock);
    return CreateDC(name(offsets.wDriverOffset), name(offsets.wDeviceOffset), name(offsets.wOutputOffset),
                    mode ? &*mode : nullptr);
}

/// The context that the print dialog chose; none when it was cancelled or the printer cannot be reached.
HDC choosePrinter()
{
    PRINTDLG request{.hwndOwner = editor().frame, .Flags = PD_RETURNDC};
    if (!PrintDlg(request))
        return {};
    const HDC dc = request.hDC ? request.hDC : contextFromNames(request.hDevNames, request.hDevMode);
    // The dialog leaves these two blocks to its caller. They are freed after the context is made,
    // which may need them.
    GlobalFree(request.hDevNames);
    GlobalFree(request.hDevMode);
    return dc;
}

bool succeeded(int answer)
{
    // Escape reports failure with 0 or less. The flag may have been set during the call itself.
    return answer > 0 && !job().cancelled;
}

/// Each line of the edit at the printer's text height, on as many pages as they need.
bool printLines(HDC dc, HWND edit)
{
    const std::string text = GetWindowText(edit);
    const int lineHeight = GetTextExtent(dc, "CC").height;
    const int pageHeight = GetDeviceCaps(dc, VERTRES);
    const auto lines = static_cast<int>(SendMessage(edit, EM_GETLINECOUNT));
    int y = 0;
    for (int line = 0; line < lines; ++line) {
        // Checked before a line is drawn, so no page is ejected without a line to follow. With a
        // page of 100 and lines of 30, lines go to 0, 30 and 60; at 90 the next would end at 120
        // and starts a new page.
        if (y + lineHeight > pageHeight) {
            if (!succeeded(Escape(dc, NEWFRAME, 0, nullptr, nullptr)))
                return false;
            y = 0;
        }
        const auto start = static_cast<size_t>(SendMessage(edit, EM_LINEINDEX, line));
        // Asks by a character's offset, not by the line's number.
        const auto length = static_cast<size_t>(SendMessage(edit, EM_LINELENGTH, start));
        TextOut(dc, 0, y, std::string_view(text).substr(std::min(start, text.size()), length));
        if (job().cancelled)
            return false;
        y += lineHeight;
    }
    // The last page is still open and must be ejected before the document ends.
    return succeeded(Escape(dc, NEWFRAME, 0, nullptr, nullptr)) &&
           succeeded(Escape(dc, ENDDOC, 0, nullptr, nullptr));
}

bool printOn(HDC dc, HWND document, const std::string& title)
{
    // The abort procedure is set before the document starts, so cancelling works from its
    // beginning. If either call fails there is no document to abort.
    if (Escape(dc, SETABORTPROC, 0, reinterpret_cast<const void*>(abortPrinting), nullptr) < 0 ||
        Escape(dc, STARTDOC, static_cast<int>(title.size()), title.c_str(), nullptr) < 0)
        return false;
    if (printLines(dc, editOf(document)))
        return true;
    Escape(dc, ABORTDOC, 0, nullptr, nullptr);
    return false;
}

bool print(HWND document)
{
    // The cut applies to prefix and name together.
    const std::string title = (text(kJobPrefix) + GetWindowText(document)).substr(0, kLongestJobTitle);
    const OwnedContext dc(choosePrinter());
    if (!dc)
        return false;
    // The job handles messages while it runs; a usable frame could start another job or close the
    // document being printed.
    EnableWindow(editor().frame, false);
    job() = PrintJob{.cancelled = false, .cancelWindow = createDialog(cancelDialog, document, PRINTDLGPROC)};
    ShowWindow(job().cancelWindow, SW_SHOW);
    const bool printed = printOn(dc.get(), document, title);
    // Enabled before the cancel window goes, so that the frame can become active again.
    EnableWindow(editor().frame, true);
    DestroyWindow(job().cancelWindow);
    job().cancelWindow = {};
    return printed;
}

} // namespace

void printDocument(HWND document)
{
    if (!print(document))
        showMessage(editor().frame, kCannotPrint, GetWindowText(document), MB_OK | MB_ICONEXCLAMATION);
}

} // namespace qv::macroedit

LRESULT PRINTDLGPROC(HWND /*dialog*/, uint16_t message, WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    if (message == WM_INITDIALOG)
        return 1;
    if (message != WM_COMMAND)
        return 0;
    // Any command counts, so Escape cancels as well as the button.
    qv::macroedit::job().cancelled = true;
    return 1;
}

bool abortPrinting(HDC /*dc*/, int16_t /*code*/)
{
    using qv::macroedit::job;
    MSG message;
    // Takes what is waiting and returns when the queue is empty, so printing goes on. The flag is
    // tested first, to stop right after the press.
    while (!job().cancelled && PeekMessage(&message, {}, 0, 0, PM_REMOVE)) {
        // Gives the cancel window its keyboard handling; other messages, or all if that window
        // could not be made, take the usual way.
        if (!job().cancelWindow || !IsDialogMessage(job().cancelWindow, &message)) {
            TranslateMessage(&message);
            DispatchMessage(&message);
        }
    }
    // False tells the printer support to stop the job.
    return !job().cancelled;
}
