/*
 * Keeps each setting in a static object inside its function, made with its defaults at the first
 * call and handed out by reference, so callers change it in place.
 */
#include "extensions/gallery/gallery/settings.h"

namespace qv::gallery {
namespace {

bool statementPlaying = false;

} // namespace

Preferences& preferences()
{
    static Preferences kept;
    return kept;
}

SortChoice& sortChoice()
{
    static SortChoice kept;
    return kept;
}

int& photoCdResolution()
{
    static int kept = 0;
    return kept;
}

bool playing()
{
    return statementPlaying;
}

Playing::Playing()
{
    statementPlaying = true;
}

Playing::~Playing()
{
    statementPlaying = false;
}

} // namespace qv::gallery
