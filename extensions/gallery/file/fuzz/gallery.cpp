// Whatever a gallery file holds, each page that is read has a whole thumbnail, and a rewrite of the pages
// that were read gives them back as they were.

#include "extensions/gallery/file/gallery_file.h"
#include "testing/fuzz/input_file.h"

#include <cstdlib>

using namespace qv::gallery;

namespace {

bool same(const Page& a, const Page& b)
{
    return a.items.path == b.items.path && a.items.stamp == b.items.stamp && a.width == b.width &&
           a.height == b.height && a.pixels == b.pixels;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string& path = qv::fuzz::inputFile({data, size});
    const std::optional<std::vector<Page>> pages = readPages(path);
    if (!pages)
        return 0;
    std::vector<PageSource> sources;
    for (const Page& page : *pages) {
        if (page.width < 1 || page.height < 1 || std::ssize(page.pixels) != int64_t{page.width} * page.height)
            std::abort();
        sources.push_back({.oldPage = page.number, .path = page.items.path});
    }
    if (sources.empty() || rewrite(path, sources, IFFCOMP_NONE, 64) != RewriteResult::Done)
        return 0;
    const std::optional<std::vector<Page>> again = readPages(path);
    if (!again || again->size() != pages->size())
        std::abort();
    for (size_t i = 0; i < pages->size(); ++i)
        if (!same((*pages)[i], (*again)[i]))
            std::abort();
    return 0;
}
