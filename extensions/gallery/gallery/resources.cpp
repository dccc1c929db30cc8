// The gallery's menu and icon.
#include "platform/gdi/art.h"
#include "platform/user/menu.h"

namespace qv::gallery {
namespace {

// clang-format off
const Menu menu{"GalleryMenu", {
    {"&File", {{"&New...", 1001}, {"&Open...", 1003}, {"&PhotoCD...", 1500}, {"&Add...", 1005},
               {"&Update", 1008}, {"&Delete...", 1006}, {"&Close", 1010}, {}, {"E&xit", 1007}}},
    {"&Edit", {{"&Copy", 1100}, {"&Move...", 1101}, {"&Remove", 1105}, {"&Remove From Disk", 1111},
               {"&Sort...", 1104}, {}, {"&Tag All", 1108}, {"&Untag All", 1109}, {}, {"&Info...", 1107}}}}};

// GETPREFICON loads this picture by its name, so the two names must be changed together. The art
// is text in 26 rows of 32 characters, and a row of another length would break the shape. Across,
// three cells of 8, two gaps and two margins make 28, to which the frame adds 2 and the blank
// edges 2. The bar under the first picture is drawn with B and the five other bars with +, which
// sets that picture apart.
const IconArt icon{"GALLERYICON", {
    "                                ",
    " ############################## ",
    " #----------------------------# ",
    " #-########-########-########-# ",
    " #-#bbbbbb#-#gggggg#-#rrrrrr#-# ",
    " #-#bbbbbb#-#gggggg#-#rrrrrr#-# ",
    " #-#bbyybb#-#gg..gg#-#rrrrrr#-# ",
    " #-#byyyyb#-#g....g#-#rryyrr#-# ",
    " #-#GGGGGG#-#GGGGGG#-#GGGGGG#-# ",
    " #-#GGGGGG#-#GGGGGG#-#GGGGGG#-# ",
    " #-########-########-########-# ",
    " #----------------------------# ",
    " #-BBBBBBBB-++++++++-++++++++-# ",
    " #----------------------------# ",
    " #-########-########-########-# ",
    " #-#cccccc#-#mmmmmm#-#bbbbbb#-# ",
    " #-#cccccc#-#mmmmmm#-#bbbbbb#-# ",
    " #-#cc..cc#-#mmyymm#-#bb..bb#-# ",
    " #-#c....c#-#myyyym#-#b....b#-# ",
    " #-#GGGGGG#-#GGGGGG#-#GGGGGG#-# ",
    " #-#GGGGGG#-#GGGGGG#-#GGGGGG#-# ",
    " #-########-########-########-# ",
    " #----------------------------# ",
    " #-++++++++-++++++++-++++++++-# ",
    " #----------------------------# ",
    " ############################## "}};
// clang-format on

} // namespace
} // namespace qv::gallery
