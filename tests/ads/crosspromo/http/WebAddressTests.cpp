/*
 * Checks how web addresses are split into scheme, host and query, which ones may be opened, and
 * how the path of a base address is replaced, using tables of inputs and expected results.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/crosspromo/http/WebAddress.h"

namespace WebAddressTests {
namespace {

using Halvoran::CrossPromo::WebAddress;

// The query keeps its leading question mark, and a part that is absent is expected as an empty
// string.
struct Case {
    std::string address;
    std::string scheme;
    std::string host;
    std::string query;
    bool openable;
};

// Scheme and host come back in lower case, the host without user or port, and the query without
// the fragment. A host alone does not make an address openable, as the intent row shows, while
// market:details is openable without one.
TEST(WebAddressTest, PartsOfAddressesFromTheService) {
    const std::vector<Case> cases = {
        {"https://play.google.com/store/apps/details?id=a.b#top", "https", "play.google.com", "?id=a.b", true},
        {"HTTP://User:pw@Example.NET:8080/x?y=1", "http", "example.net", "?y=1", true},
        {"http://[::1]:8080/", "http", "[::1]", "", true},
        {"market://details?id=a.b", "market", "details", "?id=a.b", true},
        {"market:details", "market", "", "", true},
        {"javascript:alert(1)", "javascript", "", "", false},
        {"file:///etc/passwd", "file", "", "", false},
        {"intent://scan/#Intent;end", "intent", "scan", "", false},
        {"https://", "https", "", "", false},
        {"//play.google.com/store", "", "", "", false},
        {"/relative/path?x=1", "", "", "?x=1", false},
        {"../../etc/passwd", "", "", "", false},
        {"", "", "", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(WebAddress::Scheme(c.address), c.scheme);
        EXPECT_EQ(WebAddress::Host(c.address), c.host);
        EXPECT_EQ(WebAddress::Query(c.address), c.query);
        EXPECT_EQ(WebAddress::IsOpenable(c.address), c.openable);
    }
}

// Query and fragment survive: /v2/old?key=1#f becomes /api/queue?key=1#f. Text that is no address
// comes back unchanged.
TEST(WebAddressTest, WithPathReplacesThePathOnly) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"http://127.0.0.1:8080/", "http://127.0.0.1:8080/api/queue"},
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080/api/queue"},
        {"https://zomp.example/v2/old?key=1#f", "https://zomp.example/api/queue?key=1#f"},
        {"not an address", "not an address"},
    };
    for (const auto& [base, expected] : cases) EXPECT_EQ(WebAddress::WithPath(base, "api/queue"), expected) << base;
}

}  // namespace
}  // namespace WebAddressTests
