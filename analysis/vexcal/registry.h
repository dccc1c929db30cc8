// What both kinds of calibration share: their list, their texts and their place on images.
#pragma once

#include "analysis/vexcal/vexcal.h"
#include "common/control.h"
#include "common/image.h"
#include "common/image_memory.h"
#include "platform/kernel/text.h"

namespace qv::cal {

using Text = std::array<char, kCalTextSize>;

Status getText(const Text& text, void* data);
Status setText(Text& text, const void* data);

/// Stores the pointer under the tag, or removes the tag for null.
Status attach(ImageId image, int16_t tag, void* cal);

template <class Cal>
Cal* attached(ImageId image, int16_t tag)
{
    return Image(image).property<Cal*>(tag).value_or(nullptr);
}

/// Owns the calibrations of one kind, linked through their `next`, the newest first.
template <class Cal>
class Registry {
public:
    /// Names the calibration with the lowest number that is free.
    Cal* add(ImagePointer<Cal> cal, const char* stem)
    {
        std::string name;
        unsigned long number = 0;
        do
            name = formatText("%s %lu", stem, number++);
        while (*linkTo([&](const Cal* other) { return name == other->name.data(); }));

        copyText(cal->name, name);
        cal->next = newest_;
        return newest_ = cal.release();
    }

    bool contains(const Cal* cal)
    {
        return *linkTo([cal](const Cal* other) { return other == cal; });
    }

    Status answerNext(const Cal* cal, void* data)
    {
        if (cal && !contains(cal))
            return IMGERR_BADARG;
        return answer(data, cal ? cal->next : newest_);
    }

    Status destroy(Cal* cal)
    {
        Cal** link = linkTo([cal](const Cal* other) { return other == cal; });
        if (!*link)
            return IMGERR_BADARG;
        *link = cal->next;
        ImageDeleter()(cal);
        return IMG_OK;
    }

    void clear()
    {
        while (newest_)
            destroy(newest_);
    }

private:
    /// The link that points to the first match, or else the null one at the end.
    template <class Matches>
    Cal** linkTo(Matches matches)
    {
        Cal** link = &newest_;
        while (*link && !matches(*link))
            link = &(*link)->next;
        return link;
    }

    Cal* newest_ = nullptr;
};

extern Registry<SpatialCal> spatialCals;
extern Registry<IntensityCal> intensityCals;

} // namespace qv::cal
