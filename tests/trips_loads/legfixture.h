#pragma once
// One leg in a fresh working database, and a scripted Ui that fails instead of looping.
#include "common/side.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/ui/scriptedui.h"
#include "scripting.h"
#include "testsupport.h"

#include <QStringList>
#include <QTemporaryDir>
#include <QVariantMap>
#include <memory>
#include <stdexcept>

Q_DECLARE_METATYPE(vorn::Side)

namespace vorn::test {

// The dialogs shown, each as "title|prompt|value".
inline QStringList dialogs(const ui::ScriptedUi &u)
{
    QStringList out;
    for (const ui::Shown &s : u.shown())
        if (s.kind == ui::Shown::InputBox)
            out << s.title + QLatin1Char('|') + s.text + QLatin1Char('|') + s.value;
    return out;
}

class LegFixture {
public:
    // A database holding the side's leg table with the leg (1, 1) carrying values, plus any
    // extra tables; the leg dataset is open on that leg in browse state.
    db::Dataset &open(Side side, const QVariantMap &values, const QStringList &extraSql = {})
    {
        legs.reset();
        conn.reset();
        file = dir.filePath(QStringLiteral("legs%1.mdb").arg(++n));
        createLegDatabase(file, side);
        execSql(file, QStringLiteral("INSERT INTO %1 (Turnr, Deltur) VALUES (1, 1)").arg(legTableName(side)));
        for (const QString &sql : extraSql)
            execSql(file, sql);
        conn = std::make_unique<db::Connection>(QStringLiteral("fx%1").arg(n));
        conn->setDatabasePath(file);
        conn->open();
        legs = std::make_unique<db::Dataset>(*conn);
        legs->setTable(legTableName(side));
        legs->open();
        if (!values.isEmpty()) {
            legs->edit();
            for (auto it = values.begin(); it != values.end(); ++it)
                legs->setValue(it.key(), it.value());
            legs->post();
        }
        return *legs;
    }
    void reset()
    {
        legs.reset();
        conn.reset();
    }

    QTemporaryDir dir;
    QString file;
    int n = 0;
    std::unique_ptr<db::Connection> conn;
    std::unique_ptr<db::Dataset> legs;
};

} // namespace vorn::test
