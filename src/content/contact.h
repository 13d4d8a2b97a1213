// What MeCard and vCard share: a contact's fields checked once, and the
// formatted name made from the name's parts when none is given.
#pragma once

#include "content/rules.h"

namespace liveqr {
namespace content {

// Checks every field of the contact for the kind (texts, phones, addresses,
// URLs, birthday, location); the phone and address types against the
// table of allowed ones (empty: no types allowed).
void CheckContact(const char* kind, const Contact& contact, const char* const* phoneTypes,
                  const char* const* addressTypes);

// FormattedName, or the name's parts joined by spaces.
std::string FormattedNameOf(const Contact& contact);

// The location as "lat,lon" or "lat;lon" (separator).
std::string LatitudeLongitude(const GeoPoint& point, char separator);

// Checks a point: latitude, longitude, uncertainty; field the member's name.
void CheckGeoPoint(const char* kind, const std::string& field, const GeoPoint& point);

}  // namespace content
}  // namespace liveqr
