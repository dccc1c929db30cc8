/*
 * Draws the tool-bar pictures of the three channel commands as grids of 20 by 20 characters, each
 * under a pair of names for the two states of its button. The objects have internal linkage, so
 * code elsewhere cannot refer to them and a bitmap is asked for by its name, such as
 * "CMEXTRACTUP". Every row must keep its full width, blanks included.
 */
#include "extensions/kit/tool_bitmaps.h"

namespace qv::chanmix {
namespace {

// clang-format off
const kit::ToolBitmaps transform{"CMTRANSFORMUP", "CMTRANSFORMDN", {
    "                    ",
    "                    ",
    "  ######            ",
    "  #++++#            ",
    "  #++++#     #      ",
    "  #++++#      #     ",
    "  ######  ######    ",
    "              #     ",
    "             #      ",
    "                    ",
    "      #             ",
    "     #      ######  ",
    "    ######  #....#  ",
    "     #      #....#  ",
    "      #     #....#  ",
    "            ######  ",
    "                    ",
    "                    ",
    "                    ",
    "                    ",
}};

// The stack on the left stands for the channels of one image; the block on the right repeats the
// fill of its top bar, the channel taken out.
const kit::ToolBitmaps extract{"CMEXTRACTUP", "CMEXTRACTDN", {
    "                    ",
    "                    ",
    "  ######            ",
    "  #++++#            ",
    "  ######            ",
    "  #....#     #      ",
    "  ######      #     ",
    "  #----#  ######    ",
    "  ######      #     ",
    "             #      ",
    "                    ",
    "            ######  ",
    "            #++++#  ",
    "            #++++#  ",
    "            #++++#  ",
    "            ######  ",
    "                    ",
    "                    ",
    "                    ",
    "                    ",
}};

// The reverse of `extract`: the single block goes into the stack, whose top bar has its fill.
const kit::ToolBitmaps merge{"CMMERGEUP", "CMMERGEDN", {
    "                    ",
    "                    ",
    "  ######            ",
    "  #++++#            ",
    "  #++++#     #      ",
    "  #++++#      #     ",
    "  ######  ######    ",
    "              #     ",
    "             #      ",
    "            ######  ",
    "            #++++#  ",
    "            ######  ",
    "            #....#  ",
    "            ######  ",
    "            #----#  ",
    "            ######  ",
    "                    ",
    "                    ",
    "                    ",
    "                    ",
}};
// clang-format on

} // namespace
} // namespace qv::chanmix
