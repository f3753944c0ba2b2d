#include "stromproview.h"

#include "platform/db/dataset.h"
#include "platform/errors/errors.h"

namespace vorn {

const QStringList &StromProView::factorColumns()
{
    static const QStringList cols = {
        QStringLiteral("gCO2/kWh"), QStringLiteral("mgCO/kWh"), QStringLiteral("mgHC/kWh"), QStringLiteral("mgSO2/kWh"),
        QStringLiteral("mgNOx/kWh"), QStringLiteral("mgPartikler/kWh"), QStringLiteral("Energiforhold"),
    };
    return cols;
}

double StromProView::value(const QString &column, int prodId) const
{
    bool known = false;
    for (const QString &c : factorColumns())
        known = known || c.compare(column, Qt::CaseInsensitive) == 0;
    if (!known || !m_view.hasField(column))
        throw DbError(QStringLiteral("Feltet %1 findes ikke i tabellen StromPro.").arg(column));
    const QVariant v = m_view.lookup(QStringLiteral("ProdID"), prodId, column);
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (v.isNull() || !ok)
        throw DbError(QStringLiteral("Elproduktionsmetode %1 har ingen værdi for %2 i tabellen StromPro.").arg(prodId).arg(column));
    return d;
}

} // namespace vorn
