#pragma once
// What the ad mediation reports about one paid advert impression, in the form
// the analytics sinks need it. The ad manager fills it from the mediation's
// callback data.
#include <string>

namespace pawtrove {

// The formats that earn revenue, as the analytics reports tell them apart.
// Other is the app-open advert: it has a revenue record and the source
// events, but no impression or value events of its own.
enum class AdRevenueFormat { Banner, Interstitial, Rewarded, Other };

struct AdImpressionData {
    std::string networkName;        // the ad network that served it
    std::string dspName;            // the demand source behind the network, if any
    std::string waterfallName;      // the mediation waterfall
    std::string waterfallTestName;  // the waterfall's test name
    std::string adUnitIdentifier;
    std::string adFormat;  // the mediation's format name ("BANNER", "INTER", ...)
    std::string placement;
    std::string revenuePrecision;  // "publisher_defined", "exact", "estimated", ...
    double revenue = 0;            // in USD
};

}  // namespace pawtrove
