#pragma once
// Keyed reads of the electricity production factors (table StromPro) through a view that
// another window owns; the view's current row never moves.
#include <QString>
#include <QStringList>

namespace vorn::db {
class Dataset;
}

namespace vorn {

class StromProView {
public:
    explicit StromProView(const db::Dataset &view) : m_view(view) {}

    // The factor columns a caller may ask for, in table order.
    static const QStringList &factorColumns();

    // The value of a factor column in the row of the production method. Throws DbError for a
    // column that is not a factor column or not in the view, and for a method without a row or
    // without a value, as a calculation cannot go on without it. Typed values of a pending edit of
    // the view are not read: a model gets what is stored.
    double value(const QString &column, int prodId) const;

    // The method's factors as the legs' ElectricityData shows them: "<Energiforhold> MJ,
    // <gCO2> g CO2, <mgCO> mg CO, <mgHC> mg HC, <mgNOx> mg NOx, <mgSO2> mg SO2, <mgPM> mg PM
    // per kWh", each in the general form of the user's locale.
    QString perKWhText(int prodId) const;

private:
    const db::Dataset &m_view;
};

} // namespace vorn
