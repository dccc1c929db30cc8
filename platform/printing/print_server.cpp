/*
 * Lists the CUPS queues and sends PDF documents to them. A queue is named by its destination and,
 * after a slash, its instance if it has one; printQueues builds that name and sendToQueue takes it
 * apart again. Both ask CUPS for the destinations anew and free them on return.
 */
#include "platform/printing/print_server.h"

#include "platform/kernel/text.h"

#include <cups/cups.h>

namespace qv::printing {
namespace {

using Destinations = std::span<cups_dest_t>;

int16_t paperOf(const char* media)
{
    const std::string name = lowerCase(media ? media : "");
    // A name such as na_letter_8.5x11in is Letter; a missing or unknown one counts as A4.
    return name.find("letter") != std::string::npos  ? DMPAPER_LETTER
           : name.find("legal") != std::string::npos ? DMPAPER_LEGAL
                                                     : DMPAPER_A4;
}

std::string nameOf(const cups_dest_t& destination)
{
    std::string name = destination.name;
    return destination.instance ? name + "/" + destination.instance : name;
}

} // namespace

std::vector<PrintQueue> printQueues()
{
    try {
        cups_dest_t* found = nullptr;
        const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &found);
        const AtScopeEnd release([&] { cupsFreeDests(count, found); });
        std::vector<PrintQueue> queues;
        for (const cups_dest_t& destination : Destinations(found, count)) {
            const char* media = cupsGetOption("media", destination.num_options, destination.options);
            queues.push_back({nameOf(destination), paperOf(media), destination.is_default != 0});
        }
        return queues;
    } catch (const std::bad_alloc&) {
        return {};
    }
}

bool sendToQueue(const std::string& queue, const std::string& title, std::string_view document)
{
    const size_t slash = queue.find('/');
    // The queue office/duplex gives the name office and the instance duplex; without a slash the
    // whole is the name and the instance is null.
    const std::string name = queue.substr(0, slash);
    const char* instance = slash == std::string::npos ? nullptr : queue.c_str() + slash + 1;

    cups_dest_t* destinations = nullptr;
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &destinations);
    const AtScopeEnd release([&] { cupsFreeDests(count, destinations); });
    const cups_dest_t* destination = cupsGetDest(name.c_str(), instance, count, destinations);
    // The options point into the destinations, so these must last until the job is created. A
    // queue that is not found goes on without options, and cupsCreateJob decides.
    const int options = destination ? destination->num_options : 0;
    cups_option_t* chosen = destination ? destination->options : nullptr;

    const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, name.c_str(), title.c_str(), options, chosen);
    if (job == 0)
        return false;
    const bool sent =
        cupsStartDocument(CUPS_HTTP_DEFAULT, name.c_str(), job, title.c_str(), CUPS_FORMAT_PDF, 1) ==
            HTTP_STATUS_CONTINUE &&
        cupsWriteRequestData(CUPS_HTTP_DEFAULT, document.data(), document.size()) == HTTP_STATUS_CONTINUE;
    // Finishing is called even when sending failed, to end the request. If either failed, the job
    // is cancelled, so that no partial one stays in the queue.
    if (cupsFinishDocument(CUPS_HTTP_DEFAULT, name.c_str()) == IPP_STATUS_OK && sent)
        return true;
    cupsCancelJob2(CUPS_HTTP_DEFAULT, name.c_str(), job, 0);
    return false;
}

} // namespace qv::printing
