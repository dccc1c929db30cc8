// Printing. A printer context draws a page at a time on the same canvas as the screen, at 300 pixels to
// the inch; the pages of a document become a PDF file that goes to a file or to a print queue once the
// document ends. A document that is aborted, or whose abort procedure answers false, prints nothing.
#pragma once

#include "platform/gdi/context.h"

#include <string>
#include <vector>

inline constexpr int16_t DMPAPER_LETTER = 1;
inline constexpr int16_t DMPAPER_LEGAL = 5;
inline constexpr int16_t DMPAPER_A4 = 9;
inline constexpr int16_t DMORIENT_PORTRAIT = 1;
inline constexpr int16_t DMORIENT_LANDSCAPE = 2;
inline constexpr uint32_t DM_ORIENTATION = 0x0001;
inline constexpr uint32_t DM_PAPERSIZE = 0x0002;
inline constexpr size_t CCHDEVICENAME = 32;

/// How a printer is to print; the fields that `dmFields` does not name keep their defaults.
struct DEVMODE {
    char dmDeviceName[CCHDEVICENAME] = {};
    uint16_t dmSpecVersion = 0x030A;
    uint16_t dmDriverVersion = 0;
    uint16_t dmSize = sizeof(DEVMODE);
    uint16_t dmDriverExtra = 0;
    uint32_t dmFields = 0;
    int16_t dmOrientation = DMORIENT_PORTRAIT;
    int16_t dmPaperSize = DMPAPER_A4;
};

/// The driver of PDF files, whose output is the file's path.
inline constexpr const char* kFileDriver = "PDF";
/// The driver of the print queues, whose device is the queue's name.
inline constexpr const char* kQueueDriver = "CUPS";

/// A context on "DISPLAY" is one on the whole screen. One on a printer, named by driver and device as
/// above, draws nothing until a document starts. No handle for a driver that is not known.
QV_PLATFORM HDC CreateDC(const char* driver, const char* device, const char* output, const DEVMODE* mode);
/// The same, for measuring only: it answers as its device does and draws nothing.
QV_PLATFORM HDC CreateIC(const char* driver, const char* device, const char* output, const DEVMODE* mode);

/// Answers false to go on with the document. `code` is 0, or an `SP_` code of a failure.
using ABORTPROC = bool (*)(HDC dc, int16_t code);

/// The answers of the document functions and escapes: greater than 0 for success, else one of these.
inline constexpr int SP_ERROR = -1;
inline constexpr int SP_APPABORT = -2; ///< the abort procedure answered false
inline constexpr int SP_OUTOFDISK = -4;
inline constexpr int SP_OUTOFMEMORY = -5;

struct DOCINFO {
    int16_t cbSize = sizeof(DOCINFO);
    /// The title of the job in the print queue.
    const char* lpszDocName = nullptr;
    /// A file to write in place of the printer's output, or null.
    const char* lpszOutput = nullptr;
};

/// Called while the pages are made and sent, so that the program can take its messages.
QV_PLATFORM int SetAbortProc(HDC dc, ABORTPROC procedure);
QV_PLATFORM int StartDoc(HDC dc, const DOCINFO& document);
/// Clears the page.
QV_PLATFORM int StartPage(HDC dc);
/// Adds the page to the document.
QV_PLATFORM int EndPage(HDC dc);
/// Sends the document: a page that was drawn on and not yet ended comes last.
QV_PLATFORM int EndDoc(HDC dc);
/// Drops the document. Deleting the context drops one that has not ended.
QV_PLATFORM int AbortDoc(HDC dc);

inline constexpr int NEWFRAME = 1; ///< `EndPage` and then `StartPage`
inline constexpr int ABORTDOC = 2;
inline constexpr int SETABORTPROC = 9; ///< `input` is the `ABORTPROC` itself
inline constexpr int STARTDOC = 10;    ///< `input` is the job's title, of `count` characters
inline constexpr int ENDDOC = 11;

/// The older way to the document functions; `output` is not used.
QV_PLATFORM int Escape(HDC dc, int escape, int count, const void* input, void* output);

namespace qv {

struct PrintQueue {
    std::string name;
    /// The paper that the queue prints on unless told otherwise.
    int16_t paper = DMPAPER_A4;
    bool isDefault = false;
};

/// The queues that the print server knows; none when there is no server.
QV_PLATFORM std::vector<PrintQueue> printQueues();

struct Paper {
    int16_t id;
    const char* name;
    /// In tenths of a millimetre.
    int width;
    int height;
};

/// The papers that printer contexts know.
QV_PLATFORM std::span<const Paper> papers();

} // namespace qv
