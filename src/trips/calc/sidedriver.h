#pragma once
// The calculation driver of a side, put together from the side's models and its context.
#include "driver.h"

#include <memory>

namespace vorn::calc {
class CalcContext;
}

namespace vorn::trips {

// The driver's view of the calculation context.
class ContextPreparer : public LegPreparer {
public:
    explicit ContextPreparer(calc::CalcContext &c) : m_c(c) {}
    void prepare(const db::Dataset &leg, int modeNo) override;
    bool hasFuel(int fuelId) const override;

private:
    calc::CalcContext &m_c;
};

// The models of the side's window set by mode number (1..5); null where a model is missing.
std::array<LegModel *, 6> sideModels(TripSession &session);

// A driver over the session's legs, context and models.
class SideDriver {
public:
    SideDriver(TripSession &session, DriverHooks hooks);
    CalcDriver &driver() { return m_driver; }
    void Alleture1Click() { m_driver.Alleture1Click(); }

private:
    ContextPreparer m_preparer;
    CalcDriver m_driver;
};

} // namespace vorn::trips
