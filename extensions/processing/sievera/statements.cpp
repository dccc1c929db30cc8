/*
 * Turns a filter's options into the text of a statement, and the cells of a statement back into
 * options. Both directions switch on the same Arguments value and must keep the same order of
 * arguments, or a recorded macro would replay with other settings.
 */
#include "extensions/processing/sievera/statements.h"

#include "extensions/kit/statements.h"

namespace qv::sievera {
namespace {

std::string argumentText(const Filter& filter)
{
    // This must be the size that the filter really ran with: the shipped kernels are named after
    // sizeX, the rest use sizeY.
    const int size = filter.id == kSharpen || filter.id == kLaplacian ? options.sizeX : options.sizeY;
    switch (filter.arguments) {
    case Arguments::SizeStrengthPasses:
        return formatText("%d, %d, %d", size, options.strength, options.passes);
    case Arguments::SizePasses:
        return formatText("%d, %d", size, options.passes);
    case Arguments::KernelStrengthPasses:
        // Only the kernel's name is recorded. On replay the directory is the one that the options
        // hold at that time.
        return formatText("\"%s\", %d, %d", options.kernel.name.c_str(), options.strength, options.passes);
    case Arguments::ElementPasses:
        return formatText("%s, %d", constantName(ConstantGroup::MorphoElement, options.morphoKernel),
                          options.passes);
    case Arguments::Threshold:
        return formatText("%d", options.threshold);
    case Arguments::DarkWidth:
        return formatText("%d, %d", options.dark, options.featureWidth);
    default:
        return "";
    }
}

} // namespace

void recordStatement(const Filter& filter)
{
    // With size 5, strength 7 and one pass this gives "QvFltLoPass(5, 7, 1)". Each code in the
    // table of filters needs a command entry, as the name is read from it.
    kit::record(formatText("%s(%s)", findCommand(filter.code)->name, argumentText(filter).c_str()));
}

FilterOptions optionsFrom(const Filter& filter, const MacroArgBlock* cells)
{
    // Starting from the current options keeps what the statement does not mention: a median
    // statement leaves the strength alone. Numbers are taken as they come, without a check of
    // their range.
    FilterOptions taken = options;
    taken.filterId = filter.id;
    switch (filter.arguments) {
    case Arguments::SizeStrengthPasses:
        // Both sizes are set, so it does not matter which of them the filter reads.
        taken.sizeX = taken.sizeY = cells->integer(0);
        taken.strength = cells->integer(1);
        taken.passes = cells->integer(2);
        break;
    case Arguments::SizePasses:
        taken.sizeX = taken.sizeY = cells->integer(0);
        taken.passes = cells->integer(1);
        break;
    case Arguments::KernelStrengthPasses:
        taken.kernel.name = cells->text(0);
        taken.strength = cells->integer(1);
        taken.passes = cells->integer(2);
        break;
    case Arguments::ElementPasses:
        taken.morphoKernel = cells->integer(0);
        taken.passes = cells->integer(1);
        break;
    case Arguments::Threshold:
        taken.threshold = cells->integer(0);
        break;
    case Arguments::DarkWidth:
        taken.dark = cells->integer(0);
        taken.featureWidth = cells->integer(1);
        break;
    case Arguments::None:
        break;
    }
    return taken;
}

} // namespace qv::sievera
