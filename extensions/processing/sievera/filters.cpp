/*
 * Holds the table of filters and runs the chosen one on the active image. applyFilter finds the
 * image, filterArea opens its area and prepares the undo step, and the run function of the table
 * row calls the filter library with the shared options and records the statement. The dialog looks
 * rows up by button id, the macro side by command code. Arguments reach the run functions through
 * the global options, so these must be set before applyFilter is called.
 */
#include "extensions/processing/sievera/filters.h"

#include "analysis/vexarz/area.h"
#include "common/vexop.h"
#include "extensions/kit/statements.h"
#include "extensions/kit/undo.h"
#include "extensions/processing/sievera/statements.h"

namespace qv::sievera {
namespace {

// Strength counts in tenths, so 7 becomes 70 percent. The dialog's range ends at 10, but a
// statement may bring any int16_t: 4000 would give 40000, which no longer fits, hence the clamp.
int16_t strengthInPercent()
{
    return clampToShort(options.strength * 10);
}

/// The passes stop at the first that fails; the statement names those that were asked for.
template <class Pass>
void repeat(const char* title, Pass pass)
{
    const ProgressBlock progress = kit::progressTitled(title);
    // The count rises only after a pass that succeeded. With 0 passes or fewer, which a statement
    // can bring, the library is not called at all.
    for (int done = 0; done < options.passes && pass(&progress) == IMG_OK;)
        ++done;
}

// The library function is a template argument, so one body serves low pass and high pass. What the
// passes answered is not looked at afterwards: a filter that failed is recorded too.
template <auto blend>
void runBlended(const Filter& filter, const Instance& target)
{
    repeat(filter.progressTitle,
           [&](auto* progress) { return blend(target.id(), options.sizeY, strengthInPercent(), progress); });
    recordStatement(filter);
}

void runMedian(const Filter& filter, const Instance& target)
{
    repeat(filter.progressTitle,
           [&](auto* progress) { return FLTMEDIAN(target.id(), options.sizeY, 0, 0, progress); });
    recordStatement(filter);
}

// The path is for loading and the name for the progress title. A kernel that cannot be loaded
// gives a message, and the statement is still recorded.
void convolve(const Filter& filter, const Instance& target, const std::string& path, const std::string& name)
{
    if (const Owned<FilterKernel*, FLTFREEKERNEL> kernel{FLTLOADKERNEL(path.c_str())}) {
        // FLTCONVOLVE has no parameter for the strength, so it travels inside the loaded kernel.
        kernel.get()->strength = strengthInPercent();
        repeat(name.c_str(),
               [&](auto* progress) { return FLTCONVOLVE(target.id(), kernel.get(), progress); });
    } else {
        kit::showMessage({}, "Could Not Find Kernel File");
    }
    recordStatement(filter);
}

void runShippedKernel(const Filter& filter, const Instance& target)
{
    const char* family = filter.id == kSharpen ? "unsharp" : "laplace";
    // Sharpen with sizeX 5 gives "unsharp.5x5". The kernels are square, so sizeX stands for both
    // sides, and the bare name serves as the path as well.
    const std::string name = formatText("%s.%1dx%1d", family, options.sizeX, options.sizeX);
    convolve(filter, target, name, name);
}

void runOtherKernel(const Filter& filter, const Instance& target)
{
    convolve(filter, target, options.kernel.path(), options.kernel.name);
}

template <auto findEdges>
void runEdges(const Filter& filter, const Instance& target)
{
    const ProgressBlock progress = kit::progressTitled(filter.progressTitle);
    findEdges(target.id(), &progress);
    recordStatement(filter);
}

// Large elements are replaced by a chain whose reaches add up. A 3x3 reaches 1 pixel from its
// centre and a 5x5 reaches 2, so 1 + 2 = 3 makes 7 wide, and 1 + 2 + 2 = 5 makes 11 wide. Any
// other element is passed on alone.
std::vector<int16_t> elementsOf(int16_t morphoKernel)
{
    if (morphoKernel == MORPHO_7x7OCTAGON)
        return {MORPHO_3x3CROSS, MORPHO_5x5OCTAGON};
    if (morphoKernel == MORPHO_11x11OCTAGON)
        return {MORPHO_3x3CROSS, MORPHO_5x5OCTAGON, MORPHO_5x5OCTAGON};
    return {morphoKernel};
}

template <auto reshape>
void runMorphology(const Filter& filter, const Instance& target)
{
    const std::vector<int16_t> elements = elementsOf(options.morphoKernel);
    // Each pass applies the whole chain, so two passes with the 7x7 element go through four small
    // ones.
    repeat(filter.progressTitle, [&](auto* progress) {
        return reshape(target.id(), elements.data(), static_cast<int16_t>(elements.size()), progress);
    });
    recordStatement(filter);
}

void runThinning(const Filter& filter, const Instance& target)
{
    const ProgressBlock progress = kit::progressTitled(filter.progressTitle);
    FLTTHIN(target.id(), options.threshold, 0, -1, &progress);
    recordStatement(filter);
}

void runWatershed(const Filter& filter, const Instance& target)
{
    const ProgressBlock progress = kit::progressTitled(filter.progressTitle);
    // The library answers a separate image of lines, which is then combined with the target by
    // AND. Without that image the target stays as it was and no statement is recorded.
    const OwnedImage lines(FLTWATERSHED(target.id(), options.threshold, 2, &progress));
    if (!lines)
        return;
    if (const OpenInstance mask{lines.get(), IMA_READ})
        OPIMAGELOGIC(target.id(), mask.id(), OPL_AND, nullptr);
    recordStatement(filter);
}

// The progress block ends with this function, which lets runFlatten open one of its own under
// another title.
OwnedImage extractBackground(const Filter& filter, const Instance& target)
{
    const ProgressBlock progress = kit::progressTitled(filter.progressTitle);
    return OwnedImage(FLTEXTRACTBKGND(target.id(), options.dark, options.featureWidth, &progress));
}

void runBackground(const Filter& filter, const Instance& target)
{
    if (OwnedImage background = extractBackground(filter, target)) {
        // Ownership goes to the new window's image; the target itself is not changed.
        kit::showImage(std::move(background));
        recordStatement(filter);
    }
}

void runFlatten(const Filter& filter, const Instance& target)
{
    // The background is only an intermediate here: it is owned until the subtraction is done and
    // then freed.
    const OwnedImage image = extractBackground(filter, target);
    if (const OpenInstance background{image.get(), IMA_READ}) {
        const ProgressBlock progress = kit::progressTitled("Subtracting Background");
        OPBKGNDSUBTRACT(target.id(), background.id(), &progress);
        recordStatement(filter);
    }
}

using enum Arguments;

// The kernel filters have no progress title, because convolve shows the kernel's name instead. Ids
// and codes must each be unique, since a lookup answers the first match.
constexpr Filter kFilters[] = {
    {kLoPass, MC_FLT_LOPASS, SizeStrengthPasses, "Lo-Pass", runBlended<FLTLOPASS>},
    {kHiPass, MC_FLT_HIPASS, SizeStrengthPasses, "Hi-Pass", runBlended<FLTHIPASS>},
    {kMedian, MC_FLT_MEDIAN, SizePasses, "Median", runMedian},
    {kSharpen, MC_FLT_SHARPEN, SizeStrengthPasses, nullptr, runShippedKernel},
    {kLaplacian, MC_FLT_LAPLACIAN, SizeStrengthPasses, nullptr, runShippedKernel},
    {kOther, MC_FLT_CONVOLVEKERNEL, KernelStrengthPasses, nullptr, runOtherKernel},
    {kSobel, MC_FLT_SOBEL, None, "Sobel", runEdges<FLTSOBEL>},
    {kPhase, MC_FLT_PHASE, None, "Phase", runEdges<FLTPHASE>},
    {kRoberts, MC_FLT_ROBERTS, None, "Roberts", runEdges<FLTROBERTS>},
    {kErode, MC_FLT_ERODE, ElementPasses, "Erode", runMorphology<FLTERODE>},
    {kDilate, MC_FLT_DILATE, ElementPasses, "Dilate", runMorphology<FLTDILATE>},
    {kOpen, MC_FLT_OPEN, ElementPasses, "Opening", runMorphology<FLTOPEN>},
    {kClose, MC_FLT_CLOSE, ElementPasses, "Closing", runMorphology<FLTCLOSE>},
    {kThinning, MC_FLT_THIN, Threshold, "Thinning", runThinning},
    {kWatershed, MC_FLT_WATERSHED, Threshold, "Watershed", runWatershed},
    {kBackground, MC_FLT_EXTRACTBKGND, DarkWidth, "Extracting Background", runBackground},
    {kFlatten, MC_FLT_FLATTEN, DarkWidth, "Extracting Background", runFlatten},
};

// The member to compare is a parameter, so ids and codes share one search; the end of the table is
// turned into null.
const Filter* filterWith(auto key, auto Filter::*field)
{
    const Filter* found = std::ranges::find(kFilters, key, field);
    return found == std::end(kFilters) ? nullptr : found;
}

/// Answers the rectangle that was worked on.
std::optional<RECT> filterArea(ImageId image, const Filter* filter, const std::string& undoTitle)
{
    const AreaInstance target(image, IMA_READWRITE);
    if (!target)
        return std::nullopt;

    // It is declared outside the condition so that it lives until the filter has run. Extracting
    // the background makes a new image and leaves this one alone, so there is nothing to undo.
    std::optional<kit::UndoableChange> change;
    if (options.filterId != kBackground)
        change.emplace(undoTitle, target.rect());
    if (!filter)
        return std::nullopt;
    filter->run(*filter, target);
    return target.rect();
}

} // namespace

std::span<const Filter> allFilters()
{
    return kFilters;
}

const Filter* filterWithId(int id)
{
    return filterWith(id, &Filter::id);
}

const Filter* filterWithCode(uint16_t code)
{
    return filterWith(code, &Filter::code);
}

void applyFilter(const std::string& undoTitle)
{
    const HWND window = kit::activeWindow();
    const ImageId image = window ? kit::imageIn(window) : ImageId{};
    if (!image)
        return;
    kit::syncArea();
    if (const std::optional<RECT> changed = filterArea(image, filterWithId(options.filterId), undoTitle))
        kit::redisplay(window, *changed);
}

} // namespace qv::sievera
