// The statements that print the active image: the printer, the place on the page, and halftoning.
#pragma once

#include "standins/host/script/host_statements.h"

#include <optional>
#include <span>

namespace qv::host {

struct PrintSettings {
    /// Where in `QvPrtSize`'s units the image lies on the page.
    struct Placement {
        int16_t unit; ///< 0 inches, 1 centimetres
        bool keepAspect;
        double left;
        double top;
        double width;
        double height;
        bool centred;
    };
    struct Halftone {
        int16_t style;
        int16_t screen;
        int16_t dotsPerInch; ///< of the halftone on paper; 0 halftones the image's own pixels
    };

    std::string printer;                ///< a print queue's name, or a file whose name ends in ".pdf"
    std::optional<Placement> placement; ///< none fits the image inside margins of half an inch
    std::optional<Halftone> halftone;
};

std::span<const HostStatement> printStatements();

} // namespace qv::host
