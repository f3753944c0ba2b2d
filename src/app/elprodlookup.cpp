#include "elprodlookup.h"

#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/errors/errors.h"

#include <QSqlQuery>

namespace vorn::app {

namespace {

const QString kKey = QStringLiteral("ProdID");

// The stored value, read from the database: the view's own copy of the row holds the typed
// values while it is being edited.
QVariant storedValue(const db::Dataset &view, const QString &field, int prodId)
{
    db::Connection &c = view.connection();
    QSqlQuery q = c.query(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                              .arg(db::quoteIdent(field), db::quoteIdent(view.tableName()), db::quoteIdent(kKey)),
                          {prodId});
    QVariant v;
    if (q.next())
        v = q.value(0);
    q.finish();
    return v;
}

} // namespace

double stromProValue(const db::Dataset &stromPro, const QString &fieldName, int prodId)
{
    if (!stromPro.isActive())
        throw DbError(QStringLiteral("Tabellen StromPro er ikke åben."));
    const int index = stromPro.fieldIndex(fieldName);
    if (index < 0 || !stromPro.fieldInfo(index).isNumeric())
        throw DbError(QStringLiteral("Feltet \"%1\" findes ikke som talfelt i tabellen StromPro.").arg(fieldName));
    const QString field = stromPro.fieldInfo(index).name;

    QVariant v;
    if (stromPro.isEditing() && !stromPro.tableName().isEmpty()) {
        v = storedValue(stromPro, field, prodId);
    } else {
        v = stromPro.lookup(kKey, prodId, field);
    }
    bool ok = false;
    const double d = v.isNull() ? 0.0 : v.toDouble(&ok);
    if (v.isNull() || !ok)
        throw DbError(QStringLiteral("Elproduktionsmetode %1 har ingen værdi for \"%2\" i tabellen StromPro.")
                          .arg(prodId)
                          .arg(field));
    return d;
}

double stromProEnergiforhold(const db::Dataset &stromPro, int prodId)
{
    return stromProValue(stromPro, QStringLiteral("Energiforhold"), prodId);
}

} // namespace vorn::app
