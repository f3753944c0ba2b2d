#include "availability.h"

#include "trips/places/places.h"

namespace vorn::trips {

QStringList PlaceAvailability::PossibleTypes(const db::Dataset &legs, const QStringList &names, const QStringList &columns)
{
    return trips::PossibleTypes(m_system, placeLeg(legs), names, columns);
}

} // namespace vorn::trips
