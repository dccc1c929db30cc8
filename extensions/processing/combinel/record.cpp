/*
 * Fills a record from the active window and carries the settings of both dialogs to and from the
 * profile. The two dialogs share one section but use different keys, so each remembers its own
 * destination. Source and second image are not stored.
 */
#include "extensions/processing/combinel/record.h"

#include "extensions/kit/profile_section.h"
#include "extensions/kit/statements.h"

namespace qv::combinel {
namespace {

constexpr const char* kSection = "OPSLIB";

// Reading and writing both walk this table, so a real setting added here is handled in both
// directions.
constexpr std::pair<const char*, double OpsRecord::*> kReals[] = {
    {"dValue", &OpsRecord::realValue}, {"Offset", &OpsRecord::offset}, {"Scale", &OpsRecord::scale}};

// Any stored number except 209 gives 208, so 0 or 300 means the current image.
int destinationIn(const kit::ProfileSection& profile, const char* key)
{
    return profile.number(key, kCurrentImage) == kNewImage ? kNewImage : kCurrentImage;
}

} // namespace

void OpsRecord::takeActiveImage()
{
    sourceWindow = kit::activeWindow();
    sourceImage = kit::imageIn(sourceWindow);
}

void OpsRecord::readOperations()
{
    const kit::ProfileSection profile(kSection);
    // The field's present value is the default, here and below.
    operation = profile.number("OpsId", operation);
    withNumber = profile.number("Monadic", withNumber) != 0;
    destination = destinationIn(profile, "OpsDest");
    intValue = profile.number("iValue", intValue);
    for (const auto& [key, field] : kReals)
        this->*field = profile.real(key, this->*field);
}

void OpsRecord::writeOperations() const
{
    const kit::ProfileSection profile(kSection);
    profile.write("OpsId", operation);
    profile.write("Monadic", withNumber);
    profile.write("OpsDest", destination);
    profile.write("iValue", intValue);
    for (const auto& [key, field] : kReals)
        profile.write(key, kit::realText(this->*field));
}

void OpsRecord::readBackground()
{
    const kit::ProfileSection profile(kSection);
    destination = destinationIn(profile, "BackDest");
    subtract = profile.number("BackSub", subtract) != 0;
    // Only whole levels are kept: 12.7 is written as 12.
    blackLevel = profile.number("BlackLevel", truncateToInt(blackLevel));
}

void OpsRecord::writeBackground() const
{
    const kit::ProfileSection profile(kSection);
    profile.write("BackDest", destination);
    profile.write("BackSub", subtract);
    profile.write("BlackLevel", truncateToInt(blackLevel));
}

} // namespace qv::combinel
