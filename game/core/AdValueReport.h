#pragma once
// Reports a write of the player's ad value (whole points) to analytics.
namespace pawtrove {
void ReportAdValue(int points);
}
