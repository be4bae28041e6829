/*
 * Asks the device-utilities plug-in for the device's country and turns the three-letter answer
 * into a two-letter code by binary search in a constant table. Failures of the Java calls and
 * codes outside the table both end as empty text, but only the former leave a warning in the log.
 */
#include "ads/utilities/DeviceRegionMechanism.h"

#include <algorithm>
#include <array>
#include <exception>
#include <utility>

#include "ads/utilities/StringExtensions.h"
#include "platform/android/JavaObject.h"
#include "platform/android/plugins/DeviceUtilitiesPlugin.h"
#include "platform/engine/Debug.h"

namespace Tarvosk::Quillora {

namespace {

// The countries the SDK knows, sorted by their alpha-3 code. "TAJ" and "SCG" are older codes
// that devices still answer.
constexpr std::array<std::pair<std::string_view, std::string_view>, 126> Countries{{
    {"AFG", "AF"}, {"ALB", "AL"}, {"ARE", "AE"}, {"ARG", "AR"}, {"ARM", "AM"}, {"AUS", "AU"}, {"AUT", "AT"},
    {"AZE", "AZ"}, {"BEL", "BE"}, {"BGD", "BD"}, {"BGR", "BG"}, {"BHR", "BH"}, {"BIH", "BA"}, {"BLR", "BY"},
    {"BLZ", "BZ"}, {"BOL", "BO"}, {"BRA", "BR"}, {"BRN", "BN"}, {"CAN", "CA"}, {"CHE", "CH"}, {"CHL", "CL"},
    {"CHN", "CN"}, {"COL", "CO"}, {"CRI", "CR"}, {"CZE", "CZ"}, {"DEU", "DE"}, {"DNK", "DK"}, {"DOM", "DO"},
    {"DZA", "DZ"}, {"ECU", "EC"}, {"EGY", "EG"}, {"ESP", "ES"}, {"EST", "EE"}, {"ETH", "ET"}, {"FIN", "FI"},
    {"FRA", "FR"}, {"FRO", "FO"}, {"GBR", "GB"}, {"GEO", "GE"}, {"GRC", "GR"}, {"GRL", "GL"}, {"GTM", "GT"},
    {"HKG", "HK"}, {"HND", "HN"}, {"HRV", "HR"}, {"HUN", "HU"}, {"IDN", "ID"}, {"IND", "IN"}, {"IRL", "IE"},
    {"IRN", "IR"}, {"IRQ", "IQ"}, {"ISL", "IS"}, {"ISR", "IL"}, {"ITA", "IT"}, {"JAM", "JM"}, {"JOR", "JO"},
    {"JPN", "JP"}, {"KAZ", "KZ"}, {"KEN", "KE"}, {"KGZ", "KG"}, {"KHM", "KH"}, {"KOR", "KR"}, {"KWT", "KW"},
    {"LAO", "LA"}, {"LBN", "LB"}, {"LBY", "LY"}, {"LIE", "LI"}, {"LKA", "LK"}, {"LTU", "LT"}, {"LUX", "LU"},
    {"LVA", "LV"}, {"MAC", "MO"}, {"MAR", "MA"}, {"MCO", "MC"}, {"MDV", "MV"}, {"MEX", "MX"}, {"MKD", "MK"},
    {"MLT", "MT"}, {"MNE", "ME"}, {"MNG", "MN"}, {"MYS", "MY"}, {"NGA", "NG"}, {"NIC", "NI"}, {"NLD", "NL"},
    {"NOR", "NO"}, {"NPL", "NP"}, {"NZL", "NZ"}, {"OMN", "OM"}, {"PAK", "PK"}, {"PAN", "PA"}, {"PER", "PE"},
    {"PHL", "PH"}, {"POL", "PL"}, {"PRI", "PR"}, {"PRT", "PT"}, {"PRY", "PY"}, {"QAT", "QA"}, {"ROU", "RO"},
    {"RUS", "RU"}, {"RWA", "RW"}, {"SAU", "SA"}, {"SCG", "CS"}, {"SEN", "SN"}, {"SGP", "SG"}, {"SLV", "SV"},
    {"SRB", "RS"}, {"SVK", "SK"}, {"SVN", "SI"}, {"SWE", "SE"}, {"SYR", "SY"}, {"TAJ", "TJ"}, {"THA", "TH"},
    {"TKM", "TM"}, {"TTO", "TT"}, {"TUN", "TN"}, {"TUR", "TR"}, {"TWN", "TW"}, {"UKR", "UA"}, {"URY", "UY"},
    {"USA", "US"}, {"UZB", "UZ"}, {"VEN", "VE"}, {"VNM", "VN"}, {"YEM", "YE"}, {"ZAF", "ZA"}, {"ZWE", "ZW"},
}};

}  // namespace

std::string DeviceRegionMechanism::GetDeviceLocalization() const {
    try {
        const Android::JavaClass plugin(Android::Plugins::DeviceUtilitiesPlugin::EntryClassName);
        const auto instance = plugin.GetStatic<Android::JavaObject>(Android::Plugins::DeviceUtilitiesPlugin::InstanceField);
        return ConvertISO3ToISO2(instance.Call<std::string>(Android::Plugins::DeviceUtilitiesPlugin::GetIsoCountryMethod));
    } catch (const std::exception& error) {
        // The reason goes to the log because the caller gets the same empty text as for an unknown
        // country and cannot tell the two apart. Exceptions not derived from std::exception pass
        // through.
        Engine::Debug::LogWarning(std::string("DeviceRegionMechanism :: GetDeviceLocalization :: ") + error.what());
        return {};
    }
}

std::string DeviceRegionMechanism::ConvertISO3ToISO2(std::string_view code) {
    // The table's keys are upper case, so the code is raised first: "deu" becomes "DEU" and finds
    // "DE".
    const std::string upper = StringExtensions::ToUpperInvariant(code);
    // The search needs Countries in ascending order of the alpha-3 code. A row added out of place
    // can hide itself or its neighbours, and an array size above the number of rows would leave
    // empty keys at the end and break the order.
    const auto found = std::lower_bound(Countries.begin(), Countries.end(), upper,
                                        [](const auto& row, const std::string& key) { return row.first < key; });
    // lower_bound gives the first row not below the key, which need not equal it. "DEX" lands on
    // "DNK" and "ZZZ" on end(), so end() is tested before the row is read; both give empty text.
    if (found == Countries.end() || found->first != upper) return {};
    return std::string(found->second);
}

}  // namespace Tarvosk::Quillora
