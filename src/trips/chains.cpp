#include "chains.h"

#include "texts.h"
#include "tripsession.h"

#include "platform/ui/ui.h"

namespace vorn::trips {

bool NoTourDefined(TripSession &s)
{
    if (s.TureT.isActive() && !s.TureT.isEmpty())
        return false;
    if (!s.TureT.isActive()) {
        s.TureT.open();
        if (!s.TureT.isEmpty())
            return false;
    }
    s.ui().information(texts::noChain(s.side()));
    if (s.focusNewChain)
        s.focusNewChain();
    return true;
}

} // namespace vorn::trips
