#include "stromproview.h"

#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/errors/errors.h"
#include "platform/numbers/numbers.h"

#include <QSqlQuery>

namespace vorn {

namespace {

// The stored value, read past the view: while the electricity window edits the user-defined row,
// the view's copy of that row holds the typed values, which no calculation may take.
QVariant storedValue(const db::Dataset &view, const QString &column, int prodId)
{
    QSqlQuery q = view.connection().query(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                              .arg(db::quoteIdent(view.fieldInfo(column).name),
                                                   db::quoteIdent(view.tableName()), db::quoteIdent(QStringLiteral("ProdID"))),
                                          {prodId});
    const QVariant v = q.next() ? q.value(0) : QVariant();
    q.finish();
    return v;
}

} // namespace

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
    const QVariant v = m_view.isEditing() && !m_view.tableName().isEmpty() ? storedValue(m_view, column, prodId)
                                                                            : m_view.lookup(QStringLiteral("ProdID"), prodId, column);
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (v.isNull() || !ok)
        throw DataError(QStringLiteral("Elproduktionsmetode %1 har ingen værdi for %2 i tabellen StromPro.").arg(prodId).arg(column));
    return d;
}

QString StromProView::perKWhText(int prodId) const
{
    using numbers::general;
    const auto v = [&](const char *column) { return general(value(QLatin1String(column), prodId)); };
    return v("Energiforhold") + QStringLiteral(" MJ, ") + v("gCO2/kWh") + QStringLiteral(" g CO2, ") + v("mgCO/kWh")
           + QStringLiteral(" mg CO, ") + v("mgHC/kWh") + QStringLiteral(" mg HC, ") + v("mgNOx/kWh") + QStringLiteral(" mg NOx, ")
           + v("mgSO2/kWh") + QStringLiteral(" mg SO2, ") + v("mgPartikler/kWh") + QStringLiteral(" mg PM per kWh");
}

} // namespace vorn
