// Places: "geo:48.8584,2.2945" (RFC 5870), WGS 84.
#include "content/contact.h"

namespace liveqr {

// Checks the point before writing it; an altitude is the third coordinate, so it must come before
// the ";u=" parameter.
std::string GeoPayload(const GeoPoint& point) {
  content::CheckGeoPoint("geo", "Point", point);
  std::string text = "geo:" + content::LatitudeLongitude(point, ',');
  if (point.Altitude) text += "," + content::NumberText(*point.Altitude);
  if (point.Uncertainty) text += ";u=" + content::NumberText(*point.Uncertainty);
  return text;
}

}  // namespace liveqr
