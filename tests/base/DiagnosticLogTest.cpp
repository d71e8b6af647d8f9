/*
 * Checks that TimeFormatWithoutZone removes the time-zone field t, in any length, together with
 * its adjoining space, while quoted literal text stays as written.
 */
#include "base/DiagnosticLog.h"

#include <gtest/gtest.h>

namespace {

TEST(TimeFormatWithoutZone, DropsTheZoneAndKeepsQuotedText)
{
    const std::pair<const char*, const char*> cases[] = {
        {"HH:mm:ss t", "HH:mm:ss"},    {"h:mm:ss AP t", "h:mm:ss AP"},     {"t HH:mm:ss", "HH:mm:ss"},
        {"HH:mm:ss tttt", "HH:mm:ss"}, {"HH 'at' mm:ss", "HH 'at' mm:ss"}, {"HH:mm:ss", "HH:mm:ss"},
    };
    for (const auto& [format, expected] : cases)
        EXPECT_EQ(TimeFormatWithoutZone(format), expected) << format;
}

} // namespace
