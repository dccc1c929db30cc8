/*
 * Puts the making of PDF documents and the CUPS queues behind one service object, which
 * OPENPRINTSERVICE hands out.
 */
#include "platform/printing/pdf_document.h"
#include "platform/printing/print_server.h"

namespace qv::printing {
namespace {

class Service : public gdi::PrintService {
public:
    std::unique_ptr<gdi::PdfDocument> newDocument() override { return newPdfDocument(); }
    std::vector<PrintQueue> queues() override { return printQueues(); }

    bool send(const std::string& queue, const std::string& title, std::string_view document) override
    {
        return sendToQueue(queue, title, document);
    }
};

} // namespace
} // namespace qv::printing

QV_EXPORT qv::gdi::PrintService* OPENPRINTSERVICE()
{
    // One object serves all callers, who must not delete it.
    static qv::printing::Service service;
    return &service;
}
