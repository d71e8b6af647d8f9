/*
 * Checks IpAddress::Parse against a table of typed strings. Each accepted entry must give exactly
 * the listed Text(), and each refused entry must give no value.
 */
#include "register/IpAddress.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char16_t* typed;
    const char16_t* expected; // nullptr: refused
};

TEST(IpAddress, AcceptsFourDecimalPartsAndDropsLeadingZeros)
{
    // The accepted rows show that spaces, tabs, CR and LF are trimmed only at the ends. They also
    // show that a part may have up to three digits, so "001" becomes 1, while "0047" is refused
    // even though its value is below 256.
    const Case cases[] = {
        {u"192.168.1.47", u"192.168.1.47"},
        {u"192.168.001.047", u"192.168.1.47"},
        {u"  10.0.0.5\t", u"10.0.0.5"},
        {u"\r\n10.0.0.5 \n", u"10.0.0.5"},
        {u"0.0.0.0", u"0.0.0.0"},
        {u"000.00.0.255", u"0.0.0.255"},
        {u"255.255.255.255", u"255.255.255.255"},
        {u"", nullptr},
        {u"   ", nullptr},
        {u"192.168.1", nullptr},
        {u"192.168.1.47.5", nullptr},
        {u"192.168.1.", nullptr},
        {u".192.168.1", nullptr},
        {u"192..1.47", nullptr},
        {u"192.168.1.256", nullptr},
        {u"192.168.1.0047", nullptr},
        {u"192.168.1.999", nullptr},
        {u"192.168.1.-1", nullptr},
        {u"192.168.1.+4", nullptr},
        {u"192.168. 1.47", nullptr},
        {u"192.168.1.47<", nullptr},
        {u"10.0.0.5</IP><IP>1.2.3.4", nullptr},
        {u"192.168.1.4a", nullptr},
        {u"0x0A.0.0.5", nullptr},
        {u"yazarkasa", nullptr},
        {u"192.168.1.\u0664\u0667", nullptr}, // Arabic-Indic digits are digits, but not decimal ASCII
        {u"192,168,1,47", nullptr},
    };
    for (const Case& c : cases) {
        const QString typed = QString::fromUtf16(c.typed);
        const std::optional<IpAddress> result = IpAddress::Parse(typed);
        if (c.expected) {
            ASSERT_TRUE(result) << typed.toStdString();
            EXPECT_EQ(result->Text(), QString::fromUtf16(c.expected)) << typed.toStdString();
        } else {
            // gtest streams this message only when the check fails, that is when result holds a
            // value, so result-> is reached only then.
            EXPECT_FALSE(result) << typed.toStdString() << " gave " << result->Text().toStdString();
        }
    }
}

} // namespace
