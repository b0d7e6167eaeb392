// The save store reports every write of the player's ad value here; the
// events themselves belong to the analytics hub.
#include "game/core/AdValueReport.h"

#include "game/analytics/FlurryMgr.h"

namespace pawtrove {

void ReportAdValue(int points) {
    FlurryMgr::ReportAdValue(points);
}

}  // namespace pawtrove
